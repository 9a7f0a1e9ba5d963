/*
 * Builds the select statements that page lists run: the search window's narrowed query with named
 * parameters, and the normal and Show All lists filtered on the Archived column. It also gives the
 * sort text a click on a column title asks for. User input is bound as parameters; table, column
 * and order names are written into the statement text.
 */
#include "pages/Selection.h"

#include "logdb/Schema.h"

#include <QStringList>

namespace hb {

SearchPlan buildSearch(const SearchBase& base, const SearchSpec& spec, const SearchInput& input)
{
    SearchPlan plan;
    bool entered = false;
    // The base condition is put in parentheses, so an "or" inside it cannot mix with the
    // conditions joined by "and".
    QStringList where{QLatin1Char('(') + base.condition + QLatin1Char(')')};
    QVariantMap params;
    if (!base.kindColumn.isEmpty()) {
        where << base.kindColumn + QLatin1String(" = :kind");
        params.insert(QStringLiteral(":kind"), base.kind);
    }
    QString order;
    // Each loop stops at the shorter of the page's offer and the input, so input beyond what the
    // page offers is ignored. Parameters are numbered by position: the second range binds :from2
    // and :to2 even when the first range is off.
    for (size_t i = 0; i < spec.ranges.size() && i < input.ranges.size(); ++i) {
        const SearchInput::Range& r = input.ranges[i];
        if (!r.on)
            continue;
        // A range that starts before the earliest date or ends before it starts is no search.
        if (!r.from.isValid() || !r.to.isValid() || r.from < EarliestSearchDate || r.to < r.from)
            return {};
        entered = true;
        const QString column = QString::fromLatin1(spec.ranges[i].column);
        const QString from = QStringLiteral(":from%1").arg(i + 1);
        const QString to = QStringLiteral(":to%1").arg(i + 1);
        where << QStringLiteral("(date(%1) >= %2 and date(%1) <= %3)").arg(column, from, to);
        params.insert(from, r.from);
        params.insert(to, r.to);
        // Only the range at index 0 supplies the order, and a base order set below replaces it.
        if (i == 0)
            order = column;
    }
    for (size_t i = 0; i < spec.criteria.size() && i < input.criteria.size(); ++i) {
        const QString text = input.criteria[i];
        if (text.isEmpty())
            continue;
        entered = true;
        const QString name = QStringLiteral(":text%1").arg(i + 1);
        where << QStringLiteral("hb_contains(%1, %2)")
                     .arg(QString::fromLatin1(spec.criteria[i].column), name);
        params.insert(name, text);
    }
    // When no range is ticked and no criterion typed, the result is also the ShowAll plan.
    if (!entered)
        return {};
    if (!base.order.isEmpty())
        order = base.order;
    plan.outcome = SearchPlan::Outcome::Narrowed;
    // For example, with condition "Expense_ID > 0", the first range on column D and the second
    // criterion on column T, the statement reads: select * from the table where (Expense_ID > 0)
    // and (date(D) >= :from1 and date(D) <= :to1) and hb_contains(T, :text2) order by D.
    plan.selection.sql = QLatin1String("select * from ") + base.table + QLatin1String(" where ") +
                         where.join(QLatin1String(" and "));
    if (!order.isEmpty())
        plan.selection.sql += QLatin1String(" order by ") + order;
    plan.selection.params = params;
    return plan;
}

Selection normalSelection(const QString& table, const QString& order)
{
    QString sql =
        QLatin1String("select * from ") + table + QLatin1String(" where Archived = False");
    if (!order.isEmpty())
        sql += QLatin1String(" order by ") + orderBy(table, order);
    return {sql, {}};
}

Selection showAllSelection(const QString& table, bool all, const QString& order)
{
    QString sql = QLatin1String("select * from ") + table +
                  (all ? QLatin1String(" where (Archived = True or Archived = False)")
                       : QLatin1String(" where (Archived = False)"));
    if (!order.isEmpty())
        sql += QLatin1String(" order by ") + orderBy(table, order);
    return {sql, {}};
}

QString toggledSort(const QString& currentSortText, const QString& column)
{
    // The first word of the sort text is its column: "ExpPay" is not "ExpPayAmt".
    const QStringList words = currentSortText.simplified().split(u' ', Qt::SkipEmptyParts);
    const bool sameColumn =
        !words.isEmpty() && words.first().compare(column, Qt::CaseInsensitive) == 0;
    // " DESC" is looked for anywhere in the text, in any case. So "ExpPay ASC" with ExpPay gives
    // "ExpPay DESC", while "ExpPay DESC", another column or an empty sort gives ascending.
    const bool descending = currentSortText.contains(QLatin1String(" DESC"), Qt::CaseInsensitive);
    return column + (sameColumn && !descending ? QLatin1String(" DESC") : QLatin1String(" ASC"));
}

} // namespace hb
