#include "nav/TripPage.h"

#include "common/ThemeSwitch.h"
#include "nav/Track.h"
#include "nav/TripTrack.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "fuel/FuelRules.h"
#include "logdb/AggQuery.h"
#include "machinery/UsageDialog.h"
#include "nav/CrewList.h"
#include "nav/CruisesDialog.h"
#include "nav/PeopleOnTripDialog.h"
#include "nav/TripLog.h"
#include "nav/TripRules.h"
#include "pages/AttachmentField.h"
#include "pages/Attachments.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "pages/FieldKeys.h"
#include "pages/FormBuilder.h"
#include "pages/LogList.h"
#include "pages/LookupBox.h"
#include "pages/Thumbnail.h"
#include "services/LogServices.h"
#include "settings/DisplayPrefs.h"
#include "settings/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace hb {

const QString TripPage::NotLatestForWatch = QStringLiteral(
    "You can ONLY use the Watchman feature when on the last or most recent Trip Log record!  If "
    "Auto Logging is currently turned on, it will be turned off unless you go back to the last "
    "or most recent Trip Log Record.");
const QString TripPage::Later = QStringLiteral("This comes in a later version of Helmbook.");
const QString TripPage::OtherThanLastQuestion = QStringLiteral(
    "Deleting a Trip Log entry other than the last entry may cause\r\n            inaccuracies "
    "in fuel consumption calculations!\r\n                    Are you sure you want to do this?");

const QString TripPage::MarkerFromTripQuestion = QStringLiteral(
    "Normally the engine fuel marker is set via the Fuel Log screen, however\r\nif you are "
    "changing working tanks you can set the marker from this screen.\r\nAre you sure you want "
    "to change the engine fuel marker hours and date to the \r\ndate and ending hours on this "
    "page?");

namespace {

const QString SearchRuleText =
    QStringLiteral("You must select all records by clicking the \"Cancel Search\" button, on the "
                   "main button bar, before you switch to another log screen!");

QTime minutes(const QTime& t)
{
    return QTime(t.hour(), t.minute());
}

} // namespace

const LogPageSpec& TripPage::pageSpec()
{
    static const LogPageSpec spec{
        .page = Page::TripTab,
        .title = QStringLiteral("Cruise Log"),
        .leaveName = QStringLiteral("Trip"),
        .table = QStringLiteral("TripLog"),
        .listCaption = QStringLiteral("List of Trips"),
        .columns = {{QStringLiteral("TripDate"), QStringLiteral("Trip Date"), ColumnFormat::Date},
                    {QStringLiteral("StartTime"), QStringLiteral("Start Time")},
                    {QStringLiteral("Trip_EndDate"), QStringLiteral("End Date"),
                     ColumnFormat::Date},
                    {QStringLiteral("EndTime"), QStringLiteral("End Time")},
                    {QStringLiteral("tripFrom"), QStringLiteral("Trip From")},
                    {QStringLiteral("TripTo"), QStringLiteral("Trip To")},
                    {QStringLiteral("EngHrsSt"), QStringLiteral("Eng1 Hrs St")},
                    {QStringLiteral("EngHrsFin"), QStringLiteral("Eng1 Hrs Fin")},
                    {QStringLiteral("Eng2HrsSt"), QStringLiteral("Eng2 Hrs St")},
                    {QStringLiteral("Eng2HrsFin"), QStringLiteral("Eng2 Hrs Fin")},
                    {QStringLiteral("EngRPM"), QStringLiteral("Eng RPM")}},
        .sortable = false, // the trip list keeps its order
        .search = SearchSpec{"Search Trips",
                             {{"Trip Dates", "TripDate"}},
                             {{"Trip From", "tripFrom"}, {"Trip To", "TripTo"}}},
        .searchBase =
            SearchBase{
                QStringLiteral("TripLog"), QStringLiteral("Archived = False"), {}, 0, TripOrder},
        .report = QStringLiteral("Trip"),
        .showAllCaption = QStringLiteral("Show All Trips"),
        .order = TripOrder,
    };
    return spec;
}

