// The watch page's controls and their layout.

#include "common/ThemeSwitch.h"
#include "nav/WatchPage.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "nav/ReceiveLamp.h"
#include "nav/TripLog.h"
#include "nav/TripRules.h"
#include "nav/WatchEntry.h"
#include "pages/CommandGuard.h"
#include "pages/DateBox.h"
#include "services/LogServices.h"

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
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace hb {

namespace {

// A spin box whose arrows stay within one range while typing may go beyond it, so leaving the
// box can tell the user what the range is.
class ArrowBoundedSpin : public QSpinBox
{
public:
    // Arrow steps are bounded by arrowLow..arrowHigh, while the box's real range
    // typedLow..typedHigh only bounds typing. For example, the log interval accepts 0..9999 typed
    // but steps only between MinLogInterval and MaxLogInterval, so a typed value out of range
    // survives until the exit handler reports it.
    ArrowBoundedSpin(int arrowLow, int arrowHigh, int typedLow, int typedHigh)
        : m_low(arrowLow), m_high(arrowHigh)
    {
        setRange(typedLow, typedHigh);
    }
    void stepBy(int steps) override
    {
        // Clamping to the arrow range means one step from a typed value outside it jumps to the
        // nearest arrow bound. For example, an up step from a value above m_high lands on m_high.
        setValue(std::clamp(value() + steps * singleStep(), m_low, m_high));
        // The whole text is selected so that the next keystroke replaces the stepped value instead
        // of appending to it.
        selectAll();
    }

protected:
    StepEnabled stepEnabled() const override
    {
        // The arrows are greyed at the arrow bounds, not the typed ones, so up is disabled at
        // m_high even though typing can go higher.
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

// One masked entry field: the object name that field() and startingTexts() look it up by, the
// caption used for its label and accessible name, and the text startingTexts() restores.
struct FieldInfo
{
    const char* name;
    const char* caption;
    const char* startingText;
    // The box's input mask: typing overwrites the template and a click selects the part
    // clicked. "0" is an optional digit, "9" a required one, "n" an optional letter or digit.
    const char* mask;
    const char* unit = nullptr; // object name of the unit label beside the field, if any
};

// The entry fields in the order of the page, with the texts they start with.
constexpr FieldInfo WatchBoxes[] = {
    {"CrsLatt", "Latitude", "00 00.00 N", "09 90.90 >A;_"},
    {"CrsLong", "Longitude", "000 00.00 W", "009 90.90 >A;_"},
    {"BoatSpd", "Boat Speed", "00.0 K", "00.0 \\K;_"},
    {"BoatCourse", "Boat Course", "000 M", "000 >A;_"},
    {"CrsWindSpd", "Wind Spd", "00", "00;_"},
    {"CrsWindSpd2", "Wind Spd to", "00", "00;_", "WindUnit"},
    {"CrsWindDir", "Wind Direction", "N", ">nnn;_"},
    {"WaveHt", "Wave Ht", "00", "00;_", "WaveUnit"},
    {"WaveHt2", "Wave Ht to", "00", "00;_", "WaveUnit2"},
    {"WaveDir", "Wave Direction", "N", ">nnn;_"},
    {"CrsClouds", "Cloud Percent", "000 %", "000 \\%;_"},
    {"CrsHumid", "Humidity", "000 %", "000 \\%;_"},
    {"CrsBarom", "Barometer", "0000 mb", "0000 \\m\\b;_"},
    {"CrsTemp", "Temperature", "000", "#00;_", "TempUnit"},
};

// A centred caption label used as a lamp; its colour comes later from setLampLook, through
// lightEnabledLamp for the auto log lamp.
QLabel* lamp(const QString& caption, const QString& hint)
{
    auto* label = new QLabel(caption);
    label->setAccessibleName(caption);
    label->setToolTip(hint);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(60);
    return label;
}

} // namespace

// Lays out label and control pairs in a four-column grid, two pairs to a row, then puts the Auto
// Log and Distance groups side by side below it. It sets every control pointer that the handlers
// and accessors use.
void WatchPage::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    // The caption label goes in column col and the widget in col + 1; the label's buddy ties its
    // shortcut and focus to the widget.
    const auto labelled = [&](QWidget* w, const QString& name, const QString& caption, int r,
                              int col) {
        w->setObjectName(name);
        w->setAccessibleName(caption);
        auto* label = new QLabel(caption);
        label->setBuddy(w);
        grid->addWidget(label, r, col);
        grid->addWidget(w, r, col + 1);
    };
    // Trip From and To are shown only, so they also refuse focus and tabbing skips them.
    const auto readOnly = [](QLineEdit* e) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    m_from = readOnly(new QLineEdit);
    m_to = readOnly(new QLineEdit);
    labelled(m_from, QStringLiteral("WatchFrom"), QStringLiteral("Trip From"), row, 0);
    // The row advances only after the second pair, so From and To share the first row.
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
    // A click chooses the hour or the minute (the day, month or year), which typing replaces.
    selectPartOnClick(m_date);
    selectPartOnClick(m_time);
    labelled(m_time, QStringLiteral("CrsItmTimPicker"), QStringLiteral("24Hr Time:"), row++, 2);
    // The clock keeps the entry's date and time current until the user sets them.
    connect(m_time, &QTimeEdit::timeChanged, this, [this] {
        // updateClock raises m_settingTime while it writes these boxes, so only the user's changes
        // mark the time or date as typed.
        if (!m_settingTime)
            m_timeTyped = true;
    });
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (!m_settingTime)
            m_dateTyped = true;
    });

    // col runs 0, 2 and then wraps to the next row; the fourteen fields make seven full rows, so
    // col ends at 0.
    int col = 0;
    for (const FieldInfo& info : WatchBoxes) {
        auto* edit = new QLineEdit;
        edit->setInputMask(QString::fromLatin1(info.mask));
        selectMaskPartOnClick(edit);
        labelled(edit, QString::fromLatin1(info.name), QString::fromLatin1(info.caption), row, col);
        m_fields << edit;
        // labelled already placed the edit in the grid, so it is taken out and put together with
        // its unit label into a margin-less cell at the same position. Every unit label is created
        // reading "Kts".
        if (info.unit) {
            // The unit follows the field, inside its cell.
            auto* cell = new QHBoxLayout;
            cell->setContentsMargins(0, 0, 0, 0);
            grid->removeWidget(edit);
            cell->addWidget(edit);
            auto* unit = new QLabel(QStringLiteral("Kts"));
            unit->setObjectName(QString::fromLatin1(info.unit));
            cell->addWidget(unit);
            grid->addLayout(cell, row, col + 1);
        }
        col += 2;
        if (col == 4) {
            col = 0;
            ++row;
        }
    }
    // Closes a half-filled last row so that the conditions group starts on a row of its own.
    if (col != 0)
        ++row;

    auto* conditions = new QGroupBox(QStringLiteral("General Conditions"));
    conditions->setObjectName(QStringLiteral("GenCondRadio"));
    conditions->setAccessibleName(QStringLiteral("General Conditions"));
    auto* condLayout = new QGridLayout(conditions);
    m_conditions = new QButtonGroup(this);
    // The radios go five to a row: choice i sits at row i / 5, column i % 5, so i = 6 lands at row
    // 1, column 1. The id in the button group equals the choice's index in conditionChoices(),
    // which setConditions relies on.
    int i = 0;
    for (const QString& choice : conditionChoices()) {
        auto* radio = new QRadioButton(choice);
        radio->setAccessibleName(choice);
        m_conditions->addButton(radio, i);
        condLayout->addWidget(radio, i / 5, i % 5);
        ++i;
    }
    // Relies on conditionChoices() having at least one entry; the first one starts checked, so a
    // condition is always chosen.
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
    // Like the other buttons and boxes, the click reaches its handler through runCommand with the
    // program's messages.
    connect(add, &QPushButton::clicked, this,
            [this] { runCommand(m_context.app.messages, [this] { AddToNotesClick(); }); });
    grid->addWidget(add, row++, 1);

    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(QStringLiteral("WatchMemo"));
    m_memo->setAccessibleName(QStringLiteral("Added to Trip Log"));
    m_memo->setReadOnly(true);
    // QPlainTextEdit drops the oldest lines from the top once the memo passes 2000 blocks.
    m_memo->setMaximumBlockCount(2000);
    grid->addWidget(new QLabel(QStringLiteral("Added to Trip Log")), row, 0);
    grid->addWidget(m_memo, row++, 1, 1, 3);

    // The caption doubles as the object name, so button(caption) finds the button either way; some
    // callers rename it afterwards.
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
    // The interval is in minutes, starts at 60, and its arrows stay within
    // MinLogInterval..MaxLogInterval.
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
    // The offset is in hours from -12 to 13; with its text read-only, each arrow step changes the
    // value and runs UoffsetChange.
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
    // This needs m_enabledLamp assigned just above; it gives the lamp its off look before any fix.
    lightEnabledLamp(false);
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
    // Its arrows stay within MinDistRunHours..MaxDistRunHours, typing is allowed up to 999, and
    // the value starts at 24.
    m_distRunHrs = new ArrowBoundedSpin(MinDistRunHours, MaxDistRunHours, 0, 999);
    m_distRunHrs->setValue(24);
    named(m_distRunHrs, QStringLiteral("distRunHrs"), QStringLiteral("Dist Run Interval"),
          QStringLiteral("Hours Between Dist. Run Entries"));
    d->addWidget(new QLabel(QStringLiteral("Dist Run Interval")), 0, 1);
    d->addWidget(m_distRunHrs, 0, 2);
    m_distRunReset = button(QStringLiteral("Dist. Run Reset"), {}, [this] { distRunResetClick(); });
    // Renamed from the caption set by the button helper, so both this and the caption text find it
    // through button().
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
        // A change made while m_switching is set does not run the switch handler.
        if (!m_switching)
            runCommand(m_context.app.messages, [this] { AutoLogChkClick(); });
    });
    connect(m_distRun, &QCheckBox::toggled, this, [this] {
        if (!m_switching)
            runCommand(m_context.app.messages, [this] { distRunEnableClick(); });
    });
    // Values count when typing is finished or an arrow is used, never half typed; the check
    // on leaving waits for a message the new value has opened.
    m_logTime->setKeyboardTracking(false);
    m_distRunHrs->setKeyboardTracking(false);
    // The exit check is deferred through the auto log's whenFree, while the value change below
    // runs its handler at once.
    connect(m_logTime, &QSpinBox::editingFinished, this,
            [this] { m_autoLog->whenFree([this] { LogTimeExit(); }); });
    connect(m_logTime, &QSpinBox::valueChanged, this,
            [this] { runCommand(m_context.app.messages, [this] { LogTimeChange(); }); });
    connect(m_offset, &QSpinBox::valueChanged, this,
            [this] { runCommand(m_context.app.messages, [this] { UoffsetChange(); }); });
    connect(m_distRunHrs, &QSpinBox::editingFinished, this,
            [this] { m_autoLog->whenFree([this] { distRunHrsExit(); }); });
    connect(m_distRunHrs, &QSpinBox::valueChanged, this,
            [this] { runCommand(m_context.app.messages, [this] { distRunHrsChange(); }); });
}

