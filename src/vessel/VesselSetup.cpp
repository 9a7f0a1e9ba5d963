/*
 * Drives the vessel setup sub-pages over the BoatInfo record set. build() lays out five forms from
 * the field tables through FormBuilder and a FieldBinder, then adds the Tanks and Clear All
 * Markers buttons and the New/Edit/Save/Cancel bar. follow() syncs the widgets to the record set's
 * state: editability, loaded values, button visibility, the hours locks, engine-2 visibility and
 * the unit words. It runs on each state change and data reset of the record set and after most
 * commands. A save goes through post, whose beforePost hook collects the fields and checks the
 * MMSI first. The record set's Insert or Edit state is the edit flag. m_newPressed only chooses
 * which warning a keystroke gets.
 */
#include "vessel/VesselSetup.h"

#include "common/AppContext.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "logdb/LogError.h"
#include "machinery/TankRules.h"
#include "machinery/TanksDialog.h"
#include "pages/CommandGuard.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "pages/FormBuilder.h"
#include "pages/LogPage.h"
#include "pages/PageContext.h"
#include "pages/PageHost.h"
#include "services/LogServices.h"
#include "vessel/Mmsi.h"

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

const QString VesselSetup::NewWarning = QStringLiteral(
    "You must click the \"New\" button at the top of this screen\r\n                  to create "
    "an entry for your vessel!\r\n\r\nAfter entering data, be sure to click the \"Save\" button "
    "or your\r\n                        new data will not be saved!");
const QString VesselSetup::EditWarning = QStringLiteral(
    "You must click the \"Edit\" navigator button on the top of this page to change\r\n         "
    "                  any of the fields on the Setup screen!");
const QString VesselSetup::SaveQuestion = saveChangesQuestion();

