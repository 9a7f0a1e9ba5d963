#pragma once

#include <QDateTime>
#include <QStringList>

namespace hb {

class Formats;
class LogConnection;

// The start-up alerts: what needs attention, one line each, read from the log on statements of
// their own (no page's rows move). Dates are in the user's short date format.

// Reminders not archived and not completed, due within 3 days of today or overdue, by date:
// "Reminder: " + type + " " + item + " due on " + date.
QStringList reminderAlerts(LogConnection& log, const QDate& today, const Formats& formats);
// Open scheduled items, one line per rule met: hours reached ("Sched. Maint.: Engine " +
// description + " at " + next hours; "Generator" or "Watermaker" for those machines) and a next
// date at most two days away ("Sched. Maint.: " + component + " " + description + " on " +
// date). An item whose hour interval is negative never alerts.
QStringList schedMaintAlerts(LogConnection& log, const QDateTime& now, const Formats& formats);
// Projects not archived and not completed whose goal date is at most 7 days away, by goal date:
// "Project: " + title + " is due on " + date.
QStringList projectAlerts(LogConnection& log, const QDate& today, const Formats& formats);

// All three, reminders first, then scheduled maintenance, then projects. Throws LogError when
// the log cannot be read.
QStringList startupAlerts(LogConnection& log, const QDateTime& now, const Formats& formats);

} // namespace hb
