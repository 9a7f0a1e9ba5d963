/*
 * Implements the scheduled maintenance page, where each row is an item due by hours, by days, or
 * by both. The interval-type radio buttons, the Completed box and the component choice set the
 * next due and turn fields on or off through applyFieldRules. Saving runs SchedMaintQryBeforePost,
 * which checks the row and decides whether completing it schedules a next occurrence.
 * writeSuccessor writes that occurrence along with the row, and after-post reopens the list and
 * moves to it. m_hoursNow holds the machines' current hours, read on show and after writes, and is
 * used for the row colours and the pace text.
 */
#include "maint/SchedMaintPage.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "common/RowColour.h"
#include "expenses/ExpenseEntryDialog.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "logdb/LogQuery.h"
#include "maint/MaintEntry.h"
#include "maint/SchedHistoryDialog.h"
#include "nav/TripRules.h"
#include "pages/AttachmentField.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "pages/FieldKeys.h"
#include "pages/FormBuilder.h"
#include "pages/LogList.h"
#include "pages/LookupBox.h"
#include "pages/RecordSetModel.h"
#include "services/LogServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace hb {

const QString SchedMaintPage::ZeroMessage = QStringLiteral(
    "You have entered zero (0) hours for the current\r\noperating hours or Interval!");
const QString SchedMaintPage::NotScheduledMessage = QStringLiteral(
    "     You are not entering a scheduled maintenance item.  Both\r\nthe Completed and Auto "
    "Reschedule check boxes are NOT checked!\r\n         This item should be entered as regular "
    "maintenance!");
const QString SchedMaintPage::StopQuestion =
    QStringLiteral("You have left the Auto Reschedule check box UNCHECKED!\r\n Do you wish to "
                   "stop scheduled maintenance for this item?");
const QString SchedMaintPage::BothWarning = QStringLiteral(
    "You can only setup BOTH an Hourly and a Date Scheduled Maintenance item for \"Engine\" "
    "components or \"Generator\" components!");
const QString SchedMaintPage::HoursUnreadWarning =
    QStringLiteral("Was not able to calculate total hours due to an error!");
const QString SchedMaintPage::NotCompletedText = QStringLiteral("Not Completed!");

// The engine number and the hours are built into the question.
QString SchedMaintPage::engineOfferQuestion(int engine, int hours)
{
    return QStringLiteral("Would you like to use the current ending hours\r\n     for Engine ") +
           QString::number(engine) + QStringLiteral(" of ") + QString::number(hours) +
           QStringLiteral(" from the Trip Log?");
}

// For example, 12 gives "Due in about 12 days at your pace".
QString SchedMaintPage::paceText(int days)
{
    return QStringLiteral("Due in about %1 days at your pace").arg(days);
}

namespace {

// Lists items that are open, rescheduled and not archived, nearest next date first. This matches
// the filter and order of the search base.
const QString OpenItems =
    QStringLiteral("select * from SchedMaint where Sched_MaintComplete = 0 and Sched_Auto = 1 and "
                   "Sched_Archived = 0 order by Sched_NxtDate, Sched_ID");

} // namespace

