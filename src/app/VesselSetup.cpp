/*
 * Builds the five setup sub-pages (owner, vessel, engine, generator and watermaker, tender and
 * toys) over the one vessel record set and keeps their widgets in step with that record's state.
 * Tables of FieldDef rows are laid out by buildPage into grids of line edits and memos bound
 * through FieldBinder, and build then adds the widgets that are not text boxes and the
 * New/Edit/Save/Cancel bar. follow() is the single refresh: it runs on every state change and data
 * reset of the record, when a page is shown and after each command, and sets editability, reloads
 * values, fills read-only fields, shows buttons, locks hours and applies engine count, number
 * formats and units. An edit starts with NewClick or EditClick and ends in SaveClick, whose post
 * runs BoatInfoBeforePost, or in CancelClick. Every button runs its handler through runCommand
 * with the message sink.
 */
#include "app/VesselSetup.h"

#include "common/AppContext.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "logdb/LogError.h"
#include "machinery/TankRules.h"
#include "machinery/TanksDialog.h"
#include "pages/CommandGuard.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "pages/LogPage.h"
#include "pages/PageHost.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace hb {

// Shown by eventFilter when a key would type text while there is neither a saved record nor a
// pressed New.
const QString VesselSetup::NewWarning = QStringLiteral(
    "You must click the \"New\" button at the top of this screen\r\n                  to create "
    "an entry for your vessel!\r\n\r\nAfter entering data, be sure to click the \"Save\" button "
    "or your\r\n                        new data will not be saved!");
// Shown when a saved record exists, or New was pressed, but the record is not in edit; TanksClick
// shows it too.
const QString VesselSetup::EditWarning = QStringLiteral(
    "You must click the \"Edit\" navigator button on the top of this page to change\r\n         "
    "                  any of the fields on the Setup screen!");
// Asked by leaveStep when the user leaves during an edit.
const QString VesselSetup::SaveQuestion = saveChangesQuestion();

namespace {
// Hours fields that applyHoursLock makes read-only once their saved value is above zero.
const char* const HoursColumns[] = {"StHrs1", "EndHrs1", "StHrs2", "EndHrs2"};
const char* const LengthColumns[] = {"Length", "Draft", "Beam", "Height", "LWL", "LOA"};
// Fields that showFormatted rewrites with two decimals while a saved record is browsed; a null
// value keeps the text the binder loaded.
const char* const TwoDecimalColumns[] = {"Length", "Draft",   "Beam",  "Height", "LWL",
                                         "LOA",    "GrossWt", "NetWt", "Ballast"};
// Read-only markers that showFormatted rewrites with a grouped pattern, or empties when null.
const char* const MarkerColumns[] = {"GenMarkr", "Gen2Markr", "WMMarkr"};
} // namespace

// One row of a page table; buildPage reads its kind to choose the widget and the key filter.
struct VesselSetup::FieldDef
{
    // Text, Decimal and Whole give a bound line edit with the key filter Any, Decimal or
    // WholeNumber; Memo gives a bound plain-text box in the memo rows; Shown gives a read-only
    // line edit that is not bound and is filled by follow and showFormatted.
    enum Kind { Text, Decimal, Whole, Memo, Shown };
    const char* column;
    const char* caption;
    Kind kind = Text;
    // Null means no unit label; the value is kept in the label's unitKind property, and setUnits
    // treats any value other than "length" or "capacity" as "output".
    const char* unit = nullptr; // "length", "capacity", "output"
};

VesselSetup::VesselSetup(AppContext& app, RecordSet& vessel, PageHost& host,
                         std::function<int()> structureVersion, QObject* parent)
    : QObject(parent), m_app(app), m_vessel(vessel), m_host(host),
      m_structureVersion(std::move(structureVersion))
{
    // Made before build because buildPage binds every text field to it.
    m_binder = new FieldBinder(m_vessel, QStringLiteral("BoatInfo"), this);
    build();
    // Both signals go to follow, so the buttons, locks and shown fields change whenever the record
    // enters or leaves edit or is read again.
    connect(&m_vessel, &RecordSet::stateChanged, this, [this] { follow(); });
    connect(&m_vessel, &RecordSet::dataReset, this, [this] { follow(); });
    // The record set belongs to the log session, which may go first when the window closes.
    m_vessel.beforePost = [self = QPointer<VesselSetup>(this)](RecordSet&) {
        // With the page gone the post goes ahead without the values this page adds.
        return self ? self->BoatInfoBeforePost() : RecordSet::Proceed;
    };
}