const Fields& TripPage::fields()
{
    // Dates and times are written only when the user changes them: a date shown as
    // 1 January 1980 (none, or earlier) and a time the row does not have stay as they are.
    static const Fields fields{
        {.column = "TripDate",
         .caption = "Trip Date",
         .kind = FieldKind::Date,
         .write = WriteWhen::Changed,
         .floorShown = true},
        {.column = "StartTime",
         .caption = "Start Time",
         .kind = FieldKind::Time,
         .write = WriteWhen::Changed},
        {.column = "Trip_EndDate",
         .caption = "End Date",
         .kind = FieldKind::Date,
         .write = WriteWhen::Changed,
         .floorShown = true,
         .noneFrom = "TripDate"},
        {.column = "EndTime",
         .caption = "End Time",
         .kind = FieldKind::Time,
         .write = WriteWhen::Changed},
        {.column = "tripFrom",
         .caption = "Trip From",
         .kind = FieldKind::Lookup,
         .lookupTable = "CrsLocation",
         .lookupColumn = "CrsLocation",
         .lookupSorted = true},
        {.column = "TripTo",
         .caption = "Trip To",
         .kind = FieldKind::Lookup,
         .lookupTable = "CrsLocation",
         .lookupColumn = "CrsLocation",
         .lookupSorted = true},
        // The cruise drop-down also filters the list while browsing: the page keeps it.
        {.column = "CruiseNum", .caption = "Cruise", .kind = FieldKind::Own},
        {.column = "EngRPM", .caption = "Eng RPM", .kind = FieldKind::WholeNumber, .maxLength = 4},
        {.column = "EngHrsSt",
         .caption = "Eng1 Hrs St",
         .kind = FieldKind::EngineHours,
         .maxLength = 7},
        {.column = "EngHrsFin",
         .caption = "Eng1 Hrs Fin",
         .kind = FieldKind::EngineHours,
         .maxLength = 7},
        {.column = "Eng2HrsSt",
         .caption = "Eng2 Hrs St",
         .kind = FieldKind::EngineHours,
         .maxLength = 7},
        {.column = "Eng2HrsFin",
         .caption = "Eng2 Hrs Fin",
         .kind = FieldKind::EngineHours,
         .maxLength = 7},
        {.column = "Notes", .caption = "Notes", .kind = FieldKind::Memo},
    };
    return fields;
}

