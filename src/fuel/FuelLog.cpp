#include "fuel/FuelLog.h"

#include "logdb/LogConnection.h"
#include "logdb/LogQuery.h"
#include "vessel/VesselRecord.h"

#include <limits>

namespace hb {

PreviousFill FuelLog::previousFill(const QDate& date, int hours, const QVariant& key) const
{
    // A stop not saved yet comes after every saved stop of its date and hours.
    const qint64 id =
        key.isValid() && !key.isNull() ? key.toLongLong() : std::numeric_limits<qint64>::max();
    const auto row = selectFirst(
        m_log,
        QStringLiteral("select EngHrs, IsFull from Fuel where (coalesce(substr(fuelDate, 1, 10), "
                       "''), coalesce(EngHrs, 0), Fuel_ID) < (:date, :hours, :id) order by "
                       "coalesce(substr(fuelDate, 1, 10), '') desc, coalesce(EngHrs, 0) desc, "
                       "Fuel_ID desc limit 1"),
        {{QStringLiteral(":date"), date.isValid() ? date.toString(Qt::ISODate) : QString()},
         {QStringLiteral(":hours"), hours},
         {QStringLiteral(":id"), id}});
    if (!row)
        return {};
    return {row->at(0).toInt(), row->at(1).toInt() != 0};
}

QVariant FuelLog::latestStop() const
{
    return scalar(m_log,
                  QStringLiteral("select Fuel_ID from Fuel order by coalesce(substr(fuelDate, "
                                 "1, 10), '') desc, coalesce(EngHrs, 0) desc, Fuel_ID desc "
                                 "limit 1"));
}

std::optional<FuelEstimate> FuelLog::estimate(double current1, double current2) const
{
    EstimateInput in;
    in.current1 = current1;
    in.current2 = current2;
    in.latest1 = scalar(m_log, QStringLiteral("select max(EngHrsFin) from TripLog")).toDouble();
    // Only the latest trip has an estimate: the vessel record is not read for the others.
    if (in.current1 != in.latest1)
        return std::nullopt;
    in.marker1 = m_vessel.marker(Machine::Engine1);
    in.markerDate = m_vessel.engineMarkerDate();
    // A vessel set up with one engine keeps engine 2's hours equal to engine 1's: it burns the
    // whole rate on one engine, whatever engine 2's hours read.
    in.secondEngine = m_vessel.twoEngines() && m_vessel.hasSecondEngine();
    if (in.secondEngine)
        in.marker2 = m_vessel.marker(Machine::Engine2);
    in.rate = m_vessel.rate(Machine::Engine1);
    in.workTank = m_vessel.tanks().engineWorkTank;
    return engineFuelEstimate(in);
}

std::vector<EconomyPoint> FuelLog::economyOverTime(bool metric, bool* converted) const
{
    const std::vector<QVariantList> rows = selectRows(
        m_log, QStringLiteral("select fuelDate, Econ, AmtUnit from Fuel where Econ > 0 order by "
                              "coalesce(substr(fuelDate, 1, 10), ''), coalesce(EngHrs, 0), "
                              "Fuel_ID"));
    std::vector<EconomyPoint> points;
    points.reserve(rows.size());
    double sum = 0;
    bool other = false;
    for (const QVariantList& row : rows) {
        const QString unit = row.at(2).toString();
        other |= (unit == QLatin1String("Gal")) == metric;
        const double economy = inUnits(row.at(1).toDouble(), unit, metric);
        sum += economy;
        points.push_back({QDate::fromString(row.at(0).toString().left(10), Qt::ISODate), economy,
                          sum / double(points.size() + 1)});
    }
    if (converted)
        *converted = other;
    return points;
}

} // namespace hb
