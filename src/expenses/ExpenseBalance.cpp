#include "expenses/ExpenseBalance.h"

#include "logdb/LogConnection.h"
#include "logdb/LogQuery.h"

namespace hb {

namespace {

// The span as a condition on the stored date text ("YYYY-MM-DD", perhaps with a time): from
// the first day to before the day after the last, so that a time of day on the last day counts.
QString spanCondition(const std::optional<DateSpan>& span, Params& params)
{
    if (!span)
        return {};
    params.insert(QStringLiteral(":from"), span->from.toString(Qt::ISODate));
    params.insert(QStringLiteral(":to"), span->to.addDays(1).toString(Qt::ISODate));
    return QStringLiteral(" where ExpDate >= :from and ExpDate < :to");
}

Money units(const QVariant& value)
{
    return Money::fromUnits(value.toLongLong());
}

} // namespace

const std::vector<SpanEntry>& balanceSpans()
{
    static const std::vector<SpanEntry> spans{
        {BalanceSpan::AllYears, "All Years"},
        {BalanceSpan::ThisYear, "This Year"},
        {BalanceSpan::LastYear, "Last Year"},
        {BalanceSpan::LastThreeYearsToDate, "Last 3 Years to date"},
    };
    return spans;
}

std::optional<DateSpan> spanDates(BalanceSpan span, const QDate& today)
{
    const int year = today.year();
    switch (span) {
    case BalanceSpan::AllYears:
        return std::nullopt;
    case BalanceSpan::ThisYear:
        return DateSpan{QDate(year, 1, 1), today};
    case BalanceSpan::LastYear:
        return DateSpan{QDate(year - 1, 1, 1), QDate(year - 1, 12, 31)};
    case BalanceSpan::LastThreeYearsToDate:
        return DateSpan{QDate(year - 3, 1, 1), today};
    }
    return std::nullopt;
}

Balance expenseBalance(LogConnection& log, const std::optional<DateSpan>& span)
{
    Params params;
    const QString where = spanCondition(span, params);
    const auto row = selectFirst(
        log, QStringLiteral("select sum(ExpPayAmt), sum(ExpIncAmt) from Expenses") + where, params);
    // sum() of integers is exact (and an empty sum is null, counted as 0).
    return row ? Balance{units(row->at(0)), units(row->at(1))} : Balance{};
}

std::vector<CategoryTotal> categoryTotals(LogConnection& log, const std::optional<DateSpan>& span)
{
    Params params;
    const QString where = spanCondition(span, params);
    std::vector<CategoryTotal> totals;
    for (const QVariantList& row :
         selectRows(log,
                    QStringLiteral("select coalesce(ExpCat, ''), sum(ExpPayAmt), sum(ExpIncAmt) "
                                   "from Expenses") +
                        where + QStringLiteral(" group by ExpCat order by sum(ExpPayAmt) desc, 1"),
                    params))
        totals.push_back({row.at(0).toString(), units(row.at(1)), units(row.at(2))});
    return totals;
}

} // namespace hb
