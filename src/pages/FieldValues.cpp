/*
 * Converts between stored values and the text of detail fields, one rule per field kind. fieldText
 * formats a stored value for display. fieldValue reads typed text back, giving an invalid QVariant
 * for no value and nothing for text that is not a value; refusalText then words the message for
 * that field. Numbers go through plainDecimal, which removes spaces, the sign and the locale's
 * grouping so the text parses with ".". writesOnSave decides whether a checked value is written,
 * and the hhmm helpers convert between "09:30" and the integer 930.
 */
#include "pages/FieldValues.h"

#include "common/Formats.h"
#include "common/Money.h"
#include "common/Position.h"

#include <QRegularExpression>

namespace hb {

namespace {

QString latin(const char* text)
{
    // A null caption or pattern becomes an empty string.
    return text ? QString::fromUtf8(text) : QString();
}

// Whether the blocks of an integer part ("1,234,567") are proper digit groups.
bool properGroups(const QStringList& blocks)
{
    // Without a separator there are no groups to check. Otherwise the first block needs 1–3 digits
    // and each later block exactly 3: "1,234,567" passes, while "12,34" and ",234" fail.
    if (blocks.size() < 2)
        return true;
    if (blocks.first().isEmpty() || blocks.first().size() > 3)
        return false;
    for (qsizetype i = 1; i < blocks.size(); ++i) {
        if (blocks.at(i).size() != 3)
            return false;
    }
    return true;
}

std::optional<double> decimal(const QString& typed, const Formats& formats)
{
    const std::optional<QString> plain = plainDecimal(typed, formats.locale());
    if (!plain)
        return std::nullopt;
    bool ok = false;
    const double d = plain->toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

} // namespace

QDate shownDate(const QDate& stored)
{
    // 1980-01-01 itself, like any earlier or invalid date, shows blank.
    return stored.isValid() && stored > DateFloor ? stored : QDate();
}

std::optional<QString> plainDecimal(const QString& typed, const QLocale& locale,
                                    const QString& currencySymbol)
{
    QString t = typed;
    if (!currencySymbol.isEmpty())
        t.remove(currencySymbol);
    // Removes ordinary, no-break and narrow no-break spaces, so grouping written with those spaces
    // is already gone before the group check.
    t.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}\\x{202F}]")));
    if (t.isEmpty())
        return std::nullopt;
    QString sign;
    // Only one leading sign is taken off; "+" is dropped and "-" kept. A second sign then fails
    // the digit check.
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        if (t.startsWith(u'-'))
            sign = QStringLiteral("-");
        t.remove(0, 1);
    }
    const QChar point = locale.decimalPoint().isEmpty() ? u'.' : locale.decimalPoint().at(0);
    const QChar group = locale.groupSeparator().isEmpty() ? QChar() : locale.groupSeparator().at(0);
    QString whole = t;
    QString fraction;
    bool hasPoint = false;
    auto splitAt = [&](QChar p) {
        const qsizetype at = t.lastIndexOf(p);
        whole = t.left(at);
        fraction = t.mid(at + 1);
        hasPoint = true;
    };
    // lastIndexOf splits at the final point, so "1.2.3" with "." as the point leaves "1.2" in
    // whole and is refused.
    if (t.contains(point)) {
        splitAt(point);
    } else if (point != u'.' && t.count(u'.') == 1 &&
               !(group == u'.' && properGroups(t.split(u'.')))) {
        // "12.5" in a locale writing "12,5": the point is meant as the decimal point.
        splitAt(u'.');
    }
    // With "," as the group separator, "1,23,456" is refused rather than read as 123456.
    if (!group.isNull() && group != point && whole.contains(group)) {
        const QStringList blocks = whole.split(group);
        if (!properGroups(blocks))
            return std::nullopt;
        whole = blocks.join(QString());
    }
    static const QRegularExpression digits(QStringLiteral("^\\d*$"));
    // Both parts must be digits only, and there must be at least one digit, so a lone "-" or "."
    // is refused.
    if (!digits.match(whole).hasMatch() || !digits.match(fraction).hasMatch() ||
        whole.size() + fraction.size() == 0)
        return std::nullopt;
    // ".5" becomes "0.5", and "5." becomes "5" because its fraction is empty.
    QString out = sign + (whole.isEmpty() ? QStringLiteral("0") : whole);
    if (hasPoint && !fraction.isEmpty())
        out += u'.' + fraction;
    return out;
}

