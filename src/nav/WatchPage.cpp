#include "nav/WatchPage.h"

#include "common/AppContext.h"
#include "common/BusyWindow.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "nav/GpsPort.h"
#include "nav/GpsSource.h"
#include "nav/ReceiveLamp.h"
#include "nav/TripLog.h"
#include "nav/TripRules.h"
#include "nav/WatchEntry.h"
#include "pages/CommandGuard.h"
#include "services/LogServices.h"
#include "settings/IniFile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace hb {

const QString WatchPage::CanceledMessage = QStringLiteral(
    "Auto Logging has been canceled because user moved to a Trip Log page other than the last "
    "or most recent Trip Log page.");
const QString WatchPage::NotLatestForEntry = QStringLiteral(
    "You can only use the Watchman page on the most recent (last page) of your Trip Log!");
const QString WatchPage::NoPositionMemo =
    QStringLiteral("Auto Log turned off! Invalid or No position data!");
const QString WatchPage::NoDataMemo =
    QStringLiteral("Auto Log turned off! No data came from the GPS for 30 seconds!");
const QString WatchPage::PortClosedMemo =
    QStringLiteral("Auto Log turned off! The GPS port was closed!");

const QString WatchPage::NoFixMemo =
    QStringLiteral("No position came from the GPS; the trip distance starts at the next fix.");
const QString WatchPage::GettingGpsData = QStringLiteral("Getting GPS Data");
const QString WatchPage::ResettingDistRun = QStringLiteral("Reset Dist Run");
const QString WatchPage::CalculatingDistRun = QStringLiteral("Calculating Dist Run");

namespace {

const QString AutoLogSection = QStringLiteral("AutoLogON");
const QString True = QStringLiteral("True");
const QString False = QStringLiteral("False");

} // namespace

WatchPage::WatchPage(PageContext& context, QWidget* parent)
    : WatchPage(context, std::make_unique<GpsPort>(), parent)
{}

WatchPage::WatchPage(PageContext& context, std::unique_ptr<GpsPort> port, QWidget* parent)
    : WatchPage(context, *port, parent)
{
    m_ownPort = std::move(port);
}

WatchPage::WatchPage(PageContext& context, GpsPort& port, QWidget* parent)
    : QWidget(parent), m_context(context), m_port(port)
{
    setObjectName(QStringLiteral("WatchMan"));
    setAccessibleName(QStringLiteral("Watch"));
    build();
    // Lines held for a trip being edited that could not be written afterwards are listed
    // where the watch keeper sees them.
    connect(&m_context.logs.trips().notes(), &TripNotes::notWritten, this,
            [this](const QStringList& lines, const QString& reason) {
                for (const QString& line : lines)
                    m_memo->appendPlainText(QStringLiteral("Not written (") + reason +
                                            QStringLiteral("): ") + line);
            });

    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &WatchPage::updateClock);
    m_clockTimer->start();

    m_autoLogTimer = new QTimer(this);
    m_autoLogTimer->setInterval(FirstFixDelayMs);
    // A tick that waits for a dialog is not queued again by the ticks after it.
    connect(m_autoLogTimer, &QTimer::timeout, this, [this] {
        if (std::exchange(m_autoLogTickWaiting, true))
            return;
        whenFree([this] {
            m_autoLogTickWaiting = false;
            AutoLogTimerTimer();
        });
    });
    m_dmgTimer = new QTimer(this);
    m_dmgTimer->setInterval(DistRunTickMs);
    connect(m_dmgTimer, &QTimer::timeout, this, [this] {
        if (std::exchange(m_dmgTickWaiting, true))
            return;
        whenFree([this] {
            m_dmgTickWaiting = false;
            DMGTimerTimer();
        });
    });
    m_captureWatchdog = new QTimer(this);
    m_captureWatchdog->setSingleShot(true);
    m_captureWatchdog->setInterval(CaptureTimeoutMs);
    connect(m_captureWatchdog, &QTimer::timeout, this, &WatchPage::captureTimedOut);
    m_deferTimer = new QTimer(this);
    m_deferTimer->setInterval(250);
    connect(m_deferTimer, &QTimer::timeout, this, &WatchPage::runDeferred);

    connect(&m_port, &GpsPort::capturePacket, this, &WatchPage::CommPortPacket);
    connect(&m_port, &GpsPort::closed, this, &WatchPage::portClosed);
    connect(&m_port, &GpsPort::lost, this, &WatchPage::portLost);
    connect(&m_port, &GpsPort::lineError, this, &WatchPage::lineError);
    m_rxLamp->attach(&m_port);
    m_rxLamp->setRunning(m_port.isOpen());
    updateClock();
}

