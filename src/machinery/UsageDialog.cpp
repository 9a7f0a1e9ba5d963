/*
 * Keeps the run log of one unit, a generator set or the watermaker, in a list with an edit bar and
 * four bound fields: start date, start time, stop date and stop time, with times stored as HHMM
 * numbers. Start/Stop stamps the clock into the row being inserted or edited, and Direct Entry
 * fills in a whole run. Hooks on the RecordSet handle the rest: new rows are filled in, the run
 * length is checked and stored before posting, trip totals and the marker are written after writes
 * and deletes, and each delete is confirmed. followState re-derives the buttons after every move
 * or state change. showTotals refreshes the totals, the estimates and the chart, and a 30-second
 * timer calls it again while a run is open.
 */
#include "machinery/UsageDialog.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "common/ReportPrinter.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "machinery/DirectEntryDialog.h"
#include "machinery/MachineHours.h"
#include "machinery/UsageChart.h"
#include "machinery/UsageTime.h"
#include "nav/TripRules.h"
#include "pages/DateBox.h"
#include "pages/EditBar.h"
#include "pages/FieldBinder.h"
#include "pages/FormBuilder.h"
#include "pages/LogList.h"
#include "pages/RecordSetModel.h"
#include "services/LogServices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace hb {

namespace {

const QString NavigationOnly = QStringLiteral(
    "You can only add or change data by clicking on either the \"Add\", \"Delete\",\r\n"
    "       \"Edit\", \"Save\", or \"Cancel\" buttons on the Navigation Bar!");
const QString NoStartTime = QStringLiteral("Must at least enter a start time!");
const QString StillRunningSaved =
    QStringLiteral("Setting ending hours to Zero!  You can edit this\r\n  entry later to enter "
                   "the true ending hours.");
const QString StopBeforeStart =
    QStringLiteral("The stop date and time are before the start. Correct the run first.");
// %1 is filled with the run's hours, formatted with NumberPattern, before the question is asked.
const QString LongRun = QStringLiteral(
    "This run is longer than 48 hours (%1 hours). Was the unit really running all this "
    "time?\r\nYes saves the run as it is; No lets you correct it.");
const QString CloseQuestion =
    QStringLiteral("You have made changes to the data.  Do you want to save these changes "
                   "before you close this dialog?");
const QString CannotOpen = QStringLiteral("Can't open a table!");
const QString CannotOpenGenerator =
    QStringLiteral("Unable to open generator log!\r\n  Contact Kelvane Software!");
const QString CannotSum = QStringLiteral(
    "Was not able to calculate total hours due to an internal error!\r\n                You "
    "need to contact Kelvane Software!");
// One pattern formats the total, the estimates and the long-run hours.
const QString NumberPattern = QStringLiteral("#,###.##");

// What the dialog says for each unit.
struct UnitWords
{
    QString title, stillRunning, deleteWarning, report;
};

// Every unit other than Generator gets the watermaker's words.
const UnitWords& wordsOf(UsageDialog::Unit unit)
{
    static const UnitWords generator{
        QStringLiteral("Generator Log"),
        QStringLiteral("        The Generator is still running!\r\nYou must enter a value for the "
                       "Zero Stop Time FIRST!"),
        QStringLiteral("This Delete will result in any Marker Hours for the current "
                       "Generator\r\nto be reset to Zero!  You will have to set the Marker Hours "
                       "again.\r\n                      Are you sure you want to do this?"),
        QStringLiteral("Generator")};
    static const UnitWords waterMaker{
        QStringLiteral("WaterMaker  Log"),
        QStringLiteral("        The Water Maker is still running!\r\nYou must enter a value for "
                       "the Zero Stop Time FIRST!"),
        QStringLiteral("   This Delete will result in any Marker Hours for the Water "
                       "Maker\r\nto be reset to Zero!  You will need to set a new Marker Hours "
                       "point.\r\n                     Are you sure you want to do this?"),
        QStringLiteral("Watermaker")};
    return unit == UsageDialog::Unit::Generator ? generator : waterMaker;
}

// Times of day are kept as HHMM numbers; 0 is midnight.
const FieldCodec HhmmTime{
    [](const QVariant& stored) -> QVariant {
        // A null column shows an empty field.
        if (stored.isNull())
            return {};
        // An HHMM number that timeFromHhmm cannot read also shows as empty.
        const std::optional<QTime> t = timeFromHhmm(stored.toInt());
        return t ? QVariant(*t) : QVariant();
    },
    [](const QVariant& shown) -> QVariant {
        const QTime t = shown.toTime();
        // An empty or invalid time is written back as null, so clearing the field clears the
        // column.
        return shown.isValid() && t.isValid() ? QVariant(hhmmFromTime(t)) : QVariant();
    },
};

} // namespace

