#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace hb {

// For "select * from <table>", alone or with "where", "order by" or "limit" after it: the same
// statement with its columns named, those marked `leftOut` read as NULL in their places. It
// yields the same rows in the same order with the same columns, without reading the values left
// out. `columns` are the columns "*" stands for, in order. Empty when the statement is not of
// that form (a join, an alias, a compound select...) or names another table.
QString selectLeavingOut(const QString& sql, const QString& table, const QStringList& columns,
                         const std::vector<bool>& leftOut);

} // namespace hb