WatchPage::~WatchPage()
{
    delete m_busy;
}

bool WatchPage::busyShown() const
{
    return m_busy && m_busy->isVisible();
}

QString WatchPage::busyText() const
{
    return m_busy && m_busy->isVisible() ? m_busy->property("message").toString() : QString();
}

QString WatchPage::keeper() const
{
    return m_name->text().trimmed();
}

void WatchPage::showStep()
{
    // The places of the trip the entries go to: the latest of the whole log.
    m_from->clear();
    m_to->clear();
    if (LogConnection* log = m_context.app.log; log && log->isOpen()) {
        if (const auto places = m_context.logs.trips().latestPlaces()) {
            m_from->setText(places->first);
            m_to->setText(places->second);
        }
    }
    const QDateTime now = m_context.app.clock.now();
    m_date->setDisplayFormat(m_context.app.formats.shortDatePattern());
    m_date->setDate(now.date());
    m_timeTyped = false;
    m_dateTyped = false;
    updateClock();
    if (m_name->text().isEmpty())
        startingTexts();
    const bool metric = m_context.host.metric();
    for (const char* name : {"WaveUnit", "WaveUnit2"})
        findChild<QLabel*>(QString::fromLatin1(name))
            ->setText(metric ? QStringLiteral("M") : QStringLiteral("Ft"));
    findChild<QLabel*>(QStringLiteral("TempUnit"))
        ->setText(metric ? QStringLiteral("C") : QStringLiteral("F"));
    m_context.host.setStatusText(
        QStringLiteral("Keep the log of the current trip while under way"));
}

bool WatchPage::onLatestTrip() const
{
    return m_context.logs.trips().showsLatestTrip();
}

void WatchPage::AddToNotesClick()
{
    if (!onLatestTrip()) {
        m_context.app.messages.error(NotLatestForEntry);
        return;
    }
    if (keeper().isEmpty())
        return;
    WatchFields f;
    f.name = keeper();
    const auto text = [this](const char* name) { return field(QString::fromLatin1(name))->text(); };
    f.latitude = text("CrsLatt");
    f.longitude = text("CrsLong");
    f.speed = text("BoatSpd");
    f.course = text("BoatCourse");
    f.windSpeed = text("CrsWindSpd");
    f.windSpeed2 = text("CrsWindSpd2");
    f.windDirection = text("CrsWindDir");
    f.waveHeight = text("WaveHt");
    f.waveHeight2 = text("WaveHt2");
    f.waveDirection = text("WaveDir");
    f.clouds = text("CrsClouds");
    f.humidity = text("CrsHumid");
    f.barometer = text("CrsBarom");
    f.conditions = conditionChoices().value(m_conditions->checkedId(), QStringLiteral("None"));
    f.notes = m_entryNotes->toPlainText();
    writeLine(watchEntryLine(f, m_context.app.formats.shortDate(m_date->date()),
                             m_time->time().toString(QStringLiteral("HH:mm"))));
    // The clock sets the date and time again for the next entry.
    m_timeTyped = false;
    m_dateTyped = false;
    updateClock();
}

bool WatchPage::writeLine(const QString& line)
{
    TripNotes::Outcome outcome = TripNotes::Outcome::NoTrip;
    try {
        outcome = m_context.logs.trips().notes().append(line);
    } catch (const LogError& e) {
        // Listed where the watch keeper sees it; the auto log goes on.
        m_memo->appendPlainText(QStringLiteral("Not written (") + e.text() + QStringLiteral("): ") +
                                line);
        return false;
    }
    switch (outcome) {
    case TripNotes::Outcome::NoTrip:
        m_memo->appendPlainText(QStringLiteral("Not written, the log has no trip: ") + line);
        return false;
    case TripNotes::Outcome::Queued:
        m_memo->appendPlainText(line + QStringLiteral(" (written when the trip being edited is "
                                                      "saved or cancelled)"));
        return true;
    case TripNotes::Outcome::Written:
        break;
    }
    m_memo->appendPlainText(line);
    return true;
}