const LogPageSpec& SchedMaintPage::pageSpec()
{
    // The spec is built once, on first use, and shared by every page.
    static const LogPageSpec spec{
        .page = Page::SchedMaint,
        .title = QStringLiteral("Scheduled Maintenance"),
        .leaveName = QStringLiteral("SchedMaint"),
        .table = QStringLiteral("SchedMaint"),
        .listCaption = QStringLiteral("Upcoming Scheduled Maint. Items"),
        .columns = {{QStringLiteral("Sched_MaintDT"), QStringLiteral("Date Complete"),
                     ColumnFormat::Date},
                    {QStringLiteral("Sched_Description"), QStringLiteral("Description")},
                    {QStringLiteral("Sched_VesselSys"), QStringLiteral("Vessel Sys")},
                    {QStringLiteral("Sched_Notes"), QStringLiteral("Notes"), ColumnFormat::Excerpt},
                    {QStringLiteral("Sched_NxtDate"), QStringLiteral("Next Date"),
                     ColumnFormat::Date},
                    {QStringLiteral("Sched_NxtHrs"), QStringLiteral("Next Hrs")},
                    {QStringLiteral("Sched_IntervalType"), QStringLiteral("Int Type")},
                    {QStringLiteral("Sched_DateInterval"), QStringLiteral("Date Int")},
                    {QStringLiteral("Sched_MaintInt"), QStringLiteral("Hr Interval")},
                    {QStringLiteral("Sched_EngHrs"), QStringLiteral("Eng Hrs")},
                    {QStringLiteral("Sched_Cost"), QStringLiteral("Cost"), ColumnFormat::Money},
                    {QStringLiteral("Sched_Supplier"), QStringLiteral("Supplier")},
                    {QStringLiteral("Sched_PartNo"), QStringLiteral("Part No")}},
        .search = SearchSpec{"Search Sched. Maint.",
                             {{"Next Date", "Sched_NxtDate"}, {"Date Complete", "Sched_MaintDT"}},
                             {{"Description", "Sched_Description"},
                              {"Component", "Sched_VesselSys"},
                              {"Notes", "Sched_Notes"},
                              {"Supplier", "Sched_Supplier"}}},
        .searchBase = {QStringLiteral("SchedMaint"),
                       QStringLiteral("Sched_MaintComplete = 0 and Sched_Auto = 1 and "
                                      "Sched_Archived = 0"),
                       {},
                       0,
                       QStringLiteral("Sched_NxtDate, Sched_ID")},
        .report = QStringLiteral("Sched. Maint."),
        .showAllCaption = QStringLiteral("Show All Items"),
        .order = QStringLiteral("Sched_NxtDate, Sched_ID"),
        .archiveCaption = QStringLiteral("Archive Item?"),
    };
    return spec;
}

const Fields& SchedMaintPage::fields()
{
    // The order of this list is the order of the form rows; the interval type uses the page's own
    // widget.
    static const Fields fields{
        {.column = "Sched_Description",
         .caption = "Description",
         .kind = FieldKind::Lookup,
         .lookupTable = "MaintItems",
         .lookupColumn = "Items"},
        {.column = "Sched_VesselSys",
         .caption = "Component",
         .kind = FieldKind::Lookup,
         .lookupTable = "Systems",
         .lookupColumn = "System"},
        {.column = "Sched_EngHrs", .caption = "Current Hours", .kind = FieldKind::EngineHours},
        {.column = "Sched_IntervalType", .caption = "Interval Type", .kind = FieldKind::Own},
        {.column = "Sched_MaintInt", .caption = "Hour Interval", .kind = FieldKind::WholeNumber},
        {.column = "Sched_DateInterval",
         .caption = "Date Interval (days)",
         .kind = FieldKind::WholeNumber},
        {.column = "Sched_NxtHrs", .caption = "Next Sched Hours", .kind = FieldKind::WholeNumber},
        {.column = "Sched_NxtDate", .caption = "Next Sched Date", .kind = FieldKind::Date},
        {.column = "Sched_Cost", .caption = "Cost", .kind = FieldKind::Money},
        // Suppliers, then service providers; the page fills the entries.
        {.column = "Sched_Supplier",
         .caption = "Supplier",
         .kind = FieldKind::Choice,
         .typedChoice = true},
        {.column = "Sched_PartNo", .caption = "Part Number"},
        {.column = "Sched_LeadHrs",
         .caption = "Lead Hours",
         .kind = FieldKind::WholeNumber,
         .hint = "Show the item as coming due this many hours before (20 when empty)"},
        {.column = "Sched_LeadDays",
         .caption = "Lead Days",
         .kind = FieldKind::WholeNumber,
         .hint = "Show the item as coming due this many days before (7 when empty)"},
        {.column = "Sched_MaintComplete", .caption = "Completed", .kind = FieldKind::Check},
        {.column = "Sched_Auto", .caption = "Auto Reschedule", .kind = FieldKind::Check},
        {.column = "Sched_MaintDT", .caption = "Date Completed", .kind = FieldKind::Date},
        {.column = "Sched_Notes", .caption = "Notes", .kind = FieldKind::Memo},
    };
    return fields;
}

