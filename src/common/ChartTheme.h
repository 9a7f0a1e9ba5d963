#pragma once

#include "common/Theme.h"

#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>

namespace hb {

// A chart in the theme in use: dark by a dark desktop, dim red on black at night. Call it once
// the chart has its series and axes (a chart is built each time it is shown).
inline void themeChart(QChart* chart)
{
    const Theme theme = currentTheme();
    if (theme == Theme::Day)
        return;
    chart->setTheme(QChart::ChartThemeDark);
    if (theme != Theme::Night)
        return;
    const QColor ink(190, 30, 30), faint(70, 0, 0), black(0, 0, 0);
    chart->setBackgroundBrush(black);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setTitleBrush(ink);
    chart->legend()->setLabelColor(ink);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsColor(ink);
        axis->setTitleBrush(ink);
        axis->setGridLineColor(faint);
        axis->setLinePenColor(faint);
    }
    for (QAbstractSeries* series : chart->series()) {
        if (auto* line = qobject_cast<QLineSeries*>(series))
            line->setColor(ink);
        else if (auto* bars = qobject_cast<QBarSeries*>(series)) {
            for (QBarSet* set : bars->barSets()) {
                set->setColor(QColor(110, 10, 10));
                set->setBorderColor(ink);
                set->setLabelColor(ink);
            }
        }
    }
}

} // namespace hb