int WatchPage::intervalMs()
{
    bool changed = false;
    const int minutes = boundedLogInterval(m_logTime->value(), &changed);
    if (changed) {
        m_switching = true;
        m_logTime->setValue(minutes);
        m_switching = false;
    }
    return minutes * 60000;
}

int WatchPage::distRunHours() const
{
    return boundedDistRunHours(m_distRunHrs->value());
}

void WatchPage::AutoLogChkClick()
{
    const auto refuse = [this](Messages::Kind kind, const QString& text) {
        m_context.app.messages.show(kind, text, Messages::Buttons::Ok);
        m_switching = true;
        m_autoLogChk->setChecked(false);
        m_switching = false;
    };
    if (!m_autoLogChk->isChecked()) {
        switchOff();
        return;
    }
    if (m_autoLogOn)
        return;
    if (keeper().isEmpty()) {
        refuse(Messages::Kind::Warning,
               QStringLiteral("You must enter a watch standers name in the \"Name\" field before "
                              "using this option!"));
        return;
    }
    if (!m_port.isOpen()) {
        refuse(Messages::Kind::Warning, QStringLiteral("You must setup the GPS port with the "
                                                       "Options menu before using this!"));
        return;
    }
    if (!onLatestTrip()) {
        refuse(
            Messages::Kind::Error,
            QStringLiteral("You can only use Auto Log on the most recent entry in the Trip Log!"));
        return;
    }
    intervalMs();
    ++m_autoLogRun;
    m_autoLogTimer->setInterval(FirstFixDelayMs);
    m_autoLogTimer->start();
    m_autoLogOn = true;
    m_tripReset->setEnabled(true);
    IniFile& s = m_context.app.settings;
    const IniFile::Batch batch(s); // one replacement of the file for all keys
    s.IniWrite(AutoLogSection, QStringLiteral("IsOn"), True);
    s.IniWrite(AutoLogSection, QStringLiteral("Interval"), QString::number(m_logTime->value()));
    s.IniWrite(AutoLogSection, QStringLiteral("WatchPerson"), keeper());
    s.IniWrite(AutoLogSection, QStringLiteral("ComNum"), m_port.source().describe());
    s.IniWrite(AutoLogSection, QStringLiteral("TurnBkOn"), True);
    lightEnabledLamp(true);
    showBusy(GettingGpsData);
    m_context.logs.trips().setAutoLogRunning(true);
}

void WatchPage::switchOff()
{
    m_autoLogTimer->stop();
    m_autoLogTimer->setInterval(FirstFixDelayMs);
    m_port.disarmCapture();
    m_capturing = false;
    m_captureWatchdog->stop();
    switchOffDistRun();
    m_tripReset->setEnabled(m_port.isOpen());
    const bool wasOn = m_autoLogOn;
    m_autoLogOn = false;
    m_memo->clear();
    IniFile& s = m_context.app.settings;
    const IniFile::Batch batch(s); // one replacement of the file for all keys
    s.IniWrite(AutoLogSection, QStringLiteral("IsOn"), False);
    s.IniWrite(AutoLogSection, QStringLiteral("TurnBkOn"), False);
    s.IniWrite(distance::RunSection, QStringLiteral("DoDistRun"), False);
    lightEnabledLamp(false);
    m_fixNow->setEnabled(false);
    m_offset->setEnabled(true);
    closeBusy();
    if (m_autoLogChk->isChecked()) {
        m_switching = true;
        m_autoLogChk->setChecked(false);
        m_switching = false;
    }
    if (wasOn)
        m_context.logs.trips().setAutoLogRunning(false);
}

void WatchPage::dropDistRunRequests()
{
    // A period start or a distance made good waiting for its fix: the next fix is then an
    // ordinary auto log line.
    m_distRunStartPending = false;
    m_dmgDue = false;
}

void WatchPage::switchOffDistRun()
{
    m_dmgTimer->stop();
    dropDistRunRequests();
    m_switching = true;
    m_distRun->setChecked(false);
    m_switching = false;
    m_distRun->setEnabled(false);
    m_distRunReset->setEnabled(false);
}

void WatchPage::cancelAutoLog()
{
    switchOff();
    m_context.app.messages.error(CanceledMessage);
}

