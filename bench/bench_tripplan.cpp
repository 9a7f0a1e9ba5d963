// Trip planner benchmark: a plan of 200 legs on the real page offscreen.
//
//   QT_QPA_PLATFORM=offscreen build/bench/helmbook-bench-tripplan [folder]
//
// Reports, each as the median of several runs with the fastest and slowest: the page shown with
// its figures and totals, and the last leg edited and saved with every figure worked out again.

#include "logdb/CreateLog.h"
#include "nav/TripPlanLegs.h"
#include "nav/TripPlanPage.h"
#include "pages/EditBar.h"

#include "BenchContext.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace hb;

namespace {

constexpr int Runs = 9;

QString timed(const std::function<void(int)>& prepare, const std::function<void(int)>& measure,
              double* median = nullptr)
{
    return bench::timed(Runs, prepare, measure, 1, median);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    Context c(folder);
    c.openNewLog(folder, QStringLiteral("Plan.mdb"));
    c.log.exec(QStringLiteral("update BoatInfo set FuelCap = 400"));
    std::vector<PlanLeg> legs;
    std::optional<PlanLeg> last;
    for (int i = 0; i < 200; ++i) {
        PlanLeg leg = nextLeg(last, QDate(2027, 5, 1), QTime(8, 0));
        leg.origin = last ? last->destination : QStringLiteral("PORT 0");
        leg.destination = QStringLiteral("PORT %1").arg(i + 1);
        leg.originAt = PlanPlace{40.0 + i * 0.01, -70.0};
        leg.destinationAt = PlanPlace{40.0 + (i + 1) * 0.01, -70.0};
        leg.distance = 20 + i % 30;
        leg.speed = 6;
        leg.fuelUse = i % 3 == 0 ? 0 : 2.5;
        leg.genUse = 0.8;
        leg.genHours = 3;
        leg.layDays = i % 5 == 0 ? 1 : 0;
        legs.push_back(leg);
        last = leg;
    }
    appendLegs(c.log, legs);

    QTextStream out(stdout);
    out << "a plan of 200 legs\n";
    double shown = 0, saved = 0;
    // The main window makes its pages once; showing one reads its rows and works out its figures.
    TripPlanPage page(c.context);
    page.show();
    out << "page shown with its figures and totals: "
        << timed(
               {},
               [&](int) {
                   page.showStep();
                   QApplication::processEvents();
               },
               &shown)
        << "\n";
    auto* speed = page.field<QLineEdit>("Speed");
    out << "last leg edited and saved, everything worked out again: "
        << timed(
               [&](int i) {
                   page.editRow();
                   speed->setText(QString::number(5 + i));
                   speed->textEdited(speed->text());
               },
               [&](int) {
                   page.saveRow();
                   QApplication::processEvents();
               },
               &saved)
        << "\n";
    // Its part on the disk: the same row written and committed alone.
    out << "  the row written and committed alone: " << timed({}, [&](int i) {
        c.log.exec(QStringLiteral("update TripPlan set Speed = :s where Leg = 200"),
                   {{QStringLiteral("s"), 5 + i}});
    }) << "\n";
    out << "final arrival: " << page.result(QStringLiteral("Final Arrival Date: "))->text() << " "
        << page.result(QStringLiteral("Final Arrival Time: "))->text() << "\n";
    out << "shown + recomputed after an edit of the last leg: "
        << QString::number(shown + saved, 'f', 1) << " ms (limit 50 ms)\n";
    return shown + saved <= 50 ? 0 : 1;
}
