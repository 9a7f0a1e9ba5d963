#pragma once

#include "logdb/Schema.h"
#include "pages/Field.h"
#include "pages/FieldKeys.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace hb {

class Formats;
class RecordSet;

// Ties a page's detail fields to the columns of its record set. A bound field shows the current
// row's value and writes what the user types into the row at once, so any save sees it. Fields
// are read-only while browsing and editable while a row is added or edited; text fields take at
// most what their column holds. A box that cannot be typed into shows a stored value it does not
// offer as an extra entry for that row. Each field is named by its caption for screen readers.
class FieldBinder : public QObject
{
    Q_OBJECT
public:
    // `table`: the table the set writes to, for the columns' sizes.
    FieldBinder(RecordSet& set, const QString& table, QObject* parent = nullptr);

    // A tick box of the page's own kept in a column (the archive box), named by its own text.
    void bind(QCheckBox* box, const QString& field);

    // A declared field and the widget the form builder made for it. The field shows the
    // current row as its kind shows values; what the user types goes into the row as soon as
    // it is a value of the field, and collect() checks and writes the rest on saving.
    void add(const Field& field, QWidget* widget);
    void setFormats(const Formats& formats) { m_formats = &formats; }
    // The widget of a declared field, or none.
    QWidget* widget(const QString& column) const;
    template <class W> W* widget(const QString& column) const
    {
        return qobject_cast<W*>(widget(column));
    }
    const Field* declared(const QString& column) const;
    // Shows a value in an empty declared field while the row is added or edited, without
    // putting it into the row: a field written only when changed then stays empty unless the
    // user changes it. Forgotten when the edit ends.
    void suggest(const QString& column, const QVariant& value);
    // Shows a value the page holds, not the row's, in a declared field that is shown only (the
    // trip a dialog about its people was opened for); it stays until another is given.
    void showValue(const QString& column, const QVariant& value);
    // Whether the user changed a declared field since the row was added or edited.
    bool changed(const QString& column) const;
    // What stops a save: the field holding what it cannot take, and the message to show.
    struct Refusal
    {
        QWidget* widget;
        QString text;
    };
    // Checks the declared fields and writes each as its kind says (always, when changed, on
    // insert); the first field that holds no value of its kind stops it. Only while a row is
    // added or edited.
    std::optional<Refusal> collect();
    // The widget the keyboard goes to when a row is added or edited: the first declared field
    // that can be typed into.
    QWidget* firstField() const;
    // The last declared field that can be typed into, whatever its state now: where the
    // keyboard leaves the form for Save and Cancel.
    QWidget* lastField() const;

    // Shows the current row in the bound fields.
    void load();
    // Shows the current row's value again in one declared field, after the page set it in the
    // row while the row is added or edited.
    void load(const QString& column);
    void setEditable(bool editable);
    bool editable() const { return m_editable; }
    // Whether a value is being shown (changes then are not the user's).
    bool loading() const { return m_loading; }

    // The maximum length of a text column, 0 when unknown or not text.
    static int columnSize(const QString& table, const QString& field);

private:
    enum class Kind { Check, Declared };
    struct Bound
    {
        QWidget* widget;
        QString field;
        Kind kind;
        int declared = -1; // index into m_declared
    };
    struct DeclaredField
    {
        Field field;
        QWidget* widget;
        bool changed = false;
    };
    void write(const QString& field, const QVariant& value);
    const DeclaredField* find(const QString& column) const;
    void userChanged(int index);
    void showDeclared(DeclaredField& d, bool hasRow);
    std::optional<QVariant> typedValue(const DeclaredField& d) const;
    void setDeclaredEditable(DeclaredField& d, bool editable);
    std::optional<LogType> columnType(const QString& column) const;
    const Formats& formats() const;

    RecordSet& m_set;
    QString m_table;
    std::vector<Bound> m_fields;
    std::vector<DeclaredField> m_declared;
    QHash<QString, QVariant> m_suggested; // lower-case column -> value shown
    QHash<QString, QVariant> m_given;     // lower-case column -> the page's value shown
    const Formats* m_formats = nullptr;
    bool m_editable = false;
    bool m_loading = false;
};

// Gives a field that cannot be typed into the look of one: the window's colour, not an entry
// box's.
void showReadOnly(QWidget* field, bool readOnly);

// A caption label for a field: its buddy is the field and the field is named by the caption.
QLabel* captionFor(const QString& caption, QWidget* field);

} // namespace hb
