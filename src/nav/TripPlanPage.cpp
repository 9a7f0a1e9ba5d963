/*
 * Runs the trip planner page over the TripPlan table, where each row is one leg of a passage. The
 * constructor builds the form, including two waypoint boxes and a fixed-width column of result
 * labels with a fuel warning and a reserve box, then hooks the record set's insert, edit, post,
 * delete and cancel events. showFigures is the single refresher: it reads every leg, works out the
 * current leg's figures and the plan's totals, and runs after each change to the plan or the
 * reserve, and while a leg is typed. Inserts propose the next leg from the last one, and edits and
 * deletes are refused anywhere but on the last leg. GPX import builds legs from a route and
 * appends them in one call, and export writes the legs' known positions back out as a route.
 */
#include "nav/TripPlanPage.h"

#include "common/CheckedFile.h"
#include "common/Clock.h"
#include "common/FileCopy.h"
#include "common/FileDialogs.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "common/SaveTarget.h"
#include "common/ThemeSwitch.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "pages/FieldKeys.h"
#include "pages/FormBuilder.h"
#include "pages/LogList.h"
#include "pages/Lookups.h"
#include "records/WaypointImport.h"
#include "services/LogServices.h"
#include "settings/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace hb {

namespace {

// Display patterns: Rate for the per-hour, speed and day fields, LegAmount for one leg's fuel,
// Total for the plan's fuel and distance.
const char* const Rate = "###.00";
const char* const LegAmount = "##,###.00";
const char* const Total = "###,###.00";

// Each caption is both a label's starting text and the key that result() and showFigures look
// labels up by, so a caption must match exactly, trailing space included; the array's order is the
// labels' order in the column.
const char* const ResultCaptions[] = {
    "Leg Arrival Date: ",   "Leg Arrival Time: ", "Fuel Usage for Leg: ",
    "Fuel Total Usage: ",   "Total Distance: ",   "Final Arrival Date: ",
    "Final Arrival Time: ", "Origin: ",           "Final Destination: ",
};

// Pattern of the list's numeric columns: up to two decimals, none shown when they are zero.
const QString Number = QStringLiteral("0.##");

} // namespace

const QString TripPlanPage::EditLastOnly = QStringLiteral("You can only edit the last Leg!");
const QString TripPlanPage::DeleteLastOnly = QStringLiteral("You can only delete the last leg!");
// Asked before NewPlanClick deletes all legs; a refusal leaves the plan untouched.
const QString TripPlanPage::ClearQuestion = QStringLiteral(
    "This will delete every leg of the trip plan. Are you sure you want to do this?");
// Section and key under which the reserve is read in pageShown and written in reserveEdited.
const QString TripPlanPage::ReserveSection = QStringLiteral("TripPlan");
const QString TripPlanPage::ReserveKey = QStringLiteral("FuelReserve");

const LogPageSpec& TripPlanPage::pageSpec()
{
    // Built once on first call. The list is not sortable and is ordered by Leg, because onLastLeg
    // and the reads at recordCount() - 1 take the last row to be the last leg.
    static const LogPageSpec spec{
        .page = Page::TripPlan,
        .title = QStringLiteral("Trip Planner"),
        .leaveName = QStringLiteral("TripPlan"),
        .table = QStringLiteral("TripPlan"),
        .listCaption = QStringLiteral("Trip Legs"),
        .columns =
            {{QStringLiteral("Leg"), QStringLiteral("Leg")},
             {QStringLiteral("Origin"), QStringLiteral("Origin")},
             {QStringLiteral("Destination"), QStringLiteral("Destination")},
             {QStringLiteral("Distance"), QStringLiteral("Distance"), ColumnFormat::Number, Number},
             {QStringLiteral("FuelUse"), QStringLiteral("Fue lUse"), ColumnFormat::Number, Number},
             {QStringLiteral("Speed"), QStringLiteral("Speed"), ColumnFormat::Number, Number},
             {QStringLiteral("DepDate"), QStringLiteral("Dep Date"), ColumnFormat::Date},
             {QStringLiteral("DepTime"), QStringLiteral("Dep Time")},
             {QStringLiteral("GenUse"), QStringLiteral("Gen Use"), ColumnFormat::Number, Number},
             {QStringLiteral("GenHours"), QStringLiteral("Gen Hours"), ColumnFormat::Number,
              Number},
             {QStringLiteral("LayDays"), QStringLiteral("Lay Days"), ColumnFormat::Number, Number},
             {QStringLiteral("LegFuel"), QStringLiteral("LegFuel"), ColumnFormat::Number,
              QStringLiteral("#,##0.00")}},
        .sortable = false,
        .report = QStringLiteral("Trip Plan"),
        .order = QStringLiteral("Leg"),
    };
    return spec;
}

