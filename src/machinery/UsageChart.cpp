/*
 * Shows one unit's hours per month as a bar chart inside a margin-free widget. The constructor
 * builds a single bar series with a category axis along the bottom for month names and a value
 * axis on the left for hours, then applies the chart theme. Each call to show() replaces all the
 * bars, names, value range and title at once, so the chart only ever holds the latest months.
 * changeEvent re-applies the theme whenever the palette changes.
 */
#include "machinery/UsageChart.h"

#include "common/ChartTheme.h"

#include <QEvent>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLocale>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace hb {

UsageChart::UsageChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HoursChart"));
    setAccessibleName(QStringLiteral("Hours per month chart"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    m_view = new QChartView(chart);
    // A picture, not a control: the keyboard passes it by.
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setAccessibleName(QStringLiteral("Hours per month chart"));
    m_view->setMinimumHeight(180);
    layout->addWidget(m_view);

    m_hours = new QBarSet(QStringLiteral("Hours"));
    auto* series = new QBarSeries;
    series->append(m_hours);
    chart->addSeries(series);
    m_names = new QBarCategoryAxis;
    m_values = new QValueAxis;
    m_values->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(m_names, Qt::AlignBottom);
    chart->addAxis(m_values, Qt::AlignLeft);
    series->attachAxis(m_names);
    series->attachAxis(m_values);
    themeChart(chart);
}

void UsageChart::show(const std::vector<MonthHours>& months, const QString& unit)
{
    QStringList names;
    QList<qreal> hours;
    double top = 0;
    for (const MonthHours& m : months) {
        // Month names come from the default locale as short names, one per bar, in the order the
        // months were given.
        names << QLocale().toString(m.month, QStringLiteral("MMM"));
        hours << m.hours;
        top = std::max(top, m.hours);
    }
    // Old bars are removed first, or each show() would add its months after the previous ones.
    m_hours->remove(0, m_hours->count());
    m_hours->append(hours);
    m_names->clear();
    m_names->append(names);
    // The top of the axis sits 10% above the highest month, rounded up: for a highest month of 7.3
    // hours it is ceil(8.03) = 9. With no months, or only zero hours, the range is 0 to 1, so the
    // axis never collapses to zero height.
    m_values->setRange(0, top > 0 ? std::ceil(top * 1.1) : 1);
    m_months = int(months.size());
    // With no months the span stays empty and the title ends after "hours per month, ".
    QString span;
    if (!months.empty())
        span = QLocale().toString(months.front().month, QStringLiteral("MMM yyyy")) +
               QStringLiteral(" to ") +
               QLocale().toString(months.back().month, QStringLiteral("MMM yyyy"));
    m_view->chart()->setTitle(unit + QStringLiteral(": hours per month, ") + span);
}

QString UsageChart::title() const
{
    return m_view->chart()->title();
}

void UsageChart::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // m_view starts as null, so a palette change that arrives while the constructor is still
    // running, before the view exists, is skipped.
    if (event->type() == QEvent::PaletteChange && m_view)
        themeChart(m_view->chart());
}

} // namespace hb
