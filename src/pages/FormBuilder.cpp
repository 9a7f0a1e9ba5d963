/*
 * Turns declared fields into widgets and lays them out on a caption-and-field grid.
 * makeFieldWidget picks a widget by field kind, and widgetFor either makes one and hands it to the
 * binder or returns one registered through provide() for kind Own. build places narrow fields in
 * column pairs according to the flow, then full-width fields one per row below them, where
 * consecutive tick boxes share a row. addArchiveBox depends on the tick row and next row that
 * build leaves behind.
 */
#include "pages/FormBuilder.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "pages/LookupBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

#include <algorithm>

namespace hb {

namespace {

QString text(const char* t)
{
    // A null pointer gives an empty string.
    return t ? QString::fromUtf8(t) : QString();
}

bool fullWidth(const Field& f)
{
    // A memo is full width whether or not its wide flag is set.
    return f.kind == FieldKind::Memo || f.wide;
}

} // namespace

QWidget* makeFieldWidget(const Field& field, AppContext& app, const QString& table)
{
    const QString caption = text(field.caption);
    QWidget* w = nullptr;
    switch (field.kind) {
    case FieldKind::Date: {
        auto* d = new DateBox(caption);
        // Dates as the user writes them, the calendar opening on today; a page shown again
        // later sets both afresh.
        d->setDisplayPattern(app.formats.shortDatePattern());
        d->setToday(app.clock.today());
        if (field.noneText)
            d->setSpecialValueText(text(field.noneText));
        w = d;
        break;
    }
    case FieldKind::Time: {
        auto* t = new QTimeEdit;
        t->setDisplayFormat(QStringLiteral("HH:mm"));
        w = t;
        break;
    }
    case FieldKind::Check:
        w = new QCheckBox(caption);
        break;
    case FieldKind::Memo:
        w = new QPlainTextEdit;
        break;
    case FieldKind::Lookup: {
        // The check is Inventory when lookupEngineError is set and General otherwise; the binding
        // also carries this form's table and column.
        LookupBinding binding{text(field.lookupTable),
                              text(field.lookupColumn),
                              table,
                              QString::fromLatin1(field.column),
                              field.lookupEngineError ? LookupBinding::Check::Inventory
                                                      : LookupBinding::Check::General,
                              field.lookupSorted};
        w = new LookupBox(app, binding);
        break;
    }
    case FieldKind::Choice: {
        auto* c = new QComboBox;
        // The user can type into the box, but NoInsert keeps typed text from becoming a new entry.
        if (field.typedChoice) {
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
        }
        for (const FieldChoice& choice : field.choices)
            c->addItem(choice.caption, choice.value);
        w = c;
        break;
    }
    case FieldKind::WholeNumber:
        // A spin box needs a real range; for example, minimum 0 and maximum 0 fall back to a plain
        // line.
        if (field.maximum > field.minimum) {
            auto* spin = new QSpinBox;
            spin->setRange(field.minimum, field.maximum);
            w = spin;
            break;
        }
        w = new QLineEdit;
        break;
    default:
        w = new QLineEdit;
        break;
    }
    // Every kind is named by its column, which is also what provide() sets on Own widgets.
    w->setObjectName(QString::fromLatin1(field.column));
    return w;
}

FormBuilder::FormBuilder(QGridLayout& grid, FieldBinder& binder, AppContext& app, QString table)
    : m_grid(grid), m_binder(binder), m_app(app), m_table(std::move(table))
{}

void FormBuilder::provide(const char* column, QWidget* widget)
{
    widget->setObjectName(QString::fromLatin1(column));
    m_own.emplace_back(QString::fromLatin1(column), widget);
}

QWidget* FormBuilder::widgetFor(const Field& field)
{
    // Own widgets are never passed to the binder here; the page handles them.
    if (field.kind != FieldKind::Own) {
        QWidget* w = makeFieldWidget(field, m_app, m_table);
        m_binder.add(field, w);
        return w;
    }
    for (const auto& [column, w] : m_own) {
        if (column == QLatin1String(field.column))
            return w;
    }
    // qFatal ends the program, so every Own field's widget must be provided before build().
    qFatal("FormBuilder: no widget given for the field %s", field.column);
}

void FormBuilder::place(const Field& field, QWidget* w, int row, int col)
{
    // A tick box carries its caption itself, so it gets no label and sits in the field column.
    if (field.kind == FieldKind::Check) {
        m_grid.addWidget(w, row, col + 1);
        return;
    }
    m_grid.addWidget(captionFor(text(field.caption), w), row, col);
    if (!field.unit) {
        m_grid.addWidget(w, row, col + 1);
        return;
    }
    // The unit label starts empty, is named column + "Unit", and is listed in m_units for the page
    // to fill.
    auto* unit = new QLabel;
    const QString column = QString::fromLatin1(field.column);
    unit->setObjectName(column + QLatin1String("Unit"));
    unit->setProperty("unitKind", QString::fromLatin1(field.unit));
    auto* cell = new QHBoxLayout;
    cell->addWidget(w, 1);
    cell->addWidget(unit);
    m_grid.addLayout(cell, row, col + 1);
    m_units.emplace_back(column, unit);
}

void FormBuilder::build(const Fields& fields, FormFlow flow)
{
    int narrow = 0;
    for (const Field& f : fields)
        narrow += fullWidth(f) ? 0 : 1;
    // This is the number of rows the narrow fields take. For example, 5 narrow fields give 3 down
    // the left and 2 on the right, OneRow gives 1, and OneColumn gives 5.
    const int perColumn = flow == FormFlow::OneColumn ? narrow
                          : flow == FormFlow::OneRow  ? std::min(narrow, 1)
                                                      : (narrow + 1) / 2;
    int placed = 0;
    std::vector<const Field*> wide;
    // Widgets are made in declaration order so that Tab and Enter follow it.
    for (const Field& f : fields) {
        if (fullWidth(f)) {
            wide.push_back(&f);
            continue;
        }
        // AcrossRows fills left then right before moving down: placed 2 goes to row 1, column 0.
        // DownColumns with perColumn 3 puts placed 3 at row 0, column 2.
        const int row = m_next + (flow == FormFlow::AcrossRows ? placed / 2 : placed % perColumn);
        const int col = (flow == FormFlow::AcrossRows ? placed % 2 : placed / perColumn) * 2;
        ++placed;
        place(f, widgetFor(f), row, col);
    }
    m_rows = perColumn;
    int next = m_next + perColumn;
    m_checkRow = nullptr;
    for (const Field* f : wide) {
        QWidget* w = widgetFor(*f);
        if (f->kind == FieldKind::Check) {
            // Tick boxes declared one after another share a row.
            if (!m_checkRow) {
                m_checkRow = new QHBoxLayout;
                m_grid.addLayout(m_checkRow, next++, 1, 1, 3);
            }
            // The row ends in a stretch once it holds a box, so each new box goes just before it.
            // The first box goes in at index 0, and then the stretch is added.
            m_checkRow->insertWidget(m_checkRow->count() - (m_checkRow->count() ? 1 : 0), w);
            if (m_checkRow->count() == 1)
                m_checkRow->addStretch(1);
            continue;
        }
        // Any other wide field ends the tick row, so a later tick starts a new row.
        m_checkRow = nullptr;
        m_grid.addWidget(captionFor(text(f->caption), w), next, 0, Qt::AlignTop);
        m_grid.addWidget(w, next++, 1, 1, 3);
    }
    // Only the field columns (1, 3, ...) stretch; the caption columns keep their natural width.
    const int columns = flow == FormFlow::OneColumn ? 1 : flow == FormFlow::OneRow ? narrow : 2;
    for (int c = 0; c < columns; ++c)
        m_grid.setColumnStretch(2 * c + 1, 1);
    // A second build() continues below this one.
    m_next = next;
}

QCheckBox* FormBuilder::addArchiveBox(const QString& caption)
{
    auto* archived = new QCheckBox(caption);
    archived->setObjectName(QStringLiteral("Archived"));
    m_binder.bind(archived, QStringLiteral("Archived"));
    // An existing tick row ends in a stretch, so the archive box goes just before it.
    if (m_checkRow)
        m_checkRow->insertWidget(m_checkRow->count() - 1, archived); // beside the other ticks
    else
        m_grid.addWidget(archived, m_next++, 1);
    return archived;
}

} // namespace hb
