/*
 * Draws per-month figures as a bar chart inside a focusless QChartView. Each call to show removes
 * every series and axis, then builds one bar series, side by side or stacked, with one bar set per
 * data series. It also adds a month category axis along the bottom and a value axis on the left,
 * scaled to the largest bar or stack.
 */
#include "stats/StatsChart.h"

#include "common/ChartTheme.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace hb {

StatsChart::StatsChart(const QString& name, QWidget* parent) : QWidget(parent)
{
    setAccessibleName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* chart = new QChart;
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->legend()->setAlignment(Qt::AlignRight);
    m_view = new QChartView(chart);
    // A picture, not a control: the keyboard passes it by.
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setAccessibleName(name);
    m_view->setMinimumHeight(200);
    layout->addWidget(m_view);
}

void StatsChart::show(const ChartData& data, const QString& title)
{
    QChart* chart = m_view->chart();
    // Each call starts from an empty chart, so the axes and series of the previous section never
    // add up.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);

    QAbstractBarSeries* series =
        data.stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries) : new QBarSeries;
    double top = 0;
    // One running total per category gives the height of each stack. Values past the last category
    // are drawn but not counted.
    std::vector<double> stackedTops(size_t(data.categories.size()));
    for (const ChartData::Series& s : data.series) {
        auto* set = new QBarSet(s.name);
        for (size_t i = 0; i < s.values.size(); ++i) {
            set->append(s.values[i]);
            top = std::max(top, s.values[i]);
            if (i < stackedTops.size())
                stackedTops[i] += s.values[i];
        }
        series->append(set);
    }
    // Stacked bars reach the sum of their sets, so the axis uses the highest stack instead of the
    // highest single value.
    if (data.stacked && !stackedTops.empty())
        top = *std::max_element(stackedTops.begin(), stackedTops.end());
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(data.categories);
    auto* values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%.0f"));
    // The top gets 10% headroom, rounded up, so a largest bar of 42 gives 0 to 47. When nothing is
    // above zero, the range is 0 to 1 so the axis still has a span.
    values->setRange(0, top > 0 ? std::ceil(top * 1.1) : 1);
    values->setTitleText(data.unit);
    chart->addAxis(names, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(names);
    series->attachAxis(values);
    // With a single series its name repeats the chart title, so the legend is shown only when
    // there are several.
    chart->legend()->setVisible(data.series.size() > 1);
    chart->setTitle(title);
    m_sets = int(data.series.size());
    themeChart(chart);
}

QString StatsChart::title() const
{
    return m_view->chart()->title();
}

} // namespace hb
