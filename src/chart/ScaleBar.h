#pragma once

#include <QString>

#include <vector>

namespace hb {

// A scale bar: a round number of nautical miles (1, 2 or 5 times a power of ten) and the pixels
// it spans, the longest that fits in `maxPixels` at `nmPerPixel`.
struct ScaleBar
{
    double nauticalMiles = 0;
    double pixels = 0;
    QString label; // "0.5 NM", "20 NM"
};
ScaleBar scaleBar(double nmPerPixel, double maxPixels);

// Grid lines of a chart: every `stepMinutes` minutes of arc, from a round step (1, 2, 5, 10,
// 15, 30 minutes, 1, 2, 5, 10, 15, 30 degrees) whose lines lie at least `minPixels` apart when
// a degree spans `pixelsPerDegree`.
int gridStepMinutes(double pixelsPerDegree, double minPixels);
// The lines of that step between `low` and `high` degrees.
std::vector<double> gridLines(double low, double high, int stepMinutes);
// A grid line's label: "48°N", "48°30'N", "0°", "170°W" (longitudes taken round to -180..180,
// 180 itself written "180°").
QString gridLabel(double degrees, bool latitude);

} // namespace hb