TripPage::TripPage(PageContext& context, QWidget* parent) : LogPage(context, pageSpec(), parent)
{
    AppContext& app = context.app;
    m_cruise = new QComboBox;
    setFieldKeys(m_cruise);
    form().provide("CruiseNum", m_cruise);
    buildForm(fields(), FormFlow::AcrossRows);
    for (const char* hours : {"EngHrsSt", "EngHrsFin", "Eng2HrsSt", "Eng2HrsFin"})
        field<QLineEdit>(hours)->installEventFilter(this);
    QGridLayout* g = details();
    showAllBox().hide();

    // The engine fuel estimate: fuel used and left since the engine fuel marker.
    m_fuelEstimate = new QWidget;
    m_fuelEstimate->setObjectName(QStringLiteral("FuelEstimate"));
    auto* estimate = new QHBoxLayout(m_fuelEstimate);
    estimate->setContentsMargins(0, 0, 0, 0);
    for (auto [label, name] :
         {std::pair{&m_usedCaption, "UsedCaption"}, std::pair{&m_used, "FuelUsed"},
          std::pair{&m_remainCaption, "RemainCaption"}, std::pair{&m_remain, "FuelRemain"},
          std::pair{&m_since, "MarkerSince"}}) {
        *label = new QLabel;
        (*label)->setObjectName(QString::fromLatin1(name));
        estimate->addWidget(*label);
        // A gap after each figure.
        if (*label == m_used || *label == m_remain)
            estimate->addSpacing(fontMetrics().averageCharWidth() * 3);
    }
    estimate->addStretch();
    g->addWidget(m_fuelEstimate, form().nextRow(), 1, 1, 3);

    // The trip's picture: its thumbnail (full size when clicked) and the "Pic" button; the
    // count of trips, the auto log lamp and the clock below it.
    m_picture = new AttachmentField(app, query(), QStringLiteral("Pic"),
                                    AttachmentColumns{QStringLiteral("TripPic"), {}});
    m_picture->thumbnail()->setObjectName(QStringLiteral("TripThumb"));
    m_picture->button()->setObjectName(QStringLiteral("Pic"));
    g->addWidget(m_picture, 0, 4, 3, 2);
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("totTrips"));
    g->addWidget(m_total, 3, 4, 1, 2);
    m_lamp = new QLabel(QStringLiteral("Auto Log Run"));
    m_lamp->setObjectName(QStringLiteral("AutoLogLamp"));
    m_lamp->setAccessibleName(QStringLiteral("Auto Log Run"));
    m_lamp->setToolTip(QStringLiteral("When this is flashing Auto Log is running"));
    g->addWidget(m_lamp, 4, 4, 1, 2);
    auto* clockCaption = new QLabel(QStringLiteral("Local Time"));
    m_clock = new QLabel;
    m_clock->setObjectName(QStringLiteral("LocalTime"));
    m_clock->setAccessibleName(QStringLiteral("Local Time"));
    g->addWidget(clockCaption, 5, 4);
    g->addWidget(m_clock, 5, 5);
    // A generator or watermaker run left without a stop for more than a day.
    m_leftRunning = new QLabel;
    m_leftRunning->setObjectName(QStringLiteral("LeftRunning"));
    m_leftRunning->setWordWrap(true);
    setTextTone(m_leftRunning, TextTone::Warning);
    // Below the clock: a run left running, and the trip's track figures.
    auto* notes = new QVBoxLayout;
    notes->setContentsMargins(0, 0, 0, 0);
    notes->addWidget(m_leftRunning);
    g->addLayout(notes, 6, 4, 1, 2, Qt::AlignTop);

    // Buttons.
    auto own = [this](const QString& caption, auto handler) {
        QPushButton* button = addButton(caption);
        connect(button, &QPushButton::clicked, this, [this, handler] { command(handler); });
        return button;
    };
    m_setMarker = own(QStringLiteral("Set Marker"), [this] { AuxSetMkrClick(); });
    m_setMarker->setToolTip(QStringLiteral("Set Marker For Fuel Calculations"));
    // Shown only on the latest trip; its place is kept meanwhile, so that the page does not
    // shift under the mouse when the current trip changes.
    QSizePolicy keepPlace = m_setMarker->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_setMarker->setSizePolicy(keepPlace);
    m_guests = own(QStringLiteral("Show/Add Trip Guests"), [this] { ShowGuestsClick(); });
    m_crew = own(QStringLiteral("Show/Add Trip Crew"), [this] { ShowCrewClick(); });
    own(QStringLiteral("Crew List.."),
        [this] {
            if (query().isOpen() && !query().isEmpty() &&
                query().state() != RecordSet::State::Insert)
                printCrewList(this->context().app, query().key().toLongLong());
        })
        ->setToolTip(
            QStringLiteral("The trip's crew and passenger list for port and border officials"));
    own(QStringLiteral("Enter Cruise Info"), [this] { EnterCruiseInfoClick(); });
    // Pages still to come show their own page saying so.
    m_watch = own(QStringLiteral("show Watchman"), [this] { ShowWatchClick(); });
    m_leads << qMakePair(QStringLiteral("WatchMan"), m_watch);
    m_leads << qMakePair(QString::fromLatin1(DisplayKey::GenLog),
                         own(QStringLiteral("Generator Log"),
                             [this] { showUsageLog(UsageDialog::Unit::Generator); }));
    m_leads << qMakePair(QString::fromLatin1(DisplayKey::WMLog),
                         own(QStringLiteral("Watermaker Log"),
                             [this] { showUsageLog(UsageDialog::Unit::WaterMaker); }));
    m_leads << qMakePair(QStringLiteral("TripPlan"), own(QStringLiteral("Trip Planner"), [this] {
                             this->context().host.showPage(Page::TripPlan);
                         }));
    m_leads << qMakePair(QStringLiteral("Waypoints"),
                         addPageButton(QStringLiteral("Waypoint Log"), Page::Waypoints));
    m_leads << qMakePair(QStringLiteral("Battery"),
                         addPageButton(QStringLiteral("Battery Log"), Page::Battery));

    // The trip's track: its commands under one button, its figures beside the trip.
    m_track = new TripTrack(context, this, [this]() -> std::optional<TripTrack::Trip> {
        const RecordSet& q = query();
        if (!q.isOpen() || q.isEmpty() || q.state() == RecordSet::State::Insert)
            return std::nullopt;
        const QDate day = q.date(QStringLiteral("TripDate"));
        return TripTrack::Trip{
            q.value(QStringLiteral("Trip_ID")).toLongLong(),
            formats().shortDate(day) + u' ' + q.text(QStringLiteral("tripFrom")) +
                QStringLiteral(" - ") + q.text(QStringLiteral("TripTo")),
            q.isNull(QStringLiteral("CruiseNum")) ? 0 : q.integer(QStringLiteral("CruiseNum")),
            day.isValid() ? day.year() : 0, q.text(QStringLiteral("Notes"))};
    });
    QPushButton* track = addButton(QStringLiteral("Track"));
    track->setToolTip(QStringLiteral("The trip's track: view, export, import"));
    track->setMenu(m_track->menu());
    notes->addWidget(m_track->statsLabel());

    // Buttons to other logs are named by the display preference that shows them.
    for (const auto& lead : m_leads)
        lead.second->setObjectName(lead.first);

    connect(m_cruise, &QComboBox::activated, this,
            [this](int item) { command([this, item] { CruiseDropDwnChange(item); }); });
    connect(engHrsSt(), &QLineEdit::textEdited, this, [this] { EngHrsStChange(); });
    // A new trip ends on the day it starts until the user sets another end date.
    connect(tripDateBox(), &QDateEdit::dateChanged, this, [this] {
        if (m_endFollowsStart && !binder().loading() &&
            query().state() == RecordSet::State::Insert) {
            query().setValue(QStringLiteral("Trip_EndDate"), tripDateBox()->dateOrNone());
            binder().load(QStringLiteral("Trip_EndDate"));
        }
    });
    connect(endDateBox(), &QDateEdit::dateChanged, this, [this] {
        if (!binder().loading())
            m_endFollowsStart = false;
    });

    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &TripPage::updateClock);
    m_clockTimer->start();
    updateClock();

    TripLog& trips = context.logs.trips();
    // The lamp flashes while the auto log runs.
    connect(&trips, &TripLog::autoLogRunningChanged, this, [this](bool running) {
        m_lampLit = false;
        showAutoLogLamp(running);
    });
    connect(&trips.notes(), &TripNotes::written, this, [this](qint64 tripId) {
        // Only that trip changed: it is read again, not the whole list.
        if (!editing() && query().isOpen())
            command([this, tripId] { query().rereadRow(tripId); });
    });

    RecordSet& q = query();
    q.beforeInsert = [this](RecordSet&) { return TripQueryBeforeInsert(); };
    q.afterInsert = [this](RecordSet&) { TripQueryAfterInsert(); };
    q.afterEdit = [this](RecordSet&) { TripQueryAfterEdit(); };
    q.beforePost = [this](RecordSet&) { return TripQueryBeforePost(); };
    q.afterPost = [this](RecordSet&) { TripQueryAfterPost(); };
    q.afterCancel = [this](RecordSet&) { TripQueryAfterCancel(); };
    q.beforeDelete = [this](RecordSet&) { return TripQueryBeforeDelete(); };
    q.afterDelete = [this](RecordSet&) { TripQueryAfterDelete(); };
    q.writeWithRow = [this](RecordSet&) { writeVesselHoursFromLog(); };
    q.writeWithDelete = [this](RecordSet& set) {
        // A trip's track goes with it.
        deleteTrack(*this->context().app.log, set.value(QStringLiteral("Trip_ID")).toLongLong());
        writeVesselHoursFromLog();
    };
    // Lines for the latest trip wait until the user has saved or cancelled.
    connect(&q, &RecordSet::posted, this, &TripPage::releaseNotes);
    connect(&q, &RecordSet::cancelled, this, &TripPage::releaseNotes);
    updateFlags();
}

