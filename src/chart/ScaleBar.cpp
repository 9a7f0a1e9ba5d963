/*
 * Chooses round scale-bar lengths and grid steps for a chart, lists the grid lines in a range, and
 * writes grid labels in degrees and minutes.
 */
#include "chart/ScaleBar.h"

#include <array>
#include <cmath>

namespace hb {

ScaleBar scaleBar(double nmPerPixel, double maxPixels)
{
    ScaleBar bar;
    if (!(nmPerPixel > 0) || !(maxPixels > 0))
        return bar;
    const double most = nmPerPixel * maxPixels;
    // For 37 NM at most, the power is 10. 50 is too long and 20 is taken, so the bar spans 20 /
    // nmPerPixel pixels.
    double power = std::pow(10.0, std::floor(std::log10(most)));
    for (const double m : {5.0, 2.0, 1.0}) {
        // The small allowance keeps a length that rounding puts a hair above the limit.
        if (m * power <= most * (1 + 1e-9)) {
            bar.nauticalMiles = m * power;
            break;
        }
    }
    bar.pixels = bar.nauticalMiles / nmPerPixel;
    bar.label = QString::number(bar.nauticalMiles, 'g', 6) + QStringLiteral(" NM");
    return bar;
}

int gridStepMinutes(double pixelsPerDegree, double minPixels)
{
    static constexpr std::array<int, 12> Steps{1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800};
    for (const int step : Steps) {
        // At 100 pixels a degree with 60 pixels wanted, a 30-minute step gives only 50 pixels. 60
        // minutes is the first step that fits.
        if (step / 60.0 * pixelsPerDegree >= minPixels)
            return step;
    }
    return Steps.back();
}

std::vector<double> gridLines(double low, double high, int stepMinutes)
{
    std::vector<double> lines;
    if (stepMinutes <= 0 || !(high >= low))
        return lines;
    const double step = stepMinutes / 60.0;
    // From 47.3 to 48.1 at 30 minutes, k starts at 95 and gives 47.5 and 48.0. The list never
    // holds more than 1000 lines.
    for (double k = std::ceil(low / step); k * step <= high && lines.size() < 1000; ++k)
        lines.push_back(k * step);
    return lines;
}

QString gridLabel(double degrees, bool latitude)
{
    double d = degrees;
    if (!latitude) {
        d = std::fmod(d, 360.0);
        if (d > 180.0)
            d -= 360.0;
        else if (d <= -180.0)
            d += 360.0;
    }
    // Minutes are rounded before the split, so 47.9999 gives 48° and not 47°60'.
    const long totalMinutes = std::lround(std::abs(d) * 60.0);
    const long whole = totalMinutes / 60;
    const long minutes = totalMinutes % 60;
    QString text = QString::number(whole) + QChar(0x00B0);
    if (minutes)
        text += QString::number(minutes).rightJustified(2, u'0') + u'\'';
    // 0° and 180° of longitude belong to neither side, so they get no letter.
    if (totalMinutes == 0 || (!latitude && totalMinutes == 180 * 60))
        return text;
    return text + (latitude ? (d > 0 ? u'N' : u'S') : (d > 0 ? u'E' : u'W'));
}

} // namespace hb