SchedMaintPage::SchedMaintPage(PageContext& context, QWidget* parent)
    : MaintLogPage(context, pageSpec(), parent)
{
    // The interval type: three buttons in a row, stored as "H", "D" or "B".
    m_typeBox = new QWidget;
    m_typeBox->setAccessibleName(QStringLiteral("Interval Type"));
    auto* typeRow = new QHBoxLayout(m_typeBox);
    typeRow->setContentsMargins(0, 0, 0, 0);
    m_types = new QButtonGroup(this);
    for (const IntervalTypeInfo& t : intervalTypes()) {
        auto* b = new QRadioButton(QString::fromLatin1(t.caption));
        b->setAccessibleName(QString::fromLatin1(t.caption));
        m_types->addButton(b, int(t.type));
        typeRow->addWidget(b);
    }
    typeRow->addStretch();
    // The widget is provided before buildForm, so the form places it instead of building its own.
    form().provide("Sched_IntervalType", m_typeBox);
    buildForm(fields());

    // Finds the caption whose buddy is the completion date box, so that caption hides and shows
    // with the box.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->buddy() == dateBox())
            m_dateCaption = label;
    }
    m_notCompleted = new QLabel(NotCompletedText);
    m_notCompleted->setAccessibleName(NotCompletedText);
    m_pace = new QLabel;
    m_pace->setAccessibleName(QStringLiteral("Pace"));
    // "Not Completed!" stands where the completion date is while the item is open.
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    // "Not Completed!" takes the date box's grid cell, and showCompletion shows one or the other.
    details()->getItemPosition(details()->indexOf(dateBox()), &row, &column, &rowSpan, &columnSpan);
    details()->addWidget(m_notCompleted, row, column, rowSpan, columnSpan);
    // The pace text sits on the row after the form, across its four columns.
    details()->addWidget(m_pace, form().nextRow(), 0, 1, 4);

    m_attachments = new AttachmentField(context.app, query(), QStringLiteral("Docs and Pics"),
                                        AttachmentColumns{}, true);
    m_attachments->setObjectName(QStringLiteral("SchedPics"));
    m_attachments->button()->setToolTip(QStringLiteral("view picture or text info.."));
    details()->addWidget(m_attachments, 0, 4, form().rows(), 2);

    m_history = addButton(QStringLiteral("History"));
    m_history->setToolTip(QStringLiteral("Show maintenance history for selected item"));
    connect(m_history, &QPushButton::clicked, this,
            [this] { command([this] { Button1Click(); }); });
    addPageButton(QStringLiteral("Maintenance Log"), Page::MaintTab);

    // idClicked fires only on user clicks, and those clicks are ignored while browsing.
    connect(m_types, &QButtonGroup::idClicked, this, [this](int id) {
        if (editing())
            command([this, id] { DBIntRadioBtChange(IntervalType(id)); });
    });
    // clicked, unlike toggled, does not fire when the binder loads the box.
    connect(completedBox(), &QCheckBox::clicked, this, [this] {
        if (editing())
            command([this] { DBSchedMaintDoneClick(); });
    });
    connect(componentBox(), &LookupBox::checked, this, [this](const QString& text) {
        command([this, text] { SchedSystemDropDwnExit(text); });
    });
    watchEntries(hoursBox(), supplierBox(), partNumberBox());
    // The next due follows the intervals as they are typed, where the page computes it.
    for (const char* column : {"Sched_MaintInt", "Sched_DateInterval", "Sched_EngHrs"}) {
        // The next due is recomputed only for new rows and completed rows, where applyFieldRules
        // makes it computed rather than set by hand; no message is shown while typing.
        connect(field<QLineEdit>(column), &QLineEdit::editingFinished, this, [this] {
            if (editing() && (m_inserting || completedBox()->isChecked()))
                command([this] { CalcNxtSchdMaint(false); });
        });
    }

    // The list draws each row with the colour from its due state.
    model().rowColour = [this](int row) { return SchedMaintDBGridDrawColumnCell(row); };

    RecordSet& q = query();
    q.afterInsert = [this](RecordSet&) { SchedMaintQryAfterInsert(); };
    q.afterEdit = [this](RecordSet&) { SchedMaintQryAfterEdit(); };
    q.beforePost = [this](RecordSet&) { return SchedMaintQryBeforePost(); };
    // The next occurrence is written together with the row, after the before-post step.
    q.writeWithRow = [this](RecordSet&) { writeSuccessor(); };
    q.afterPost = [this](RecordSet&) { SchedMaintQryAfterPost(); };
    q.afterCancel = [this](RecordSet&) { SchedMaintQryAfterCancel(); };
    // The completion date column stays hidden until Show All is ticked.
    setListColumnHidden(QStringLiteral("Sched_MaintDT"), true);
}

DateBox* SchedMaintPage::dateBox() const
{
    return field<DateBox>("Sched_MaintDT");
}

LookupBox* SchedMaintPage::descriptionBox() const
{
    return field<LookupBox>("Sched_Description");
}