TripPage::~TripPage() = default;

QPushButton* TripPage::button(const QString& caption) const
{
    // The edit bar's buttons and the page's own are named by their captions; the buttons to
    // other logs by their preference.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->objectName() == caption || b->text() == caption)
            return b;
    return nullptr;
}

Selection TripPage::normalSelection() const
{
    const TripSelection s = tripSelection(0);
    return {s.sql, s.params};
}

Selection TripPage::showAllSelection(bool all) const
{
    if (!all)
        return normalSelection();
    return {QStringLiteral("select * from TripLog order by ") + TripOrder, {}};
}

bool TripPage::twoEngines() const
{
    return context().logs.vessel().twoEngines();
}

void TripPage::setTwoEngines(bool two)
{
    context().logs.vessel().setTwoEngines(two);
    for (const QString& column : {QStringLiteral("Eng2HrsSt"), QStringLiteral("Eng2HrsFin")}) {
        QWidget* e = fieldWidget(column);
        e->setVisible(two);
        for (QLabel* label : findChildren<QLabel*>())
            if (label->buddy() == e)
                label->setVisible(two);
        setListColumnHidden(column, !two);
    }
}

QLocale TripPage::hoursLocale() const
{
    return formats().locale();
}

void TripPage::showUsageLog(UsageDialog::Unit unit)
{
    UsageDialog dialog(context().app, context().logs, unit, context().host.metric(), this);
    if (dialog.opened())
        dialog.exec();
    showLeftRunning();
}

