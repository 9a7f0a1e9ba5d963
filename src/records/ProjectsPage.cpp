/*
 * Shows the Project table as a list whose rows are coloured by projectColour, with a form built
 * from fields() and a command that archives every completed project. The constructor wires
 * record-set hooks: a new row gets submit and goal dates, an edit offers start and finish dates,
 * and a save reloads the list and returns to the saved row. ClientSort is applied again whenever
 * the page is shown, after each save and after archiving, so the list keeps one order.
 */
#include "records/ProjectsPage.h"

#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "pages/RecordSetModel.h"
#include "records/ProjectRules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace hb {

namespace {
// The title kept in the log: the column holds 50 characters, the log keeps 40.
constexpr int TitleLength = 40;
} // namespace

// Asked by ArchCompBtnClick; only an OK answer goes on to the update.
const QString ProjectsPage::ArchiveQuestion =
    QStringLiteral("This will Archive ALL projects that have been completed.  Are you sure you "
                   "want to do this?");
// Goal date first, then priority, then the Complete column; applied by RecordSet::sort to the rows
// already loaded, not in the SQL.
const QString ProjectsPage::ClientSort = QStringLiteral("GoalDT ASC, Priority ASC, Complete ASC");

// Built once on first call and shared by every page; the columns give the list's order and
// formats, and searchBase starts searches from unarchived Project rows.
const LogPageSpec& ProjectsPage::pageSpec()
{
    static const LogPageSpec spec{
        .page = Page::ProjTab,
        .title = QStringLiteral("Projects Log"),
        .leaveName = QStringLiteral("Proj"),
        .table = QStringLiteral("Project"),
        .listCaption = QStringLiteral("Projects"),
        .columns = {{QStringLiteral("GoalDT"), QStringLiteral("Goal Date"), ColumnFormat::Date},
                    {QStringLiteral("Title"), QStringLiteral("Title")},
                    {QStringLiteral("ProjCatagory"), QStringLiteral("Catagory")},
                    {QStringLiteral("StartDt"), QStringLiteral("Start Date"), ColumnFormat::Date},
                    {QStringLiteral("EndDt"), QStringLiteral("End Date"), ColumnFormat::Date},
                    {QStringLiteral("Priority"), QStringLiteral("Priority")},
                    {QStringLiteral("SubDT"), QStringLiteral("Submit Date"), ColumnFormat::Date},
                    {QStringLiteral("Complete"), QStringLiteral("Completed"), ColumnFormat::Check}},
        .search = SearchSpec{nullptr,
                             {{"Goal Dates", "GoalDT"}, {"Fishish Dates", "EndDt"}},
                             {{"Title", "Title"}, {"Description", "Notes"}}},
        .searchBase = {QStringLiteral("Project"), QStringLiteral("Archived = False"), {}, 0, {}},
        .report = QStringLiteral("Projects"),
        .order = QString::fromLatin1(listings::Projects.order),
        .archiveCaption = QStringLiteral("Archive Current Project?"),
    };
    return spec;
}

// Built once; buildForm turns each entry into an editor, which the box accessors in the header
// find by column name.
const Fields& ProjectsPage::fields()
{
    static const Fields fields{
        // Submission and goal dates not later than 1 January 1980 show that date; start and
        // finish show none and are written only when the user sets them.
        {.column = "SubDT",
         .caption = "Submission Date",
         .kind = FieldKind::Date,
         .floorShown = true},
        {.column = "GoalDT",
         .caption = "Goal Date",
         .kind = FieldKind::Date,
         .hint = "desired date to finish project",
         .floorShown = true},
        {.column = "StartDt",
         .caption = "Start Date",
         .kind = FieldKind::Date,
         .write = WriteWhen::Changed},
        {.column = "EndDt",
         .caption = "Finish Date",
         .kind = FieldKind::Date,
         .write = WriteWhen::Changed},
        // The column holds 50 characters, the log keeps 40.
        {.column = "Title", .caption = "Project Title", .maxLength = TitleLength},
        {.column = "ProjCatagory", .caption = "Project Category"},
        {.column = "Priority",
         .caption = "Priority",
         .kind = FieldKind::WholeNumber,
         .minimum = 0,
         .maximum = 10},
        {.column = "Complete", .caption = "Completed", .kind = FieldKind::Check},
        {.column = "Notes", .caption = "Project Description", .kind = FieldKind::Memo},
    };
    return fields;
}