namespace {
// The four hours fields that applyHoursLock makes read-only once a saved value is above 0.
const char* const HoursColumns[] = {"StHrs1", "EndHrs1", "StHrs2", "EndHrs2"};

// The record's fields, one table per sub-page; two to a row, memos below.
Field text(const char* column, const char* caption)
{
    // A plain text field; every other Field member keeps its default.
    return {.column = column, .caption = caption};
}
Field whole(const char* column, const char* caption)
{
    return {.column = column, .caption = caption, .kind = FieldKind::WholeNumber};
}
// A measure shown with two decimals while browsing.
Field measure(const char* column, const char* caption, const char* unit = nullptr)
{
    return {.column = column,
            .caption = caption,
            .kind = FieldKind::Decimal,
            .pattern = "#0.00",
            .unit = unit};
}
Field rate(const char* column, const char* caption, const char* unit = nullptr)
{
    return {.column = column,
            .caption = caption,
            .kind = FieldKind::Decimal,
            .pattern = "0.####",
            .unit = unit};
}
// A figure the tanks or the other logs keep.
Field shown(const char* column, const char* caption, const char* pattern = nullptr,
            const char* unit = nullptr)
{
    // build() gives Shown fields no keystroke filter; their values come from the tanks dialog or
    // other logs, not from typing.
    return {.column = column,
            .caption = caption,
            .kind = FieldKind::Shown,
            .pattern = pattern,
            .unit = unit};
}
Field memo(const char* column, const char* caption)
{
    return {.column = column, .caption = caption, .kind = FieldKind::Memo};
}

const Fields& ownerFields()
{
    // Each table is built once, on first call. FormBuilder lays it out two to a row in this order,
    // with memos below.
    static const Fields fields{
        text("Owner", "Owner"),
        text("Address", "Address"),
        text("City", "City"),
        text("State", "State"),
        text("Postal", "Postal Code"),
        text("Country", "Country"),
        text("Tel", "Telephone"),
        text("Passport", "Passport"),
        {.column = "PassExp", .caption = "Passport Expires", .kind = FieldKind::Date},
    };
    return fields;
}

const Fields& vesselFields()
{
    // A unit of "length" or "capacity" becomes the label kind that setUnits turns into the unit
    // word; other units give a per-hour word.
    static const Fields fields{
        text("VesName", "Vessel Name"),
        text("Port", "Home Port"),
        text("IDNum", "ID Number"),
        text("Radio", "Radio Call Sign"),
        text("FlagState", "Flag State"),
        {.column = "MMSI", .caption = "MMSI", .hint = "The vessel's nine-digit MMSI"},
        text("Builder", "Builder"),
        text("BtModel", "Model"),
        text("BtYear", "Year"),
        text("VesConst", "Construction"),
        text("Captain", "Captain"),
        text("HullClr", "Hull Color"),
        text("TrimClr", "Trim Color"),
        whole("NumMst", "Number Masts"),
        text("MstHts", "Mast Heights"),
        whole("NumCrew", "Number Crew"),
        measure("Length", "Length", "length"),
        measure("Draft", "Draft", "length"),
        measure("Beam", "Beam", "length"),
        measure("Height", "Height", "length"),
        measure("LWL", "LWL", "length"),
        measure("LOA", "LOA", "length"),
        measure("GrossWt", "Gross Weight"),
        measure("NetWt", "Net Weight"),
        measure("Ballast", "Ballast"),
        shown("FuelCap", "Fuel Capacity", nullptr, "capacity"),
        shown("WtrCap", "Water Capacity", nullptr, "capacity"),
        shown("EngWorkTank", "Engines Working Tank", nullptr, "capacity"),
        shown("GenWorkTank", "Genset Working Tank", nullptr, "capacity"),
        {.column = "PwrSail",
         .caption = "Power or Sail",
         .kind = FieldKind::Choice,
         .choices = {{"Power", false}, {"Sail", true}}},
        memo("Ves_Notes", "Vessel Notes"),
    };
    return fields;
}

const Fields& engineFields()
{
    // NumEngines is the Own kind, so it has no column; build() hands it the m_numberEngines combo
    // through provide.
    static const Fields fields{
        whole("Prop1", "Prop 1 Diameter"),
        whole("Pitch1", "Prop 1 Pitch"),
        text("Rot1", "Prop 1 Rotation"),
        whole("Prop2", "Prop 2 Diameter"),
        whole("Pitch2", "Prop 2 Pitch"),
        text("Rot2", "Prop 2 Rotation"),
        whole("NumBlades", "Number Blades"),
        text("Eng1", "Engine 1"),
        text("Eng2", "Engine 2"),
        text("EngModel", "Engine Model"),
        whole("NumCyl", "Number Cylinders"),
        text("Oil", "Oil"),
        text("Eng1Serial", "Engine 1 Serial"),
        text("Eng2Serial", "Engine 2 Serial"),
        whole("StHrs1", "Engine 1 Starting Hours"),
        whole("EndHrs1", "Engine 1 Current Hours"),
        whole("StHrs2", "Engine 2 Starting Hours"),
        whole("EndHrs2", "Engine 2 Current Hours"),
        rate("EngFuelUse", "Fuel Use"),
        rate("UsageSpd", "at RPM"),
        text("TransType", "Transmission"),
        text("TransModl", "Transmission Model"),
        text("TransOil", "Transmission Oil"),
        shown("EngMarkr", "Eng. Hr. Marker: "),
        // Not a column: how many engines the pages show is a setting of the program.
        {.column = "NumEngines", .caption = "Number Engines", .kind = FieldKind::Own},
        memo("Eng_Notes", "Engine Notes"),
    };
    return fields;
}

const Fields& generatorFields()
{
    // The three markers are Shown fields set elsewhere: by other logs, by Clear All Markers, or by
    // VesselRecord.
    static const Fields fields{
        text("GenMake", "Generator 1"),
        text("GenModel", "Generator 1 Model"),
        rate("GenFuelUse", "Generator 1 Fuel Use"),
        text("Gen2", "Generator 2"),
        text("Gen2Mdl", "Generator 2 Model"),
        rate("Gen2FuelUse", "Generator 2 Fuel Use"),
        text("WMMake", "Watermaker"),
        text("WMModel", "Watermaker Model"),
        text("WMSerial", "Watermaker Serial"),
        rate("WMGal", "Watermaker Output", "output"),
        shown("GenMarkr", "Generator 1 Marker", "###,###.##"),
        shown("Gen2Markr", "Generator 2 Marker", "###,###.##"),
        shown("WMMarkr", "Watermaker Marker", "###,###.##"),
        memo("Notes", "Notes"),
    };
    return fields;
}

const Fields& tenderFields()
{
    static const Fields fields{
        text("Tender_Make", "Tender Make"),
        text("Tender_Model", "Tender Model"),
        text("Tender_HullNo", "Tender Hull Number"),
        text("Tender_EngMake", "Tender Engine Make"),
        text("Tender_EngModel", "Tender Engine Model"),
        text("Tender_EngSerial", "Tender Engine Serial"),
        memo("Tender_Notes", "Tender Notes"),
        memo("Toys_Notes", "Toys Notes"),
    };
    return fields;
}

} // namespace