void TripPage::showLeftRunning()
{
    const QStringList lines =
        leftRunningLines(*context().app.log, clock().now(),
                         [this](const QDate& day) { return formats().shortDate(day); });
    m_leftRunning->setText(lines.join(u'\n'));
    m_leftRunning->setVisible(!lines.isEmpty());
}

void TripPage::later()
{
    messages().information(Later);
}

std::vector<std::pair<QString, QPushButton*>> TripPage::preferenceButtons() const
{
    std::vector<std::pair<QString, QPushButton*>> buttons;
    for (const auto& lead : m_leads)
        buttons.emplace_back(lead.first, lead.second);
    return buttons;
}

TripNotes& TripPage::notes()
{
    return context().logs.trips().notes();
}

bool TripPage::autoLogRunning() const
{
    return context().logs.trips().autoLogRunning();
}

void TripPage::ShowWatchClick()
{
    const RecordSet& q = query();
    if (q.isOpen() && !(m_latest && m_wholeLog)) {
        messages().error(NotLatestForWatch);
        return;
    }
    if (q.isOpen() && !q.isEmpty())
        m_watchMark = q.key().toLongLong();
    context().host.showPage(Page::WatchMan);
}

void TripPage::pageShown()
{
    TripTabShow();
}

void TripPage::TripTabShow()
{
    setTwoEngines(twoEngines());
    m_filter = 0;
    FillCruiseDropDwn();
    RecordSet& q = query();
    q.last();
    if (m_watchMark) {
        if (m_filter == 0)
            q.locate(QStringLiteral("Trip_ID"), *m_watchMark);
        m_watchMark.reset();
    }
    ShowCurrentTrip();
    showAutoLogLamp(autoLogRunning());
    showLeftRunning();
}

void TripPage::showAutoLogLamp(bool running)
{
    m_lamp->setEnabled(running);
    if (!running)
        m_lampLit = false;
    setLampLook(m_lamp, m_lampLit);
}

void TripPage::showCurrent()
{
    ShowCurrentTrip();
}

void TripPage::ShowCurrentTrip()
{
    const RecordSet& q = query();
    const bool row = q.isOpen() && !q.isEmpty();
    if (row)
        selectCruise(q.integer(QStringLiteral("CruiseNum")));
    m_picture->DisplayAnyThumbNail();
    m_total->setText(QStringLiteral("Total Trips=") +
                     QString::number(q.isOpen() ? q.recordCount() : 0));
    updateFlags();
    refreshFuelEstimate();
    m_track->showStats();
}

void TripPage::refreshFuelEstimate()
{
    const RecordSet& q = query();
    std::optional<FuelEstimate> estimate;
    // A trip being added has no hours of its own yet.
    if (q.isOpen() && !q.isEmpty() && q.state() != RecordSet::State::Insert)
        estimate = context().logs.fuel().estimate(q.number(QStringLiteral("EngHrsFin")),
                                                  q.number(QStringLiteral("Eng2HrsFin")));
    m_fuelEstimate->setVisible(estimate.has_value());
    if (!estimate)
        return;
    const QString unit = VesselRecord::fuelUnit(context().host.metric());
    const QString pattern = QStringLiteral("#,###.##");
    m_usedCaption->setText(QStringLiteral("Approx. %1 Used = ").arg(unit));
    m_used->setText(formats().number(estimate->used, pattern));
    m_remainCaption->setText(QStringLiteral("Approx. %1 Remain = ").arg(unit));
    m_remain->setText(formats().number(estimate->remain, pattern));
    m_since->setText(QStringLiteral("Since - ") + formats().shortDate(estimate->since));
    m_used->setAccessibleName(m_usedCaption->text().trimmed());
    m_remain->setAccessibleName(m_remainCaption->text().trimmed());
}

