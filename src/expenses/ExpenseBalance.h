#pragma once

#include "common/Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace hb {

class LogConnection;

// The spans the expense log's balance is shown for ("Show Balance For").
enum class BalanceSpan { AllYears, ThisYear, LastYear, LastThreeYearsToDate };

struct SpanEntry
{
    BalanceSpan span;
    const char* caption;
};
// The entries of "Show Balance For", in order.
const std::vector<SpanEntry>& balanceSpans();

// The first and last day a span counts, both included; none for "All Years". "Today" is the
// user's own day (the clock's, not the database's UTC date).
struct DateSpan
{
    QDate from, to;
    bool operator==(const DateSpan&) const = default;
};
std::optional<DateSpan> spanDates(BalanceSpan span, const QDate& today);

// The sums over a span, exact to the ten-thousandth.
struct Balance
{
    Money payments;
    Money income;
    Money balance() const { return income - payments; }
};
Balance expenseBalance(LogConnection& log, const std::optional<DateSpan>& span);

// The payments and income of each category over a span, the largest payments first; rows
// without a category come under an empty name. Together they make the span's balance.
struct CategoryTotal
{
    QString category;
    Money payments;
    Money income;
};
std::vector<CategoryTotal> categoryTotals(LogConnection& log, const std::optional<DateSpan>& span);

} // namespace hb
