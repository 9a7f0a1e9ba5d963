#pragma once

#include "nav/Track.h"

#include <QByteArray>
#include <QString>

namespace hb {

// A gap longer than this between two points starts a new segment of the track in a file.
inline constexpr qint64 TrackSegmentGapSeconds = 900;

// The track as a GPX 1.1 document: one `trk` named `name`, a `trkseg` per stretch without a
// long gap, each `trkpt` with its time.
QByteArray trackGpx(const Track& track, const QString& name);
// The same as KML 2.2: a line for each stretch and the start and end marked.
QByteArray trackKml(const Track& track, const QString& name);

// A track read from a GPX file for a trip: the points of all its `trk` segments in time order.
// Points without a time cannot be placed on the trip and are left out (counted); a file with
// no track point at all, or none with a time, is refused with the reason. The file is read as
// the waypoint import reads GPX (no entities or document type, size and depth limits).
struct TrackImport
{
    Track points;
    qint64 withoutTime = 0;
    QString error; // empty when points were read
};
TrackImport readTrackGpx(const QByteArray& data);

} // namespace hb