QString fieldText(const Field& field, const QVariant& value, const Formats& formats, bool editing)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (field.kind) {
    case FieldKind::Decimal:
    case FieldKind::EngineHours:
        return formats.number(value.toDouble(),
                              field.pattern ? latin(field.pattern) : QStringLiteral("0.##"));
    case FieldKind::Money: {
        // Money arrives either as a Money value or as a plain number.
        const double amount = value.metaType() == QMetaType::fromType<Money>()
                                  ? value.value<Money>().toDouble()
                                  : value.toDouble();
        // While editing, the amount has no symbol or grouping and shows two to four decimals, the
        // form fieldValue reads back.
        if (editing)
            return formats.number(amount, QStringLiteral("0.00##"));
        return formats.currencySymbol() + u' ' + formats.number(amount, QStringLiteral("#,##0.00"));
    }
    case FieldKind::WholeNumber:
        return QString::number(value.toLongLong());
    case FieldKind::Hhmm:
        return hhmmText(value);
    case FieldKind::Date:
        return formats.shortDate(shownDate(value.toDate()));
    case FieldKind::Time:
        return value.toTime().toString(QStringLiteral("HH:mm"));
    case FieldKind::Check:
        return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case FieldKind::Shown:
        // A pattern applies only to numeric values; dates and anything else fall through to the
        // cases below.
        if (field.pattern &&
            (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
             value.typeId() == QMetaType::LongLong))
            return formats.number(value.toDouble(), latin(field.pattern));
        if (value.typeId() == QMetaType::QDate)
            return formats.shortDate(shownDate(value.toDate()));
        return value.toString();
    default:
        return value.toString();
    }
}

