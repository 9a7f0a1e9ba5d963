#include "chart/TrackScene.h"

#include "common/Formats.h"
#include "common/Position.h"
#include "logdb/LogQuery.h"

#include <QRegularExpression>

#include <cmath>

namespace hb {

std::vector<WatchLine> watchLines(const QString& notes, const Formats& formats)
{
    // The auto log's line: the keeper, the date, the time with UTC or LOC, then the position.
    static const QRegularExpression Line(QStringLiteral(
        "^.*?: (\\S+), +(\\d\\d):(\\d\\d) (UTC|LOC), Position= (\\d\\d \\d\\d\\.\\d\\d "
        "[NS]) (\\d\\d\\d \\d\\d\\.\\d\\d [EW])"));
    std::vector<WatchLine> lines;
    for (const QString& raw :
         notes.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = Line.match(raw);
        if (!m.hasMatch())
            continue;
        const auto lat = positionDegrees(m.captured(5), Axis::Latitude);
        const auto lon = positionDegrees(m.captured(6), Axis::Longitude);
        if (!lat || !lon)
            continue;
        WatchLine w;
        w.text = raw.trimmed();
        w.timeText = m.captured(2) + u':' + m.captured(3) + u' ' + m.captured(4);
        w.latitude = *lat;
        w.longitude = *lon;
        const QDate date = formats.parseShortDate(m.captured(1));
        if (m.captured(4) == QLatin1String("UTC") && date.isValid())
            w.utc = QDateTime(date, QTime(m.captured(2).toInt(), m.captured(3).toInt()), Qt::UTC);
        lines.push_back(w);
    }
    return lines;
}

void unwrapLongitudes(Track& track, std::optional<double> previous)
{
    for (TrackPoint& p : track) {
        if (previous)
            p.longitude = *previous + std::remainder(p.longitude - *previous, 360.0);
        previous = p.longitude;
    }
}

void dropUnusablePoints(Track& track)
{
    std::erase_if(track, [](const TrackPoint& p) {
        return !std::isfinite(p.latitude) || !std::isfinite(p.longitude) ||
               std::abs(p.latitude) > 90 || std::abs(p.longitude) > 180 || !p.time.isValid();
    });
}

bool TrackScene::empty() const
{
    return points() == 0;
}

qint64 TrackScene::points() const
{
    qint64 n = 0;
    for (const Track& t : trips)
        n += qint64(t.size());
    return n;
}

std::optional<TrackPoint> TrackScene::start() const
{
    std::optional<TrackPoint> first;
    for (const Track& t : trips)
        if (!t.empty() && (!first || t.front().time < first->time))
            first = t.front();
    return first;
}

std::optional<TrackPoint> TrackScene::end() const
{
    std::optional<TrackPoint> last;
    for (const Track& t : trips)
        if (!t.empty() && (!last || t.back().time >= last->time))
            last = t.back();
    return last;
}

TrackScene readTrackScene(LogConnection& log, const std::vector<qint64>& tripIds,
                          const Formats& formats)
{
    TrackScene scene;
    std::optional<double> previous;
    for (const qint64 id : tripIds) {
        Track track = readTrack(log, id);
        dropUnusablePoints(track);
        unwrapLongitudes(track, previous);
        if (!track.empty())
            previous = track.back().longitude;
        scene.trips.push_back(std::move(track));
        const QVariant notes =
            scalar(log, QStringLiteral("select Notes from TripLog where Trip_ID = :id"),
                   {{QStringLiteral(":id"), id}});
        for (WatchLine& w : watchLines(notes.toString(), formats))
            scene.watch.push_back(std::move(w));
    }
    for (const QVariantList& row :
         selectRows(log, QStringLiteral("select WPName, WPLatt, WPLong from Waypoints where "
                                        "Archived = False order by WPName"))) {
        const auto lat = positionDegrees(row.at(1).toString(), Axis::Latitude);
        const auto lon = positionDegrees(row.at(2).toString(), Axis::Longitude);
        if (lat && lon)
            scene.waypoints.push_back({row.at(0).toString(), *lat, *lon});
    }
    return scene;
}

} // namespace hb