const Fields& TripPlanPage::fields()
{
    // FromWaypoint and ToWaypoint are Own fields: their widgets are the combo boxes the
    // constructor hands to the form before building it. Origin and Destination look up and add to
    // the CrsLocation list.
    static const Fields fields{
        {.column = "Leg", .caption = "Trip Leg", .kind = FieldKind::Shown},
        {.column = "Origin",
         .caption = "Origin",
         .kind = FieldKind::Lookup,
         .hint = "origin of this leg",
         .lookupTable = "CrsLocation",
         .lookupColumn = "CrsLocation",
         .lookupSorted = true},
        {.column = "Destination",
         .caption = "Destination",
         .kind = FieldKind::Lookup,
         .hint = "destination of this leg",
         .lookupTable = "CrsLocation",
         .lookupColumn = "CrsLocation",
         .lookupSorted = true},
        {.column = "FromWaypoint",
         .caption = "From Waypoint",
         .kind = FieldKind::Own,
         .hint = "the waypoint this leg leaves from"},
        {.column = "ToWaypoint",
         .caption = "To Waypoint",
         .kind = FieldKind::Own,
         .hint = "the waypoint this leg goes to"},
        {.column = "Distance",
         .caption = "Distance (nm)",
         .kind = FieldKind::Decimal,
         .hint = "distance in nautical miles",
         .pattern = "0.##"},
        {.column = "FuelUse",
         .caption = "Fuel Use per Hour",
         .kind = FieldKind::Decimal,
         .hint = "fuel usage of engines",
         .pattern = Rate},
        {.column = "Speed",
         .caption = "Speed (knots)",
         .kind = FieldKind::Decimal,
         .hint = "speed at this fuel usage",
         .pattern = Rate},
        {.column = "DepDate",
         .caption = "Departure Date",
         .kind = FieldKind::Date,
         .hint = "date of departure"},
        {.column = "DepTime",
         .caption = "Departure Time",
         .kind = FieldKind::Time,
         .hint = "time of departure"},
        {.column = "GenUse",
         .caption = "Gen. Fuel Use per Hour",
         .kind = FieldKind::Decimal,
         .hint = "generator fuel usage per hour",
         .pattern = Rate},
        {.column = "GenHours",
         .caption = "Gen. Hours per Day",
         .kind = FieldKind::Decimal,
         .hint = "estimated run time per day",
         .pattern = Rate},
        {.column = "LayDays",
         .caption = "Lay Days",
         .kind = FieldKind::Decimal,
         .hint = "days spent at destination",
         .pattern = Rate},
    };
    return fields;
}

