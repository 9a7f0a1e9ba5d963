#pragma once

#include "machinery/UsageRules.h"

#include <QWidget>

class QBarCategoryAxis;
class QBarSet;
class QChartView;
class QValueAxis;

namespace hb {

// A unit's hours per month as bars, the months named under them.
class UsageChart : public QWidget
{
    Q_OBJECT
public:
    explicit UsageChart(QWidget* parent = nullptr);

    void show(const std::vector<MonthHours>& months, const QString& unit);
    QString title() const;
    int monthCount() const { return m_months; }

protected:
    // A change of theme recolours the chart.
    void changeEvent(QEvent* event) override;

private:
    QChartView* m_view = nullptr;
    QBarSet* m_hours;
    QBarCategoryAxis* m_names;
    QValueAxis* m_values;
    int m_months = 0;
};

} // namespace hb
