/*
 * Edit page for the Remind table. It declares the list columns, search and form fields, then wires
 * the record set's hooks so that saving a completed recurring reminder works out its next date and
 * writes the successor row together with the save. Page state passes through three members:
 * m_wasComplete is set when an insert or edit starts, m_reschedule by the before-post check and
 * m_successor by the write step; after-post reads and clears them. The "Delete Current Record" box
 * exists only on the form: it follows "Completed" and decides whether replaceReminder deletes the
 * completed row.
 */
#include "alerts/RemindersPage.h"

#include "alerts/ReminderRules.h"
#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Messages.h"
#include "logdb/LogListing.h"
#include "pages/FieldBinder.h"
#include "pages/FieldKeys.h"
#include "pages/FormBuilder.h"
#include "pages/LookupBox.h"
#include "pages/RecordSetModel.h"

#include <QFocusEvent>

namespace hb {

// Shown by RemindQryBeforePost when a completed recurring reminder has no interval of at least one
// day.
const QString RemindersPage::ZeroIntervalError =
    QStringLiteral("To reschedule this item you must input an interval greater than zero!");

const LogPageSpec& RemindersPage::pageSpec()
{
    // Built once on first use and passed to LogPage by the constructor. The next date is listed
    // under no caption, and the search base covers only rows that are not archived.
    static const LogPageSpec spec{
        .page = Page::Reminders,
        .title = QStringLiteral("Reminders"),
        .leaveName = QStringLiteral("Remind"),
        .table = QStringLiteral("Remind"),
        .listCaption = QStringLiteral("Reminders"),
        .columns = {{QStringLiteral("RemDate"), QStringLiteral("Due Date"), ColumnFormat::Date},
                    {QStringLiteral("RemType"), QStringLiteral("Type")},
                    {QStringLiteral("RemItem"), QStringLiteral("Reminder")},
                    {QStringLiteral("RemDesc"), QStringLiteral("Description")},
                    {QStringLiteral("RemCost"), QStringLiteral("Cost"), ColumnFormat::Money},
                    {QStringLiteral("Rem_NxtDate"), QString(), ColumnFormat::Date},
                    {QStringLiteral("Rem_DateDone"), QStringLiteral("Date Done"),
                     ColumnFormat::Date},
                    {QStringLiteral("Rem_DateInt"), QStringLiteral("Days Interval")},
                    {QStringLiteral("Rem_Complete"), QStringLiteral("Complete"),
                     ColumnFormat::Check},
                    {QStringLiteral("Rem_Auto"), QStringLiteral("Recurring"), ColumnFormat::Check}},
        .search = SearchSpec{nullptr,
                             {{"Due Dates", "RemDate"}},
                             {{"Reminder Type", "RemType"},
                              {"Reminder", "RemItem"},
                              {"Reminder Description", "RemDesc"}}},
        .searchBase = {QStringLiteral("Remind"), QStringLiteral("Archived = False"), {}, 0, {}},
        .report = QStringLiteral("Remindr"),
        .order = QString::fromLatin1(listings::Reminders.order),
        .showAllOrder = QStringLiteral("RemDate, Remind_ID"),
        .archiveCaption = QStringLiteral("Archive Current Reminder"),
    };
    return spec;
}

const Fields& RemindersPage::fields()
{
    // Fields in form order. DeleteCurrent is FieldKind::Own, so the page supplies its widget
    // itself. Date Done and Next Reminder Date are read-only because the code fills them.
    static const Fields fields{
        {.column = "RemDate", .caption = "Due Date", .kind = FieldKind::Date, .floorShown = true},
        {.column = "RemType",
         .caption = "Type of Reminder",
         .kind = FieldKind::Lookup,
         .lookupTable = "RemType",
         .lookupColumn = "RemType"},
        {.column = "RemItem", .caption = "Reminder"},
        {.column = "RemDesc", .caption = "Description"},
        {.column = "RemCost", .caption = "Cost", .kind = FieldKind::Money},
        {.column = "Rem_DateDone",
         .caption = "Date Done",
         .kind = FieldKind::Date,
         .readOnly = true},
        {.column = "Rem_Complete", .caption = "Completed", .kind = FieldKind::Check},
        {.column = "Rem_Auto", .caption = "Auto Reschedule", .kind = FieldKind::Check},
        {.column = "DeleteCurrent", .caption = "Delete Current Record", .kind = FieldKind::Own},
        {.column = "Rem_DateInt", .caption = "Interval in Days", .kind = FieldKind::WholeNumber},
        {.column = "Rem_NxtDate",
         .caption = "Next Reminder Date",
         .kind = FieldKind::Date,
         .readOnly = true},
    };
    return fields;
}

RemindersPage::RemindersPage(PageContext& context, QWidget* parent)
    : LogPage(context, pageSpec(), parent)
{
    // Follows "Completed" when that is clicked; the user may then change it. Not kept in the log.
    m_deleteCurrent = new QCheckBox;
    // The box is handed to the form before buildForm runs, so the Own field gets this widget.
    form().provide("DeleteCurrent", m_deleteCurrent);
    buildForm(fields());
    m_deleteCurrent->setAccessibleName(QStringLiteral("Delete Current Record"));
    // Disabled until editing starts; editingChanged turns it on and off.
    m_deleteCurrent->setEnabled(false);
    addCalculatorButton();

    // QCheckBox::clicked comes from the user, not from setChecked, so loading a row into the boxes
    // does not run these handlers.
    connect(completedBox(), &QCheckBox::clicked, this,
            [this] { command([this] { DBRemDoneCheckClick(); }); });
    connect(autoBox(), &QCheckBox::clicked, this,
            [this] { command([this] { DBRemindAutoCheckClick(); }); });
    // The interval's focus-out is caught in eventFilter to refresh the shown next date.
    intervalBox()->installEventFilter(this);

    // Each list row is coloured from its own due date and completed flag against the clock's
    // today. For example, a row not completed and due yesterday is red.
    model().rowColour = [this](int row) {
        const RecordSet& q = query();
        return colourOf(reminderColour(q.valueAt(row, QStringLiteral("RemDate")).toDate(),
                                       q.valueAt(row, QStringLiteral("Rem_Complete")).toBool(),
                                       clock().today()));
    };

    RecordSet& q = query();
    // Insert and edit reset page state. beforePost checks and may abort. writeWithRow runs the
    // successor write with the row's write. afterPost moves the list, and afterCancel clears
    // state.
    q.afterInsert = [this](RecordSet&) { RemindQryAfterInsert(); };
    q.afterEdit = [this](RecordSet&) { RemindQryAfterEdit(); };
    q.beforePost = [this](RecordSet&) { return RemindQryBeforePost(); };
    q.writeWithRow = [this](RecordSet&) { RemindQryWriteWithRow(); };
    q.afterPost = [this](RecordSet&) { RemindQryAfterPost(); };
    q.afterCancel = [this](RecordSet&) { RemindQryAfterCancel(); };
}

LookupBox* RemindersPage::typeBox() const
{
    return field<LookupBox>("RemType");
}

void RemindersPage::pageShown()
{
    RemindersShow();
}

void RemindersPage::RemindersShow()
{
    // The page's show step has filled the type list and set the date box already.
    query().first();
    // Moves to the first row and fills the form from it.
    binder().load();
}

void RemindersPage::editingChanged(bool editing)
{
    // The box works only while editing, and leaving editing unticks it so a tick cannot carry over
    // into the next edit.
    m_deleteCurrent->setEnabled(editing);
    if (!editing)
        m_deleteCurrent->setChecked(false);
    followBoxes();
}

bool RemindersPage::eventFilter(QObject* watched, QEvent* event)
{
    // Unless focusPassing says otherwise, leaving the interval box runs DBRemDayIntExit as a
    // command. The event is always passed on to LogPage.
    if (watched == intervalBox() && event->type() == QEvent::FocusOut &&
        !focusPassing(static_cast<const QFocusEvent*>(event)))
        command([this] { DBRemDayIntExit(); });
    return LogPage::eventFilter(watched, event);
}

bool RemindersPage::recurringDone() const
{
    return editing() && completedBox()->isChecked() && autoBox()->isChecked();
}

void RemindersPage::followBoxes()
{
    const bool open = recurringDone();
    // The interval is typable only during a recurring completion, and showReadOnly shows it as
    // such otherwise.
    intervalBox()->setReadOnly(!open);
    showReadOnly(intervalBox(), !open);
}

int RemindersPage::interval() const
{
    // Empty or non-numeric text gives 0, which nextReminderDate rejects.
    return intervalBox()->text().trimmed().toInt();
}

void RemindersPage::showNextDate()
{
    if (!recurringDone())
        return;
    // Uses the due box's date: due 10 March with interval 30 shows 9 April. An unset due date or
    // an interval below 1 leaves the shown next date as it was.
    if (const std::optional<QDate> next = nextReminderDate(dueBox()->date(), interval())) {
        query().setValue(QStringLiteral("Rem_NxtDate"), *next);
        binder().load(QStringLiteral("Rem_NxtDate"));
    }
}

void RemindersPage::followDone(bool done)
{
    // Completed now: done today. Completed before this edit: the day it was done is kept. Open
    // again: not done.
    RecordSet& q = query();
    const QString column = QStringLiteral("Rem_DateDone");
    if (!done)
        q.setNull(column);
    else if (m_wasComplete)
        q.setValue(column, q.savedValue(column));
    else if (q.isNull(column))
        q.setValue(column, clock().today());
}

void RemindersPage::RemindQryAfterInsert()
{
    RecordSet& q = query();
    m_wasComplete = false;
    // A new reminder is due today, open, not recurring and not archived. m_wasComplete is false,
    // so completing it during this insert counts as a new completion.
    q.setValue(QStringLiteral("RemDate"), clock().today());
    q.setValue(QStringLiteral("Archived"), false);
    q.setValue(QStringLiteral("Rem_Complete"), false);
    q.setValue(QStringLiteral("Rem_Auto"), false);
    m_deleteCurrent->setChecked(false);
}

void RemindersPage::RemindQryAfterEdit()
{
    // Only a reminder completed in this edit is replaced: saving one completed earlier again
    // adds nothing.
    m_wasComplete = query().savedValue(QStringLiteral("Rem_Complete")).toBool();
    m_deleteCurrent->setChecked(false);
}

void RemindersPage::DBRemDoneCheckClick()
{
    if (!editing())
        return;
    const bool done = completedBox()->isChecked();
    // Ticking Completed proposes deleting the current row, and unticking withdraws that.
    m_deleteCurrent->setChecked(done);
    followDone(done);
    // Date Done is reloaded first, then the interval box is opened or closed, then the next date
    // is shown, because showNextDate depends on recurringDone.
    binder().load(QStringLiteral("Rem_DateDone"));
    followBoxes();
    showNextDate();
}

void RemindersPage::DBRemindAutoCheckClick()
{
    if (!editing())
        return;
    followBoxes();
    showNextDate();
}

void RemindersPage::DBRemDayIntExit()
{
    if (editing())
        showNextDate();
}

RecordSet::Verdict RemindersPage::RemindQryBeforePost()
{
    RecordSet& q = query();
    // The check reads the record's values, not the widgets, so it also covers values set by code.
    const bool done = q.boolean(QStringLiteral("Rem_Complete"));
    const bool recurring = q.boolean(QStringLiteral("Rem_Auto"));
    followDone(done);
    if (done && recurring) {
        // An empty interval counts as 0, which nextReminderDate rejects.
        const int days =
            q.isNull(QStringLiteral("Rem_DateInt")) ? 0 : q.integer(QStringLiteral("Rem_DateInt"));
        // A reminder without a due date recurs from today.
        const QDate due = q.date(QStringLiteral("RemDate"));
        const std::optional<QDate> next =
            nextReminderDate(isSetDate(due) ? due : clock().today(), days);
        if (!next) {
            // The save is aborted and focus goes to the interval so it can be typed.
            messages().error(ZeroIntervalError);
            intervalBox()->setFocus();
            return RecordSet::Abort;
        }
        q.setValue(QStringLiteral("Rem_NxtDate"), *next);
    }
    // A reminder that does not recur keeps neither an interval nor a next date.
    if (!recurring) {
        q.setNull(QStringLiteral("Rem_NxtDate"));
        q.setNull(QStringLiteral("Rem_DateInt"));
    }
    // Set only when a recurring row is completed for the first time. A completed row saved again
    // has m_wasComplete true and adds nothing.
    m_reschedule = done && recurring && !m_wasComplete;
    return RecordSet::Proceed;
}

void RemindersPage::RemindQryWriteWithRow()
{
    // Cleared on every write so that a save without rescheduling carries no key from an earlier
    // save.
    m_successor = {};
    if (!m_reschedule)
        return;
    RecordSet& q = query();
    // Passes the completed row's key and the next date set in RemindQryBeforePost. replaceReminder
    // throws LogError when a write fails.
    m_successor =
        replaceReminder(*context().app.log, q.key().toLongLong(),
                        q.date(QStringLiteral("Rem_NxtDate")), m_deleteCurrent->isChecked());
}

void RemindersPage::RemindQryAfterPost()
{
    RecordSet& q = query();
    // After a rescheduled save the list goes to the new reminder, since the completed one may have
    // been deleted; otherwise it stays on the saved row.
    const QVariant key = m_successor.isValid() ? m_successor : q.key();
    m_reschedule = false;
    m_wasComplete = false;
    m_successor = {};
    // While search results are shown they are requeried in place and no row is located.
    if (searchShown()) {
        q.requery();
        return;
    }
    // Reopens with the box's selection, then locates by Remind_ID. An invalid key leaves the list
    // where reopen put it.
    reopen(boxSelection());
    if (key.isValid())
        q.locate(QStringLiteral("Remind_ID"), key);
}

void RemindersPage::RemindQryAfterCancel()
{
    // A cancelled edit drops the pending reschedule and the proposed delete.
    m_reschedule = false;
    m_wasComplete = false;
    m_deleteCurrent->setChecked(false);
}

} // namespace hb
