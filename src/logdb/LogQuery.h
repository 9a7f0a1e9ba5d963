#pragma once

#include "logdb/LogConnection.h"

#include <QVariant>

#include <optional>
#include <vector>

namespace hb {

// Reading a few values from the log with bound values, for the rules that need no record set.
// A statement the engine refuses throws LogError with the engine's own text; nothing is read
// as "no rows" when it failed.

// Every row of the statement, each as its columns' values in order.
std::vector<QVariantList> selectRows(LogConnection& log, const QString& sql,
                                     const Params& params = {});
// The first row, or none.
std::optional<QVariantList> selectFirst(LogConnection& log, const QString& sql,
                                        const Params& params = {});
// The first column of the first row; invalid when there is no row.
QVariant scalar(LogConnection& log, const QString& sql, const Params& params = {});
// Whether the statement gives a row.
bool exists(LogConnection& log, const QString& sql, const Params& params = {});

} // namespace hb
