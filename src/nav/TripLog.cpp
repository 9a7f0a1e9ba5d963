/*
 * Answers what other logs ask of the trip log through the shared log connection, and writes
 * machine totals into the latest trip. The auto log flag lives here and is signalled only when it
 * changes.
 */
#include "nav/TripLog.h"

#include "logdb/LogConnection.h"
#include "logdb/LogQuery.h"
#include "vessel/VesselRecord.h"

namespace hb {

TripLog::TripLog(LogConnection& log, VesselRecord& vessel, QObject* parent)
    : QObject(parent), m_log(log), m_vessel(vessel), m_notes(log)
{}

bool TripLog::hasTrips() const
{
    // A closed log counts as having no trips; otherwise one row answers.
    return m_log.isOpen() && exists(m_log, QStringLiteral("select 1 from TripLog limit 1"));
}

std::optional<qint64> TripLog::latestTrip() const
{
    return latestTripId(m_log);
}

std::optional<std::pair<QString, QString>> TripLog::latestPlaces() const
{
    return hb::latestPlaces(m_log);
}

bool TripLog::writeMachineTotals(std::optional<int> generatorHours,
                                 std::optional<int> waterMakerHours)
{
    const std::optional<qint64> latest = latestTrip();
    if (!latest)
        return false;
    // Nothing to write still succeeds while a trip exists.
    if (!generatorHours && !waterMakerHours)
        return true;
    // Each given total adds a set clause and an "is not" test, so with both given the row is
    // updated when either differs; "is not" also treats a null column as different.
    QStringList sets, changed;
    Params params{{QStringLiteral(":id"), *latest}};
    if (generatorHours) {
        sets << QStringLiteral("GenTotHrs = :gen");
        changed << QStringLiteral("GenTotHrs is not :gen");
        params.insert(QStringLiteral(":gen"), *generatorHours);
    }
    if (waterMakerHours) {
        sets << QStringLiteral("WMTotHrs = :wm");
        changed << QStringLiteral("WMTotHrs is not :wm");
        params.insert(QStringLiteral(":wm"), *waterMakerHours);
    }
    // Totals the trip already holds are not written again: showing a usage log writes nothing.
    m_log.exec(QStringLiteral("update TripLog set %1 where Trip_ID = :id and (%2)")
                   .arg(sets.join(u','), changed.join(QLatin1String(" or "))),
               params);
    return true;
}

bool TripLog::writeVesselHours()
{
    const std::optional<VesselHours> hours = vesselHoursFromLog(m_log);
    // False both when the log yields no hours and when the vessel record writes nothing.
    return hours && m_vessel.writeEngineHours(*hours);
}

void TripLog::setAutoLogRunning(bool running)
{
    // Listeners hear only a real switch, not a repeat of the same state.
    if (running == m_autoLogRunning)
        return;
    m_autoLogRunning = running;
    Q_EMIT autoLogRunningChanged(running);
}

} // namespace hb