TripPlanPage::TripPlanPage(PageContext& context, QWidget* parent)
    : LogPage(context, pageSpec(), parent)
{
    // The two boxes share one set-up; the loop tells them apart by pointer, for the object name
    // and for the flag passed to waypointChosen.
    m_fromWaypoint = new QComboBox;
    m_toWaypoint = new QComboBox;
    for (QComboBox* box : {m_fromWaypoint, m_toWaypoint}) {
        box->setObjectName(box == m_fromWaypoint ? QStringLiteral("FromWaypoint")
                                                 : QStringLiteral("ToWaypoint"));
        setFieldKeys(box);
        // activated fires only on a user's choice, not on setCurrentIndex, so filling or resetting
        // the boxes never writes a waypoint into the row.
        connect(box, &QComboBox::activated, this, [this, box](int index) {
            command([this, box, index] { waypointChosen(box == m_fromWaypoint, index); });
        });
    }
    m_fromWaypoint->setToolTip(QStringLiteral("the waypoint this leg leaves from"));
    m_toWaypoint->setToolTip(QStringLiteral("the waypoint this leg goes to"));
    // Provided before buildForm so that building the Own fields finds these boxes.
    form().provide("FromWaypoint", m_fromWaypoint);
    form().provide("ToWaypoint", m_toWaypoint);
    buildForm(fields());
    showAllBox().hide(); // the plan has no archive: every leg is listed

    // The figures of the leg and of the whole passage, beside the form, in a column of their
    // own width: a long place or the warning coming and going never moves the form's fields.
    auto* column = new QWidget;
    // The fixed width and the Ignored horizontal size policy below together keep a long place name
    // from widening the column and pushing the form.
    column->setFixedWidth(300);
    auto* results = new QVBoxLayout(column);
    results->setContentsMargins(0, 0, 0, 0);
    for (const char* caption : ResultCaptions) {
        auto* label = new QLabel(QString::fromLatin1(caption));
        // The object name is the caption without its trailing space, e.g. "Origin:".
        label->setObjectName(QString::fromLatin1(caption).trimmed());
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        results->addWidget(label);
        // Stores the untrimmed caption, the text resetResults restores and result() matches
        // against.
        m_results.emplace_back(QString::fromLatin1(caption), label);
    }
    m_warning = new QLabel;
    m_warning->setObjectName(QStringLiteral("FuelWarning"));
    m_warning->setWordWrap(true);
    setTextTone(m_warning, TextTone::Warning);
    QFont bold = m_warning->font();
    bold.setBold(true);
    m_warning->setFont(bold);
    // Four lines of height are kept whether the warning is empty or not, so the reserve row below
    // never moves.
    m_warning->setFixedHeight(m_warning->fontMetrics().lineSpacing() * 4);
    m_warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    results->addWidget(m_warning);

    // The fuel kept in reserve, which the warning leaves out of what the tanks hold: a setting
    // of the plan beside the warning, not part of a leg.
    m_reserve = new QLineEdit;
    m_reserve->setObjectName(QStringLiteral("FuelReserve"));
    m_reserve->setToolTip(QStringLiteral("fuel kept in reserve, never planned to be used"));
    setFieldKeys(m_reserve, KeyFilter::Decimal);
    auto* reserveRow = new QHBoxLayout;
    reserveRow->addWidget(captionFor(QStringLiteral("Fuel Reserve"), m_reserve));
    reserveRow->addWidget(m_reserve, 1);
    results->addLayout(reserveRow);
    results->addStretch(1);
    // The column sits at row 0, column 4 of the details grid and spans every form row and two
    // columns.
    details()->addWidget(column, 0, 4, form().rows(), 2);
    // editingFinished fires on Return or loss of focus, so the reserve is saved and the warning
    // recomputed once per entry, not per keystroke.
    connect(m_reserve, &QLineEdit::editingFinished, this,
            [this] { command([this] { reserveEdited(); }); });

    m_newPlan = addButton(QStringLiteral("New Trip Plan"));
    m_newPlan->setToolTip(QStringLiteral("Clear Trip Plan"));
    connect(m_newPlan, &QPushButton::clicked, this,
            [this] { command([this] { NewPlanClick(); }); });
    m_import = addButton(QStringLiteral("Import GPX Route.."));
    m_import->setToolTip(QStringLiteral("Add the legs of a GPX route to the plan"));
    connect(m_import, &QPushButton::clicked, this, [this] { command([this] { importRoute(); }); });
    m_export = addButton(QStringLiteral("Export GPX Route.."));
    m_export->setToolTip(QStringLiteral("Write the plan as a GPX route for a chart plotter"));
    connect(m_export, &QPushButton::clicked, this, [this] { command([this] { exportRoute(); }); });
    // The Print button is created elsewhere; its tooltip is set only when one by that name exists.
    if (auto* print = findChild<QPushButton*>(QStringLiteral("Print")))
        print->setToolTip(QStringLiteral("Print Trip Plan Report"));
    addPageButton(QStringLiteral("show Trip Log"), Page::TripTab);

    // importRoute asks only through this member; the default opens two dialogs, and replacing it
    // answers without them.
    askRouteFigures = [this](const RouteFigures& proposed) {
        return defaultAskRouteFigures(proposed);
    };

    RecordSet& q = query();
    // Every leg's figures are worked out from all its columns: they are read with the rows.
    QStringList columns;
    for (const ListColumn& c : pageSpec().columns)
        columns << c.field;
    // The position columns are not listed, but they hold the positions waypointChosen writes,
    // which distance and route export depend on.
    columns << QStringLiteral("OrigLat") << QStringLiteral("OrigLong") << QStringLiteral("DestLat")
            << QStringLiteral("DestLong");
    q.setListedColumns(columns);
    // Before-hooks return a verdict: Abort stops the insert, edit, post or delete.
    q.beforeInsert = [this](RecordSet&) { return TripPlanBeforeInsert(); };
    q.afterInsert = [this](RecordSet&) { TripPlanAfterInsert(); };
    q.beforeEdit = [this](RecordSet&) { return TripPlanBeforeEdit(); };
    q.afterEdit = [this](RecordSet&) { TripPlanAfterEdit(); };
    q.beforePost = [this](RecordSet&) { return TripPlanBeforePost(); };
    q.afterPost = [this](RecordSet&) { TripPlanAfterPost(); };
    q.beforeDelete = [this](RecordSet&) { return TripPlanBeforeDelete(); };
    // After a delete or cancel only the figures need refreshing, since the remaining rows are
    // unchanged.
    q.afterDelete = [this](RecordSet&) { showFigures(); };
    q.afterCancel = [this](RecordSet&) { showFigures(); };
    // While a leg is typed its figures follow what it holds.
    connect(&q, &RecordSet::rowChanged, this, [this] {
        if (editing() && !m_putting)
            showFigures();
    });
}

