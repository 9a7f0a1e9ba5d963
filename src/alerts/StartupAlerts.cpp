/*
 * Builds the start-up alert lines from the log. Reminders and projects come from direct queries
 * bounded by a date window, and scheduled maintenance comes from alertedSchedItems with the
 * current hours reading. Each function returns its own list, and startupAlerts joins them in a
 * fixed order.
 */
#include "alerts/StartupAlerts.h"

#include "alerts/ReminderRules.h"
#include "common/Formats.h"
#include "logdb/LogQuery.h"
#include "logdb/StoredValues.h"
#include "maint/SchedRules.h"

namespace hb {

namespace {

// Rows dated from the day after 1 January 1980 (earlier dates are no date) up to `last`; the
// stored date may carry a time.
Params dateRange(const QDate& last)
{
    // The window is half-open: :after is the day after `last`, so a value with a time on that last
    // day still matches "< :after". With today 10 May and 3 lead days, :after is 14 May and rows
    // up to 13 May at any time are taken. :first skips 1 January 1980 and earlier.
    return {{QStringLiteral(":first"), QDate(1980, 1, 2)},
            {QStringLiteral(":after"), last.addDays(1)}};
}

QString machineName(Machine machine)
{
    switch (machine) {
    case Machine::Engine1:
    case Machine::Engine2:
        return QStringLiteral("Engine");
    case Machine::Generator1:
    case Machine::Generator2:
        return QStringLiteral("Generator");
    case Machine::WaterMaker:
        return QStringLiteral("Watermaker");
    }
    // Reached only for a value outside the listed machines, and gives an empty name.
    return {};
}

} // namespace

QStringList reminderAlerts(LogConnection& log, const QDate& today, const Formats& formats)
{
    // coalesce treats a null Archived or Rem_Complete as 0, so those rows still alert. Overdue
    // rows are included because only the 1980 floor bounds the start.
    const auto rows = selectRows(
        log,
        QStringLiteral("select RemType, RemItem, RemDate from Remind where coalesce(Archived, 0) "
                       "= 0 and coalesce(Rem_Complete, 0) = 0 and RemDate >= :first and RemDate "
                       "< :after order by RemDate, Remind_ID"),
        dateRange(today.addDays(ReminderLeadDays)));
    QStringList lines;
    for (const QVariantList& r : rows) {
        lines << QStringLiteral("Reminder: ") + r.at(0).toString() + u' ' + r.at(1).toString() +
                     QStringLiteral(" due on ") +
                     formats.shortDate(storage::date(r.at(2).toString()));
    }
    return lines;
}

QStringList schedMaintAlerts(LogConnection& log, const QDateTime& now, const Formats& formats)
{
    QStringList lines;
    for (const auto& [item, due] : alertedSchedItems(log, readHoursNow(log, now), now.date())) {
        // An item may give two lines, one per rule. The hours line needs a machine and a
        // next-hours value; the date line needs a set next date.
        if (due.alertByHours && due.machine && item.nextHours)
            lines << QStringLiteral("Sched. Maint.: ") + machineName(*due.machine) + u' ' +
                         item.description + QStringLiteral(" at ") +
                         QString::number(*item.nextHours);
        if (due.alertByDate && item.nextDate && isSetDate(*item.nextDate))
            lines << QStringLiteral("Sched. Maint.: ") + item.component + u' ' + item.description +
                         QStringLiteral(" on ") + formats.shortDate(*item.nextDate);
    }
    return lines;
}

QStringList projectAlerts(LogConnection& log, const QDate& today, const Formats& formats)
{
    const auto rows = selectRows(
        log,
        QStringLiteral("select Title, GoalDT from Project where coalesce(Archived, 0) = 0 and "
                       "coalesce(Complete, 0) = 0 and GoalDT >= :first and GoalDT < :after order "
                       "by GoalDT, Proj_ID"),
        dateRange(today.addDays(ProjectLeadDays)));
    QStringList lines;
    for (const QVariantList& r : rows) {
        lines << QStringLiteral("Project: ") + r.at(0).toString() + QStringLiteral(" is due on ") +
                     formats.shortDate(storage::date(r.at(1).toString()));
    }
    return lines;
}

QStringList startupAlerts(LogConnection& log, const QDateTime& now, const Formats& formats)
{
    const QDate today = now.date();
    // The queries run in turn, and a LogError from any of them ends the whole call.
    return reminderAlerts(log, today, formats) + schedMaintAlerts(log, now, formats) +
           projectAlerts(log, today, formats);
}

} // namespace hb