UsageDialog::UsageDialog(AppContext& app, LogServices& logs, Unit unit, bool metric,
                         QWidget* parent)
    : QDialog(parent), RecordCommands(app.messages), m_app(app), m_logs(logs), m_unit(unit),
      m_metric(metric), m_set(std::make_unique<RecordSet>(*app.log))
{
    const bool gen = unit == Unit::Generator;
    // Every column and query below comes from table(), so both units share this code.
    const UsageTable& t = table();
    // The date column names are stored as byte arrays so their const char* form can be passed to
    // the form specs below.
    m_dateColumn = t.date.toLatin1();
    m_stopColumn = t.stopDate.toLatin1();
    setObjectName(QStringLiteral("UsageLog"));
    setWindowTitle(wordsOf(unit).title);
    auto* layout = new QVBoxLayout(this);
    // Only the generator has the set choice; the watermaker dialog has no radio buttons.
    if (gen) {
        auto* row = new QHBoxLayout;
        auto* group = new QButtonGroup(this);
        m_set1 = new QRadioButton(QStringLiteral("GenSet One"));
        m_set2 = new QRadioButton(QStringLiteral("GenSet Two"));
        for (QRadioButton* b : {m_set1, m_set2}) {
            b->setToolTip(QStringLiteral("Select the current Generator"));
            b->setAccessibleName(b->text());
            row->addWidget(b);
        }
        // The ids 1 and 2 are the values GenBtnSetChange stores in m_genSet, which machine() maps
        // to Generator1 and Generator2.
        group->addButton(m_set1, 1);
        group->addButton(m_set2, 2);
        m_set1->setChecked(true);
        m_set1->setObjectName(QStringLiteral("GenSetRadio"));
        row->addStretch();
        layout->addLayout(row);
        connect(group, &QButtonGroup::idClicked, this,
                [this](int set) { command([this, set] { GenBtnSetChange(set); }); });
    }
    m_bar = new EditBar;
    // Only New, Delete, Edit, Save and Cancel matter here; the list and the arrow keys do the
    // moving.
    m_bar->setOffered(EditBar::First, false);
    m_bar->setOffered(EditBar::Last, false);
    layout->addWidget(m_bar);
    m_list = new LogList(t.table);
    m_list->setAccessibleName(QStringLiteral("List of unit run times"));
    // The filter takes over key presses in the list; see eventFilter.
    m_list->installEventFilter(this);
    layout->addWidget(m_list);

    m_binder = new FieldBinder(*m_set, t.table, this);
    m_binder->setFormats(app.formats);
    // This hands the set and the binder to RecordCommands, whose newRow, editRow and cancelRow
    // drive them.
    setRecords(m_set.get(), m_binder);
    auto* grid = new QGridLayout;
    FormBuilder form(*grid, *m_binder, app, t.table);
    form.build(
        {{.column = m_dateColumn.constData(), .caption = "Start Date", .kind = FieldKind::Date},
         {.column = "TimeSt", .caption = "Start Time", .kind = FieldKind::Time, .codec = HhmmTime},
         {.column = m_stopColumn.constData(), .caption = "Stop Date", .kind = FieldKind::Date},
         {.column = "TimeEnd", .caption = "Stop Time", .kind = FieldKind::Time, .codec = HhmmTime}},
        FormFlow::AcrossRows);
    layout->addLayout(grid);

    auto button = [this](const QString& caption, const char* name, const char* hint) {
        auto* b = new QPushButton(caption);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(caption);
        if (hint)
            b->setToolTip(QString::fromLatin1(hint));
        b->setAutoDefault(false);
        return b;
    };
    m_onOff = button(QStringLiteral("Start"), "ONOFFbtn", nullptr);
    // Checkable so that showOnOff can show it pressed while the current row is a running run.
    m_onOff->setCheckable(true);
    m_direct =
        button(QStringLiteral("Direct Entry"), "runTimDirectBtn", "Direct Entry of Run Time");
    m_marker = button(QStringLiteral("Set Marker"), "MkrBtn", "Click to set Marker Hours and Date");
    auto* recalc = button(QStringLiteral("Recalculate"), "RecalcBtn", "Recalculate total run time");
    auto* print = button(QStringLiteral("Print"), "PrintBtn", nullptr);
    auto* close = button(QStringLiteral("Close"), "CloseBtn", nullptr);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_onOff, m_direct, m_marker, recalc, print, close})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    auto* totals = new QHBoxLayout;
    auto* figures = new QVBoxLayout;
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("TotalRunTime"));
    figures->addWidget(m_total);
    // The three labels take the first and second estimate and the marker text from UsageEstimate.
    for (int i = 0; i < 3; ++i) {
        m_estimate[i] = new QLabel;
        m_estimate[i]->setObjectName(QStringLiteral("Estimate%1").arg(i + 1));
        figures->addWidget(m_estimate[i]);
    }
    totals->addLayout(figures, 1);
    m_chartButton = button(QStringLiteral("Hours per Month"), "ChartBtn",
                           "Show the hours run in each of the last twelve months");
    m_chartButton->setCheckable(true);
    totals->addWidget(m_chartButton, 0, Qt::AlignTop);
    layout->addLayout(totals);

    connectEditBar(*m_bar, *this);
    connect(m_onOff, &QPushButton::clicked, this, [this] { command([this] { ONOFFbtn(); }); });
    connect(m_direct, &QPushButton::clicked, this,
            [this] { command([this] { runTimDirectBtnClick(); }); });
    connect(m_marker, &QPushButton::clicked, this, [this] { command([this] { MkrBtnClick(); }); });
    connect(recalc, &QPushButton::clicked, this, [this] { command([this] { RecalcBtnClick(); }); });
    connect(print, &QPushButton::clicked, this, [this] { command([this] { PrintBtnClick(); }); });
    connect(close, &QPushButton::clicked, this, &UsageDialog::reject);
    connect(m_chartButton, &QPushButton::toggled, this,
            [this](bool shown) { command([this, shown] { showChart(shown); }); });
    // The list reports rows from 0 while moveTo counts records from 1, so row 0 is record 1.
    connect(m_list, &LogList::rowClicked, this, [this](int r) {
        // Clicks and wheel steps only move between runs while browsing, so a row being edited is
        // never left by accident.
        if (m_set->state() == RecordSet::State::Browse)
            command([this, r] { m_set->moveTo(r + 1); });
    });
    connect(m_list, &LogList::wheelStep, this, [this](int step) {
        if (m_set->state() == RecordSet::State::Browse)
            command([this, step] { step > 0 ? m_set->next() : m_set->prior(); });
    });
    connect(m_set.get(), &RecordSet::currentChanged, this, [this] { followState(); });
    connect(m_set.get(), &RecordSet::stateChanged, this, [this] { followState(); });
    // Each RecordSet hook forwards to one of the Use... methods below.
    m_set->afterInsert = [this](RecordSet&) { UseAfterInsert(); };
    m_set->beforePost = [this](RecordSet&) { return UseBeforePost(); };
    m_set->writeWithRow = [this](RecordSet&) { UseWriteWithRow(); };
    m_set->writeWithDelete = [this](RecordSet&) { UseWriteWithDelete(); };
    m_set->beforeDelete = [this](RecordSet&) { return UseBeforeDelete(); };
    // A saved run counts in the total at once.
    m_set->afterPost = [this](RecordSet&) { showTotals(false); };

    // A run in progress: its hours grow with the clock.
    m_tick = new QTimer(this);
    // The total of a running run is refreshed every 30 seconds.
    m_tick->setInterval(30 * 1000);
    connect(m_tick, &QTimer::timeout, this, [this] {
        if (running())
            command([this] { showTotals(false); });
    });

    // If the runs cannot be read, the dialog stays without a model or timer, and m_opened stays
    // false.
    if (!openRuns()) {
        m_app.messages.error(CannotOpen);
        return;
    }
    m_opened = true;
    m_model = new RecordSetModel(*m_set, app.formats,
                                 {{t.date, QStringLiteral("Start Date"), ColumnFormat::Date},
                                  {QStringLiteral("TimeSt"), QStringLiteral("Start Time")},
                                  {t.stopDate, QStringLiteral("Stop Date"), ColumnFormat::Date},
                                  {QStringLiteral("TimeEnd"), QStringLiteral("Stop Time")},
                                  {QStringLiteral("TotTime"), QStringLiteral("Run Time"),
                                   ColumnFormat::Number, QStringLiteral("###,##0.00")}},
                                 this);
    m_list->setModel(m_model);
    m_list->fitColumns();
    followState();
    // true: opening the dialog also writes the unit's trip total.
    showTotals(true);
    m_tick->start();
    resize(640, 520);
}