// Linear search over the nine captions; an unknown caption gives nullptr, which showFigures'
// setter skips.
QLabel* TripPlanPage::result(const QString& caption) const
{
    for (const auto& [text, label] : m_results) {
        if (text == caption)
            return label;
    }
    return nullptr;
}

Selection TripPlanPage::normalSelection() const
{
    // Always the fixed query ordered by Leg; the plan has no filtered or archived view.
    return {QString::fromLatin1(tripplan::Select), {}};
}

Selection TripPlanPage::showAllSelection(bool) const
{
    // The flag is ignored: showing all changes nothing for the plan.
    return normalSelection();
}

void TripPlanPage::pageShown()
{
    // The settings keep the reserve with a decimal point; the box shows it as the user writes.
    const double kept = context().app.settings.peek(ReserveSection, ReserveKey).toDouble();
    // A stored reserve that is missing, unparsable, zero or negative is shown as 0; otherwise it
    // is shown in the user's number format, e.g. a stored 12.5 may appear as 12,5.
    m_reserve->setText(formats().number(kept > 0 ? kept : 0.0, QStringLiteral("0.##")));
    // Waypoints are refetched each time the page is shown, so ones added in the waypoint log
    // meanwhile appear.
    fillWaypoints();
    // The page opens on the last leg, the only one that can be edited or deleted.
    query().last();
    showFigures();
}

void TripPlanPage::fillWaypoints()
{
    m_waypoints.clear();
    // With no open log the boxes end up empty, and editingChanged then keeps them disabled.
    if (context().app.log && context().app.log->isOpen())
        m_waypoints = planWaypoints(*context().app.log);
    for (QComboBox* box : {m_fromWaypoint, m_toWaypoint}) {
        // Signals are blocked while refilling and restored to their previous state afterwards, not
        // simply turned back on.
        const bool blocked = box->blockSignals(true);
        box->clear();
        for (const PlanWaypoint& w : m_waypoints)
            box->addItem(w.name);
        // Index -1 shows no waypoint as chosen; a choice is only meaningful during an edit.
        box->setCurrentIndex(-1);
        box->blockSignals(blocked);
    }
}

void TripPlanPage::showCurrent()
{
    showFigures();
}

void TripPlanPage::editingChanged(bool editing)
{
    for (QComboBox* box : {m_fromWaypoint, m_toWaypoint}) {
        // A waypoint can only be chosen while a leg is added or edited and when there is at least
        // one waypoint.
        box->setEnabled(editing && !m_waypoints.empty());
        if (!editing)
            box->setCurrentIndex(-1);
    }
    // Clearing and importing change the whole plan: not while a leg is added or edited.
    const bool any = query().isOpen() && !query().isEmpty();
    m_newPlan->setEnabled(!editing && any);
    // Import stays available on an empty plan, since a route can start a plan; New and Export need
    // at least one leg.
    m_import->setEnabled(!editing);
    m_export->setEnabled(!editing && any);
}

