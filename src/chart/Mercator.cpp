/*
 * Converts between degrees, Mercator chart units and screen pixels, and fits a geographic box into
 * a view. project and unproject turn degrees into chart units and back. ChartFrame maps chart
 * units to pixels around its centre. visibleBox, the two scale methods and fitFrame build on both,
 * so they change whenever the frame's centre, scale or size does.
 */
#include "chart/Mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hb {

namespace {

constexpr double Radian = std::numbers::pi / 180.0;
constexpr double NmPerRadian = 180.0 * 60.0 / std::numbers::pi; // a minute of arc is a mile
constexpr double KmPerNm = 1.852;

} // namespace

QPointF mercator::project(double longitude, double latitude)
{
    // Near the poles the tangent heads for infinity. Holding the latitude at ±85° keeps y finite,
    // at about ±3.13.
    const double lat = std::clamp(latitude, -MaxLatitude, MaxLatitude) * Radian;
    return {longitude * Radian, std::log(std::tan(std::numbers::pi / 4 + lat / 2))};
}

QPointF mercator::unproject(const QPointF& units)
{
    return {units.x() / Radian,
            (2 * std::atan(std::exp(units.y())) - std::numbers::pi / 2) / Radian};
}

QPointF ChartFrame::toScreen(const QPointF& units) const
{
    // Screen y grows downward, so northward units are subtracted. The frame's centre lands in the
    // middle of the view.
    return {size.width() / 2 + (units.x() - centre.x()) * pixelsPerUnit,
            size.height() / 2 - (units.y() - centre.y()) * pixelsPerUnit};
}

QPointF ChartFrame::toUnits(const QPointF& screen) const
{
    return {centre.x() + (screen.x() - size.width() / 2) / pixelsPerUnit,
            centre.y() - (screen.y() - size.height() / 2) / pixelsPerUnit};
}

GeoBox ChartFrame::visibleBox() const
{
    // The bottom-left pixel is the view's south-west corner and the top-right pixel is its
    // north-east corner.
    const QPointF sw = mercator::unproject(toUnits({0, size.height()}));
    const QPointF ne = mercator::unproject(toUnits({size.width(), 0}));
    return {sw.x(), ne.x(), sw.y(), ne.y()};
}

double ChartFrame::nmPerPixel() const
{
    // A chart unit along a parallel is a radian of longitude, cos(latitude) radians of arc.
    const double lat = mercator::unproject(centre).y() * Radian;
    // At 60° with 1000 pixels a unit, this gives 0.5 × 3437.75 / 1000 ≈ 1.72 NM a pixel.
    return std::cos(lat) * NmPerRadian / pixelsPerUnit;
}

double ChartFrame::kmPerPixel() const
{
    return nmPerPixel() * KmPerNm;
}

ChartFrame fitFrame(const GeoBox& box, const QSizeF& size, double marginPx, double minSpanDegrees)
{
    GeoBox b = box;
    const auto widen = [minSpanDegrees](double& low, double& high) {
        if (high - low < minSpanDegrees) {
            const double mid = (low + high) / 2;
            low = mid - minSpanDegrees / 2;
            high = mid + minSpanDegrees / 2;
        }
    };
    // A single point at 10°, 50° becomes a box from 9.99 to 10.01 each way, so the scale below
    // stays finite.
    widen(b.west, b.east);
    widen(b.south, b.north);
    const QPointF sw = mercator::project(b.west, b.south);
    const QPointF ne = mercator::project(b.east, b.north);
    // Never less than one pixel, so a view smaller than its margins still gets a positive scale.
    const double w = std::max(1.0, size.width() - 2 * marginPx);
    const double h = std::max(1.0, size.height() - 2 * marginPx);
    ChartFrame f;
    f.size = size;
    f.centre = (sw + ne) / 2;
    // The smaller of the two scales is taken, so the box fits both across and up.
    f.pixelsPerUnit = std::min(w / (ne.x() - sw.x()), h / (ne.y() - sw.y()));
    return f;
}

} // namespace hb
