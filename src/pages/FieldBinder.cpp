#include "pages/FieldBinder.h"

#include "common/ThemeSwitch.h"

#include "common/Formats.h"
#include "logdb/RecordSet.h"
#include "logdb/Schema.h"
#include "pages/DateBox.h"
#include "pages/FieldValues.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace hb {

namespace {
// Marks an entry a box holds only for the value of the row shown.
constexpr int StoredOnlyRole = Qt::UserRole + 0x100;

// Shows a text in a drop-down: its entry when it has one; in a box that can be typed into, as
// typed text; otherwise as an entry of its own for this row, so that saving the row keeps a
// value the box does not offer (an older log's) unless another is chosen.
void showInCombo(QComboBox* c, const QString& text, const QVariant& value = {})
{
    for (int i = c->count() - 1; i >= 0; --i) {
        if (c->itemData(i, StoredOnlyRole).toBool())
            c->removeItem(i);
    }
    int at = value.isValid() ? c->findData(value) : -1;
    if (at < 0)
        at = c->findText(text);
    if (at >= 0) {
        c->setCurrentIndex(at);
    } else if (c->isEditable()) {
        c->setEditText(text);
    } else if (!text.isEmpty()) {
        c->addItem(text, value);
        c->setItemData(c->count() - 1, true, StoredOnlyRole);
        c->setCurrentIndex(c->count() - 1);
    } else {
        c->setCurrentIndex(-1);
    }
}
} // namespace

FieldBinder::FieldBinder(RecordSet& set, const QString& table, QObject* parent)
    : QObject(parent), m_set(set), m_table(table)
{}

int FieldBinder::columnSize(const QString& table, const QString& field)
{
    const TableDef* t = findLogTable(table);
    const ColumnDef* c = t ? t->column(field) : nullptr;
    return c && c->type == LogType::Text ? c->size : 0;
}

void FieldBinder::bind(QCheckBox* box, const QString& field)
{
    box->setAccessibleName(box->text());
    connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
        if (!m_loading && m_editable)
            write(field, on);
    });
    m_fields.push_back({box, field, Kind::Check});
    box->setEnabled(m_editable);
}

void FieldBinder::write(const QString& field, const QVariant& value)
{
    if (m_loading || !m_editable)
        return;
    if (m_set.state() != RecordSet::State::Insert && m_set.state() != RecordSet::State::Edit)
        return;
    // An empty text is no value.
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        m_set.setNull(field);
    else
        m_set.setValue(field, value);
}

void FieldBinder::load()
{
    m_loading = true;
    const bool hasRow = m_set.isOpen() && !m_set.isEmpty();
    for (const Bound& b : m_fields) {
        if (b.kind == Kind::Declared) {
            showDeclared(m_declared[size_t(b.declared)], hasRow);
            continue;
        }
        const bool known = hasRow && m_set.hasField(b.field);
        static_cast<QCheckBox*>(b.widget)->setChecked(known && m_set.boolean(b.field));
    }
    m_loading = false;
}

void FieldBinder::load(const QString& column)
{
    auto* d = const_cast<DeclaredField*>(find(column));
    if (!d)
        return;
    const bool was = m_loading;
    m_loading = true;
    showDeclared(*d, m_set.isOpen() && !m_set.isEmpty());
    m_loading = was;
}

void FieldBinder::setEditable(bool editable)
{
    // An edit starts when the fields become editable; being told again changes nothing.
    const bool starting = editable && !m_editable;
    m_editable = editable;
    for (const Bound& b : m_fields) {
        if (b.kind == Kind::Declared)
            setDeclaredEditable(m_declared[size_t(b.declared)], editable);
        else
            b.widget->setEnabled(editable);
    }
    if (starting) {
        for (DeclaredField& d : m_declared)
            d.changed = false;
    } else if (!editable) {
        m_suggested.clear();
    }
}

void showReadOnly(QWidget* field, bool readOnly)
{
    // A field that cannot be typed into takes the window's colour instead of the white of an
    // entry box, so browsing does not look like editing.
    setReadOnlyLook(field, readOnly);
}

