/*
 * Dialog for listing and editing the vessel's tanks. It ties a `RecordSet` on Tanks to an edit
 * bar, a list and a one-column form. In Setup mode every field can be edited and tanks can be
 * added or deleted. In Level mode only the current level is editable, and New and Delete are both
 * hidden on the bar and ignored in `newRow` and `deleteRow`. A level is checked against capacity
 * when the box is left, and again before saving. Closing with unsaved changes asks whether to save
 * them.
 */
#include "machinery/TanksDialog.h"

#include "common/AppContext.h"
#include "common/Messages.h"
#include "machinery/TankRules.h"
#include "pages/EditBar.h"
#include "pages/FieldBinder.h"
#include "pages/FieldKeys.h"
#include "pages/FormBuilder.h"
#include "pages/LogList.h"
#include "pages/LogPage.h"
#include "pages/RecordSetModel.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hb {

namespace {

// Names the level column. It is used to find the level box in the binder and to pick out the one
// editable field in Level mode.
const QString Level = QStringLiteral("Tank_Level");

} // namespace

Fields TanksDialog::fields(Mode mode)
{
    // Built on every call, in `tankTypes` order.
    std::vector<FieldChoice> types;
    for (const QString& type : tankTypes())
        types.push_back({type});
    Fields fields{
        {.column = "Tank_Name", .caption = "Tank Name"},
        {.column = "Tank_Type",
         .caption = "Tank Type",
         .kind = FieldKind::Choice,
         .choices = types},
        {.column = "Tank_Capacity",
         .caption = "Capacity",
         .kind = FieldKind::WholeNumber,
         .unit = "capacity"},
        {.column = "Tank_Level",
         .caption = "Current Level",
         .kind = FieldKind::WholeNumber,
         .unit = "capacity"},
        {.column = "Tank_EngWork", .caption = "Engines Working Tank?", .kind = FieldKind::Check},
        {.column = "Tank_GenWork", .caption = "Genset Working Tank?", .kind = FieldKind::Check},
        {.column = "Tank_Loc", .caption = "Tank Location"},
        {.column = "Tank_FillerLoc", .caption = "Fill Location"},
    };
    if (mode == Mode::Level) {
        // In Level mode every field except `Tank_Level` is made read-only.
        for (Field& f : fields)
            f.readOnly = Level != QLatin1String(f.column);
    }
    return fields;
}

TanksDialog::TanksDialog(AppContext& app, Mode mode, bool metric, QWidget* parent)
    : QDialog(parent), RecordCommands(app.messages), m_app(app), m_mode(mode),
      m_set(std::make_unique<RecordSet>(*app.log))
{
    setObjectName(QStringLiteral("TanksDlg"));
    setWindowTitle(QStringLiteral("Vessel Tanks"));
    auto* layout = new QVBoxLayout(this);
    m_bar = new EditBar;
    m_bar->setStepButtons(true);
    layout->addWidget(m_bar);
    m_list = new LogList(QStringLiteral("Tanks"));
    layout->addWidget(m_list);
    // The binder ties the form's widgets to `m_set`. `setRecords` hands both to `RecordCommands`,
    // so the edit commands act on this set.
    m_binder = new FieldBinder(*m_set, QStringLiteral("Tanks"), this);
    m_binder->setFormats(app.formats);
    setRecords(m_set.get(), m_binder);
    auto* grid = new QGridLayout;
    FormBuilder form(*grid, *m_binder, app, QStringLiteral("Tanks"));
    form.build(fields(mode), FormFlow::OneColumn);
    // Every field built with a unit label, which here means capacity and level, shows "Lit" or
    // "Gal".
    const QString unit = metric ? QStringLiteral("Lit") : QStringLiteral("Gal");
    for (const auto& [column, label] : form.unitLabels())
        label->setText(unit);
    layout->addLayout(grid);
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("CloseBtn"));
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, [this] {
        // Close accepts only when `settleTank` returns true; a failed save keeps the dialog open.
        if (settleTank())
            accept();
    });

    connectEditBar(*m_bar, *this);
    // "Prior", "Next" and the mouse wheel over the list move the current tank.
    connect(m_bar, &EditBar::stepClicked, this, &TanksDialog::step);
    connect(m_list, &LogList::wheelStep, this, &TanksDialog::step);
    // The level is checked when it is left for another control (the event filter) or confirmed
    // with Enter, not when a message box (the save's own refusal) takes the focus.
    QLineEdit* level = levelField();
    level->installEventFilter(this);
    connect(level, &QLineEdit::editingFinished, this, [this, level] {
        // This handles only Enter pressed while the box keeps focus. Leaving the box is checked in
        // `eventFilter`, so one exit runs the check once.
        if (level->hasFocus())
            command([this] { TankLevelExit(); });
    });
    connect(m_list, &LogList::rowClicked, this,
            [this](int r) { command([this, r] { m_set->moveTo(r + 1); }); });
    // Any change of row or state refreshes the bar and list, and records the level to fall back
    // to.
    connect(m_set.get(), &RecordSet::currentChanged, this, [this] { followState(); });
    connect(m_set.get(), &RecordSet::stateChanged, this, [this] { followState(); });
    m_set->afterInsert = [this](RecordSet&) { TanksTblAfterInsert(); };
    m_set->beforePost = [this](RecordSet&) { return TanksTblBeforePost(); };
    m_set->open(QStringLiteral("select * from Tanks"));
    m_model = new RecordSetModel(
        *m_set, app.formats,
        {{QStringLiteral("Tank_Name"), QStringLiteral("Tank Name")},
         {QStringLiteral("Tank_Type"), QStringLiteral("Tank Type")},
         {QStringLiteral("Tank_Capacity"), QStringLiteral("Capacity")},
         {QStringLiteral("Tank_Level"), QStringLiteral("Cur Level")},
         {QStringLiteral("Tank_EngWork"), QStringLiteral("Eng Work"), ColumnFormat::Check},
         {QStringLiteral("Tank_GenWork"), QStringLiteral("Gen Work"), ColumnFormat::Check},
         {QStringLiteral("Tank_Loc"), QStringLiteral("Location")},
         {QStringLiteral("Tank_FillerLoc"), QStringLiteral("Fill Location")}},
        this);
    m_list->setModel(m_model);
    m_list->fitColumns();
    // Sets the bar and the remembered level for the first row before the dialog is shown.
    followState();
}

