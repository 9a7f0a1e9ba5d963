// Usage log benchmark: 20,000 generator runs over both sets, on the real dialog offscreen.
//
//   QT_QPA_PLATFORM=offscreen build/bench/helmbook-bench-usage [folder]
//
// Reports, each as the median of several runs with the fastest and slowest: the dialog shown
// with its totals, a run saved with the latest trip's total, and the total of one set.

#include "logdb/CreateLog.h"
#include "machinery/MachineHours.h"
#include "machinery/UsageDialog.h"
#include "pages/DateBox.h"
#include "pages/EditBar.h"

#include "BenchContext.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimeEdit>

#include <algorithm>
#include <ctime>
#include <functional>

using namespace hb;

namespace {

// Number of passes that bench::timed gets for each reported figure.
constexpr int Runs = 7;

// Fixes the pass count, so each report only supplies its prepare and measure steps. The int those
// steps receive is used below as a per-pass index.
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
    c.openNewLog(folder, QStringLiteral("Usage.mdb"));
    // The single trip row gives the run saves and the total writes below a latest trip to work on.
    c.log.exec(QStringLiteral("insert into TripLog (TripDate, StartTime, Archived) values "
                              "('2026-06-01', '09:00:00', 0)"));
    {
        // All 20,000 inserts run in one transaction, committed once after the loop.
        LogConnection::Transaction tx(c.log);
        const QDate first(2012, 1, 1);
        for (int i = 0; i < 20000; ++i) {
            // i / 4 puts four runs on each day, so the runs span 5,000 days from 2012-01-01. For
            // example, i = 5 falls on 2012-01-02 with start 900, end 1130 and set 2.
            const QDate d = first.addDays(i / 4);
            c.log.exec(QStringLiteral("insert into GenUse (GenDt, TimeSt, TimeEnd, GenStopDate, "
                                      "TotTime, Archived, GenSet) values (:d, :s, :e, :d, 2.5, 0, "
                                      ":set)"),
                       {{QStringLiteral(":d"), d},
                        {QStringLiteral(":s"), 600 + (i % 4) * 300},
                        {QStringLiteral(":e"), 830 + (i % 4) * 300},
                        {QStringLiteral(":set"), 1 + i % 2}});
        }
        tx.commit();
    }
    QTextStream out(stdout);
    out << "20,000 generator runs over two sets\n";
    // Each pass builds and shows a fresh dialog, so construction and the first event processing
    // are part of the time.
    out << "dialog shown with its totals: " << timed({}, [&](int) {
        UsageDialog d(c.app, c.logs, UsageDialog::Unit::Generator, false);
        d.show();
        QApplication::processEvents();
    }) << "\n";
    // One dialog is kept open for every save pass, so its state carries from pass to pass.
    UsageDialog dialog(c.app, c.logs, UsageDialog::Unit::Generator, false);
    dialog.show();
    QApplication::processEvents();
    out << "a run saved with the latest trip's total: "
        << timed(
               [&](int i) {
                   // The prepare step opens a new row dated July 1 + i. With 7 passes this gives
                   // July 1 to July 7, a different date for each save.
                   dialog.editBar()->button(EditBar::New)->click();
                   dialog.startDate()->setDateOrNone(QDate(2026, 7, 1 + i));
                   dialog.startTime()->setTime(QTime(8, 0));
                   dialog.stopDate()->setDateOrNone(QDate(2026, 7, 1 + i));
                   dialog.stopTime()->setTime(QTime(10, 0));
               },
               [&](int) { dialog.editBar()->button(EditBar::Save)->click(); })
        << "\n";
    // Its parts: the latest trip's total written alone (a commit), both sets summed.
    out << "  the trip's total written alone: " << timed({}, [&](int i) {
        // Passing 40000 + i writes a different value on every pass.
        c.logs.trips().writeMachineTotals(40000 + i, std::nullopt);
    }) << "\n";
    out << "  both sets summed: "
        << timed({}, [&](int) { generatorHours(c.log, QDateTime::currentDateTime()); }) << "\n";
    out << "the total of one set: "
        << timed({}, [&](int) { c.logs.machineHours(Machine::Generator2); }) << "\n";
    // No time limit is checked, so the exit code is always 0.
    return 0;
}