VesselSetup::~VesselSetup() = default;

// The order matters: pages first, then the extra widgets placed in their grids, the engine 2 list,
// the bar, and only then follow, because follow reaches every one of them through button() and
// m_fields.at.
void VesselSetup::build()
{
    using F = FieldDef;
    const std::vector<F> owner = {{"Owner", "Owner"},        {"Address", "Address"},
                                  {"City", "City"},          {"State", "State"},
                                  {"Postal", "Postal Code"}, {"Country", "Country"},
                                  {"Tel", "Telephone"},      {"Passport", "Passport"}};
    // The four capacity fields are Shown: follow fills them from the record, and the tanks dialog
    // is the only way they change here.
    const std::vector<F> vessel = {{"VesName", "Vessel Name"},
                                   {"Port", "Home Port"},
                                   {"IDNum", "ID Number"},
                                   {"Radio", "Radio Call Sign"},
                                   {"Builder", "Builder"},
                                   {"BtModel", "Model"},
                                   {"BtYear", "Year"},
                                   {"VesConst", "Construction"},
                                   {"Captain", "Captain"},
                                   {"HullClr", "Hull Color"},
                                   {"TrimClr", "Trim Color"},
                                   {"NumMst", "Number Masts", F::Whole},
                                   {"MstHts", "Mast Heights"},
                                   {"NumCrew", "Number Crew", F::Whole},
                                   {"Length", "Length", F::Decimal, "length"},
                                   {"Draft", "Draft", F::Decimal, "length"},
                                   {"Beam", "Beam", F::Decimal, "length"},
                                   {"Height", "Height", F::Decimal, "length"},
                                   {"LWL", "LWL", F::Decimal, "length"},
                                   {"LOA", "LOA", F::Decimal, "length"},
                                   {"GrossWt", "Gross Weight", F::Decimal},
                                   {"NetWt", "Net Weight", F::Decimal},
                                   {"Ballast", "Ballast", F::Decimal},
                                   {"FuelCap", "Fuel Capacity", F::Shown, "capacity"},
                                   {"WtrCap", "Water Capacity", F::Shown, "capacity"},
                                   {"EngWorkTank", "Engines Working Tank", F::Shown, "capacity"},
                                   {"GenWorkTank", "Genset Working Tank", F::Shown, "capacity"},
                                   {"Ves_Notes", "Vessel Notes", F::Memo}};
    const std::vector<F> engine = {{"Prop1", "Prop 1 Diameter", F::Whole},
                                   {"Pitch1", "Prop 1 Pitch", F::Whole},
                                   {"Rot1", "Prop 1 Rotation"},
                                   {"Prop2", "Prop 2 Diameter", F::Whole},
                                   {"Pitch2", "Prop 2 Pitch", F::Whole},
                                   {"Rot2", "Prop 2 Rotation"},
                                   {"NumBlades", "Number Blades", F::Whole},
                                   {"Eng1", "Engine 1"},
                                   {"Eng2", "Engine 2"},
                                   {"EngModel", "Engine Model"},
                                   {"NumCyl", "Number Cylinders", F::Whole},
                                   {"Oil", "Oil"},
                                   {"Eng1Serial", "Engine 1 Serial"},
                                   {"Eng2Serial", "Engine 2 Serial"},
                                   {"StHrs1", "Engine 1 Starting Hours", F::Whole},
                                   {"EndHrs1", "Engine 1 Current Hours", F::Whole},
                                   {"StHrs2", "Engine 2 Starting Hours", F::Whole},
                                   {"EndHrs2", "Engine 2 Current Hours", F::Whole},
                                   {"EngFuelUse", "Fuel Use", F::Decimal},
                                   {"UsageSpd", "at RPM", F::Decimal},
                                   {"TransType", "Transmission"},
                                   {"TransModl", "Transmission Model"},
                                   {"TransOil", "Transmission Oil"},
                                   {"EngMarkr", "Eng. Hr. Marker: ", F::Shown},
                                   {"Eng_Notes", "Engine Notes", F::Memo}};
    const std::vector<F> gen = {{"GenMake", "Generator 1"},
                                {"GenModel", "Generator 1 Model"},
                                {"GenFuelUse", "Generator 1 Fuel Use", F::Decimal},
                                {"Gen2", "Generator 2"},
                                {"Gen2Mdl", "Generator 2 Model"},
                                {"Gen2FuelUse", "Generator 2 Fuel Use", F::Decimal},
                                {"WMMake", "Watermaker"},
                                {"WMModel", "Watermaker Model"},
                                {"WMSerial", "Watermaker Serial"},
                                {"WMGal", "Watermaker Output", F::Decimal, "output"},
                                {"GenMarkr", "Generator 1 Marker", F::Shown},
                                {"Gen2Markr", "Generator 2 Marker", F::Shown},
                                {"WMMarkr", "Watermaker Marker", F::Shown},
                                {"Notes", "Notes", F::Memo}};
    const std::vector<F> tender = {{"Tender_Make", "Tender Make"},
                                   {"Tender_Model", "Tender Model"},
                                   {"Tender_HullNo", "Tender Hull Number"},
                                   {"Tender_EngMake", "Tender Engine Make"},
                                   {"Tender_EngModel", "Tender Engine Model"},
                                   {"Tender_EngSerial", "Tender Engine Serial"},
                                   {"Tender_Notes", "Tender Notes", F::Memo},
                                   {"Toys_Notes", "Toys Notes", F::Memo}};
    // Each call stores its page in m_pages; the static casts below rely on each page's layout
    // being the QGridLayout that buildPage made.
    buildPage(SubPage::OwnerSetup, owner);
    buildPage(SubPage::VesselSetup, vessel);
    buildPage(SubPage::EngineSetup, engine);
    buildPage(SubPage::GenWMSetup, gen);
    buildPage(SubPage::TenderToysSetup, tender);

    // Fields that are not text boxes.
    auto* ownerGrid = static_cast<QGridLayout*>(m_pages[SubPage::OwnerSetup]->layout());
    // Row 20 lies between the field rows (at most 14 for these tables, two fields per row) and the
    // memos from row 30, so the date box sits below the text fields.
    m_passExp = new DateBox(QStringLiteral("Passport Expires"));
    m_passExp->setObjectName(QStringLiteral("PassExp"));
    ownerGrid->addWidget(captionFor(QStringLiteral("Passport Expires"), m_passExp), 20, 0);
    ownerGrid->addWidget(m_passExp, 20, 1);
    // Not bound to a column: follow loads it from PassExp and BoatInfoBeforePost writes it back.
    m_binder->follow(m_passExp);
    auto* vesselGrid = static_cast<QGridLayout*>(m_pages[SubPage::VesselSetup]->layout());
    m_pwrSail = new QComboBox;
    m_pwrSail->setObjectName(QStringLiteral("PwrSail"));
    // Index 0 is Power and 1 is Sail; the record keeps a boolean, true for Sail, mapped both ways
    // in follow and BoatInfoBeforePost.
    m_pwrSail->addItems({QStringLiteral("Power"), QStringLiteral("Sail")});
    vesselGrid->addWidget(captionFor(QStringLiteral("Power or Sail"), m_pwrSail), 40, 0);
    vesselGrid->addWidget(m_pwrSail, 40, 1);
    m_binder->follow(m_pwrSail);
    auto* tanks = new QPushButton(QStringLiteral("Tanks"));
    tanks->setObjectName(QStringLiteral("TanksBtn"));
    tanks->setToolTip(QStringLiteral("Enter tankage information"));
    tanks->setAccessibleName(tanks->text());
    // Rows 40 and 41 come after the memo rows and the stretch row that buildPage adds.
    vesselGrid->addWidget(tanks, 41, 1);
    connect(tanks, &QPushButton::clicked, this,
            [this] { runCommand(m_app.messages, [this] { TanksClick(); }); });

    auto* engineGrid = static_cast<QGridLayout*>(m_pages[SubPage::EngineSetup]->layout());
    m_numberEngines = new QComboBox;
    m_numberEngines->setObjectName(QStringLiteral("NumEngines"));
    m_numberEngines->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    // Starts at Two, so the engine 2 widgets stay shown until setNumberEngines or the user picks
    // One; the choice is not in the vessel record.
    m_numberEngines->setCurrentIndex(1);
    engineGrid->addWidget(captionFor(QStringLiteral("Number Engines"), m_numberEngines), 40, 0);
    engineGrid->addWidget(m_numberEngines, 40, 1);
    // Each change re-applies the visibility of engine 2 and is passed on as numberEnginesChanged.
    connect(m_numberEngines, &QComboBox::currentTextChanged, this, [this](const QString& n) {
        applyNumberEngines();
        Q_EMIT numberEnginesChanged(n);
    });
    auto* clear = new QPushButton(QStringLiteral("Clear All Markers"));
    clear->setObjectName(QStringLiteral("ClearMarkersBtn"));
    clear->setAccessibleName(clear->text());
    engineGrid->addWidget(clear, 41, 1);
    connect(clear, &QPushButton::clicked, this,
            [this] { runCommand(m_app.messages, [this] { ClearMarkersClick(); }); });
    // Leaving either starting-hours box may copy its figure into the current hours of the same
    // engine.
    for (int engine : {1, 2}) {
        connect(m_fields.at(QStringLiteral("StHrs%1").arg(engine)), &QLineEdit::editingFinished,
                this, [this, engine] {
                    runCommand(m_app.messages, [this, engine] { StartingHoursExit(engine); });
                });
    }
    // Gathers the engine 2 boxes and the captions whose buddy they are, so applyNumberEngines can
    // hide or show each pair together.
    for (const char* c : {"Eng2", "Eng2Serial", "StHrs2", "EndHrs2"}) {
        QLineEdit* e = m_fields.at(QString::fromLatin1(c));
        m_engine2.push_back(e);
        for (QLabel* l : e->parentWidget()->findChildren<QLabel*>()) {
            if (l->buddy() == e)
                m_engine2.push_back(l);
        }
    }

    m_bar = new QWidget;
    m_bar->setObjectName(QStringLiteral("SetupBar"));
    auto* bar = new QHBoxLayout(m_bar);
    // One button of the bar; run is null for Save because SaveClick returns a bool and does not
    // fit the void member pointer.
    struct B
    {
        const char* caption;
        const char* name;
        const char* hint;
        void (VesselSetup::*run)();
    };
    const B buttons[] = {
        {"New Vessel Setup", "NewBtn", "Create the record of your vessel", &VesselSetup::NewClick},
        {"Edit Setup", "EditBtn", "Change the information about your vessel",
         &VesselSetup::EditClick},
        {"Save Setup", "SaveBtn", "Save your changes", nullptr},
        {"Cancel Changes", "CancelBtn", "Drop your changes", &VesselSetup::CancelClick}};
    // The object names set here are the ones follow looks up through button().
    for (const B& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption));
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromLatin1(b.hint));
        button->setAccessibleName(button->text());
        bar->addWidget(button);
        auto run = b.run;
        connect(button, &QPushButton::clicked, this, [this, run] {
            runCommand(m_app.messages, [this, run] {
                // Save is the one button with a null run, so it falls through to SaveClick.
                if (run)
                    (this->*run)();
                else
                    SaveClick();
            });
        });
    }
    bar->addStretch(1);
    // Sets the first state of every widget now that all of them exist.
    follow();
}

