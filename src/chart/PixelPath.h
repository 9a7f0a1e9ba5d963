#pragma once

#include "chart/Mercator.h"

#include <QPolygonF>
#include <QRectF>

#include <vector>

namespace hb {

// The parts of a line (points in chart units) worth drawing in a frame, in screen pixels:
// segments wholly outside `clip` are left out, segments leaving it are cut at its edge, and a
// point falling in the same pixel as the one drawn before it is left out (so a year of track
// drawn whole costs what its pixels cost, while a close view keeps every point). The last point
// of every part is kept where it is.
std::vector<QPolygonF> pixelPath(const std::vector<QPointF>& units, const ChartFrame& frame,
                                 const QRectF& clip);

} // namespace hb
