#include "machinery/UsageDialog.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "common/ReportPrinter.h"
#include "logdb/LogConnection.h"
#include "machinery/DirectEntryDialog.h"
#include "machinery/MachineHours.h"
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
const QString GenStillRunning =
    QStringLiteral("        The Generator is still running!\r\nYou must enter a value for the "
                   "Zero Stop Time FIRST!");
const QString WMStillRunning =
    QStringLiteral("        The Water Maker is still running!\r\nYou must enter a value for "
                   "the Zero Stop Time FIRST!");
const QString NoStartTime = QStringLiteral("Must at least enter a start time!");
const QString StillRunningSaved =
    QStringLiteral("Setting ending hours to Zero!  You can edit this\r\n  entry later to enter "
                   "the true ending hours.");
const QString StopBeforeStart =
    QStringLiteral("The stop date and time are before the start. Correct the run first.");
const QString LongRun = QStringLiteral(
    "This run is longer than 48 hours (%1 hours). Was the unit really running all this "
    "time?\r\nYes saves the run as it is; No lets you correct it.");
const QString GenDelete = QStringLiteral(
    "This Delete will result in any Marker Hours for the current Generator\r\nto be reset to "
    "Zero!  You will have to set the Marker Hours again.\r\n                      Are you sure "
    "you want to do this?");
const QString WMDelete = QStringLiteral(
    "   This Delete will result in any Marker Hours for the Water Maker\r\nto be reset to "
    "Zero!  You will need to set a new Marker Hours point.\r\n                     Are you sure "
    "you want to do this?");
const QString CloseQuestion =
    QStringLiteral("You have made changes to the data.  Do you want to save these changes "
                   "before you close this dialog?");
const QString NumberPattern = QStringLiteral("#,###.##");

QTimeEdit* timeBox(const QString& caption)
{
    auto* box = new QTimeEdit;
    box->setDisplayFormat(QStringLiteral("HH:mm"));
    box->setAccessibleName(caption);
    return box;
}

} // namespace

