/*
 * Gives a machine's hours for scheduling. The engines read the end figures from the vessel record,
 * and give 0 when there is no record. The generator sets and the watermaker sum their usage up to
 * `now`. `generatorHours` adds the two generator sets together.
 */
#include "machinery/MachineHours.h"

#include "logdb/LogConnection.h"
#include "machinery/UsageRules.h"

namespace hb {

double machineHours(LogConnection& log, Machine machine, const QDateTime& now)
{
    switch (machine) {
    case Machine::Engine1:
    case Machine::Engine2: {
        const std::optional<VesselHours> hours = readEngineHours(log);
        if (!hours)
            return 0;
        return machine == Machine::Engine1 ? hours->end1 : hours->end2;
    }
    case Machine::Generator1:
    case Machine::Generator2:
    case Machine::WaterMaker:
        return usageSums(log, machine).hoursAt(now);
    }
    // Reached only for a `Machine` value outside the cases listed in the switch.
    return 0;
}

double generatorHours(LogConnection& log, const QDateTime& now)
{
    return machineHours(log, Machine::Generator1, now) +
           machineHours(log, Machine::Generator2, now);
}

} // namespace hb
