#include "nav/AutoLog.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "logdb/LogError.h"
#include "nav/DistanceRun.h"
#include "nav/GpsPort.h"
#include "nav/GpsSource.h"
#include "nav/TripLog.h"
#include "pages/CommandGuard.h"
#include "settings/IniFile.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace hb {

using Control = AutoLogView::Control;

const QString AutoLog::CanceledMessage = QStringLiteral(
    "Auto Logging has been canceled because user moved to a Trip Log page other than the last "
    "or most recent Trip Log page.");
const QString AutoLog::NoPositionMemo =
    QStringLiteral("Auto Log paused: invalid or no position data. It goes on by itself when "
                   "fixes come back.");
const QString AutoLog::NoDataMemo =
    QStringLiteral("Auto Log paused: no data came from the GPS for 30 seconds. It goes on by "
                   "itself when fixes come back.");
const QString AutoLog::ResumedMemo =
    QStringLiteral("Auto Log going on: the GPS gives fixes again.");
const QString AutoLog::PortClosedMemo =
    QStringLiteral("Auto Log turned off! The GPS port was closed!");
const QString AutoLog::NoFixMemo =
    QStringLiteral("No position came from the GPS; the trip distance starts at the next fix.");
const QString AutoLog::GettingGpsData = QStringLiteral("Getting GPS Data");
const QString AutoLog::ResettingDistRun = QStringLiteral("Reset Dist Run");
const QString AutoLog::CalculatingDistRun = QStringLiteral("Calculating Dist Run");

namespace {

const QString AutoLogSection = QStringLiteral("AutoLogON");
const QString True = QStringLiteral("True");
const QString False = QStringLiteral("False");

} // namespace

AutoLog::AutoLog(AppContext& app, TripLog& trips, GpsPort& port, AutoLogView& view, QObject* parent)
    : QObject(parent), m_app(app), m_trips(trips), m_port(port), m_view(view)
{
    m_autoLogTimer = new QTimer(this);
    m_autoLogTimer->setInterval(FirstFixDelayMs);
    // A tick that waits for a dialog is not queued again by the ticks after it.
    connect(m_autoLogTimer, &QTimer::timeout, this, [this] {
        if (std::exchange(m_autoLogTickWaiting, true))
            return;
        whenFree([this] {
            m_autoLogTickWaiting = false;
            autoLogTick();
        });
    });
    m_dmgTimer = new QTimer(this);
    m_dmgTimer->setInterval(DistRunTickMs);
    connect(m_dmgTimer, &QTimer::timeout, this, [this] {
        if (std::exchange(m_dmgTickWaiting, true))
            return;
        whenFree([this] {
            m_dmgTickWaiting = false;
            distRunTick();
        });
    });
    m_captureWatchdog = new QTimer(this);
    m_captureWatchdog->setSingleShot(true);
    m_captureWatchdog->setInterval(CaptureTimeoutMs);
    connect(m_captureWatchdog, &QTimer::timeout, this, &AutoLog::captureTimedOut);
    m_deferTimer = new QTimer(this);
    m_deferTimer->setInterval(250);
    connect(m_deferTimer, &QTimer::timeout, this, &AutoLog::runDeferred);

    connect(&m_port, &GpsPort::capturePacket, this, &AutoLog::packet);
    connect(&m_port, &GpsPort::closed, this, &AutoLog::portClosed);
    connect(&m_port, &GpsPort::lost, this, &AutoLog::portLost);
    connect(&m_port, &GpsPort::lineError, this, &AutoLog::lineError);
    // Lines held for a trip being edited that could not be written afterwards are listed
    // where the watch keeper sees them.
    connect(&m_trips.notes(), &TripNotes::notWritten, this,
            [this](const QStringList& lines, const QString& reason) {
                for (const QString& line : lines)
                    m_view.addMemoLine(QStringLiteral("Not written (") + reason +
                                       QStringLiteral("): ") + line);
            });
}

AutoLog::~AutoLog() = default;

int AutoLog::intervalMs()
{
    return m_view.intervalMinutes() * 60000;
}