bool TripPlanPage::onLastLeg()
{
    const RecordSet& q = query();
    // recNo is 1-based, so on the last of 3 legs it is 3 and equals recordCount.
    return q.isOpen() && !q.isEmpty() && q.recNo() == q.recordCount();
}

double TripPlanPage::reserve() const
{
    bool ok = false;
    const double value = formats().locale().toDouble(m_reserve->text().trimmed(), &ok);
    // Parsed with the user's locale; empty, unparsable, zero or negative text counts as no
    // reserve.
    return ok && value > 0 ? value : 0.0;
}

void TripPlanPage::reserveEdited()
{
    const double value = reserve();
    // The setting gets the number formatted with a decimal point while the box gets the locale's
    // form, e.g. a typed "abc" becomes 0 in both.
    const QString text = formatNumber(value, QStringLiteral("0.##"));
    m_reserve->setText(formats().number(value, QStringLiteral("0.##")));
    context().app.settings.IniWrite(ReserveSection, ReserveKey, text);
    showFigures();
}

void TripPlanPage::resetResults()
{
    // Each label returns to its bare caption, e.g. "Origin: " with no value.
    for (const auto& [caption, label] : m_results)
        label->setText(caption);
    m_warning->clear();
}

void TripPlanPage::addPlacesToList(const std::vector<PlanLeg>& legs)
{
    // The places of an imported route join the destinations list, as a place typed into a leg
    // does, so that editing the leg later asks nothing about them.
    LogConnection& log = *context().app.log;
    const QString table = QStringLiteral("CrsLocation");
    // The longest place the Origin column holds; 0 or less skips the length check.
    const int limit =
        lookupMaxLength(table, table, QStringLiteral("TripPlan"), QStringLiteral("Origin"));
    QStringList known = readLookup(log, table, table);
    for (const PlanLeg& leg : legs) {
        // Places are compared and added in capitals, the way a leg keeps them.
        for (const QString& place : {leg.origin.toUpper(), leg.destination.toUpper()}) {
            // Empty places, ones already listed and ones too long for the column are skipped.
            if (place.trimmed().isEmpty() || known.contains(place) ||
                (limit > 0 && place.size() > limit))
                continue;
            try {
                addLookupEntry(log, table, table, place);
                // Added to the local copy too, so a place that ends one leg and starts the next is
                // added only once.
                known << place;
            } catch (const LogError&) {
                return; // the legs are in; the list stays as it was
            }
        }
    }
}

void TripPlanPage::showEmptyPlan()
{
    // A plan without legs shows what its first leg starts from: leg 1, zeros, today and now.
    if (auto* leg = field<QLineEdit>("Leg"))
        leg->setText(QStringLiteral("1"));
    // Fields missing from the form are skipped.
    for (const char* number : {"Distance", "FuelUse", "Speed", "GenUse", "GenHours", "LayDays"}) {
        if (auto* box = field<QLineEdit>(number))
            box->setText(QStringLiteral("0"));
    }
    const QDateTime now = clock().now();
    if (auto* date = field<DateBox>("DepDate"))
        date->setDateOrNone(now.date());
    if (auto* time = field<QTimeEdit>("DepTime"))
        time->setTime(QTime(now.time().hour(), now.time().minute()));
}