// Declared fields ------------------------------------------------------------------------------

namespace {

KeyFilter keysOf(FieldKind kind)
{
    switch (kind) {
    case FieldKind::WholeNumber:
        return KeyFilter::WholeNumber;
    case FieldKind::Decimal:
    case FieldKind::EngineHours:
        return KeyFilter::Decimal;
    case FieldKind::Money:
        return KeyFilter::Amount;
    default:
        return KeyFilter::Any;
    }
}

bool typedIn(const Field& f)
{
    return f.kind != FieldKind::Shown && !f.readOnly;
}

} // namespace

const Formats& FieldBinder::formats() const
{
    static const Formats fallback;
    return m_formats ? *m_formats : fallback;
}

std::optional<LogType> FieldBinder::columnType(const QString& column) const
{
    const TableDef* t = findLogTable(m_table);
    const ColumnDef* c = t ? t->column(column) : nullptr;
    if (!c)
        return m_set.isOpen() ? m_set.fieldType(column) : std::nullopt;
    return c->type;
}

void FieldBinder::add(const Field& field, QWidget* widget)
{
    const int index = int(m_declared.size());
    m_declared.push_back({field, widget, false});
    const QString column = QString::fromLatin1(field.column);
    const QString caption = QString::fromUtf8(field.caption);
    widget->setAccessibleName(caption);
    if (field.hint)
        widget->setToolTip(QString::fromUtf8(field.hint));
    auto changedNow = [this, index] { userChanged(index); };
    if (auto* e = qobject_cast<QLineEdit*>(widget)) {
        int size = field.kind == FieldKind::Text ? columnSize(m_table, column) : 0;
        if (field.kind == FieldKind::Latitude || field.kind == FieldKind::Longitude)
            size = 13;
        if (field.maxLength > 0 && (size == 0 || field.maxLength < size))
            size = field.maxLength;
        if (size > 0)
            e->setMaxLength(size);
        if (typedIn(field))
            connect(e, &QLineEdit::textChanged, this, changedNow);
        if (field.mask)
            selectMaskPartOnClick(e);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(widget)) {
        m->setTabChangesFocus(true);
        connect(m, &QPlainTextEdit::textChanged, this, changedNow);
    } else if (auto* c = qobject_cast<QCheckBox*>(widget)) {
        widget->setAccessibleName(c->text());
        connect(c, &QCheckBox::toggled, this, changedNow);
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(widget)) {
        connect(d, &QDateTimeEdit::dateTimeChanged, this, changedNow);
        if (!qobject_cast<DateBox*>(d)) // a date box selects the part clicked by itself
            selectPartOnClick(d);
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        connect(spin, &QSpinBox::valueChanged, this, changedNow);
    } else if (auto* c = qobject_cast<QComboBox*>(widget)) {
        if (c->isEditable()) {
            if (const int size = columnSize(m_table, column);
                size && size < c->lineEdit()->maxLength())
                c->lineEdit()->setMaxLength(size);
        }
        connect(c, &QComboBox::currentTextChanged, this, changedNow);
    }
    if (!qobject_cast<QCheckBox*>(widget) && !qobject_cast<QPlainTextEdit*>(widget))
        setFieldKeys(widget, keysOf(field.kind));
    m_fields.push_back({widget, column, Kind::Declared, index});
    setDeclaredEditable(m_declared.back(), m_editable);
}

void FieldBinder::suggest(const QString& column, const QVariant& value)
{
    m_suggested.insert(column.toLower(), value);
    load(column);
}

void FieldBinder::showValue(const QString& column, const QVariant& value)
{
    m_given.insert(column.toLower(), value);
    load(column);
}

const FieldBinder::DeclaredField* FieldBinder::find(const QString& column) const
{
    for (const DeclaredField& d : m_declared) {
        if (column.compare(QLatin1String(d.field.column), Qt::CaseInsensitive) == 0)
            return &d;
    }
    return nullptr;
}

