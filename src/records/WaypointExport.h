#pragma once

#include "records/Gpx.h"

#include <QString>

#include <vector>

namespace hb {

class RecordSet;

// The waypoints of a list as GPX carries them; a row without a position has no place there.
struct WaypointExport
{
    std::vector<GpxWaypoint> waypoints;
    int withoutPosition = 0;
};

// Every row of `rows` (a waypoint list, in its order), dated at midnight UTC of its date.
WaypointExport waypointsToExport(const RecordSet& rows);

// The message after writing them to `fileName`.
QString exportSummary(const WaypointExport& done, const QString& fileName);

} // namespace hb