UsageDialog::UsageDialog(AppContext& app, LogServices& logs, Unit unit, bool metric,
                         QWidget* parent)
    : QDialog(parent), RecordCommands(app.messages), m_app(app), m_logs(logs), m_unit(unit),
      m_metric(metric), m_set(std::make_unique<RecordSet>(*app.log))
{
    const bool gen = unit == Unit::Generator;
    m_t = usageTable(gen ? Machine::Generator1 : Machine::WaterMaker);
    setObjectName(QStringLiteral("UsageLog"));
    setWindowTitle(gen ? QStringLiteral("Generator Log") : QStringLiteral("WaterMaker  Log"));
    auto* layout = new QVBoxLayout(this);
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
    layout->addWidget(m_bar);
    m_list = new LogList(m_t.table);
    m_list->setAccessibleName(QStringLiteral("List of unit run times"));
    layout->addWidget(m_list);

    m_binder = new FieldBinder(*m_set, m_t.table, this);
    m_binder->setFormats(app.formats);
    setRecords(m_set.get(), m_binder);
    m_startDate = new DateBox(QStringLiteral("Start Date"));
    m_stopDate = new DateBox(QStringLiteral("Stop Date"));
    m_startTime = timeBox(QStringLiteral("Start Time"));
    m_stopTime = timeBox(QStringLiteral("Stop Time"));
    for (DateBox* d : {m_startDate, m_stopDate}) {
        d->setDisplayPattern(app.formats.shortDatePattern());
        d->setToday(app.clock.today());
    }
    auto* grid = new QGridLayout;
    FormBuilder form(*grid, *m_binder, app, m_t.table);
    const QByteArray dateCol = m_t.date.toLatin1(), stopCol = m_t.stopDate.toLatin1();
    form.provide(dateCol.constData(), m_startDate);
    form.provide("TimeSt", m_startTime);
    form.provide(stopCol.constData(), m_stopDate);
    form.provide("TimeEnd", m_stopTime);
    form.build({{.column = dateCol.constData(), .caption = "Start Date", .kind = FieldKind::Own},
                {.column = "TimeSt", .caption = "Start Time", .kind = FieldKind::Own},
                {.column = stopCol.constData(), .caption = "Stop Date", .kind = FieldKind::Own},
                {.column = "TimeEnd", .caption = "Stop Time", .kind = FieldKind::Own}},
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

    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("TotalRunTime"));
    layout->addWidget(m_total);
    for (int i = 0; i < 3; ++i) {
        m_estimate[i] = new QLabel;
        m_estimate[i]->setObjectName(QStringLiteral("Estimate%1").arg(i + 1));
        layout->addWidget(m_estimate[i]);
    }

    connectEditBar(*m_bar, *this);
    connect(m_onOff, &QPushButton::clicked, this, [this] { command([this] { ONOFFbtn(); }); });
    connect(m_direct, &QPushButton::clicked, this,
            [this] { command([this] { runTimDirectBtnClick(); }); });
    connect(m_marker, &QPushButton::clicked, this, [this] { command([this] { MkrBtnClick(); }); });
    connect(recalc, &QPushButton::clicked, this, [this] { command([this] { RecalcBtnClick(); }); });
    connect(print, &QPushButton::clicked, this, [this] { command([this] { PrintBtnClick(); }); });
    connect(close, &QPushButton::clicked, this, &UsageDialog::reject);
    connect(m_list, &LogList::rowClicked, this, [this](int r) {
        if (m_set->state() == RecordSet::State::Browse)
            command([this, r] { m_set->moveTo(r + 1); });
    });
    connect(m_list, &LogList::wheelStep, this, [this](int step) {
        if (m_set->state() == RecordSet::State::Browse)
            command([this, step] { step > 0 ? m_set->next() : m_set->prior(); });
    });
    for (DateBox* d : {m_startDate, m_stopDate})
        connect(d, &QDateEdit::dateChanged, this, [this] { pickerChanged(); });
    for (QTimeEdit* t : {m_startTime, m_stopTime})
        connect(t, &QTimeEdit::timeChanged, this, [this] { pickerChanged(); });
    connect(m_set.get(), &RecordSet::currentChanged, this, [this] { followState(); });
    connect(m_set.get(), &RecordSet::stateChanged, this, [this] { followState(); });
    m_set->afterInsert = [this](RecordSet&) { UseAfterInsert(); };
    m_set->beforePost = [this](RecordSet&) { return UseBeforePost(); };
    m_set->writeWithRow = [this](RecordSet&) { UseWriteWithRow(); };
    m_set->writeWithDelete = [this](RecordSet&) { UseWriteWithDelete(); };
    m_set->beforeDelete = [this](RecordSet&) { return UseBeforeDelete(); };
    // A saved run counts in the total at once.
    m_set->afterPost = [this](RecordSet&) { showTotals(false); };

    // A run in progress: its hours grow with the clock.
    m_tick = new QTimer(this);
    m_tick->setInterval(30 * 1000);
    connect(m_tick, &QTimer::timeout, this, [this] {
        if (running())
            command([this] { showTotals(false); });
    });
    m_tick->start();

    openRuns();
    m_model = new RecordSetModel(*m_set, app.formats,
                                 {{m_t.date, QStringLiteral("Start Date"), ColumnFormat::Date},
                                  {QStringLiteral("TimeSt"), QStringLiteral("Start Time")},
                                  {m_t.stopDate, QStringLiteral("Stop Date"), ColumnFormat::Date},
                                  {QStringLiteral("TimeEnd"), QStringLiteral("Stop Time")},
                                  {QStringLiteral("TotTime"), QStringLiteral("Run Time"),
                                   ColumnFormat::Number, QStringLiteral("###,##0.00")}},
                                 this);
    m_list->setModel(m_model);
    m_list->fitColumns();
    followState();
    showTotals(true);
    resize(640, 520);
}

UsageDialog::~UsageDialog() = default;

Machine UsageDialog::machine() const
{
    if (m_unit == Unit::WaterMaker)
        return Machine::WaterMaker;
    return m_genSet == 2 ? Machine::Generator2 : Machine::Generator1;
}

QString UsageDialog::list_sql() const
{
    // Runs in the order their hours add up: start date, start time, then the order entered.
    if (m_unit == Unit::WaterMaker)
        return QStringLiteral("select * from WMUse order by WMDt, TimeSt, WM_ID");
    return QStringLiteral("select * from GenUse where GenSet = %1 order by GenDt, TimeSt, Gen_ID")
        .arg(m_genSet);
}

void UsageDialog::openRuns()
{
    m_set->open(list_sql());
    m_set->last();
}

bool UsageDialog::running() const
{
    // A run is running exactly while it has a start and no stop date.
    if (m_set->isEmpty())
        return false;
    const int last = m_set->recordCount() - 1;
    return !m_set->valueAt(last, m_t.date).isNull() && m_set->valueAt(last, m_t.stopDate).isNull();
}