// Lays line fields out two per grid row, each taking a caption, box and unit column: the fourth
// field (row 3) goes to grid row 1 at column 3. Memos are not counted in row; they take rows from
// 30 down, spanning columns 1 to 5.
QWidget* VesselSetup::buildPage(SubPage page, const std::vector<FieldDef>& defs)
{
    auto* w = new QWidget;
    auto* grid = new QGridLayout(w);
    int row = 0;
    int memoRow = 30;
    for (const FieldDef& d : defs) {
        const QString column = QString::fromLatin1(d.column);
        const QString caption = QString::fromLatin1(d.caption);
        const int col = (row % 2) * 3;
        const int r = row / 2;
        if (d.kind == FieldDef::Memo) {
            auto* memo = new QPlainTextEdit;
            memo->setObjectName(column);
            memo->setMaximumHeight(90);
            // The memo is bound like a text field but takes no key filter.
            grid->addWidget(captionFor(caption, memo), memoRow, 0);
            grid->addWidget(memo, memoRow++, 1, 1, 5);
            m_binder->bind(memo, column, caption);
            // Lets eventFilter turn away typing while the record is not in edit.
            memo->installEventFilter(this);
            continue;
        }
        auto* e = new QLineEdit;
        e->setObjectName(column);
        grid->addWidget(captionFor(caption, e), r, col);
        grid->addWidget(e, r, col + 1);
        if (d.unit) {
            auto* unit = new QLabel;
            unit->setObjectName(column + QLatin1String("Unit"));
            unit->setProperty("unitKind", QString::fromLatin1(d.unit));
            grid->addWidget(unit, r, col + 2);
            // Kept by column so setUnits can relabel it when the unit system changes.
            m_units[column] = unit;
        }
        m_fields[column] = e;
        // Shown fields get no binding and no event filter, so the binder neither loads nor saves
        // them.
        if (d.kind == FieldDef::Shown) {
            e->setReadOnly(true);
            e->setAccessibleName(caption);
        } else {
            m_binder->bind(e, column, caption,
                           d.kind == FieldDef::Whole     ? KeyFilter::WholeNumber
                           : d.kind == FieldDef::Decimal ? KeyFilter::Decimal
                                                         : KeyFilter::Any);
            e->installEventFilter(this);
        }
        ++row;
    }
    // The stretch row below the last memo takes the spare height, pushing rows 40 and 41 to the
    // bottom.
    grid->setRowStretch(memoRow, 1);
    m_pages[page] = w;
    return w;
}