void TripPage::AuxSetMkrClick()
{
    RecordSet& q = query();
    if (!m_latest || q.isEmpty() || q.state() != RecordSet::State::Browse)
        return;
    if (!messages().confirm(MarkerFromTripQuestion))
        return;
    const double hours1 = q.number(QStringLiteral("EngHrsFin"));
    const QString question = markerQuestion(QStringLiteral("The current Trip Log engine hours ("),
                                            formats().number(hours1, QStringLiteral("0.##")));
    if (!messages().confirm(question))
        return;
    // The page's date beside its ending hours: the trip's end date (its start date when it has
    // none).
    QDate date = q.date(QStringLiteral("Trip_EndDate"));
    if (!date.isValid())
        date = q.date(QStringLiteral("TripDate"));
    context().logs.vessel().setEngineMarkers(hours1, q.number(QStringLiteral("Eng2HrsFin")), date,
                                             formats().shortDate(date));
    refreshFuelEstimate();
}

void TripPage::updateFlags()
{
    const RecordSet& q = query();
    m_wholeLog = m_filter == 0 && !searchShown();
    m_latest = m_wholeLog && q.isOpen() && !q.isEmpty() && q.recNo() == q.recordCount();
    // Other pages write into the latest trip only while this page shows it.
    context().logs.trips().setShownTrip(q.isOpen() ? std::optional<bool>(m_latest && m_wholeLog)
                                                   : std::nullopt);
    // The marker is set on a saved trip, not on one being added.
    m_setMarker->setVisible(m_latest && q.state() != RecordSet::State::Insert);
    const bool rows = q.isOpen() && !q.isEmpty();
    m_watch->setEnabled(rows);
    // People hang off a saved trip's key.
    const bool saved = rows && q.state() != RecordSet::State::Insert;
    m_guests->setEnabled(saved);
    m_crew->setEnabled(saved);
}

void TripPage::editingChanged(bool edit)
{
    // A trip being added has no track: the figures of the one shown before go.
    m_track->showStats();
    if (edit)
        notes().setHeld(true);
    else
        QTimer::singleShot(0, this, &TripPage::releaseNotes);
    // In browse the drop-down filters the list; not while a search result is shown.
    m_cruise->setEnabled(edit || !searchShown());
    refreshFuelEstimate();
    if (!edit) {
        // A log without trips takes the end hours typed here before New: its first trip
        // starts from them.
        const RecordSet& q = query();
        const bool noTrips = q.isOpen() && q.isEmpty() && m_filter == 0 && !searchShown();
        engHrsFin()->setReadOnly(!noTrips);
        eng2HrsFin()->setReadOnly(!(noTrips && twoEngines()));
    }
    updateFlags();
}

void TripPage::releaseNotes()
{
    if (editing() || !notes().held())
        return;
    command([this] { notes().setHeld(false); });
}

void TripPage::updateClock()
{
    // The clock's tick also flashes the auto log lamp.
    if (autoLogRunning()) {
        m_lampLit = !m_lampLit;
        showAutoLogLamp(true);
    }
    const QDateTime now = clock().now();
    m_clock->setText(now.toString(QStringLiteral("M/d/yyyy  HH:mm")));
}

void TripPage::FillCruiseDropDwn()
{
    m_cruise->clear();
    RecordSet cruises(*context().app.log);
    cruises.open(QStringLiteral("select CruiseName, CruiseNum from Cruises where Archived = False "
                                "order by Cruise_ID"));
    for (int r = 0; r < cruises.recordCount(); ++r)
        m_cruise->addItem(cruises.valueAt(r, QStringLiteral("CruiseName")).toString(),
                          cruises.valueAt(r, QStringLiteral("CruiseNum")).toInt());
    selectCruise(0);
}

void TripPage::selectCruise(int cruiseNum)
{
    // An archived cruise has no entry: the drop-down then shows none.
    m_cruise->setCurrentIndex(m_cruise->findData(cruiseNum));
}

void TripPage::CruiseDropDwnChange(int item)
{
    if (editing() || searchShown() || item < 0)
        return;
    applyFilter(m_cruise->itemData(item).toInt());
    // An empty cruise keeps its entry chosen.
    if (query().isEmpty())
        m_cruise->setCurrentIndex(item);
}

void TripPage::listRestored()
{
    // The list is the whole log again: no cruise narrows it any more.
    m_filter = 0;
    const QSignalBlocker quiet(m_cruise);
    selectCruise(0);
    ShowCurrentTrip();
}

void TripPage::applyFilter(int cruiseNum)
{
    m_filter = cruiseNum;
    const TripSelection s = tripSelection(cruiseNum);
    reopen({s.sql, s.params});
    query().last();
    ShowCurrentTrip();
}

