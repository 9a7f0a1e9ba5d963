#pragma once

#include "logdb/LogConnection.h"
#include "logdb/LogListing.h"
#include "vessel/VesselRecord.h"

#include <QDate>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace hb {

// The rules of the trip log that need no window: the order of trips, the hours a new trip
// carries over, the checks on engine hours, the vessel record's hours and the lines other
// logs append to the latest trip's notes.

// The one order of trips everywhere: two trips on one day still have a fixed latest trip.
inline const QString TripOrder = QString::fromLatin1(listings::Trips.order);

// The trips listed: the whole log (cruise 0, "All Cruises") or one cruise's trips.
struct TripSelection
{
    QString sql;
    Params params;
};
TripSelection tripSelection(int cruiseNum);

// Engine hours as whole hours: to the nearest whole number, halves to even.
int wholeHours(double hours);

// The hours a new trip starts with for one engine: the highest end hours of the log (archived
// trips included); when that is 0, what the end-hours field shows; when that is 0 too, the
// vessel record's current hours.
int carryOverHours(double highestInLog, double shownInField, double vesselHours);

// The largest number of hours the vessel record keeps.
inline constexpr int MaxVesselHours = 32767;

inline const QString EndBelowStart =
    QStringLiteral("Your ending hours can NOT be less than your starting hours!");
inline const QString HoursNotNumber =
    QStringLiteral("Engine hours must be a whole number of hours!");
inline const QString HoursTooLarge = QStringLiteral("Engine hours can NOT be more than 32767!");

// Reads an engine-hours text: empty is 0; otherwise a number from 0 to MaxVesselHours.
// The problem's message when it is not one.
struct HoursReading
{
    double hours = 0;
    QString problem; // empty when the text is a number of hours
};
// A decimal comma is read where the user's locale writes one; a point always is.
HoursReading readHours(const QString& text, const QLocale& locale = QLocale::c());

// The problem with one engine's start and end hours, or empty.
QString hoursProblem(const QString& start, const QString& end,
                     const QLocale& locale = QLocale::c());

// The vessel record's engine hours as the whole log gives them: starting hours from the first
// trip not archived, current hours from the latest one; none when the log has no trips.
std::optional<VesselHours> vesselHoursFromLog(LogConnection& log);

// The Trip_ID of the latest trip of the whole log, or none.
std::optional<qint64> latestTripId(LogConnection& log);
// Where the latest trip of the whole log arrived; empty when there is no trip.
QString latestArrival(LogConnection& log);
// Where the latest trip of the whole log left from and went to; none when there is no trip.
std::optional<std::pair<QString, QString>> latestPlaces(LogConnection& log);

// Appends lines to the notes of the latest trip of the whole log (each on a line of its own,
// after a carriage return and line feed, in one bound statement). While the trip page adds or edits
// a trip the lines are queued and written after that trip is saved or cancelled, so a half-typed
// trip is never saved by them and what the user types is never lost.
class TripNotes : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Written, Queued, NoTrip };

    explicit TripNotes(LogConnection& log, QObject* parent = nullptr);

    Outcome append(const QString& line);
    // Whether the trip page is adding or editing a trip. Leaving that state writes the queue.
    void setHeld(bool held);
    bool held() const { return m_held; }
    QStringList queued() const { return m_queue; }

    // The statement itself, for the writer and its tests; false when there is no trip.
    static bool appendToLatest(LogConnection& log, const QString& line);

Q_SIGNALS:
    // Lines were written into the trip whose key is given.
    void written(qint64 tripId);
    // Queued lines that could not be written when the trip was saved or cancelled, and why.
    void notWritten(const QStringList& lines, const QString& reason);

private:
    LogConnection& m_log;
    QStringList m_queue;
    bool m_held = false;
};

} // namespace hb