QWidget* FieldBinder::widget(const QString& column) const
{
    const DeclaredField* d = find(column);
    return d ? d->widget : nullptr;
}

const Field* FieldBinder::declared(const QString& column) const
{
    const DeclaredField* d = find(column);
    return d ? &d->field : nullptr;
}

bool FieldBinder::changed(const QString& column) const
{
    const DeclaredField* d = find(column);
    return d && d->changed;
}

void FieldBinder::setDeclaredEditable(DeclaredField& d, bool editable)
{
    const bool inserting = m_set.state() == RecordSet::State::Insert;
    const bool typed =
        editable && typedIn(d.field) && (d.field.write != WriteWhen::OnInsert || inserting);
    QWidget* w = d.widget;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setReadOnly(!typed);
        showReadOnly(w, !typed);
        // The form of a position shows in the empty box while one can be typed.
        if (d.field.kind == FieldKind::Latitude)
            e->setPlaceholderText(typed ? QStringLiteral("48 07.04 N") : QString());
        else if (d.field.kind == FieldKind::Longitude)
            e->setPlaceholderText(typed ? QStringLiteral("011 31.00 E") : QString());
        // Tab passes over a field that is never typed into; a click still selects its text
        // to be copied.
        if (!typedIn(d.field))
            e->setFocusPolicy(Qt::ClickFocus);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setReadOnly(!typed);
        showReadOnly(w, !typed);
    } else {
        w->setEnabled(typed);
    }
    // A masked box takes its mask only while it is typed into, so an empty field shows nothing
    // while browsing.
    auto* line = qobject_cast<QLineEdit*>(w);
    if (line && d.field.mask)
        line->setInputMask(typed ? QString::fromLatin1(d.field.mask) : QString());
    // Money shows its symbol and grouping while browsing, plain digits while typed; a masked
    // box shows its value again in its new mask.
    if ((d.field.kind == FieldKind::Money || (line && d.field.mask)) && !m_loading) {
        m_loading = true;
        showDeclared(d, m_set.isOpen() && !m_set.isEmpty());
        m_loading = false;
    }
}

void FieldBinder::showDeclared(DeclaredField& d, bool hasRow)
{
    const QString column = QString::fromLatin1(d.field.column);
    QVariant value = hasRow && m_set.hasField(column) ? m_set.value(column) : QVariant();
    if (const auto given = m_given.constFind(column.toLower()); given != m_given.cend())
        value = *given;
    // What the page offers for an empty field while the row is edited is shown, not saved.
    if (m_editable && value.isNull() && m_suggested.contains(column.toLower()))
        value = m_suggested.value(column.toLower());
    // A codec reads a row's value; without a row the field shows nothing.
    if (d.field.codec.toField && hasRow)
        value = d.field.codec.toField(value);
    QWidget* w = d.widget;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const bool typing = m_editable && typedIn(d.field);
        e->setText(fieldText(d.field, value, formats(), typing));
        // A value put into the field the keyboard is in (hours that follow a component) is
        // selected, so that what is typed next replaces it instead of going in front of it.
        if (typing && e->hasFocus())
            e->selectAll();
        else
            e->setCursorPosition(0);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setPlainText(value.toString());
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        c->setChecked(value.toBool());
    } else if (auto* box = qobject_cast<DateBox*>(w)) {
        if (d.field.noneFrom && hasRow && value.isNull())
            value = m_set.value(QString::fromLatin1(d.field.noneFrom));
        if (d.field.floorShown)
            box->setDateOrNone(hasRow ? std::max(value.toDate(), DateFloor) : QDate());
        else
            box->setDateOrNone(d.field.everyDate ? value.toDate() : shownDate(value.toDate()));
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        spin->setValue(value.toInt());
    } else if (auto* t = qobject_cast<QTimeEdit*>(w)) {
        t->setTime(value.isValid() && value.toTime().isValid() ? value.toTime() : QTime(0, 0));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        QString text = value.toString();
        for (const FieldChoice& choice : d.field.choices) {
            if (choice.value.isValid() && value.isValid() && choice.value == value)
                text = choice.caption;
        }
        showInCombo(c, text, d.field.choices.empty() ? QVariant() : value);
    }
    d.changed = false;
}