void TripPlanPage::showFigures()
{
    const RecordSet& q = query();
    // Not while editing: an insert into an empty plan has just put its proposed leg, which these
    // defaults would overwrite.
    if (!q.isOpen() || q.isEmpty()) {
        resetResults();
        m_newPlan->setEnabled(false);
        m_export->setEnabled(false);
        if (q.isOpen() && !editing())
            showEmptyPlan();
        return;
    }
    const std::vector<PlanLeg> legs = planLegs(q);
    // recNo is 1-based and the legs vector 0-based, so the current row's leg is at recNo - 1.
    const PlanLeg& current = legs[size_t(q.recNo() - 1)];
    // With no figures for the current leg its three leg labels stay blank while the totals are
    // still shown.
    const std::optional<LegFigures> f = legFigures(current);
    const PlanTotals totals = planTotals(legs);
    const Formats& fmts = formats();
    const auto set = [this](const char* caption, const QString& value) {
        if (QLabel* label = result(QString::fromLatin1(caption)))
            label->setText(QString::fromLatin1(caption) + value);
    };
    const auto dateOf = [&fmts](const QDateTime& t) {
        return t.isValid() ? fmts.shortDate(t.date()) : QString();
    };
    const auto timeOf = [&fmts](const QDateTime& t) {
        // The clock reading in whole minutes, written with its seconds as the plan has always
        // shown it.
        return t.isValid() ? fmts.time(t.time(), QStringLiteral("hh:nn:ss")) : QString();
    };
    set("Leg Arrival Date: ", f ? dateOf(f->arrival) : QString());
    set("Leg Arrival Time: ", f ? timeOf(f->arrival) : QString());
    set("Fuel Usage for Leg: ",
        f ? fmts.number(f->legFuel(), QString::fromLatin1(LegAmount)) : QString());
    set("Fuel Total Usage: ", fmts.number(totals.fuel, QString::fromLatin1(Total)));
    set("Total Distance: ", fmts.number(totals.distance, QString::fromLatin1(Total)));
    set("Final Arrival Date: ", dateOf(totals.arrival));
    set("Final Arrival Time: ", timeOf(totals.arrival));
    set("Origin: ", totals.origin);
    set("Final Destination: ", totals.destination);

    VesselRecord& vessel = context().logs.vessel();
    // With no open log the tank capacity is 0.
    const double capacity = context().app.log && context().app.log->isOpen()
                                ? double(vessel.tanks().fuelCapacity)
                                : 0.0;
    // The warning weighs the plan's total fuel against the capacity minus the reserve, in the unit
    // set by the host's metric choice.
    m_warning->setText(fuelWarning(totals, capacity, reserve(),
                                   VesselRecord::fuelUnit(context().host.metric()), fmts));
    // The plan has legs here, so clearing and exporting depend only on whether a leg is being
    // edited.
    m_newPlan->setEnabled(!editing());
    m_export->setEnabled(!editing());
}

RecordSet::Verdict TripPlanPage::TripPlanBeforeInsert()
{
    // New legs go at the end only, from the last leg.
    const RecordSet& q = query();
    // Reset first so an earlier insert's leg never carries over; for an empty plan it stays empty
    // and the next leg starts from now.
    m_lastBeforeInsert.reset();
    if (q.isOpen() && !q.isEmpty())
        m_lastBeforeInsert = legAt(q, q.recordCount() - 1);
    return RecordSet::Proceed;
}

void TripPlanPage::TripPlanAfterInsert()
{
    const QDateTime now = clock().now();
    // The proposed leg follows m_lastBeforeInsert, with today and now as the departure when there
    // is none.
    const PlanLeg next = nextLeg(m_lastBeforeInsert, now.date(), now.time());
    // The rollback puts m_putting back when this function returns, so later typing again refreshes
    // the figures.
    const QScopedValueRollback putting(m_putting, true);
    putLeg(query(), next);
    // The origin carried over from the last leg keeps any position it came with; the cleared
    // destination means a typed one gets no position unless chosen from the waypoints.
    m_originOfPlace = next.origin;
    m_destinationOfPlace.clear();
    showFigures(); // the proposed leg's arrival and fuel, not the last leg's
}

RecordSet::Verdict TripPlanPage::TripPlanBeforeEdit()
{
    if (!onLastLeg()) {
        messages().information(EditLastOnly);
        // Abort leaves the row as it was and keeps the page out of edit mode.
        return RecordSet::Abort;
    }
    return RecordSet::Proceed;
}

void TripPlanPage::TripPlanAfterEdit()
{
    const RecordSet& q = query();
    // The stored places become the reference texts, so their stored positions survive the post
    // unless the text is changed.
    m_originOfPlace = q.text(QStringLiteral("Origin"));
    m_destinationOfPlace = q.text(QStringLiteral("Destination"));
}

RecordSet::Verdict TripPlanPage::TripPlanBeforeDelete()
{
    if (!onLastLeg()) {
        messages().information(DeleteLastOnly);
        return RecordSet::Abort;
    }
    // On the last leg the delete goes ahead only if the user confirms.
    return confirmDelete();
}

