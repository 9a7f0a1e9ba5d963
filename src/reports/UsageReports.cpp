/*
 * Generator and watermaker usage share layUsage and differ only in the title, the run and stop
 * date columns and the total caption. Each is a table of run periods, laid two copies side by side
 * on each page. A summary band totals the TotTime column in the grouped number format.
 */
#include "reports/ReportLayouts.h"

#include "reports/ReportTable.h"
#include "reports/ReportValues.h"

namespace hb::reports {

namespace {

// The run times of a machine: two tables side by side on a page.
void layUsage(Document& doc, const QString& title, const char* date, const char* stop,
              const QString& totalCaption, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    TableSpec spec;
    spec.perPage = 2;
    // The weights total 44, so each date column gets 10/44 of the table's width and each time
    // column gets 8/44.
    spec.columns = {{QStringLiteral("Run Date"), 10, v.date(date)},
                    {QStringLiteral("Strt. Time"), 8, v.hhmm("TimeSt")},
                    {QStringLiteral("Stop Date"), 10, v.date(stop)},
                    {QStringLiteral("End Time"), 8, v.hhmm("TimeEnd")},
                    {QStringLiteral("Run Time"), 8, v.grouped("TotTime"), Qt::AlignRight}};
    // `totalCaption` is copied into the function because the summary runs after layUsage has
    // returned.
    spec.summary = [&f = env.formats, totalCaption](const Rows& rows) {
        return std::vector<SummaryLine>{
            {totalCaption, groupedText(sumNumber(rows, "TotTime"), f), 4}};
    };
    layTable(doc, title, spec, rows, env);
}

} // namespace

void layGeneratorUsage(Document& doc, const Rows& rows, const ReportEnv& env)
{
    layUsage(doc, QStringLiteral("Generator Usage"), "GenDt", "GenStopDate",
             QStringLiteral("Total Run Times ="), rows, env);
}

void layWatermakerUsage(Document& doc, const Rows& rows, const ReportEnv& env)
{
    layUsage(doc, QStringLiteral("Watermaker Usage"), "WMDt", "WMStopDate",
             QStringLiteral("Total Run Time ="), rows, env);
}

} // namespace hb::reports