void TripPage::EngHrsStChange()
{
    // A vessel with one engine keeps its hidden engine-2 hours equal to engine 1's.
    if (!twoEngines() && editing())
        eng2HrsSt()->setText(engHrsSt()->text());
}

bool TripPage::EngHrsFinExit()
{
    if (!editing())
        return true;
    const QString problem = hoursProblem(engHrsSt()->text(), engHrsFin()->text(), hoursLocale());
    if (!twoEngines())
        eng2HrsFin()->setText(engHrsFin()->text());
    if (problem.isEmpty())
        return true;
    messages().error(problem);
    engHrsFin()->setFocus();
    return false;
}

bool TripPage::Eng2HrsFinExit()
{
    if (!editing() || !twoEngines())
        return true;
    const QString problem = hoursProblem(eng2HrsSt()->text(), eng2HrsFin()->text(), hoursLocale());
    if (problem.isEmpty())
        return true;
    messages().error(problem);
    eng2HrsFin()->setFocus();
    return false;
}

bool TripPage::eventFilter(QObject* watched, QEvent* event)
{
    const auto leftField = [event] {
        return event->type() == QEvent::FocusOut && !focusPassing(static_cast<QFocusEvent*>(event));
    };
    if (editing() && leftField()) {
        if (watched == engHrsSt())
            EngHrsStChange();
        else if (watched == engHrsFin())
            QTimer::singleShot(0, this, [this] { EngHrsFinExit(); });
        else if (watched == eng2HrsFin())
            QTimer::singleShot(0, this, [this] { Eng2HrsFinExit(); });
    }
    return LogPage::eventFilter(watched, event);
}

RecordSet::Verdict TripPage::TripQueryBeforeInsert()
{
    RecordSet& q = query();
    q.last();
    LogConnection& log = *context().app.log;
    // It leaves from where the latest trip of the log arrived, whatever cruise the list shows.
    m_carryFrom = latestArrival(log);
    const AggQuery highest(
        log, QStringLiteral("select max(EngHrsFin) as eng1, max(Eng2HrsFin) as eng2 from TripLog"));
    const VesselHours vessel = context().logs.vessel().engineHours().value_or(VesselHours{});
    m_carry1 = carryOverHours(highest.number(QStringLiteral("eng1")),
                              readHours(engHrsFin()->text(), hoursLocale()).hours, vessel.end1);
    m_carry2 = carryOverHours(highest.number(QStringLiteral("eng2")),
                              readHours(eng2HrsFin()->text(), hoursLocale()).hours, vessel.end2);
    if (!twoEngines())
        m_carry2 = m_carry1;
    m_cruiseBeforeEdit = m_cruise->currentIndex();
    return RecordSet::Proceed;
}

void TripPage::TripQueryAfterInsert()
{
    RecordSet& q = query();
    const QDateTime now = clock().now();
    q.setValue(QStringLiteral("EngHrsSt"), m_carry1);
    q.setValue(QStringLiteral("EngHrsFin"), m_carry1);
    q.setValue(QStringLiteral("Eng2HrsSt"), m_carry2);
    q.setValue(QStringLiteral("Eng2HrsFin"), m_carry2);
    q.setValue(QStringLiteral("Archived"), false);
    if (!m_carryFrom.isEmpty())
        q.setValue(QStringLiteral("tripFrom"), m_carryFrom);
    q.setValue(QStringLiteral("TripDate"), now.date());
    q.setValue(QStringLiteral("Trip_EndDate"), now.date());
    q.setValue(QStringLiteral("StartTime"), minutes(now.time()));
    q.setValue(QStringLiteral("EndTime"), minutes(now.time()));
    m_endFollowsStart = true;
    m_picture->DisplayAnyThumbNail();
    // A new trip under a cruise filter belongs to that cruise.
    selectCruise(m_filter);
}

void TripPage::TripQueryAfterEdit()
{
    m_cruiseBeforeEdit = m_cruise->currentIndex();
    selectCruise(query().integer(QStringLiteral("CruiseNum")));
}