// m_record is the logs' VesselRecord, which is told of each change to the engine count.
VesselSetup::VesselSetup(PageContext& context, RecordSet& vessel,
                         std::function<int()> structureVersion, QObject* parent)
    : QObject(parent), m_app(context.app), m_record(context.logs.vessel()), m_vessel(vessel),
      m_host(context.host), m_structureVersion(std::move(structureVersion))
{
    m_binder = new FieldBinder(m_vessel, QStringLiteral("BoatInfo"), this);
    m_binder->setFormats(m_app.formats);
    build();
    // Any state change or reload of the record set refreshes the page through follow.
    connect(&m_vessel, &RecordSet::stateChanged, this, [this] { follow(); });
    connect(&m_vessel, &RecordSet::dataReset, this, [this] { follow(); });
    // The record set belongs to the log session, which may go first when the window closes.
    m_vessel.beforePost = [self = QPointer<VesselSetup>(this)](RecordSet&) {
        // Once this object is gone, the post goes ahead with none of these checks.
        return self ? self->BoatInfoBeforePost() : RecordSet::Proceed;
    };
}

VesselSetup::~VesselSetup() = default;

void VesselSetup::build()
{
    m_numberEngines = new QComboBox;
    m_numberEngines->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    // Index 1 is "Two", which matches VesselRecord's default. The change signal is connected only
    // later, so nothing is emitted here.
    m_numberEngines->setCurrentIndex(1);
    const struct
    {
        SubPage page;
        const Fields& fields;
    } pages[] = {{SubPage::OwnerSetup, ownerFields()},
                 {SubPage::VesselSetup, vesselFields()},
                 {SubPage::EngineSetup, engineFields()},
                 {SubPage::GenWMSetup, generatorFields()},
                 {SubPage::TenderToysSetup, tenderFields()}};
    for (const auto& p : pages) {
        auto* w = new QWidget;
        auto* grid = new QGridLayout(w);
        FormBuilder form(*grid, *m_binder, m_app, QStringLiteral("BoatInfo"));
        // The combo is handed over before build so that the NumEngines field uses it.
        if (p.page == SubPage::EngineSetup)
            form.provide("NumEngines", m_numberEngines);
        form.build(p.fields, FormFlow::AcrossRows);
        // Labels are kept by column for setUnits and unitCaption.
        for (const auto& [column, label] : form.unitLabels())
            m_units[column] = label;
        // The stretch goes one row below the form's last, which leaves row nextRow free for the
        // extra buttons placed in m_rows.
        grid->setRowStretch(form.nextRow() + 1, 1);
        m_rows[p.page] = form.nextRow();
        m_pages[p.page] = w;
        for (const Field& f : p.fields) {
            // The filter below only ever goes on line edits that are not Shown and on the memo
            // boxes.
            QWidget* field = m_binder->widget(QString::fromLatin1(f.column));
            // Typing into the record while it is not being edited is told.
            if (qobject_cast<QLineEdit*>(field) && f.kind != FieldKind::Shown)
                field->installEventFilter(this);
            // Memo boxes are not QLineEdits, so they get their own filter and a height cap of 90
            // pixels.
            if (auto* notes = qobject_cast<QPlainTextEdit*>(field)) {
                notes->setMaximumHeight(90);
                notes->installEventFilter(this);
            }
        }
    }

    // Every page's layout is the QGridLayout made in the loop above, so the cast holds.
    auto* vesselGrid = static_cast<QGridLayout*>(m_pages[SubPage::VesselSetup]->layout());
    auto* tanks = new QPushButton(QStringLiteral("Tanks"));
    tanks->setObjectName(QStringLiteral("TanksBtn"));
    tanks->setToolTip(QStringLiteral("Enter tankage information"));
    tanks->setAccessibleName(tanks->text());
    vesselGrid->addWidget(tanks, m_rows[SubPage::VesselSetup], 1);
    connect(tanks, &QPushButton::clicked, this,
            [this] { runCommand(m_app.messages, [this] { TanksClick(); }); });

    auto* engineGrid = static_cast<QGridLayout*>(m_pages[SubPage::EngineSetup]->layout());
    // Engine-2 fields are shown or hidden first, then VesselRecord is told: any text but "One"
    // counts as two engines.
    connect(m_numberEngines, &QComboBox::currentTextChanged, this, [this](const QString& n) {
        applyNumberEngines();
        m_record.setTwoEngines(n != QLatin1String("One"));
        Q_EMIT numberEnginesChanged(n);
    });
    auto* clear = new QPushButton(QStringLiteral("Clear All Markers"));
    clear->setObjectName(QStringLiteral("ClearMarkersBtn"));
    clear->setAccessibleName(clear->text());
    engineGrid->addWidget(clear, m_rows[SubPage::EngineSetup], 1);
    connect(clear, &QPushButton::clicked, this,
            [this] { runCommand(m_app.messages, [this] { ClearMarkersClick(); }); });
    // Leaving a starting-hours field may fill in that engine's current hours, as StartingHoursExit
    // describes.
    for (int engine : {1, 2}) {
        connect(field(QStringLiteral("StHrs%1").arg(engine)), &QLineEdit::editingFinished, this,
                [this, engine] {
                    runCommand(m_app.messages, [this, engine] { StartingHoursExit(engine); });
                });
    }
    // For each engine-2 field, its captions are found as labels under the same parent whose buddy
    // is that field, so hiding the field also hides them.
    for (const char* c : {"Eng2", "Eng2Serial", "StHrs2", "EndHrs2"}) {
        QLineEdit* e = field(QString::fromLatin1(c));
        m_engine2.push_back(e);
        for (QLabel* l : e->parentWidget()->findChildren<QLabel*>()) {
            if (l->buddy() == e)
                m_engine2.push_back(l);
        }
    }

    m_bar = new QWidget;
    m_bar->setObjectName(QStringLiteral("SetupBar"));
    auto* bar = new QHBoxLayout(m_bar);
    struct B
    {
        const char* caption;
        const char* name;
        const char* hint;
        void (VesselSetup::*run)();
    };
    // Save has no member pointer because SaveClick returns bool and does not fit void
    // (VesselSetup::*)(); the lambda below calls it directly.
    const B buttons[] = {
        {"New Vessel Setup", "NewBtn", "Create the record of your vessel", &VesselSetup::NewClick},
        {"Edit Setup", "EditBtn", "Change the information about your vessel",
         &VesselSetup::EditClick},
        {"Save Setup", "SaveBtn", "Save your changes", nullptr},
        {"Cancel Changes", "CancelBtn", "Drop your changes", &VesselSetup::CancelClick}};
    for (const B& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption));
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromLatin1(b.hint));
        button->setAccessibleName(button->text());
        bar->addWidget(button);
        auto run = b.run;
        connect(button, &QPushButton::clicked, this, [this, run] {
            runCommand(m_app.messages, [this, run] {
                if (run)
                    (this->*run)();
                else
                    SaveClick();
            });
        });
    }
    bar->addStretch(1);
    // Sets the first editability and button visibility before the page is shown.
    follow();
}