LookupBox* SchedMaintPage::componentBox() const
{
    return field<LookupBox>("Sched_VesselSys");
}

QCheckBox* SchedMaintPage::completedBox() const
{
    return field<QCheckBox>("Sched_MaintComplete");
}

QCheckBox* SchedMaintPage::autoBox() const
{
    return field<QCheckBox>("Sched_Auto");
}

QRadioButton* SchedMaintPage::typeButton(IntervalType type) const
{
    return qobject_cast<QRadioButton*>(m_types->button(int(type)));
}

Selection SchedMaintPage::normalSelection() const
{
    return {OpenItems, {}};
}

// With Show All off, this is the normal open list.
Selection SchedMaintPage::showAllSelection(bool all) const
{
    if (!all)
        return normalSelection();
    // Every row, the completed history and archived items included, in the order entered.
    return {QStringLiteral("select * from SchedMaint order by Sched_ID"), {}};
}

void SchedMaintPage::listRestored()
{
    const bool all = showAllTicked();
    setListColumnHidden(QStringLiteral("Sched_MaintDT"), !all);
    list().setAccessibleName(all ? QStringLiteral("All Scheduled Maitenance Items")
                                 : QStringLiteral("Scheduled Maintenance Items Not Completed"));
}

void SchedMaintPage::pageShown()
{
    SchedMaintShow();
}

void SchedMaintPage::SchedMaintShow()
{
    LogConnection* log = context().app.log;
    const bool open = log && log->isOpen();
    // The date intervals are converted only on a writable log.
    if (open && !log->isReadOnly())
        convertDateIntervalsOnce(*log);
    maintentry::fillSuppliers(supplierBox(), context().logs, open);
    // The cached pace is cleared because the hours may have changed since the last show.
    m_paceCache.clear();
    // With no log, or a closed log, m_hoursNow is left empty.
    m_hoursNow = open ? readHoursNow(*log, clock().now()) : HoursNow{};
    // The warning appears when either generator's hours could not be read.
    if (open && (!m_hoursNow.of(Machine::Generator1) || !m_hoursNow.of(Machine::Generator2)))
        messages().warning(HoursUnreadWarning);
    query().first();
    binder().load();
    showCurrent();
    list().viewport()->update();
}

// A null column reads as 0. The const_cast is there because query() is not const.
int SchedMaintPage::rowInt(const char* column) const
{
    const RecordSet& q = const_cast<SchedMaintPage*>(this)->query();
    const QString c = QString::fromLatin1(column);
    return q.isNull(c) ? 0 : q.integer(c);
}

void SchedMaintPage::setRowValue(const char* column, const QVariant& value)
{
    const QString c = QString::fromLatin1(column);
    query().setValue(c, value);
    binder().load(c);
}

// With no button checked, as on an old row, the type counts as Hours.
IntervalType SchedMaintPage::intervalType() const
{
    const int id = m_types->checkedId();
    return id < 0 ? IntervalType::Hours : IntervalType(id);
}

ComponentMachine SchedMaintPage::component() const
{
    // A second engine as the maintenance log decides it: set up so, and with hours of its own.
    const VesselRecord& vessel = const_cast<SchedMaintPage*>(this)->context().logs.vessel();
    return componentMachine(componentBox()->currentText(),
                            vessel.twoEngines() && vessel.hasSecondEngine());
}

// The completion date is used when the item is completed and the date is set; otherwise today's
// date.
QDate SchedMaintPage::maintenanceDate() const
{
    const QDate shown = dateBox()->dateOrNone();
    if (completedBox()->isChecked() && shown.isValid())
        return shown;
    return clock().today();
}

void SchedMaintPage::showCurrent()
{
    showIntervalType();
    showCompletion();
    showPace();
    m_attachments->DisplayAnyThumbNail();
}

void SchedMaintPage::showIntervalType()
{
    const RecordSet& q = query();
    // t is empty when there is no current row or the stored code is not recognised.
    const std::optional<IntervalType> t =
        q.isOpen() && !q.isEmpty()
            ? intervalTypeFromCode(q.text(QStringLiteral("Sched_IntervalType")))
            : std::nullopt;
    if (!t) {
        // An old row without a type shows none ticked.
        m_types->setExclusive(false);
        for (QAbstractButton* b : m_types->buttons())
            b->setChecked(false);
        m_types->setExclusive(true);
        return;
    }
    typeButton(*t)->setChecked(true);
}