bool AutoLog::writeLine(const QString& line)
{
    TripNotes::Outcome outcome = TripNotes::Outcome::NoTrip;
    try {
        outcome = m_trips.notes().append(line);
    } catch (const LogError& e) {
        // Listed where the watch keeper sees it; the auto log goes on.
        m_view.addMemoLine(QStringLiteral("Not written (") + e.text() + QStringLiteral("): ") +
                           line);
        return false;
    }
    switch (outcome) {
    case TripNotes::Outcome::NoTrip:
        m_view.addMemoLine(QStringLiteral("Not written, the log has no trip: ") + line);
        return false;
    case TripNotes::Outcome::Queued:
        m_view.addMemoLine(line + QStringLiteral(" (written when the trip being edited is "
                                                 "saved or cancelled)"));
        return true;
    case TripNotes::Outcome::Written:
        break;
    }
    m_view.addMemoLine(line);
    return true;
}

void AutoLog::switchOn()
{
    const int minutes = m_view.intervalMinutes();
    ++m_autoLogRun;
    m_autoLogTimer->setInterval(FirstFixDelayMs);
    m_autoLogTimer->start();
    m_on = true;
    m_view.enable(Control::TripReset, true);
    IniFile& s = m_app.settings;
    {
        const IniFile::Batch batch(s); // one replacement of the file for all keys
        s.IniWrite(AutoLogSection, QStringLiteral("IsOn"), True);
        s.IniWrite(AutoLogSection, QStringLiteral("Interval"), QString::number(minutes));
        s.IniWrite(AutoLogSection, QStringLiteral("WatchPerson"), m_view.keeper());
        s.IniWrite(AutoLogSection, QStringLiteral("ComNum"), m_port.source().describe());
        s.IniWrite(AutoLogSection, QStringLiteral("TurnBkOn"), True);
    }
    m_view.lightEnabledLamp(true);
    m_view.showBusy(GettingGpsData);
    m_trips.setAutoLogRunning(true);
}

void AutoLog::switchOff()
{
    m_paused = false;
    m_autoLogTimer->stop();
    m_autoLogTimer->setInterval(FirstFixDelayMs);
    m_port.disarmCapture();
    m_capturing = false;
    m_captureWatchdog->stop();
    switchOffDistRun();
    m_view.enable(Control::TripReset, m_port.isOpen());
    const bool wasOn = m_on;
    m_on = false;
    m_view.clearMemo();
    IniFile& s = m_app.settings;
    {
        const IniFile::Batch batch(s); // one replacement of the file for all keys
        s.IniWrite(AutoLogSection, QStringLiteral("IsOn"), False);
        s.IniWrite(AutoLogSection, QStringLiteral("TurnBkOn"), False);
        s.IniWrite(distance::RunSection, QStringLiteral("DoDistRun"), False);
    }
    m_view.lightEnabledLamp(false);
    m_view.enable(Control::FixNow, false);
    m_view.enable(Control::Offset, true);
    m_view.closeBusy();
    m_view.untickAutoLog();
    if (wasOn)
        m_trips.setAutoLogRunning(false);
}

void AutoLog::dropDistRunRequests()
{
    // A period start or a distance made good waiting for its fix: the next fix is then an
    // ordinary auto log line.
    m_distRunStartPending = false;
    m_dmgDue = false;
}

void AutoLog::switchOffDistRun()
{
    m_dmgTimer->stop();
    dropDistRunRequests();
    m_view.untickDistRun();
    m_view.enable(Control::DistRun, false);
    m_view.enable(Control::DistRunReset, false);
}

void AutoLog::cancel()
{
    switchOff();
    m_app.messages.error(CanceledMessage);
}

void AutoLog::fixNow()
{
    m_view.enable(Control::FixNow, false);
    startCapture();
    if (m_capturing)
        m_view.showBusy(GettingGpsData);
}

void AutoLog::startCapture()
{
    if (!m_port.isOpen()) {
        if (m_on)
            noPosition(PortClosedMemo, false);
        m_view.closeBusy();
        return;
    }
    m_capture.clear();
    ++m_captureId; // a burst of an earlier capture still waiting to be decoded is dropped
    m_capturing = true;
    m_port.armCapture();
    m_captureWatchdog->start();
}