bool VesselSetup::editing() const
{
    return m_vessel.state() == RecordSet::State::Insert ||
           m_vessel.state() == RecordSet::State::Edit;
}

bool VesselSetup::hasRecord() const
{
    // A row being inserted does not count yet, so after New both New and Edit stay hidden until
    // the save.
    return m_vessel.isOpen() && !m_vessel.isEmpty() && m_vessel.state() != RecordSet::State::Insert;
}

QLineEdit* VesselSetup::field(const QString& column) const
{
    return m_binder->widget<QLineEdit>(column);
}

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
    // Keys are only checked while browsing; in Insert or Edit everything passes.
    if (event->type() == QEvent::KeyPress && !editing()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Home to PageDown in Qt's key order takes in Home, End, the arrows, PageUp and PageDown.
        // An empty text covers bare modifiers and function keys. Copy and Select All pass too, so
        // keys that move or read never warn.
        const bool moving = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                            (key->key() >= Qt::Key_Home && key->key() <= Qt::Key_PageDown) ||
                            key->text().isEmpty() || key->matches(QKeySequence::Copy) ||
                            key->matches(QKeySequence::SelectAll);
        if (!moving) {
            // The Edit warning is chosen once a record exists or New has been pressed; otherwise
            // the user is sent to New.
            m_app.messages.warning(hasRecord() || m_newPressed ? EditWarning : NewWarning);
            // Returning true swallows the key, so the field keeps its text.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void VesselSetup::SetupShow()
{
    follow();
}

void VesselSetup::follow()
{
    const bool edit = editing();
    m_binder->setEditable(edit);
    if (!edit) {
        // While browsing, every field is reloaded from the record. While editing, only the tank
        // figures are reloaded, so typed values are not overwritten.
        m_binder->load();
    } else {
        // The figures the tanks keep follow them while the record is edited.
        for (const char* c : {"FuelCap", "WtrCap", "EngWorkTank", "GenWorkTank"})
            m_binder->load(QString::fromLatin1(c));
    }
    const bool hasRec = hasRecord();
    // New shows only with no saved record and no edit; Edit shows only with a saved record being
    // browsed.
    button("NewBtn")->setVisible(!hasRec && !edit);
    button("EditBtn")->setVisible(hasRec && !edit);
    button("SaveBtn")->setVisible(true);
    button("CancelBtn")->setVisible(true);
    // Markers are cleared on a saved record being browsed only.
    button("ClearMarkersBtn")->setEnabled(hasRec && !edit);
    applyHoursLock();
    applyNumberEngines();
    setUnits();
}

void VesselSetup::applyHoursLock()
{
    for (const char* c : HoursColumns) {
        const QString column = QString::fromLatin1(c);
        QLineEdit* e = field(column);
        // A starting or current hours figure once saved belongs to the trip log; one being
        // typed stays open to correction until it is saved.
        const bool locked = hasRecord() && m_vessel.savedValue(column).toDouble() > 0;
        e->setReadOnly(!editing() || locked);
        e->setProperty("locked", locked);
        // The locked property and the missing frame mark the field as locked; the property is also
        // there for style sheets to read.
        e->setFrame(!locked);
    }
}

void VesselSetup::StartingHoursExit(int engine)
{
    const QString start = QStringLiteral("StHrs%1").arg(engine);
    const QString current = QStringLiteral("EndHrs%1").arg(engine);
    // A locked field is read-only, so its exit never changes the current hours.
    if (!editing() || field(start)->isReadOnly())
        return;
    // Starting hours just typed are the engine's hours so far: an empty or 0 current-hours
    // figure starts from them.
    const qlonglong typed = field(start)->text().trimmed().toLongLong();
    // For example, a typed 850 with EndHrs1 empty or 0 sets EndHrs1 to 850. If EndHrs1 already
    // holds 900, it is left alone.
    if (typed <= 0 || m_vessel.number(current) != 0)
        return;
    m_vessel.setValue(current, typed);
    // Only the changed field is reloaded, so the other typed values stay as they are.
    m_binder->load(current);
}

void VesselSetup::applyNumberEngines()
{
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
    // Any other text is ignored and the current choice stays.
    if (number == QLatin1String("One") || number == QLatin1String("Two"))
        m_numberEngines->setCurrentText(number);
}

void VesselSetup::setUnits()
{
    // The unit words are read again on each follow, so a change of units shows on the next
    // refresh.
    const bool metric = m_host.metric();
    for (const auto& [column, label] : m_units) {
        const QString kind = label->property("unitKind").toString();
        // "length" gives Mtr or Ft, "capacity" gives Lit or Gal, and any other kind, such as
        // "output", gives a per-hour word.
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
            // An empty string from recomputeTankFigures means success; any text is the error to
            // show.
            if (const QString error = recomputeTankFigures(*m_app.log, &m_vessel); !error.isEmpty())
                m_app.messages.error(error);
        });
    }
    // This runs even after a failed recompute, so the page still reflects the record.
    follow();
}

