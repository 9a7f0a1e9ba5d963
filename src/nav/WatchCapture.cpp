// The watch page's GPS commands: the port set-up and the monitor, a fix asked for, the distance
// run and the trip distance; and how a fix is shown. The auto log does the GPS work.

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
#include <QTimeEdit>
#include <QTimer>

namespace hb {

void WatchPage::FixNowClick()
{
    m_autoLog->fixNow();
}

void WatchPage::AutoLogTimerTimer()
{
    m_autoLog->autoLogTick();
}

void WatchPage::DMGTimerTimer()
{
    m_autoLog->distRunTick();
}

void WatchPage::captureTimedOut()
{
    m_autoLog->captureTimedOut();
}

void WatchPage::distRunEnableClick()
{
    m_autoLog->distRunSwitched(m_distRun->isChecked());
}

void WatchPage::showFix(const nmea::DecodeResult& fix)
{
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
    m_autoLog->resetDistRun();
}

void WatchPage::tripResetBtnClick()
{
    if (m_context.app.messages.show(
            Messages::Kind::Warning,
            QStringLiteral("This will reset your total trip distance.  Are you sure you want to do "
                           "this?"),
            Messages::Buttons::YesNo) != Messages::Answer::Yes)
        return;
    m_autoLog->resetTrip();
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
    const bool wasCapturing = m_autoLog->pauseCapture();
    {
        GpsMonitorDialog dialog(m_port, this);
        if (runDialog)
            runDialog(dialog);
        else
            dialog.exec();
    }
    // The monitor took the port over; a capture it stopped starts again from fresh data.
    m_autoLog->resumeAfterMonitor(wasCapturing);
}

} // namespace hb
