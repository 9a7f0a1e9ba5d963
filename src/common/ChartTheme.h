#pragma once

#include "common/Theme.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QAbstractSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QPen>

#include <utility>
#include <vector>

namespace hb {

// A chart in the theme in use: light by day, dark by a dark desktop, dim red on black at night.
// Call it once the chart has its series and axes, and again when the theme changes (the
// chart's widget gets a palette change).
inline void themeChart(QChart* chart)
{
    const Theme theme = currentTheme();
    // A theme sets the lines' pens afresh: a dashed line stays dashed.
    std::vector<std::pair<QLineSeries*, Qt::PenStyle>> styles;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* line = qobject_cast<QLineSeries*>(series))
            styles.emplace_back(line, line->pen().style());
    }
    chart->setTheme(theme == Theme::Day ? QChart::ChartThemeLight : QChart::ChartThemeDark);
    const auto restoreStyles = [&styles] {
        for (auto& [line, style] : styles) {
            QPen pen = line->pen();
            pen.setStyle(style);
            line->setPen(pen);
        }
    };
    if (theme != Theme::Night) {
        restoreStyles();
        return;
    }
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
        if (auto* line = qobject_cast<QLineSeries*>(series)) {
            line->setColor(ink);
            continue;
        }
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
            // Sets told apart by how dark their red is.
            static const QColor reds[] = {{120, 12, 12}, {75, 5, 5}, {160, 40, 20}, {45, 0, 0}};
            int n = 0;
            for (QBarSet* set : bars->barSets()) {
                set->setColor(reds[n++ % 4]);
                set->setBorderColor(ink);
                set->setLabelColor(ink);
            }
        }
    }
    restoreStyles();
}

} // namespace hb