void AutoLog::packet(const QString& packet)
{
    if (!m_capturing)
        return;
    if (!m_trips.showsLatestTrip()) {
        m_capturing = false;
        m_captureWatchdog->stop();
        m_port.disarmCapture();
        whenFree([this, from = origin()] {
            if (stale(from))
                return;
            if (m_on)
                cancel();
            else
                m_view.closeBusy();
        });
        return;
    }
    m_capture << packet;
    if (!nmea::burstComplete(m_capture)) {
        m_captureWatchdog->start();
        m_port.armCapture();
        return;
    }
    m_capturing = false;
    m_captureWatchdog->stop();
    // Decoded once no dialog is open; by then another capture may have started, and this
    // burst is no longer the one asked for.
    whenFree([this, burst = m_capture, id = m_captureId] {
        if (id == m_captureId && !m_capturing)
            finishCapture(burst);
    });
}

void AutoLog::finishCapture(const QStringList& burst)
{
    // The date shown on a line is the date of the time it shows: UTC plus the offset.
    const int offset = m_view.utcOffset();
    const QDateTime shown = m_app.clock.now().toUTC().addSecs(qint64(offset) * 3600);
    const nmea::DecodeResult fix =
        nmea::decode(burst, m_view.keeper(), offset, m_app.formats.shortDate(shown.date()));
    dispatchFix(fix);
}

void AutoLog::dispatchFix(const nmea::DecodeResult& fix)
{
    // A void fix, one at 0° 0° and one farther from the last than a vessel sails in the time
    // between are not positions of the vessel.
    m_fixCheck.setMaxKnots(nmea::maxFixKnots(m_app.settings));
    switch (m_fixCheck.check(fix, m_app.clock.now())) {
    case nmea::FixCheck::Verdict::Use:
        if (std::exchange(m_paused, false))
            m_view.addMemoLine(ResumedMemo);
        break;
    case nmea::FixCheck::Verdict::Jump:
        skipJump(fix);
        return;
    default:
        noPosition(NoPositionMemo);
        return;
    }
    m_view.showFix(fix);

    IniFile& settings = m_app.settings;
    {
        const IniFile::Batch batch(settings); // one replacement of the file for all keys
        const distance::Position vessel{fix.latitude, fix.longitude};
        const bool reset = std::exchange(m_tripResetPending, false);
        QString line = fix.logLine;
        if (const auto total = distance::tripDistanceStep(settings, vessel, reset))
            line += QStringLiteral(", Trip Total Distance=") + distance::milesText(*total) +
                    QStringLiteral(" NM");

        const QDateTime now = m_app.clock.now();
        if (m_distRunStartPending) {
            m_distRunStartPending = false;
            distance::startPeriod(settings, now, m_view.distRunHours(), vessel);
        } else if (m_dmgDue) {
            m_dmgDue = false;
            if (const auto dmg = distance::distanceMadeGood(
                    settings, m_app.formats, now, m_view.distRunHours(), vessel, m_view.keeper()))
                writeLine(*dmg);
        } else if (m_on) {
            writeLine(line);
            m_autoLogTimer->setInterval(intervalMs());
            m_autoLogTimer->start();
        }
    }
    m_port.disarmCapture();
    m_view.closeBusy();
    closingStep();
}

void AutoLog::pause(const QString& memoLine)
{
    // A gap in the fixes (a receiver that lost the sky, a loose plug) pauses the auto log: the
    // gap goes into the trip notes once, and the capture is tried again every minute (or at
    // the interval, when shorter) until fixes come back.
    if (!m_paused) {
        m_paused = true;
        const int offset = m_view.utcOffset();
        const QDateTime shown = m_app.clock.now().toUTC().addSecs(qint64(offset) * 3600);
        writeLine(m_view.keeper() + QStringLiteral(": ") + m_app.formats.shortDate(shown.date()) +
                  QStringLiteral(", no GPS fix from ") + shown.toString(QStringLiteral("HH:mm")) +
                  (offset == 0 ? QStringLiteral(" UTC") : QStringLiteral(" LOC")));
        m_view.addMemoLine(memoLine);
    }
    m_autoLogTimer->setInterval(std::min(PausedRetryMs, intervalMs()));
    m_autoLogTimer->start();
}

