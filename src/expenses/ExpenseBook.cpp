/*
 * Builds the payments the fuel and maintenance logs propose to the expense log, and writes one
 * into the Expenses table, returning its key.
 */
#include "expenses/ExpenseBook.h"

#include "logdb/LogConnection.h"
#include "logdb/LogQuery.h"

namespace hb {

ExpenseHandOff fuelHandOff(const QDate& date, const QString& place, Money cost)
{
    // A fuel stop is paid in cash to the place, with no memo.
    return {date, QStringLiteral("FUEL"), QStringLiteral("CASH"), place, QString(), cost};
}

ExpenseHandOff maintenanceHandOff(const QDate& date, const QString& supplier,
                                  const QString& partNumber, Money cost)
{
    return {date, QStringLiteral("MAINTENANCE"), QStringLiteral("CASH"), supplier, partNumber,
            cost};
}

qint64 addExpense(LogConnection& log, const ExpenseHandOff& payment)
{
    // Only payment columns are written; the amount goes in as Money's integer units.
    log.exec(QStringLiteral("insert into Expenses (ExpDate, ExpType, ExpPay, ExpPayAmt, ExpCat, "
                            "ExpMemo) values (:date, :type, :payee, :amount, :category, :memo)"),
             {{QStringLiteral(":date"), payment.date},
              {QStringLiteral(":type"), payment.payType},
              {QStringLiteral(":payee"), payment.payee},
              {QStringLiteral(":amount"), payment.amount.units()},
              {QStringLiteral(":category"), payment.category},
              {QStringLiteral(":memo"), payment.memo}});
    // Read right after the insert on the same connection, which gives the new row's key.
    return scalar(log, QStringLiteral("select last_insert_rowid()")).toLongLong();
}

} // namespace hb