std::optional<QVariant> fieldValue(const Field& field, const QString& typed, const Formats& formats,
                                   std::optional<LogType> column)
{
    // Number, date and time kinds read the trimmed text. The text kinds below store typed
    // untrimmed, so only a wholly empty string means no value.
    QString t = typed.trimmed();
    // A masked box left unfilled holds only its separators: no value.
    if (field.mask && !t.contains(QRegularExpression(QStringLiteral("\\d"))))
        t.clear();
    switch (field.kind) {
    case FieldKind::Text:
    case FieldKind::Memo:
    case FieldKind::Lookup:
    case FieldKind::Choice:
    case FieldKind::Shown:
    case FieldKind::Own:
        return typed.isEmpty() ? QVariant() : QVariant(typed);
    case FieldKind::WholeNumber: {
        if (t.isEmpty())
            return QVariant();
        const std::optional<QString> plain = plainDecimal(t, formats.locale());
        bool ok = false;
        // plainDecimal allows grouping, so "1,234" in English is 1234. "12.5" fails toLongLong and
        // is refused rather than rounded.
        const qlonglong n = plain ? plain->toLongLong(&ok) : 0;
        return ok ? std::optional<QVariant>(n) : std::nullopt;
    }
    case FieldKind::Decimal: {
        if (t.isEmpty())
            return QVariant();
        const std::optional<double> d = decimal(t, formats);
        return d ? std::optional<QVariant>(*d) : std::nullopt;
    }
    case FieldKind::EngineHours: {
        if (t.isEmpty())
            return QVariant();
        const std::optional<double> d = decimal(t, formats);
        if (!d)
            return std::nullopt;
        // When the column type is unknown, decimals are kept. In a whole column, "1199.5" is
        // refused and "1199.0" is stored as 1199.
        const bool whole = column && *column != LogType::Float && *column != LogType::Currency;
        if (whole) {
            if (*d != double(qlonglong(*d)))
                return std::nullopt; // a column of whole hours cannot keep the decimals
            return QVariant(qlonglong(*d));
        }
        return QVariant(*d);
    }
    case FieldKind::Money: {
        if (t.isEmpty())
            return QVariant();
        const std::optional<QString> plain =
            plainDecimal(t, formats.locale(), formats.currencySymbol());
        // The amount is refused whenever Money::parse yields nothing for the plain text.
        const std::optional<Money> m = plain ? Money::parse(*plain) : std::nullopt;
        return m ? std::optional<QVariant>(QVariant::fromValue(*m)) : std::nullopt;
    }
    case FieldKind::Hhmm: {
        // A lone ":" is what a cleared time box leaves behind.
        if (t.isEmpty() || t == QLatin1String(":"))
            return QVariant();
        const std::optional<int> v = hhmmValue(t);
        return v ? std::optional<QVariant>(*v) : std::nullopt;
    }
    case FieldKind::Latitude:
    case FieldKind::Longitude: {
        // Uses the untrimmed text; an empty result from normalisePosition means no value.
        const std::optional<QString> p = normalisePosition(
            typed, field.kind == FieldKind::Latitude ? Axis::Latitude : Axis::Longitude);
        if (!p)
            return std::nullopt;
        return p->isEmpty() ? QVariant() : QVariant(*p);
    }
    case FieldKind::Date: {
        if (t.isEmpty())
            return QVariant();
        const QDate d = formats.parseShortDate(t);
        return d.isValid() ? std::optional<QVariant>(d) : std::nullopt;
    }
    case FieldKind::Time: {
        if (t.isEmpty())
            return QVariant();
        // Needs the colon: "930" is refused here, unlike the Hhmm kind.
        const QTime time = QTime::fromString(t, QStringLiteral("H:mm"));
        return time.isValid() ? std::optional<QVariant>(time) : std::nullopt;
    }
    case FieldKind::Check:
        // Never refuses: only "Yes", "1" or "true" in any case is true, and anything else,
        // including empty, is false.
        return QVariant(t == QLatin1String("Yes") || t == QLatin1String("1") ||
                        t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    }
    // Kinds not handled above are refused.
    return std::nullopt;
}

bool writesOnSave(WriteWhen when, bool inserting, bool changed)
{
    // On an edit of an existing row, Changed writes only if the user touched the field, and
    // OnInsert never writes.
    switch (when) {
    case WriteWhen::Always:
        return true;
    case WriteWhen::Changed:
        return changed;
    case WriteWhen::OnInsert:
        return inserting;
    }
    return false;
}

QString refusalText(const Field& field, std::optional<LogType> column)
{
    // The field's own message wins over the kind's.
    if (field.refusal)
        return QString::fromUtf8(field.refusal);
    const QString caption = latin(field.caption);
    switch (field.kind) {
    case FieldKind::WholeNumber:
        return QStringLiteral("%1 must be a whole number.").arg(caption);
    case FieldKind::Decimal:
        return QStringLiteral("%1 must be a number.").arg(caption);
    case FieldKind::EngineHours:
        if (column && *column != LogType::Float)
            return QStringLiteral("%1 must be whole hours: the log keeps no decimals here.")
                .arg(caption);
        return QStringLiteral("%1 must be a number of hours.").arg(caption);
    case FieldKind::Money:
        return QStringLiteral("%1 must be an amount of money, with at most four decimals.")
            .arg(caption);
    case FieldKind::Hhmm:
    case FieldKind::Time:
        return QStringLiteral("%1 must be a time of day as hours and minutes, for example 09:30.")
            .arg(caption);
    case FieldKind::Latitude:
        return QStringLiteral("%1 must be degrees (0 to 90), minutes and N or S, for example "
                              "48 07.04 N.")
            .arg(caption);
    case FieldKind::Longitude:
        return QStringLiteral("%1 must be degrees (0 to 180), minutes and E or W, for example "
                              "011 31.00 E.")
            .arg(caption);
    case FieldKind::Date:
        return QStringLiteral("%1 must be a date.").arg(caption);
    default:
        return QStringLiteral("%1 cannot be kept as typed.").arg(caption);
    }
}

std::optional<int> hhmmValue(const QString& typed)
{
    // One or two hour digits, an optional colon, then exactly two minute digits: "930" and "09:30"
    // both give 930, "9:5" is refused, and "2400" is refused by the range check.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2}):?(\\d{2})\\s*$"));
    const QRegularExpressionMatch m = form.match(typed);
    if (!m.hasMatch())
        return std::nullopt;
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    if (h > 23 || min > 59)
        return std::nullopt;
    return h * 100 + min;
}

QString hhmmText(const QVariant& value)
{
    bool ok = false;
    const int v = value.toInt(&ok);
    // Zero, negative values and ones with minutes over 59 or hours over 23 show blank; 930 shows
    // "09:30".
    if (!ok || v <= 0 || v % 100 > 59 || v / 100 > 23)
        return {};
    return QStringLiteral("%1:%2")
        .arg(v / 100, 2, 10, QLatin1Char('0'))
        .arg(v % 100, 2, 10, QLatin1Char('0'));
}

} // namespace hb
