/*
 * Runs the watch page: manual entries, the Auto Log and distance-run controls, the clock and the
 * busy window. One constructor owns a GpsPort it creates. The unique_ptr one keeps a given port.
 * All of them reach the reference constructor, which builds the widgets and then creates the
 * AutoLog and TrackRecorder on the same port. The page passes itself to AutoLog, which calls back
 * through enable, untick*, memo and receiving methods. m_switching is raised whenever the page
 * changes its own controls, so the change handlers return early.
 */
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
#include "nav/TrackRecorder.h"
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

const QString WatchPage::NotLatestForEntry = QStringLiteral(
    "You can only use the Watchman page on the most recent (last page) of your Trip Log!");

namespace {

using Control = AutoLogView::Control;

} // namespace

WatchPage::WatchPage(PageContext& context, QWidget* parent)
    : WatchPage(context, std::make_unique<GpsPort>(), parent)
{}

// m_port is bound to the object inside port before ownership moves. Moving the unique_ptr leaves
// that object where it is.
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
    // build() runs first so the widgets the later lines use, such as m_rxLamp, exist.
    build();
    m_autoLog = new AutoLog(m_context.app, m_context.logs.trips(), m_port, *this, this);
    m_track = new TrackRecorder(m_context.app, m_context.logs.trips(), m_port, this);

    // The clock is refreshed every second by updateClock.
    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &WatchPage::updateClock);
    m_clockTimer->start();

    m_rxLamp->attach(&m_port);
    m_rxLamp->setRunning(m_port.isOpen());
    updateClock();
}

WatchPage::~WatchPage()
{
    // The busy window is parented to window(), not to this page.
    delete m_busy;
}

bool WatchPage::busyShown() const
{
    return m_busy && m_busy->isVisible();
}

QString WatchPage::busyText() const
{
    // Empty while no busy window is shown.
    return m_busy && m_busy->isVisible() ? m_busy->property("message").toString() : QString();
}

QString WatchPage::keeper() const
{
    return m_name->text().trimmed();
}

// The from and to fields come from the latest trip of the whole log, and only while a log is open.
// Otherwise they stay cleared.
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
    // Clearing both typed flags lets the clock drive the date and time again.
    m_timeTyped = false;
    m_dateTyped = false;
    updateClock();
    // Starting texts are filled only when the name is empty, so a keeper's name survives later
    // visits.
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
    // Entries may go only to the latest trip. With an empty name, nothing happens and no message
    // is shown.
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
    // checkedId() is -1 when no button is checked, and value() then gives "None".
    f.conditions = conditionChoices().value(m_conditions->checkedId(), QStringLiteral("None"));
    f.notes = m_entryNotes->toPlainText();
    m_autoLog->writeLine(watchEntryLine(f, m_context.app.formats.shortDate(m_date->date()),
                                        m_time->time().toString(QStringLiteral("HH:mm"))));
    // The clock sets the date and time again for the next entry.
    m_timeTyped = false;
    m_dateTyped = false;
    updateClock();
}

int WatchPage::intervalMinutes()
{
    bool changed = false;
    // A value outside 30 to 240 is written back to the spin box under m_switching, so its handlers
    // skip this change.
    const int minutes = boundedLogInterval(m_logTime->value(), &changed);
    if (changed) {
        m_switching = true;
        m_logTime->setValue(minutes);
        m_switching = false;
    }
    return minutes;
}

int WatchPage::utcOffset() const
{
    return m_offset->value();
}

bool WatchPage::distRunChecked() const
{
    return m_distRun->isChecked();
}

int WatchPage::distRunHours() const
{
    return boundedDistRunHours(m_distRunHrs->value());
}

void WatchPage::AutoLogChkClick()
{
    // The refusal unticks the box under m_switching, so the tick does not stand after the message.
    const auto refuse = [this](Messages::Kind kind, const QString& text) {
        m_context.app.messages.show(kind, text, Messages::Buttons::Ok);
        m_switching = true;
        m_autoLogChk->setChecked(false);
        m_switching = false;
    };
    // The checks run in order: name, open port, latest trip. Only the first that fails is
    // reported.
    if (!m_autoLogChk->isChecked()) {
        m_autoLog->switchOff();
        return;
    }
    // Already on: a repeated tick does not start the auto log twice.
    if (m_autoLog->on())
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
    m_autoLog->switchOn();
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

// Shows text only while on is set, and returns whether it was shown. Answering Ignore clears on,
// so that message is not shown again while the flag stays false.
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
    // The note is shown only while Auto Log is ticked.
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
    // The note is shown only while Distance Run is ticked.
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
    // A new busy window is made for every call, so a shown one is replaced rather than retitled.
    if (!m_busy) {
        m_busy = new BusyWindow(text, window());
    } else {
        delete m_busy;
        m_busy = new BusyWindow(text, window());
    }
    // The property is what busyText reads back.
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
    // A modalOpen hook, when set, decides alone.
    if (modalOpen)
        return modalOpen();
    if (QApplication::activeModalWidget())
        return true;
    // A log operation (open, backup, new log) shows its busy window and runs the event loop
    // while it works: nothing is written into the log meanwhile.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [this](QWidget* w) {
        // The page's own busy window is left out, so showing it does not count as a dialog open.
        return w != m_busy && w->isVisible() && qobject_cast<BusyWindow*>(w);
    });
}

void WatchPage::programClosing()
{
    m_autoLog->programClosing();
}

void WatchPage::addMemoLine(const QString& line)
{
    m_memo->appendPlainText(line);
}

void WatchPage::clearMemo()
{
    m_memo->clear();
}

void WatchPage::enable(Control control, bool on)
{
    // Each Control value maps to the one widget it names.
    switch (control) {
    case Control::FixNow:
        m_fixNow->setEnabled(on);
        break;
    case Control::Offset:
        m_offset->setEnabled(on);
        break;
    case Control::DistRun:
        m_distRun->setEnabled(on);
        break;
    case Control::DistRunReset:
        m_distRunReset->setEnabled(on);
        break;
    case Control::TripReset:
        m_tripReset->setEnabled(on);
        break;
    }
}

void WatchPage::untickAutoLog()
{
    // Nothing changes when the box is already clear.
    if (!m_autoLogChk->isChecked())
        return;
    m_switching = true;
    m_autoLogChk->setChecked(false);
    m_switching = false;
}

void WatchPage::untickDistRun()
{
    // Unlike untickAutoLog, this sets the box even when it is already clear.
    m_switching = true;
    m_distRun->setChecked(false);
    m_switching = false;
}

void WatchPage::showReceiving(bool running)
{
    m_rxLamp->setRunning(running);
}

} // namespace hb
