#pragma once

#include "common/RowColour.h"

#include <QDate>

#include <optional>

namespace hb {

class LogConnection;

// How many days ahead a reminder, and a project's goal, come due for the start-up alerts.
inline constexpr int ReminderLeadDays = 3;
inline constexpr int ProjectLeadDays = 7;

// Whether a stored date is a date at all: none, the zero date and the 1 January 1980 an empty
// date box saves are no date, and a row without a date is never due.
bool isSetDate(const QDate& date);

// A reminder's row in the list: due within 3 days yellow, due today or overdue red, completed
// aqua whatever its date; a reminder without a date is not coloured.
RowColour reminderColour(const QDate& due, bool complete, const QDate& today);

// The next date of a recurring reminder: the due date plus the interval in calendar days; none
// for an interval below 1 or a reminder without a date.
std::optional<QDate> nextReminderDate(const QDate& due, int interval);

// Replaces a completed recurring reminder: first adds the next one (due on `next`, with the
// same type, item, description, cost, interval and recurrence, not completed), then deletes the
// completed one when asked; both or neither, in one transaction (the caller's, if one is open).
// Returns the next reminder's key. Throws LogError when either write fails.
qint64 replaceReminder(LogConnection& log, qint64 completedId, const QDate& next,
                       bool deleteCompleted);

} // namespace hb
