#include "machinery/MachineHours.h"

#include "logdb/LogConnection.h"
#include "logdb/LogQuery.h"
#include "machinery/UsageTime.h"

namespace hb {

namespace {

// One usage table's runs: the finished runs' total and the running time of the runs without a
// stop date. `where` narrows the rows (a generator set); it is never the user's text.
double usageHours(LogConnection& log, const QString& table, const QString& dateColumn,
                  const QString& stopColumn, const QString& where, const QDateTime& now)
{
    double total = scalar(log, QStringLiteral("select coalesce(sum(TotTime), 0) from %1 where "
                                              "%2 is not null%3")
                                   .arg(table, stopColumn, where))
                       .toDouble();
    const auto running =
        selectRows(log, QStringLiteral("select %1, TimeSt from %2 where %3 is null%4")
                            .arg(dateColumn, table, stopColumn, where));
    for (const QVariantList& run : running) {
        const std::optional<QTime> start = timeFromHhmm(run.at(1).toInt());
        if (run.at(0).isNull() || run.at(1).isNull() || !start)
            continue; // begun but not started
        total += hoursBetween(QDateTime(run.at(0).toDate(), *start), now);
    }
    return total;
}

} // namespace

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
        return usageHours(log, QStringLiteral("GenUse"), QStringLiteral("GenDt"),
                          QStringLiteral("GenStopDate"), QStringLiteral(" and GenSet = 1"), now);
    case Machine::Generator2:
        return usageHours(log, QStringLiteral("GenUse"), QStringLiteral("GenDt"),
                          QStringLiteral("GenStopDate"), QStringLiteral(" and GenSet = 2"), now);
    case Machine::WaterMaker:
        return usageHours(log, QStringLiteral("WMUse"), QStringLiteral("WMDt"),
                          QStringLiteral("WMStopDate"), QString(), now);
    }
    return 0;
}

double generatorHours(LogConnection& log, const QDateTime& now)
{
    return usageHours(log, QStringLiteral("GenUse"), QStringLiteral("GenDt"),
                      QStringLiteral("GenStopDate"), QString(), now);
}

} // namespace hb
