/*
 * Reads rows from the log through one forward-only helper. run prepares, binds and executes the
 * statement, then copies each row into a list and passes it on until its callback returns false.
 * selectRows keeps every row and selectFirst stops after one; scalar and exists build on
 * selectFirst, so a refused statement throws from each of them.
 */
#include "logdb/LogQuery.h"

#include "logdb/LogError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace hb {

namespace {

// Runs the statement and hands each row to `take` until it returns false.
template <class Take>
void run(LogConnection& log, const QString& sql, const Params& params, Take take)
{
    QSqlQuery q(log.database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw LogError::fromEngine(log.handle(), LogConnection::engineText(q.lastError()));
    LogConnection::bind(q, params);
    if (!q.exec())
        throw LogError::fromEngine(log.handle(), LogConnection::engineText(q.lastError()));
    // The column count is read once from the result's record, so each row's list is reserved at
    // full size.
    const int columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        if (!take(std::move(row)))
            break;
    }
}

} // namespace

std::vector<QVariantList> selectRows(LogConnection& log, const QString& sql, const Params& params)
{
    std::vector<QVariantList> rows;
    run(log, sql, params, [&rows](QVariantList row) {
        rows.push_back(std::move(row));
        return true;
    });
    return rows;
}

std::optional<QVariantList> selectFirst(LogConnection& log, const QString& sql,
                                        const Params& params)
{
    std::optional<QVariantList> first;
    run(log, sql, params, [&first](QVariantList row) {
        first = std::move(row);
        return false;
    });
    return first;
}

QVariant scalar(LogConnection& log, const QString& sql, const Params& params)
{
    const std::optional<QVariantList> row = selectFirst(log, sql, params);
    // A row without columns also gives an invalid value.
    return row && !row->isEmpty() ? row->front() : QVariant();
}

bool exists(LogConnection& log, const QString& sql, const Params& params)
{
    return selectFirst(log, sql, params).has_value();
}

} // namespace hb
