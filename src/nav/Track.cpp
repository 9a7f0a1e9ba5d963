/*
 * Reads and writes the GPS track points kept per trip in the TrackPoint table, and summarises
 * tracks. Times are stored as UTC text, and readWhere turns any selection back into TrackPoints
 * ordered by time, with TP_ID breaking ties. Other helpers find trip ids by track, cruise or start
 * date, count, append or delete a trip's points, and work out distance and speed, either from a
 * loaded track or straight from the rows.
 */
#include "nav/Track.h"

#include "logdb/LogConnection.h"
#include "logdb/LogQuery.h"
#include "logdb/SqliteStatement.h"
#include "nav/GreatCircle.h"

namespace hb {

namespace {

// Written with the full time by addTrackPoints, so the stored text compares in time order.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QVariant optional(const std::optional<double>& v)
{
    // An unset reading becomes an invalid QVariant, the value bound for a missing speed, course or
    // depth.
    return v ? QVariant(*v) : QVariant();
}

// Stored as "yyyy-MM-dd HH:mm:ss", or "yyyy-MM-dd" for midnight; read digit by digit, as a
// long track has many.
QDateTime utcFrom(QByteArrayView text)
{
    // Reads the given number of digits from position at; any non-digit, or a position past the
    // end, makes the number -1, so a -1 month, day or time field gives an invalid QDate or QTime.
    const auto number = [&text](qsizetype at, int digits) {
        int n = 0;
        for (int i = 0; i < digits; ++i) {
            const char c = at + i < text.size() ? text[at + i] : 'x';
            if (c < '0' || c > '9')
                return -1;
            n = n * 10 + (c - '0');
        }
        return n;
    };
    // Year at 0 to 3, month at 5 and 6, day at 8 and 9; only text of at least 19 characters
    // carries a time (hour at 11, minute at 14, second at 17), and anything shorter is midnight.
    const QDate day(number(0, 4), number(5, 2), number(8, 2));
    const QTime time =
        text.size() >= 19 ? QTime(number(11, 2), number(14, 2), number(17, 2)) : QTime(0, 0);
    return QDateTime(day, time, Qt::UTC);
}

Track readWhere(LogConnection& log, const QString& where)
{
    SqliteStatement st(log, QStringLiteral("select PtTime, Lat, Lon, SOG, COG, Depth from "
                                           "TrackPoint where %1 order by PtTime, TP_ID")
                                .arg(where));
    Track track;
    // NULL gives no value, an integer column is converted to double, and anything else is read as
    // real.
    const auto number = [&st](int i) -> std::optional<double> {
        if (st.kind(i) == SqliteStatement::Kind::Null)
            return std::nullopt;
        return st.kind(i) == SqliteStatement::Kind::Integer ? double(st.integer(i)) : st.real(i);
    };
    while (st.step()) {
        TrackPoint p;
        p.time = utcFrom(st.text(0));
        // A missing latitude or longitude becomes 0, while speed, course and depth stay unset.
        p.latitude = number(1).value_or(0);
        p.longitude = number(2).value_or(0);
        p.speedKnots = number(3);
        p.courseTrue = number(4);
        p.depthMetres = number(5);
        track.push_back(p);
    }
    return track;
}

QString idList(const std::vector<qint64>& ids)
{
    QStringList list;
    for (const qint64 id : ids)
        list << QString::number(id);
    // Comma-separated ids for an in-list, e.g. 3 and 7 give "3,7"; they are formatted numbers, not
    // caller text.
    return list.join(u',');
}

} // namespace

Track readTrack(LogConnection& log, qint64 tripId)
{
    return readWhere(log, QStringLiteral("Trip_ID = %1").arg(tripId));
}

Track readTracks(LogConnection& log, const std::vector<qint64>& tripIds)
{
    // No ids means no query and an empty track.
    if (tripIds.empty())
        return {};
    return readWhere(log, QStringLiteral("Trip_ID in (%1)").arg(idList(tripIds)));
}

std::vector<qint64> tripsWithTrack(LogConnection& log, const QDate& from, const QDate& to)
{
    std::vector<qint64> trips;
    // Each trip whose earliest point falls from the start of from up to, not including, to, in
    // order of that first point; the bounds are ISO date strings compared with the stored text.
    for (const QVariantList& row :
         selectRows(log,
                    QStringLiteral("select Trip_ID from TrackPoint group by Trip_ID having "
                                   "min(PtTime) >= :from and min(PtTime) < :to order by "
                                   "min(PtTime)"),
                    {{QStringLiteral(":from"), from.toString(Qt::ISODate)},
                     {QStringLiteral(":to"), to.toString(Qt::ISODate)}}))
        trips.push_back(row.at(0).toLongLong());
    return trips;
}

std::optional<TrackPoint> latestTrackPoint(LogConnection& log)
{
    // The newest point over all trips, with TP_ID deciding between equal times; an empty table
    // gives nullopt.
    Track last = readWhere(log, QStringLiteral("TP_ID = (select TP_ID from TrackPoint order by "
                                               "PtTime desc, TP_ID desc limit 1)"));
    if (last.empty())
        return std::nullopt;
    return last.front();
}

namespace {

std::vector<qint64> tripIds(LogConnection& log, const QString& where, const Params& params)
{
    std::vector<qint64> trips;
    for (const QVariantList& row :
         selectRows(log, QStringLiteral("select Trip_ID from TripLog where ") + where, params))
        trips.push_back(row.at(0).toLongLong());
    return trips;
}

} // namespace

std::vector<qint64> tripsOfCruise(LogConnection& log, int cruise)
{
    return tripIds(log, QStringLiteral("CruiseNum = :c"), {{QStringLiteral(":c"), cruise}});
}

std::vector<qint64> tripsStartedIn(LogConnection& log, const QDate& from, const QDate& to)
{
    // Trips whose TripDate is on or after from and before to.
    return tripIds(log, QStringLiteral("TripDate >= :from and TripDate < :to"),
                   {{QStringLiteral(":from"), from}, {QStringLiteral(":to"), to}});
}

qint64 trackSize(LogConnection& log, qint64 tripId)
{
    return scalar(log, QStringLiteral("select count(*) from TrackPoint where Trip_ID = :trip"),
                  {{QStringLiteral(":trip"), tripId}})
        .toLongLong();
}

void addTrackPoints(LogConnection& log, qint64 tripId, const Track& points)
{
    // An empty list returns before any transaction or statement is opened.
    if (points.empty())
        return;
    // All points go in within one transaction, committed only after the last insert.
    LogConnection::Transaction t(log);
    SqliteStatement st(log, QStringLiteral("insert into TrackPoint (Trip_ID, PtTime, Lat, Lon, "
                                           "SOG, COG, Depth) values (?, ?, ?, ?, ?, ?, ?)"));
    for (const TrackPoint& p : points) {
        // The one prepared statement is reset and rebound for each point; parameters count from 1,
        // in column order.
        st.reset();
        st.bindAt(1, tripId);
        // Converted to UTC and written with seconds, so times stored here never take the date-only
        // form.
        st.bindAt(2, p.time.toUTC().toString(TimeFormat));
        st.bindAt(3, p.latitude);
        st.bindAt(4, p.longitude);
        st.bindAt(5, optional(p.speedKnots));
        st.bindAt(6, optional(p.courseTrue));
        st.bindAt(7, optional(p.depthMetres));
        st.step();
    }
    t.commit();
}

int deleteTrack(LogConnection& log, qint64 tripId)
{
    return log.exec(QStringLiteral("delete from TrackPoint where Trip_ID = :trip"),
                    {{QStringLiteral(":trip"), tripId}});
}

TrackStats trackStats(const Track& track, double movingKnots, qint64 gapSeconds)
{
    // distanceNm sums every leg; under-way time, its distance and maxKnots count only legs lasting
    // more than 0 and less than gapSeconds seconds at movingKnots or faster.
    TrackStats s;
    s.points = qint64(track.size());
    double underwayNm = 0;
    for (size_t i = 1; i < track.size(); ++i) {
        const TrackPoint& a = track[i - 1];
        const TrackPoint& b = track[i];
        const double nm =
            nav::greatCircleNmDegrees(a.latitude, a.longitude, b.latitude, b.longitude);
        s.distanceNm += nm;
        // A gap (the receiver off, the program closed) or lying still is not time under way.
        const qint64 seconds = a.time.secsTo(b.time);
        if (seconds <= 0 || seconds >= gapSeconds)
            continue;
        // Leg speed: 0.5 nm in 300 s is 0.5 / (300 / 3600) = 6 knots.
        const double knots = nm / (double(seconds) / 3600.0);
        if (knots < movingKnots)
            continue;
        s.underwaySeconds += seconds;
        underwayNm += nm;
        s.maxKnots = std::max(s.maxKnots, knots);
    }
    // With no leg under way, averageKnots keeps its initial value instead of dividing by zero.
    if (s.underwaySeconds > 0)
        s.averageKnots = underwayNm / (double(s.underwaySeconds) / 3600.0);
    return s;
}

std::map<qint64, double> trackDistances(LogConnection& log, const std::vector<qint64>& tripIds)
{
    std::map<qint64, double> distances;
    // No ids gives an empty map; trips without points are absent from the result, and a trip with
    // one point maps to 0.
    if (tripIds.empty())
        return distances;
    SqliteStatement st(log, QStringLiteral("select Trip_ID, Lat, Lon from TrackPoint where Trip_ID "
                                           "in (%1) order by Trip_ID, PtTime, TP_ID")
                                .arg(idList(tripIds)));
    // As readTrack() reads them: a missing coordinate is 0.
    const auto degrees = [&st](int i) {
        switch (st.kind(i)) {
        case SqliteStatement::Kind::Null:
            return 0.0;
        case SqliteStatement::Kind::Integer:
            return double(st.integer(i));
        default:
            return st.real(i);
        }
    };
    // Rows come grouped by trip in time order; trip, lat and lon hold the previous row, and
    // distance points into the current trip's map entry.
    qint64 trip = 0;
    double lat = 0, lon = 0;
    double* distance = nullptr;
    while (st.step()) {
        const qint64 id = st.integer(0);
        const double pointLat = degrees(1), pointLon = degrees(2);
        // A trip's first row creates its map entry at 0 and only sets the start point; later rows
        // add the leg from the previous point. Pointers into a std::map stay valid as more entries
        // are inserted.
        if (!distance || id != trip) {
            trip = id;
            distance = &distances[id];
        } else {
            *distance += nav::greatCircleNmDegrees(lat, lon, pointLat, pointLon);
        }
        lat = pointLat;
        lon = pointLon;
    }
    return distances;
}

} // namespace hb
