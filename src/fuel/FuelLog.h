#pragma once

#include "fuel/FuelRules.h"

#include <QVariant>

#include <optional>
#include <vector>

namespace hb {

class LogConnection;
class VesselRecord;

// One point of the fuel economy over time: a stop whose economy was worked out.
struct EconomyPoint
{
    QDate date;
    double economy = 0; // per engine hour, in the chosen unit
    double average = 0; // of this and every earlier point
};

// What the fuel log offers the others, without a page: the stop before a stop in the log's own
// order, the trip log's engine fuel estimate and the economy over time.
class FuelLog
{
public:
    FuelLog(LogConnection& log, VesselRecord& vessel) : m_log(log), m_vessel(vessel) {}

    // The stop before the one at this date, hours and key (invalid for a stop not saved yet)
    // in the log's order (date, hours, key), archived stops included: wherever the list was
    // sorted or searched, and for a stop entered late, it is the stop that came before.
    PreviousFill previousFill(const QDate& date, int hours, const QVariant& key) const;

    // The key of the latest stop in the log's order, archived stops included; invalid when
    // there is none.
    QVariant latestStop() const;

    // The engine fuel estimate for a trip's ending hours of each engine; none when it is
    // hidden.
    std::optional<FuelEstimate> estimate(double current1, double current2) const;

    // Every stop with an economy, in the log's order, in litres (metric) or US gallons per
    // hour, with the running average; `converted` tells whether stops kept in the other unit
    // were converted.
    std::vector<EconomyPoint> economyOverTime(bool metric, bool* converted = nullptr) const;

private:
    LogConnection& m_log;
    VesselRecord& m_vessel;
};

} // namespace hb
