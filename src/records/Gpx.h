#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace hb {

// A waypoint as GPX 1.1 carries it (`wpt` with `name`, `desc`, `time`).
struct GpxWaypoint
{
    double latitude = 0;  // decimal degrees, south negative
    double longitude = 0; // decimal degrees, west negative
    QString name;
    QString desc;
    QDateTime time; // invalid when the file has none
};

// A route as GPX 1.1 carries it (`rte` with its `name` and its `rtept` points in order).
struct GpxRoute
{
    QString name;
    std::vector<GpxWaypoint> points;
};

// A track as GPX 1.1 carries it (`trk` with its `name` and `trkseg` segments of `trkpt`
// points, in order).
struct GpxTrack
{
    QString name;
    std::vector<std::vector<GpxWaypoint>> segments;
};

struct GpxRead
{
    std::vector<GpxWaypoint> waypoints;
    std::vector<GpxRoute> routeList; // the `rte` elements with their points
    std::vector<GpxTrack> trackList; // the `trk` elements with their segments
    QString error;                   // empty when the whole file was read
    int routes = 0; // `rte` and `trk` elements, which the waypoint import leaves out
    int tracks = 0;
};

// Files larger than this are refused before they are parsed.
inline constexpr qint64 GpxMaxBytes = 16 * 1024 * 1024;

// Reads the waypoints, routes and tracks of a GPX file (1.0 or 1.1): the `wpt` children of the
// root, the `rtept` points of its `rte` children and the `trkpt` points of the `trkseg` segments
// of its `trk` children, with their own `name`, `desc` and `time`, in the root's namespace only.
// Names and descriptions come with their white space simplified. Anything that is not plain GPX is
// refused as a whole, with the reason: not XML, a document type declaration (entities), no `gpx`
// root, a `wpt` or `rtept` without valid coordinates or with coordinates out of range. Before the
// file is parsed, its shape is checked in one pass (gpxShapeProblem): files far outside anything
// real are refused at once instead of taking minutes or gigabytes. `progress` is told how far the
// reading has come (characters read, of the file's size); it returns false to stop, and the read
// then ends with GpxCancelled as its error.
GpxRead readGpx(const QByteArray& data,
                const std::function<bool(qint64 done, qint64 total)>& progress = {});
inline const QString GpxCancelled = QStringLiteral("The import was cancelled.");

// Limits well above any real GPX file.
inline constexpr int GpxMaxAttributes = 256;  // on one element
inline constexpr int GpxMaxDepth = 64;        // of nested elements
inline constexpr qint64 GpxMaxText = 1 << 20; // characters of one text
// Why the file's shape is beyond those limits; empty when it is not.
QString gpxShapeProblem(const QByteArray& data);

// A longitude as GPX 1.1 takes it (-180 <= lon < 180): 180° E becomes -180.
double gpxLongitude(double longitude);

// Writes waypoints, then routes, then tracks, as a GPX 1.1 document.
QByteArray writeGpx(const std::vector<GpxWaypoint>& waypoints,
                    const std::vector<GpxRoute>& routes = {},
                    const std::vector<GpxTrack>& tracks = {});

} // namespace hb
