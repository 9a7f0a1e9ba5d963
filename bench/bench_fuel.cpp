// Fuel and expense benchmark on the ten-year log (5,000 fuel stops filled to the top, 50,000
// expenses), on the real pages offscreen.
//
//   build/bench/helmbook-bench-fuel [folder]
//
// Reports, each as the median of several runs with the fastest and slowest: the fuel page shown
// to a painted list with its economy chart, a new stop saved with its economy (the stop before
// it found in the log's order), the trip page's engine fuel estimate, and the expense balance of
// "All Years" (the sums alone, and the page's balance with its categories).

#include "expenses/ExpenseBalance.h"
#include "expenses/ExpensePage.h"
#include "fuel/FuelPage.h"
#include "logdb/CreateLog.h"
#include "logdb/LogQuery.h"
#include "pages/LogList.h"

#include "BenchContext.h"
#include "BenchTiming.h"
#include "TenYearLog.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace hb;

namespace {

constexpr int Runs = 9;

QString timed(const std::function<void(int)>& prepare, const std::function<void(int)>& measure)
{
    return bench::timed(Runs, prepare, measure, 2);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir tmp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    Context c(folder);
    c.openNewLog(folder, QStringLiteral("bench-fuel.mdb"));
    fillTenYears(c.log);
    {
        LogConnection::Transaction batch(c.log);
        // Every stop a fill to the top, three hours after the one before, with its economy.
        c.log.exec(QStringLiteral("UPDATE Fuel SET EngHrs = 1000 + Fuel_ID * 3, IsFull = 1, "
                                  "Econ = 13.33, Location = 'DOCK ' || (Fuel_ID % 40)"));
        for (int i = 0; i < 35000; ++i)
            c.log.exec(QStringLiteral("INSERT INTO Expenses (ExpDate, ExpType, ExpPay, ExpPayAmt, "
                                      "ExpIncAmt, ExpCat) VALUES (:d, 'CASH', 'Yard', :p, :r, "
                                      ":c)"),
                       {{QStringLiteral(":d"), QDate(2016, 1, 1).addDays(i % 3650)},
                        {QStringLiteral(":p"), 1234500 + i},
                        {QStringLiteral(":r"), i % 10 == 0 ? 5000000 : 0},
                        {QStringLiteral(":c"), QStringLiteral("CAT %1").arg(i % 12)}});
        batch.commit();
    }
    c.log.exec(QStringLiteral("UPDATE BoatInfo SET EngMarkr = 29000, EngFuelUse = 4, "
                              "EngWorkTank = 400, EndHrs1 = 16100, EngMkrDate = '2025-12-01'"));

    FuelPage fuel(c.context);
    fuel.resize(1200, 800);
    fuel.show();
    fuel.showStep(); // warm the file cache
    out << fuel.query().recordCount() << " fuel stops: page shown with its economy "
        << timed({},
                 [&](int) {
                     fuel.showStep();
                     fuel.list().viewport()->repaint();
                     fuel.repaint();
                 })
        << Qt::endl;

    bool refused = false;
    out << "a new stop saved with its economy "
        << timed(
               [&](int i) {
                   fuel.newRow();
                   fuel.hoursBox()->setText(QString::number(16100 + i * 3));
                   Q_EMIT fuel.hoursBox()->textEdited(fuel.hoursBox()->text());
                   fuel.query().setValue(QStringLiteral("EngHrs"), 16100 + i * 3);
                   fuel.query().setValue(QStringLiteral("Amount"), 40.0);
                   fuel.query().setValue(QStringLiteral("IsFull"), true);
               },
               [&](int) {
                   refused |= !fuel.saveRow();
                   fuel.list().viewport()->repaint();
               })
        << (refused ? " (a save was refused)" : "");
    // The reference: the same row written by one statement, committed, alone.
    out << "; the row's insert alone " << timed({}, [&](int i) {
        c.log.exec(QStringLiteral("INSERT INTO Fuel (fuelDate, EngHrs, Amount, "
                                  "AmtUnit, IsFull, Econ) VALUES ('2026-01-01', :h, "
                                  "40, 'Lit', 1, 13.33)"),
                   {{QStringLiteral(":h"), 17000 + i}});
    }) << Qt::endl;

    const double latest =
        scalar(c.log, QStringLiteral("SELECT max(EngHrsFin) FROM TripLog")).toDouble();
    bool shown = true;
    out << "the trip page's engine fuel estimate "
        << timed({}, [&](int) { shown &= c.logs.fuel().estimate(latest, 0).has_value(); })
        << (shown ? "" : " (hidden)") << Qt::endl;

    const int expenses = scalar(c.log, QStringLiteral("SELECT count(*) FROM Expenses")).toInt();
    out << expenses << " expenses: the balance of All Years "
        << timed({}, [&](int) { expenseBalance(c.log, std::nullopt); });
    ExpensePage page(c.context);
    page.showStep();
    page.spanBox()->setCurrentIndex(0);
    out << ", on the page with its categories " << timed({}, [&](int) { page.SumQueryColumn(); })
        << Qt::endl;
    return 0;
}
