#include "reports/ReportLayouts.h"

#include "reports/ReportTable.h"
#include "reports/ReportValues.h"

namespace hb::reports {

void layFuel(Document& doc, const Rows& rows, const ReportEnv& env)
{
    const Values v{env.formats};
    TableSpec spec;
    spec.columns = {{QStringLiteral("Fuel Date"), 10, v.date("fuelDate")},
                    {QStringLiteral("Eng Hrs"), 8, v.whole("EngHrs"), Qt::AlignRight},
                    {QStringLiteral("Location"), 28, v.text("Location")},
                    {QStringLiteral("Amount"), 10, v.fixed("Amount"), Qt::AlignRight},
                    {QStringLiteral("Units"), 7, v.text("AmtUnit")},
                    {QStringLiteral("Fill Up?"), 7, v.yesNo("IsFull")},
                    {QStringLiteral("Econ"), 8, v.fixed("Econ"), Qt::AlignRight},
                    {QStringLiteral("Cost"), 12, v.grouped("Cost"), Qt::AlignRight}};
    // Cost is money: print it from the exact amount.
    spec.columns.back().value = [&f = env.formats](const Ref& r) {
        return r.isNull(QStringLiteral("Cost"))
                   ? QString()
                   : groupedText(r.money(QStringLiteral("Cost")).toDouble(), f);
    };
    spec.memo = v.text("Notes");
    spec.summary = [&f = env.formats](const Rows& rows) {
        UnitTotals fuel;
        for (int i = 0; i < rows.size(); ++i)
            fuel.add(rows.at(i).text(QStringLiteral("AmtUnit")),
                     rows.at(i).number(QStringLiteral("Amount")));
        return std::vector<SummaryLine>{
            {QStringLiteral("Totals:"), {}},
            {QStringLiteral("Total Fuel:"), fuel.text(f)},
            {QStringLiteral("Total Cost:"), groupedText(sumMoney(rows, "Cost").toDouble(), f), 7}};
    };
    layTable(doc, QStringLiteral("Fuel Report"), spec, rows, env);
}

} // namespace hb::reports
