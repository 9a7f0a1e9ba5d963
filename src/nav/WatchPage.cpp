#include "nav/WatchPage.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "logdb/LogConnection.h"
#include "logdb/dialogs/BusyWindow.h"
#include "nav/GpsMonitorDialog.h"
#include "nav/GpsPort.h"
#include "nav/GpsSource.h"
#include "nav/GpsSourceDialog.h"
#include "nav/Nmea.h"
#include "nav/ReceiveLamp.h"
#include "nav/TripPage.h"
#include "nav/TripRules.h"
#include "nav/WatchEntry.h"
#include "pages/CommandGuard.h"
#include "pages/LookupBox.h"
#include "settings/IniFile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace hb {

const QString WatchPage::CanceledMessage = QStringLiteral(
    "Auto Logging has been canceled because user moved to a Trip Log page other than the last "
    "or most recent Trip Log page.");
const QString WatchPage::NotLatestForWatch = QStringLiteral(
    "You can ONLY use the Watchman feature when on the last or most recent Trip Log record!  If "
    "Auto Logging is currently turned on, it will be turned off unless you go back to the last "
    "or most recent Trip Log Record.");
const QString WatchPage::NotLatestForEntry = QStringLiteral(
    "You can only use the Watchman page on the most recent (last page) of your Trip Log!");
const QString WatchPage::NoPositionMemo =
    QStringLiteral("Auto Log turned off! Invalid or No position data!");
const QString WatchPage::NoDataMemo =
    QStringLiteral("Auto Log turned off! No data came from the GPS for 30 seconds!");
const QString WatchPage::PortClosedMemo =
    QStringLiteral("Auto Log turned off! The GPS port was closed!");

namespace {

const QString AutoLogSection = QStringLiteral("AutoLogON");
const QString GettingData = QStringLiteral("Getting GPS Data");
const QString ResetDistRun = QStringLiteral("Reset Dist Run");
const QString CalculatingDistRun = QStringLiteral("Calculating Dist Run");
const QString True = QStringLiteral("True");
const QString False = QStringLiteral("False");

// A spin box whose arrows stay within one range while typing may go beyond it, so leaving the
// box can tell the user what the range is.
class ArrowBoundedSpin : public QSpinBox
{
public:
    ArrowBoundedSpin(int arrowLow, int arrowHigh, int typedLow, int typedHigh)
        : m_low(arrowLow), m_high(arrowHigh)
    {
        setRange(typedLow, typedHigh);
    }
    void stepBy(int steps) override
    {
        setValue(std::clamp(value() + steps * singleStep(), m_low, m_high));
        selectAll();
    }

protected:
    StepEnabled stepEnabled() const override
    {
        StepEnabled enabled = StepNone;
        if (value() < m_high)
            enabled |= StepUpEnabled;
        if (value() > m_low)
            enabled |= StepDownEnabled;
        return enabled;
    }

private:
    int m_low, m_high;
};

struct FieldInfo
{
    const char* name;
    const char* caption;
    const char* startingText;
};

// The entry fields in the order of the page, with the texts they start with.
constexpr FieldInfo Fields[] = {
    {"CrsLatt", "Latitude", "00 00.0 N"},    {"CrsLong", "Longitude", "000 00.0 W"},
    {"BoatSpd", "Boat Speed", "00.0 Kts"},   {"BoatCourse", "Boat Course", "000 M"},
    {"CrsWindSpd", "Wind Spd", "00"},        {"CrsWindSpd2", "Wind Spd to", "00"},
    {"CrsWindDir", "Wind Direction", "N"},   {"WaveHt", "Wave Ht", "00"},
    {"WaveHt2", "Wave Ht to", "00"},         {"WaveDir", "Wave Direction", "N"},
    {"CrsClouds", "Cloud Percent", "000 %"}, {"CrsHumid", "Humidity", "000 %"},
    {"CrsBarom", "Barometer", "0000 hg"},    {"CrsTemp", "Temperature", "000"},
};

QLabel* lamp(const QString& caption, const QString& hint)
{
    auto* label = new QLabel(caption);
    label->setAccessibleName(caption);
    label->setToolTip(hint);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(60);
    return label;
}

void light(QLabel* lamp, bool on, const char* colour)
{
    lamp->setStyleSheet(on ? QStringLiteral("background: %1; color: black; border-radius: 4px;")
                                 .arg(QLatin1String(colour))
                           : QStringLiteral("background: #555; color: #ccc; border-radius: 4px;"));
}

} // namespace