std::optional<QVariant> FieldBinder::typedValue(const DeclaredField& d) const
{
    const std::optional<LogType> type = columnType(QString::fromLatin1(d.field.column));
    std::optional<QVariant> v;
    QWidget* w = d.widget;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        v = fieldValue(d.field, e->text(), formats(), type);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        const QString text = m->toPlainText();
        v = text.isEmpty() ? QVariant() : QVariant(text);
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        v = QVariant(c->isChecked());
    } else if (auto* box = qobject_cast<DateBox*>(w)) {
        const QDate date = box->dateOrNone();
        v = date.isValid() ? QVariant(date) : QVariant();
    } else if (auto* t = qobject_cast<QTimeEdit*>(w)) {
        v = QVariant(t->time());
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        v = QVariant(spin->value());
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        const QVariant data =
            c->currentIndex() >= 0 && !c->isEditable() ? c->currentData() : QVariant();
        const QString text = c->currentText();
        v = data.isValid() ? data : text.isEmpty() ? QVariant() : QVariant(text);
    }
    if (v && d.field.codec.toStored)
        v = d.field.codec.toStored(*v);
    return v;
}

void FieldBinder::userChanged(int index)
{
    if (m_loading || !m_editable)
        return;
    DeclaredField& d = m_declared[size_t(index)];
    if (!typedIn(d.field))
        return;
    d.changed = true;
    const bool inserting = m_set.state() == RecordSet::State::Insert;
    if (d.field.write == WriteWhen::OnInsert && !inserting)
        return;
    // What is not a value yet (a position half typed) is checked on saving.
    if (const std::optional<QVariant> v = typedValue(d))
        write(QString::fromLatin1(d.field.column), *v);
}

std::optional<FieldBinder::Refusal> FieldBinder::collect()
{
    const RecordSet::State state = m_set.state();
    if (state != RecordSet::State::Insert && state != RecordSet::State::Edit)
        return std::nullopt;
    const bool inserting = state == RecordSet::State::Insert;
    for (DeclaredField& d : m_declared) {
        if (!typedIn(d.field) || !d.widget->isEnabledTo(d.widget->window()))
            continue;
        if (!writesOnSave(d.field.write, inserting, d.changed))
            continue;
        const QString column = QString::fromLatin1(d.field.column);
        const std::optional<QVariant> v = typedValue(d);
        if (!v) {
            // A stored value the field cannot read (an older log's) stays as long as the user
            // leaves it alone.
            if (!d.changed)
                continue;
            return Refusal{d.widget, refusalText(d.field, columnType(column))};
        }
        if (d.changed) {
            write(column, *v);
        } else if (m_set.isNull(column) && v->isValid() && !v->isNull()) {
            // What the field shows for an empty column (a time of 00:00, the first entry of
            // a choice) is what the user saves.
            write(column, *v);
        }
    }
    return std::nullopt;
}

QWidget* FieldBinder::lastField() const
{
    for (auto d = m_declared.rbegin(); d != m_declared.rend(); ++d) {
        if (typedIn(d->field) && d->field.kind != FieldKind::Own)
            return d->widget;
    }
    return nullptr;
}

QWidget* FieldBinder::firstField() const
{
    for (const Bound& b : m_fields) {
        QWidget* w = b.widget;
        if (b.kind == Kind::Declared) {
            const DeclaredField& d = m_declared[size_t(b.declared)];
            if (!typedIn(d.field))
                continue;
        }
        if (qobject_cast<QCheckBox*>(w) || !w->isEnabled() || w->isHidden())
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly())
            continue;
        if (auto* m = qobject_cast<QPlainTextEdit*>(w); m && m->isReadOnly())
            continue;
        return w;
    }
    return nullptr;
}

QLabel* captionFor(const QString& caption, QWidget* field)
{
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    field->setAccessibleName(caption);
    return label;
}

} // namespace hb