void UsageDialog::followState()
{
    showState(*m_bar, *m_list);
    m_bar->button(EditBar::First)->hide();
    m_bar->button(EditBar::Last)->hide();
    const auto state = m_set->state();
    const bool browse = state == RecordSet::State::Browse || state == RecordSet::State::Inactive;
    if (browse && running()) {
        m_bar->button(EditBar::New)->hide();
        m_bar->button(EditBar::Delete)->hide();
    }
    m_marker->setVisible(browse && !m_set->isEmpty() && !running());
    const bool editing = !browse;
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_startDate, m_startTime, m_stopDate, m_stopTime})
        w->setEnabled(editing);
    m_onOff->setEnabled(editing);
    m_direct->setEnabled(state == RecordSet::State::Insert);
    if (browse) {
        m_changes = false;
        m_directHours.reset();
        loadPickers();
    }
}

void UsageDialog::loadPickers()
{
    m_loading = true;
    const bool has = !m_set->isEmpty();
    m_startDate->setDateOrNone(has ? m_set->date(m_t.date) : QDate());
    m_stopDate->setDateOrNone(has ? m_set->date(m_t.stopDate) : QDate());
    auto time = [this, has](const QString& col) {
        if (!has || m_set->isNull(col))
            return QTime(0, 0);
        return timeFromHhmm(m_set->integer(col)).value_or(QTime(0, 0));
    };
    m_startTime->setTime(time(QStringLiteral("TimeSt")));
    m_stopTime->setTime(has && !m_set->isNull(m_t.stopDate) ? time(QStringLiteral("TimeEnd"))
                                                            : QTime(0, 0));
    // The button says what the next press does: a run without a stop is stopped next.
    const bool runningRow = has && !m_set->isNull(m_t.date) && m_set->isNull(m_t.stopDate);
    m_onOff->setText(runningRow ? QStringLiteral("Stop") : QStringLiteral("Start"));
    m_onOff->setChecked(runningRow);
    m_loading = false;
}

void UsageDialog::pickerChanged()
{
    if (m_loading || m_set->state() == RecordSet::State::Browse)
        return;
    m_changes = true;
    m_directHours.reset(); // a corrected run is measured again
}

void UsageDialog::newRow()
{
    RecordCommands::newRow();
    if (m_set->state() == RecordSet::State::Insert) {
        loadPickers();
        m_onOff->setFocus(); // the next key starts the run
    }
}

void UsageDialog::editRow()
{
    if (m_set->isEmpty())
        return;
    if (running() && m_set->recNo() != m_set->recordCount()) {
        m_app.messages.warning(m_unit == Unit::Generator ? GenStillRunning : WMStillRunning);
        return;
    }
    RecordCommands::editRow();
    if (m_set->state() != RecordSet::State::Edit)
        return;
    // A finished run is corrected in its pickers; a running one is stopped with the button.
    m_onOff->setEnabled(m_set->isNull(m_t.stopDate));
    (m_set->isNull(m_t.stopDate) ? static_cast<QWidget*>(m_onOff) : m_startDate)->setFocus();
}

void UsageDialog::deleteRow()
{
    if (m_set->isEmpty() || m_set->state() != RecordSet::State::Browse)
        return;
    RecordCommands::deleteRow();
    showTotals(false);
}

RecordSet::Verdict UsageDialog::UseBeforeDelete()
{
    // The unit's marker counted the run: the question says it goes back to 0.
    const QString question = m_unit == Unit::Generator ? GenDelete : WMDelete;
    return m_app.messages.show(Messages::Kind::Warning, question, Messages::Buttons::YesNo) ==
                   Messages::Answer::Yes
               ? RecordSet::Proceed
               : RecordSet::Abort;
}

void UsageDialog::UseAfterInsert()
{
    m_set->setValue(QStringLiteral("Archived"), false);
    if (m_unit == Unit::Generator)
        m_set->setValue(QStringLiteral("GenSet"), m_genSet);
}

