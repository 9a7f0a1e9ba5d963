#pragma once

#include <QPointF>

#include <vector>

namespace hb {

// A box of longitudes and latitudes in degrees. West is below east; east may pass 180 and west
// may pass -180 (a box across the 180th meridian runs from 170 to 190).
struct GeoBox
{
    double west = 0;
    double east = 0;
    double south = 0;
    double north = 0;
    bool contains(const GeoBox& o) const
    {
        return o.west >= west && o.east <= east && o.south >= south && o.north <= north;
    }
};

// A line on the chart as (longitude, latitude) points in degrees.
using GeoLine = std::vector<QPointF>;

} // namespace hb