ProjectsPage::ProjectsPage(PageContext& context, QWidget* parent)
    : LogPage(context, pageSpec(), parent)
{
    // Built first: accessors such as goalBox, used by the hooks below, return the editors it
    // creates.
    buildForm(fields());

    m_archiveAll = addButton(QStringLiteral("Archive ALL Completed"));
    m_archiveAll->setToolTip(QStringLiteral("Archive Completed Projects"));
    connect(m_archiveAll, &QPushButton::clicked, this,
            [this] { command([this] { ArchCompBtnClick(); }); });
    addCalculatorButton();

    // Called by the model for each row it shows; a null or unreadable GoalDT becomes an invalid
    // QDate, which projectColour treats as due, so red unless completed.
    model().rowColour = [this](int row) {
        const RecordSet& q = query();
        return colourOf(projectColour(q.valueAt(row, QStringLiteral("GoalDT")).toDate(),
                                      q.valueAt(row, QStringLiteral("Complete")).toBool(),
                                      clock().today()));
    };

    RecordSet& q = query();
    // Run by the record set after it inserts, edits or posts a row.
    q.afterInsert = [this](RecordSet&) { ProjQueryAfterInsert(); };
    q.afterEdit = [this](RecordSet&) { ProjQueryAfterEdit(); };
    q.afterPost = [this](RecordSet&) { ProjQueryAfterPost(); };
}

Selection ProjectsPage::afterSaveSelection() const
{
    // With Show All ticked the clause reads "Archived = False or Archived = True", so every row is
    // loaded; otherwise only unarchived ones, in the page spec's order.
    return {QStringLiteral("select * from Project where Archived = ") +
                (showAllTicked() ? QStringLiteral("False or Archived = True")
                                 : QStringLiteral("False")) +
                QStringLiteral(" order by ") + orderBy(spec().table, spec().order),
            {}};
}

void ProjectsPage::pageShown()
{
    ProjTabShow();
}

void ProjectsPage::ProjTabShow()
{
    // The SQL order is replaced by ClientSort on the rows already loaded.
    query().sort(ClientSort);
}

// The button is also disabled while searchShown() is true.
void ProjectsPage::editingChanged(bool editing)
{
    // Archiving reloads the list: not while a row is added or edited.
    m_archiveAll->setEnabled(!editing && !searchShown());
}

void ProjectsPage::ProjQueryAfterInsert()
{
    const QDate today = clock().today();
    RecordSet& q = query();
    q.setValue(QStringLiteral("SubDT"), today);
    // Goal is tomorrow: with today's clock, projectColour gets d = 1, which is yellow.
    q.setValue(QStringLiteral("GoalDT"), today.addDays(1));
    // Start and finish offer tomorrow but stay empty until the user sets them.
    binder().suggest(QStringLiteral("StartDt"), today.addDays(1));
    binder().suggest(QStringLiteral("EndDt"), today.addDays(1));
    goalBox()->setFocus();
}

void ProjectsPage::ProjQueryAfterEdit()
{
    const QDate start = query().date(QStringLiteral("StartDt"));
    // An empty start date, or one before 1950, counts as unset, and start and finish are both
    // offered today instead.
    if (!start.isValid() || start.year() < 1950) {
        binder().suggest(QStringLiteral("StartDt"), clock().today());
        binder().suggest(QStringLiteral("EndDt"), clock().today());
    }
    goalBox()->setFocus();
}

void ProjectsPage::ProjQueryAfterPost()
{
    RecordSet& q = query();
    // Taken before reopen, which replaces the rows and so the current one; locate then returns to
    // the saved project by Proj_ID, and an invalid key leaves the cursor where reopen put it.
    const QVariant key = q.key();
    reopen(afterSaveSelection());
    q.sort(ClientSort);
    if (key.isValid())
        q.locate(QStringLiteral("Proj_ID"), key);
}

void ProjectsPage::ArchCompBtnClick()
{
    // Checked here as well as through the button's enabled state, since the method can be called
    // directly.
    if (editing())
        return;
    if (messages().show(Messages::Kind::Warning, ArchiveQuestion, Messages::Buttons::OkCancel,
                        QString()) != Messages::Answer::Ok)
        return;
    QString failed;
    try {
        // One statement marks every completed project archived, with the single :yes value bound
        // for both placeholders; rows already archived are set again.
        context().app.log->exec(
            QStringLiteral("UPDATE Project SET Archived = :yes WHERE Complete = :yes"),
            {{QStringLiteral(":yes"), true}});
    } catch (const LogError& e) {
        failed = e.text();
    }
    // The list follows the "Show All" box, whether or not the update went through.
    reopen(boxSelection());
    query().sort(ClientSort);
    // The error is shown after the reload, over a list already in its new state.
    if (!failed.isEmpty())
        messages().error(QStringLiteral("The completed projects could not be archived: ") + failed);
}

} // namespace hb
