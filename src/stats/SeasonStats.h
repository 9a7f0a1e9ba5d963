#pragma once

#include "common/Money.h"
#include "fuel/FuelLog.h"
#include "machinery/UsageRules.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace hb {

class LogConnection;

// The period the statistics cover: every day from `from` to `to`, both included, and for a
// cruise only that cruise's trips (the other logs by the cruise's dates).
struct StatsPeriod
{
    QDate from, to;
    std::optional<int> cruise; // CruiseNum
    QString name;              // "2026", "Summer Cruise", "6/1/2026 - 6/30/2026"
};

// A calendar year; the cruise named by its number, with its dates (none for an unknown number
// or "All Cruises"); the whole log, from its first dated row to its last (none for an empty log).
StatsPeriod yearPeriod(int year);
std::optional<StatsPeriod> cruisePeriod(LogConnection& log, int cruise);
std::optional<StatsPeriod> wholeLogPeriod(LogConnection& log);
// The years the log has rows in, newest first.
std::vector<int> logYears(LogConnection& log);

// Where a trip's distance came from.
enum class DistanceSource { Track, AutoLog, None };

// One trip of the period and what it adds to the figures.
struct TripFigures
{
    qint64 id = 0;
    QDate start, end; // end: the trip's end date, or its start when it has none or an earlier one
    QString from, to;
    double miles = 0;
    DistanceSource source = DistanceSource::None;
    std::optional<double> engineHours[2]; // none without both readings or with a meter set back
    int nights = 0;                       // days from start to end
};

// The nautical miles an auto log wrote into a trip's notes: its "Trip Total Distance=… NM"
// lines added up, a smaller total than the line before counting as a reset of the trip total
// (the new total counts in full). None when the notes have no such line.
std::optional<double> autoLogMiles(const QString& notes);

struct FuelStop
{
    QDate date;
    QString place;
    double amount = 0; // in litres (metric) or US gallons
    Money cost;
};

struct ExpenseMonth
{
    QDate month; // its first day
    QString category;
    Money paid, received;
    int rows = 0;
};

struct SeasonStats
{
    StatsPeriod period;
    bool metric = false;
    std::vector<TripFigures> trips; // oldest first
    double miles = 0;
    double engineHours[2] = {0, 0};
    int daysUnderWay = 0; // distinct days on which a trip was under way
    int nightsAboard = 0; // distinct nights inside a trip (its start to its end date)
    std::vector<FuelStop> fuel;
    double fuelBought = 0;
    Money fuelCost;
    std::vector<EconomyPoint> economy; // average: of the period's points up to each
    bool economyConverted = false;
    std::vector<MonthHours> generator, generator2, watermaker;
    std::vector<ExpenseMonth> expenses; // by month, then category
};

// The statistics of a period, in litres (metric) or US gallons; the fuel economy is the fuel
// log's own.
SeasonStats seasonStats(LogConnection& log, const FuelLog& fuelLog, const StatsPeriod& period,
                        bool metric);

} // namespace hb
