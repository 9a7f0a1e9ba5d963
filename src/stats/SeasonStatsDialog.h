#pragma once

#include "stats/StatsSections.h"

#include <QByteArray>
#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace hb {

struct AppContext;
class LogConnection;
class FuelEconomyChart;
class StatsChart;

// The sections as a CSV file: each section's title and summary, its header and its rows, an
// empty record between sections.
QByteArray statsCsv(const std::vector<StatsSection>& sections);

// The season statistics of the open log for a year, a cruise, a range of dates or every year:
// each figure a tab with its summary, chart and table, every summary and row telling in its tool
// tip the rows it came from; printed as a list and exported as CSV.
class SeasonStatsDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Kind { Year, Cruise, Range, AllYears };

    SeasonStatsDialog(AppContext& app, bool metric, QWidget* parent = nullptr);

    // Chooses a period and shows its statistics.
    void showYear(int year);
    void showCruise(int cruise);
    void showRange(const QDate& from, const QDate& to);
    void showAllYears();

    const std::optional<SeasonStats>& stats() const { return m_stats; }
    const std::vector<StatsSection>& sections() const { return m_sections; }
    QTabWidget* tabs() const { return m_tabs; }
    QLabel* summary(int section) const;
    QTableWidget* table(int section) const;

    void print();
    void exportCsv();

private:
    void chooserChanged();
    void refresh();
    void fill();
    QString printTitle() const;
    LogConnection* openLog() const;

    AppContext& m_app;
    bool m_metric;
    QComboBox* m_kind;
    QComboBox* m_year;
    QComboBox* m_cruise;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLabel* m_period;
    QTabWidget* m_tabs;
    QPushButton* m_print;
    QPushButton* m_export;
    std::vector<QLabel*> m_summaries;
    std::vector<QTableWidget*> m_tables;
    std::vector<StatsChart*> m_charts;
    FuelEconomyChart* m_economy = nullptr;
    std::optional<SeasonStats> m_stats;
    std::vector<StatsSection> m_sections;
    bool m_filling = false;
};

} // namespace hb
