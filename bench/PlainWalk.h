#pragma once

// The reference the record set is measured against: a select walked through the sqlite3 C API
// on a connection of its own (with the function and collation the log's selects use), every
// value of every row read once, nothing kept.

#include "logdb/LogConnection.h"
#include "logdb/TextMatch.h"

#include <QElapsedTimer>
#include <QString>
#include <QVariantMap>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>

namespace hb {

struct PlainWalk
{
    double ms = 0;
    int rows = 0;
};

inline PlainWalk plainWalk(const QString& path, const QString& sql, const QVariantMap& params = {})
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    addTextMatchFunction(db); // the searches' function and the lists' collation
    PlainWalk walk;
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr);
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QByteArray name = (it.key().startsWith(u':') ? it.key() : u':' + it.key()).toUtf8();
        const int at = sqlite3_bind_parameter_index(st, name.constData());
        const QVariant v = LogConnection::toStorage(it.value());
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(st, at, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(st, at, v.toDouble());
        else
            sqlite3_bind_text(st, at, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    const int columns = sqlite3_column_count(st);
    long sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                sink += sqlite3_column_int64(st, c);
                break;
            case SQLITE_FLOAT:
                sink += long(sqlite3_column_double(st, c));
                break;
            case SQLITE_TEXT:
                sink += long(sqlite3_column_bytes(st, c)) + (sqlite3_column_text(st, c) ? 1 : 0);
                break;
            default:
                break;
            }
        }
        ++walk.rows;
    }
    sqlite3_finalize(st);
    walk.ms = double(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    Q_UNUSED(sink);
    return walk;
}

// The median of three walks after one that warms the file cache.
inline PlainWalk medianPlainWalk(const QString& path, const QString& sql,
                                 const QVariantMap& params = {})
{
    plainWalk(path, sql, params);
    PlainWalk w[3] = {plainWalk(path, sql, params), plainWalk(path, sql, params),
                      plainWalk(path, sql, params)};
    std::sort(std::begin(w), std::end(w),
              [](const PlainWalk& a, const PlainWalk& b) { return a.ms < b.ms; });
    return w[1];
}

} // namespace hb