WatchPage::WatchPage(PageContext& context, GpsPort& port, QWidget* parent)
    : QWidget(parent), m_context(context), m_port(port)
{
    setObjectName(QStringLiteral("WatchMan"));
    setAccessibleName(QStringLiteral("Watch"));
    build();

    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &WatchPage::updateClock);
    m_clockTimer->start();

    m_autoLogTimer = new QTimer(this);
    m_autoLogTimer->setInterval(FirstFixDelayMs);
    connect(m_autoLogTimer, &QTimer::timeout, this,
            [this] { whenFree([this] { AutoLogTimerTimer(); }); });
    m_dmgTimer = new QTimer(this);
    m_dmgTimer->setInterval(DistRunTickMs);
    connect(m_dmgTimer, &QTimer::timeout, this, [this] { whenFree([this] { DMGTimerTimer(); }); });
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

void WatchPage::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    const auto labelled = [&](QWidget* w, const QString& name, const QString& caption, int r,
                              int col) {
        w->setObjectName(name);
        w->setAccessibleName(caption);
        auto* label = new QLabel(caption);
        label->setBuddy(w);
        grid->addWidget(label, r, col);
        grid->addWidget(w, r, col + 1);
    };
    const auto readOnly = [](QLineEdit* e) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    m_from = readOnly(new QLineEdit);
    m_to = readOnly(new QLineEdit);
    labelled(m_from, QStringLiteral("WatchFrom"), QStringLiteral("Trip From"), row, 0);
    labelled(m_to, QStringLiteral("WatchTo"), QStringLiteral("Trip To"), row++, 2);
    m_name = new QLineEdit;
    m_name->setMaxLength(50);
    labelled(m_name, QStringLiteral("WatchName"), QStringLiteral("Watch Stander's Name"), row, 0);
    m_clock = new QLabel;
    m_clock->setObjectName(QStringLiteral("WatchClock"));
    m_clock->setAccessibleName(QStringLiteral("Local Time"));
    m_clock->setToolTip(QStringLiteral("Local Time"));
    grid->addWidget(m_clock, row++, 3);
    m_date = new QDateEdit;
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(m_context.app.formats.shortDatePattern());
    labelled(m_date, QStringLiteral("CrsItmDatePicker"), QStringLiteral("Date"), row, 0);
    m_time = new QTimeEdit;
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    labelled(m_time, QStringLiteral("CrsItmTimPicker"), QStringLiteral("24Hr Time:"), row++, 2);
    connect(m_time, &QTimeEdit::timeChanged, this, [this] {
        if (!m_settingTime)
            m_timeTyped = true;
    });

    int col = 0;
    for (const FieldInfo& info : Fields) {
        auto* edit = new QLineEdit;
        edit->setMaxLength(12);
        labelled(edit, QString::fromLatin1(info.name), QString::fromLatin1(info.caption), row, col);
        m_fields << edit;
        col += 2;
        if (col == 4) {
            col = 0;
            ++row;
        }
    }
    if (col != 0)
        ++row;
    auto* unitRow = new QHBoxLayout;
    for (const char* name : {"WaveUnit", "TempUnit"}) {
        auto* unit = new QLabel;
        unit->setObjectName(QString::fromLatin1(name));
        unitRow->addWidget(unit);
    }
    grid->addLayout(unitRow, row++, 1);

    auto* conditions = new QGroupBox(QStringLiteral("General Conditions"));
    conditions->setObjectName(QStringLiteral("GenCondRadio"));
    conditions->setAccessibleName(QStringLiteral("General Conditions"));
    auto* condLayout = new QGridLayout(conditions);
    m_conditions = new QButtonGroup(this);
    int i = 0;
    for (const QString& choice : conditionChoices()) {
        auto* radio = new QRadioButton(choice);
        radio->setAccessibleName(choice);
        m_conditions->addButton(radio, i);
        condLayout->addWidget(radio, i / 5, i % 5);
        ++i;
    }
    m_conditions->button(0)->setChecked(true);
    grid->addWidget(conditions, row++, 0, 1, 4);

    m_entryNotes = new QPlainTextEdit;
    m_entryNotes->setObjectName(QStringLiteral("EntryNotes"));
    m_entryNotes->setAccessibleName(QStringLiteral("Notes"));
    m_entryNotes->setMaximumHeight(60);
    grid->addWidget(new QLabel(QStringLiteral("Notes")), row, 0);
    grid->addWidget(m_entryNotes, row++, 1, 1, 3);
    auto* add = new QPushButton(QStringLiteral("Add To Trip Notes"));
    add->setObjectName(QStringLiteral("Add To Trip Notes"));
    add->setAccessibleName(add->text());
    connect(add, &QPushButton::clicked, this,
            [this] { runCommand(m_context.app.messages, [this] { AddToNotesClick(); }); });
    grid->addWidget(add, row++, 1);

    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(QStringLiteral("WatchMemo"));
    m_memo->setAccessibleName(QStringLiteral("Added to Trip Log"));
    m_memo->setReadOnly(true);
    m_memo->setMaximumBlockCount(2000);
    grid->addWidget(new QLabel(QStringLiteral("Added to Trip Log")), row, 0);
    grid->addWidget(m_memo, row++, 1, 1, 3);

    const auto button = [this](const QString& caption, const QString& hint,
                               std::function<void()> handler) {
        auto* b = new QPushButton(caption);
        b->setObjectName(caption);
        b->setAccessibleName(caption);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this,
                [this, handler] { runCommand(m_context.app.messages, handler); });
        return b;
    };
    const auto named = [](QWidget* w, const QString& name, const QString& caption,
                          const QString& hint = {}) {
        w->setObjectName(name);
        w->setAccessibleName(caption);
        if (!hint.isEmpty())
            w->setToolTip(hint);
    };

    auto* autoLog = new QGroupBox(QStringLiteral("Auto Log Entries"));
    autoLog->setAccessibleName(autoLog->title());
    auto* a = new QGridLayout(autoLog);
    m_logTime = new ArrowBoundedSpin(MinLogInterval, MaxLogInterval, 0, 9999);
    m_logTime->setValue(60);
    m_logTime->setSingleStep(1);
    named(m_logTime, QStringLiteral("LogTime"), QStringLiteral("Auto Log Interval"),
          QStringLiteral("Minutes between Auto Log entries"));
    a->addWidget(new QLabel(QStringLiteral("Auto Log Interval")), 0, 0);
    a->addWidget(m_logTime, 0, 1);
    m_autoLogChk = new QCheckBox(QStringLiteral("Enabled"));
    named(m_autoLogChk, QStringLiteral("AutoLogChk"), QStringLiteral("Enabled"));
    a->addWidget(m_autoLogChk, 0, 2);
    m_offset = new QSpinBox;
    m_offset->setRange(-12, 13);
    // Changed with the arrows only.
    m_offset->findChild<QLineEdit*>()->setReadOnly(true);
    named(m_offset, QStringLiteral("Uoffset"), QStringLiteral("UTC offset"));
    a->addWidget(new QLabel(QStringLiteral("UTC offset")), 1, 0);
    a->addWidget(m_offset, 1, 1);
    m_fixNow = button(QStringLiteral("Fix Now"), QStringLiteral("Generate a GPS fix NOW!"),
                      [this] { FixNowClick(); });
    m_fixNow->setEnabled(false);
    a->addWidget(m_fixNow, 1, 2);
    m_enabledLamp =
        lamp(QStringLiteral("Auto Log"), QStringLiteral("Green light show Auto Log enabled"));
    m_enabledLamp->setObjectName(QStringLiteral("AutoLogLamp"));
    m_enabledLamp->setAccessibleName(QStringLiteral("Green light show Auto Log enabled"));
    light(m_enabledLamp, false, "#43a047");
    a->addWidget(m_enabledLamp, 2, 0);
    m_rxLamp = new ReceiveLamp(QStringLiteral("RxD"));
    m_rxLamp->setObjectName(QStringLiteral("RxLamp"));
    a->addWidget(m_rxLamp, 2, 1);

    auto* distance = new QGroupBox(QStringLiteral("Distance"));
    distance->setAccessibleName(distance->title());
    auto* d = new QGridLayout(distance);
    m_distRun = new QCheckBox(QStringLiteral("Dist. Run"));
    named(m_distRun, QStringLiteral("distRunEnable"), QStringLiteral("Dist. Run"),
          QStringLiteral("Enable Distance Run Calculations"));
    m_distRun->setEnabled(false);
    d->addWidget(m_distRun, 0, 0);
    m_distRunHrs = new ArrowBoundedSpin(MinDistRunHours, MaxDistRunHours, 0, 999);
    m_distRunHrs->setValue(24);
    named(m_distRunHrs, QStringLiteral("distRunHrs"), QStringLiteral("Dist Run Interval"),
          QStringLiteral("Hours Between Dist. Run Entries"));
    d->addWidget(new QLabel(QStringLiteral("Dist Run Interval")), 0, 1);
    d->addWidget(m_distRunHrs, 0, 2);
    m_distRunReset = button(QStringLiteral("Dist. Run Reset"), {}, [this] { distRunResetClick(); });
    m_distRunReset->setObjectName(QStringLiteral("distRunReset"));
    m_distRunReset->setEnabled(false);
    d->addWidget(m_distRunReset, 1, 0);
    m_tripReset =
        button(QStringLiteral("Trip Reset"), QStringLiteral("Reset total distance traveled"),
               [this] { tripResetBtnClick(); });
    m_tripReset->setObjectName(QStringLiteral("tripResetBtn"));
    m_tripReset->setEnabled(false);
    d->addWidget(m_tripReset, 1, 1);
    d->addWidget(
        button(QStringLiteral("Dist. Run Settings"), {}, [this] { DistRunSettingsClick(); }), 1, 2);

    auto* controls = new QHBoxLayout;
    controls->addWidget(autoLog);
    controls->addWidget(distance);
    outer->addLayout(controls);
    outer->addStretch();

    // The program unticks the boxes too; every change runs the switch.
    connect(m_autoLogChk, &QCheckBox::toggled, this, [this] {
        if (!m_switching)
            runCommand(m_context.app.messages, [this] { AutoLogChkClick(); });
    });
    connect(m_distRun, &QCheckBox::toggled, this, [this] {
        if (!m_switching)
            runCommand(m_context.app.messages, [this] { distRunEnableClick(); });
    });
    connect(m_logTime, &QSpinBox::editingFinished, this,
            [this] { runCommand(m_context.app.messages, [this] { LogTimeExit(); }); });
    connect(m_logTime, &QSpinBox::valueChanged, this,
            [this] { runCommand(m_context.app.messages, [this] { LogTimeChange(); }); });
    connect(m_offset, &QSpinBox::valueChanged, this,
            [this] { runCommand(m_context.app.messages, [this] { UoffsetChange(); }); });
    connect(m_distRunHrs, &QSpinBox::editingFinished, this,
            [this] { runCommand(m_context.app.messages, [this] { distRunHrsExit(); }); });
    connect(m_distRunHrs, &QSpinBox::valueChanged, this,
            [this] { runCommand(m_context.app.messages, [this] { distRunHrsChange(); }); });
}

