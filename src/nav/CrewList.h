#pragma once

#include <QDate>
#include <QString>

namespace hb {

struct AppContext;

// The crew and passenger list of a trip, as port and border officials ask for it on arrival:
// the vessel's particulars and each person aboard with role, nationality and passport.

enum class CrewRole { Skipper, Crew, Guest };
QString crewRoleText(CrewRole role);

// A person of the trip's crew (`crew`) or guests: the skipper when named as the vessel's
// captain or, for crew, when their contact's position says so ("Skipper", "Captain", "Master").
CrewRole crewRole(bool crew, const QString& name, const QString& position, const QString& captain);

// What the list points out about a person's passport.
enum class PassportMark {
    None,
    Missing,     // no passport number
    NoExpiry,    // a number without an expiry date
    Expired,     // expired before the trip ends
    ExpiresSoon, // expires within six months after the trip's end
};
QString passportMarkText(PassportMark mark);

// A passport must stay valid for six months after the trip ends: one that expires before the
// day six months after `tripEnd` is marked. No trip end: only a missing number or expiry is.
PassportMark passportMark(const QString& number, const QDate& expires, const QDate& tripEnd);

// The day the list counts from: the trip's end date, else its start date.
QDate crewListEnd(const QDate& tripDate, const QDate& endDate);

// The list's rows: one per person aboard (crew first, each list in the order the people were
// added), or a single row without a person when nobody is listed; each row carries the trip
// (TripDate, Trip_EndDate, tripFrom, TripTo), the vessel (VesName, Port, IDNum, Radio,
// GrossWt, Captain, FlagState, MMSI) and the person (Kind 3 crew or 2 guest, Name, Birthday,
// Nationality, PassportNum, PassPlace, PassExpDate, Position from the crew contact).
// The trip is bound as :theTrip.
QString crewListSql();
// The same for the latest trip of the log, with nothing to bind.
QString latestCrewListSql();

// The report's name in the catalogue.
inline const char* const CrewListReport = "Crew List";

// Shows the crew list of a saved trip in the report preview.
void printCrewList(AppContext& app, qint64 tripId);

} // namespace hb
