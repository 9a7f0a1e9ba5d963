/*
 * Date rules for reminders: whether a stored date counts, what colour a row gets, and when a
 * recurring reminder comes next. It also holds the single log write that swaps a completed
 * recurring reminder for its successor. The colour and next-date rules both go through isSetDate,
 * so a row without a real date is neither coloured nor rescheduled.
 */
#include "alerts/ReminderRules.h"

#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "logdb/LogQuery.h"

namespace hb {

bool isSetDate(const QDate& date)
{
    // The comparison is strict, so 1 January 1980 itself counts as no date, and so does an invalid
    // QDate.
    return date.isValid() && date > QDate(1980, 1, 1);
}

RowColour reminderColour(const QDate& due, bool complete, const QDate& today)
{
    if (complete)
        return RowColour::Aqua;
    if (!isSetDate(due))
        return RowColour::None;
    // The day count is signed: a reminder due 2 days ago gives -2 and one due tomorrow gives 1.
    // With ReminderLeadDays at 3, days 1 to 3 are yellow and 0 or less is red.
    const qint64 days = today.daysTo(due);
    if (days < 1)
        return RowColour::Red;
    return days <= ReminderLeadDays ? RowColour::Yellow : RowColour::None;
}

std::optional<QDate> nextReminderDate(const QDate& due, int interval)
{
    if (interval < 1 || !isSetDate(due))
        return std::nullopt;
    return due.addDays(interval);
}

qint64 replaceReminder(LogConnection& log, qint64 completedId, const QDate& next,
                       bool deleteCompleted)
{
    // The insert, the key read and the delete all run inside this transaction, which is committed
    // only after all of them have run.
    LogConnection::Transaction together(log);
    const Params params{{QStringLiteral(":id"), completedId}, {QStringLiteral(":next"), next}};
    const int copied = log.exec(
        QStringLiteral("insert into Remind (RemDate, RemType, RemItem, RemDesc, RemCost, "
                       "Rem_DateInt, Rem_Auto, Rem_Complete, Archived) select :next, RemType, "
                       "RemItem, RemDesc, RemCost, Rem_DateInt, Rem_Auto, 0, 0 from Remind where "
                       "Remind_ID = :id"),
        params);
    // The copy selects by key, so a count other than 1 means the completed reminder is gone. The
    // throw comes before commit.
    if (copied != 1)
        throw LogError(QStringLiteral("The next reminder could not be added: the completed one "
                                      "is no longer in the log."));
    // The key is read right after the insert and before the delete, so it is the copied row's key.
    const qint64 added = scalar(log, QStringLiteral("select last_insert_rowid()")).toLongLong();
    if (deleteCompleted)
        log.exec(QStringLiteral("delete from Remind where Remind_ID = :id"),
                 {{QStringLiteral(":id"), completedId}});
    together.commit();
    return added;
}

} // namespace hb
