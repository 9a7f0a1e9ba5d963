// What the watch page does with the GPS: the port set-up, the captures of bursts of packets,
// what a decoded fix becomes, the auto log timer and the distance run.

#include "nav/WatchPage.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "nav/GpsMonitorDialog.h"
#include "nav/GpsPort.h"
#include "nav/GpsSource.h"
#include "nav/GpsSourceDialog.h"
#include "nav/Nmea.h"
#include "nav/ReceiveLamp.h"
#include "nav/TripLog.h"
#include "services/LogServices.h"
#include "settings/IniFile.h"
#include <QTimeEdit>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace hb {

void WatchPage::FixNowClick()
{
    m_fixNow->setEnabled(false);
    startCapture();
    if (m_capturing)
        showBusy(GettingGpsData);
}

void WatchPage::startCapture()
{
    if (!m_port.isOpen()) {
        if (m_autoLogOn)
            noPosition(PortClosedMemo);
        closeBusy();
        return;
    }
    m_capture.clear();
    ++m_captureId; // a burst of an earlier capture still waiting to be decoded is dropped
    m_capturing = true;
    m_port.armCapture();
    m_captureWatchdog->start();
}

bool WatchPage::burstComplete() const
{
    const qsizetype n = m_capture.size();
    if (n >= MaxBurst)
        return true;
    if (n < BurstSize)
        return false;
    // The decoder looks at the second to the second-to-last packet.
    for (qsizetype i = 1; i + 1 < n; ++i) {
        const QString& p = m_capture[i];
        if (p.contains(QLatin1String("GGA")) || p.contains(QLatin1String("RMC")) ||
            p.contains(QLatin1String("GLL")))
            return true;
    }
    return false;
}

