#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace hb {

// What a detail field holds, and so how it shows a stored value, reads what was typed, which
// keys it takes and which widget stands for it.
enum class FieldKind {
    Text,        // a line of text, at most what the column holds
    WholeNumber, // digits and "-"
    Decimal,     // digits and the decimal point, shown with the field's pattern ("00.00")
    Money,       // exact to the log's ten-thousandths, typed in the user's locale
    EngineHours, // whole hours, or hours with decimals where the column is a float
    Date,        // the user's short date; no date (or one not after 1 January 1980) shows blank
    Time,        // a time of day, "HH:mm"
    Hhmm,        // a time of day kept as the whole number hhmm (930 for 09:30; 0 for none)
    Check,       // a tick box, captioned by its own text
    Memo,        // several lines, the whole width of the form
    Latitude,    // degrees and minutes with N or S ("48 07.04 N")
    Longitude,   // degrees and minutes with E or W ("011 31.00 E")
    Lookup,      // a drop-down over a lookup list (LookupBox), offering to add new entries
    Choice,      // a drop-down of fixed entries
    Shown,       // shown only, never written
    Own,         // a widget of the page's own, placed by the form, shown and written by the page
};

// When a field's value goes into the row on saving.
enum class WriteWhen {
    Always,   // what the field shows is saved, defaults the user left alone included
    Changed,  // only when the user changed it while the row was added or edited
    OnInsert, // only for a new row
};

// One entry of a Choice field: the caption shown and the value stored (the caption itself
// when the value is invalid).
struct FieldChoice
{
    QString caption;
    QVariant value = {};
};

// How a column stores a value the field shows differently (a time kept as "09:30 am").
struct FieldCodec
{
    QVariant (*toField)(const QVariant& stored) = nullptr;
    QVariant (*toStored)(const QVariant& shown) = nullptr;
};

// One detail field of a page, declared once: the form builder makes its widget from it, the
// field binder shows the current row in it and writes it back.
struct Field
{
    const char* column;
    const char* caption;
    FieldKind kind = FieldKind::Text;
    const char* hint = nullptr;
    const char* pattern = nullptr; // Decimal and EngineHours: the display pattern
    // A masked box: the Qt input mask the field takes while it is typed into ("09.99"), so that
    // typing overwrites the template; a click selects the part clicked.
    const char* mask = nullptr;
    WriteWhen write = WriteWhen::Always;
    int maxLength = 0;     // typing limit below the column's size; 0: what the column holds
    bool wide = false;     // the whole width of the form (memos always are)
    bool readOnly = false; // shown like a Shown field, but kept by the page
    std::vector<FieldChoice> choices = {}; // Choice
    // Lookup: the list and its text column.
    const char* lookupTable = nullptr;
    const char* lookupColumn = nullptr;
    bool lookupSorted = false;
    bool lookupEngineError = false; // a failed add shows the log's own error text
    FieldCodec codec = {};
    // The message a save shows when the field holds what it cannot take; a generic one names
    // the caption when none is given.
    const char* refusal = nullptr;
    // Date: the text the box shows for no date (blank when none is given), and whether it shows
    // every stored date (a birthday) rather than taking one not after 1 January 1980 for none.
    const char* noneText = nullptr;
    bool everyDate = false;
    // Date: a date not later than 1 January 1980, or none, shows 1 January 1980 (and is saved so
    // when the field is written) instead of blank.
    bool floorShown = false;
    // Date: the column whose date a row without one shows (a trip's end shows its start).
    const char* noneFrom = nullptr;
    // WholeNumber: a range makes the field a spin box.
    int minimum = 0;
    int maximum = 0;
    // Choice: the box also takes typed text; its entries are filled by the page.
    bool typedChoice = false;
    // A caption after the field naming its unit; the page sets its text by this kind ("length"
    // for feet or metres) through the form's unit labels.
    const char* unit = nullptr;
};
using Fields = std::vector<Field>;

// How a form's narrow fields fill its two columns: the first half down the left and the rest
// down the right, or in pairs across each row (a start beside its end). A dialog's short form
// takes one column; a row of what a dialog is about puts every field beside the one before.
enum class FormFlow { DownColumns, AcrossRows, OneColumn, OneRow };

} // namespace hb
