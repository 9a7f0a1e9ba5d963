/*
 * A dialog that lists the Cruises table and edits one cruise at a time; the grid model and the
 * field binder both work on one record set and its current row. Button and grid events run through
 * runCommand with the app's messages. Each state change of the set goes to followState, which
 * switches between browsing (grid, New, Edit and Exit enabled) and editing (fields, Save and
 * Cancel enabled). Hooks on the set refuse edits of the cruise numbered 0, demand a name and
 * number new cruises before a post, and emit cruiseSaved after each post.
 */
#include "nav/CruisesDialog.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "logdb/AggQuery.h"
#include "pages/CommandGuard.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "pages/FormBuilder.h"
#include "pages/LogList.h"
#include "pages/LogPage.h"
#include "pages/RecordSetModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hb {

const QString CruisesDialog::NameMissing =
    QStringLiteral("Please enter a name for the cruise before saving it.");

const QString CruisesDialog::AllCruisesRefused =
    QStringLiteral("You can NOT edit the \"All Cruises\" record!  This record must stay as is!");

CruisesDialog::CruisesDialog(AppContext& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setWindowTitle(QStringLiteral("Cruises"));
    setObjectName(QStringLiteral("CruiseDlg"));
    // The set is owned by the dialog; the model, the grid and the binder are all built on it.
    m_set = new RecordSet(*app.log, this);
    m_model = new RecordSetModel(
        *m_set, app.formats,
        {{QStringLiteral("CruiseName"), QStringLiteral("Cruise Name")},
         {QStringLiteral("Archived"), QStringLiteral("Archived"), ColumnFormat::Check},
         {QStringLiteral("BegDate"), QStringLiteral("Beg Date"), ColumnFormat::Date},
         {QStringLiteral("EndDate"), QStringLiteral("End Date"), ColumnFormat::Date},
         {QString(), QString()},
         {QStringLiteral("CruiseNum"), QStringLiteral("CruiseNum")}},
        this);
    // Created without a parent; the layout below hands it to the dialog.
    m_list = new LogList(QStringLiteral("Cruises"));
    m_list->setObjectName(QStringLiteral("CruiseGrid"));
    m_list->setModel(m_model);
    m_binder = new FieldBinder(*m_set, QStringLiteral("Cruises"), this);
    m_binder->setFormats(app.formats);
    auto* fields = new QGridLayout;
    FormBuilder form(*fields, *m_binder, app, QStringLiteral("Cruises"));
    form.build(CruisesDialog::fields(), FormFlow::OneColumn);

    auto* bar = new QHBoxLayout;
    // Each button's object name is its caption, which is how button() and followState find it
    // again. The handler is copied into the click connection, so it outlives this constructor.
    auto add = [&](const QString& caption, auto handler) {
        auto* b = new QPushButton(caption);
        b->setObjectName(caption);
        b->setAccessibleName(caption);
        bar->addWidget(b);
        connect(b, &QPushButton::clicked, this,
                [this, handler] { runCommand(m_app.messages, [this, handler] { handler(); }); });
    };
    add(QStringLiteral("New"), [this] { NewClick(); });
    add(QStringLiteral("Edit"), [this] { EditClick(); });
    add(QStringLiteral("Save"), [this] { SaveClick(); });
    add(QStringLiteral("Cancel"), [this] { CancelClick(); });
    bar->addStretch(1);
    add(QStringLiteral("Exit"), [this] { ExitClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(fields);
    layout->addLayout(bar);

    // Grid rows count from 0 while the set's moveTo and recNo count from 1, hence the +1 here and
    // the -1 in CruiseTableAfterScroll.
    connect(m_list, &LogList::rowClicked, this, [this](int row) {
        runCommand(m_app.messages, [this, row] { m_set->moveTo(row + 1); });
    });
    // A positive step moves to the next record; zero or a negative step moves to the prior one.
    connect(m_list, &LogList::wheelStep, this, [this](int step) {
        runCommand(m_app.messages, [this, step] { step > 0 ? m_set->next() : m_set->prior(); });
    });
    connect(m_set, &RecordSet::currentChanged, this, [this] { CruiseTableAfterScroll(); });
    connect(m_set, &RecordSet::dataReset, this, [this] { CruiseTableAfterScroll(); });
    connect(m_set, &RecordSet::stateChanged, this, [this] { followState(); });
    // The hooks are set before the table is opened, so they are already in place for the first
    // edit or post.
    m_set->beforeEdit = [this](RecordSet&) { return CruiseTableBeforeEdit(); };
    m_set->beforePost = [this](RecordSet&) { return CruiseTableBeforePost(); };
    m_set->afterPost = [this](RecordSet&) { Q_EMIT cruiseSaved(); };
    // A new cruise starts unarchived and spans today only, as the app's clock gives it.
    m_set->afterInsert = [this](RecordSet& s) {
        s.setValue(QStringLiteral("Archived"), false);
        s.setValue(QStringLiteral("BegDate"), m_app.clock.today());
        s.setValue(QStringLiteral("EndDate"), m_app.clock.today());
    };

    runCommand(m_app.messages, [this] {
        // Table order: "All Cruises" first.
        m_set->open(QStringLiteral("select * from Cruises order by Cruise_ID"));
    });
    m_list->fitColumns(); // the cruises' names whole
    // Called once by hand so the buttons and fields match the set's state after opening.
    followState();
}

// Static, so the list is built once and shared by every dialog.
const Fields& CruisesDialog::fields()
{
    // A cruise shows every date it was given.
    static const Fields fields{
        {.column = "CruiseName", .caption = "Cruise Name", .hint = "enter name for cruise"},
        {.column = "BegDate",
         .caption = "cruise start date",
         .kind = FieldKind::Date,
         .everyDate = true},
        {.column = "EndDate",
         .caption = "cruise end date",
         .kind = FieldKind::Date,
         .everyDate = true},
    };
    return fields;
}

QLineEdit* CruisesDialog::nameBox() const
{
    return m_binder->widget<QLineEdit>(QStringLiteral("CruiseName"));
}

DateBox* CruisesDialog::startBox() const
{
    return m_binder->widget<DateBox>(QStringLiteral("BegDate"));
}

DateBox* CruisesDialog::endBox() const
{
    return m_binder->widget<DateBox>(QStringLiteral("EndDate"));
}

// Looks up a child button by object name; null when there is no such caption.
QPushButton* CruisesDialog::button(const QString& caption) const
{
    return findChild<QPushButton*>(caption);
}

// Editing means Insert or Edit state. Leaving an edit also puts the grid back on the set's current
// row.
void CruisesDialog::followState()
{
    const bool edit =
        m_set->state() == RecordSet::State::Insert || m_set->state() == RecordSet::State::Edit;
    m_binder->setEditable(edit);
    m_binder->load();
    m_list->setEnabled(!edit);
    for (const char* name : {"New", "Edit", "Exit"})
        if (QPushButton* b = button(QString::fromLatin1(name)))
            b->setEnabled(!edit);
    for (const char* name : {"Save", "Cancel"})
        if (QPushButton* b = button(QString::fromLatin1(name)))
            b->setEnabled(edit);
    if (!edit)
        CruiseTableAfterScroll();
}

// With a closed or empty set, -1 is passed instead of a row; otherwise record 1 is grid row 0.
void CruisesDialog::CruiseTableAfterScroll()
{
    const bool row = m_set->isOpen() && !m_set->isEmpty();
    m_list->showCurrentRow(row ? m_set->recNo() - 1 : -1);
    m_binder->load();
}

void CruisesDialog::NewClick()
{
    m_set->append();
}

// The set's beforeEdit hook, CruiseTableBeforeEdit, can abort this.
void CruisesDialog::EditClick()
{
    m_set->edit();
}

// Only the cruise numbered 0 is refused; any other number may be edited.
RecordSet::Verdict CruisesDialog::CruiseTableBeforeEdit()
{
    if (m_set->integer(QStringLiteral("CruiseNum")) == 0) {
        m_app.messages.error(AllCruisesRefused);
        return RecordSet::Abort;
    }
    return RecordSet::Proceed;
}

RecordSet::Verdict CruisesDialog::CruiseTableBeforePost()
{
    // A cruise without a name would be a blank entry in the trip page's drop-down.
    if (m_set->text(QStringLiteral("CruiseName")).trimmed().isEmpty()) {
        m_app.messages.error(NameMissing);
        return RecordSet::Abort;
    }
    // Only inserts are numbered, and edits keep their number. Example: with cruises numbered 0, 1
    // and 3, the new one gets 4, where a row count would give 3 again.
    if (m_set->state() == RecordSet::State::Insert) {
        // The next number after the highest: a count of rows can repeat a number.
        const AggQuery top(*m_app.log, QStringLiteral("select max(CruiseNum) as top from Cruises"));
        m_set->setValue(QStringLiteral("CruiseNum"), int(top.integer(QStringLiteral("top"))) + 1);
    }
    return RecordSet::Proceed;
}

// True when nothing was being edited or the post left the set browsing; false when a field refused
// its text or the post did not finish, which tells reject whether to close. Field texts are
// collected into the record before posting, and the first refusal gets the focus.
bool CruisesDialog::SaveClick()
{
    if (m_set->state() != RecordSet::State::Insert && m_set->state() != RecordSet::State::Edit)
        return true;
    if (const std::optional<FieldBinder::Refusal> refused = m_binder->collect()) {
        m_app.messages.error(refused->text);
        refused->widget->setFocus();
        return false;
    }
    m_set->post();
    return m_set->state() == RecordSet::State::Browse;
}

void CruisesDialog::CancelClick()
{
    m_set->cancel();
}

// accept goes around reject's save question; followState disables Exit while editing, so this only
// runs when browsing.
void CruisesDialog::ExitClick()
{
    accept();
}

void CruisesDialog::reject()
{
    // Escape or the window's close button: a cruise being added or edited is asked about,
    // never dropped unseen.
    runCommand(m_app.messages, [this] {
        const RecordSet::State s = m_set->state();
        if (s == RecordSet::State::Insert || s == RecordSet::State::Edit) {
            if (m_app.messages.confirm(saveChangesQuestion())) {
                // A failed save keeps the dialog open with the edit still in progress.
                if (!SaveClick())
                    return;
            } else {
                // Declining the question drops the changes, and then the dialog closes.
                m_set->cancel();
            }
        }
        QDialog::reject();
    });
}

} // namespace hb
