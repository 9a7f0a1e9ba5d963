#pragma once

#include "pages/Field.h"

#include <utility>
#include <vector>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace hb {

struct AppContext;
class FieldBinder;

// Makes the widget a declared field is shown in: a line for text, numbers, money, hours,
// positions and shown-only values, a date box, a time box, a tick box, a memo, a lookup
// drop-down or a drop-down of fixed entries. Its object name is the column.
QWidget* makeFieldWidget(const Field& field, AppContext& app, const QString& table);

// Lays a page's declared fields out and hands them to the binder: two columns of caption and
// field (the first half of the fields down the left), tick boxes in the field column, memos and
// wide fields the whole width below, then the page's "Archive ...?" box. Captions are the
// fields' label buddies and accessible names. A page adds its own widgets below (nextRow()) or
// in the columns to the right of the form (column 4 on).
class FormBuilder
{
public:
    FormBuilder(QGridLayout& grid, FieldBinder& binder, AppContext& app, QString table);

    // The widget of a field of kind Own, given before build(); the form places it with its
    // caption where the field is declared and leaves it to the page.
    void provide(const char* column, QWidget* widget);
    void build(const Fields& fields, FormFlow flow = FormFlow::DownColumns);
    // The "Archive Current ...?" box, bound to `Archived`.
    QCheckBox* addArchiveBox(const QString& caption);
    // The unit captions of the fields declared with a unit, by column; each carries its kind in
    // the "unitKind" property.
    const std::vector<std::pair<QString, QLabel*>>& unitLabels() const { return m_units; }
    // The first free row below what was laid out.
    int nextRow() const { return m_next; }
    // The rows the two columns take.
    int rows() const { return m_rows; }

private:
    QWidget* widgetFor(const Field& field);
    void place(const Field& field, QWidget* widget, int row, int col);

    QGridLayout& m_grid;
    FieldBinder& m_binder;
    AppContext& m_app;
    QString m_table;
    std::vector<std::pair<QString, QWidget*>> m_own;
    std::vector<std::pair<QString, QLabel*>> m_units;
    QHBoxLayout* m_checkRow = nullptr; // the last row laid out, when it is a row of ticks
    int m_next = 0;
    int m_rows = 0;
};

} // namespace hb