void AutoLog::skipJump(const nmea::DecodeResult& fix)
{
    // Most likely a sentence garbled past its checksum or a receiver's glitch: the position
    // is not written and the auto log goes on at its next interval.
    dropDistRunRequests();
    m_capturing = false;
    m_captureWatchdog->stop();
    m_port.disarmCapture();
    m_view.addMemoLine(
        QStringLiteral("GPS position %1 %2 not used: %3 NM from the last fix, faster than a "
                       "vessel sails.")
            .arg(fix.crsLatt.value_or(QString()), fix.crsLong.value_or(QString()),
                 QString::number(m_fixCheck.lastJumpNm(), 'f', 1)));
    if (m_on) {
        m_autoLogTimer->setInterval(intervalMs());
        m_autoLogTimer->start();
    }
    m_view.closeBusy();
    closingStep();
}

void AutoLog::noPosition(const QString& memoLine, bool mayPause)
{
    // What the capture was asked for is over; the distance-run timer asks again.
    dropDistRunRequests();
    m_capturing = false;
    m_captureWatchdog->stop();
    m_port.disarmCapture();
    if (m_on && mayPause) {
        pause(memoLine);
    } else if (m_on) {
        switchOff();
        m_view.addMemoLine(memoLine);
    } else {
        // A fix asked for with the auto log off ("Trip Reset") did not come.
        m_view.addMemoLine(NoFixMemo);
    }
    m_view.closeBusy();
    closingStep();
}

void AutoLog::closingStep()
{
    m_view.enable(Control::Offset, true);
    if (!m_on)
        return;
    m_view.enable(Control::DistRun, true);
    m_view.enable(Control::DistRunReset, m_view.distRunChecked());
    if (m_capturing)
        return;
    m_view.enable(Control::FixNow, true);
    // A capture that another request took over never leaves the auto log waiting for ever.
    if (!m_autoLogTimer->isActive()) {
        m_autoLogTimer->setInterval(intervalMs());
        m_autoLogTimer->start();
    }
}

void AutoLog::autoLogTick()
{
    if (!m_on) {
        m_autoLogTimer->stop();
        return;
    }
    startCapture();
    m_autoLogTimer->stop();
    m_autoLogTimer->setInterval(intervalMs());
    if (!m_capturing)
        return;
    m_view.enable(Control::Offset, false);
    m_view.enable(Control::DistRun, false);
    m_view.enable(Control::DistRunReset, false);
}

void AutoLog::captureTimedOut()
{
    if (!m_capturing)
        return;
    m_capturing = false;
    m_port.disarmCapture();
    whenFree([this, id = m_captureId] {
        if (id == m_captureId && !m_capturing) // no other capture started meanwhile
            noPosition(NoDataMemo);
    });
}

void AutoLog::distRunSwitched(bool on)
{
    IniFile& settings = m_app.settings;
    m_view.enable(Control::DistRunReset, true);
    if (!on) {
        m_dmgTimer->stop();
        // A capture still running for the distance run ends as an auto log fix.
        dropDistRunRequests();
        settings.IniWrite(distance::RunSection, QStringLiteral("DoDistRun"), False);
        return;
    }
    m_dmgTimer->start();
    settings.IniWrite(distance::RunSection, QStringLiteral("DoDistRun"), True);
    if (distance::isDue(settings, m_app.formats, m_app.clock.now())) {
        m_dmgDue = true;
        startCapture();
        if (m_capturing)
            m_view.showBusy(CalculatingDistRun);
        return;
    }
    if (!distance::scheduledEnd(settings, m_app.formats)) {
        m_distRunStartPending = true;
        startCapture();
        if (m_capturing)
            m_view.showBusy(ResettingDistRun);
    }
}

void AutoLog::distRunTick()
{
    if (!m_view.distRunChecked()) {
        m_dmgTimer->stop();
        return;
    }
    m_dmgTimer->stop();
    if (!m_dmgDue && distance::isDue(m_app.settings, m_app.formats, m_app.clock.now())) {
        m_dmgDue = true;
        startCapture();
    }
    m_dmgTimer->start();
}

