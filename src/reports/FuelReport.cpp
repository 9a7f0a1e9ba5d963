/*
 * Builds the fuel report as a table of stops, with their notes as memo lines and totals of fuel
 * and cost. A chart of fuel economy over time is then added as one extra band of the same part.
 * The chart rereads the rows and converts each stop's economy to the unit that env.metric picks.
 * It plots a marker per stop, solid segments between stops, a dashed running average, value
 * gridlines, and the first and last dates. layFuel must run layTable first, because it then wraps
 * the band function of the last part.
 */
#include "reports/ReportLayouts.h"

#include "fuel/FuelRules.h"
#include "reports/Layout.h"
#include "reports/ReportTable.h"
#include "reports/ReportValues.h"

#include <algorithm>

namespace hb::reports {

namespace {

// One plotted stop: its date, its economy in the chosen unit, and the mean of all plotted
// economies up to and including it.
struct Point
{
    QDate date;
    double economy = 0;
    double average = 0;
};

// The fuel economy over time below the stops: the economy of each stop that has one, in the
// preference's unit, and its running average (dashed), between a date axis and a value axis.
Band economyChart(const Rows& rows, double width, const ReportEnv& env)
{
    std::vector<Point> points;
    bool converted = false;
    double sum = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const Ref r = rows.at(i);
        // Stops with no positive economy or with no valid date are left off the chart.
        if (r.number(QStringLiteral("Econ")) <= 0 || !r.date(QStringLiteral("fuelDate")).isValid())
            continue;
        const QString unit = r.text(QStringLiteral("AmtUnit"));
        // A stop is flagged as converted when its unit is "Gal" under metric, or any other unit
        // when not metric.
        converted |= (unit == QLatin1String("Gal")) == env.metric;
        const double economy = inUnits(r.number(QStringLiteral("Econ")), unit, env.metric);
        sum += economy;
        // The point is not yet pushed, so size()+1 counts it: economies 4 then 6 give averages 4
        // and 5.
        points.push_back(
            {r.date(QStringLiteral("fuelDate")), economy, sum / double(points.size() + 1)});
    }
    Band band;
    const QString unit = env.metric ? QStringLiteral("Lit") : QStringLiteral("Gal");
    QString title = QStringLiteral("Fuel Economy (%1/Hr)").arg(unit);
    if (converted)
        title += env.metric ? QStringLiteral(", Gal stops converted to Lit")
                            : QStringLiteral(", Lit stops converted to Gal");
    double y = Gap * 2;
    y += band.addText(0, y, width, title, FontRole::Heading);
    // With fewer than two points no line can be drawn, so a note takes the chart's place.
    if (points.size() < 2) {
        band.addText(0, y, width, QStringLiteral("Two fills to the top give the first figure."));
        band.grow(y + lineHeight(FontRole::Normal) + Gap);
        return band;
    }
    // A margin as wide as "000.00" in the small font holds the axis labels, and the plot is 50 mm
    // tall to the right of it.
    const double label = textWidth(QStringLiteral("000.00"), FontRole::Small) + Gap;
    const QRectF plot(label, y + Gap, width - label - Gap, 50 * UnitsPerMm);
    double top = 0;
    for (const Point& p : points)
        top = std::max(top, p.economy);
    // There is 15% headroom above the highest point, so 8.0 gives an axis top of 9.2; with no
    // value above zero the top is 1, so the divisions in `at` stay defined.
    top = top > 0 ? top * 1.15 : 1;
    const qint64 first = points.front().date.toJulianDay();
    // The span is at least one day, so stops all on one date do not divide by zero; they then all
    // sit at the left edge.
    const qint64 span = std::max<qint64>(1, points.back().date.toJulianDay() - first);
    // Maps a stop into the plot: x is in proportion to days since the first stop, and y rises from
    // the bottom in proportion to v/top.
    auto at = [&](const QDate& d, double v) {
        return QPointF(plot.left() + plot.width() * double(d.toJulianDay() - first) / double(span),
                       plot.bottom() - plot.height() * v / top);
    };
    band.addLine(plot.left(), plot.top(), plot.left(), plot.bottom(), 5);
    band.addLine(plot.left(), plot.bottom(), plot.right(), plot.bottom(), 5);
    // Five ticks are drawn at 0, ¼, ½, ¾ and all of top; step 0 gets no gridline because the x
    // axis is already there.
    for (int step = 0; step <= 4; ++step) {
        const double v = top * step / 4;
        const double yy = plot.bottom() - plot.height() * step / 4;
        if (step > 0)
            band.addLine(plot.left(), yy, plot.right(), yy, 2, QColor(200, 200, 200));
        band.addText(0, yy - lineHeight(FontRole::Small) / 2, label - Gap,
                     env.formats.number(v, QStringLiteral("0.00")), FontRole::Small,
                     Qt::AlignRight);
    }
    const QColor blue(30, 100, 180), grey(110, 110, 110);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const QPointF a = at(points[i].date, points[i].economy);
        const QPointF b = at(points[i + 1].date, points[i + 1].economy);
        band.addLine(a.x(), a.y(), b.x(), b.y(), 8, blue);
        // The running average, dashed: every other half of the segment drawn.
        const QPointF c = at(points[i].date, points[i].average);
        const QPointF d = at(points[i + 1].date, points[i + 1].average);
        // Of eight equal pieces, 0, 2, 4 and 6 are drawn, giving four dashes per segment.
        for (int part = 0; part < 8; part += 2) {
            const QPointF from = c + (d - c) * (part / 8.0), to = c + (d - c) * ((part + 1) / 8.0);
            band.addLine(from.x(), from.y(), to.x(), to.y(), 5, grey);
        }
    }
    for (const Point& p : points) {
        const QPointF c = at(p.date, p.economy);
        // Each stop gets a 28-unit square marker centred on its point.
        band.addBox(QRectF(c.x() - 14, c.y() - 14, 28, 28), blue);
    }
    double below = plot.bottom() + Gap / 2;
    // The first date is left-aligned and the last right-aligned, each within half the plot width.
    const double dateWidth = plot.width() / 2;
    band.addText(plot.left(), below, dateWidth, env.formats.shortDate(points.front().date),
                 FontRole::Small);
    band.addText(plot.right() - dateWidth, below, dateWidth,
                 env.formats.shortDate(points.back().date), FontRole::Small, Qt::AlignRight);
    below += lineHeight(FontRole::Small) + Gap;
    below += band.addText(plot.left(), below, plot.width(),
                          QStringLiteral("Solid: %1 per engine hour at each fill to the top; "
                                         "dashed: the running average")
                              .arg(unit),
                          FontRole::Small);
    band.grow(below + Gap);
    return band;
}

} // namespace