UsageDialog::~UsageDialog() = default;

// Only GenSet 2 maps to Generator2; any other set number counts as Generator1.
Machine UsageDialog::machine() const
{
    if (m_unit == Unit::WaterMaker)
        return Machine::WaterMaker;
    return m_genSet == 2 ? Machine::Generator2 : Machine::Generator1;
}

DateBox* UsageDialog::startDate() const
{
    return m_binder->widget<DateBox>(table().date);
}

DateBox* UsageDialog::stopDate() const
{
    return m_binder->widget<DateBox>(table().stopDate);
}

QTimeEdit* UsageDialog::startTime() const
{
    return m_binder->widget<QTimeEdit>(QStringLiteral("TimeSt"));
}

QTimeEdit* UsageDialog::stopTime() const
{
    return m_binder->widget<QTimeEdit>(QStringLiteral("TimeEnd"));
}

bool UsageDialog::openRuns()
{
    try {
        // A LogError while reading is turned into false; the caller decides what to show.
        m_set->open(table().runsInOrder());
    } catch (const LogError&) {
        return false;
    }
    // The current record becomes the last one in the query's order, which is the row that
    // running() checks.
    m_set->last();
    return true;
}

void UsageDialog::reopenRuns()
{
    if (openRuns())
        return;
    // Nothing can be shown: the dialog closes.
    m_app.messages.error(m_unit == Unit::Generator ? CannotOpenGenerator : CannotOpen);
    QDialog::reject();
}

