#pragma once

#include "chart/GeoBox.h"

#include <QPointF>
#include <QSizeF>

namespace hb {

// The Mercator projection in chart units: x is the longitude in radians, y grows northward as
// ln(tan(45° + latitude/2)). Latitudes are held within ±MaxLatitude, where the projection ends.
namespace mercator {
inline constexpr double MaxLatitude = 85.0;
QPointF project(double longitude, double latitude);
// (longitude, latitude) in degrees of a point in chart units.
QPointF unproject(const QPointF& units);
} // namespace mercator

// What part of the chart a view shows: the centre in chart units and how many pixels a chart
// unit spans, in a view of `size` pixels (y of the screen grows downward).
struct ChartFrame
{
    QPointF centre;
    double pixelsPerUnit = 100;
    QSizeF size{800, 600};

    QPointF toScreen(const QPointF& units) const;
    QPointF toUnits(const QPointF& screen) const;
    // The longitudes and latitudes the view shows (longitudes unwrapped as the centre is).
    GeoBox visibleBox() const;
    // Nautical miles one pixel spans at the centre's latitude, and kilometres.
    double nmPerPixel() const;
    double kmPerPixel() const;
};

// The frame that shows the box whole in a view of `size` pixels with `marginPx` around it; a box
// smaller than `minSpanDegrees` (a single point) is shown as that much.
ChartFrame fitFrame(const GeoBox& box, const QSizeF& size, double marginPx = 30,
                    double minSpanDegrees = 0.02);

} // namespace hb
