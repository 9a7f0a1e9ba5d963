/*
 * Builds the maintenance and scheduled maintenance reports. Each one describes its table as a
 * TableSpec and hands it to layTable with the rows and environment. A spec gives captioned columns
 * with a value function per row and an optional alignment, a memo field, and a summary line that
 * totals the cost. The scheduled report adds three due columns computed by schedDue, a "NOT DONE"
 * date for rows not yet done, and a subline with supplier and part number.
 */
#include "reports/ReportLayouts.h"

#include "reports/ReportTable.h"
#include "reports/ReportValues.h"

namespace hb::reports {

void layMaint(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    TableSpec spec;
    spec.heading = QStringLiteral("Maintenance");
    spec.columns = {{QStringLiteral("Date"), 10, v.date("MaintDT")},
                    {QStringLiteral("EngHrs"), 7, v.blankZero("EngHrs"), Qt::AlignRight},
                    {QStringLiteral("Description"), 22, v.text("Description")},
                    {QStringLiteral("Component"), 17, v.text("VesselSys")},
                    {QStringLiteral("Cost"), 11, v.money("Cost"), Qt::AlignRight},
                    {QStringLiteral("Supplier"), 19, v.text("Maint_Supplier")},
                    {QStringLiteral("Part Number"), 14, v.text("Maint_PartNo")}};
    spec.memo = v.text("Notes");
    // The summary is computed from the rows it is handed, summing Cost and formatting the total as
    // money with the report's formats.
    spec.summary = [&f = env.formats](const Rows& rows) {
        return std::vector<SummaryLine>{
            {QStringLiteral("Total Maint. Expenses:"), moneyText(sumMoney(rows, "Cost"), f), 4}};
    };
    layTable(doc, QStringLiteral("Maintenance Report"), spec, rows, env);
}

void laySchedMaint(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    const Formats& f = env.formats;
    // Called separately by each of the three due columns, so schedDue runs three times for every
    // row.
    const auto due = [&f](const Ref& r) {
        return schedDue(r.text(QStringLiteral("Sched_IntervalType")),
                        r.integer(QStringLiteral("Sched_MaintInt")),
                        r.integer(QStringLiteral("Sched_DateInterval")),
                        r.integer(QStringLiteral("Sched_NxtHrs")),
                        r.date(QStringLiteral("Sched_NxtDate")), f);
    };
    TableSpec spec;
    spec.heading = QStringLiteral("Maintenance");
    spec.columns = {
        {QStringLiteral("Date"), 9,
         [&f](const Ref& r) {
             // A missing or invalid maintenance date prints "NOT DONE" instead of a blank date.
             const QDate done = r.date(QStringLiteral("Sched_MaintDT"));
             return done.isValid() ? dateText(done, f) : QStringLiteral("NOT DONE");
         }},
        {QStringLiteral("EngHrs"), 6, v.blankZero("Sched_EngHrs"), Qt::AlignRight},
        {QStringLiteral("Description"), 20, v.text("Sched_Description")},
        {QStringLiteral("Component"), 15, v.text("Sched_VesselSys")},
        {QStringLiteral("Cost"), 10, v.money("Sched_Cost"), Qt::AlignRight},
        {QStringLiteral("Int. Type"), 6, v.text("Sched_IntervalType")},
        {QStringLiteral("Interval"), 13, [due](const Ref& r) { return due(r).interval; }},
        {QStringLiteral("Next Hrs"), 7, [due](const Ref& r) { return due(r).nextHours; },
         Qt::AlignRight},
        {QStringLiteral("Next Date"), 9, [due](const Ref& r) { return due(r).nextDate; }}};
    // This line is printed under each row; both labels appear even when their fields are empty.
    spec.subline = [](const Ref& r) {
        QStringList parts;
        parts << QStringLiteral("Supplier: ") + r.text(QStringLiteral("Sched_Supplier"))
              << QStringLiteral("Part Number: ") + r.text(QStringLiteral("Sched_PartNo"));
        return parts.join(QLatin1String("      "));
    };
    spec.memo = v.text("Sched_Notes");
    spec.summary = [&f](const Rows& rows) {
        return std::vector<SummaryLine>{{QStringLiteral("Total Maint. Expenses:"),
                                         moneyText(sumMoney(rows, "Sched_Cost"), f), 4}};
    };
    layTable(doc, QStringLiteral("Scheduled Maintenance Report"), spec, rows, env);
}

} // namespace hb::reports
