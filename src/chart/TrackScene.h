#pragma once

#include "nav/Track.h"

#include <QDateTime>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

namespace hb {

class Formats;
class LogConnection;

// A line the auto log wrote into a trip's notes ("Ann: 6/15/2026, 14:35 UTC, Position= 48 07.04
// N 011 31.00 E, SOG=…"): where it puts the vessel, and when. The time is known in UTC only for
// lines written in UTC; a line in local time ("14:35 LOC") keeps its text.
struct WatchLine
{
    QString text;
    QString timeText; // "14:35 UTC", "16:35 LOC"
    QDateTime utc;    // invalid unless the line was written in UTC with a date that reads
    double latitude = 0;
    double longitude = 0;
};
// The auto log's lines among a trip's notes; other lines are left out.
std::vector<WatchLine> watchLines(const QString& notes, const Formats& formats);

struct ChartWaypoint
{
    QString name;
    double latitude = 0;
    double longitude = 0;
};

// What a track view draws: the tracks of the trips (one line each, in the order asked for,
// longitudes unwrapped so a passage across 180° stays one line), their watch lines and the
// waypoint log's waypoints.
struct TrackScene
{
    std::vector<Track> trips;
    std::vector<WatchLine> watch;
    std::vector<ChartWaypoint> waypoints;

    bool empty() const;
    qint64 points() const;
    // The first and last point of all the trips, by time.
    std::optional<TrackPoint> start() const;
    std::optional<TrackPoint> end() const;
};

// Reads the scene of the trips from the log (throws LogError as the log's reads do).
TrackScene readTrackScene(LogConnection& log, const std::vector<qint64>& tripIds,
                          const Formats& formats);

// Longitudes made continuous along the track: each point is taken the nearer way round from the
// one before it (a passage from 179° E to 179° W goes on to 181°), starting from `previous`.
void unwrapLongitudes(Track& track, std::optional<double> previous = std::nullopt);
// Leaves out the points no chart can place: without a time, or a latitude or longitude that is
// not a number or out of range (a damaged log, a hostile import).
void dropUnusablePoints(Track& track);

} // namespace hb
