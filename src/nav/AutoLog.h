#pragma once

#include "nav/FixCheck.h"
#include "nav/Nmea.h"

#include <QObject>
#include <QStringList>

#include <deque>
#include <functional>

class QTimer;

namespace hb {

struct AppContext;
class GpsPort;
class TripLog;

// What the auto log shows and reads on the watch page. The page implements it; the auto log
// itself has no widgets.
class AutoLogView
{
public:
    enum class Control { FixNow, Offset, DistRun, DistRunReset, TripReset };

    virtual ~AutoLogView() = default;
    // The watch keeper's name, trimmed.
    virtual QString keeper() const = 0;
    // The minutes between entries, brought into their range (and shown so when they were not).
    virtual int intervalMinutes() = 0;
    virtual int utcOffset() const = 0;
    virtual int distRunHours() const = 0;
    virtual bool distRunChecked() const = 0;
    // A decoded fix's position, speed, course and time go into the entry's boxes.
    virtual void showFix(const nmea::DecodeResult& fix) = 0;
    virtual void addMemoLine(const QString& line) = 0;
    virtual void clearMemo() = 0;
    virtual void showBusy(const QString& text) = 0;
    virtual void closeBusy() = 0;
    virtual void enable(Control control, bool on) = 0;
    // The boxes unticked by the program, without running their switches.
    virtual void untickAutoLog() = 0;
    virtual void untickDistRun() = 0;
    virtual void lightEnabledLamp(bool on) = 0;
    virtual void showReceiving(bool running) = 0;
    // A modal dialog or a log operation's busy window is open.
    virtual bool dialogOpen() const = 0;
};

// The auto log: the captures of bursts of packets from the GPS, what a decoded fix becomes
// (an entry in the latest trip's notes, the trip distance, the distance run), the auto log and
// distance-run timers, and what the port's events do to them. The watch page shows it.
//
// Timer ticks, completed captures and port events never act inside the signal that brings
// them: their work is posted to the event loop, and waits while a modal dialog is open, so a
// message is never shown inside a device's signal and never on top of another dialog. Work
// from a port event is dropped when, by the time it runs, the port was opened again or the
// auto log was switched on again since.
class AutoLog : public QObject
{
    Q_OBJECT
public:
    AutoLog(AppContext& app, TripLog& trips, GpsPort& port, AutoLogView& view,
            QObject* parent = nullptr);
    ~AutoLog() override;

    // A capture that receives nothing for this long ends as a fix without position.
    static constexpr int CaptureTimeoutMs = 30000;
    static constexpr int FirstFixDelayMs = 2000;
    static constexpr int DistRunTickMs = 60000;

    static const QString CanceledMessage;
    static const QString NoPositionMemo;
    static const QString NoDataMemo;
    static const QString PortClosedMemo;
    static const QString NoFixMemo;
    static const QString ResumedMemo;
    // While paused for want of fixes, a capture is tried this often (or at the interval, when
    // shorter).
    static constexpr int PausedRetryMs = 60000;
    bool paused() const { return m_paused; }
    // The busy window's texts.
    static const QString GettingGpsData;
    static const QString ResettingDistRun;
    static const QString CalculatingDistRun;

    bool on() const { return m_on; }
    bool capturing() const { return m_capturing; }
    // Posted work has yet to run (it waits for the event loop or a dialog).
    bool workWaiting() const { return !m_deferred.empty() || m_jobRunning; }
    QStringList captureList() const { return m_capture; }
    QTimer* autoLogTimer() const { return m_autoLogTimer; }
    QTimer* dmgTimer() const { return m_dmgTimer; }

    // Switches the auto log on; the page has checked the name, the port and the trip.
    void switchOn();
    void switchOff();
    // A fix asked for now.
    void fixNow();
    // The distance run's box was ticked or unticked.
    void distRunSwitched(bool on);
    // The distance run starts a new period at the next fix; the trip distance starts again.
    void resetDistRun();
    void resetTrip();
    // The timers' ticks.
    void autoLogTick();
    void distRunTick();
    void captureTimedOut();
    // The GPS monitor takes the port over: a capture running stops, and starts again from
    // fresh data afterwards.
    bool pauseCapture();
    void resumeAfterMonitor(bool wasCapturing);

    // Appends a line to the latest trip's notes and to the list of lines added.
    bool writeLine(const QString& line);
    // Runs `work` from the event loop once no modal dialog is open and earlier work is done.
    void whenFree(std::function<void()> work);
    // Quitting: the auto log and distance run are switched off in the settings file.
    void programClosing();

private:
    void startCapture();
    void packet(const QString& packet);
    void finishCapture(const QStringList& burst);
    void dispatchFix(const nmea::DecodeResult& fix);
    // A capture that gave no position: the auto log pauses until fixes come back, or, when
    // it cannot (the GPS went away), switches off.
    void noPosition(const QString& memoLine, bool mayPause = true);
    void skipJump(const nmea::DecodeResult& fix);
    void pause(const QString& memoLine);
    void closingStep();
    void cancel();
    void switchOffDistRun();
    void dropDistRunRequests();
    void portClosed();
    void portLost(const QString& reason);
    void lineError(const QString& what);
    void runDeferred();
    int intervalMs();
    // Where a port event came from: the port's opening and the auto log's switching on.
    struct Origin
    {
        quint64 session;
        quint64 autoLogRun;
    };
    Origin origin() const;
    bool stale(const Origin& o) const;

    AppContext& m_app;
    TripLog& m_trips;
    GpsPort& m_port;
    AutoLogView& m_view;

    QTimer* m_autoLogTimer;
    QTimer* m_dmgTimer;
    QTimer* m_captureWatchdog;
    QTimer* m_deferTimer;
    std::deque<std::function<void()>> m_deferred;
    bool m_runPosted = false;  // runDeferred() is posted to the event loop
    bool m_jobRunning = false; // posted work is running (and may show a message)

    bool m_on = false;
    bool m_paused = false; // on, but waiting for fixes to come back
    bool m_capturing = false;
    QStringList m_capture;
    nmea::FixCheck m_fixCheck;
    bool m_tripResetPending = false;
    bool m_distRunStartPending = false;
    bool m_dmgDue = false;
    bool m_autoLogTickWaiting = false;
    bool m_dmgTickWaiting = false;
    quint64 m_captureId = 0;
    quint64 m_autoLogRun = 0; // times the auto log was switched on
    // The last closing of the port switched the auto log off (for the message on a loss).
    bool m_closeEndedAutoLog = false;
};

} // namespace hb
