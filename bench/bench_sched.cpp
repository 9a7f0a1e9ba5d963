// Scheduled maintenance benchmark: 10,000 open items on the real page offscreen.
//
//   QT_QPA_PLATFORM=offscreen build/bench/helmbook-bench-sched [folder]
//
// Reports, each as the median of several runs with the fastest and slowest: the page shown with
// its colours, an item completed with its next occurrence written, and every open item's due
// state worked out from the log.

#include "maint/SchedMaintPage.h"
#include "maint/SchedRules.h"
#include "pages/EditBar.h"
#include "pages/LogList.h"

#include "BenchContext.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

using namespace hb;

namespace {

// Each figure below is taken over this many runs by bench::timed, which reports their median with
// the fastest and slowest.
constexpr int Runs = 7;

// Fixes the run count for every figure in this file; most calls pass an empty prepare, and only
// the completion figure uses one.
QString timed(const std::function<void(int)>& prepare, const std::function<void(int)>& measure)
{
    return bench::timed(Runs, prepare, measure);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    Context c(folder);
    c.openNewLog(folder, QStringLiteral("Sched.mdb"));
    // The hours set here are 5000 and 4800. The items below get next hours of 4900 to 5199 and
    // engine hours of 4800 to 5099, so some items fall on each side of the current hours.
    c.log.exec(QStringLiteral("update BoatInfo set EndHrs1 = 5000, EndHrs2 = 4800, "
                              "SchedMaint_IntConv = 1"));
    {
        // All 10,000 inserts go through one transaction, committed once, rather than one commit
        // per row.
        LogConnection::Transaction tx(c.log);
        const char* components[] = {"MAIN ENGINE", "STBD ENGINE", "GENERATOR ONE", "GENERATOR TWO",
                                    "HULL"};
        // Indexed alongside components by k, so each component gets 2,000 items of its own type.
        const char* types[] = {"H", "H", "B", "B", "D"};
        const QDate today = QDate::currentDate();
        // Worked example: i = 35 gives k = 0 (MAIN ENGINE, type H), next hours 4935, next date
        // today plus 5 days. Dates run from 30 days back to 369 days ahead.
        for (int i = 0; i < 10000; ++i) {
            const int k = i % 5;
            c.log.exec(QStringLiteral(
                           "insert into SchedMaint (Sched_Description, Sched_VesselSys, "
                           "Sched_IntervalType, Sched_MaintInt, Sched_DateInterval, Sched_NxtHrs, "
                           "Sched_NxtDate, Sched_EngHrs, Sched_Cost, Sched_MaintComplete, "
                           "Sched_Auto, Sched_Notes) values (:d, :c, :t, 100, 180, :h, :n, :e, "
                           "0, 0, 1, 'notes')"),
                       {{QStringLiteral(":d"), QStringLiteral("ITEM %1").arg(i)},
                        {QStringLiteral(":c"), QString::fromLatin1(components[k])},
                        {QStringLiteral(":t"), QString::fromLatin1(types[k])},
                        {QStringLiteral(":h"), 4900 + i % 300},
                        {QStringLiteral(":n"), today.addDays(i % 400 - 30)},
                        {QStringLiteral(":e"), 4800 + i % 300}});
        }
        tx.commit();
    }
    QTextStream out(stdout);
    out << "10,000 open scheduled items\n";
    // A new page is built in each run, so its construction, query and first paint are all counted.
    out << "the page shown with its colours: " << timed({}, [&](int) {
        SchedMaintPage page(c.context);
        page.resize(1280, 690);
        page.show();
        page.showStep();
        // Lets queued paint and layout events run inside the timed call.
        QApplication::processEvents();
    }) << "\n";
    // A second page is kept alive for the edit and requery figures below; it is shown once,
    // outside any timing.
    SchedMaintPage page(c.context);
    page.resize(1280, 690);
    page.show();
    page.showStep();
    QApplication::processEvents();
    out << "an item completed with its next occurrence: "
        << timed(
               [&](int) {
                   page.query().first();
                   page.editBar().button(EditBar::Edit)->click();
                   page.completedBox()->click();
               },
               [&](int) { page.editBar().button(EditBar::Save)->click(); })
        << "\n";
    out << "every open item's due state from the log: " << timed({}, [&](int) {
        const HoursNow hours = readHoursNow(c.log, QDateTime::currentDateTime());
        int due = 0;
        for (const SchedItem& item : openSchedItems(c.log))
            due += itemDue(item, hours, QDate::currentDate()).alerted() ? 1 : 0;
        Q_UNUSED(due);
    }) << "\n";
    out << "the items due for the start-up alert: " << timed({}, [&](int) {
        alertedSchedItems(c.log, readHoursNow(c.log, QDateTime::currentDateTime()),
                          QDate::currentDate());
    }) << "\n";
    // The indented lines break the figures above into their reading parts.
    out << "  the open items read: " << timed({}, [&](int) { openSchedItems(c.log); }) << "\n";
    out << "  the machines' hours read: "
        << timed({}, [&](int) { readHoursNow(c.log, QDateTime::currentDateTime()); }) << "\n";
    out << "  the list opened again: " << timed({}, [&](int) { page.query().requery(); }) << "\n";
    return 0;
}