TanksDialog::~TanksDialog() = default;

bool TanksDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Losing focus runs the level check, except when `focusPassing` reports the focus as passing.
    if (watched == levelField() && event->type() == QEvent::FocusOut &&
        !focusPassing(static_cast<QFocusEvent*>(event)))
        command([this] { TankLevelExit(); });
    // The event is still passed on, so the box handles its own focus-out.
    return QDialog::eventFilter(watched, event);
}

QLineEdit* TanksDialog::field(const char* column) const
{
    return m_binder->widget<QLineEdit>(QString::fromLatin1(column));
}

QLineEdit* TanksDialog::levelField() const
{
    return m_binder->widget<QLineEdit>(Level);
}

QComboBox* TanksDialog::typeBox() const
{
    return m_binder->widget<QComboBox>(QStringLiteral("Tank_Type"));
}

void TanksDialog::followState()
{
    showState(*m_bar, *m_list);
    if (m_mode == Mode::Level) {
        m_bar->setOffered(EditBar::New, false);
        m_bar->setOffered(EditBar::Delete, false);
    }
    // Whenever the row or state changes, the level then shown becomes the value a refused level is
    // put back to.
    m_levelBefore = levelField()->text();
}

void TanksDialog::step(int step)
{
    // Steps are ignored while a tank is being added or edited.
    if (m_set->state() != RecordSet::State::Browse)
        return;
    command([this, step] {
        if (step > 0)
            m_set->next();
        else
            m_set->prior();
    });
}

void TanksDialog::TanksTblAfterInsert()
{
    // A new tank starts as FUEL and is not a working tank for the engines or the genset.
    m_set->setValue(QStringLiteral("Tank_EngWork"), false);
    m_set->setValue(QStringLiteral("Tank_GenWork"), false);
    m_set->setValue(QStringLiteral("Tank_Type"), QStringLiteral("FUEL"));
}

void TanksDialog::TankLevelExit()
{
    QLineEdit* level = levelField();
    // A read-only level box is not checked.
    if (level->isReadOnly())
        return;
    const int capacity = m_set->integer(QStringLiteral("Tank_Capacity"));
    // With capacity 500, typing 650 shows the error and puts back the earlier text. Text that
    // isn't a number converts to 0, which fits any capacity of 0 or more.
    if (!levelFits(level->text().toInt(), capacity)) {
        m_app.messages.error(LevelOutOfRange);
        level->setText(m_levelBefore); // the binder puts it back into the row
        return;
    }
    m_levelBefore = level->text();
}

RecordSet::Verdict TanksDialog::TanksTblBeforePost()
{
    RecordSet& s = *m_set;
    // A tank saved without a type keeps an empty one.
    if (s.isNull(QStringLiteral("Tank_Type")))
        s.setValue(QStringLiteral("Tank_Type"), QString());
    // Name and location texts are stored in upper case; a null value stays null.
    for (const char* c : {"Tank_Name", "Tank_Loc", "Tank_FillerLoc"}) {
        const QString name = QString::fromLatin1(c);
        if (!s.isNull(name))
            s.setValue(name, s.text(name).toUpper());
    }
    // Checked again because capacity is never checked when it is left. A capacity lowered below an
    // already accepted level is caught here.
    if (!levelFits(s.integer(Level), s.integer(QStringLiteral("Tank_Capacity")))) {
        m_app.messages.error(LevelOutOfRange);
        levelField()->setFocus();
        // Abort refuses the save, and focus is on the level box so it can be corrected.
        return RecordSet::Abort;
    }
    return RecordSet::Proceed;
}

bool TanksDialog::settleTank()
{
    // Nothing pending means close at once. Yes saves and passes on the save's result; No drops the
    // changes and closes.
    if (!editing())
        return true;
    if (m_app.messages.confirm(saveChangesQuestion()))
        return saveRow();
    cancelRow();
    return true;
}

void TanksDialog::reject()
{
    // Escape or the window's close button: a tank being added or edited is asked about, never
    // dropped unseen.
    if (settleTank())
        QDialog::reject();
}

void TanksDialog::newRow()
{
    // Adding is for Setup mode only; in Level mode this does nothing, matching the New button
    // hidden in `followState`.
    if (m_mode == Mode::Setup)
        RecordCommands::newRow();
}

void TanksDialog::deleteRow()
{
    // Deleting is for Setup mode only, matching the Delete button hidden in Level mode.
    if (m_mode == Mode::Setup)
        RecordCommands::deleteRow();
}

} // namespace hb
