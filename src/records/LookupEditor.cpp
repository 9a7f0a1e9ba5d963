#include "records/LookupEditor.h"

#include "common/AppContext.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "logdb/LogError.h"
#include "logdb/RecordSet.h"
#include "pages/EditBar.h"
#include "pages/FieldBinder.h"
#include "pages/FormBuilder.h"
#include "pages/LogList.h"
#include "pages/Lookups.h"
#include "pages/RecordSetModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace hb {

const QString LookupEditor::CannotOpen = QStringLiteral("Can't open a table!");

LookupEditor::LookupEditor(AppContext& app, QWidget* parent)
    : QWidget(parent), RecordCommands(app.messages), m_app(app)
{
    setObjectName(QStringLiteral("LookupEditor"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Lookup Table Information"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    // The list chooser above the entry's form, which is made for each list opened.
    m_grid = new QGridLayout;
    m_tables = new QComboBox;
    m_tables->setObjectName(QStringLiteral("TableSelCombo"));
    for (const LookupTable& t : lookupTables())
        m_tables->addItem(QString::fromLatin1(t.editorName), QString::fromLatin1(t.table));
    m_grid->addWidget(captionFor(QStringLiteral("Select Table To Edit"), m_tables), 0, 0);
    m_grid->addWidget(m_tables, 0, 1);
    m_grid->setColumnStretch(1, 1);
    layout->addLayout(m_grid);
    m_bar = new EditBar;
    layout->addWidget(m_bar);
    m_list = new LogList(QStringLiteral("Lookup Table Entries"));
    m_list->setMaximumHeight(220);
    layout->addWidget(m_list);
    auto* note = new QLabel(QStringLiteral(
        "Use this to edit the values in each of the lookup tables used in Helmbook\n\n"
        "NOTE: Any changes made here will not be felt until the next time you run Helmbook!!"));
    note->setWordWrap(true);
    layout->addWidget(note);

    connect(m_tables, &QComboBox::activated, this,
            [this](int index) { command([&] { TableSelComboChange(index); }); });
    connectEditBar(*m_bar, *this);
    connect(m_list, &LogList::rowClicked, this, [this](int row) {
        command([&] {
            if (m_set && !editing())
                m_set->moveTo(row + 1);
        });
    });
    followState();
}

LookupEditor::~LookupEditor() = default;

QString LookupEditor::currentTable() const
{
    return m_table ? QString::fromLatin1(m_table->table) : QString();
}

QLineEdit* LookupEditor::entryField() const
{
    return m_binder && m_table ? m_binder->widget<QLineEdit>(QString::fromLatin1(m_table->column))
                               : nullptr;
}

bool LookupEditor::LookupEditShow(const QString& table)
{
    const LookupTable* t = findLookupTable(table);
    if (!t)
        t = &lookupTables().front();
    m_tables->setCurrentIndex(int(t - lookupTables().data()));
    try {
        open(*t);
    } catch (const LogError&) {
        return false;
    }
    return true;
}

void LookupEditor::TableSelComboChange(int index)
{
    if (editing() && !saveRow())
        return;
    open(lookupTables().at(size_t(index)));
    Q_EMIT tableChosen(currentTable());
}

void LookupEditor::buildForm(const LookupTable& table)
{
    // The field shows a stored entry whole (it takes what the list's own column holds); the
    // limit for new and changed entries is checked on saving.
    const Fields fields{{.column = table.column, .caption = "Entry"}};
    delete m_form;
    m_form = new QWidget;
    auto* grid = new QGridLayout(m_form);
    grid->setContentsMargins(0, 0, 0, 0);
    // The entry's caption column is as wide as the chooser's, so the two fields line up.
    grid->setColumnMinimumWidth(0, m_grid->itemAtPosition(0, 0)->widget()->sizeHint().width());
    FormBuilder form(*grid, *m_binder, m_app, QString::fromLatin1(table.table));
    form.build(fields, FormFlow::OneColumn);
    m_grid->addWidget(m_form, 1, 0, 1, 2);
    // Made after the rest of the editor, the field is put back after the chooser for Tab.
    QWidget::setTabOrder(m_tables, entryField());
}

void LookupEditor::open(const LookupTable& table)
{
    if (m_set && editing())
        m_set->cancel();
    m_list->setModel(nullptr);
    delete m_model;
    m_model = nullptr;
    setRecords(nullptr, nullptr);
    m_binder.reset();
    m_set.reset();
    m_table = &table;
    if (!m_app.log || !m_app.log->isOpen())
        throw LogError(CannotOpen);
    const TableDef* def = findLogTable(QString::fromLatin1(table.table));
    const QString column = QString::fromLatin1(table.column);
    m_set = std::make_unique<RecordSet>(*m_app.log);
    m_binder = std::make_unique<FieldBinder>(*m_set, QString::fromLatin1(table.table));
    m_binder->setFormats(m_app.formats);
    buildForm(table);
    setRecords(m_set.get(), m_binder.get());
    connect(m_set.get(), &RecordSet::currentChanged, this, [this] { followState(); });
    connect(m_set.get(), &RecordSet::stateChanged, this, [this] { followState(); });
    m_set->beforePost = [this](RecordSet& set) { return LookupBeforePost(set); };
    m_set->open(QStringLiteral("select * from %1 order by %2")
                    .arg(QLatin1String(def->name), def->primaryKey()));
    m_model = new RecordSetModel(*m_set, m_app.formats,
                                 {{column, QString::fromLatin1(table.editorName)}}, this);
    m_list->setModel(m_model);
    followState();
}

RecordSet::Verdict LookupEditor::LookupBeforePost(RecordSet& set)
{
    const QString column = QString::fromLatin1(m_table->column);
    const QString text = set.text(column).trimmed().toUpper();
    const int limit = lookupEntryLimit(*m_table);
    if (text.isEmpty()) {
        m_app.messages.error(QStringLiteral("An entry of this list cannot be empty."));
        return RecordSet::Abort;
    }
    // An entry kept from before may be longer than the limit: it stays as long as it is not
    // changed; a new or changed entry must fit every column the list's drop-downs write into.
    const bool unchanged =
        set.state() == RecordSet::State::Edit &&
        text.compare(set.savedValue(column).toString().trimmed(), Qt::CaseInsensitive) == 0;
    if (limit > 0 && text.size() > limit && !unchanged) {
        m_app.messages.error(
            QStringLiteral("An entry of this list can hold at most %1 characters.").arg(limit));
        return RecordSet::Abort;
    }
    set.setValue(column, text);
    return RecordSet::Proceed;
}

void LookupEditor::followState()
{
    showState(*m_bar, *m_list);
    m_tables->setEnabled(!editing());
    // A new or changed entry takes no more than the save accepts; an entry kept from before
    // that is longer is still shown and kept whole.
    if (QLineEdit* entry = entryField(); entry && m_table) {
        const int limit = lookupEntryLimit(*m_table);
        const int column = FieldBinder::columnSize(QString::fromLatin1(m_table->table),
                                                   QString::fromLatin1(m_table->column));
        const bool changing = m_set && m_set->state() == RecordSet::State::Edit;
        const int kept =
            changing
                ? int(m_set->savedValue(QString::fromLatin1(m_table->column)).toString().size())
                : 0;
        entry->setMaxLength(editing() && limit > 0 ? std::max(limit, kept)
                            : column > 0           ? column
                                                   : 32767);
    }
}

} // namespace hb