void SchedMaintPage::showCompletion()
{
    const bool done = completedBox()->isChecked();
    dateBox()->setVisible(done);
    if (m_dateCaption)
        m_dateCaption->setVisible(done);
    m_notCompleted->setVisible(!done);
}

void SchedMaintPage::showPace()
{
    m_pace->clear();
    const RecordSet& q = query();
    // Pace is shown only for open items that have next-due hours and a machine whose current hours
    // are known.
    if (!q.isOpen() || q.isEmpty() || completedBox()->isChecked())
        return;
    SchedItem item;
    item.component = q.text(QStringLiteral("Sched_VesselSys"));
    item.type = intervalTypeFromCode(q.text(QStringLiteral("Sched_IntervalType")));
    const std::optional<Machine> machine = itemMachine(item, m_hoursNow.twoEngines);
    const std::optional<double> now = machine ? m_hoursNow.of(*machine) : std::nullopt;
    if (!now || q.isNull(QStringLiteral("Sched_NxtHrs")))
        return;
    LogConnection* log = context().app.log;
    if (!log || !log->isOpen())
        return;
    // The average hours per day are computed once per machine for each show of the page.
    auto cached = m_paceCache.find(*machine);
    if (cached == m_paceCache.end())
        cached = m_paceCache.emplace(*machine, averageHoursPerDay(*log, *machine, clock().today()))
                     .first;
    // daysAtPace can return nothing, and then the pace text stays blank.
    if (const std::optional<int> days =
            daysAtPace(q.integer(QStringLiteral("Sched_NxtHrs")), *now, cached->second))
        m_pace->setText(paceText(*days));
}

// Completed rows get no colour. Open rows turn yellow when coming due and red when overdue, judged
// from m_hoursNow and today's date.
QColor SchedMaintPage::SchedMaintDBGridDrawColumnCell(int row) const
{
    const RecordSet& q = const_cast<SchedMaintPage*>(this)->query();
    if (q.valueAt(row, QStringLiteral("Sched_MaintComplete")).toBool())
        return {};
    SchedItem item;
    item.component = q.valueAt(row, QStringLiteral("Sched_VesselSys")).toString();
    item.type =
        intervalTypeFromCode(q.valueAt(row, QStringLiteral("Sched_IntervalType")).toString());
    item.hourInterval = q.valueAt(row, QStringLiteral("Sched_MaintInt")).toInt();
    const QVariant nextHours = q.valueAt(row, QStringLiteral("Sched_NxtHrs"));
    if (!nextHours.isNull())
        item.nextHours = nextHours.toInt();
    const QDate nextDate = q.valueAt(row, QStringLiteral("Sched_NxtDate")).toDate();
    if (nextDate.isValid())
        item.nextDate = nextDate;
    // The lead values go through leadHoursOf and leadDaysOf, so null and empty values are handled
    // there.
    item.leadHours = leadHoursOf(q.valueAt(row, QStringLiteral("Sched_LeadHrs")));
    item.leadDays = leadDaysOf(q.valueAt(row, QStringLiteral("Sched_LeadDays")));
    switch (itemDue(item, m_hoursNow, clock().today()).level()) {
    case DueLevel::Soon:
        return colourOf(RowColour::Yellow);
    case DueLevel::Overdue:
        return colourOf(RowColour::Red);
    case DueLevel::None:
        break;
    }
    return {};
}

// While browsing, the type buttons are locked and History is available; while editing, the
// reverse.
void SchedMaintPage::editingChanged(bool editing)
{
    m_typeBox->setEnabled(editing);
    m_history->setEnabled(!editing);
    if (editing) {
        applyFieldRules();
        return;
    }
    // Browsing: the fields the rules turned off while editing are shown again (read-only).
    for (const char* column : {"Sched_MaintInt", "Sched_DateInterval", "Sched_NxtHrs"})
        fieldWidget(QString::fromLatin1(column))->setEnabled(true);
    showCompletion();
}

