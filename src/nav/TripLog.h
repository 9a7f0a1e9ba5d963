#pragma once

#include "nav/TripRules.h"

#include <QObject>

#include <optional>
#include <utility>

namespace hb {

class LogConnection;
class VesselRecord;

// What other logs ask of the trip log, without a page: the latest trip, lines for its notes,
// the generator and watermaker totals it carries, the engine hours it gives the vessel record,
// and where the trip page stands (other pages write only into the latest trip while the trip
// page shows it) and whether the auto log runs (the trip page's lamp).
class TripLog : public QObject
{
    Q_OBJECT
public:
    TripLog(LogConnection& log, VesselRecord& vessel, QObject* parent = nullptr);

    TripNotes& notes() { return m_notes; }
    bool hasTrips() const;
    std::optional<qint64> latestTrip() const;
    // Where the latest trip left from and went to; none when there is no trip.
    std::optional<std::pair<QString, QString>> latestPlaces() const;

    // Writes the generator total, the watermaker total or both into the latest trip in one
    // statement; false when there is no trip. Totals are whole hours.
    bool writeMachineTotals(std::optional<int> generatorHours, std::optional<int> waterMakerHours);
    // The vessel record's engine hours from the whole log; false when nothing changed. Once
    // the write is committed, announceVesselHours() tells those who show the record.
    bool writeVesselHours();
    void announceVesselHours() { Q_EMIT vesselHoursWritten(); }

    // The trip page says whether it shows the latest trip of the whole log; until it has shown
    // a trip since the log was opened, the latest trip counts as shown.
    void setShownTrip(std::optional<bool> latestOfWholeLog) { m_shownLatest = latestOfWholeLog; }
    bool showsLatestTrip() const { return m_shownLatest.value_or(true); }

    void setAutoLogRunning(bool running);
    bool autoLogRunning() const { return m_autoLogRunning; }

Q_SIGNALS:
    void autoLogRunningChanged(bool running);
    // The vessel record's engine hours were written from the trips.
    void vesselHoursWritten();

private:
    LogConnection& m_log;
    VesselRecord& m_vessel;
    TripNotes m_notes;
    std::optional<bool> m_shownLatest;
    bool m_autoLogRunning = false;
};

} // namespace hb