void UsageDialog::ONOFFbtn()
{
    if (m_set->state() == RecordSet::State::Browse) {
        m_onOff->setText(QStringLiteral("Start"));
        m_onOff->setChecked(false);
        m_app.messages.warning(NavigationOnly);
        return;
    }
    const QDateTime now = m_app.clock.now();
    m_loading = true;
    if (m_onOff->text() == QLatin1String("Start")) {
        m_startDate->setDateOrNone(now.date());
        m_startTime->setTime(QTime(now.time().hour(), now.time().minute()));
        m_stopDate->setDateOrNone(QDate());
        m_stopTime->setTime(QTime(0, 0));
        m_onOff->setText(QStringLiteral("Stop"));
        m_onOff->setChecked(true);
    } else {
        m_stopDate->setDateOrNone(now.date());
        m_stopTime->setTime(QTime(now.time().hour(), now.time().minute()));
        m_onOff->setText(QStringLiteral("Start"));
        m_onOff->setChecked(false);
    }
    m_loading = false;
    m_changes = true;
    m_directHours.reset();
}

void UsageDialog::runTimDirectBtnClick()
{
    if (m_set->state() != RecordSet::State::Insert)
        return;
    DirectEntryDialog dialog(m_app.messages, m_app.formats, m_app.clock.now(), this);
    if (dialog.exec() == QDialog::Accepted && dialog.run())
        takeDirectRun(*dialog.run());
}

void UsageDialog::takeDirectRun(const DirectRun& run)
{
    m_loading = true;
    m_startDate->setDateOrNone(run.start.date());
    m_startTime->setTime(run.start.time());
    m_stopDate->setDateOrNone(run.stop.date());
    m_stopTime->setTime(run.stop.time());
    m_onOff->setText(QStringLiteral("Start"));
    m_onOff->setChecked(false);
    m_loading = false;
    m_changes = true;
    m_directHours = run.hours;
    m_direct->setEnabled(false);
}

RecordSet::Verdict UsageDialog::UseBeforePost()
{
    RecordSet& s = *m_set;
    if (m_unit == Unit::Generator && s.state() == RecordSet::State::Insert)
        s.setValue(QStringLiteral("GenSet"), m_genSet);
    if (m_startDate->isNone()) {
        m_app.messages.error(NoStartTime);
        m_startDate->setFocus();
        return RecordSet::Abort;
    }
    const QDate startDate = m_startDate->dateOrNone();
    const QTime startTime(m_startTime->time().hour(), m_startTime->time().minute());
    const int startHhmm = hhmmFromTime(startTime);
    if (m_stopDate->isNone()) {
        // No stop yet: the run is saved as running.
        m_app.messages.information(StillRunningSaved);
        s.setValue(m_t.date, startDate);
        s.setValue(QStringLiteral("TimeSt"), startHhmm);
        s.setValue(QStringLiteral("TimeEnd"), 0);
        s.setValue(m_t.stopDate, QVariant());
        s.setValue(QStringLiteral("TotTime"), QVariant());
        return RecordSet::Proceed;
    }
    const QDate stopDate = m_stopDate->dateOrNone();
    const QTime stopTime(m_stopTime->time().hour(), m_stopTime->time().minute());
    const int stopHhmm = hhmmFromTime(stopTime);
    // A finished run edited without touching its dates and times keeps its length: starting
    // hours are a length without a matching start and stop.
    const bool moved = s.state() == RecordSet::State::Insert ||
                       s.isNull(QStringLiteral("TotTime")) || s.date(m_t.date) != startDate ||
                       s.date(m_t.stopDate) != stopDate ||
                       s.integer(QStringLiteral("TimeSt")) != startHhmm ||
                       s.integer(QStringLiteral("TimeEnd")) != stopHhmm;
    if (moved) {
        const RunLength length =
            runLength(QDateTime(startDate, startTime), QDateTime(stopDate, stopTime));
        if (length.check == RunLength::StopBeforeStart) {
            m_app.messages.error(StopBeforeStart);
            m_stopDate->setFocus();
            return RecordSet::Abort;
        }
        const double hours = m_directHours.value_or(length.hours);
        if (hours > LongRunHours &&
            !m_app.messages.confirm(LongRun.arg(m_app.formats.number(hours, NumberPattern))))
            return RecordSet::Abort;
        s.setValue(QStringLiteral("TotTime"), hours);
    }
    s.setValue(m_t.date, startDate);
    s.setValue(QStringLiteral("TimeSt"), startHhmm);
    s.setValue(m_t.stopDate, stopDate);
    s.setValue(QStringLiteral("TimeEnd"), stopHhmm);
    return RecordSet::Proceed;
}

