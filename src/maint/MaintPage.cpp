/*
 * Implements the regular maintenance log page, with one form row per job done. The constructor
 * builds the form, adds the attachments field, and hooks the record set's insert, edit, post and
 * after-post steps. Choosing a component fills the row's hours from the matching machine. Typed
 * hours and suppliers go to the shared maintentry helpers when their boxes are left. After a post,
 * a new or changed cost is queued for the expense log, and the list is either kept in place or
 * reopened. m_inserting, m_costBefore and m_hoursTakenFor are set when an insert or edit starts
 * and are read by the later steps.
 */
#include "maint/MaintPage.h"

#include "maint/MaintEntry.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "expenses/ExpenseEntryDialog.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "logdb/LogListing.h"
#include "nav/TripRules.h"
#include "pages/AttachmentField.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "pages/FieldKeys.h"
#include "pages/FormBuilder.h"
#include "pages/LookupBox.h"
#include "records/Contacts.h"
#include "services/LogServices.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QPushButton>

namespace hb {

// These are copies of the shared texts, so the page's callers can name them through MaintPage.
const QString MaintPage::NoSetWarning = maintentry::NoSetWarning;
const QString MaintPage::EngineHoursQuestion = maintentry::EngineHoursQuestion;
const QString MaintPage::GeneratorHoursQuestion = maintentry::GeneratorHoursQuestion;
const QString MaintPage::AddSupplierQuestion = maintentry::AddSupplierQuestion;
const QString MaintPage::NameOnlyNote = maintentry::NameOnlyNote;

QString MaintPage::generatorOfferQuestion(int hours)
{
    return QStringLiteral("Would you like to use the total generator\r\nhours of ") +
           QString::number(hours) + QStringLiteral(" from the Generator Log?");
}

const LogPageSpec& MaintPage::pageSpec()
{
    // The spec is built once, on first use, and shared by every page.
    static const LogPageSpec spec{
        .page = Page::MaintTab,
        .title = QStringLiteral("Maint. Log"),
        .leaveName = QStringLiteral("Maint"),
        .table = QStringLiteral("Maint"),
        .listCaption = QStringLiteral("Previously Performed Regular Maintenance"),
        .columns = {{QStringLiteral("MaintDT"), QStringLiteral("Maint Date"), ColumnFormat::Date},
                    {QStringLiteral("Description"), QStringLiteral("Description")},
                    {QStringLiteral("VesselSys"), QStringLiteral("Vessel Sys")},
                    {QStringLiteral("Notes"), QStringLiteral("Notes"), ColumnFormat::Excerpt},
                    {QStringLiteral("EngHrs"), QStringLiteral("Eng Hrs")},
                    {QStringLiteral("Cost"), QStringLiteral("Cost"), ColumnFormat::Money},
                    {QStringLiteral("Maint_Supplier"), QStringLiteral("Maint Supplier")},
                    {QStringLiteral("Maint_PartNo"), QStringLiteral("Maint PartNo")}},
        .search = SearchSpec{"Search Maint.",
                             {{"Maint. Date", "MaintDT"}},
                             {{"Maint. Description", "Description"},
                              {"Component", "VesselSys"},
                              {"Notes", "Notes"},
                              {"Supplier", "Maint_Supplier"}}},
        .searchBase = {QStringLiteral("Maint"), QStringLiteral("Archived = False"), {}, 0, {}},
        .report = QStringLiteral("Maint."),
        .showAllCaption = QStringLiteral("Show All Items"),
        .order = QString::fromLatin1(listings::Maint.order),
        .archiveCaption = QStringLiteral("Archive Item?"),
    };
    return spec;
}

const Fields& MaintPage::fields()
{
    // The order of this list is the order of the form rows.
    static const Fields fields{
        {.column = "MaintDT", .caption = "Date", .kind = FieldKind::Date, .floorShown = true},
        {.column = "Description",
         .caption = "Description",
         .kind = FieldKind::Lookup,
         .lookupTable = "MaintItems",
         .lookupColumn = "Items"},
        {.column = "VesselSys",
         .caption = "Component",
         .kind = FieldKind::Lookup,
         .lookupTable = "Systems",
         .lookupColumn = "System"},
        {.column = "EngHrs", .caption = "Current Hours", .kind = FieldKind::EngineHours},
        {.column = "Cost", .caption = "Cost", .kind = FieldKind::Money},
        // Suppliers, then service providers; the page fills the entries.
        {.column = "Maint_Supplier",
         .caption = "Supplier",
         .kind = FieldKind::Choice,
         .typedChoice = true},
        {.column = "Maint_PartNo", .caption = "Part Number"},
        {.column = "Notes", .caption = "Notes", .kind = FieldKind::Memo},
    };
    return fields;
}

MaintPage::MaintPage(PageContext& context, QWidget* parent)
    : MaintLogPage(context, pageSpec(), parent)
{
    // The form must be built before any field<...> lookup below can find its widgets.
    buildForm(fields());

    // The attachments field sits in columns 4 and 5, spanning all the form rows.
    m_attachments = new AttachmentField(context.app, query(), QStringLiteral("Docs and Pics"),
                                        AttachmentColumns{}, true);
    m_attachments->setObjectName(QStringLiteral("MaintPics"));
    m_attachments->button()->setToolTip(QStringLiteral("view picture or text info.."));
    details()->addWidget(m_attachments, 0, 4, form().rows(), 2);

    addPageButton(QStringLiteral("Scheduled Maintenance"), Page::SchedMaint)
        ->setToolTip(QStringLiteral("Click to enter Sheduled Maintenance"));

    // A checked component runs SystemDropDwnExit, which may fill the hours.
    connect(componentBox(), &LookupBox::checked, this,
            [this](const QString& text) { command([this, text] { SystemDropDwnExit(text); }); });
    // The part number field is the one focused after a new supplier.
    watchEntries(hoursBox(), supplierBox(), partNumberBox());

    RecordSet& q = query();
    // The record set calls these hooks around its insert, edit and post.
    q.afterInsert = [this](RecordSet&) { MaintQueryAfterInsert(); };
    q.afterEdit = [this](RecordSet&) { MaintQueryAfterEdit(); };
    q.beforePost = [this](RecordSet&) { return MaintQueryBeforePost(); };
    q.afterPost = [this](RecordSet&) { MaintQueryAfterPost(); };
}

LookupBox* MaintPage::descriptionBox() const
{
    return field<LookupBox>("Description");
}

LookupBox* MaintPage::componentBox() const
{
    return field<LookupBox>("VesselSys");
}

void MaintPage::pageShown()
{
    MaintTabShow();
}

void MaintPage::MaintTabShow()
{
    // The page's show step has filled the lookup drop-downs and set the date box already.
    fillSuppliers();
    // Newest first: the first row is the latest work.
    query().first();
    // The binder is loaded only after first(), so the fields show the latest row.
    binder().load();
    m_attachments->DisplayAnyThumbNail();
}

void MaintPage::fillSuppliers()
{
    LogConnection* log = context().app.log;
    // With no log, or a closed log, the supplier list is left empty.
    maintentry::fillSuppliers(supplierBox(), context().logs, log && log->isOpen());
}

void MaintPage::showCurrent()
{
    m_attachments->DisplayAnyThumbNail();
}

void MaintPage::MaintQueryAfterInsert()
{
    RecordSet& q = query();
    m_inserting = true;
    // A new row has no earlier cost, so any cost that offersHandOff accepts is offered after the
    // post.
    m_costBefore.reset();
    m_hoursTakenFor.clear();
    m_hoursTyped = false;
    m_supplierTyped = false;
    // Defaults for a new row: today's date, zero hours and a zero cost.
    q.setValue(QStringLiteral("MaintDT"), clock().today());
    q.setValue(QStringLiteral("EngHrs"), 0);
    q.setValue(QStringLiteral("Cost"), QVariant::fromValue(Money()));
    m_attachments->DisplayAnyThumbNail();
}

void MaintPage::MaintQueryAfterEdit()
{
    const RecordSet& q = query();
    m_inserting = false;
    // The cost at the start of the edit, compared after the post to see whether it changed.
    m_costBefore = q.money(QStringLiteral("Cost"));
    // A saved row's hours were taken for the component it was saved with.
    m_hoursTakenFor = q.text(QStringLiteral("VesselSys"));
    m_hoursTyped = false;
    m_supplierTyped = false;
}

ComponentMachine MaintPage::component() const
{
    // A second engine: set up so, and with hours of its own (one never set up keeps engine 1).
    const VesselRecord& vessel = context().logs.vessel();
    // Without a second engine set up, an "engine 2" component resolves as engine 1.
    return componentMachine(componentBox()->currentText(),
                            vessel.twoEngines() && vessel.hasSecondEngine());
}

int MaintPage::rowHours()
{
    const RecordSet& q = query();
    // A null hours column reads as 0.
    return q.isNull(QStringLiteral("EngHrs")) ? 0 : q.integer(QStringLiteral("EngHrs"));
}

// Only the hours field is reloaded. The typed flag is cleared so that hours set by the page never
// trigger a write-back question.
void MaintPage::setRowHours(int hours)
{
    query().setValue(QStringLiteral("EngHrs"), hours);
    binder().load(QStringLiteral("EngHrs"));
    m_hoursTyped = false;
}

void MaintPage::SystemDropDwnExit(const QString& text)
{
    // Hours are filled only while editing, and only when hoursFollowComponent accepts the move
    // away from the component the hours were last taken for.
    if (!editing() || !hoursFollowComponent(text, m_hoursTakenFor))
        return;
    // This is recorded before the machine check, so the same component is not reconsidered on the
    // next check.
    m_hoursTakenFor = text;
    const ComponentMachine c = component();
    if (!c.machine)
        return;
    LogServices& logs = context().logs;
    if (isGenerator(c.machine)) {
        // Without a set named, the page warns but still uses the machine that componentMachine
        // returned.
        if (!c.setNamed)
            messages().warning(NoSetWarning);
        // The log's total is offered only when generatorOffer returns a value, and it is written
        // only if the user says Yes.
        const std::optional<int> offer = generatorOffer(logs.machineHours(*c.machine), rowHours());
        if (offer && messages().confirm(generatorOfferQuestion(*offer)))
            setRowHours(*offer);
        return;
    }
    // An engine's current hours, the watermaker's total.
    setRowHours(wholeHours(logs.machineHours(*c.machine)));
}

void MaintPage::DBMaintEngHrsExit()
{
    // Only hours typed during this edit: tabbing through a saved row asks nothing.
    if (!editing() || !m_hoursTyped)
        return;
    // The flag is cleared before the question, so a second focus-out during the dialog asks
    // nothing.
    m_hoursTyped = false;
    maintentry::writeBackHours(messages(), context().logs, component(), rowHours());
}

void MaintPage::MaintSupplierExit()
{
    if (!editing() || !m_supplierTyped)
        return;
    m_supplierTyped = false;
    maintentry::checkSupplier(messages(), context().logs, supplierBox());
}

RecordSet::Verdict MaintPage::MaintQueryBeforePost()
{
    RecordSet& q = query();
    // The cost is stored rounded to cents.
    q.setValue(QStringLiteral("Cost"),
               QVariant::fromValue(q.money(QStringLiteral("Cost")).roundedToCents()));
    return RecordSet::Proceed;
}

void MaintPage::MaintQueryAfterPost()
{
    RecordSet& q = query();
    // A cost is offered to the expense log when it is entered: on a new row, or when an edit
    // changed it.
    const Money cost = q.money(QStringLiteral("Cost"));
    // Any offer left from an earlier post is dropped first.
    offerWhenStored(std::nullopt);
    // Cost 40.00 kept at 40.00 during an edit: nothing is offered. Changed to 45.00: offered. A
    // new row: offered whenever offersHandOff accepts the cost.
    if (offersHandOff(cost) && (m_inserting || m_costBefore != cost))
        offerWhenStored(maintenanceHandOff(q.date(QStringLiteral("MaintDT")),
                                           q.text(QStringLiteral("Maint_Supplier")),
                                           q.text(QStringLiteral("Maint_PartNo")), cost));
    m_inserting = false;
    m_costBefore.reset();
    // While search results are shown, the results are requeried so the search is kept.
    if (searchShown()) {
        q.requery();
        return;
    }
    const Selection box = boxSelection();
    // An archived row stays in the list only while Show All is ticked.
    const bool kept = !q.boolean(QStringLiteral("Archived")) || showAllTicked();
    // When the list still uses the box's selection unsorted and the row belongs in it, the row is
    // placed in the list order without reopening; otherwise the selection is reopened.
    if (q.sql() == box.sql && q.sortText().isEmpty() && kept)
        q.placeCurrent(QString::fromLatin1(listings::Maint.order));
    else
        reopen(box);
}

} // namespace hb