RecordSet::Verdict TripPage::TripQueryBeforePost()
{
    RecordSet& q = query();
    // A vessel with one engine keeps its hidden engine-2 hours equal to engine 1's.
    if (!twoEngines()) {
        eng2HrsSt()->setText(engHrsSt()->text());
        eng2HrsFin()->setText(engHrsFin()->text());
    }
    // The hours are checked again here: a field need not have been left before saving.
    const struct
    {
        QLineEdit* st;
        QLineEdit* fin;
    } engines[] = {{engHrsSt(), engHrsFin()}, {eng2HrsSt(), eng2HrsFin()}};
    for (const auto& e : engines) {
        const QString problem = hoursProblem(e.st->text(), e.fin->text(), hoursLocale());
        if (!problem.isEmpty()) {
            messages().error(problem);
            (readHours(e.st->text(), hoursLocale()).problem.isEmpty() ? e.fin : e.st)->setFocus();
            return RecordSet::Abort;
        }
    }
    const bool inserting = q.state() == RecordSet::State::Insert;
    // A trip of an archived cruise (no entry shown) keeps its cruise.
    if (m_cruise->currentIndex() >= 0)
        q.setValue(QStringLiteral("CruiseNum"), m_cruise->currentData().toInt());
    else if (inserting)
        q.setValue(QStringLiteral("CruiseNum"), 0);
    return RecordSet::Proceed;
}

void TripPage::TripQueryAfterPost()
{
    RecordSet& q = query();
    const TripSelection whole = tripSelection(0);
    // The whole log again, unless a search result is shown.
    if (context().host.searchActive() || searchShown()) {
        q.requery();
    } else if (q.sql() == whole.sql && !q.boolean(QStringLiteral("Archived"))) {
        // The list is the whole log and only the saved trip changed: it moves to its place
        // instead of all trips being read again.
        q.placeCurrent(TripOrder);
    } else {
        m_filter = 0;
        reopen({whole.sql, whole.params});
    }
    q.last();
    announceVesselHours();
    m_cruiseBeforeEdit = -1;
    ShowCurrentTrip();
    // The list is no longer filtered by a cruise.
    selectCruise(0);
}

void TripPage::writeVesselHoursFromLog()
{
    // Inside the save's or the delete's transaction: the trip and the vessel's hours are
    // stored together or not at all.
    m_vesselHoursChanged = context().logs.trips().writeVesselHours() || m_vesselHoursChanged;
}

void TripPage::announceVesselHours()
{
    if (std::exchange(m_vesselHoursChanged, false))
        context().logs.trips().announceVesselHours();
}

void TripPage::TripQueryAfterCancel()
{
    if (m_cruiseBeforeEdit >= 0)
        m_cruise->setCurrentIndex(m_cruiseBeforeEdit);
    m_cruiseBeforeEdit = -1;
}

RecordSet::Verdict TripPage::TripQueryBeforeDelete()
{
    // Fuel figures are taken between trips of the whole log: any trip but its latest warns.
    const std::optional<qint64> latest = context().logs.trips().latestTrip();
    if (!latest || query().key().toLongLong() != *latest) {
        const Messages::Answer a = messages().show(Messages::Kind::Warning, OtherThanLastQuestion,
                                                   Messages::Buttons::YesNo);
        if (a != Messages::Answer::Yes)
            return RecordSet::Abort;
    }
    return confirmDelete();
}

void TripPage::TripQueryAfterDelete()
{
    announceVesselHours();
    ShowCurrentTrip();
}

void TripPage::EnterCruiseInfoClick()
{
    if (context().host.searchActive()) {
        messages().error(SearchRuleText);
        return;
    }
    // A trip being added or edited is asked about, as when leaving the page.
    if (!leaveStep())
        return;
    CruisesDialog dialog(context().app, this);
    connect(&dialog, &CruisesDialog::cruiseSaved, this, [this] {
        FillCruiseDropDwn();
        if (m_filter != 0)
            applyFilter(0);
        // The list is the whole log again, whatever cruise its current trip belongs to.
        selectCruise(0);
    });
    if (runDialog)
        runDialog(dialog);
    else
        dialog.exec();
}

void TripPage::ShowGuestsClick()
{
    openPeople(2);
}

void TripPage::ShowCrewClick()
{
    openPeople(3);
}

void TripPage::openPeople(int kind)
{
    RecordSet& q = query();
    if (!q.isOpen() || q.isEmpty() || q.state() == RecordSet::State::Insert)
        return;
    PeopleOnTripDialog dialog(
        context().app, q.key().toLongLong(), kind, q.date(QStringLiteral("TripDate")),
        q.text(QStringLiteral("tripFrom")), q.text(QStringLiteral("TripTo")), this);
    if (runDialog)
        runDialog(dialog);
    else
        dialog.exec();
}

void TripPage::PicClick()
{
    m_picture->openDialog();
}

} // namespace hb
