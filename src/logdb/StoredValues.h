#pragma once

#include "common/Money.h"
#include "logdb/Schema.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

namespace hb {

// How the values of a log's columns are kept and read: amounts in Money's units,
// Yes/No as 0 or 1, dates and times as ISO text ("2024-05-01", "13:45:00",
// "2024-05-01 13:45:00"; the date 1899-12-30 stands for a time without a date). A column of no
// known type is read as the engine gives it.
namespace storage {

// The day that stands for "no date" before a time.
inline const QDate ZeroDate(1899, 12, 30);

// A stored value as the program's type of its column: an amount as a number, Yes/No as a
// bool, a date, time or date and time; null for an empty one.
QVariant typed(const QVariant& stored, std::optional<LogType> type);

// A stored value (not null) as text: amounts in their plain form, Yes/No as "True"/"False".
QString text(const QVariant& stored, std::optional<LogType> type);

// A stored value (its text already decoded) as a number, an amount or a truth value.
int integer(const QVariant& stored, std::optional<LogType> type);
double number(const QVariant& stored, std::optional<LogType> type);
Money money(const QVariant& stored, std::optional<LogType> type);
bool boolean(const QVariant& stored);

// A stored date or time text as a date (none for the zero date), time or date and time.
QDate date(const QString& text);
QTime time(const QString& text);
QDateTime dateTime(const QString& text);

// A value given to a column as it is stored; a value the column cannot take is returned as it
// is, for the engine to refuse.
QVariant toStored(const QVariant& value, std::optional<LogType> type);

} // namespace storage

} // namespace hb
