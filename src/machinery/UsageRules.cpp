/*
 * Builds the queries and arithmetic behind a unit's usage log. usageTable picks a machine's table,
 * columns and generator-set number, and the reading queries narrow their rows with unitRows so the
 * two generator sets sharing one table stay apart. usageSums totals a unit in two parts: finished
 * runs are summed in SQL and open runs are kept as start times, and hoursAt combines them at a
 * chosen moment. markerHoursAt and monthlyHours sum subsets of the same rows. Direct entry is
 * checked by directRunRefusal before directRun builds the run, and the remaining helpers format
 * the estimate and left-running texts.
 */
#include "machinery/UsageRules.h"

#include "logdb/LogConnection.h"
#include "logdb/LogQuery.h"
#include "logdb/RecordSet.h"
#include "machinery/UsageTime.h"

#include <algorithm>

namespace hb {

RunLength runLength(const QDateTime& start, const QDateTime& stop)
{
    // A reversed span is reported instead of measured: hoursBetween alone would give 0, and the
    // caller could not tell it from a zero-length run.
    if (start.secsTo(stop) < 0)
        return {0, RunLength::StopBeforeStart};
    const double hours = hoursBetween(start, stop);
    // Example: a run lasting two days and ninety minutes gives 49.5 hours, above 48, so it is
    // Long; exactly 48.0 stays Fine because the test is strictly greater.
    return {hours, hours > LongRunHours ? RunLength::Long : RunLength::Fine};
}

const UsageTable& usageTable(Machine machine)
{
    // Function-local statics are built once, so the returned reference stays valid for the
    // program's life; both generator entries share the same table and columns and differ only in
    // genSet and name.
    static const UsageTable gen1{Machine::Generator1,
                                 QStringLiteral("GenUse"),
                                 QStringLiteral("Gen_ID"),
                                 QStringLiteral("GenDt"),
                                 QStringLiteral("GenStopDate"),
                                 1,
                                 QStringLiteral("The generator")};
    static const UsageTable gen2{Machine::Generator2,
                                 QStringLiteral("GenUse"),
                                 QStringLiteral("Gen_ID"),
                                 QStringLiteral("GenDt"),
                                 QStringLiteral("GenStopDate"),
                                 2,
                                 QStringLiteral("Generator set 2")};
    static const UsageTable water{Machine::WaterMaker,
                                  QStringLiteral("WMUse"),
                                  QStringLiteral("WM_ID"),
                                  QStringLiteral("WMDt"),
                                  QStringLiteral("WMStopDate"),
                                  0,
                                  QStringLiteral("The watermaker")};
    switch (machine) {
    case Machine::Generator2:
        return gen2;
    case Machine::WaterMaker:
        return water;
    // Any machine not listed above, Generator1 included, gets set 1's table.
    default:
        return gen1;
    }
}

QString UsageTable::unitRows(const QString& alias) const
{
    // For the watermaker (genSet 0) nothing is appended, so a statement is left unchanged.
    if (!genSet)
        return {};
    // Example: genSet 2 with alias "u" gives " and u.GenSet = 2".
    return QStringLiteral(" and %1GenSet = %2")
        .arg(alias.isEmpty() ? QString() : alias + u'.')
        .arg(genSet);
}

// "where 1" is always true, so unitRows and the extra condition can each be appended with " and "
// whether or not the other is empty. Example for the watermaker with "Archived = 0": "select *
// from WMUse where 1 and Archived = 0 order by WMDt, TimeSt, WM_ID".
QString UsageTable::runsInOrder(const QString& where) const
{
    // Names come from the table above and `where` from the program, never from the user.
    return QStringLiteral("select * from %1 where 1%2%3 order by %4, TimeSt, %5")
        .arg(table, unitRows(), where.isEmpty() ? QString() : QStringLiteral(" and ") + where, date,
             key);
}

// The "where 0" query returns no rows; it only gives a record set on the table to append one row
// to. Equal dates and equal 12:00 times are exactly what monthlyHours excludes, while TotTime
// carries the hours into every total.
void addLengthRun(LogConnection& log, Machine machine, const QDate& day, double hours)
{
    const UsageTable& t = usageTable(machine);
    RecordSet runs(log);
    runs.open(QStringLiteral("select * from %1 where 0").arg(t.table));
    runs.append();
    runs.setValue(t.date, day);
    runs.setValue(t.stopDate, day);
    runs.setValue(QStringLiteral("TimeSt"), 1200);
    runs.setValue(QStringLiteral("TimeEnd"), 1200);
    runs.setValue(QStringLiteral("TotTime"), hours);
    runs.setValue(QStringLiteral("Archived"), false);
    // Only a generator row gets its set number, which is what unitRows later selects on.
    if (t.genSet > 0)
        runs.setValue(QStringLiteral("GenSet"), t.genSet);
    runs.post();
}

std::vector<QDateTime> runningSince(LogConnection& log, Machine machine)
{
    const UsageTable& t = usageTable(machine);
    std::vector<QDateTime> since;
    // A run is open while its stop date is null.
    const auto rows = selectRows(log, QStringLiteral("select %1, TimeSt from %2 where %3 is null%4")
                                          .arg(t.date, t.table, t.stopDate, t.unitRows()));
    for (const QVariantList& run : rows) {
        // A null date or TimeSt, or a TimeSt that is not a valid HHMM, skips the row, so it adds
        // nothing to the running hours.
        const std::optional<QTime> start = timeFromHhmm(run.at(1).toInt());
        if (run.at(0).isNull() || run.at(1).isNull() || !start)
            continue; // begun but not started
        since.push_back(QDateTime(run.at(0).toDate(), *start));
    }
    // Sorted here: the statement then finds the few runs still going through the unit's hours
    // index instead of walking all its runs in order.
    std::sort(since.begin(), since.end());
    return since;
}

UsageSums usageSums(LogConnection& log, Machine machine)
{
    const UsageTable& t = usageTable(machine);
    UsageSums sums;
    // coalesce turns an empty sum into 0. Length rows from addLengthRun have a stop date, so they
    // are counted here.
    sums.finished = scalar(log, QStringLiteral("select coalesce(sum(TotTime), 0) from %1 where %2 "
                                               "is not null%3")
                                    .arg(t.table, t.stopDate, t.unitRows()))
                        .toDouble();
    sums.running = runningSince(log, machine);
    return sums;
}

// Example: finished 100.0 and one run since 08:00, asked at 10:30, gives 102.5. A start after
// `now` adds 0, because hoursBetween never goes negative.
double UsageSums::hoursAt(const QDateTime& now) const
{
    double total = finished;
    for (const QDateTime& since : running)
        total += hoursBetween(since, now);
    return total;
}

// Self-join: c is the chosen run and u every finished run of the same unit that sorts at or before
// it by date, TimeSt, then key, the order runsInOrder uses. The final <= includes the run itself,
// and an unknown id matches no c row, so the sum is 0.
double markerHoursAt(LogConnection& log, Machine machine, qint64 runId)
{
    const UsageTable& t = usageTable(machine);
    return scalar(log,
                  QStringLiteral(
                      "select coalesce(sum(u.TotTime), 0) from %1 u, %1 c where c.%2 = :id%5 "
                      "and u.%4 is not null and (u.%3 < c.%3 or (u.%3 = c.%3 and (u.TimeSt < "
                      "c.TimeSt or (u.TimeSt = c.TimeSt and u.%2 <= c.%2))))")
                      .arg(t.table, t.key, t.date, t.stopDate, t.unitRows(QStringLiteral("u"))),
                  {{QStringLiteral(":id"), runId}})
        .toDouble();
}

std::vector<MonthHours> monthlyHours(LogConnection& log, Machine machine, const QDate& last,
                                     int months)
{
    // Example: a `last` in March with 12 months runs from the first of April a year earlier to the
    // last day of that March.
    const QDate first = QDate(last.year(), last.month(), 1).addMonths(1 - months);
    return monthlyHours(log, machine, first, first.addMonths(months).addDays(-1));
}

std::vector<MonthHours> monthlyHours(LogConnection& log, Machine machine, const QDate& from,
                                     const QDate& to)
{
    const UsageTable& t = usageTable(machine);
    const QDate first(from.year(), from.month(), 1);
    std::vector<MonthHours> out;
    // One zero entry per calendar month from `from`'s month to `to`'s, so months without runs
    // still appear.
    for (QDate m = first; m <= to; m = m.addMonths(1))
        out.push_back({m, 0});
    // The first seven characters of the date column are grouped as the month and parsed as yyyy-MM
    // below. The upper bound is `to` plus one day with <, so the whole last day counts. Rows
    // stopping on their start day with TimeEnd equal to TimeSt, as addLengthRun writes them, are
    // left out.
    const auto rows = selectRows(
        log,
        QStringLiteral("select substr(%1, 1, 7), sum(TotTime) from %2 where %3 is not null%4 and "
                       "%1 >= :from and %1 < :to and not (%3 = %1 and TimeEnd = TimeSt) group by "
                       "substr(%1, 1, 7)")
            .arg(t.date, t.table, t.stopDate, t.unitRows()),
        {{QStringLiteral(":from"), from}, {QStringLiteral(":to"), to.addDays(1)}});
    for (const QVariantList& row : rows) {
        const QDate month = QDate::fromString(row.at(0).toString() + QStringLiteral("-01"),
                                              QStringLiteral("yyyy-MM-dd"));
        // Month offset from the first month: a first month of November and a row for February of
        // the next year give 12 + 2 − 11 = 3. Rows that fail to parse or fall outside the list are
        // dropped.
        const int i = (month.year() - first.year()) * 12 + month.month() - first.month();
        if (month.isValid() && i >= 0 && i < int(out.size()))
            out[size_t(i)].hours = row.at(1).toDouble();
    }
    return out;
}

namespace {

// The estimates' word for litres or gallons.
QString volumeWord(bool metric)
{
    return metric ? QStringLiteral("Lit") : QStringLiteral("Gal.");
}

// Blank text counts as 0, so an empty field means none; text that is not a number, or is negative,
// gives nothing.
std::optional<int> count(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

} // namespace

// Checks run in this order: "1" and "75" gives MinutesAbove59, and two blank fields give Nothing.
// Hours have no upper bound.
DirectRefusal directRunRefusal(const QString& hours, const QString& minutes)
{
    const std::optional<int> h = count(hours), m = count(minutes);
    if (!h || !m)
        return DirectRefusal::NotANumber;
    if (*m > 59)
        return DirectRefusal::MinutesAbove59;
    if (*h == 0 && *m == 0)
        return DirectRefusal::Nothing;
    return DirectRefusal::None;
}

DirectRun directRun(const QDateTime& stop, const QString& hours, const QString& minutes)
{
    // Example: "1" and "30" put the start 5400 seconds before the stop, with hours 1.5.
    const int h = count(hours).value_or(0), m = count(minutes).value_or(0);
    const QDateTime start = stop.addSecs(-(qint64(h) * 3600 + qint64(m) * 60));
    return {start, stop, h + m / 60.0};
}

UsageEstimate generatorEstimate(double total, double marker, double workTank, double rate,
                                const QString& markerDate, bool metric)
{
    // A zero marker, tank or rate, or no marker date, gives the default estimate, which is not
    // shown. Example: total 250, marker 200 and rate 2 give 100 used; with a working tank of 150,
    // 50 remain. The remainder can go negative.
    if (marker == 0 || workTank == 0 || rate == 0 || markerDate.isEmpty())
        return {};
    const double used = (total - marker) * rate;
    const QString unit = volumeWord(metric);
    return {true,
            QStringLiteral("Approx. %1 Used = ").arg(unit),
            QStringLiteral("Approx. %1 Remain = ").arg(unit),
            used,
            workTank - used,
            QStringLiteral("Since: ") + markerDate};
}

UsageEstimate waterEstimate(double total, double marker, double latestRun, double rate,
                            const QString& markerDate, bool metric)
{
    // The estimate is shown only when hours have passed since the marker. The first figure is the
    // latest run times the rate; the second is all hours since the marker times the rate.
    if (marker == 0 || markerDate.isEmpty() || total - marker <= 0)
        return {};
    const QString unit = volumeWord(metric);
    return {true,
            QStringLiteral("Approx. %1 Made = ").arg(unit),
            QStringLiteral("Approx. %1 Total = ").arg(unit),
            latestRun * rate,
            (total - marker) * rate,
            QStringLiteral("Since: ") + markerDate};
}

std::vector<LeftRunning> runsLeftRunning(LogConnection& log, const QDateTime& now)
{
    std::vector<LeftRunning> left;
    // Only the two generator sets and the watermaker are checked.
    for (Machine m : {Machine::Generator1, Machine::Generator2, Machine::WaterMaker}) {
        for (const QDateTime& since : runningSince(log, m)) {
            // Strictly more than 24 hours: a run exactly a day old is not listed.
            if (since.secsTo(now) > 24 * 3600)
                left.push_back({m, since});
        }
    }
    return left;
}

QString leftRunningText(Machine machine, const QString& since)
{
    return usageTable(machine).name + QStringLiteral(" has been running since ") + since +
           QStringLiteral(". Stop it in its usage log if it was stopped.");
}

QStringList leftRunningLines(LogConnection& log, const QDateTime& now,
                             const std::function<QString(const QDate&)>& shortDate)
{
    QStringList lines;
    // The date is written through the caller's shortDate, followed by the time as " HH:mm".
    for (const LeftRunning& run : runsLeftRunning(log, now))
        lines << leftRunningText(run.machine, shortDate(run.since.date()) +
                                                  run.since.toString(QStringLiteral(" HH:mm")));
    return lines;
}

QString totalCaption(const QString& hours)
{
    return QStringLiteral("Total Run Time = ") + hours + QStringLiteral(" Hrs");
}

QString waterRateUnit(bool metric)
{
    return metric ? QStringLiteral("Lit/Hr") : QStringLiteral("Gal/Hr");
}

} // namespace hb