void SchedMaintPage::applyFieldRules()
{
    // The rules apply only while editing.
    if (!editing())
        return;
    const bool done = completedBox()->isChecked();
    const IntervalType type = intervalType();
    // The type is fixed once the item is completed; "Auto Reschedule" matters only then.
    m_typeBox->setEnabled(!done);
    autoBox()->setEnabled(done);
    fieldWidget(QStringLiteral("Sched_MaintInt"))->setEnabled(byHours(type));
    fieldWidget(QStringLiteral("Sched_DateInterval"))->setEnabled(byDays(type));
    // An open item's next due may be set by hand; otherwise the page computes it.
    const bool byHand = !m_inserting && !done;
    auto* nextHours = field<QLineEdit>("Sched_NxtHrs");
    // Next hours are enabled for hours types, but stay read-only unless they may be set by hand.
    nextHours->setEnabled(byHours(type));
    nextHours->setReadOnly(!byHand);
    showReadOnly(nextHours, !byHand);
    fieldWidget(QStringLiteral("Sched_NxtDate"))->setEnabled(byHand && byDays(type));
    showCompletion();
}

void SchedMaintPage::SchedMaintQryAfterInsert()
{
    m_inserting = true;
    m_completeBefore = false;
    m_reschedule = false;
    m_costBefore.reset();
    m_hoursTakenFor.clear();
    m_hoursTyped = false;
    m_supplierTyped = false;
    RecordSet& q = query();
    // Defaults for a new item: not completed, Auto Reschedule on, Hours type, and zero intervals
    // and hours.
    q.setValue(QStringLiteral("Sched_MaintDT"), clock().today());
    q.setValue(QStringLiteral("Sched_NxtHrs"), 0);
    q.setValue(QStringLiteral("Sched_EngHrs"), 0);
    q.setValue(QStringLiteral("Sched_Cost"), QVariant::fromValue(Money()));
    q.setValue(QStringLiteral("Sched_IntervalType"), intervalCode(IntervalType::Hours));
    q.setValue(QStringLiteral("Sched_MaintInt"), 0);
    q.setValue(QStringLiteral("Sched_DateInterval"), 0);
    q.setValue(QStringLiteral("Sched_MaintComplete"), false);
    q.setValue(QStringLiteral("Sched_Auto"), true);
    // The binder does not set the type buttons, so they are set here separately.
    binder().load();
    showIntervalType();
    m_pace->clear();
    m_attachments->DisplayAnyThumbNail();
}

void SchedMaintPage::SchedMaintQryAfterEdit()
{
    const RecordSet& q = query();
    m_inserting = false;
    // Whether the row was already completed, so that only the save which completes it schedules a
    // next occurrence.
    m_completeBefore = q.boolean(QStringLiteral("Sched_MaintComplete"));
    m_reschedule = false;
    m_costBefore = q.money(QStringLiteral("Sched_Cost"));
    // A saved row's hours were taken for the component it was saved with.
    m_hoursTakenFor = q.text(QStringLiteral("Sched_VesselSys"));
    m_hoursTyped = false;
    m_supplierTyped = false;
    // A generator item names its set as a word.
    const QString component = q.text(QStringLiteral("Sched_VesselSys"));
    // If the name is rewritten, m_hoursTakenFor follows it, so the rename is not taken as a change
    // of component.
    const QString named = withSetWord(component);
    if (named != component) {
        setRowValue("Sched_VesselSys", named);
        m_hoursTakenFor = named;
    }
}

void SchedMaintPage::SchedSystemDropDwnExit(const QString& text)
{
    if (!editing())
        return;
    const QString named = withSetWord(text);
    if (named != text)
        setRowValue("Sched_VesselSys", named);
    // Hours follow the component only when it changed during this edit.
    if (!hoursFollowComponent(named, m_hoursTakenFor))
        return;
    m_hoursTakenFor = named;
    const ComponentMachine c = component();
    if (!c.machine)
        return;
    LogServices& logs = context().logs;
    const int rowHours = rowInt("Sched_EngHrs");
    if (isGenerator(c.machine)) {
        if (!c.setNamed)
            messages().warning(maintentry::NoSetWarning);
        // A generator's hours fill only an empty (zero) row, and nothing is asked.
        if (rowHours == 0)
            setRowValue("Sched_EngHrs", wholeHours(logs.machineHours(*c.machine)));
    } else if (isEngine(c.machine)) {
        const int hours = wholeHours(logs.machineHours(*c.machine));
        const int engine = c.machine == Machine::Engine2 ? 2 : 1;
        // An engine's log hours are offered only when they are above zero and differ from the
        // row's hours; for example, log 1250 against row 1200 asks.
        if (hours > 0 && hours != rowHours &&
            messages().confirm(engineOfferQuestion(engine, hours)))
            setRowValue("Sched_EngHrs", hours);
    } else if (rowHours == 0) {
        setRowValue("Sched_EngHrs", wholeHours(logs.machineHours(*c.machine)));
    }
    // Hours written here are not typed, so leaving the box does not ask to write them back.
    m_hoursTyped = false;
}

