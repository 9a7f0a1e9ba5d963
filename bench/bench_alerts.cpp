// Start-up alerts benchmark: 10,000 scheduled items, 5,000 reminders and 2,000 projects.
//
//   build/bench/helmbook-bench-alerts [folder]
//
// Reports: the start-up check (collecting the lines from the three sources, as the program does
// when a log opens), and HBReminders from its start to the notification sent, the real program
// against a notification service on a session bus of the bench's own.

#include "BenchContext.h"
#include "BenchTiming.h"
#include "FakeNotifications.h"

#include "alerts/StartupAlerts.h"
#include "machinery/UsageRules.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace hb;

namespace {

// Fills the three sources the start-up check reads. Every date is set relative to `today`, so the
// spread of past and coming items is the same on any day the benchmark runs.
void fill(LogConnection& log, const QDate& today)
{
    static const char* const components[] = {"MAIN ENGINE",   "STBD ENGINE", "GENERATOR ONE",
                                             "GENERATOR TWO", "WATERMAKER",  "WINDLASS",
                                             "HULL"};
    static const char* const types[] = {"H", "D", "B"};
    LogConnection::Transaction transaction(log);
    log.exec(QStringLiteral("update BoatInfo set EndHrs1 = 1500, EndHrs2 = 1400"));
    addLengthRun(log, Machine::Generator1, today.addDays(-400), 2200);
    addLengthRun(log, Machine::Generator2, today.addDays(-400), 900);
    // There are 10,000 scheduled items, with next dates from 360 days back to 359 ahead (i % 720 -
    // 360) and next hours from 100 to 3099. Every fifth item is complete; for example, i = 5 is
    // complete and dated today - 355.
    for (int i = 0; i < 10000; ++i)
        log.exec(QStringLiteral("insert into SchedMaint (Sched_Description, Sched_VesselSys, "
                                "Sched_IntervalType, Sched_MaintInt, Sched_DateInterval, "
                                "Sched_NxtHrs, Sched_NxtDate, Sched_MaintComplete, Sched_Auto, "
                                "Sched_Archived) values (:d, :c, :t, 100, 180, :h, :n, :done, 1, "
                                "0)"),
                 {{QStringLiteral(":d"), QStringLiteral("JOB %1").arg(i)},
                  {QStringLiteral(":c"), QString::fromLatin1(components[i % 7])},
                  {QStringLiteral(":t"), QString::fromLatin1(types[i % 3])},
                  {QStringLiteral(":h"), 100 + i % 3000},
                  {QStringLiteral(":n"), today.addDays(i % 720 - 360)},
                  {QStringLiteral(":done"), i % 5 == 0}});
    // The reminders' dates run from -365 to +364 days. Every third is complete and every tenth (i
    // % 10 == 9) is archived, so i = 9 is both.
    for (int i = 0; i < 5000; ++i)
        log.exec(QStringLiteral("insert into Remind (RemDate, RemType, RemItem, RemDesc, "
                                "Rem_Complete, Rem_Auto, Archived) values (:d, 'INSURANCE', :i, "
                                "'YEARLY', :done, 0, :arch)"),
                 {{QStringLiteral(":d"), today.addDays(i % 730 - 365)},
                  {QStringLiteral(":i"), QStringLiteral("ITEM %1").arg(i)},
                  {QStringLiteral(":done"), i % 3 == 0},
                  {QStringLiteral(":arch"), i % 10 == 9}});
    // The projects' goal dates run from -200 to +199 days, and every fourth project is complete.
    for (int i = 0; i < 2000; ++i)
        log.exec(QStringLiteral("insert into Project (Title, GoalDT, Priority, Complete, "
                                "Archived) values (:t, :g, 5, :done, 0)"),
                 {{QStringLiteral(":t"), QStringLiteral("PROJECT %1").arg(i)},
                  {QStringLiteral(":g"), today.addDays(i % 400 - 200)},
                  {QStringLiteral(":done"), i % 4 == 0}});
    // All 17,000 inserts and the BoatInfo update are committed together here.
    transaction.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    QTextStream out(stdout);

    Context ctx(folder);
    ctx.openNewLog(folder, QStringLiteral("bench-alerts.mdb"));
    const QDate today = QDate::currentDate();
    fill(ctx.log, today);

    QStringList lines;
    double checkMs = 0;
    // Runs the check 20 times with no prepare step. `lines` keeps the last run's result for the
    // count, and checkMs receives the median wall time.
    const QString check = bench::timed(
        20, nullptr,
        [&](int) { lines = startupAlerts(ctx.log, QDateTime::currentDateTime(), ctx.formats); }, 1,
        &checkMs);
    out << "Start-up check, " << lines.size() << " lines: " << check
        << (checkMs <= 100 ? " (within 100 ms)" : " (OVER 100 ms)") << Qt::endl;

    // HBReminders in a home whose settings name the log.
    const QString home = folder + QStringLiteral("/home");
    const QString data = home + QStringLiteral("/Documents/Kelvane Software/helmbook");
    QDir().mkpath(data);
    {
        IniFile settings(data + QStringLiteral("/Helmbk.ini"));
        settings.IniWrite(QStringLiteral("Paths"), QStringLiteral("DBPath"), ctx.log.path());
    }
    test::PrivateBus bus;
    test::FakeNotifications fake;
    bus.serve(fake);
    // The child process gets this home, config home and private bus address. It therefore finds
    // the settings written above and sends to the fake service, not to the user's session.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address);
    // With actions the notification is shown by a copy left running: closed at once here, so
    // the copy ends.
    QDBusConnection service =
        QDBusConnection::connectToBus(bus.address, test::PrivateBus::Connection);
    // Each notification gets a NotificationClosed signal targeted at its sender, carrying its id
    // and the value 3.
    fake.onNotify = [&service](const QDBusMessage& notify, uint id) {
        QDBusMessage closed = QDBusMessage::createTargetedSignal(
            notify.service(), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("NotificationClosed"));
        closed << id << uint(3);
        service.send(closed);
    };
    // Returns false when a run does not produce exactly one new notification, which makes main
    // exit with 1.
    const auto measure = [&](bool actions) {
        fake.caps = actions ? QStringList{QStringLiteral("body"), QStringLiteral("actions")}
                            : QStringList{QStringLiteral("body")};
        std::vector<double> toSent, whole;
        for (int run = 0; run < 10; ++run) {
            QProcess p;
            p.setProcessEnvironment(env);
            // Counting from the size before the run means each run checks only its own
            // notification.
            const size_t before = fake.shown.size();
            // The start and each notification's atNs come from the same fake.clock, so their
            // difference is the time until the notification was sent.
            const qint64 start = fake.clock.nsecsElapsed();
            p.start(QStringLiteral(HBREMINDERS_PROGRAM), {});
            p.waitForStarted();
            QEventLoop loop;
            QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
            // If the process never started, the loop is skipped, so exec does not wait for a
            // finished signal that will not come.
            if (p.state() != QProcess::NotRunning)
                loop.exec();
            whole.push_back(double(fake.clock.nsecsElapsed() - start) / 1e6);
            QElapsedTimer limit;
            limit.start();
            // Events are processed in 50 ms slices for up to 5 s, because the notification may
            // still be on its way after the process has ended.
            while (fake.shown.size() == before && limit.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            if (fake.shown.size() != before + 1) {
                out << "HBReminders sent " << fake.shown.size() - before << " notifications"
                    << Qt::endl;
                return false;
            }
            toSent.push_back(double(fake.shown.back().atNs - start) / 1e6);
        }
        std::sort(toSent.begin(), toSent.end());
        std::sort(whole.begin(), whole.end());
        // With 10 runs, index 5 is the upper of the two middle values.
        const double sent = toSent[toSent.size() / 2];
        out << "HBReminders start to notification sent"
            << (actions ? " (service with actions: shown by the copy)" : "") << ": "
            << QString::number(sent, 'f', 1) << " ms (" << QString::number(toSent.front(), 'f', 1)
            << "-" << QString::number(toSent.back(), 'f', 1) << ")"
            << (sent <= 300 ? " (within 300 ms)" : " (OVER 300 ms)")
            << "; the program started: " << QString::number(whole[whole.size() / 2], 'f', 1)
            << " ms to its end" << Qt::endl;
        return true;
    };
    // The service with actions is measured only if the plain run succeeded.
    if (!measure(false) || !measure(true))
        return 1;
    // Shows the first three lines (sections 0 to 2) of the last notification's body.
    out << "First lines of the notification:\n"
        << fake.shown.back().body.section(u'\n', 0, 2) << Qt::endl;
    return 0;
}
