/*
 * Samples GPS fixes on a timer and stores them in batches as the latest trip's track. Each tick
 * reads the interval again and writes an overdue batch. When the port is open and no burst is
 * being gathered, the tick arms the port. packet() gathers sentences until nmea::burstComplete
 * accepts the burst; then burstDone() decodes it, runs the fix check and turns an accepted fix
 * into a point. keep() queues points for one trip and log path, and flush() stores them with
 * addTrackPoints. A batch whose log is no longer the open one is dropped, and one that fails with
 * a LogError is kept.
 */
#include "nav/TrackRecorder.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Messages.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "nav/GpsPort.h"
#include "nav/TripLog.h"
#include "settings/IniFile.h"

#include <QRegularExpression>
#include <QTimer>

namespace hb {

const QString TrackRecorder::IntervalKey = QStringLiteral("TrackSeconds");

// Speed and course are the first word of their text; a course not ending in " T" is left out, and
// a value that does not parse leaves only that field empty.
std::optional<TrackPoint> trackPointOf(const nmea::DecodeResult& fix, const QDateTime& utc)
{
    if (!fix.positionFound || fix.fixVoid)
        return std::nullopt;
    TrackPoint p;
    p.time = utc.toUTC();
    p.latitude = fix.latitude;
    p.longitude = fix.longitude;
    bool ok = false;
    if (fix.boatSpd) {
        const double knots = fix.boatSpd->section(u' ', 0, 0).toDouble(&ok);
        if (ok)
            p.speedKnots = knots;
    }
    if (fix.boatCourse && fix.boatCourse->endsWith(QLatin1String(" T"))) {
        const double course = fix.boatCourse->section(u' ', 0, 0).toDouble(&ok);
        if (ok)
            p.courseTrue = course;
    }
    // Depth comes from the decoded log line: ", Depth: 12.5Feet" gives 12.5 × 0.3048 = 3.81 m.
    static const QRegularExpression depth(QStringLiteral(", Depth: ([0-9.]+)Feet"));
    if (const QRegularExpressionMatch m = depth.match(fix.logLine); m.hasMatch()) {
        const double feet = m.captured(1).toDouble(&ok);
        if (ok)
            p.depthMetres = feet * 0.3048;
    }
    return p;
}

TrackRecorder::TrackRecorder(AppContext& app, TripLog& trips, GpsPort& port, QObject* parent)
    : QObject(parent), m_app(app), m_trips(trips), m_port(port), m_timer(new QTimer(this))
{
    m_timer->setInterval(intervalSeconds() * 1000);
    connect(m_timer, &QTimer::timeout, this, &TrackRecorder::tick);
    connect(&m_port, &GpsPort::trackPacket, this, &TrackRecorder::packet);
    // A half-gathered burst is dropped, so a reopened port starts a fresh one.
    connect(&m_port, &GpsPort::closed, this, [this] {
        m_collecting = false;
        m_burst.clear();
        flush();
    });
    m_timer->start();
    m_sinceFlush.start();
}

TrackRecorder::~TrackRecorder()
{
    flush();
}

int TrackRecorder::intervalSeconds() const
{
    bool ok = false;
    const int seconds =
        m_app.settings.IniRead(QStringLiteral("GPS"), IntervalKey, QString::number(DefaultSeconds))
            .toInt(&ok);
    // Text that is not a number gives the default; a number is clamped, so 2 becomes 5 and 900
    // becomes 600.
    return ok ? std::clamp(seconds, MinSeconds, MaxSeconds) : DefaultSeconds;
}

void TrackRecorder::tick()
{
    // Read on every tick, so a changed setting applies from the next interval.
    m_timer->setInterval(intervalSeconds() * 1000);
    // A batch waiting too long is written even while no fix comes.
    if (!m_pending.empty() && m_sinceFlush.elapsed() >= FlushSeconds * 1000)
        flush();
    // While a burst is still coming in, no new one is armed.
    if (!m_port.isOpen() || m_collecting)
        return;
    m_burst.clear();
    m_collecting = true;
    m_port.armTrack();
}

void TrackRecorder::packet(const QString& packet)
{
    if (!m_collecting)
        return;
    m_burst << packet;
    if (!nmea::burstComplete(m_burst)) {
        // Each packet arms the port for one more until the burst is whole.
        m_port.armTrack();
        return;
    }
    m_collecting = false;
    burstDone();
}

void TrackRecorder::burstDone()
{
    const QStringList burst = std::exchange(m_burst, {});
    // No point is kept without an open, writable log that has a trip.
    const std::optional<qint64> trip = m_app.log && m_app.log->isOpen() && !m_app.log->isReadOnly()
                                           ? m_trips.latestTrip()
                                           : std::nullopt;
    if (!trip)
        return;
    const QDateTime now = m_app.clock.now();
    const nmea::DecodeResult fix = nmea::decode(burst, QString(), 0, QString());
    m_check.setMaxKnots(nmea::maxFixKnots(m_app.settings));
    if (m_check.check(fix, now) != nmea::FixCheck::Verdict::Use)
        return;
    if (const std::optional<TrackPoint> point = trackPointOf(fix, now))
        keep(*point, *trip);
}

void TrackRecorder::keep(const TrackPoint& point, qint64 trip)
{
    // A new latest trip (or another log) starts its own track: the points of the one before
    // are written first.
    if (m_pendingTrip && (*m_pendingTrip != trip || m_pendingLog != m_app.log->path()))
        flush();
    m_pendingTrip = trip;
    m_pendingLog = m_app.log->path();
    if (m_pending.empty())
        m_sinceFlush.restart(); // the batch's age is its oldest point's
    m_pending.push_back(point);
    if (m_pending.size() >= BatchPoints || m_sinceFlush.elapsed() >= FlushSeconds * 1000)
        flush();
}

void TrackRecorder::flush()
{
    // Restarted even when nothing is written, so the age of the next batch counts from here.
    m_sinceFlush.restart();
    if (m_pending.empty() || !m_pendingTrip)
        return;
    // Points of a log no longer open are not written into another.
    if (!m_app.log || !m_app.log->isOpen() || m_app.log->path() != m_pendingLog) {
        m_pending.clear();
        return;
    }
    try {
        addTrackPoints(*m_app.log, *m_pendingTrip, m_pending);
        // Cleared only once stored; after a LogError the batch stays and later points join it.
        m_pending.clear();
        m_errorShown = false;
    } catch (const LogError& e) {
        // Kept for the next try (a full disk may be cleared); said once until a write works.
        if (!std::exchange(m_errorShown, true))
            m_app.messages.error(
                QStringLiteral("The track's latest points could not be written: %1").arg(e.text()));
    }
}

} // namespace hb
