#pragma once

#include "stats/SeasonStats.h"

#include <QStringList>

#include <vector>

namespace hb {

class Formats;

// What a section's chart shows: one value per category (a month) in each series, as bars side by
// side or stacked; a line of the fuel economy over time instead when `economy` is set.
struct ChartData
{
    struct Series
    {
        QString name;
        std::vector<double> values;
    };
    QStringList categories;
    std::vector<Series> series;
    bool stacked = false;
    bool economy = false;
    QString unit;
};

// One figure of the statistics as shown, printed and exported: a summary line with where it
// comes from, a table whose rows each say where they come from, and a chart.
struct StatsSection
{
    QString title;
    QString summary;
    QString summaryTip; // the rows the summary is made of
    QStringList headers;
    std::vector<QStringList> rows;
    QStringList rowTips; // one per row
    ChartData chart;
};

// The sections of the statistics: distance, engines and days, fuel bought, fuel economy,
// generator and watermaker, expenses. Dates and money as the user reads them.
std::vector<StatsSection> statsSections(const SeasonStats& stats, const Formats& formats);

// "12 trips: 6/1/2026 ANNAPOLIS - ST. MICHAELS 14.2 NM (track), …": a count and the first entries
// of the list, with how many more of `total` there are.
QString derivation(const QString& counted, const QStringList& entries, int total);

// Every section as lines for the printed list: its title, summary, header and rows.
QStringList statsLines(const std::vector<StatsSection>& sections);

} // namespace hb
