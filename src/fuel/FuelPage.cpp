/*
 * Builds the fuel log page on LogPage and drives its working out through the query's hooks. The
 * form adds two page-owned edits, the fuel used by the engines and a read-only Gal/Hr display,
 * plus an attachment field and an economy chart beside the notes. Before a post, the stop's
 * economy comes from the stop before it in the log's order. After a post, a cost hand-off may be
 * prepared, the list is put back in order and the chart is redrawn. When RecordSet::posted fires,
 * the hand-off goes to the expense log. The Set Marker button follows whether the current stop is
 * the latest one in browse mode.
 */
#include "fuel/FuelPage.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "expenses/ExpenseEntryDialog.h"
#include "fuel/FuelEconomyChart.h"
#include "fuel/FuelLog.h"
#include "fuel/FuelRules.h"
#include "logdb/LogListing.h"
#include "machinery/TankRules.h"
#include "machinery/TanksDialog.h"
#include "pages/AttachmentField.h"
#include "pages/FieldBinder.h"
#include "pages/FieldKeys.h"
#include "pages/FormBuilder.h"
#include "pages/LookupBox.h"
#include "pages/Thumbnail.h"
#include "services/LogServices.h"

#include <QGridLayout>
#include <QPushButton>

namespace hb {

namespace {

// Display patterns: Amount for the amount field, Economy for the Econ field, its list column and
// the Gal/Hr box.
const char* const Amount = "0.00";
const char* const Economy = "#0.00";

// A number typed in the user's decimal form; 0 for none.
double typedNumber(const QString& text, const Formats& formats)
{
    bool ok = false;
    const double value = formats.locale().toDouble(text.trimmed(), &ok);
    return ok ? value : 0.0;
}

} // namespace

const QString FuelPage::UnitChangeMessage = QStringLiteral(
    "You should try to keep all your fuel entries using the same unit of measurement!  "
    "Otherwise\r\nthe totals in the reports won't have a lot of meaning.");

const LogPageSpec& FuelPage::pageSpec()
{
    static const LogPageSpec spec{
        .page = Page::FuelTab,
        .title = QStringLiteral("Fuel Log"),
        .leaveName = QStringLiteral("Fuel"),
        .table = QStringLiteral("Fuel"),
        .listCaption = QStringLiteral("Fuel Stops"),
        .columns = {{QStringLiteral("fuelDate"), QStringLiteral("Fuel Date"), ColumnFormat::Date},
                    {QStringLiteral("EngHrs"), QStringLiteral("Eng Hrs")},
                    {QStringLiteral("Location"), QStringLiteral("Location")},
                    {QStringLiteral("Amount"), QStringLiteral("Amount"), ColumnFormat::Number,
                     QStringLiteral("0.##")},
                    {QStringLiteral("AmtUnit"), QStringLiteral("Amt Unit")},
                    {QStringLiteral("Cost"), QStringLiteral("Cost"), ColumnFormat::Money},
                    {QStringLiteral("IsFull"), QStringLiteral("IsFull"), ColumnFormat::Check},
                    {QStringLiteral("Econ"), QStringLiteral("Econ"), ColumnFormat::Number,
                     QString::fromLatin1(Economy)}},
        .search = SearchSpec{"Search Fuel",
                             {{"Fuel Dates", "fuelDate"}},
                             {{"Location", "Location"}, {"Notes", "Notes"}}},
        .searchBase = {QStringLiteral("Fuel"), QStringLiteral("Archived = False"), {}, 0, {}},
        .report = QStringLiteral("Fuel"),
        .order = QString::fromLatin1(listings::Fuel.order),
        .archiveCaption = QStringLiteral("Archive Current Entry?"),
    };
    return spec;
}

const Fields& FuelPage::fields()
{
    static const Fields fields{
        {.column = "fuelDate", .caption = "Date", .kind = FieldKind::Date, .floorShown = true},
        {.column = "EngHrs", .caption = "Engine Hours", .kind = FieldKind::EngineHours},
        {.column = "Location",
         .caption = "Location",
         .kind = FieldKind::Lookup,
         .lookupTable = "City",
         .lookupColumn = "Name",
         .lookupSorted = true},
        {.column = "Amount", .caption = "Amount", .kind = FieldKind::Decimal, .pattern = Amount},
        {.column = "AmtUnit",
         .caption = "Unit",
         .kind = FieldKind::Choice,
         .choices = {{QStringLiteral("Lit")}, {QStringLiteral("Gal")}}},
        {.column = "Cost", .caption = "Cost", .kind = FieldKind::Money},
        {.column = "EngUse",
         .caption = "Total Used\r\n by Engine",
         .kind = FieldKind::Own,
         .hint = "Total fuel used by engine(s)"},
        {.column = "Econ", .caption = "Econ", .kind = FieldKind::Decimal, .pattern = Economy},
        {.column = "GalPhr", .caption = "Gal/Hr", .kind = FieldKind::Own},
        {.column = "IsFull", .caption = "Filled to the top", .kind = FieldKind::Check},
        {.column = "Notes", .caption = "Notes", .kind = FieldKind::Memo},
    };
    return fields;
}

FuelPage::FuelPage(PageContext& context, QWidget* parent) : LogPage(context, pageSpec(), parent)
{
    AppContext& app = context.app;
    m_engUse = new QLineEdit;
    m_engUse->setToolTip(QStringLiteral("Total fuel used by engine(s)"));
    setFieldKeys(m_engUse, KeyFilter::Decimal);
    // Provided before buildForm() runs, so the EngUse and GalPhr rows of kind Own are given these
    // edits.
    form().provide("EngUse", m_engUse);
    m_galPhr = new QLineEdit;
    m_galPhr->setReadOnly(true);
    // Display only: showGallonsPerHour() derives it from Econ and AmtUnit, and the keyboard passes
    // it by.
    showReadOnly(m_galPhr, true);
    m_galPhr->setFocusPolicy(Qt::NoFocus);
    form().provide("GalPhr", m_galPhr);
    buildForm(fields());
    m_engUse->setAccessibleName(QStringLiteral("Total Used by Engine"));

    m_attachment = new AttachmentField(
        app, query(), QStringLiteral("Doc or Pic"),
        AttachmentColumns{QStringLiteral("FuelPic"), QStringLiteral("FuelDoc")});
    m_attachment->thumbnail()->setObjectName(QStringLiteral("FuelThumb"));
    m_attachment->button()->setObjectName(QStringLiteral("DocOrPic"));
    // The attachment takes columns 4 and 5 across the first four detail rows.
    details()->addWidget(m_attachment, 0, 4, 4, 2);

    // The economy over time beside the notes.
    m_chart = new FuelEconomyChart;
    m_chart->setMinimumSize(320, 170);
    int row = 0, column = 0, rows = 1, columns = 1;
    QWidget* notes = fieldWidget(QStringLiteral("Notes"));
    // The chart takes the rows the Notes editor occupies, in the same columns 4 and 5 as the
    // attachment.
    details()->getItemPosition(details()->indexOf(notes), &row, &column, &rows, &columns);
    details()->addWidget(m_chart, row, 4, rows, 2);

    m_setMarker = addButton(QStringLiteral("Set Marker"));
    m_setMarker->setToolTip(QStringLiteral("Set Marker For Fuel Calculations"));
    connect(m_setMarker, &QPushButton::clicked, this,
            [this] { command([this] { SetMkrBtnClick(); }); });
    m_fuelDist = addButton(QStringLiteral("Fuel Dist."));
    m_fuelDist->setToolTip(QStringLiteral("Enter amounts in each fuel tank"));
    connect(m_fuelDist, &QPushButton::clicked, this,
            [this] { command([this] { fuelDistBtnClick(); }); });
    addCalculatorButton();
    addPageButton(QStringLiteral("Trip Log"), Page::TripTab);

    // Choosing a unit runs the unit-change check.
    connect(unitBox(), &QComboBox::activated, this,
            [this] { command([this] { DBFuelRadio1Change(); }); });

    RecordSet& q = query();
    q.afterInsert = [this](RecordSet&) { FuelQueryAfterInsert(); };
    q.afterEdit = [this](RecordSet&) { FuelQueryAfterEdit(); };
    q.beforePost = [this](RecordSet&) { return FuelQueryBeforePost(); };
    q.afterPost = [this](RecordSet&) { FuelQueryAfterPost(); };
    q.afterDelete = [this](RecordSet&) { showEconomyChart(); };
    // The expense hand-off is a step of its own once the stop is stored.
    connect(&q, &RecordSet::posted, this, [this] { command([this] { offerExpense(); }); });
    // A change of state reaches followLatest() through editingChanged().
    connect(&q, &RecordSet::currentChanged, this, [this] { followLatest(); });
    // Fuel distribution is only for a stop being edited; editingChanged() turns it on.
    m_fuelDist->setEnabled(false);
}

void FuelPage::pageShown()
{
    FuelTabShow();
}

void FuelPage::FuelTabShow()
{
    // The page's show step has filled the drop-downs and set the date boxes already.
    query().last();
    binder().load();
    m_attachment->DisplayAnyThumbNail();
    showGallonsPerHour();
    followLatest();
    showEconomyChart();
}

void FuelPage::showEconomyChart()
{
    bool converted = false;
    const bool metric = context().host.metric();
    // The points are read from the log on every call, in the unit of the host's metric setting;
    // converted reports whether any stop changed unit.
    const std::vector<EconomyPoint> points =
        context().logs.fuel().economyOverTime(metric, &converted);
    m_chart->show(points, metric, converted);
}

void FuelPage::showCurrent()
{
    showGallonsPerHour();
    m_attachment->DisplayAnyThumbNail();
}

void FuelPage::editingChanged(bool editing)
{
    // The tank button and the engine-use edit are live only while editing; the marker button is
    // rechecked because it needs browse state.
    m_fuelDist->setEnabled(editing);
    m_engUse->setReadOnly(!editing);
    showReadOnly(m_engUse, !editing);
    followLatest();
}

void FuelPage::showGallonsPerHour()
{
    const RecordSet& q = query();
    // No open query, no row or a null Econ leaves the box empty instead of keeping an earlier
    // stop's figure.
    if (!q.isOpen() || q.isEmpty() || q.isNull(QStringLiteral("Econ"))) {
        m_galPhr->clear();
        return;
    }
    m_galPhr->setText(formats().number(
        gallonsPerHour(q.number(QStringLiteral("Econ")), q.text(QStringLiteral("AmtUnit"))),
        QString::fromLatin1(Economy)));
}

void FuelPage::followLatest()
{
    // The marker pairs a stop's hours with the second engine's hours now: the latest stop only.
    const RecordSet& q = query();
    bool latest = false;
    // Stays disabled with no row, while editing or inserting, or without an open log; otherwise it
    // is enabled only when the current key equals the latest stop's key.
    if (q.isOpen() && !q.isEmpty() && q.state() == RecordSet::State::Browse && context().app.log &&
        context().app.log->isOpen())
        latest = q.key() == context().logs.fuel().latestStop();
    m_setMarker->setEnabled(latest);
}

void FuelPage::FuelQueryAfterInsert()
{
    RecordSet& q = query();
    // Marks the coming post as a new stop, so its cost is offered whatever it is; m_costBefore is
    // cleared for the same reason.
    m_inserting = true;
    m_costBefore.reset();
    q.setValue(QStringLiteral("IsFull"), false);
    q.setValue(QStringLiteral("Econ"), 0.0);
    q.setValue(QStringLiteral("fuelDate"), clock().today());
    const auto hours = context().logs.vessel().engineHours();
    // Engine hours start from the vessel's engine 1 ending hours, or 0 when none are recorded; the
    // unit follows the metric setting.
    q.setValue(QStringLiteral("EngHrs"), hours ? hours->end1 : 0);
    q.setValue(QStringLiteral("AmtUnit"), VesselRecord::fuelUnit(context().host.metric()));
    m_engUse->setText(QStringLiteral("0"));
    m_galPhr->clear();
    // Remembered so a later unit choice can be compared with it.
    m_unitBefore = q.text(QStringLiteral("AmtUnit"));
}

void FuelPage::FuelQueryAfterEdit()
{
    // Each stop has its own figure of fuel used by the engines.
    m_inserting = false;
    // The cost before editing, so the post can tell whether the cost changed.
    m_costBefore = query().money(QStringLiteral("Cost"));
    m_engUse->setText(QStringLiteral("0"));
    m_unitBefore = query().text(QStringLiteral("AmtUnit"));
}

void FuelPage::DBFuelRadio1Change()
{
    const RecordSet& q = query();
    // Warns only while an existing stop is edited and the unit differs from the last choice:
    // editing a Gal stop and picking Lit warns once, and picking Lit again does not, because
    // m_unitBefore follows each choice.
    if (q.state() == RecordSet::State::Edit && unitBox()->currentText() != m_unitBefore)
        messages().information(UnitChangeMessage);
    m_unitBefore = unitBox()->currentText();
}

RecordSet::Verdict FuelPage::FuelQueryBeforePost()
{
    RecordSet& q = query();
    const QDate date = q.date(QStringLiteral("fuelDate"));
    const int hours = q.isNull(QStringLiteral("EngHrs")) ? 0 : q.integer(QStringLiteral("EngHrs"));
    // An inserted stop passes an invalid key, so it ranks after every saved stop with its date and
    // hours; an edited stop passes its own key and is never its own previous fill.
    const PreviousFill previous = context().logs.fuel().previousFill(
        date, hours, q.state() == RecordSet::State::Insert ? QVariant() : q.key());
    const FillUp stop{hours, q.number(QStringLiteral("Amount")),
                      q.boolean(QStringLiteral("IsFull")),
                      typedNumber(m_engUse->text(), formats())};
    // When fuelEconomy() yields nothing, Econ keeps its value, which is 0 for a new stop from
    // FuelQueryAfterInsert(); the post always proceeds.
    if (const std::optional<double> economy = fuelEconomy(previous, stop))
        q.setValue(QStringLiteral("Econ"), *economy);
    return RecordSet::Proceed;
}

void FuelPage::FuelQueryAfterPost()
{
    RecordSet& q = query();
    // A cost is offered to the expense log when it is entered: on a new stop, or when an edit
    // changed it.
    const Money cost = q.money(QStringLiteral("Cost"));
    m_handOff.reset();
    // An edit changing the cost from 40 to 45 offers it, and an edit leaving 40 does not; clearing
    // m_handOff first drops any hand-off left from an earlier post.
    if (offersHandOff(cost) && (m_inserting || m_costBefore != cost))
        m_handOff = fuelHandOff(q.date(QStringLiteral("fuelDate")),
                                q.text(QStringLiteral("Location")), cost);
    // Reset so the next post starts from the flags its own insert or edit hook sets.
    m_inserting = false;
    m_costBefore.reset();
    // A search result stays as it is. Otherwise the list the "Show All" box asks for, in the
    // log's order: when it is already that list and only the saved stop changed, the stop moves
    // to its place instead of every stop being read again.
    if (searchShown()) {
        q.requery();
    } else {
        const Selection box = boxSelection();
        const bool kept = !q.boolean(QStringLiteral("Archived")) || showAllTicked();
        // kept is false for an archived stop while Show All is unticked; the saved stop would then
        // drop out of the list, so the list is reopened instead.
        if (q.sql() == box.sql && q.sortText().isEmpty() && kept)
            q.placeCurrent(QString::fromLatin1(listings::Fuel.order));
        else
            reopen(box);
        // Either way the last row of the list ends up current.
        q.last();
    }
    showEconomyChart();
}

void FuelPage::offerExpense()
{
    if (!m_handOff)
        return;
    // Copied and cleared before the dialog runs, so the same hand-off is offered at most once.
    const ExpenseHandOff handOff = *m_handOff;
    m_handOff.reset();
    offerExpenseHandOff(context().app, handOff, this, runDialog);
}

void FuelPage::SetMkrBtnClick()
{
    RecordSet& q = query();
    // Rechecks the conditions followLatest() enables the button by, so a click on a stale button
    // does nothing.
    if (q.isEmpty() || q.state() != RecordSet::State::Browse ||
        q.key() != context().logs.fuel().latestStop())
        return;
    const int hours = q.integer(QStringLiteral("EngHrs"));
    if (!messages().confirm(markerQuestion(QStringLiteral("The current Fuel Stop engine hours ("),
                                           QString::number(hours))))
        return;
    VesselRecord& vessel = context().logs.vessel();
    const auto now = vessel.engineHours();
    const QDate date = q.date(QStringLiteral("fuelDate"));
    // Engine 2's hours now; with one engine, engine 2 follows engine 1 as on the trip page.
    const double second = vessel.twoEngines() ? (now ? now->end2 : 0) : hours;
    vessel.setEngineMarkers(hours, second, date, formats().shortDate(date));
}

void FuelPage::fuelDistBtnClick()
{
    if (!editing())
        return;
    {
        // Scoped so the dialog is destroyed before the tank figures are recomputed; runDialog,
        // when set, shows it in place of exec().
        TanksDialog dialog(context().app, TanksDialog::Mode::Level, context().host.metric(), this);
        if (runDialog)
            runDialog(dialog);
        else
            dialog.exec();
    }
    // A non-empty string from recomputeTankFigures() is shown as an error; an empty one shows
    // nothing.
    if (const QString error = recomputeTankFigures(*context().app.log, nullptr); !error.isEmpty())
        messages().error(error);
}

} // namespace hb
