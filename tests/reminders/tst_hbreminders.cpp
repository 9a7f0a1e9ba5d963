#include "FakeNotifications.h"
#include "TestSupport.h"

#include "logdb/CreateLog.h"
#include "logdb/LogConnection.h"
#include "reminders/NotificationText.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

using namespace hb;
using test::FakeNotifications;
using test::PrivateBus;

namespace {

// A home with Helmbook's settings naming a log, the log itself, and the program run there.
struct Home
{
    QTemporaryDir dir;
    QString log = dir.filePath("Vessel.mdb");
    QDate today = QDate::currentDate();
    Home()
    {
        CreateAccessDatabase(log);
        CreateNewTables(log);
        {
            LogConnection c;
            c.open(log);
            insertVesselRecord(c, 60);
            // A log of an earlier run of the program: journal mode as it is left.
        }
        const QString folder = dir.filePath("Documents/Kelvane Software/helmbook");
        QDir().mkpath(folder);
        QFile ini(folder + "/Helmbk.ini");
        ini.open(QIODevice::WriteOnly);
        ini.write("[Paths]\r\nDBPath=" + log.toUtf8() + "\r\n");
    }
    void reminder(int inDays, const QString& item)
    {
        LogConnection c;
        c.open(log);
        c.exec("insert into Remind (RemDate, RemType, RemItem, Rem_Complete, Archived) values "
               "(:d, 'INSURANCE', :i, 0, 0)",
               {{":d", today.addDays(inDays)}, {":i", item}});
    }
    QByteArray state() const
    {
        QFile f(log);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) +
               QDir(dir.path()).entryList(QDir::Files).join(u',').toUtf8();
    }
    QByteArray settings() const
    {
        QFile f(dir.filePath("Documents/Kelvane Software/helmbook/Helmbk.ini"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Runs the program with the bus at `address`, serving the bus while it runs; its exit code.
    int run(const QString& address, const QStringList& args = {},
            const QString& program = QStringLiteral(HBREMINDERS_PROGRAM), int timeoutMs = 10000)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.path());
        env.insert("XDG_CONFIG_HOME", dir.filePath(".config"));
        env.insert("DBUS_SESSION_BUS_ADDRESS", address);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QEventLoop loop;
        QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        p.start(program, args);
        loop.exec();
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
};

} // namespace

class HBRemindersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void notificationText_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("markup");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("body");
        QTest::newRow("one") << QStringList{"Reminder: A & B due on 6/1/2026"} << false
                             << "Helmbook: 1 item needs your attention"
                             << "Reminder: A & B due on 6/1/2026";
        QTest::newRow("markup escaped") << QStringList{"Project: <HULL> & DECK", "Project: X"}
                                        << true << "Helmbook: 2 items need your attention"
                                        << "Project: &lt;HULL&gt; &amp; DECK\nProject: X";
        QStringList many;
        for (int i = 1; i <= 10; ++i)
            many << QString("Line %1").arg(i);
        QTest::newRow("many") << many << false << "Helmbook: 10 items need your attention"
                              << many.mid(0, 8).join(u'\n') + "\nand 2 more";
    }
    void notificationText()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, markup);
        QFETCH(QString, summary);
        QFETCH(QString, body);
        QCOMPARE(hb::notificationText(lines, markup), (NotificationText{summary, body}));
    }

    // Nothing due: no notification; something due: one, listing it, with the action that opens
    // Helmbook when the service takes actions. The log and the settings are left as they were.
    void notifies_data()
    {
        QTest::addColumn<bool>("due");
        QTest::addColumn<bool>("actions");
        QTest::newRow("nothing due") << false << false;
        QTest::newRow("due") << true << false;
        QTest::newRow("due, with actions") << true << true;
    }
    void notifies()
    {
        QFETCH(bool, due);
        QFETCH(bool, actions);
        Home home;
        home.reminder(30, "LATER");
        if (due)
            home.reminder(2, "HULL");
        const QByteArray log = home.state();
        const QByteArray settings = home.settings();
        PrivateBus bus;
        FakeNotifications fake;
        if (actions)
            fake.caps << "actions";
        bus.serve(fake);
        QCOMPARE(home.run(bus.address), 0);
        // With actions, a copy of the program left running shows it.
        const int wait = due ? 5000 : 300;
        QTRY_COMPARE_WITH_TIMEOUT(fake.shown.size(), size_t(due ? 1 : 0), wait);
        QCOMPARE(home.state(), log);
        QCOMPARE(home.settings(), settings);
        if (!due)
            return;
        const FakeNotifications::Shown& n = fake.shown.front();
        QCOMPARE(n.app, QString("Helmbook"));
        QCOMPARE(n.summary, QString("Helmbook: 1 item needs your attention"));
        QVERIFY2(n.body.startsWith("Reminder: INSURANCE HULL due on "), qPrintable(n.body));
        QVERIFY(!n.body.contains("LATER"));
        QCOMPARE(n.actions.contains("default"), actions);
    }

    // A log whose structure lacks what one source reads still tells what the others find.
    void olderLogTellsTheRest()
    {
        Home home;
        home.reminder(1, "HULL");
        {
            LogConnection c;
            c.open(home.log);
            c.exec("drop table SchedMaint");
        }
        PrivateBus bus;
        FakeNotifications fake;
        bus.serve(fake);
        QCOMPARE(home.run(bus.address), 0);
        QCOMPARE(fake.shown.size(), size_t(1));
        QVERIFY(fake.shown.front().body.startsWith("Reminder: INSURANCE HULL"));
    }

    // No notification service on the bus, no bus at all, no log: a silent end.
    void silentWithoutServiceOrLog()
    {
        Home home;
        home.reminder(0, "HULL");
        const QByteArray log = home.state();
        PrivateBus bus;
        QCOMPARE(home.run(bus.address), 0);
        QCOMPARE(home.run("unix:path=" + home.dir.filePath("no-bus")), 0);
        QCOMPARE(home.state(), log);

        FakeNotifications fake;
        bus.serve(fake);
        QFile::remove(home.log);
        QCOMPARE(home.run(bus.address), 0);
        QVERIFY(fake.shown.empty());
    }

    // The copy that shows a notification with an action waits for it: a click starts Helmbook
    // from the program's own folder; the notification closing, or the bus going away, ends it
    // without. The service answers the connection that showed the notification only.
    void followsTheClick_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("opened");
        QTest::newRow("clicked") << "ActionInvoked" << true;
        QTest::newRow("closed") << "NotificationClosed" << false;
        QTest::newRow("bus gone") << "" << false;
    }
    void followsTheClick()
    {
        QFETCH(QString, event);
        QFETCH(bool, opened);
        Home home;
        home.reminder(0, "HULL");
        // The program beside a stand-in for Helmbook that leaves a mark.
        const QString folder = home.dir.filePath("bin");
        QDir().mkpath(folder);
        QVERIFY(QFile::copy(HBREMINDERS_PROGRAM, folder + "/HBReminders"));
        const QString mark = home.dir.filePath("opened");
        QFile stand(folder + "/helmbook");
        QVERIFY(stand.open(QIODevice::WriteOnly));
        stand.write("#!/bin/sh\ntouch '" + mark.toUtf8() + "'\n");
        stand.close();
        stand.setPermissions(stand.permissions() | QFile::ExeOwner);

        auto bus = std::make_unique<PrivateBus>();
        const QString address = bus->address;
        FakeNotifications fake;
        fake.caps << "actions";
        QDBusConnection service = bus->serve(fake);
        fake.onNotify = [&](const QDBusMessage& notify, uint id) {
            QTimer::singleShot(100, [&, to = notify.service(), id] {
                if (event.isEmpty()) {
                    bus.reset();
                    return;
                }
                QDBusMessage m = QDBusMessage::createTargetedSignal(
                    to, "/org/freedesktop/Notifications", "org.freedesktop.Notifications", event);
                m << id;
                if (event == "ActionInvoked")
                    m << QString("default");
                else
                    m << uint(2);
                service.send(m);
            });
        };
        QCOMPARE(home.run(address, {"--notify"}, folder + "/HBReminders"), 0);
        QCOMPARE(fake.shown.size(), size_t(1));
        QVERIFY(fake.shown.front().actions.contains("default"));
        const int wait = opened ? 5000 : 300;
        QTRY_COMPARE_WITH_TIMEOUT(QFile::exists(mark), opened, wait);
    }
};

HB_TEST_MAIN(HBRemindersTest)
#include "tst_hbreminders.moc"
