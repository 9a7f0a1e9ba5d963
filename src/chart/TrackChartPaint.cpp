// Painting the track view's chart: coastline, grid, waypoints, tracks, ends, scale and notes.
#include "chart/TrackChart.h"

#include "chart/PixelPath.h"
#include "chart/ScaleBar.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <numbers>

namespace hb {

namespace {

constexpr double GridPixels = 90;
constexpr int MaxWaypointNames = 60;
constexpr double LabelClear = 48; // pixels from the bottom left corner kept free of labels

QRectF clipRect(const QSizeF& size)
{
    return QRectF(QPointF(-20, -20), size + QSizeF(40, 40));
}

// A text on a pale box, so it reads over the chart.
void boxedText(QPainter& p, const QPointF& at, const QString& text, Qt::Alignment align)
{
    const QFontMetricsF m(p.font());
    QRectF r = m.boundingRect(text).adjusted(-4, -2, 4, 2);
    r.moveTopLeft(at);
    if (align & Qt::AlignRight)
        r.moveRight(at.x());
    if (align & Qt::AlignBottom)
        r.moveBottom(at.y());
    p.fillRect(r, QColor(255, 255, 255, 215));
    p.drawText(r, Qt::AlignCenter, text);
}

} // namespace

void TrackChart::paintCoastline(QPainter& p)
{
    m_drawnCoastPieces = 0;
    p.setPen(QPen(QColor(0x6b, 0x5a, 0x3c), 1.2));
    const QRectF clip = clipRect(m_frame.size);
    for (const std::vector<QPointF>& piece : m_coastUnits) {
        for (const QPolygonF& part : pixelPath(piece, m_frame, clip)) {
            p.drawPolyline(part);
            ++m_drawnCoastPieces;
        }
    }
}

void TrackChart::paintGrid(QPainter& p)
{
    const GeoBox box = m_frame.visibleBox();
    const double pixelsPerDegree = m_frame.pixelsPerUnit * std::numbers::pi / 180.0;
    const double centreLat = mercator::unproject(m_frame.centre).y();
    const double latPixelsPerDegree =
        pixelsPerDegree / std::max(0.05, std::cos(centreLat * std::numbers::pi / 180.0));
    const int lonStep = gridStepMinutes(pixelsPerDegree, GridPixels);
    const int latStep = gridStepMinutes(latPixelsPerDegree, GridPixels);
    const double w = m_frame.size.width();
    const double h = m_frame.size.height();

    p.setPen(QPen(QColor(0x8a, 0x9b, 0xa8, 160), 0.8));
    const std::vector<double> lons = gridLines(box.west, box.east, lonStep);
    const std::vector<double> lats = gridLines(std::max(box.south, -mercator::MaxLatitude),
                                               std::min(box.north, mercator::MaxLatitude), latStep);
    for (const double lon : lons) {
        const double x = m_frame.toScreen(mercator::project(lon, 0)).x();
        p.drawLine(QPointF(x, 0), QPointF(x, h));
    }
    for (const double lat : lats) {
        const double y = m_frame.toScreen(mercator::project(0, lat)).y();
        p.drawLine(QPointF(0, y), QPointF(w, y));
    }
    p.setPen(QColor(0x30, 0x40, 0x50));
    // Labels along the bottom and the left edge, clear of the corner the scale bar takes.
    for (const double lon : lons) {
        const double x = m_frame.toScreen(mercator::project(lon, 0)).x();
        if (x > LabelClear)
            boxedText(p, QPointF(x + 2, h - 2), gridLabel(lon, false), Qt::AlignBottom);
    }
    for (const double lat : lats) {
        const double y = m_frame.toScreen(mercator::project(0, lat)).y();
        if (y < h - LabelClear)
            boxedText(p, QPointF(2, y + 1), gridLabel(lat, true), Qt::AlignTop);
    }
}

void TrackChart::paintWaypoints(QPainter& p)
{
    std::vector<std::pair<QPointF, const ChartWaypoint*>> shown;
    const QRectF view(QPointF(0, 0), m_frame.size);
    for (const ChartWaypoint& w : m_scene.waypoints) {
        const QPointF s = m_frame.toScreen(mercator::project(nearCentre(w.longitude), w.latitude));
        if (view.contains(s))
            shown.emplace_back(s, &w);
    }
    p.setPen(QPen(QColor(0x6a, 0x1b, 0x9a), 1.2));
    p.setBrush(QColor(0xce, 0x93, 0xd8));
    for (const auto& [s, w] : shown) {
        QPolygonF diamond;
        diamond << s + QPointF(0, -5) << s + QPointF(5, 0) << s + QPointF(0, 5)
                << s + QPointF(-5, 0);
        p.drawPolygon(diamond);
        if (shown.size() <= MaxWaypointNames)
            p.drawText(s + QPointF(7, 4), w->name);
    }
    p.setBrush(Qt::NoBrush);
}

void TrackChart::paintTracks(QPainter& p)
{
    m_drawnTrackPoints = 0;
    const QRectF clip = clipRect(m_frame.size);
    p.setPen(QPen(QColor(0xc6, 0x28, 0x28), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const std::vector<QPointF>& trip : m_tripUnits) {
        for (const QPolygonF& part : pixelPath(trip, m_frame, clip)) {
            if (part.size() == 1)
                p.drawPoint(part.front());
            else
                p.drawPolyline(part);
            m_drawnTrackPoints += part.size();
        }
    }
    // The watch lines where the auto log put the vessel.
    p.setPen(QPen(QColor(0xe6, 0x51, 0x00), 1.2));
    p.setBrush(QColor(0xff, 0xb7, 0x4d));
    for (const WatchLine& w : m_scene.watch) {
        const QPointF s = m_frame.toScreen(mercator::project(nearCentre(w.longitude), w.latitude));
        if (clip.contains(s))
            p.drawRect(QRectF(s - QPointF(3.5, 3.5), QSizeF(7, 7)));
    }
    p.setBrush(Qt::NoBrush);
}

void TrackChart::paintEnds(QPainter& p)
{
    const auto mark = [&](const TrackPoint& point, const QColor& colour, const QString& label,
                          bool square) {
        const QPointF s = m_frame.toScreen(mercator::project(point.longitude, point.latitude));
        if (!clipRect(m_frame.size).contains(s))
            return; // far off a close view: nothing to draw at coordinates beyond the screen
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(colour);
        if (square)
            p.drawRect(QRectF(s - QPointF(6, 6), QSizeF(12, 12)));
        else
            p.drawEllipse(s, 7, 7);
        p.setBrush(Qt::NoBrush);
        // The label beside the mark, on its left where the right edge would cut it.
        const bool left = s.x() + 10 + QFontMetricsF(p.font()).horizontalAdvance(label) + 8 >
                          m_frame.size.width();
        if (left)
            boxedText(p, s + QPointF(-10, -8), label, Qt::AlignTop | Qt::AlignRight);
        else
            boxedText(p, s + QPointF(10, -8), label, Qt::AlignTop);
    };
    const std::optional<TrackPoint> start = m_scene.start();
    const std::optional<TrackPoint> end = m_scene.end();
    if (start)
        mark(*start, QColor(0x2e, 0x7d, 0x32), QStringLiteral("Start"), false);
    if (end && m_scene.points() > 1)
        mark(*end, QColor(0xb7, 0x1c, 0x1c), QStringLiteral("End"), true);
}

void TrackChart::paintScaleBar(QPainter& p)
{
    const ScaleBar bar = scaleBar(m_frame.nmPerPixel(), m_frame.size.width() / 4);
    if (bar.pixels <= 0)
        return;
    const QPointF left(12, m_frame.size.height() - 30);
    const QPointF right = left + QPointF(bar.pixels, 0);
    p.fillRect(QRectF(left - QPointF(6, 18), QSizeF(bar.pixels + 12, 26)),
               QColor(255, 255, 255, 215));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(left, right);
    p.drawLine(left, left - QPointF(0, 6));
    p.drawLine(right, right - QPointF(0, 6));
    p.drawText(QRectF(left - QPointF(0, 18), QSizeF(bar.pixels, 14)), Qt::AlignCenter, bar.label);
}

void TrackChart::paintNotes(QPainter& p)
{
    p.setPen(QColor(0x30, 0x30, 0x30));
    const QPointF topRight(m_frame.size.width() - 4, 4);
    boxedText(p, topRight, CoastlineNote, Qt::AlignRight | Qt::AlignTop);
    if (!m_coastStatus.isEmpty()) {
        p.setPen(QColor(0x9a, 0x2b, 0x00));
        boxedText(p, topRight + QPointF(0, 22), m_coastStatus, Qt::AlignRight | Qt::AlignTop);
    }
    if (m_scene.empty()) {
        p.setPen(Qt::black);
        const QString text = m_scene.trips.size() > 1
                                 ? QStringLiteral("No track has been recorded for these trips.")
                                 : QStringLiteral("No track has been recorded for this trip.");
        const QFontMetricsF m(p.font());
        boxedText(p,
                  QPointF((m_frame.size.width() - m.horizontalAdvance(text)) / 2,
                          m_frame.size.height() / 2),
                  text, Qt::AlignTop);
    }
}

} // namespace hb
