/*
 * Draws fuel economy against date as two line series: the per-stop figure with visible points and
 * a dashed running average. Both series share one date axis and one value axis. The chart is built
 * once in the constructor. show() replaces both series' points and resets the title, value range,
 * tick count and date range. A palette change re-themes the chart.
 */
#include "fuel/FuelEconomyChart.h"

#include "common/ChartTheme.h"

#include <QEvent>

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>

namespace hb {

namespace {

// Used with MsecsPerDay to turn a QDate into milliseconds since the Unix epoch, the x unit
// QDateTimeAxis works in: 2 January 1970, Julian day 2440589, gives 1 × 86400000 = 86400000.
constexpr qint64 UnixEpochDay = 2440588; // 1 January 1970
constexpr qreal MsecsPerDay = 86400000.0;

QDateTime utcMidnight(const QDate& day)
{
    // Axis ranges are set at midnight UTC so they line up with the x values show() computes from
    // day numbers.
    return QDateTime(day, QTime(0, 0), Qt::UTC);
}

} // namespace

FuelEconomyChart::FuelEconomyChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EconomyChart"));
    setAccessibleName(QStringLiteral("Fuel economy chart"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(2, 2, 2, 2));
    m_view = new QChartView(chart);
    m_view->setRenderHint(QPainter::Antialiasing);
    // A picture, not a control: the keyboard passes it by.
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setAccessibleName(QStringLiteral("Fuel economy chart"));
    layout->addWidget(m_view);

    // The series and axes are made once; showing replaces their points.
    m_economy = new QLineSeries;
    m_economy->setPointsVisible(true);
    m_average = new QLineSeries;
    m_average->setName(QStringLiteral("Running average"));
    QPen dashed = m_average->pen();
    dashed.setStyle(Qt::DashLine);
    m_average->setPen(dashed);
    chart->addSeries(m_economy);
    chart->addSeries(m_average);
    m_dates = new QDateTimeAxis;
    m_dates->setFormat(QStringLiteral("MMM yyyy"));
    m_values = new QValueAxis;
    m_values->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(m_dates, Qt::AlignBottom);
    chart->addAxis(m_values, Qt::AlignLeft);
    // Both series attach to both axes, so they share one scale.
    for (QLineSeries* s : {m_economy, m_average}) {
        s->attachAxis(m_dates);
        s->attachAxis(m_values);
    }
    themeChart(chart);
}

QString FuelEconomyChart::title() const
{
    return m_view->chart()->title();
}

void FuelEconomyChart::show(const std::vector<EconomyPoint>& points, bool metric, bool converted)
{
    // Kept for pointCount(); it also sets the date tick count below.
    m_points = int(points.size());
    const QString unit = metric ? QStringLiteral("Lit") : QStringLiteral("Gal");
    // With metric, converted stops and no points, the title reads "Fuel Economy (Lit/Hr), Gal
    // stops converted to Lit: no two fills to the top yet".
    QString title = QStringLiteral("Fuel Economy (%1/Hr)").arg(unit);
    if (converted)
        title += metric ? QStringLiteral(", Gal stops converted to Lit")
                        : QStringLiteral(", Lit stops converted to Gal");
    if (points.empty())
        title += QStringLiteral(": no two fills to the top yet");
    m_view->chart()->setTitle(title);
    setToolTip(title);
    m_economy->setName(QStringLiteral("%1 per engine hour").arg(unit));

    QList<QPointF> economy, average;
    economy.reserve(m_points);
    average.reserve(m_points);
    double top = 0;
    for (const EconomyPoint& p : points) {
        // Midnight UTC of the day, from the day's number: no time zone looked up per point.
        const qreal x = qreal(p.date.toJulianDay() - UnixEpochDay) * MsecsPerDay;
        economy.append({x, p.economy});
        average.append({x, p.average});
        top = std::max(top, p.economy);
    }
    m_economy->replace(economy);
    m_average->replace(average);
    // Fifteen percent headroom over the highest economy, so a top of 4.0 gives 0 to 4.6; with no
    // positive value the range is 0 to 1 and the axis never collapses.
    m_values->setRange(0, top > 0 ? top * 1.15 : 1);
    // A single point still gets 2 ticks; ten points get 6.
    m_dates->setTickCount(std::clamp(m_points, 2, 6));
    if (points.empty()) {
        const QDateTime now = utcMidnight(QDate::currentDate());
        m_dates->setRange(now.addMonths(-1), now);
    } else if (points.front().date == points.back().date) {
        const QDateTime at = utcMidnight(points.front().date);
        m_dates->setRange(at.addDays(-15), at.addDays(15));
    } else {
        m_dates->setRange(utcMidnight(points.front().date), utcMidnight(points.back().date));
    }
}

void FuelEconomyChart::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // m_view is null until the constructor creates it, so a palette change arriving earlier is
    // passed over.
    if (event->type() == QEvent::PaletteChange && m_view)
        themeChart(m_view->chart());
}

} // namespace hb