void VesselSetup::NewClick()
{
    // There is one vessel record: a second is never made.
    if (hasRecord() || editing())
        return;
    m_newPressed = true;
    // append puts the record set into Insert, whose stateChanged runs follow before the defaults
    // below are set.
    m_vessel.append();
    // A new record starts with engine 1 at 0 starting hours and as Power, since false is the Power
    // choice.
    m_vessel.setValue(QStringLiteral("StHrs1"), 0);
    m_vessel.setValue(QStringLiteral("PwrSail"), false);
    follow();
    // In Insert, follow loads only the tank figures, so this full load is what shows the new row's
    // values.
    m_binder->load();
}

void VesselSetup::EditClick()
{
    if (!hasRecord() || editing())
        return;
    m_vessel.edit();
    follow();
}

RecordSet::Verdict VesselSetup::BoatInfoBeforePost()
{
    // The binder's refusal aborts the post: its text is shown and focus goes to the widget that
    // refused.
    if (const std::optional<FieldBinder::Refusal> refused = m_binder->collect()) {
        m_app.messages.error(refused->text);
        refused->widget->setFocus();
        return RecordSet::Abort;
    }
    // The check runs after collect, so it sees the MMSI as typed into the record.
    if (const std::optional<QString> refused = mmsiRefusal(m_vessel.text(QStringLiteral("MMSI")))) {
        m_app.messages.error(*refused);
        if (QWidget* box = m_binder->widget(QStringLiteral("MMSI")))
            box->setFocus();
        return RecordSet::Abort;
    }
    // A record without a structure version would read as version 0 at the next open.
    if (m_vessel.isNull(QStringLiteral("Prog_Version")) && m_structureVersion)
        m_vessel.setValue(QStringLiteral("Prog_Version"), m_structureVersion());
    return RecordSet::Proceed;
}

