/*
 * Classifies each person on a trip's crew list by role and passport state, and builds the query
 * that feeds the list report. The query joins the trip, the lowest-numbered vessel record and a
 * union of crew (Kind 3) and guest (Kind 2) rows. crewRole and passportMark work from values such
 * a row carries, and crewListEnd picks the date the passport checks count from. printCrewList
 * binds the trip id and passes the query to the app's report printer.
 */
#include "nav/CrewList.h"

#include "common/AppContext.h"
#include "common/ReportPrinter.h"

namespace hb {

namespace {

// Names compare without regard to case or runs of whitespace: "  skipper  " and "Skipper" both
// give "skipper".
QString nameKey(const QString& name)
{
    return name.simplified().toCaseFolded();
}

// Both people tables are selected through this one template, so the two arms of the union have the
// same columns in the same order, as union all needs; Seq is each table's own id and keeps people
// in the order they were added.
QString listSql(const QString& trip)
{
    const QString people = QStringLiteral(
        "select %1 as Kind, %2 as Seq, Trips_ID, Name, Birthday, Nationality, PassportNum, "
        "PassPlace, PassExpDate from %3");
    // Left joins keep the trip row when no vessel or nobody is listed, which gives one row with
    // empty person columns. "Kind desc" puts crew (3) before guests (2). Position is looked up
    // only for crew rows; when several type-3 contacts share the name, the lowest Archived value
    // wins, then the lowest Contact_ID. The %3 text is pasted in as SQL: either a bind placeholder
    // or a subquery.
    return QStringLiteral(
               "select t.Trip_ID, t.TripDate, t.Trip_EndDate, t.tripFrom, t.TripTo, b.VesName, "
               "b.Port, b.IDNum, b.Radio, b.GrossWt, b.Captain, b.FlagState, b.MMSI, p.Kind, "
               "p.Name, p.Birthday, p.Nationality, p.PassportNum, p.PassPlace, p.PassExpDate, "
               "(select c.CrewPosition from Contact c where c.ContType = 3 and c.Name = p.Name "
               "and p.Kind = 3 order by c.Archived, c.Contact_ID limit 1) as Position "
               "from TripLog t "
               "left join BoatInfo b on b.Ves_ID = (select min(Ves_ID) from BoatInfo) "
               "left join (%1 union all %2) p on p.Trips_ID = t.Trip_ID "
               "where t.Trip_ID = %3 order by p.Kind desc, p.Seq")
        .arg(people.arg(QStringLiteral("3"), QStringLiteral("Crews_ID"),
                        QStringLiteral("TripCrews")),
             people.arg(QStringLiteral("2"), QStringLiteral("Guests_ID"),
                        QStringLiteral("TripGuests")),
             trip);
}

} // namespace

// Guest falls through to the shared return, which also answers for any value outside the three
// enumerators.
QString crewRoleText(CrewRole role)
{
    switch (role) {
    case CrewRole::Skipper:
        return QStringLiteral("Skipper");
    case CrewRole::Crew:
        return QStringLiteral("Crew");
    case CrewRole::Guest:
        break;
    }
    return QStringLiteral("Guest");
}

// The captain match is tried first and applies to guests too; an empty or all-blank name never
// matches, even against an empty captain. Example: a crew member with position " MASTER " folds to
// "master" and is Skipper, while a guest with the same position stays Guest.
CrewRole crewRole(bool crew, const QString& name, const QString& position, const QString& captain)
{
    const QString key = nameKey(name);
    if (!key.isEmpty() && key == nameKey(captain))
        return CrewRole::Skipper;
    if (crew) {
        const QString p = nameKey(position);
        for (const char* skipper : {"skipper", "captain", "master"}) {
            if (p == QLatin1String(skipper))
                return CrewRole::Skipper;
        }
        return CrewRole::Crew;
    }
    return CrewRole::Guest;
}

// None gives an empty text, so a person without a mark shows nothing.
QString passportMarkText(PassportMark mark)
{
    switch (mark) {
    case PassportMark::None:
        break;
    case PassportMark::Missing:
        return QStringLiteral("NO PASSPORT");
    case PassportMark::NoExpiry:
        return QStringLiteral("NO EXPIRY DATE");
    case PassportMark::Expired:
        return QStringLiteral("EXPIRED");
    case PassportMark::ExpiresSoon:
        return QStringLiteral("EXPIRES < 6 MONTHS");
    }
    return {};
}

// The checks run in this order, so a missing number wins over a missing expiry, and without a
// valid trip end only those two can be marked. The comparisons are strict: a passport that expires
// on the trip's last day is not Expired but ExpiresSoon; one that expires six months to the day
// after the end is not marked.
PassportMark passportMark(const QString& number, const QDate& expires, const QDate& tripEnd)
{
    if (number.trimmed().isEmpty())
        return PassportMark::Missing;
    if (!expires.isValid())
        return PassportMark::NoExpiry;
    if (!tripEnd.isValid())
        return PassportMark::None;
    if (expires < tripEnd)
        return PassportMark::Expired;
    if (expires < tripEnd.addMonths(6))
        return PassportMark::ExpiresSoon;
    return PassportMark::None;
}

QDate crewListEnd(const QDate& tripDate, const QDate& endDate)
{
    return endDate.isValid() ? endDate : tripDate;
}

QString crewListSql()
{
    return listSql(QStringLiteral(":theTrip"));
}

// The trip is chosen inside the query: the newest non-archived trip by date, then start time, with
// Trip_ID breaking ties.
QString latestCrewListSql()
{
    return listSql(QStringLiteral("(select Trip_ID from TripLog where Archived = 0 order by "
                                  "TripDate desc, StartTime desc, Trip_ID desc limit 1)"));
}

// Without a report printer nothing happens; the bound name must match the placeholder crewListSql
// leaves in the query.
void printCrewList(AppContext& app, qint64 tripId)
{
    if (app.reports)
        app.reports->printReport(QLatin1String(CrewListReport), crewListSql(),
                                 {{QStringLiteral(":theTrip"), tripId}});
}

} // namespace hb
