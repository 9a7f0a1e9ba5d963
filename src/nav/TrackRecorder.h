#pragma once

#include "nav/FixCheck.h"
#include "nav/Track.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include <optional>

class QTimer;

namespace hb {

struct AppContext;
class GpsPort;
class TripLog;

// Keeps the latest trip's track while the GPS source is open: every interval (`[GPS]
// TrackSeconds`, 60 unless set, 5 to 600) a burst of sentences is taken from the port, decoded,
// checked as the auto log checks its fixes, and an accepted fix becomes a point of the track.
// Points are written in batches: when BatchPoints wait or the oldest waiting point is
// FlushSeconds old, so 5-second points cost a commit every five minutes and 60-second points one
// every twenty; a kill loses at most the batch not yet written, never the log. A batch is also
// written when the port closes, the latest trip changes and the recorder ends.
class TrackRecorder : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultSeconds = 60;
    static constexpr int MinSeconds = 5;
    static constexpr int MaxSeconds = 600;
    static constexpr int FlushSeconds = 1200;
    static constexpr int BatchPoints = 60;
    static const QString IntervalKey; // "TrackSeconds" in section "GPS"

    TrackRecorder(AppContext& app, TripLog& trips, GpsPort& port, QObject* parent = nullptr);
    ~TrackRecorder() override;

    // The interval in the settings file, brought into its range.
    int intervalSeconds() const;
    // Takes a fix at once (the timer's tick).
    void tick();
    // Writes the points waiting; an error of the log is shown once and the points are kept
    // for the next try.
    void flush();
    qsizetype pending() const { return m_pending.size(); }
    QTimer* timer() const { return m_timer; }

private:
    void packet(const QString& packet);
    void burstDone();
    void keep(const TrackPoint& point, qint64 trip);

    AppContext& m_app;
    TripLog& m_trips;
    GpsPort& m_port;
    QTimer* m_timer;
    QStringList m_burst;
    bool m_collecting = false;
    nmea::FixCheck m_check;
    Track m_pending;
    std::optional<qint64> m_pendingTrip;
    QString m_pendingLog; // the log the waiting points belong to
    QElapsedTimer m_sinceFlush;
    bool m_errorShown = false;
};

// A decoded fix as a track point at `utc`: its speed ("22.4 K"), its course when true ("084 T")
// and its depth ("Depth: 12.5Feet", in metres); none of them when the fix has no position.
std::optional<TrackPoint> trackPointOf(const nmea::DecodeResult& fix, const QDateTime& utc);

} // namespace hb
