/*
 * A widget that draws trips and waypoints on a Mercator chart, with a coastline, grid, scale bar
 * and notes, and gives tooltips for track points, waypoints and watch lines. Its ChartFrame is the
 * state every part shares: fitting, zoom, pan and resize change it, and paint reads it.
 * updateCoastline reloads shore pieces from the Coastline only when the view leaves what was last
 * read. Track points are projected once in the constructor and kept beside the trips by index,
 * which the tooltip search relies on.
 */
#include "chart/TrackChart.h"

#include "common/Theme.h"

#include "common/Formats.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

#include <cmath>
#include <numbers>

namespace hb {

namespace {

// Each key press or wheel notch zooms by this factor.
constexpr double ZoomStep = 1.5;
// Wheel deltas come in eighths of a degree, and 120 is one notch.
constexpr double WheelNotch = 120.0;
constexpr double NearPixels = 10.0;
// The closest a view comes: about two metres a pixel; the farthest: the whole world.
constexpr double MaxPixelsPerUnit = 2e6;
// A watch line within half an hour of a point's time is named in that point's tooltip.
constexpr qint64 WatchMatchSeconds = 30 * 60;

double squared(const QPointF& d)
{
    // Squared lengths let distances be compared with NearPixels squared without taking a root.
    return d.x() * d.x() + d.y() * d.y();
}

} // namespace

const QString TrackChart::CoastlineNote =
    QStringLiteral("Coastline for orientation only - not for navigation");

TrackChart::TrackChart(TrackScene scene, std::unique_ptr<Coastline> coastline,
                       const Formats& formats, QWidget* parent)
    : QWidget(parent), m_scene(std::move(scene)), m_coast(std::move(coastline)), m_formats(formats)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setMinimumSize(320, 240);
    setAccessibleName(QStringLiteral("Track chart"));
    setAccessibleDescription(QStringLiteral("The track on a chart. Plus and minus zoom, the arrow "
                                            "keys pan, Home fits the track."));
    // m_tripUnits keeps the same order and lengths as the trips, so an index into one finds the
    // same point in the other.
    m_tripUnits.reserve(m_scene.trips.size());
    for (const Track& t : m_scene.trips) {
        std::vector<QPointF> units;
        units.reserve(t.size());
        for (const TrackPoint& p : t)
            units.push_back(mercator::project(p.longitude, p.latitude));
        m_tripUnits.push_back(std::move(units));
    }
    // Without a Coastline the status stays empty.
    if (!m_coast || !m_coast->available())
        m_coastStatus = m_coast ? m_coast->unavailableReason() : QString();
    // The widget may not have its final size yet. resizeEvent fits again as long as the user has
    // not moved the view.
    fitToTrack();
}

TrackChart::~TrackChart() = default;

void TrackChart::fitToTrack()
{
    std::optional<GeoBox> box;
    const auto take = [&box](double lon, double lat) {
        if (!box)
            box = GeoBox{lon, lon, lat, lat};
        box->west = std::min(box->west, lon);
        box->east = std::max(box->east, lon);
        box->south = std::min(box->south, lat);
        box->north = std::max(box->north, lat);
    };
    for (const Track& t : m_scene.trips)
        for (const TrackPoint& p : t)
            take(p.longitude, p.latitude);
    // Waypoints are framed only when there are no track points. With neither, the world from 70°S
    // to 75°N is shown.
    if (!box)
        for (const ChartWaypoint& w : m_scene.waypoints)
            take(w.longitude, w.latitude);
    const GeoBox world{-180, 180, -70, 75};
    m_frame = fitFrame(box.value_or(world), QSizeF(size()));
    m_userMoved = false;
    update();
}

void TrackChart::zoomBy(double factor, std::optional<QPointF> anchor)
{
    // The least scale fits the world's 2π units across the smaller side; 600 pixels gives about
    // 95.5 pixels a unit.
    const double least = std::min(width(), height()) / (2 * std::numbers::pi);
    const double scale = std::clamp(m_frame.pixelsPerUnit * factor, least, MaxPixelsPerUnit);
    const QPointF at = anchor.value_or(QPointF(width() / 2.0, height() / 2.0));
    const QPointF fixed = m_frame.toUnits(at); // the point under the anchor stays there
    m_frame.pixelsPerUnit = scale;
    // The centre moves by however far the anchor's unit shifted under the new scale.
    m_frame.centre += fixed - m_frame.toUnits(at);
    m_userMoved = true;
    update();
}

