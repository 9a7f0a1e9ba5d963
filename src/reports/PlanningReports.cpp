/*
 * Defines three table reports, for projects, a shopping list and reminders. Each builds a
 * TableSpec of columns and a summary, then hands it to layTable together with the rows and
 * environment. Each column gives a header, a width, a function from a row to cell text and an
 * optional alignment. Values, built from the environment's formats, supplies most of those cell
 * functions by field name.
 */
#include "reports/ReportLayouts.h"

#include "reports/ReportTable.h"
#include "reports/ReportValues.h"

namespace hb::reports {

void layProjects(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    TableSpec spec;
    spec.columns = {{QStringLiteral("Submit Date:"), 9, v.date("SubDT")},
                    {QStringLiteral("Goal Date:"), 9, v.date("GoalDT")},
                    {QStringLiteral("Project Title & Notes:"), 34,
                     [](const Ref& r) {
                         // Title and notes share one cell: the notes go on a line under the title,
                         // and a project without notes shows only its title.
                         const QString notes = r.text(QStringLiteral("Notes"));
                         return notes.isEmpty() ? r.text(QStringLiteral("Title"))
                                                : r.text(QStringLiteral("Title")) + u'\n' + notes;
                     }},
                    {QStringLiteral("Priority:"), 7, v.whole("Priority"), Qt::AlignRight},
                    {QStringLiteral("Start Date:"), 9, v.date("StartDt")},
                    {QStringLiteral("End Date:"), 9, v.date("EndDt")},
                    {QStringLiteral("Catagory:"), 13, v.text("ProjCatagory")},
                    {QStringLiteral("Completed:"), 9, v.yesNo("Complete")}};
    // Counts rows whose Complete field is true and takes the rest as pending; e.g. 10 rows with 4
    // complete give 4 and 6.
    spec.summary = [](const Rows& rows) {
        int done = 0;
        for (int i = 0; i < rows.size(); ++i)
            done += rows.at(i).boolean(QStringLiteral("Complete")) ? 1 : 0;
        return std::vector<SummaryLine>{
            {QStringLiteral("Tasks Complete:"), QString::number(done)},
            {QStringLiteral("Tasks Pending:"), QString::number(rows.size() - done)}};
    };
    layTable(doc, QStringLiteral("Projects"), spec, rows, env);
}

void layShopping(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    TableSpec spec;
    // The shopping list and reminders both turn titleBox off; projects keeps the spec's default.
    spec.titleBox = false;
    spec.columns = {{QStringLiteral("Item"), 22, v.text("ItemName")},
                    {QStringLiteral("Description"), 24, v.text("Description")},
                    {QStringLiteral("Item Size"), 16, v.text("ItemSize")},
                    {QStringLiteral("Quantity"), 9, v.whole("NumItems"), Qt::AlignRight},
                    {QStringLiteral("Vendor"), 22, v.text("Vendor")}};
    spec.summary = countOf(QStringLiteral("Total Items:"));
    layTable(doc, QStringLiteral("Shopping List"), spec, rows, env);
}

void layReminders(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    TableSpec spec;
    spec.titleBox = false;
    // Reminders are laid out portrait, while the other two reports keep the spec's default
    // orientation.
    spec.orientation = QPageLayout::Portrait;
    spec.columns = {{QStringLiteral("Date"), 12, v.date("RemDate")},
                    {QStringLiteral("Type of Reminder"), 20, v.text("RemType")},
                    {QStringLiteral("Item"), 22, v.text("RemItem")},
                    {QStringLiteral("Description"), 24, v.text("RemDesc")},
                    {QStringLiteral("Cost"), 13, v.money("RemCost"), Qt::AlignRight}};
    // Sums RemCost over every row and formats the sum as money. The lambda holds env.formats by
    // reference, so the environment must outlive every call of the summary.
    spec.summary = [&f = env.formats](const Rows& rows) {
        return std::vector<SummaryLine>{
            {QStringLiteral("Total Cost"), moneyText(sumMoney(rows, "RemCost"), f), 4}};
    };
    layTable(doc, QStringLiteral("Reminders"), spec, rows, env);
}

} // namespace hb::reports