// Only the last record is checked: a last run with a start date and a null stop date makes this
// true, whichever record is current.
bool UsageDialog::running() const
{
    // A run is running exactly while it has a start and no stop date.
    if (m_set->isEmpty())
        return false;
    const int last = m_set->recordCount() - 1;
    const UsageTable& t = table();
    return !m_set->valueAt(last, t.date).isNull() && m_set->valueAt(last, t.stopDate).isNull();
}

bool UsageDialog::changesMade() const
{
    if (!editing())
        return false;
    // m_stamped covers values written by Start/Stop or Direct Entry through setRowTimes, which the
    // binder's changed() may not report.
    if (m_stamped)
        return true;
    const UsageTable& t = table();
    for (const QString& column :
         {t.date, QStringLiteral("TimeSt"), t.stopDate, QStringLiteral("TimeEnd")}) {
        if (m_binder->changed(column))
            return true;
    }
    return false;
}

UsageDialog::RunTimes UsageDialog::rowTimes() const
{
    const UsageTable& t = table();
    RunTimes r;
    // A null column gives an invalid date; a null TimeSt leaves timeSt empty, while a null TimeEnd
    // reads as 0.
    r.date = m_set->isNull(t.date) ? QDate() : m_set->date(t.date);
    if (!m_set->isNull(QStringLiteral("TimeSt")))
        r.timeSt = m_set->integer(QStringLiteral("TimeSt"));
    r.stopDate = m_set->isNull(t.stopDate) ? QDate() : m_set->date(t.stopDate);
    r.timeEnd =
        m_set->isNull(QStringLiteral("TimeEnd")) ? 0 : m_set->integer(QStringLiteral("TimeEnd"));
    return r;
}