void SchedMaintPage::DBSchedMaintEngHrsExit()
{
    // Only hours typed during this edit: tabbing through a saved row asks nothing.
    if (!editing() || !m_hoursTyped)
        return;
    m_hoursTyped = false;
    maintentry::writeBackHours(messages(), context().logs, component(), rowInt("Sched_EngHrs"));
    // The hours are reread after a possible write-back, so colours and pace use the new totals.
    m_hoursNow = readHoursNow(*context().app.log, clock().now());
}

void SchedMaintPage::SchedMaintSupplierExit()
{
    if (!editing() || !m_supplierTyped)
        return;
    m_supplierTyped = false;
    maintentry::checkSupplier(messages(), context().logs, supplierBox());
}

void SchedMaintPage::DBIntRadioBtChange(IntervalType type)
{
    // Both is allowed only for components that name a machine. Otherwise the type falls back to
    // Days when the hour interval is below 1 (say 0), and to Hours when it is 100.
    if (type == IntervalType::Both && !component().machine) {
        messages().warning(BothWarning);
        type = rowInt("Sched_MaintInt") < 1 ? IntervalType::Days : IntervalType::Hours;
    }
    typeButton(type)->setChecked(true);
    query().setValue(QStringLiteral("Sched_IntervalType"), intervalCode(type));
    const int hourInterval = rowInt("Sched_MaintInt");
    const int dayInterval = rowInt("Sched_DateInterval");
    // For example, current hours 1200 and interval 100 give next hours 1300.
    if (byHours(type) && hourInterval > 0)
        setRowValue("Sched_NxtHrs", rowInt("Sched_EngHrs") + hourInterval);
    if (byDays(type) && dayInterval > 0)
        setRowValue("Sched_NxtDate", maintenanceDate().addDays(dayInterval));
    applyFieldRules();
}

void SchedMaintPage::DBSchedMaintDoneClick()
{
    // Ticking Completed with no date fills in today's date.
    if (completedBox()->isChecked() && !dateBox()->dateOrNone().isValid())
        setRowValue("Sched_MaintDT", clock().today());
    applyFieldRules();
}

bool SchedMaintPage::CalcNxtSchdMaint(bool tell)
{
    // When nextDue returns nothing, the zero message is shown only if tell is set; the
    // editingFinished handlers pass false.
    const std::optional<NextDue> next =
        nextDue(intervalType(), rowInt("Sched_EngHrs"), rowInt("Sched_MaintInt"),
                rowInt("Sched_DateInterval"), maintenanceDate());
    if (!next) {
        if (tell)
            messages().error(ZeroMessage);
        return false;
    }
    // Only the parts that nextDue returned are written.
    if (next->hours)
        setRowValue("Sched_NxtHrs", *next->hours);
    if (next->date)
        setRowValue("Sched_NxtDate", *next->date);
    return true;
}

RecordSet::Verdict SchedMaintPage::SchedMaintQryBeforePost()
{
    RecordSet& q = query();
    const bool done = q.boolean(QStringLiteral("Sched_MaintComplete"));
    const bool autoOn = q.boolean(QStringLiteral("Sched_Auto"));
    q.setValue(QStringLiteral("Sched_Cost"),
               QVariant::fromValue(q.money(QStringLiteral("Sched_Cost")).roundedToCents()));
    // The stored code follows the checked button, with Hours when none is checked.
    q.setValue(QStringLiteral("Sched_IntervalType"), intervalCode(intervalType()));
    // The flag is cleared before any abort, so a refused save never writes a next occurrence.
    m_reschedule = false;
    // An item that is neither completed nor rescheduled belongs in the regular maintenance log, so
    // the save is refused.
    if (!done && !autoOn) {
        messages().error(NotScheduledMessage);
        return RecordSet::Abort;
    }
    // Completing with Auto Reschedule off ends the schedule, but only after a Yes.
    if (done && !autoOn && !messages().confirm(StopQuestion))
        return RecordSet::Abort;
    if (done) {
        if (!dateBox()->dateOrNone().isValid())
            q.setValue(QStringLiteral("Sched_MaintDT"), clock().today());
        // Only the save that completes the item schedules its next occurrence: saving a
        // completed row again creates none.
        if (autoOn && !m_completeBefore) {
            if (!CalcNxtSchdMaint())
                return RecordSet::Abort;
            m_reschedule = true;
        }
    } else {
        // An open item has no completion date, and a new one has its next due computed.
        q.setValue(QStringLiteral("Sched_MaintDT"), QVariant());
        if (m_inserting && !CalcNxtSchdMaint())
            return RecordSet::Abort;
    }
    const IntervalType type = intervalType();
    // Fields the type does not use are cleared, so an Hours item stores no next date or day
    // interval, and a Days item stores no hour interval or next hours.
    if (!byDays(type)) {
        q.setValue(QStringLiteral("Sched_NxtDate"), QVariant());
        q.setValue(QStringLiteral("Sched_DateInterval"), QVariant());
    }
    if (!byHours(type)) {
        q.setValue(QStringLiteral("Sched_MaintInt"), QVariant());
        q.setValue(QStringLiteral("Sched_NxtHrs"), QVariant());
    }
    return RecordSet::Proceed;
}

