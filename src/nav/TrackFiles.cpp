/*
 * Turns a trip's track into GPX or KML bytes and reads a GPX file back into a track sorted by
 * time. Both writers first cut the track into stretches wherever two neighbouring points are more
 * than TrackSegmentGapSeconds apart, so a pause in recording shows as a break and not as a
 * straight line. GPX hands the stretches to writeGpx as the segments of one track. KML is written
 * directly: one line placemark per stretch, then Start and End points. Reading goes through
 * readGpx and keeps only points that have a time.
 */
#include "nav/TrackFiles.h"

#include "records/Gpx.h"
#include "records/WaypointImport.h"

#include <QXmlStreamWriter>

#include <algorithm>

namespace hb {

namespace {

// The track cut where points are more than the gap apart.
std::vector<Track> stretches(const Track& track)
{
    // A point opens a new stretch when it is the first or comes more than the gap after the one
    // before, so out.back() exists whenever a point is pushed, and an empty track gives no
    // stretches; with a 900 s gap, points at 0, 600 and 1600 s give {0, 600} and {1600}.
    std::vector<Track> out;
    for (size_t i = 0; i < track.size(); ++i) {
        if (i == 0 || track[i - 1].time.secsTo(track[i].time) > TrackSegmentGapSeconds)
            out.emplace_back();
        out.back().push_back(track[i]);
    }
    return out;
}

QString kmlCoordinate(const TrackPoint& p)
{
    // KML puts longitude before latitude, at six decimals: 41.5, -70.25 becomes
    // "-70.250000,41.500000".
    return QString::number(p.longitude, 'f', 6) + u',' + QString::number(p.latitude, 'f', 6);
}

void kmlPlacemark(QXmlStreamWriter& xml, const QString& name, const TrackPoint& p)
{
    xml.writeStartElement(QStringLiteral("Placemark"));
    xml.writeTextElement(QStringLiteral("name"), name);
    xml.writeStartElement(QStringLiteral("TimeStamp"));
    xml.writeTextElement(QStringLiteral("when"), p.time.toUTC().toString(Qt::ISODate));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("Point"));
    xml.writeTextElement(QStringLiteral("coordinates"), kmlCoordinate(p));
    xml.writeEndElement();
    xml.writeEndElement();
}

} // namespace

QByteArray trackGpx(const Track& track, const QString& name)
{
    GpxTrack trk;
    trk.name = name;
    for (const Track& stretch : stretches(track)) {
        std::vector<GpxWaypoint> segment;
        segment.reserve(stretch.size());
        for (const TrackPoint& p : stretch)
            segment.push_back({p.latitude, p.longitude, {}, {}, p.time});
        trk.segments.push_back(std::move(segment));
    }
    return writeGpx({}, {}, {trk});
}

QByteArray trackKml(const Track& track, const QString& name)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("kml"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.opengis.net/kml/2.2"));
    xml.writeStartElement(QStringLiteral("Document"));
    xml.writeTextElement(QStringLiteral("name"), name);
    for (const Track& stretch : stretches(track)) {
        xml.writeStartElement(QStringLiteral("Placemark"));
        xml.writeTextElement(QStringLiteral("name"), name);
        xml.writeStartElement(QStringLiteral("TimeSpan"));
        // Every stretch holds at least one point, so front() and back() exist; a one-point stretch
        // has equal begin and end.
        xml.writeTextElement(QStringLiteral("begin"),
                             stretch.front().time.toUTC().toString(Qt::ISODate));
        xml.writeTextElement(QStringLiteral("end"),
                             stretch.back().time.toUTC().toString(Qt::ISODate));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("LineString"));
        xml.writeTextElement(QStringLiteral("tessellate"), QStringLiteral("1"));
        QStringList coordinates;
        coordinates.reserve(qsizetype(stretch.size()));
        for (const TrackPoint& p : stretch)
            coordinates << kmlCoordinate(p);
        xml.writeTextElement(QStringLiteral("coordinates"), coordinates.join(u' '));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    // Start and End mark the whole track's first and last points, not each stretch's.
    if (!track.empty()) {
        kmlPlacemark(xml, QStringLiteral("Start"), track.front());
        kmlPlacemark(xml, QStringLiteral("End"), track.back());
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

TrackImport readTrackGpx(const QByteArray& data)
{
    TrackImport result;
    const GpxRead read = readGpx(data);
    if (!read.error.isEmpty()) {
        result.error = read.error;
        return result;
    }
    for (const GpxTrack& t : read.trackList) {
        for (const auto& segment : t.segments) {
            for (const GpxWaypoint& w : segment) {
                // An untimed point cannot be ordered or placed on the trip, so it is only counted.
                if (!w.time.isValid()) {
                    ++result.withoutTime;
                    continue;
                }
                TrackPoint p;
                p.time = w.time.toUTC();
                p.latitude = w.latitude;
                p.longitude = w.longitude;
                result.points.push_back(p);
            }
        }
    }
    // No timed point at all: the message tells untimed points apart from a file without any track.
    if (result.points.empty()) {
        if (result.withoutTime > 0)
            result.error = QStringLiteral("The track's points have no times, so they cannot be "
                                          "placed on the trip.");
        else
            result.error =
                QStringLiteral("The file holds no track (%1, %2).")
                    .arg(counted(int(read.waypoints.size()), QStringLiteral("waypoint"),
                                 QStringLiteral("waypoints")),
                         counted(read.routes, QStringLiteral("route"), QStringLiteral("routes")));
        return result;
    }
    // Points with equal times keep their file order; tracks or segments stored out of order end up
    // merged by time.
    std::stable_sort(result.points.begin(), result.points.end(),
                     [](const TrackPoint& a, const TrackPoint& b) { return a.time < b.time; });
    return result;
}

} // namespace hb