void WatchPage::LogTimeExit()
{
    if (m_switching)
        return;
    bool changed = false;
    const int minutes = boundedLogInterval(m_logTime->value(), &changed);
    if (!changed)
        return;
    m_switching = true;
    m_logTime->setValue(minutes);
    m_switching = false;
    m_context.app.messages.error(QStringLiteral(
        "You MUST enter a value between 30 and 240 minutes for the Time Between Entries!"));
}

bool WatchPage::informOnce(bool& on, const QString& text)
{
    if (!on)
        return false;
    if (m_context.app.messages.show(Messages::Kind::Information, text,
                                    Messages::Buttons::OkIgnore) == Messages::Answer::Ignore)
        on = false;
    return true;
}

void WatchPage::LogTimeChange()
{
    if (m_switching || !m_autoLogChk->isChecked())
        return;
    informOnce(m_tellInterval,
               QStringLiteral("The interval between Auto Log entries will only change AFTER the "
                              "NEXT log entry!  Click \"Ignore\" to NOT show this message again."));
}

void WatchPage::UoffsetChange()
{
    if (m_switching || !m_autoLogChk->isChecked())
        return;
    informOnce(m_tellOffset,
               QStringLiteral("Changes to UTC Offset will be shown when the NEXT Auto Log entry is "
                              "made.  Click the \"Ignore\" button if you do not wish to see this "
                              "message again."));
}

void WatchPage::distRunHrsChange()
{
    if (m_switching || !m_distRun->isChecked())
        return;
    informOnce(m_tellDistRunHours,
               QStringLiteral("The interval between Distance Run log entries will ONLY change if "
                              "you ALSO click the Dist. Run Reset button.  Click the \"Ignore\" "
                              "button here if you do not want to see this dialog again."));
}

void WatchPage::distRunHrsExit()
{
    if (m_switching)
        return;
    bool changed = false;
    const int hours = boundedDistRunHours(m_distRunHrs->value(), &changed);
    if (!changed)
        return;
    m_switching = true;
    m_distRunHrs->setValue(hours);
    m_switching = false;
    m_context.app.messages.warning(QStringLiteral(
        "You MUST enter a value between 24 and 48 hours for the Time between Distance Run Hrs!"));
}

void WatchPage::showBusy(const QString& text)
{
    if (!m_busy) {
        m_busy = new BusyWindow(text, window());
    } else {
        delete m_busy;
        m_busy = new BusyWindow(text, window());
    }
    m_busy->setProperty("message", text);
    m_busy->showCentred();
}

void WatchPage::closeBusy()
{
    if (m_busy)
        m_busy->hide();
}

bool WatchPage::dialogOpen() const
{
    if (modalOpen)
        return modalOpen();
    if (QApplication::activeModalWidget())
        return true;
    // A log operation (open, backup, new log) shows its busy window and runs the event loop
    // while it works: nothing is written into the log meanwhile.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [this](QWidget* w) {
        return w != m_busy && w->isVisible() && qobject_cast<BusyWindow*>(w);
    });
}

void WatchPage::whenFree(std::function<void()> work)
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

void WatchPage::runDeferred()
{
    // Work that shows a message runs an event loop: nothing else runs before it is done.
    if (m_jobRunning)
        return;
    while (!m_deferred.empty()) {
        if (dialogOpen()) {
            if (!m_deferTimer->isActive())
                m_deferTimer->start();
            return;
        }
        std::function<void()> work = std::move(m_deferred.front());
        m_deferred.pop_front();
        m_jobRunning = true;
        runCommand(m_context.app.messages, work);
        m_jobRunning = false;
    }
    m_deferTimer->stop();
}

WatchPage::Origin WatchPage::origin() const
{
    return {m_port.session(), m_autoLogRun};
}

bool WatchPage::stale(const Origin& o) const
{
    return o.session != m_port.session() || o.autoLogRun != m_autoLogRun;
}

void WatchPage::programClosing()
{
    IniFile& s = m_context.app.settings;
    const IniFile::Batch batch(s); // one replacement of the file for all keys
    s.IniWrite(distance::RunSection, QStringLiteral("DoDistRun"), False);
    s.IniWrite(AutoLogSection, QStringLiteral("TurnBkOn"), False);
    s.IniWrite(AutoLogSection, QStringLiteral("IsOn"), False);
    m_port.close();
}

} // namespace hb