// Writes all four columns, with invalid dates and a missing start time stored as null, then
// reloads the bound widgets so the fields show the new values.
void UsageDialog::setRowTimes(const RunTimes& times)
{
    const UsageTable& t = table();
    auto orNone = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    m_set->setValue(t.date, orNone(times.date));
    m_set->setValue(QStringLiteral("TimeSt"), times.timeSt ? QVariant(*times.timeSt) : QVariant());
    m_set->setValue(t.stopDate, orNone(times.stopDate));
    m_set->setValue(QStringLiteral("TimeEnd"), times.timeEnd);
    for (const QString& column :
         {t.date, QStringLiteral("TimeSt"), t.stopDate, QStringLiteral("TimeEnd")})
        m_binder->load(column);
}

void UsageDialog::followState()
{
    const auto state = m_set->state();
    // Inactive counts as browsing, so a set that failed to open also clears the state kept for an
    // edit.
    const bool browse = state == RecordSet::State::Browse || state == RecordSet::State::Inactive;
    if (browse) {
        // Back in browse, the edit is over: the stamp flag, the snapshot taken by editRow and any
        // direct run are dropped.
        m_stamped = false;
        m_before.reset();
        m_directRun.reset();
    }
    // While a run is in progress no other run can be added or deleted.
    const bool runningNow = browse && running();
    m_bar->setOffered(EditBar::New, !runningNow);
    m_bar->setOffered(EditBar::Delete, !runningNow);
    showState(*m_bar, *m_list);
    // A marker can only be set on a finished log, so the button is hidden while the last run is
    // still running.
    m_marker->setVisible(browse && !m_set->isEmpty() && !running());
    if (browse && m_set->recordCount() == 1)
        m_list->fitColumns(); // the first run decides the widths the titles alone gave
    // Start/Stop and Direct Entry are re-derived from the same state.
    showOnOff();
}

void UsageDialog::showOnOff()
{
    // The button says what the next press does: a run without a stop is stopped next.
    const bool has = m_set->isOpen() && !m_set->isEmpty();
    // With no open set or no rows, the empty RunTimes reads as "not running", so the button shows
    // Start.
    const RunTimes r = has ? rowTimes() : RunTimes{};
    const bool runningRow = r.date.isValid() && !r.stopDate.isValid();
    m_onOff->setText(runningRow ? QStringLiteral("Stop") : QStringLiteral("Start"));
    m_onOff->setChecked(runningRow);
    // A finished run is corrected in its fields; a running one is stopped with the button.
    const auto state = m_set->state();
    // Start/Stop is enabled for an insert not filled in by Direct Entry, or for an edit of a row
    // that had no stop when the edit began; editing a finished run leaves it disabled.
    m_onOff->setEnabled(
        (state == RecordSet::State::Insert && !m_directRun) ||
        (state == RecordSet::State::Edit && m_before && !m_before->stopDate.isValid()));
    m_direct->setEnabled(state == RecordSet::State::Insert && !m_directRun);
}