void TrackChart::panBy(const QPointF& pixels)
{
    // Screen y grows downward and chart y grows northward, hence the sign. A 100-pixel pan at 1000
    // pixels a unit moves the centre by 0.1.
    m_frame.centre += QPointF(pixels.x(), -pixels.y()) / m_frame.pixelsPerUnit;
    const double limit = mercator::project(0, mercator::MaxLatitude).y();
    // The centre is held within the projection's limit, so the view cannot pan past 85°.
    m_frame.centre.setY(std::clamp(m_frame.centre.y(), -limit, limit));
    m_userMoved = true;
    update();
}

double TrackChart::nearCentre(double longitude) const
{
    const double centre = mercator::unproject(m_frame.centre).x();
    // With the centre at 170°, -175° becomes 185°, so a point across the 180th meridian is placed
    // on the view's side.
    return longitude + 360.0 * std::round((centre - longitude) / 360.0);
}

void TrackChart::resizeEvent(QResizeEvent*)
{
    const QPointF centre = m_frame.centre;
    // A view the user has not moved refits to the new size; a moved view keeps its centre and
    // scale.
    if (!m_userMoved) {
        fitToTrack();
    } else {
        m_frame.size = QSizeF(size());
        m_frame.centre = centre;
    }
}

bool TrackChart::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // The event is handled even when there is no text, so an old tooltip is hidden once the
        // pointer leaves a mark.
        return true;
    }
    return QWidget::event(e);
}

void TrackChart::wheelEvent(QWheelEvent* e)
{
    const double notches = e->angleDelta().y() / WheelNotch;
    // Fractional notches from fine wheels zoom by fractional powers, and the point under the
    // pointer stays in place.
    if (notches != 0)
        zoomBy(std::pow(ZoomStep, notches), e->position());
    e->accept();
}

void TrackChart::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_dragFrom = e->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
    }
}

void TrackChart::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragFrom)
        return;
    const QPoint now = e->position().toPoint();
    // The centre moves opposite to the drag, so the chart follows the pointer. Keeping the last
    // position makes each move pan only by the step since then.
    panBy(QPointF(*m_dragFrom - now));
    m_dragFrom = now;
}

void TrackChart::mouseReleaseEvent(QMouseEvent*)
{
    m_dragFrom.reset();
    unsetCursor();
}