RecordSet::Verdict TripPlanPage::TripPlanBeforePost()
{
    RecordSet& q = query();
    // The row being posted, read back as a leg including the values just typed.
    PlanLeg leg = legAt(q, q.recNo() - 1);
    if (const std::optional<LegRefusal> refused = legRefusal(leg)) {
        messages().error(refused->text);
        // Focus goes to the refused field, if the form has a widget for it.
        if (QWidget* w = fieldWidget(refused->field))
            w->setFocus();
        return RecordSet::Abort;
    }
    // A place typed over a waypoint's name is no longer at the waypoint's position.
    if (leg.origin != m_originOfPlace)
        leg.originAt.reset();
    if (leg.destination != m_destinationOfPlace)
        leg.destinationAt.reset();
    {
        // Scoped to this block so m_putting is false again before the post goes ahead.
        const QScopedValueRollback putting(m_putting, true);
        // Writes the leg back, with its fuel worked out again and any dropped positions.
        putLeg(q, leg);
    }
    return RecordSet::Proceed;
}

void TripPlanPage::TripPlanAfterPost()
{
    // A leg is only ever added at the end or edited there: the list keeps its order.
    query().last();
    showFigures();
}

void TripPlanPage::waypointChosen(bool from, int index)
{
    RecordSet& q = query();
    // Ignored outside editing and for an index outside the list, such as -1 from an emptied box.
    if (!editing() || index < 0 || index >= int(m_waypoints.size()))
        return;
    const PlanWaypoint& w = m_waypoints[size_t(index)];
    // The name is stored as a leg keeps it, so a later comparison with the row's text matches.
    const QString name = legPlaceName(w.name);
    const QString place = from ? QStringLiteral("Orig") : QStringLiteral("Dest");
    q.setValue(from ? QStringLiteral("Origin") : QStringLiteral("Destination"), name);
    q.setValue(place + QStringLiteral("Lat"), w.place.latitude);
    q.setValue(place + QStringLiteral("Long"), w.place.longitude);
    (from ? m_originOfPlace : m_destinationOfPlace) = name;
    const PlanLeg leg = legAt(q, q.recNo() - 1);
    // The distance is filled in only when both ends have positions and both texts still match the
    // names they were recorded with, e.g. not after the other end's name was typed over.
    if (leg.originAt && leg.destinationAt && leg.origin == m_originOfPlace &&
        leg.destination == m_destinationOfPlace) {
        q.setValue(QStringLiteral("Distance"), distanceBetween(*leg.originAt, *leg.destinationAt));
        // load refreshes the widget from the row, which setValue alone does not do.
        binder().load(QStringLiteral("Distance"));
    }
    binder().load(from ? QStringLiteral("Origin") : QStringLiteral("Destination"));
}

void TripPlanPage::NewPlanClick()
{
    // Checked again here, since this is public and can be called while the button is disabled.
    if (editing() || query().isEmpty())
        return;
    if (!messages().confirm(ClearQuestion))
        return;
    clearPlan(*context().app.log);
    // Reopened so the list and record set show the now-empty table.
    reopen(normalSelection());
    showFigures();
}

void TripPlanPage::exportRoute()
{
    if (editing())
        return;
    const PlanRoute plan = routeOfPlan(planLegs(query()));
    // A route needs at least two points, i.e. at least one leg with both ends' positions.
    if (plan.route.points.size() < 2) {
        messages().information(
            QStringLiteral("No leg of the plan has the positions of its origin and destination: "
                           "choose them from the waypoints to export the plan as a route."));
        return;
    }
    const QString target = chooseSaveTarget(
        context().app.fileDialogs, messages(), QStringLiteral("Export GPX Route"), QDir::homePath(),
        QStringLiteral("GPX files (*.gpx)"), QStringLiteral(".gpx"));
    // An empty target means the user cancelled the save.
    if (target.isEmpty())
        return;
    const QString name = QDir::toNativeSeparators(target);
    // writeWhole returns an empty string on success and the error text otherwise.
    if (const QString error = CheckedFile::writeWhole(target, writeGpx({}, {plan.route}));
        !error.isEmpty()) {
        messages().error(
            QStringLiteral("The route could not be written to %1: %2").arg(name, error));
        return;
    }
    QString text = QStringLiteral("A route of %1 was written to %2.")
                       .arg(counted(int(plan.route.points.size()), QStringLiteral("point"),
                                    QStringLiteral("points")),
                            name);
    // Legs without known positions are counted in the message, in the singular for one and the
    // plural for more.
    if (plan.legsWithoutPosition == 1)
        text += QStringLiteral(" 1 leg without a known position was left out.");
    else if (plan.legsWithoutPosition > 1)
        text += QStringLiteral(" %1 legs without known positions were left out.")
                    .arg(plan.legsWithoutPosition);
    messages().information(text);
}

