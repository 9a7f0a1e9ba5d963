/*
 * Converts column values between the forms the log keeps in SQLite and the program's types,
 * choosing by the column's LogType. A column of no known type is handled as Memo, which passes
 * values through. typed and text read stored values; integer, number, money and boolean coerce
 * decoded values; date, time and dateTime parse the ISO texts; toStored converts the other way,
 * before a value is bound.
 */
#include "logdb/StoredValues.h"

#include "logdb/LogConnection.h"
#include "logdb/SqliteStatement.h"

#include <cmath>

namespace hb::storage {

QVariant typed(const QVariant& stored, std::optional<LogType> type)
{
    // UTF-8 bytes from SqliteStatement are decoded to QString first, so the cases below see text.
    const QVariant v =
        stored.typeId() == QMetaType::QByteArray ? QVariant(storedText(stored)) : stored;
    if (v.isNull())
        return {};
    switch (type.value_or(LogType::Memo)) {
    case LogType::Currency:
        // Currency is kept in ten-thousandths, so 123500 becomes Money 12.35 and then the double
        // 12.35.
        return Money::fromUnits(v.toLongLong()).toDouble();
    case LogType::YesNo:
        return v.toLongLong() != 0;
    case LogType::DateTime: {
        const QString s = v.toString();
        // Eight characters is a time alone, such as "13:45:00", and becomes a QTime.
        if (s.size() == 8)
            return QTime::fromString(s, QStringLiteral("HH:mm:ss"));
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        // An unreadable date or the zero date gives null. The one exception is the zero date
        // followed by a time, as in "1899-12-30 13:45:00", which becomes a QDateTime keeping that
        // time.
        if (!d.isValid() || d == ZeroDate)
            return s.size() > 10 && d == ZeroDate
                       ? QVariant(QDateTime(
                             ZeroDate, QTime::fromString(s.mid(11, 8), QStringLiteral("HH:mm:ss"))))
                       : QVariant();
        if (s.size() == 10)
            return d;
        // The time is read from characters 11 to 18. An unreadable time becomes midnight.
        const QTime t = QTime::fromString(s.mid(11, 8), QStringLiteral("HH:mm:ss"));
        return QDateTime(d, t.isValid() ? t : QTime(0, 0));
    }
    default:
        return v;
    }
}

QString text(const QVariant& stored, std::optional<LogType> type)
{
    const QVariant& v = stored;
    // Unlike typed, this does not check for null. Text, Memo and untyped values go through
    // storedText, so UTF-8 bytes are decoded.
    switch (type.value_or(LogType::Memo)) {
    case LogType::Currency:
        return Money::fromUnits(v.toLongLong()).toString();
    case LogType::YesNo:
        return v.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return storedText(v);
    }
}

int integer(const QVariant& stored, std::optional<LogType> type)
{
    const QVariant& v = stored;
    // An amount rounds to a whole number: 123500 is 12.35 and gives 12. lround rounds halves away
    // from zero, so 2.5 gives 3.
    if (type == LogType::Currency)
        return int(std::lround(Money::fromUnits(v.toLongLong()).toDouble()));
    if (v.typeId() == QMetaType::Double)
        return int(std::lround(v.toDouble()));
    return v.toInt();
}

double number(const QVariant& stored, std::optional<LogType> type)
{
    const QVariant& v = stored;
    if (type == LogType::Currency)
        return Money::fromUnits(v.toLongLong()).toDouble();
    return v.toDouble();
}

Money money(const QVariant& stored, std::optional<LogType> type)
{
    const QVariant& v = stored;
    if (type == LogType::Currency)
        return Money::fromUnits(v.toLongLong());
    // An amount from a column that is not Currency is built from its number with fromDouble.
    return Money::fromDouble(v.toDouble());
}

bool boolean(const QVariant& stored)
{
    const QVariant& v = stored;
    // Text is true for "True" in any case, or for "1" or "-1", and false for anything else. Other
    // values are true when non-zero.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || s == u"1" ||
               s == u"-1";
    }
    return v.toLongLong() != 0;
}

QDate date(const QString& s)
{
    const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    // The first ten characters are parsed. The zero date becomes an invalid QDate, as unreadable
    // text does.
    return d == ZeroDate ? QDate() : d;
}

QTime time(const QString& s)
{
    // The last eight characters are taken, so "13:45:00" and "2024-05-01 13:45:00" both give
    // 13:45:00.
    return QTime::fromString(s.right(8), QStringLiteral("HH:mm:ss"));
}

QDateTime dateTime(const QString& s)
{
    // A bare time is placed on the zero date. A date shorter than 19 characters, or one with an
    // unreadable time, gets midnight.
    if (s.size() == 8)
        return QDateTime(ZeroDate, time(s));
    const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        return {};
    const QTime t =
        s.size() >= 19 ? QTime::fromString(s.mid(11, 8), QStringLiteral("HH:mm:ss")) : QTime(0, 0);
    return QDateTime(d, t.isValid() ? t : QTime(0, 0));
}

QVariant toStored(const QVariant& value, std::optional<LogType> type)
{
    if (!type)
        return LogConnection::toStorage(value);
    if (value.isNull() || !value.isValid())
        return *type == LogType::YesNo ? QVariant(0) : QVariant();
    const int id = value.typeId();
    const bool isText = id == QMetaType::QString;
    switch (*type) {
    case LogType::Currency: {
        if (value.metaType() == QMetaType::fromType<Money>())
            return value.value<Money>().units();
        if (isText) {
            if (const auto m = Money::parse(value.toString()))
                return m->units();
            return value; // the engine refuses it
        }
        bool ok = false;
        const double d = value.toDouble(&ok);
        // Other numbers go through fromDouble, so 12.35 becomes 123500.
        return ok ? QVariant(Money::fromDouble(d).units()) : value;
    }
    case LogType::DateTime:
        return LogConnection::toStorage(value);
    case LogType::YesNo:
        // A bool becomes 1 or 0, and "True" or "False" in any case is accepted as text. Anything
        // else passes through unchanged.
        if (id == QMetaType::Bool)
            return value.toBool() ? 1 : 0;
        if (isText) {
            const QString s = value.toString();
            if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return 1;
            if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return 0;
        }
        return value;
    case LogType::Counter:
    case LogType::SmallInt:
    case LogType::Integer: {
        if (id == QMetaType::Double) {
            const double d = value.toDouble();
            // A whole double within ±9e15, where doubles still hold integers exactly, becomes an
            // integer: 42.0 gives 42. Values like 42.5 or infinity pass through for the engine to
            // refuse.
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
                return qlonglong(d);
            return value;
        }
        if (isText) {
            bool ok = false;
            // Text is trimmed first, so " 42 " is stored as 42.
            const qlonglong n = value.toString().trimmed().toLongLong(&ok);
            return ok ? QVariant(n) : value;
        }
        if (id == QMetaType::Bool)
            return value.toBool() ? 1 : 0;
        return value;
    }
    case LogType::Float:
        if (isText) {
            bool ok = false;
            const double d = value.toString().trimmed().toDouble(&ok);
            return ok ? QVariant(d) : value;
        }
        // An amount kept in a float column (an item's unit cost) is stored as its number.
        if (value.metaType() == QMetaType::fromType<Money>())
            return value.value<Money>().toDouble();
        return value;
    case LogType::Text:
    case LogType::Memo:
        return LogConnection::toStorage(value);
    }
    return value;
}

} // namespace hb::storage