void TrackChart::keyPressEvent(QKeyEvent* e)
{
    // Each arrow press pans an eighth of the smaller side.
    const double step = std::min(width(), height()) / 8.0;
    switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomBy(ZoomStep);
        break;
    case Qt::Key_Minus:
        zoomBy(1 / ZoomStep);
        break;
    case Qt::Key_Left:
        panBy({-step, 0});
        break;
    case Qt::Key_Right:
        panBy({step, 0});
        break;
    case Qt::Key_Up:
        panBy({0, -step});
        break;
    case Qt::Key_Down:
        panBy({0, step});
        break;
    case Qt::Key_Home:
        fitToTrack();
        break;
    default:
        // Other keys go to QWidget and are not accepted here.
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

QString TrackChart::pointText(const TrackPoint& point) const
{
    const QDateTime utc = point.time.toUTC();
    const QDateTime local = point.time.toLocalTime();
    QString text = m_formats.shortDate(utc.date()) + u' ' + utc.toString(QStringLiteral("HH:mm")) +
                   QStringLiteral(" UTC (") + m_formats.shortDate(local.date()) + u' ' +
                   local.toString(QStringLiteral("HH:mm")) + QStringLiteral(" local)");
    // A point without a speed says so rather than showing zero.
    text += point.speedKnots ? QStringLiteral("\nSpeed %1 knots").arg(*point.speedKnots, 0, 'f', 1)
                             : QStringLiteral("\nNo speed recorded");
    return text;
}

QString TrackChart::toolTipAt(const QPointF& at) const
{
    const double near = NearPixels * NearPixels;
    // A watch line's mark says the line.
    for (const WatchLine& w : m_scene.watch) {
        // Marks are tested at the longitude nearest the view's centre.
        const QPointF s = m_frame.toScreen(mercator::project(nearCentre(w.longitude), w.latitude));
        if (squared(s - at) <= near)
            return QStringLiteral("Watch line %1\n%2").arg(w.timeText, w.text);
    }
    // Else the nearest track point, with the watch line written closest to its time.
    const TrackPoint* best = nullptr;
    double bestDistance = near;
    for (size_t t = 0; t < m_tripUnits.size(); ++t) {
        const std::vector<QPointF>& units = m_tripUnits[t];
        for (size_t i = 0; i < units.size(); ++i) {
            const double d = squared(m_frame.toScreen(units[i]) - at);
            // Starting from NearPixels squared leaves out points farther than 10 pixels. With <=,
            // a later point at the same distance wins.
            if (d <= bestDistance) {
                bestDistance = d;
                best = &m_scene.trips[t][i];
            }
        }
    }
    if (best) {
        QString text = pointText(*best);
        const WatchLine* closest = nullptr;
        // Starting one second past the limit takes a watch line only within 30 minutes either way.
        // Lines without a valid UTC time are skipped.
        qint64 closestSeconds = WatchMatchSeconds + 1;
        for (const WatchLine& w : m_scene.watch) {
            if (!w.utc.isValid())
                continue;
            const qint64 s = std::abs(w.utc.secsTo(best->time));
            if (s < closestSeconds) {
                closestSeconds = s;
                closest = &w;
            }
        }
        if (closest)
            text += QStringLiteral("\nWatch line %1: %2").arg(closest->timeText, closest->text);
        return text;
    }
    // Waypoints are tried only when no track point is near.
    for (const ChartWaypoint& w : m_scene.waypoints) {
        const QPointF s = m_frame.toScreen(mercator::project(nearCentre(w.longitude), w.latitude));
        if (squared(s - at) <= near)
            return QStringLiteral("Waypoint %1").arg(w.name);
    }
    return {};
}

void TrackChart::updateCoastline()
{
    if (!m_coast || !m_coast->available())
        return;
    const std::optional<Coastline::Resolution> resolution =
        m_coast->resolutionFor(m_frame.kmPerPixel());
    GeoBox visible = m_frame.visibleBox();
    // A view wider than the world reads one turn centred on the view.
    if (visible.east - visible.west > 360) { // zoomed out past the whole world: once round
        const double centre = mercator::unproject(m_frame.centre).x();
        visible.west = centre - 180;
        visible.east = centre + 180;
    }
    // Nothing is read while the last box still covers the view at the same resolution.
    if (m_coastBox && m_coastResolution == resolution && m_coastBox->contains(visible))
        return;
    // Read half a view more on every side, so panning a little reads nothing.
    const double w =
        std::min((visible.east - visible.west) / 2, 180 - (visible.east - visible.west) / 2);
    const double h = (visible.north - visible.south) / 2;
    const GeoBox box{visible.west - w, visible.east + w, std::max(-90.0, visible.south - h),
                     std::min(90.0, visible.north + h)};
    QString reason;
    const std::vector<ShorePiece> pieces = m_coast->shoreline(box, *resolution, &reason);
    m_coastUnits.clear();
    m_coastUnits.reserve(pieces.size());
    for (const ShorePiece& piece : pieces) {
        std::vector<QPointF> units;
        units.reserve(piece.points.size());
        for (const QPointF& q : piece.points)
            units.push_back(mercator::project(q.x(), q.y()));
        m_coastUnits.push_back(std::move(units));
    }
    // The box is kept even when reading failed, so a failure is not retried until the view leaves
    // the box or the resolution changes.
    m_coastBox = box;
    m_coastResolution = resolution;
    m_coastStatus = reason.isEmpty() ? QString() : QStringLiteral("No coastline: ") + reason;
}

void TrackChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p);
}

void TrackChart::paint(QPainter& p)
{
    // Set first, because the coastline and every later layer read the frame's size.
    m_frame.size = QSizeF(size());
    updateCoastline();
    p.fillRect(rect(), QColor(0xe8, 0xf1, 0xf8));
    p.setRenderHint(QPainter::Antialiasing, true);
    paintCoastline(p);
    paintGrid(p);
    paintWaypoints(p);
    paintTracks(p);
    paintEnds(p);
    paintScaleBar(p);
    paintNotes(p);
    if (currentTheme() == Theme::Night) {
        // The whole chart seen through red glass: the light sea becomes a dim red, the lines
        // and words on it darker still.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.fillRect(rect(), QColor(90, 8, 8));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

} // namespace hb