bool VesselSetup::SaveClick()
{
    if (!editing())
        return true;
    bool saved = false;
    // runCommand reports a failure. saved is read from the state afterwards, so an aborted or
    // thrown post leaves it false and the edit open.
    runCommand(m_app.messages, [&] {
        m_vessel.post();
        saved = !editing();
    });
    // m_newPressed is cleared only on a successful save, so a failed insert keeps the Edit
    // warning.
    if (saved)
        m_newPressed = false;
    follow();
    return saved;
}

void VesselSetup::CancelClick()
{
    if (!editing())
        return;
    // Typed values are dropped, and the record set returns to browsing.
    m_vessel.cancel();
    m_newPressed = false;
    // Figures written while editing (the tanks) are read again.
    if (m_vessel.isOpen())
        m_vessel.requery();
    follow();
}

void VesselSetup::ClearMarkersClick()
{
    if (!hasRecord() || editing())
        return;
    // The markers change through the record set's own edit and post, so the page's values and
    // buttons follow the save.
    m_vessel.edit();
    for (const char* c : {"WMMarkr", "EngMarkr", "Eng2Markr", "GenMarkr", "Gen2Markr"})
        m_vessel.setValue(QString::fromLatin1(c), 0.0);
    // A refused post is cancelled so the page is back to browsing, then the error goes on to
    // runCommand to be reported.
    try {
        m_vessel.post();
    } catch (const LogError&) {
        m_vessel.cancel();
        follow();
        throw;
    }
    follow();
}

void VesselSetup::TanksClick()
{
    // The tank figures belong to the record, so the dialog opens only during an edit.
    if (!editing()) {
        m_app.messages.warning(EditWarning);
        return;
    }
    {
        TanksDialog dialog(m_app, TanksDialog::Mode::Setup, m_host.metric(),
                           m_pages.at(SubPage::VesselSetup)->window());
        dialog.exec();
    }
    // The recomputed figures go into the record set; follow then reloads those four fields even
    // while editing.
    if (const QString error = recomputeTankFigures(*m_app.log, &m_vessel); !error.isEmpty())
        m_app.messages.error(error);
    follow();
}

bool VesselSetup::leaveStep()
{
    if (!editing())
        return true;
    // Yes tries to save; No goes straight to the cancel below.
    if (m_app.messages.show(Messages::Kind::Confirmation, SaveQuestion, Messages::Buttons::YesNo) ==
        Messages::Answer::Yes) {
        // A save that fails keeps the page and the edit.
        if (!SaveClick())
            return false;
    }
    // Still editing here means the save was declined, so the changes are dropped before the page
    // is left.
    if (editing())
        CancelClick();
    return true;
}

} // namespace hb