// True while a new record is being made (Insert) or the saved one is being changed (Edit).
bool VesselSetup::editing() const
{
    return m_vessel.state() == RecordSet::State::Insert ||
           m_vessel.state() == RecordSet::State::Edit;
}

// A record still in Insert does not count, so the page treats the vessel as existing only once it
// has been posted.
bool VesselSetup::hasRecord() const
{
    return m_vessel.isOpen() && !m_vessel.isEmpty() && m_vessel.state() != RecordSet::State::Insert;
}

// Returns null for an unknown column, where the code inside this class uses m_fields.at, which
// throws.
QLineEdit* VesselSetup::field(const QString& column) const
{
    const auto it = m_fields.find(column);
    return it == m_fields.end() ? nullptr : it->second;
}

// Searches the pages first, then the bar.
QPushButton* VesselSetup::button(const char* name) const
{
    for (const auto& [page, w] : m_pages) {
        if (auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name)))
            return b;
    }
    return m_bar->findChild<QPushButton*>(QString::fromLatin1(name));
}

QLabel* VesselSetup::unitCaption(const QString& column) const
{
    const auto it = m_units.find(column);
    return it == m_units.end() ? nullptr : it->second;
}

bool VesselSetup::eventFilter(QObject* watched, QEvent* event)
{
    // Only while the record is not in edit: keys that move focus or type no text pass, such as
    // Tab, Return, the arrows and Home to PageDown, and a modifier alone.
    if (event->type() == QEvent::KeyPress && !editing()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool moving = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                            (key->key() >= Qt::Key_Home && key->key() <= Qt::Key_PageDown) ||
                            key->text().isEmpty();
        if (!moving) {
            // With a saved record, or after New, the user is told to press Edit; otherwise to
            // press New.
            m_app.messages.warning(hasRecord() || m_newPressed ? EditWarning : NewWarning);
            // Consumes the key so the read-only value is not changed.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void VesselSetup::SetupShow()
{
    follow();
}

// Each step reads the record state afresh, so follow is safe to call at any time after build.
void VesselSetup::follow()
{
    const bool edit = editing();
    m_binder->setEditable(edit);
    if (!edit) {
        // Outside edit the boxes are reloaded from the record, so text typed and then cancelled is
        // replaced.
        m_binder->load();
        // Without a saved record the date box and the power/sail box keep their current values.
        if (hasRecord()) {
            m_passExp->setDateOrNone(m_vessel.date(QStringLiteral("PassExp")));
            m_pwrSail->setCurrentIndex(m_vessel.boolean(QStringLiteral("PwrSail")) ? 1 : 0);
        }
    }
    // Shown-only fields.
    for (const char* c : {"FuelCap", "WtrCap", "EngWorkTank", "GenWorkTank", "EngMarkr", "GenMarkr",
                          "Gen2Markr", "WMMarkr"}) {
        const QString column = QString::fromLatin1(c);
        // Empty with neither a saved record nor an edit; during New they show the blank row.
        m_fields.at(column)->setText(hasRecord() || edit ? m_vessel.text(column) : QString());
    }
    const bool hasRec = hasRecord();
    // New shows only with no record and no edit, Edit only on a browsed saved record; Save and
    // Cancel stay visible, and their handlers return early outside edit.
    button("NewBtn")->setVisible(!hasRec && !edit);
    button("EditBtn")->setVisible(hasRec && !edit);
    button("SaveBtn")->setVisible(true);
    button("CancelBtn")->setVisible(true);
    // Markers are cleared on a saved record being browsed only.
    button("ClearMarkersBtn")->setEnabled(hasRec && !edit);
    applyHoursLock();
    applyNumberEngines();
    // After the shown fields are filled, so the markers are overwritten with their formatted text
    // while browsing.
    showFormatted();
    setUnits();
}

// Example: a saved StHrs1 of 1200 locks that box even in Edit, with its frame removed; a saved 0
// or empty value leaves it open during the edit.
void VesselSetup::applyHoursLock()
{
    for (const char* c : HoursColumns) {
        const QString column = QString::fromLatin1(c);
        QLineEdit* e = m_fields.at(column);
        // A starting or current hours figure once saved belongs to the trip log; one being
        // typed stays open to correction until it is saved.
        const bool locked = hasRecord() && m_vessel.savedValue(column).toDouble() > 0;
        // Outside edit every hours box is read-only whether or not it is locked.
        e->setReadOnly(!editing() || locked);
        e->setProperty("locked", locked);
        e->setFrame(!locked);
    }
}

void VesselSetup::StartingHoursExit(int engine)
{
    const QString start = QStringLiteral("StHrs%1").arg(engine);
    const QString current = QStringLiteral("EndHrs%1").arg(engine);
    // Skipped outside edit and for a locked box, whose value cannot have been typed.
    if (!editing() || m_fields.at(start)->isReadOnly())
        return;
    // Starting hours just typed are the engine's hours so far: an empty or 0 current-hours
    // figure starts from them.
    const QString typed = m_fields.at(start)->text().trimmed();
    // Example: typing 850 with EndHrs1 at 0 sets EndHrs1 to 850; with EndHrs1 at 900, or with text
    // that does not read as a whole number above 0, nothing changes.
    if (typed.toLongLong() <= 0 || m_vessel.number(current) != 0)
        return;
    m_vessel.setValue(current, typed);
    // Shows the value as the record now holds it.
    m_fields.at(current)->setText(m_vessel.text(current));
}

void VesselSetup::applyNumberEngines()
{
    // Any text other than "Two" hides the engine 2 widgets.
    const bool two = m_numberEngines->currentText() == QLatin1String("Two");
    for (QWidget* w : m_engine2)
        w->setVisible(two);
}

QString VesselSetup::numberEngines() const
{
    return m_numberEngines->currentText();
}

void VesselSetup::setNumberEngines(const QString& number)
{
    // Other values are ignored, leaving the current choice.
    if (number == QLatin1String("One") || number == QLatin1String("Two"))
        m_numberEngines->setCurrentText(number);
}

void VesselSetup::showFormatted()
{
    // Only while a saved record is browsed; during an edit the boxes keep the text the user types.
    if (editing() || !hasRecord())
        return;
    for (const char* c : TwoDecimalColumns) {
        const QString column = QString::fromLatin1(c);
        if (!m_vessel.isNull(column))
            m_fields.at(column)->setText(
                formatNumber(m_vessel.number(column), QStringLiteral("#0.00")));
    }
    for (const char* c : MarkerColumns) {
        const QString column = QString::fromLatin1(c);
        m_fields.at(column)->setText(
            m_vessel.isNull(column)
                ? QString()
                : formatNumber(m_vessel.number(column), QStringLiteral("###,###.##")));
    }
}

void VesselSetup::setUnits()
{
    // Example: a length label reads Mtr when metric and Ft otherwise; a capacity label Lit or Gal;
    // an output label Lit/Hr or Gal/Hr.
    const bool metric = m_host.metric();
    for (const auto& [column, label] : m_units) {
        const QString kind = label->property("unitKind").toString();
        if (kind == QLatin1String("length"))
            label->setText(metric ? QStringLiteral("Mtr") : QStringLiteral("Ft"));
        else if (kind == QLatin1String("capacity"))
            label->setText(metric ? QStringLiteral("Lit") : QStringLiteral("Gal"));
        else
            label->setText(metric ? QStringLiteral("Lit/Hr") : QStringLiteral("Gal/Hr"));
    }
}

void VesselSetup::subPageShown(SubPage page)
{
    // The figures follow the tanks without saving anything else of the record; a log opened
    // for reading only shows the figures it holds.
    if (page == SubPage::VesselSetup && m_app.log && m_app.log->isOpen() &&
        !m_app.log->isReadOnly()) {
        // A failed write is told and the page is still shown.
        runCommand(m_app.messages, [this] {
            // The vessel record is passed so the tank figures land in it.
            if (const QString error = recomputeTankFigures(*m_app.log, &m_vessel); !error.isEmpty())
                m_app.messages.error(error);
        });
    }
    // Runs for every sub-page, whether or not the figures were recomputed.
    follow();
}

void VesselSetup::NewClick()
{
    // There is one vessel record: a second is never made.
    if (hasRecord() || editing())
        return;
    // Makes eventFilter show EditWarning instead of NewWarning until the record is saved or
    // cancelled.
    m_newPressed = true;
    m_vessel.append();
    // The new row starts with 0 starting hours for engine 1, which applyHoursLock and
    // StartingHoursExit treat as not yet entered.
    m_vessel.setValue(QStringLiteral("StHrs1"), 0);
    follow();
}

void VesselSetup::EditClick()
{
    // Only a saved record that is not already in edit can be edited.
    if (!hasRecord() || editing())
        return;
    m_vessel.edit();
    follow();
}

RecordSet::Verdict VesselSetup::BoatInfoBeforePost()
{
    // Runs inside post, before the write: the binder does not carry these two widgets, so their
    // values are put in the record here.
    m_vessel.setValue(QStringLiteral("PassExp"), m_passExp->dateOrNone());
    m_vessel.setValue(QStringLiteral("PwrSail"), m_pwrSail->currentIndex() == 1);
    // A record without a structure version would read as version 0 at the next open.
    if (m_vessel.isNull(QStringLiteral("Prog_Version")) && m_structureVersion)
        m_vessel.setValue(QStringLiteral("Prog_Version"), m_structureVersion());
    return RecordSet::Proceed;
}

bool VesselSetup::SaveClick()
{
    // Nothing to save counts as success, which lets leaveStep go on.
    if (!editing())
        return true;
    bool saved = false;
    // saved is set only when post returns and has taken the record out of edit; if post throws, it
    // stays false.
    runCommand(m_app.messages, [&] {
        m_vessel.post();
        saved = !editing();
    });
    if (saved)
        m_newPressed = false;
    follow();
    return saved;
}

void VesselSetup::CancelClick()
{
    if (!editing())
        return;
    m_vessel.cancel();
    m_newPressed = false;
    // Figures written while editing (the tanks) are read again.
    if (m_vessel.isOpen())
        m_vessel.requery();
    follow();
}

// Zeros the four markers in an edit of its own and posts at once, which is why it needs a browsed
// saved record.
void VesselSetup::ClearMarkersClick()
{
    if (!hasRecord() || editing())
        return;
    m_vessel.edit();
    for (const char* c : {"WMMarkr", "EngMarkr", "GenMarkr", "Gen2Markr"})
        m_vessel.setValue(QString::fromLatin1(c), 0.0);
    try {
        m_vessel.post();
    } catch (const LogError&) {
        // The edit is dropped and the page refreshed before the error goes on to the runCommand
        // that called this.
        m_vessel.cancel();
        follow();
        throw;
    }
    follow();
}

void VesselSetup::TanksClick()
{
    // The tanks change figures of the record, so an edit must be open.
    if (!editing()) {
        m_app.messages.warning(EditWarning);
        return;
    }
    {
        // The dialog lives in its own block so it is gone before the figures are recomputed.
        TanksDialog dialog(m_app, TanksDialog::Mode::Setup, m_host.metric(),
                           m_pages.at(SubPage::VesselSetup)->window());
        dialog.exec();
    }
    // Recomputes the capacity figures from the tanks just entered; follow then shows them.
    if (const QString error = recomputeTankFigures(*m_app.log, &m_vessel); !error.isEmpty())
        m_app.messages.error(error);
    follow();
}

// Returns whether the user may leave: true outside edit, after a save, or after the edit is
// cancelled; false when a chosen save fails.
bool VesselSetup::leaveStep()
{
    if (!editing())
        return true;
    if (m_app.messages.show(Messages::Kind::Confirmation, SaveQuestion, Messages::Buttons::YesNo) ==
        Messages::Answer::Yes) {
        // A save that fails keeps the page and the edit.
        if (!SaveClick())
            return false;
    }
    // After a successful save the record is out of edit, so only a refused save gets here in edit
    // and is cancelled.
    if (editing())
        CancelClick();
    return true;
}

} // namespace hb
