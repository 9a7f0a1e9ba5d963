#include "fuel/FuelEconomyChart.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

namespace hb {

FuelEconomyChart::FuelEconomyChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EconomyChart"));
    setAccessibleName(QStringLiteral("Fuel economy chart"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QChartView(new QChart);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->chart()->legend()->setAlignment(Qt::AlignBottom);
    m_view->chart()->setMargins(QMargins(2, 2, 2, 2));
    layout->addWidget(m_view);
}

QString FuelEconomyChart::title() const
{
    return m_view->chart()->title();
}

void FuelEconomyChart::show(const std::vector<EconomyPoint>& points, bool metric, bool mixedUnits)
{
    QChart* chart = m_view->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    m_points = int(points.size());
    const QString unit = metric ? QStringLiteral("Lit") : QStringLiteral("Gal");
    QString title = QStringLiteral("Fuel Economy (%1/Hr)").arg(unit);
    if (mixedUnits)
        title += metric ? QStringLiteral(", Gal stops converted to Lit")
                        : QStringLiteral(", Lit stops converted to Gal");
    if (points.empty())
        title += QStringLiteral(": no two fills to the top yet");
    chart->setTitle(title);
    setToolTip(title);
    if (points.empty())
        return;

    auto* economy = new QLineSeries;
    economy->setName(QStringLiteral("%1 per engine hour").arg(unit));
    economy->setPointsVisible(true);
    auto* average = new QLineSeries;
    average->setName(QStringLiteral("Running average"));
    QPen dashed = average->pen();
    dashed.setStyle(Qt::DashLine);
    average->setPen(dashed);
    double top = 0;
    for (const EconomyPoint& p : points) {
        const qreal x = qreal(p.date.startOfDay().toMSecsSinceEpoch());
        economy->append(x, p.economy);
        average->append(x, p.average);
        top = std::max(top, p.economy);
    }
    chart->addSeries(economy);
    chart->addSeries(average);
    auto* dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("MMM yyyy"));
    dates->setTickCount(std::min(6, std::max(2, m_points)));
    auto* values = new QValueAxis;
    values->setRange(0, top > 0 ? top * 1.15 : 1);
    values->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    for (QLineSeries* s : {economy, average}) {
        s->attachAxis(dates);
        s->attachAxis(values);
    }
    if (m_points == 1) {
        const QDateTime at = points.front().date.startOfDay();
        dates->setRange(at.addDays(-15), at.addDays(15));
    }
}

} // namespace hb
