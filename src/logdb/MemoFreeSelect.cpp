/*
 * Rewrites a plain "select * from <table>" so that the star becomes an explicit column list, with
 * the columns marked `leftOut` replaced by NULL. The statement stays in the same form, so it
 * returns the same rows and the same column positions. An empty string means the statement could
 * not be rewritten.
 */
#include "logdb/MemoFreeSelect.h"

#include <QRegularExpression>

namespace hb {

QString selectLeavingOut(const QString& sql, const QString& table, const QStringList& columns,
                         const std::vector<bool>& leftOut)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*select\s+(\*)\s+from\s+("?)([A-Za-z_][A-Za-z0-9_]*)\2)"
                       R"((\s+(where|order|limit)\b.*)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(sql);
    // The backreference \2 makes an opening double quote around the table name require a closing
    // one. The column list and the flags must match one for one, or nothing is rewritten.
    if (!m.hasMatch() || m.captured(3).compare(table, Qt::CaseInsensitive) != 0 ||
        columns.isEmpty() || size_t(columns.size()) != leftOut.size())
        return {};
    QStringList list;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (leftOut[size_t(i)]) {
            list << QStringLiteral("NULL");
            continue;
        }
        QString name = columns.at(i);
        name.replace(u'"', QLatin1String("\"\""));
        list << u'"' + name + u'"';
    }
    QString narrowed = sql;
    // Only the star is replaced, so any where, order or limit clause stays as it was. For example,
    // "select * from Trips where A>1" with columns A and B, where B is left out, becomes: select
    // "A", NULL from Trips where A>1.
    narrowed.replace(m.capturedStart(1), 1, list.join(QLatin1String(", ")));
    return narrowed;
}

} // namespace hb
