#pragma once

#include "chart/Coastline.h"
#include "chart/Mercator.h"
#include "chart/TrackScene.h"

#include <QWidget>

#include <memory>
#include <optional>

class QPainter;

namespace hb {

class Formats;

// The chart of a track view: the tracks on a Mercator chart with a latitude/longitude grid, the
// coastline for orientation, the waypoints, the auto log's watch lines, start and end, a scale
// bar. The wheel and the + and - keys zoom, dragging and the arrow keys pan, Home fits the
// track again; tool tips tell a track point's time and speed, a watch line's time and text.
class TrackChart : public QWidget
{
    Q_OBJECT
public:
    TrackChart(TrackScene scene, std::unique_ptr<Coastline> coastline, const Formats& formats,
               QWidget* parent = nullptr);
    ~TrackChart() override;

    static const QString CoastlineNote;

    const ChartFrame& frame() const { return m_frame; }
    void fitToTrack();
    void zoomBy(double factor, std::optional<QPointF> anchor = std::nullopt);
    void panBy(const QPointF& pixels);

    // Draws the chart as it stands onto a painter of the widget's size.
    void paint(QPainter& painter);
    // What the tool tip at a point of the widget says; empty when nothing is near.
    QString toolTipAt(const QPointF& at) const;
    // What the coastline shows, or why there is none: for the view and its tests.
    QString coastlineStatus() const { return m_coastStatus; }
    int drawnCoastPieces() const { return m_drawnCoastPieces; }
    qint64 drawnTrackPoints() const { return m_drawnTrackPoints; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The longitude shift by whole turns that puts a longitude nearest the view's centre.
    double nearCentre(double longitude) const;
    void updateCoastline();
    void paintGrid(QPainter& p);
    void paintCoastline(QPainter& p);
    void paintWaypoints(QPainter& p);
    void paintTracks(QPainter& p);
    void paintEnds(QPainter& p);
    void paintScaleBar(QPainter& p);
    void paintNotes(QPainter& p);
    QString pointText(const TrackPoint& point) const;

    TrackScene m_scene;
    std::unique_ptr<Coastline> m_coast;
    const Formats& m_formats;
    std::vector<std::vector<QPointF>> m_tripUnits; // each trip's points in chart units
    ChartFrame m_frame;
    bool m_userMoved = false;
    std::optional<QPoint> m_dragFrom;

    std::optional<GeoBox> m_coastBox; // what the coastline was read for
    std::optional<Coastline::Resolution> m_coastResolution;
    std::vector<std::vector<QPointF>> m_coastUnits;
    QString m_coastStatus;
    int m_drawnCoastPieces = 0;
    qint64 m_drawnTrackPoints = 0;
};

} // namespace hb