std::optional<RouteFigures> TripPlanPage::defaultAskRouteFigures(const RouteFigures& proposed)
{
    bool ok = false;
    const double speed =
        QInputDialog::getDouble(this, QStringLiteral("Import GPX Route"),
                                QStringLiteral("Speed of the imported legs (knots):"),
                                proposed.speed > 0 ? proposed.speed : 6.0, 0.1, 99.0, 2, &ok);
    if (!ok)
        return std::nullopt;
    const double fuel = QInputDialog::getDouble(
        this, QStringLiteral("Import GPX Route"),
        QStringLiteral("Fuel usage of engines per hour at that speed (0 under sail):"),
        proposed.fuelUse, 0.0, 9999.0, 2, &ok);
    // Cancelling either dialog cancels the whole import, and nothing is added.
    if (!ok)
        return std::nullopt;
    // Starts from the proposal so the generator figures carry over unchanged.
    RouteFigures figures = proposed;
    figures.speed = speed;
    figures.fuelUse = fuel;
    return figures;
}

void TripPlanPage::importRoute()
{
    if (editing())
        return;
    const QString path = context().app.fileDialogs.openFile(
        QStringLiteral("Import GPX Route"), QDir::homePath(), QStringLiteral("GPX files (*.gpx)"));
    if (path.isEmpty())
        return;
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    // Checked before opening, so a directory or other non-file is reported as such rather than as
    // a read error.
    if (!isRegularFile(path)) {
        messages().error(QStringLiteral("%1 was not imported: it is not a file.").arg(name));
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        messages().error(QStringLiteral("%1 could not be read: %2").arg(name, file.errorString()));
        return;
    }
    // At most GpxMaxBytes + 1 bytes are read, so an oversized file is never read in full.
    const GpxRead read = readGpx(file.read(GpxMaxBytes + 1));
    if (!read.error.isEmpty()) {
        messages().error(
            QStringLiteral("%1 was not imported, nothing was added: %2").arg(name, read.error));
        return;
    }
    const RecordSet& q = query();
    std::optional<PlanLeg> last;
    if (q.isOpen() && !q.isEmpty())
        last = legAt(q, q.recordCount() - 1);
    RouteFigures proposed;
    if (last) {
        // An import onto a plan continues at the last leg's speed, fuel and generator figures.
        proposed = {last->speed, last->fuelUse, last->genUse, last->genHours};
    } else {
        // For an empty plan the fuel use is proposed from the vessel's first engine rate, and the
        // speed is left at its default, which the dialog offers as 6 knots.
        proposed.fuelUse = context().logs.vessel().rate(Machine::Engine1);
    }
    // A file without a usable route says so before anything is asked.
    const QDateTime now = clock().now();
    // Placeholder figures of speed 1 and no fuel only check the route for problems before the user
    // is asked anything.
    RouteImport done = legsOfRoute(read, last, {1, 0, 0, 0}, now.date(), now.time());
    if (!done.problem.isEmpty()) {
        messages().error(
            QStringLiteral("%1 was not imported, nothing was added: %2").arg(name, done.problem));
        return;
    }
    const std::optional<RouteFigures> figures = askRouteFigures(proposed);
    if (!figures)
        return;
    // Built again with the user's figures, which set each leg's fuel and arrival.
    done = legsOfRoute(read, last, *figures, now.date(), now.time());
    if (!done.problem.isEmpty()) {
        messages().error(
            QStringLiteral("%1 was not imported, nothing was added: %2").arg(name, done.problem));
        return;
    }
    // All legs go in one transaction, so a refused row adds none of them.
    appendLegs(*context().app.log, done.legs);
    addPlacesToList(done.legs);
    // Reopened so the list shows the appended legs, then moved to the last one.
    reopen(normalSelection());
    query().last();
    showFigures();
    messages().information(routeImportSummary(done, name));
}

} // namespace hb