// Searches every QLineEdit descendant by object name, including the line edits inside the spin
// boxes, and returns the first match or nullptr.
QLineEdit* WatchPage::field(const QString& name) const
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e->objectName() == name)
            return e;
    return nullptr;
}

// Matches a button by its text or its object name, so both captions and renamed ids like
// distRunReset work; the first match wins.
QPushButton* WatchPage::button(const QString& caption) const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption || b->objectName() == caption)
            return b;
    return nullptr;
}

// An unknown choice leaves the selection unchanged; the index works as a button id because build
// numbered the radios in the same order.
void WatchPage::setConditions(const QString& choice)
{
    const int index = int(conditionChoices().indexOf(choice));
    if (index >= 0)
        m_conditions->button(index)->setChecked(true);
}

// Puts the starting text from WatchBoxes back into each field; a field that cannot be found is
// skipped.
void WatchPage::startingTexts()
{
    for (const FieldInfo& info : WatchBoxes)
        if (QLineEdit* e = field(QString::fromLatin1(info.name)))
            e->setText(QString::fromLatin1(info.startingText));
}

// Runs on each clock tick. The flag is raised around the writes so that the time and date change
// handlers do not mark them as typed.
void WatchPage::updateClock()
{
    const QDateTime now = m_context.app.clock.now();
    m_clock->setText(now.toString(QStringLiteral("M/d/yyyy  HH:mm")));
    m_settingTime = true;
    // A fix's time stays in view for a minute before the clock takes the box again.
    const bool fixShown = m_fixTimeShown.isValid() && m_fixTimeShown.secsTo(now) < 60;
    // If a fix set the box at 10:00:30, a tick at 10:01:10 is 40 s later and keeps the fix's time,
    // while a tick at 10:01:31 is 61 s later and the clock takes the box back. Seconds are dropped
    // to fit HH:mm.
    if (!m_timeTyped && !fixShown)
        m_time->setTime(QTime(now.time().hour(), now.time().minute()));
    if (!m_dateTyped)
        m_date->setDate(now.date());
    m_settingTime = false;
}

void WatchPage::lightEnabledLamp(bool on)
{
    // The lamp takes the given colour when on; setLampLook decides the look when off.
    setLampLook(m_enabledLamp, on, QColor(0x43, 0xa0, 0x47));
}

} // namespace hb
