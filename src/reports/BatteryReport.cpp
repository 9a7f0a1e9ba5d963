/*
 * Lays out the battery report as one table of seven columns, with a summary line giving the
 * average voltage.
 */
#include "reports/ReportLayouts.h"

#include "reports/ReportTable.h"
#include "reports/ReportValues.h"

namespace hb::reports {

void layBattery(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    TableSpec spec;
    spec.columns = {{QStringLiteral("Bank"), 12, v.text("BankTxt")},
                    {QStringLiteral("Batt Type"), 12, v.text("BattType")},
                    {QStringLiteral("Read Date"), 12, v.date("ReadDt")},
                    {QStringLiteral("Read Time"), 12, v.text("ReadTime")},
                    {QStringLiteral("Voltage"), 10, v.fixed("ReadVolt"), Qt::AlignRight},
                    {QStringLiteral("Charge Date"), 12, v.date("ChargeDt")},
                    {QStringLiteral("Charge Hours"), 10, v.number("ChargeHrs"), Qt::AlignRight}};
    spec.summary = [&f = env.formats](const Rows& rows) {
        Average volts;
        // Rows without a ReadVolt are left out of the average, so readings of 12.4, 12.6 and an
        // empty one give 12.5. With no readings at all, the value is left empty.
        for (int i = 0; i < rows.size(); ++i) {
            if (!rows.at(i).isNull(QStringLiteral("ReadVolt")))
                volts.add(rows.at(i).number(QStringLiteral("ReadVolt")));
        }
        const auto avg = volts.value();
        return std::vector<SummaryLine>{
            {QStringLiteral("Ave. Voltage:"), avg ? fixedText(*avg, f) : QString(), 4}};
    };
    layTable(doc, QStringLiteral("Battery Readings and Charging"), spec, rows, env);
}

} // namespace hb::reports