// Precondition: layTable must append the last part of doc, because the chart band is then grafted
// onto that part.
void layFuel(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    TableSpec spec;
    spec.columns = {{QStringLiteral("Fuel Date"), 10, v.date("fuelDate")},
                    {QStringLiteral("Eng Hrs"), 8, v.whole("EngHrs"), Qt::AlignRight},
                    {QStringLiteral("Location"), 28, v.text("Location")},
                    {QStringLiteral("Amount"), 10, v.fixed("Amount"), Qt::AlignRight},
                    {QStringLiteral("Units"), 7, v.text("AmtUnit")},
                    {QStringLiteral("Fill Up?"), 7, v.yesNo("IsFull")},
                    {QStringLiteral("Econ"), 8, v.fixed("Econ"), Qt::AlignRight},
                    {QStringLiteral("Cost"), 12, v.grouped("Cost"), Qt::AlignRight}};
    // Cost is money: print it from the exact amount.
    spec.columns.back().value = [&f = env.formats](const Ref& r) {
        // A null cost prints blank rather than as zero.
        return r.isNull(QStringLiteral("Cost"))
                   ? QString()
                   : groupedText(r.money(QStringLiteral("Cost")).toDouble(), f);
    };
    spec.memo = v.text("Notes");
    spec.summary = [&f = env.formats](const Rows& rows) {
        // Each stop's amount is handed to UnitTotals together with its unit text.
        UnitTotals fuel;
        for (int i = 0; i < rows.size(); ++i)
            fuel.add(rows.at(i).text(QStringLiteral("AmtUnit")),
                     rows.at(i).number(QStringLiteral("Amount")));
        // "Totals:" has no value and stands as a heading over the two totals.
        return std::vector<SummaryLine>{
            {QStringLiteral("Totals:"), {}},
            {QStringLiteral("Total Fuel:"), fuel.text(f)},
            {QStringLiteral("Total Cost:"), groupedText(sumMoney(rows, "Cost").toDouble(), f), 7}};
    };
    layTable(doc, QStringLiteral("Fuel Report"), spec, rows, env);
    // The chart follows the stops and their totals, as one more band of the report.
    Part& part = doc.parts.back();
    // The chart takes the old band count as its index: a table of bands 0–4 gets the chart as band
    // 5, making 6 bands.
    const int chartBand = part.bands++;
    // The table's own band function is kept and still serves every other index. rows is captured
    // by reference, so it must outlive paging; env is copied.
    part.band = [table = part.band, chartBand, &rows, env](int index, double width) {
        return index == chartBand ? economyChart(rows, width, env) : table(index, width);
    };
}

} // namespace hb::reports
