#pragma once

#include "stats/StatsSections.h"

#include <QWidget>

class QChartView;

namespace hb {

// A section's figures per month as bars, side by side for each series or stacked.
class StatsChart : public QWidget
{
    Q_OBJECT
public:
    explicit StatsChart(const QString& name, QWidget* parent = nullptr);

    void show(const ChartData& data, const QString& title);
    QString title() const;
    int barSets() const { return m_sets; }

private:
    QChartView* m_view;
    int m_sets = 0;
};

} // namespace hb
