#pragma once

#include "common/Money.h"

#include <QDate>
#include <QString>

namespace hb {

class LogConnection;

// What a log that has just saved a cost hands to the expense log: a payment proposed for the
// expense entry dialog.
struct ExpenseHandOff
{
    QDate date;
    QString category; // "FUEL", "MAINTENANCE"
    QString payType;  // "CASH"
    QString payee;    // the supplier or the fuel stop's place
    QString memo;     // the part number; empty for fuel
    Money amount;     // paid out
};

// The hand-offs of the logs that offer one; none is offered for a cost of 0 or less.
ExpenseHandOff fuelHandOff(const QDate& date, const QString& place, Money cost);
ExpenseHandOff maintenanceHandOff(const QDate& date, const QString& supplier,
                                  const QString& partNumber, Money cost);
inline bool offersHandOff(Money cost)
{
    return cost > Money();
}

// Adds a payment to the expense log in one statement and returns its key. Throws LogError
// with a text for the user when the log refuses it.
qint64 addExpense(LogConnection& log, const ExpenseHandOff& payment);

} // namespace hb