void AutoLog::resetDistRun()
{
    m_distRunStartPending = true;
    startCapture();
    if (m_capturing)
        m_view.showBusy(ResettingDistRun);
    m_dmgTimer->start();
}

void AutoLog::resetTrip()
{
    m_tripResetPending = true;
    startCapture();
    distance::resetTripTotal(m_app.settings);
    if (m_capturing)
        m_view.showBusy(GettingGpsData);
}

bool AutoLog::pauseCapture()
{
    const bool wasCapturing = std::exchange(m_capturing, false);
    m_captureWatchdog->stop();
    return wasCapturing;
}

void AutoLog::resumeAfterMonitor(bool wasCapturing)
{
    if (wasCapturing && m_port.isOpen())
        startCapture();
    else if (m_on)
        closingStep();
}

void AutoLog::portClosed()
{
    m_view.showReceiving(false);
    if (!m_on && !m_capturing) {
        m_closeEndedAutoLog = false;
        m_view.enable(Control::TripReset, false);
        m_view.closeBusy();
        return;
    }
    m_capturing = false;
    m_captureWatchdog->stop();
    whenFree([this, from = origin()] {
        m_closeEndedAutoLog = false;
        if (stale(from)) {
            // The port was opened again meanwhile: a capture the closing ended is asked for
            // again at the next tick.
            closingStep();
            return;
        }
        m_closeEndedAutoLog = m_on;
        if (m_on)
            noPosition(PortClosedMemo, false);
        m_view.enable(Control::TripReset, false);
        m_view.closeBusy();
    });
}

void AutoLog::portLost(const QString& reason)
{
    // Comes after closed(), whose work is queued ahead of this.
    whenFree([this, reason, from = origin()] {
        const bool wasOn = std::exchange(m_closeEndedAutoLog, false);
        if (stale(from))
            return;
        m_app.messages.error(
            QStringLiteral("The GPS stopped: ") + reason +
            (wasOn ? QStringLiteral("\r\nAuto Log is switched off.") : QString()) +
            QStringLiteral("\r\nOnce the GPS is back, choose it again with \"GPS Port Setup\" in "
                           "the Options menu."));
    });
}

void AutoLog::lineError(const QString& what)
{
    whenFree([this, what, from = origin()] {
        if (stale(from) || !m_on)
            return;
        switchOff();
        m_view.addMemoLine(QStringLiteral("Auto Log turned off! GPS line error: ") + what);
    });
}

void AutoLog::whenFree(std::function<void()> work)
{
    m_deferred.push_back(std::move(work));
    if (std::exchange(m_runPosted, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_runPosted = false;
            runDeferred();
        },
        Qt::QueuedConnection);
}

void AutoLog::runDeferred()
{
    // Work that shows a message runs an event loop: nothing else runs before it is done.
    if (m_jobRunning)
        return;
    while (!m_deferred.empty()) {
        if (m_view.dialogOpen()) {
            if (!m_deferTimer->isActive())
                m_deferTimer->start();
            return;
        }
        std::function<void()> work = std::move(m_deferred.front());
        m_deferred.pop_front();
        m_jobRunning = true;
        runCommand(m_app.messages, work);
        m_jobRunning = false;
    }
    m_deferTimer->stop();
}

AutoLog::Origin AutoLog::origin() const
{
    return {m_port.session(), m_autoLogRun};
}

bool AutoLog::stale(const Origin& o) const
{
    return o.session != m_port.session() || o.autoLogRun != m_autoLogRun;
}

void AutoLog::programClosing()
{
    IniFile& s = m_app.settings;
    {
        const IniFile::Batch batch(s); // one replacement of the file for all keys
        s.IniWrite(distance::RunSection, QStringLiteral("DoDistRun"), False);
        s.IniWrite(AutoLogSection, QStringLiteral("TurnBkOn"), False);
        s.IniWrite(AutoLogSection, QStringLiteral("IsOn"), False);
    }
    m_port.close();
}

} // namespace hb
