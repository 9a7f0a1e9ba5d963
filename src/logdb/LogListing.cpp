/*
 * Builds the SQL that lists a log's rows. listingSql joins the kind filter and the archive filter
 * with "and", then appends the order after orderBy has made its text columns sort without regard
 * to case.
 */
#include "logdb/LogListing.h"

#include "logdb/Schema.h"

#include <QStringList>

namespace hb {

QString orderBy(const QString& table, const QString& order)
{
    // An unknown table gives no column types, so each term passes through with only its spacing
    // tidied.
    const TableDef* t = findLogTable(table);
    QStringList terms;
    for (const QString& term : order.split(u',', Qt::SkipEmptyParts)) {
        QStringList words = term.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const ColumnDef* c = t ? t->column(words.first()) : nullptr;
        const bool text = c && (c->type == LogType::Text || c->type == LogType::Memo);
        // The collation goes right after the column name, before any direction: "Name DESC" on a
        // text column becomes "Name COLLATE hb_nocase DESC". A term that already names a collation
        // is left as written.
        if (text && !term.contains(QLatin1String("COLLATE"), Qt::CaseInsensitive))
            words.insert(1, QStringLiteral("COLLATE hb_nocase"));
        terms << words.join(u' ');
    }
    return terms.join(QLatin1String(", "));
}

QString listingSql(const LogListing& listing, Archive archive, int kind)
{
    const QString table = QString::fromLatin1(listing.table);
    QStringList conditions;
    if (listing.kindColumn)
        conditions << QStringLiteral("%1 = %2").arg(QLatin1String(listing.kindColumn)).arg(kind);
    if (archive == Archive::Hidden)
        conditions << QStringLiteral("Archived = 0");
    QString sql = QLatin1String("select * from ") + table;
    if (!conditions.isEmpty())
        sql += QLatin1String(" where ") + conditions.join(QLatin1String(" and "));
    if (listing.order)
        sql += QLatin1String(" order by ") + orderBy(table, QString::fromLatin1(listing.order));
    return sql;
}

} // namespace hb
