/*
 * Lays out the expense register as one table, each row showing date, type, payee, payment,
 * deposit, category and memo. Below the rows it prints total payments, total deposits and their
 * difference. Column values come from Values helpers bound to the environment's formats, and
 * layTable places everything.
 */
#include "reports/ReportLayouts.h"

#include "reports/ReportTable.h"
#include "reports/ReportValues.h"

namespace hb::reports {

void layExpenses(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    TableSpec spec;
    spec.columns = {{QStringLiteral("Date"), 10, v.date("ExpDate")},
                    {QStringLiteral("Type"), 10, v.text("ExpType")},
                    {QStringLiteral("Payee/Payor"), 24, v.text("ExpPay")},
                    {QStringLiteral("Payment"), 11, v.money("ExpPayAmt"), Qt::AlignRight},
                    {QStringLiteral("Deposit"), 11, v.money("ExpIncAmt"), Qt::AlignRight},
                    {QStringLiteral("Catagory"), 16, v.text("ExpCat")},
                    {QStringLiteral("Memo"), 22, v.text("ExpMemo")}};
    // env.formats is captured by reference, so env must still be alive whenever the summary runs.
    // The balance is deposits minus payments: payments of 150.00 and deposits of 200.00 give
    // 50.00.
    spec.summary = [&f = env.formats](const Rows& rows) {
        const Money paid = sumMoney(rows, "ExpPayAmt");
        const Money received = sumMoney(rows, "ExpIncAmt");
        return std::vector<SummaryLine>{
            {QStringLiteral("Total Payments:"), moneyText(paid, f), 3},
            {QStringLiteral("Total Deposits:"), moneyText(received, f), 4},
            {QStringLiteral("Ending Balance:"), moneyText(received - paid, f), 4}};
    };
    layTable(doc, QStringLiteral("Expense Summary and Register"), spec, rows, env);
}

} // namespace hb::reports
