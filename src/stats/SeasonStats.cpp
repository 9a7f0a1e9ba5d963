/*
 * Gathers a period's figures from the log database into one SeasonStats: trips with days under
 * way, nights aboard, engine hours and miles, then fuel stops and economy, then monthly generator
 * and watermaker hours, then monthly expenses by category. Periods come from yearPeriod,
 * cruisePeriod or wholeLogPeriod, and logYears lists the years that hold any dated row. Stored
 * dates are text whose first ten characters are an ISO day, so most filters compare that text
 * directly.
 */
#include "stats/SeasonStats.h"

#include "logdb/LogConnection.h"
#include "logdb/LogQuery.h"
#include "nav/Track.h"

#include <QRegularExpression>

#include <algorithm>

#include <set>

namespace hb {

namespace {

// Every dated row of the logs the statistics read, as "YYYY-MM-DD".
const QString DatedRows = QStringLiteral(
    "select substr(TripDate, 1, 10) as d from TripLog where TripDate is not null union all "
    "select substr(fuelDate, 1, 10) from Fuel where fuelDate is not null union all "
    "select substr(ExpDate, 1, 10) from Expenses where ExpDate is not null union all "
    "select substr(GenDt, 1, 10) from GenUse where GenDt is not null union all "
    "select substr(WMDt, 1, 10) from WMUse where WMDt is not null");

// Only the first ten characters count, so "2023-05-04 13:00" reads as 4 May 2023. A null value or
// text that is not an ISO date gives an invalid QDate.
QDate storedDate(const QVariant& value)
{
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// The period's days as bound values on the stored date text: from the first day to before the
// day after the last, so that a time of day on the last day counts.
Params periodParams(const StatsPeriod& period)
{
    // For the year 2023, :from is "2023-01-01" and :to is "2024-01-01". ISO text sorts like dates,
    // so a plain text comparison selects the year.
    return {{QStringLiteral(":from"), period.from.toString(Qt::ISODate)},
            {QStringLiteral(":to"), period.to.addDays(1).toString(Qt::ISODate)}};
}

std::optional<double> hoursRun(const QVariant& start, const QVariant& finish)
{
    // Either meter reading missing, or a finish below the start, gives no figure. For example,
    // 100.5 to 104 gives 3.5 hours.
    if (start.isNull() || finish.isNull())
        return std::nullopt;
    const double run = finish.toDouble() - start.toDouble();
    if (run < 0)
        return std::nullopt;
    return run;
}

void readTrips(LogConnection& log, SeasonStats& s)
{
    Params params = periodParams(s.period);
    QString where = QStringLiteral("t.TripDate >= :from and t.TripDate < :to");
    // A cruise period filters on the cruise number alone, in place of the date range.
    if (s.period.cruise) {
        where = QStringLiteral("t.CruiseNum = :cruise");
        params = {{QStringLiteral(":cruise"), *s.period.cruise}};
    }
    // The notes (megabytes over the years) are read only where they can give the distance.
    const auto rows = selectRows(
        log,
        QStringLiteral(
            "select t.Trip_ID, t.TripDate, t.Trip_EndDate, coalesce(t.tripFrom, ''), "
            "coalesce(t.TripTo, ''), t.EngHrsSt, t.EngHrsFin, t.Eng2HrsSt, t.Eng2HrsFin, "
            "exists (select 1 from TrackPoint p where p.Trip_ID = t.Trip_ID) as tracked, "
            "case when not exists (select 1 from TrackPoint p where p.Trip_ID = t.Trip_ID) and "
            "instr(t.Notes, 'Trip Total Distance=') > 0 then t.Notes end "
            "from TripLog t where ") +
            where + QStringLiteral(" order by t.TripDate, t.StartTime, t.Trip_ID"),
        params);
    std::set<QDate> days, nights;
    std::vector<qint64> tracked;
    for (const QVariantList& row : rows) {
        TripFigures trip;
        trip.id = row.at(0).toLongLong();
        trip.start = storedDate(row.at(1));
        // A trip whose start date cannot be read is left out of the list and of every total.
        if (!trip.start.isValid())
            continue;
        const QDate end = storedDate(row.at(2));
        // A missing or earlier end date makes it a one-day trip.
        trip.end = end.isValid() && end > trip.start ? end : trip.start;
        trip.from = row.at(3).toString();
        trip.to = row.at(4).toString();
        trip.engineHours[0] = hoursRun(row.at(5), row.at(6));
        trip.engineHours[1] = hoursRun(row.at(7), row.at(8));
        // For a trip from 1 June to 3 June, nights is 2.
        trip.nights = int(trip.start.daysTo(trip.end));
        // A recorded track takes precedence; the notes column is null for tracked trips, so their
        // notes are not parsed.
        if (row.at(9).toBool()) {
            trip.source = DistanceSource::Track;
            tracked.push_back(trip.id);
        } else if (const auto miles = autoLogMiles(row.at(10).toString())) {
            trip.miles = *miles;
            trip.source = DistanceSource::AutoLog;
        }
        // A missing engine figure adds nothing to the period total.
        for (int e = 0; e < 2; ++e)
            s.engineHours[e] += trip.engineHours[e].value_or(0);
        // Days and nights go into sets, so overlapping trips count each date once. For 1–3 June,
        // the days are 1, 2 and 3, and the nights are 1 and 2.
        for (QDate d = trip.start; d <= trip.end; d = d.addDays(1)) {
            days.insert(d);
            if (d < trip.end)
                nights.insert(d);
        }
        s.trips.push_back(std::move(trip));
    }
    // The tracks in one reading: a season has hundreds.
    const std::map<qint64, double> distances = trackDistances(log, tracked);
    for (TripFigures& trip : s.trips) {
        if (trip.source == DistanceSource::Track)
            trip.miles = distances.count(trip.id) ? distances.at(trip.id) : 0;
        s.miles += trip.miles;
    }
    s.daysUnderWay = int(days.size());
    s.nightsAboard = int(nights.size());
}

void readFuel(LogConnection& log, const FuelLog& fuelLog, SeasonStats& s)
{
    const auto rows =
        selectRows(log,
                   QStringLiteral("select fuelDate, coalesce(Location, ''), coalesce(Amount, 0), "
                                  "AmtUnit, coalesce(Cost, 0) from Fuel where fuelDate >= :from "
                                  "and fuelDate < :to order by substr(fuelDate, 1, 10), "
                                  "coalesce(EngHrs, 0), Fuel_ID"),
                   periodParams(s.period));
    for (const QVariantList& row : rows) {
        // The amount is converted to the requested units using its own unit text; the cost column
        // holds whole money units.
        FuelStop stop{storedDate(row.at(0)), row.at(1).toString(),
                      inUnits(row.at(2).toDouble(), row.at(3).toString(), s.metric),
                      Money::fromUnits(row.at(4).toLongLong())};
        s.fuelBought += stop.amount;
        s.fuelCost = s.fuelCost + stop.cost;
        s.fuel.push_back(std::move(stop));
    }
    bool converted = false;
    double sum = 0;
    // Points outside the period are skipped, and the average is the running mean of the kept
    // points only. For example, economies 10, 12 and 14 give averages 10, 11 and 12.
    for (EconomyPoint p : fuelLog.economyOverTime(s.metric, &converted)) {
        if (p.date < s.period.from || p.date > s.period.to)
            continue;
        sum += p.economy;
        p.average = sum / double(s.economy.size() + 1);
        s.economy.push_back(p);
    }
    // Conversion is reported only when at least one point falls in the period.
    s.economyConverted = converted && !s.economy.empty();
}

void readExpenses(LogConnection& log, SeasonStats& s)
{
    const auto rows = selectRows(
        log,
        QStringLiteral("select substr(ExpDate, 1, 7), coalesce(ExpCat, ''), sum(ExpPayAmt), "
                       "sum(ExpIncAmt), count(*) from Expenses where ExpDate >= :from and "
                       "ExpDate < :to group by 1, 2 order by 1, 2"),
        periodParams(s.period));
    for (const QVariantList& row : rows) {
        // The month text "2023-05" plus "-01" gives the first of May, which stands for the whole
        // month in the category's row.
        s.expenses.push_back(
            {QDate::fromString(row.at(0).toString() + QStringLiteral("-01"), Qt::ISODate),
             row.at(1).toString(), Money::fromUnits(row.at(2).toLongLong()),
             Money::fromUnits(row.at(3).toLongLong()), row.at(4).toInt()});
    }
}

} // namespace

StatsPeriod yearPeriod(int year)
{
    // The year number itself becomes the period's label.
    return {QDate(year, 1, 1), QDate(year, 12, 31), std::nullopt, QString::number(year)};
}

std::optional<StatsPeriod> cruisePeriod(LogConnection& log, int cruise)
{
    // Cruise number 0 gives no period without querying the database.
    if (cruise == 0)
        return std::nullopt;
    const auto row = selectFirst(
        log,
        QStringLiteral("select coalesce(CruiseName, ''), BegDate, EndDate from Cruises where "
                       "CruiseNum = :n"),
        {{QStringLiteral(":n"), cruise}});
    if (!row)
        return std::nullopt;
    // The other logs follow the cruise's dates; its trips count whatever their dates. A cruise
    // without dates spans its trips.
    QDate from = storedDate(row->at(1)), to = storedDate(row->at(2));
    // Missing or reversed cruise dates are replaced by the span of the cruise's trips, and the end
    // is never before the start.
    if (!from.isValid() || !to.isValid() || to < from) {
        const auto trips = selectFirst(
            log,
            QStringLiteral("select min(substr(TripDate, 1, 10)), max(substr(coalesce(Trip_EndDate, "
                           "TripDate), 1, 10)) from TripLog where CruiseNum = :n"),
            {{QStringLiteral(":n"), cruise}});
        from = trips ? storedDate(trips->at(0)) : QDate();
        to = trips ? std::max(storedDate(trips->at(1)), from) : QDate();
        // A cruise with no dated trips gives no period.
        if (!from.isValid())
            return std::nullopt;
    }
    return StatsPeriod{from, to, cruise, row->at(0).toString()};
}

std::optional<StatsPeriod> wholeLogPeriod(LogConnection& log)
{
    // Text sorting outside that range, such as an empty date, is left out of the minimum and
    // maximum.
    const auto row =
        selectFirst(log, QStringLiteral("select min(d), max(d) from (") + DatedRows +
                             QStringLiteral(") where d >= '0001-01-01' and d <= '9999-12-31'"));
    // When no log holds a dated row, min is null and there is no period.
    if (!row || row->at(0).isNull())
        return std::nullopt;
    return StatsPeriod{storedDate(row->at(0)), storedDate(row->at(1)), std::nullopt,
                       QStringLiteral("All Years")};
}

std::vector<int> logYears(LogConnection& log)
{
    std::vector<int> years;
    for (const QVariantList& row :
         selectRows(log, QStringLiteral("select distinct substr(d, 1, 4) from (") + DatedRows +
                             QStringLiteral(") order by 1 desc"))) {
        bool ok = false;
        const int year = row.at(0).toString().toInt(&ok);
        // Years come newest first; a prefix that is not a number, or year 0, is dropped.
        if (ok && year > 0)
            years.push_back(year);
    }
    return years;
}

std::optional<double> autoLogMiles(const QString& notes)
{
    static const QRegularExpression line(
        QStringLiteral("Trip Total Distance=([0-9][0-9,]*(?:\\.[0-9]+)?) NM"));
    std::optional<double> miles;
    double previous = 0;
    for (auto it = line.globalMatch(notes); it.hasNext();) {
        bool ok = false;
        const double total = it.next().captured(1).remove(u',').toDouble(&ok);
        if (!ok)
            continue;
        // Each total is taken as a running figure, and only its growth is added; a smaller total
        // starts a new run and counts in full. For example, 5.2, 12.0 and 3.1 give 5.2 + 6.8 + 3.1
        // = 15.1. Commas are removed first, so "1,234.5" reads as 1234.5, and notes with no match
        // give no value.
        miles = miles.value_or(0) + (total >= previous ? total - previous : total);
        previous = total;
    }
    return miles;
}

SeasonStats seasonStats(LogConnection& log, const FuelLog& fuelLog, const StatsPeriod& period,
                        bool metric)
{
    // The period and units are set first because each reader filters or converts by them.
    SeasonStats s;
    s.period = period;
    s.metric = metric;
    readTrips(log, s);
    readFuel(log, fuelLog, s);
    s.generator = monthlyHours(log, Machine::Generator1, period.from, period.to);
    s.generator2 = monthlyHours(log, Machine::Generator2, period.from, period.to);
    s.watermaker = monthlyHours(log, Machine::WaterMaker, period.from, period.to);
    readExpenses(log, s);
    return s;
}

} // namespace hb
