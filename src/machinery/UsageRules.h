#pragma once

#include "vessel/VesselRecord.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace hb {

class LogConnection;

// A run asked about before it is saved: one longer than this is most likely a forgotten stop.
inline constexpr double LongRunHours = 48;

// What a run's start and stop give.
struct RunLength
{
    enum Check { Fine, StopBeforeStart, Long };
    double hours = 0; // whole minutes from start to stop, in decimal hours
    Check check = Fine;
};
RunLength runLength(const QDateTime& start, const QDateTime& stop);

// What the usage log of a unit differs by: its table and columns (the generator sets share
// GenUse, told apart by GenSet) and how the unit is named.
struct UsageTable
{
    Machine machine;
    QString table, key, date, stopDate;
    int genSet = 0; // 1 or 2 for a generator set, 0 for the watermaker
    QString name;   // "The generator", "Generator set 2", "The watermaker"

    // " and GenSet = 1" (with `alias`, " and u.GenSet = 1"): narrows a statement on the table to
    // the unit's rows; empty for the watermaker.
    QString unitRows(const QString& alias = {}) const;
    // The unit's runs in the order their hours add up: start date, start time, then the order
    // entered; `where` narrows them further ("Archived = 0").
    QString runsInOrder(const QString& where = {}) const;
};
const UsageTable& usageTable(Machine machine);

// A unit's runs summed: the finished runs' hours (starting hours included) and the starts of
// the runs still going (those without a stop date).
struct UsageSums
{
    double finished = 0;
    std::vector<QDateTime> running;
    // The unit's hours at `now`: a run still going counts up to it.
    double hoursAt(const QDateTime& now) const;
};
UsageSums usageSums(LogConnection& log, Machine machine);
// The starts of the unit's runs still going, oldest first; a run begun without a start counts
// from nothing.
std::vector<QDateTime> runningSince(LogConnection& log, Machine machine);

// Adds a run carrying hours without a start and stop of its own: dated `day`, 12:00 to 12:00,
// of length `hours` (below 0 to take hours off). The starting hours of a new log are such runs,
// and so is a correction of a unit's total: every total counts them, no month does.
void addLengthRun(LogConnection& log, Machine machine, const QDate& day, double hours);

// The marker hours of a run: the run lengths of the machine's runs up to and including it, in
// (start date, start time, key) order.
double markerHoursAt(LogConnection& log, Machine machine, qint64 runId);

// The hours of a unit's finished runs in each of `months` calendar months up to the month of
// `last`, oldest first, each run in the month it started. Starting hours (a length without a
// matching start and stop) are hours from before the log and belong to no month.
struct MonthHours
{
    QDate month; // its first day
    double hours = 0;
};
std::vector<MonthHours> monthlyHours(LogConnection& log, Machine machine, const QDate& last,
                                     int months = 12);
// The same for the months from `from` to `to`, counting only the runs started on those days:
// the first and last months of a period that starts or ends inside a month hold only its part.
std::vector<MonthHours> monthlyHours(LogConnection& log, Machine machine, const QDate& from,
                                     const QDate& to);

// A run typed as its length ("Total Hours Run", "Total Min Run") ending at `stop`.
struct DirectRun
{
    QDateTime start, stop;
    double hours = 0;
};
enum class DirectRefusal { None, NotANumber, MinutesAbove59, Nothing };
DirectRefusal directRunRefusal(const QString& hours, const QString& minutes);
// The run; only when directRunRefusal() gives None.
DirectRun directRun(const QDateTime& stop, const QString& hours, const QString& minutes);

// The estimate under a machine's total: two captions with their figures and the marker's date;
// not shown when the marker, its date or the rates needed are missing.
struct UsageEstimate
{
    bool shown = false;
    QString firstCaption, secondCaption;
    double first = 0, second = 0;
    QString since;
};
// Fuel a generator set used from its working tank since its marker.
UsageEstimate generatorEstimate(double total, double marker, double workTank, double rate,
                                const QString& markerDate, bool metric);
// Water the watermaker made in its latest run and since its marker.
UsageEstimate waterEstimate(double total, double marker, double latestRun, double rate,
                            const QString& markerDate, bool metric);

// A run without a stop started more than a day before `now`: most likely a stop forgotten.
struct LeftRunning
{
    Machine machine;
    QDateTime since;
};
std::vector<LeftRunning> runsLeftRunning(LogConnection& log, const QDateTime& now);
// "The generator has been running since …", `since` as the user reads dates.
QString leftRunningText(Machine machine, const QString& since);
// The lines telling of every run left running at `now`; `shortDate` writes a date as the user
// reads it.
QStringList leftRunningLines(LogConnection& log, const QDateTime& now,
                             const std::function<QString(const QDate&)>& shortDate);

// The captions of a total and of a rate's unit.
QString totalCaption(const QString& hours);
QString waterRateUnit(bool metric);

} // namespace hb
