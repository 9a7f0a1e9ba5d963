#include "machinery/StartingHours.h"

#include "logdb/LogConnection.h"
#include "logdb/RecordSet.h"
#include "machinery/UsageRules.h"

namespace hb {

namespace {

void addRun(RecordSet& runs, const UsageTable& t, const QDate& date, double hours)
{
    runs.append();
    runs.setValue(t.date, date);
    runs.setValue(t.stopDate, date);
    runs.setValue(QStringLiteral("TimeSt"), 1200);
    runs.setValue(QStringLiteral("TimeEnd"), 1200);
    runs.setValue(QStringLiteral("TotTime"), hours);
    runs.setValue(QStringLiteral("Archived"), false);
    if (t.genSet > 0)
        runs.setValue(QStringLiteral("GenSet"), t.genSet);
    runs.post();
}

} // namespace

void writeStartingHours(LogConnection& log, const LogDialogs::StartingHours& hours)
{
    const std::pair<Machine, std::optional<double>> units[] = {
        {Machine::Generator1, hours.gen1},
        {Machine::Generator2, hours.gen2},
        {Machine::WaterMaker, hours.waterMaker}};
    // All the units' starting hours or none.
    LogConnection::Transaction tx(log);
    for (const auto& [machine, start] : units) {
        if (!start)
            continue;
        const UsageTable& t = usageTable(machine);
        RecordSet runs(log);
        runs.open(QStringLiteral("select * from %1 where 0").arg(t.table));
        addRun(runs, t, hours.date, *start);
    }
    tx.commit();
}

} // namespace hb
