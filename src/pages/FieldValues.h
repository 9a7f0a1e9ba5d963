#pragma once

#include "logdb/Schema.h"
#include "pages/Field.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace hb {

class Formats;

// The rules of the field kinds, without widgets: how a stored value is shown, how typed text
// is read, and when a value is written.

// The earliest date a date field shows: an empty date, the zero date, or one not after this
// shows blank.
inline const QDate DateFloor{1980, 1, 1};
// The date a date field shows for a stored date: invalid for none.
QDate shownDate(const QDate& stored);

// The text a text-like field shows for a value as the record set gives it (money as double,
// dates as QDate). `editing`: while the row is added or edited (money then shows without its
// symbol and grouping, as it is typed).
QString fieldText(const Field& field, const QVariant& value, const Formats& formats, bool editing);

// What typed text means: the value to store (an invalid QVariant for none), or nothing when
// the text is not a value of the field. `column` is the column's type in the log, where known
// (engine hours take decimals only where the column is a float). A value is never changed in
// magnitude: "1199.5" is 1199.5 or refused, never 11995.
std::optional<QVariant> fieldValue(const Field& field, const QString& typed, const Formats& formats,
                                   std::optional<LogType> column = {});

// A number typed in the user's locale as plain decimal text with "." ("1.234,5" in German is
// "1234.5"); nothing when it is not a number.
std::optional<QString> plainDecimal(const QString& typed, const QLocale& locale,
                                    const QString& currencySymbol = {});

// Whether a field's value is written on saving: `changed` when the user changed it during this
// edit.
bool writesOnSave(WriteWhen when, bool inserting, bool changed);

// The message a save shows for a field holding what it cannot take.
QString refusalText(const Field& field, std::optional<LogType> column = {});

// Hours and minutes as the whole number hhmm (930), and back; none for 0 or no value.
std::optional<int> hhmmValue(const QString& typed);
QString hhmmText(const QVariant& value);

} // namespace hb