void UsageDialog::writeTripTotal()
{
    const QDateTime now = m_app.clock.now();
    if (m_unit == Unit::Generator)
        m_logs.trips().writeMachineTotals(wholeHours(generatorHours(*m_app.log, now)),
                                          std::nullopt);
    else
        m_logs.trips().writeMachineTotals(
            std::nullopt, wholeHours(machineHours(*m_app.log, Machine::WaterMaker, now)));
}

void UsageDialog::UseWriteWithRow()
{
    writeTripTotal();
}

void UsageDialog::UseWriteWithDelete()
{
    // The marker counted the deleted run: it has to be set again.
    m_logs.vessel().setMarker(machine(), 0);
    writeTripTotal();
}

void UsageDialog::GenBtnSetChange(int set)
{
    if (m_unit != Unit::Generator || set == m_genSet)
        return;
    if (m_set->state() != RecordSet::State::Browse) {
        // The run being entered belongs to the set it was begun on.
        (m_genSet == 1 ? m_set1 : m_set2)->setChecked(true);
        m_app.messages.warning(NavigationOnly);
        return;
    }
    m_genSet = set;
    openRuns();
    followState();
    showTotals(false);
}

void UsageDialog::showTotals(bool write)
{
    const QDateTime now = m_app.clock.now();
    const Machine unit = machine();
    const double total = m_logs.machineHours(unit);
    if (m_unit == Unit::Generator && m_set->isEmpty()) {
        m_total->clear();
    } else {
        m_total->setText(totalCaption(m_app.formats.number(total, NumberPattern)));
    }
    if (write)
        writeTripTotal();
    VesselRecord& vessel = m_logs.vessel();
    UsageEstimate estimate;
    if (m_unit == Unit::Generator) {
        if (!m_set->isEmpty())
            estimate =
                generatorEstimate(total, vessel.marker(unit), vessel.tanks().generatorWorkTank,
                                  vessel.rate(unit), markerDateText(unit), m_metric);
    } else if (!m_set->isEmpty()) {
        const int last = m_set->recordCount() - 1;
        double latest = m_set->valueAt(last, QStringLiteral("TotTime")).toDouble();
        if (running()) {
            const std::optional<QTime> start =
                timeFromHhmm(m_set->valueAt(last, QStringLiteral("TimeSt")).toInt());
            latest = hoursBetween(
                QDateTime(m_set->valueAt(last, m_t.date).toDate(), start.value_or(QTime(0, 0))),
                now);
        }
        estimate = waterEstimate(total, vessel.marker(unit), latest, vessel.rate(unit),
                                 markerDateText(unit), m_metric);
    }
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
    if (m_set->isEmpty() || running())
        return;
    const Machine unit = machine();
    VesselRecord& vessel = m_logs.vessel();
    const QString date = markerDateText(unit);
    const QString question = QStringLiteral("Are you sure you want to change the marker from\r\n") +
                             (date.isEmpty() ? QStringLiteral("This Date") : date) +
                             QStringLiteral(" and total hours of ") +
                             QString::number(wholeHours(vessel.marker(unit))) + QStringLiteral("?");
    if (!m_app.messages.confirm(question))
        return;
    if (wholeHours(m_set->number(QStringLiteral("TotTime"))) <= 0)
        return;
    const double hours = markerHoursAt(*m_app.log, unit, m_set->key().toLongLong());
    const QDate day = m_set->date(m_t.date);
    vessel.setMarkerOn(unit, hours, day, m_app.formats.shortDate(day));
    showTotals(false);
}

void UsageDialog::RecalcBtnClick()
{
    m_set->requery();
    showTotals(true);
}

void UsageDialog::PrintBtnClick()
{
    if (!m_app.reports)
        return;
    if (m_unit == Unit::Generator)
        m_app.reports->printReport(
            QStringLiteral("Generator"),
            QStringLiteral("select * from GenUse where GenSet = %1 and Archived = 0 order by "
                           "GenDt, TimeSt, Gen_ID")
                .arg(m_genSet),
            {});
    else
        m_app.reports->printReport(
            QStringLiteral("Watermaker"),
            QStringLiteral("select * from WMUse where Archived = 0 order by WMDt, TimeSt, WM_ID"),
            {});
}

void UsageDialog::reject()
{
    // "Close", Escape or the close box: unsaved changes are asked about; Yes keeps the dialog
    // open to save them.
    if (editing()) {
        if (m_changes && m_app.messages.show(Messages::Kind::Warning, CloseQuestion,
                                             Messages::Buttons::YesNo) == Messages::Answer::Yes)
            return;
        cancelRow();
    }
    QDialog::reject();
}

} // namespace hb