void SchedMaintPage::writeSuccessor()
{
    // Cleared on every write, so after-post only sees an occurrence written with this row.
    m_successor = 0;
    if (!m_reschedule)
        return;
    RecordSet& q = query();
    const IntervalType type = intervalType();
    const QDate done = q.date(QStringLiteral("Sched_MaintDT"));
    // A days item counts from its completion; an hours item's date is today's.
    const QDate from = byDays(type) ? done : clock().today();
    const std::optional<NextDue> next = nextDue(
        type, rowInt("Sched_EngHrs"), rowInt("Sched_MaintInt"), rowInt("Sched_DateInterval"), from);
    if (!next)
        throw LogError(ZeroMessage);
    // The new occurrence's id is kept, so after-post can move to it.
    m_successor =
        addNextOccurrence(*context().app.log, q.value(QStringLiteral("Sched_ID")).toLongLong(),
                          withSetWord(q.text(QStringLiteral("Sched_VesselSys"))), *next);
}

void SchedMaintPage::SchedMaintQryAfterPost()
{
    RecordSet& q = query();
    const Money cost = q.money(QStringLiteral("Sched_Cost"));
    // True only for the save that completes the item.
    const bool becameDone = q.boolean(QStringLiteral("Sched_MaintComplete")) && !m_completeBefore;
    offerWhenStored(std::nullopt);
    // The cost is offered to the expense log when it is paid (the item completed) or entered;
    // the next occurrence carries it as an estimate and asks nothing.
    if (offersHandOff(cost) && (m_inserting || becameDone || m_costBefore != cost))
        offerWhenStored(maintenanceHandOff(maintenanceDate(),
                                           q.text(QStringLiteral("Sched_Supplier")),
                                           q.text(QStringLiteral("Sched_PartNo")), cost));
    const QVariant saved = q.value(QStringLiteral("Sched_ID"));
    // Reads the successor id and clears it in one step.
    const qint64 successor = std::exchange(m_successor, 0);
    m_inserting = false;
    m_completeBefore = false;
    m_reschedule = false;
    m_costBefore.reset();
    LogConnection* log = context().app.log;
    // The hours are reread, so colours and pace reflect anything this save changed.
    if (log && log->isOpen())
        m_hoursNow = readHoursNow(*log, clock().now());
    if (searchShown()) {
        q.requery();
        return;
    }
    // After reopening, the next occurrence is selected when one was written and is still listed;
    // otherwise the saved row.
    reopen(boxSelection());
    // The next occurrence is what the user works on next; otherwise the row saved.
    if (!(successor && q.locate(QStringLiteral("Sched_ID"), successor)))
        q.locate(QStringLiteral("Sched_ID"), saved);
}

// A cancel drops everything the edit had recorded, including any pending next occurrence.
void SchedMaintPage::SchedMaintQryAfterCancel()
{
    m_inserting = false;
    m_completeBefore = false;
    m_reschedule = false;
    m_successor = 0;
    m_costBefore.reset();
}

void SchedMaintPage::Button1Click()
{
    const RecordSet& q = query();
    // Nothing is shown without a current row or a log.
    if (!q.isOpen() || q.isEmpty() || !context().app.log)
        return;
    SchedHistoryDialog dialog(*context().app.log, formats(),
                              q.text(QStringLiteral("Sched_Description")),
                              q.text(QStringLiteral("Sched_VesselSys")), this);
    // runDialog lets tests drive the dialog instead of running it modally.
    if (runDialog)
        runDialog(dialog);
    else
        dialog.exec();
}

} // namespace hb
