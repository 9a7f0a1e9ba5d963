/*
 * Writes the starting hours entered on the starting-hours dialog. Each unit given a value gets one
 * length run of that many hours, dated `hours.date`. Units left empty are skipped, and all the
 * writes share one transaction.
 */
#include "machinery/StartingHours.h"

#include "logdb/LogConnection.h"
#include "machinery/UsageRules.h"

namespace hb {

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
        addLengthRun(log, machine, hours.date, *start);
    }
    tx.commit();
}

} // namespace hb