void WatchPage::CommPortPacket(const QString& packet)
{
    if (!m_capturing)
        return;
    if (!onLatestTrip()) {
        m_capturing = false;
        m_captureWatchdog->stop();
        m_port.disarmCapture();
        whenFree([this, from = origin()] {
            if (stale(from))
                return;
            if (m_autoLogOn)
                cancelAutoLog();
            else
                closeBusy();
        });
        return;
    }
    m_capture << packet;
    if (!burstComplete()) {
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

void WatchPage::finishCapture(const QStringList& burst)
{
    // The date shown on a line is the date of the time it shows: UTC plus the offset.
    const int offset = m_offset->value();
    const QDateTime shown = m_context.app.clock.now().toUTC().addSecs(qint64(offset) * 3600);
    const nmea::DecodeResult fix =
        nmea::decode(burst, keeper(), offset, m_context.app.formats.shortDate(shown.date()));
    dispatchFix(fix);
}

void WatchPage::dispatchFix(const nmea::DecodeResult& fix)
{
    if (!fix.positionFound) {
        noPosition(NoPositionMemo);
        return;
    }
    if (fix.crsLatt)
        field(QStringLiteral("CrsLatt"))->setText(*fix.crsLatt);
    if (fix.crsLong)
        field(QStringLiteral("CrsLong"))->setText(*fix.crsLong);
    if (fix.boatSpd)
        field(QStringLiteral("BoatSpd"))->setText(*fix.boatSpd);
    if (fix.boatCourse)
        field(QStringLiteral("BoatCourse"))->setText(*fix.boatCourse);
    if (fix.entryTime && !m_timeTyped) {
        m_settingTime = true;
        m_time->setTime(*fix.entryTime);
        m_settingTime = false;
        m_fixTimeShown = m_context.app.clock.now();
    }

    IniFile& settings = m_context.app.settings;
    const IniFile::Batch batch(settings); // one replacement of the file for all keys
    const distance::Position vessel{fix.latitude, fix.longitude};
    const bool reset = m_tripResetPending;
    m_tripResetPending = false;
    QString line = fix.logLine;
    if (const auto total = distance::tripDistanceStep(settings, vessel, reset))
        line += QStringLiteral(", Trip Total Distance=") + distance::milesText(*total) +
                QStringLiteral(" NM");

    const QDateTime now = m_context.app.clock.now();
    if (m_distRunStartPending) {
        m_distRunStartPending = false;
        distance::startPeriod(settings, now, distRunHours(), vessel);
    } else if (m_dmgDue) {
        m_dmgDue = false;
        if (const auto dmg = distance::distanceMadeGood(settings, m_context.app.formats, now,
                                                        distRunHours(), vessel, keeper()))
            writeLine(*dmg);
    } else if (m_autoLogOn) {
        writeLine(line);
        m_autoLogTimer->setInterval(intervalMs());
        m_autoLogTimer->start();
    }
    m_port.disarmCapture();
    closeBusy();
    closingStep();
}

void WatchPage::noPosition(const QString& memoLine)
{
    // What the capture was asked for is over; the distance-run timer asks again.
    dropDistRunRequests();
    m_capturing = false;
    m_captureWatchdog->stop();
    m_port.disarmCapture();
    if (m_autoLogOn) {
        switchOff();
        m_memo->appendPlainText(memoLine);
    } else {
        // A fix asked for with the auto log off ("Trip Reset") did not come.
        m_memo->appendPlainText(NoFixMemo);
    }
    closeBusy();
    closingStep();
}

void WatchPage::closingStep()
{
    m_offset->setEnabled(true);
    if (!m_autoLogOn)
        return;
    m_distRun->setEnabled(true);
    m_distRunReset->setEnabled(m_distRun->isChecked());
    if (m_capturing)
        return;
    m_fixNow->setEnabled(true);
    // A capture that another request took over never leaves the auto log waiting for ever.
    if (!m_autoLogTimer->isActive()) {
        m_autoLogTimer->setInterval(intervalMs());
        m_autoLogTimer->start();
    }
}

void WatchPage::AutoLogTimerTimer()
{
    if (!m_autoLogOn) {
        m_autoLogTimer->stop();
        return;
    }
    startCapture();
    m_autoLogTimer->stop();
    m_autoLogTimer->setInterval(intervalMs());
    if (!m_capturing)
        return;
    m_offset->setEnabled(false);
    m_distRun->setEnabled(false);
    m_distRunReset->setEnabled(false);
}

void WatchPage::captureTimedOut()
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

void WatchPage::distRunEnableClick()
{
    IniFile& settings = m_context.app.settings;
    m_distRunReset->setEnabled(true);
    if (!m_distRun->isChecked()) {
        m_dmgTimer->stop();
        // A capture still running for the distance run ends as an auto log fix.
        dropDistRunRequests();
        settings.IniWrite(distance::RunSection, QStringLiteral("DoDistRun"),
                          QStringLiteral("False"));
        return;
    }
    m_dmgTimer->start();
    settings.IniWrite(distance::RunSection, QStringLiteral("DoDistRun"), QStringLiteral("True"));
    if (distance::isDue(settings, m_context.app.formats, m_context.app.clock.now())) {
        m_dmgDue = true;
        startCapture();
        if (m_capturing)
            showBusy(CalculatingDistRun);
        return;
    }
    if (!distance::scheduledEnd(settings, m_context.app.formats)) {
        m_distRunStartPending = true;
        startCapture();
        if (m_capturing)
            showBusy(ResettingDistRun);
    }
}

void WatchPage::DMGTimerTimer()
{
    if (!m_distRun->isChecked()) {
        m_dmgTimer->stop();
        return;
    }
    m_dmgTimer->stop();
    if (!m_dmgDue &&
        distance::isDue(m_context.app.settings, m_context.app.formats, m_context.app.clock.now())) {
        m_dmgDue = true;
        startCapture();
    }
    m_dmgTimer->start();
}

void WatchPage::distRunResetClick()
{
    IniFile& settings = m_context.app.settings;
    const Formats& formats = m_context.app.formats;
    const QDateTime next = distance::periodEnd(m_context.app.clock.now(), distRunHours());
    const QString nextDate = formats.shortDate(next.date());
    const QString nextHour = next.time().toString(QStringLiteral("HH"));
    bool yes = false;
    if (distance::scheduledEnd(settings, formats)) {
        yes = m_context.app.messages.confirm(
            QStringLiteral("Distance Run is being reset!  Currently you have scheduled a distance "
                           "run calculation on ") +
            distance::scheduledDateText(settings, formats) + QStringLiteral(" at ") +
            distance::scheduledTimeText(settings, formats) +
            QStringLiteral(" Hours. Clicking Yes will change this to ") + nextDate +
            QStringLiteral(" at ") + nextHour +
            QStringLiteral(":00 hours.  Do you want to do this?"));
    } else {
        yes = m_context.app.messages.show(
                  Messages::Kind::Warning,
                  QStringLiteral("Distance Run is being reset.  There is currently NO information "
                                 "saved about distance run.  The next distance run log entry will "
                                 "be on ") +
                      nextDate + QStringLiteral(", at ") + nextHour + QStringLiteral(":00 Hours") +
                      QStringLiteral(".  Is this OK?"),
                  Messages::Buttons::YesNo) == Messages::Answer::Yes;
    }
    if (!yes)
        return;
    m_distRunStartPending = true;
    startCapture();
    if (m_capturing)
        showBusy(ResettingDistRun);
    m_dmgTimer->start();
}

void WatchPage::tripResetBtnClick()
{
    if (m_context.app.messages.show(
            Messages::Kind::Warning,
            QStringLiteral("This will reset your total trip distance.  Are you sure you want to do "
                           "this?"),
            Messages::Buttons::YesNo) != Messages::Answer::Yes)
        return;
    m_tripResetPending = true;
    startCapture();
    distance::resetTripTotal(m_context.app.settings);
    if (m_capturing)
        showBusy(GettingGpsData);
}

void WatchPage::DistRunSettingsClick()
{
    m_context.app.messages.information(
        distance::settingsMessage(m_context.app.settings, m_context.app.formats));
}

void WatchPage::GPSPort1Click()
{
    if (!m_context.app.messages.confirm(QStringLiteral(
            "Do you want to enable a Comm port for use with this program?  If you answer NO, the "
            "current Comm port will be disabled!"))) {
        m_port.close();
        m_rxLamp->setRunning(false);
        m_tripReset->setEnabled(false);
        return;
    }
    IniFile& settings = m_context.app.settings;
    const GpsSource current = GpsSource::read(settings);
    std::optional<GpsSource> chosen;
    if (chooseSource) {
        chosen = chooseSource(current);
    } else {
        GpsSourceDialog dialog(current, serialPortChoices(), this);
        if (runDialog)
            runDialog(dialog);
        else
            dialog.exec();
        if (dialog.result() == QDialog::Accepted)
            chosen = dialog.source();
    }
    if (!chosen)
        return;
    chosen->write(settings);
    if (!m_port.open(*chosen)) {
        m_rxLamp->setRunning(false);
        m_tripReset->setEnabled(false);
        m_context.app.messages.error(m_port.lastError());
        return;
    }
    m_rxLamp->setRunning(true);
    m_tripReset->setEnabled(true);
}

void WatchPage::CommData1Click()
{
    if (!m_port.isOpen()) {
        m_context.app.messages.warning(QStringLiteral(
            "You must enable the Comm port with the Options menu before using this!"));
        return;
    }
    const bool wasCapturing = m_capturing;
    m_capturing = false;
    m_captureWatchdog->stop();
    {
        GpsMonitorDialog dialog(m_port, this);
        if (runDialog)
            runDialog(dialog);
        else
            dialog.exec();
    }
    // The monitor took the port over; a capture it stopped starts again from fresh data.
    if (wasCapturing && m_port.isOpen())
        startCapture();
    else if (m_autoLogOn)
        closingStep();
}

void WatchPage::portClosed()
{
    m_rxLamp->setRunning(false);
    if (!m_autoLogOn && !m_capturing) {
        m_closeEndedAutoLog = false;
        m_tripReset->setEnabled(false);
        closeBusy();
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
        m_closeEndedAutoLog = m_autoLogOn;
        if (m_autoLogOn)
            noPosition(PortClosedMemo);
        m_tripReset->setEnabled(false);
        closeBusy();
    });
}

void WatchPage::portLost(const QString& reason)
{
    // Comes after closed(), whose work is queued ahead of this.
    whenFree([this, reason, from = origin()] {
        const bool wasOn = std::exchange(m_closeEndedAutoLog, false);
        if (stale(from))
            return;
        m_context.app.messages.error(
            QStringLiteral("The GPS stopped: ") + reason +
            (wasOn ? QStringLiteral("\r\nAuto Log is switched off.") : QString()) +
            QStringLiteral("\r\nOnce the GPS is back, choose it again with \"GPS Port Setup\" in "
                           "the Options menu."));
    });
}

void WatchPage::lineError(const QString& what)
{
    whenFree([this, what, from = origin()] {
        if (stale(from) || !m_autoLogOn)
            return;
        switchOff();
        m_memo->appendPlainText(QStringLiteral("Auto Log turned off! GPS line error: ") + what);
    });
}

} // namespace hb
