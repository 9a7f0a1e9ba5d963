#pragma once

#include "logdb/Schema.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>

#include <optional>
#include <vector>

namespace hb {

// The order of a record set's rows by its sort columns: nulls first, numbers by value, text
// without regard to case (every letter, not only A to Z); earlier columns decide first.

struct SortColumn
{
    int column;
    bool descending;
    bool numeric;
};

// Whether a column of this type sorts by number rather than by text.
bool sortsByNumber(std::optional<LogType> type);

// What one value sorts by.
struct SortKey
{
    bool isNull = false;
    double number = 0;
    QByteArray text; // case-folded UTF-8
};

// The key of a value; `numeric` as its sort column.
SortKey sortKey(const QVariant& value, bool numeric);
// The key of a text kept as UTF-8 (never null).
SortKey sortKey(QByteArrayView text);

// Negative, zero or positive as `a` sorts before, with or after `b` in one column.
int compareKeys(const SortKey& a, const SortKey& b, bool numeric);

// Compares two rows by the sort columns, negative, zero or positive as `a` comes before, with
// or after `b`. `key(row, i)` gives the row's key for the i-th sort column; it is asked only
// for the columns needed to decide, the first row's before the second's.
template <typename KeyOf>
int compareRows(const std::vector<SortColumn>& columns, int a, int b, const KeyOf& key)
{
    for (size_t i = 0; i < columns.size(); ++i) {
        const SortKey& x = key(a, i);
        const SortKey& y = key(b, i);
        const int c = compareKeys(x, y, columns[i].numeric);
        if (c != 0)
            return columns[i].descending ? -c : c;
    }
    return 0;
}

} // namespace hb