void WatchPage::setTripPage(TripPage* trip)
{
    m_trip = trip;
    if (m_trip)
        connect(this, &WatchPage::autoLogChanged, m_trip, &TripPage::setAutoLogRunning);
}

QLineEdit* WatchPage::field(const QString& name) const
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e->objectName() == name)
            return e;
    return nullptr;
}

QPushButton* WatchPage::button(const QString& caption) const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption || b->objectName() == caption)
            return b;
    return nullptr;
}

void WatchPage::setConditions(const QString& choice)
{
    const int index = int(conditionChoices().indexOf(choice));
    if (index >= 0)
        m_conditions->button(index)->setChecked(true);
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

void WatchPage::updateClock()
{
    const QDateTime now = m_context.app.clock.now();
    m_clock->setText(now.toString(QStringLiteral("M/d/yyyy  HH:mm")));
    if (!m_timeTyped) {
        m_settingTime = true;
        m_time->setTime(QTime(now.time().hour(), now.time().minute()));
        m_settingTime = false;
    }
}

void WatchPage::showStep()
{
    // The places of the trip the entries go to: the latest of the whole log.
    m_from->clear();
    m_to->clear();
    if (LogConnection* log = m_context.app.log; log && log->isOpen()) {
        QSqlQuery q(log->database());
        if (q.exec(QStringLiteral("select tripFrom, TripTo from TripLog where Archived = False "
                                  "order by ") +
                   TripOrder.split(QStringLiteral(", ")).join(QStringLiteral(" desc, ")) +
                   QStringLiteral(" desc limit 1")) &&
            q.next()) {
            m_from->setText(q.value(0).toString());
            m_to->setText(q.value(1).toString());
        }
    }
    const QDateTime now = m_context.app.clock.now();
    m_date->setDisplayFormat(m_context.app.formats.shortDatePattern());
    m_date->setDate(now.date());
    m_timeTyped = false;
    updateClock();
    if (m_name->text().isEmpty())
        startingTexts();
    const bool metric = m_context.host.metric();
    if (auto* wave = findChild<QLabel*>(QStringLiteral("WaveUnit")))
        wave->setText(metric ? QStringLiteral("Wave Ht: M") : QStringLiteral("Wave Ht: Ft"));
    if (auto* temp = findChild<QLabel*>(QStringLiteral("TempUnit")))
        temp->setText(metric ? QStringLiteral("Temperature: C") : QStringLiteral("Temperature: F"));
    m_context.host.setStatusText(
        QStringLiteral("Keep the log of the current trip while under way"));
}

void WatchPage::startingTexts()
{
    for (const FieldInfo& info : Fields)
        if (QLineEdit* e = field(QString::fromLatin1(info.name)))
            e->setText(QString::fromLatin1(info.startingText));
}

bool WatchPage::onLatestTrip() const
{
    if (!m_trip)
        return false;
    // After the log was opened again (back from a dialog) the trip page has no current trip
    // until it is shown, and then it shows the latest trip of the whole log.
    if (!m_trip->query().isOpen())
        return true;
    return m_trip->latestTrip() && m_trip->wholeLog();
}

void WatchPage::openFromTripPage()
{
    if (!m_trip)
        return;
    if (!onLatestTrip()) {
        m_context.app.messages.error(NotLatestForWatch);
        return;
    }
    const QVariant id = m_trip->query().isOpen() && !m_trip->query().isEmpty()
                            ? m_trip->query().value(QStringLiteral("Trip_ID"))
                            : QVariant();
    if (id.isValid())
        m_trip->setWatchReturnMark(id.toLongLong());
    m_context.host.showPage(Page::WatchMan);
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
    // The clock sets the time again for the next entry.
    m_timeTyped = false;
    updateClock();
}

void WatchPage::writeLine(const QString& line)
{
    if (!m_trip)
        return;
    if (m_trip->notes().append(line) == TripNotes::Outcome::NoTrip) {
        m_memo->appendPlainText(QStringLiteral("Not written, the log has no trip: ") + line);
        return;
    }
    m_memo->appendPlainText(line);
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
    m_autoLogTimer->setInterval(FirstFixDelayMs);
    m_autoLogTimer->start();
    m_autoLogOn = true;
    m_tripReset->setEnabled(true);
    m_fixNow->setEnabled(true);
    IniFile& s = m_context.app.settings;
    s.IniWrite(AutoLogSection, QStringLiteral("IsOn"), True);
    s.IniWrite(AutoLogSection, QStringLiteral("Interval"), QString::number(m_logTime->value()));
    s.IniWrite(AutoLogSection, QStringLiteral("WatchPerson"), keeper());
    s.IniWrite(AutoLogSection, QStringLiteral("ComNum"), m_port.source().describe());
    s.IniWrite(AutoLogSection, QStringLiteral("TurnBkOn"), True);
    light(m_enabledLamp, true, "#43a047");
    showBusy(GettingData);
    Q_EMIT autoLogChanged(true);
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
    s.IniWrite(AutoLogSection, QStringLiteral("IsOn"), False);
    s.IniWrite(AutoLogSection, QStringLiteral("TurnBkOn"), False);
    s.IniWrite(distance::RunSection, QStringLiteral("DoDistRun"), False);
    light(m_enabledLamp, false, "#43a047");
    m_fixNow->setEnabled(false);
    m_offset->setEnabled(true);
    closeBusy();
    if (m_autoLogChk->isChecked()) {
        m_switching = true;
        m_autoLogChk->setChecked(false);
        m_switching = false;
    }
    if (wasOn)
        Q_EMIT autoLogChanged(false);
}

void WatchPage::switchOffDistRun()
{
    m_dmgTimer->stop();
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

void WatchPage::FixNowClick()
{
    m_fixNow->setEnabled(false);
    startCapture();
    showBusy(GettingData);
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
        whenFree([this] { cancelAutoLog(); });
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
    whenFree([this] { finishCapture(); });
}

void WatchPage::finishCapture()
{
    // The date shown on a line is the date of the time it shows: UTC plus the offset.
    const int offset = m_offset->value();
    const QDateTime shown = m_context.app.clock.now().toUTC().addSecs(qint64(offset) * 3600);
    const nmea::DecodeResult fix =
        nmea::decode(m_capture, keeper(), offset, m_context.app.formats.shortDate(shown.date()));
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

    IniFile& settings = m_context.app.settings;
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
        m_fixNow->setEnabled(true);
    }
    m_port.disarmCapture();
    closeBusy();
    closingStep();
}

void WatchPage::noPosition(const QString& memoLine)
{
    m_capturing = false;
    m_captureWatchdog->stop();
    m_port.disarmCapture();
    const bool wasOn = m_autoLogOn;
    switchOff();
    if (wasOn)
        m_memo->appendPlainText(memoLine);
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
    // A capture that another request took over never leaves the auto log waiting for ever.
    if (!m_capturing && !m_autoLogTimer->isActive()) {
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
    whenFree([this] { noPosition(NoDataMemo); });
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

void WatchPage::distRunEnableClick()
{
    IniFile& settings = m_context.app.settings;
    m_distRunReset->setEnabled(true);
    if (!m_distRun->isChecked()) {
        m_dmgTimer->stop();
        settings.IniWrite(distance::RunSection, QStringLiteral("DoDistRun"), False);
        return;
    }
    m_dmgTimer->start();
    settings.IniWrite(distance::RunSection, QStringLiteral("DoDistRun"), True);
    if (distance::isDue(settings, m_context.app.formats, m_context.app.clock.now())) {
        m_dmgDue = true;
        startCapture();
        showBusy(CalculatingDistRun);
        return;
    }
    if (!distance::scheduledEnd(settings, m_context.app.formats)) {
        m_distRunStartPending = true;
        startCapture();
        showBusy(ResetDistRun);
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
    showBusy(ResetDistRun);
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
        showBusy(GettingData);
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
        m_context.app.messages.error(QStringLiteral("The GPS could not be opened: ") +
                                     chosen->describe() + QStringLiteral("\r\n") +
                                     m_port.lastError());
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
        m_tripReset->setEnabled(false);
        closeBusy();
        return;
    }
    m_capturing = false;
    whenFree([this] {
        if (m_autoLogOn)
            noPosition(PortClosedMemo);
        m_tripReset->setEnabled(false);
        closeBusy();
    });
}

void WatchPage::portLost(const QString& reason)
{
    whenFree([this, reason] {
        // Off first, so what the message says is already true.
        if (m_autoLogOn)
            noPosition(PortClosedMemo);
        m_context.app.messages.error(
            QStringLiteral("The GPS stopped: ") + reason +
            QStringLiteral("\r\nAuto Log is switched off. Once the GPS is back, choose it again "
                           "with \"GPS Port Setup\" in the Options menu."));
    });
}

void WatchPage::lineError(const QString& what)
{
    whenFree([this, what] {
        if (!m_autoLogOn)
            return;
        switchOff();
        m_memo->appendPlainText(QStringLiteral("Auto Log turned off! GPS line error: ") + what);
    });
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

void WatchPage::whenFree(std::function<void()> work)
{
    const bool modal = modalOpen ? modalOpen() : QApplication::activeModalWidget() != nullptr;
    if (!modal && m_deferred.empty()) {
        runCommand(m_context.app.messages, work);
        return;
    }
    m_deferred.push_back(std::move(work));
    if (!m_deferTimer->isActive())
        m_deferTimer->start();
}

void WatchPage::runDeferred()
{
    while (!m_deferred.empty()) {
        const bool modal = modalOpen ? modalOpen() : QApplication::activeModalWidget() != nullptr;
        if (modal)
            return;
        std::function<void()> work = std::move(m_deferred.front());
        m_deferred.pop_front();
        runCommand(m_context.app.messages, work);
    }
    m_deferTimer->stop();
}

void WatchPage::programClosing()
{
    IniFile& s = m_context.app.settings;
    s.IniWrite(distance::RunSection, QStringLiteral("DoDistRun"), False);
    s.IniWrite(AutoLogSection, QStringLiteral("TurnBkOn"), False);
    s.IniWrite(AutoLogSection, QStringLiteral("IsOn"), False);
    m_port.close();
}

} // namespace hb
