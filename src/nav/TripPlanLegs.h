#pragma once

#include "nav/TripPlanRules.h"

#include <QString>

#include <vector>

namespace hb {

class LogConnection;
class RecordSet;

// The plan's rows in the log (`TripPlan`, one row per leg in the order of `Leg`).
namespace tripplan {
inline constexpr const char* Select = "select * from TripPlan order by Leg";
} // namespace tripplan

// The leg a row of a plan's rows holds (0-based), and all of them in their order.
PlanLeg legAt(const RecordSet& rows, int row);
std::vector<PlanLeg> planLegs(const RecordSet& rows);

// Puts a leg's values into the current row of a set being added or edited (the leg's fuel
// included, worked out from its figures).
void putLeg(RecordSet& set, const PlanLeg& leg);

// Adds legs at the end of the plan in one transaction; a refused row leaves the plan as it was
// (LogError).
void appendLegs(LogConnection& log, const std::vector<PlanLeg>& legs);

// Deletes every leg of the plan, whatever its number.
void clearPlan(LogConnection& log);

// A waypoint of the waypoint log that a leg can start or end at.
struct PlanWaypoint
{
    QString name;
    PlanPlace place;
};
// The waypoints not archived that have a name and a position, by name.
std::vector<PlanWaypoint> planWaypoints(LogConnection& log);

// A place's name as a leg keeps it: in capitals, cut to what the plan's columns hold.
QString legPlaceName(const QString& name);

} // namespace hb