bool UsageDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the list are handled; everything else goes through the normal filter.
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        // The arrows move through the runs as the wheel does.
        if (m_set->state() == RecordSet::State::Browse)
            command([this, key] { key->key() == Qt::Key_Down ? m_set->next() : m_set->prior(); });
        return true;
    }
    // Typing into the list changes nothing: rows change through the edit bar.
    const bool typing = (!key->text().isEmpty() && key->text().at(0).isPrint() &&
                         !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) ||
                        key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace;
    if (typing) {
        m_app.messages.warning(NavigationOnly);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void UsageDialog::newRow()
{
    RecordCommands::newRow();
    if (m_set->state() == RecordSet::State::Insert)
        m_onOff->setFocus(); // the next key starts the run
}

void UsageDialog::editRow()
{
    if (m_set->isEmpty())
        return;
    // recNo counts from 1, so while the last run is running only that last record (recNo ==
    // recordCount) may be edited.
    if (running() && m_set->recNo() != m_set->recordCount()) {
        m_app.messages.warning(wordsOf(m_unit).stillRunning);
        return;
    }
    RecordCommands::editRow();
    if (m_set->state() != RecordSet::State::Edit)
        return;
    // This snapshot tells UseBeforePost whether the times moved, and tells showOnOff whether the
    // run was running when the edit began.
    m_before = rowTimes();
    showOnOff();
    (m_before->stopDate.isValid() ? static_cast<QWidget*>(startDate()) : m_onOff)->setFocus();
}

void UsageDialog::deleteRow()
{
    // Delete is only taken from browse; otherwise it does nothing.
    if (m_set->isEmpty() || m_set->state() != RecordSet::State::Browse)
        return;
    RecordCommands::deleteRow();
    // Totals are recomputed without writing the trip total, which writeWithDelete already wrote.
    showTotals(false);
}

RecordSet::Verdict UsageDialog::UseBeforeDelete()
{
    // The unit's marker counted the run: the question says it goes back to 0.
    return m_app.messages.show(Messages::Kind::Warning, wordsOf(m_unit).deleteWarning,
                               Messages::Buttons::YesNo) == Messages::Answer::Yes
               ? RecordSet::Proceed
               : RecordSet::Abort;
}

void UsageDialog::UseAfterInsert()
{
    // New runs start unarchived; Print only lists rows with Archived = 0.
    m_set->setValue(QStringLiteral("Archived"), false);
    if (m_unit == Unit::Generator)
        m_set->setValue(QStringLiteral("GenSet"), m_genSet);
}

void UsageDialog::ONOFFbtn()
{
    // Clicking a checkable button toggles it, so showOnOff first puts the check and the text back
    // before the warning.
    if (!editing()) {
        showOnOff();
        m_app.messages.warning(NavigationOnly);
        return;
    }
    const QDateTime now = m_app.clock.now();
    const int hhmm = hhmmFromTime(now.time());
    RunTimes r = rowTimes();
    // A row with a start and no stop is stopped now; any other row becomes a fresh run starting
    // now. Example: at 14:05 with a start of 09:30 and no stop, the stop date becomes today and
    // TimeEnd becomes 1405.
    if (r.date.isValid() && !r.stopDate.isValid()) {
        r.stopDate = now.date();
        r.timeEnd = hhmm;
    } else {
        // A new start clears the stop date and sets TimeEnd to 0.
        r = {now.date(), hhmm, QDate(), 0};
    }
    setRowTimes(r);
    m_stamped = true;
    showOnOff();
}

void UsageDialog::runTimDirectBtnClick()
{
    // Direct Entry applies only to a row being added.
    if (m_set->state() != RecordSet::State::Insert)
        return;
    DirectEntryDialog dialog(m_app.messages, m_app.formats, m_app.clock.now(), this);
    if (dialog.exec() == QDialog::Accepted && dialog.run())
        takeDirectRun(*dialog.run());
}

void UsageDialog::takeDirectRun(const DirectRun& run)
{
    setRowTimes({run.start.date(), hhmmFromTime(run.start.time()), run.stop.date(),
                 hhmmFromTime(run.stop.time())});
    // The run is kept so UseBeforePost can keep the typed hours; it also disables Start/Stop and
    // Direct Entry until the row leaves insert.
    m_directRun = run;
    m_stamped = true;
    showOnOff();
}

RecordSet::Verdict UsageDialog::UseBeforePost()
{
    RecordSet& s = *m_set;
    // GenSet is set again at posting, in case the afterInsert value differs from the set chosen
    // now.
    if (m_unit == Unit::Generator && s.state() == RecordSet::State::Insert)
        s.setValue(QStringLiteral("GenSet"), m_genSet);
    const RunTimes r = rowTimes();
    const std::optional<QTime> startTime = timeFromHhmm(r.timeSt.value_or(-1));
    // Both a start date and a start time that can be read are required before anything is saved.
    if (!r.date.isValid() || !startTime) {
        m_app.messages.error(NoStartTime);
        startDate()->setFocus();
        return RecordSet::Abort;
    }
    // No stop yet: the run is saved with TimeEnd 0 and TotTime null, and running() later finds it
    // by its null stop date.
    if (!r.stopDate.isValid()) {
        // No stop yet: the run is saved as running.
        m_app.messages.information(StillRunningSaved);
        s.setValue(QStringLiteral("TimeEnd"), 0);
        s.setValue(QStringLiteral("TotTime"), QVariant());
        return RecordSet::Proceed;
    }
    // A finished run edited without touching its dates and times keeps its length: starting
    // hours are a length without a matching start and stop.
    const bool moved = s.state() == RecordSet::State::Insert ||
                       s.isNull(QStringLiteral("TotTime")) || !m_before || *m_before != r;
    if (!moved)
        return RecordSet::Proceed;
    const QDateTime start(r.date, *startTime);
    // A stop time that cannot be read counts as midnight on the stop date.
    const QDateTime stop(r.stopDate, timeFromHhmm(r.timeEnd).value_or(QTime(0, 0)));
    const RunLength length = runLength(start, stop);
    if (length.check == RunLength::StopBeforeStart) {
        m_app.messages.error(StopBeforeStart);
        stopDate()->setFocus();
        return RecordSet::Abort;
    }
    // A run typed as its length keeps the length typed.
    const bool direct = m_directRun && m_directRun->start == start && m_directRun->stop == stop;
    const double hours = direct ? m_directRun->hours : length.hours;
    // A No to the long-run question aborts the post and leaves the row open for correcting.
    if (hours > LongRunHours &&
        !m_app.messages.confirm(LongRun.arg(m_app.formats.number(hours, NumberPattern))))
        return RecordSet::Abort;
    s.setValue(QStringLiteral("TotTime"), hours);
    return RecordSet::Proceed;
}

void UsageDialog::UseWriteWithRow()
{
    // Called after a row is written, so the trip total includes the saved run.
    m_logs.writeTripTotal(machine());
}

void UsageDialog::UseWriteWithDelete()
{
    // The marker counted the deleted run: it has to be set again.
    m_logs.vessel().setMarker(machine(), 0);
    m_logs.writeTripTotal(machine());
}

void UsageDialog::GenBtnSetChange(int set)
{
    if (m_unit != Unit::Generator || set == m_genSet)
        return;
    // The radio button has already moved on the click, so while a row is being entered it is set
    // back to the current set.
    if (m_set->state() != RecordSet::State::Browse) {
        // The run being entered belongs to the set it was begun on.
        (m_genSet == 1 ? m_set1 : m_set2)->setChecked(true);
        m_app.messages.warning(NavigationOnly);
        return;
    }
    m_genSet = set;
    // reopenRuns closes the dialog if the runs cannot be read; the isOpen check then stops here.
    reopenRuns();
    if (!m_set->isOpen())
        return;
    followState();
    showTotals(false);
}

void UsageDialog::totalsFailed()
{
    m_app.messages.warning(CannotSum);
    m_total->clear();
    for (QLabel* l : m_estimate) {
        l->clear();
        l->hide();
    }
}

// write also writes the unit's trip total; the hours themselves always come from machineHours.
void UsageDialog::showTotals(bool write)
{
    const Machine unit = machine();
    const bool gen = m_unit == Unit::Generator;
    // A generator set without runs shows and writes nothing.
    if (gen && m_set->isEmpty()) {
        m_total->clear();
        for (QLabel* l : m_estimate) {
            l->clear();
            l->hide();
        }
        return;
    }
    double total = 0;
    try {
        total = m_logs.machineHours(unit);
        if (write)
            m_logs.writeTripTotal(unit);
    } catch (const LogError&) {
        // A LogError while summing clears the total and hides the estimates instead of showing
        // stale figures.
        totalsFailed();
        return;
    }
    m_total->setText(totalCaption(m_app.formats.number(total, NumberPattern)));
    VesselRecord& vessel = m_logs.vessel();
    UsageEstimate estimate;
    if (gen) {
        // The generator estimate works from the total, the marker, the work tank, the unit's rate
        // and the marker date.
        estimate = generatorEstimate(total, vessel.marker(unit), vessel.tanks().generatorWorkTank,
                                     vessel.rate(unit), markerDateText(unit), m_metric);
    } else if (!m_set->isEmpty()) {
        const int last = m_set->recordCount() - 1;
        double latest = m_set->valueAt(last, QStringLiteral("TotTime")).toDouble();
        // A running run has no TotTime yet, so its hours run from its start to now; a start time
        // that cannot be read counts as midnight.
        if (running()) {
            const std::optional<QTime> start =
                timeFromHhmm(m_set->valueAt(last, QStringLiteral("TimeSt")).toInt());
            latest = hoursBetween(
                QDateTime(m_set->valueAt(last, table().date).toDate(), start.value_or(QTime(0, 0))),
                m_app.clock.now());
        }
        estimate = waterEstimate(total, vessel.marker(unit), latest, vessel.rate(unit),
                                 markerDateText(unit), m_metric);
    }
    // With estimate.shown false the labels are emptied and hidden, so nothing from an earlier call
    // stays on screen.
    if (estimate.shown) {
        m_estimate[0]->setText(estimate.firstCaption +
                               m_app.formats.number(estimate.first, NumberPattern));
        m_estimate[1]->setText(estimate.secondCaption +
                               m_app.formats.number(estimate.second, NumberPattern));
        m_estimate[2]->setText(estimate.since);
    }
    for (QLabel* l : m_estimate) {
        l->setVisible(estimate.shown);
        if (!estimate.shown)
            l->clear();
    }
    // An open chart follows every refresh of the totals.
    if (m_chart && m_chart->isVisible())
        showChart(true);
}

void UsageDialog::showChart(bool shown)
{
    // The chart is only created the first time it is shown, and goes at the bottom of the dialog's
    // layout.
    if (!m_chart) {
        if (!shown)
            return;
        m_chart = new UsageChart(this);
        layout()->addWidget(m_chart);
    }
    m_chart->setVisible(shown);
    if (!shown)
        return;
    const QString name = m_unit == Unit::Generator
                             ? QStringLiteral("Generator set %1").arg(m_genSet)
                             : QStringLiteral("Watermaker");
    // If the monthly hours cannot be read, the warning appears and the chart keeps its previous
    // bars.
    try {
        m_chart->show(monthlyHours(*m_app.log, machine(), m_app.clock.today()), name);
    } catch (const LogError&) {
        m_app.messages.warning(CannotSum);
    }
}

QString UsageDialog::markerDateText(Machine unit) const
{
    // The log keeps the marker's day; a log whose marker was set before it did has the
    // settings' text.
    if (const std::optional<QDate> day = m_logs.vessel().markerDay(unit))
        return m_app.formats.shortDate(*day);
    return m_logs.vessel().markerDate(unit);
}

void UsageDialog::MkrBtnClick()
{
    // No marker is set on an empty log or while a run is running.
    if (m_set->isEmpty() || running())
        return;
    const Machine unit = machine();
    VesselRecord& vessel = m_logs.vessel();
    const QString date = markerDateText(unit);
    // With no marker date the question reads "This Date".
    const QString question = QStringLiteral("Are you sure you want to change the marker from\r\n") +
                             (date.isEmpty() ? QStringLiteral("This Date") : date) +
                             QStringLiteral(" and total hours of ") +
                             QString::number(wholeHours(vessel.marker(unit))) + QStringLiteral("?");
    if (!m_app.messages.confirm(question))
        return;
    // Even after a Yes, a current run whose whole hours are 0 or less sets no marker.
    if (wholeHours(m_set->number(QStringLiteral("TotTime"))) <= 0)
        return;
    double hours = 0;
    try {
        // The marker hours are counted up to the current run, found by its key; the marker day is
        // that run's start date.
        hours = markerHoursAt(*m_app.log, unit, m_set->key().toLongLong());
    } catch (const LogError&) {
        m_app.messages.warning(CannotSum);
        return;
    }
    const QDate day = m_set->date(table().date);
    vessel.setMarkerOn(unit, hours, day, m_app.formats.shortDate(day));
    showTotals(false);
}

void UsageDialog::RecalcBtnClick()
{
    // Reading everything again from the log and writing the trip total is what Recalculate does.
    reopenRuns();
    if (!m_set->isOpen())
        return;
    followState();
    showTotals(true);
}

void UsageDialog::PrintBtnClick()
{
    // Without a report printer nothing happens; the report lists only runs that are not archived.
    if (m_app.reports)
        m_app.reports->printReport(wordsOf(m_unit).report,
                                   table().runsInOrder(QStringLiteral("Archived = 0")), {});
}

void UsageDialog::reject()
{
    // "Close", Escape or the close box: unsaved changes are asked about; Yes keeps the dialog
    // open to save them.
    if (editing()) {
        // Yes keeps the dialog open so the changes can be saved; No, or an edit with no changes,
        // cancels the row and closes.
        if (changesMade() && m_app.messages.show(Messages::Kind::Warning, CloseQuestion,
                                                 Messages::Buttons::YesNo) == Messages::Answer::Yes)
            return;
        cancelRow();
    }
    QDialog::reject();
}

} // namespace hb
