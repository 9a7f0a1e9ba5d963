#pragma once

#include <QDateTime>

#include <map>
#include <optional>
#include <vector>

namespace hb {

class LogConnection;

// One point of a trip's track: where the vessel was at a moment (UTC), with its speed and
// course over ground and the depth when the receiver gave them.
struct TrackPoint
{
    QDateTime time;       // UTC
    double latitude = 0;  // decimal degrees, south negative
    double longitude = 0; // decimal degrees, west negative
    std::optional<double> speedKnots;
    std::optional<double> courseTrue; // degrees
    std::optional<double> depthMetres;
    bool operator==(const TrackPoint&) const = default;
};
using Track = std::vector<TrackPoint>;

// The track of a trip, oldest point first.
Track readTrack(LogConnection& log, qint64 tripId);
// The tracks of several trips (a cruise, a season) in one list, oldest point first.
Track readTracks(LogConnection& log, const std::vector<qint64>& tripIds);
// The trips whose tracks start on or after `from` and before `to` (UTC days), oldest first.
std::vector<qint64> tripsWithTrack(LogConnection& log, const QDate& from, const QDate& to);
// The trips of a cruise, and the trips that started on or after `from` and before `to`, in the
// trip log (with a track or not).
std::vector<qint64> tripsOfCruise(LogConnection& log, int cruise);
std::vector<qint64> tripsStartedIn(LogConnection& log, const QDate& from, const QDate& to);

// The newest point of any trip's track (the last fix kept); none in a log without tracks.
std::optional<TrackPoint> latestTrackPoint(LogConnection& log);
// How many points a trip's track has.
qint64 trackSize(LogConnection& log, qint64 tripId);

// Adds points to a trip's track in one transaction; all or none are stored.
void addTrackPoints(LogConnection& log, qint64 tripId, const Track& points);
// Removes a trip's track; the number of points removed.
int deleteTrack(LogConnection& log, qint64 tripId);

// What a track tells of its passage: the distance over ground (great circle, point to point),
// the time under way (between points less than `gapSeconds` apart while moving faster than
// `movingKnots`), and the average and highest speed under way.
struct TrackStats
{
    double distanceNm = 0;
    qint64 underwaySeconds = 0;
    double averageKnots = 0;
    double maxKnots = 0;
    qint64 points = 0;
};
TrackStats trackStats(const Track& track, double movingKnots = 0.5, qint64 gapSeconds = 900);
// The distance over ground of each trip's track, as trackStats() gives it, read without the
// points' times, speeds and depths (a season's statistics add up hundreds of tracks); a trip
// without a track has no entry.
std::map<qint64, double> trackDistances(LogConnection& log, const std::vector<qint64>& tripIds);

} // namespace hb
