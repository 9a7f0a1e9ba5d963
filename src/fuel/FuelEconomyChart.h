#pragma once

#include "fuel/FuelLog.h"

#include <QWidget>

class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

namespace hb {

// The fuel economy over time: the fuel per engine hour at each fill to the top and its running
// average, in litres (metric) or US gallons; stops kept in the other unit are converted, and the
// title says so.
class FuelEconomyChart : public QWidget
{
    Q_OBJECT
public:
    explicit FuelEconomyChart(QWidget* parent = nullptr);

    void show(const std::vector<EconomyPoint>& points, bool metric, bool converted);
    QString title() const;
    int pointCount() const { return m_points; }

protected:
    // A change of theme recolours the chart.
    void changeEvent(QEvent* event) override;

private:
    QChartView* m_view = nullptr;
    QLineSeries* m_economy;
    QLineSeries* m_average;
    QDateTimeAxis* m_dates;
    QValueAxis* m_values;
    int m_points = 0;
};

} // namespace hb
