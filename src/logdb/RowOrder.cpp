/*
 * Turns single values into SortKeys and orders keys within one column; compareRows chains these
 * column by column. Each key is built once: null is flagged, numeric columns keep a double and
 * text keeps case-folded UTF-8, so later comparisons need no folding.
 */
#include "logdb/RowOrder.h"

#include <QString>

namespace hb {

namespace {

// A text as a key that sorts without regard to case: ASCII folded in place, other text
// case-folded by Unicode rules.
QByteArray foldedKey(QByteArray bytes)
{
    // Only text with no byte at 0x80 or above is folded in place; one such byte sends the whole
    // text through QString.
    bool ascii = true;
    for (const char c : std::as_const(bytes)) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (!ascii)
        return QString::fromUtf8(bytes).toCaseFolded().toUtf8();
    for (char& c : bytes) {
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
    }
    return bytes;
}

} // namespace

bool sortsByNumber(std::optional<LogType> t)
{
    if (!t)
        return false;
    switch (*t) {
    case LogType::Counter:
    case LogType::SmallInt:
    case LogType::Integer:
    case LogType::Float:
    case LogType::Currency:
    case LogType::YesNo:
        return true;
    default:
        return false;
    }
}

SortKey sortKey(const QVariant& value, bool numeric)
{
    SortKey key;
    key.isNull = value.isNull();
    if (key.isNull)
        return key;
    if (numeric)
        key.number = value.toDouble();
    else
        key.text = foldedKey(value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                                     : value.toString().toUtf8());
    return key;
}

SortKey sortKey(QByteArrayView text)
{
    SortKey key;
    key.text = foldedKey(text.toByteArray());
    return key;
}

int compareKeys(const SortKey& a, const SortKey& b, bool numeric)
{
    // A null sorts before every non-null; two nulls tie and leave the decision to the next sort
    // column.
    if (a.isNull || b.isNull)
        return a.isNull == b.isNull ? 0 : (a.isNull ? -1 : 1);
    if (numeric)
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    const int t = a.text.compare(b.text);
    return t < 0 ? -1 : (t > 0 ? 1 : 0);
}

} // namespace hb
