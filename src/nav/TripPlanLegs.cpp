/*
 * Converts trip plan legs between PlanLeg values and rows of the TripPlan table, in both
 * directions. Reading builds a LegColumns once per record set, so each row's fields are fetched by
 * index rather than by name. Writing goes through legParams, which names every column once and is
 * shared by putLeg, for an open record set, and appendLegs, for SQL inserts. planWaypoints
 * collects unarchived waypoints whose positions can be read, and legPlaceName normalises place
 * names for the plan.
 */
#include "nav/TripPlanLegs.h"

#include "common/Position.h"
#include "logdb/LogConnection.h"
#include "logdb/RecordSet.h"
#include "records/WaypointImport.h"

namespace hb {

namespace {

// An absent place gives a null QVariant, so the latitude or longitude column is written as null
// rather than zero; placeAt reads such nulls back as no place.
QVariant placeValue(const std::optional<PlanPlace>& place, double PlanPlace::*part)
{
    return place ? QVariant((*place).*part) : QVariant();
}

// LegFuel is stored already computed from legFigures, and is 0.0 when that yields nothing. The
// departure time is rebuilt from hour and minute only, so seconds are dropped: 09:15:42 is stored
// as 09:15.
Params legParams(const PlanLeg& leg)
{
    const std::optional<LegFigures> f = legFigures(leg);
    return {{QStringLiteral("Leg"), leg.leg},
            {QStringLiteral("Origin"), leg.origin},
            {QStringLiteral("Destination"), leg.destination},
            {QStringLiteral("Distance"), leg.distance},
            {QStringLiteral("FuelUse"), leg.fuelUse},
            {QStringLiteral("LegFuel"), f ? f->legFuel() : 0.0},
            {QStringLiteral("Speed"), leg.speed},
            {QStringLiteral("DepDate"), leg.departDate},
            {QStringLiteral("DepTime"), QTime(leg.departTime.hour(), leg.departTime.minute())},
            {QStringLiteral("GenUse"), leg.genUse},
            {QStringLiteral("GenHours"), leg.genHours},
            {QStringLiteral("LayDays"), leg.layDays},
            {QStringLiteral("OrigLat"), placeValue(leg.originAt, &PlanPlace::latitude)},
            {QStringLiteral("OrigLong"), placeValue(leg.originAt, &PlanPlace::longitude)},
            {QStringLiteral("DestLat"), placeValue(leg.destinationAt, &PlanPlace::latitude)},
            {QStringLiteral("DestLong"), placeValue(leg.destinationAt, &PlanPlace::longitude)}};
}

} // namespace

namespace {

// The columns of a plan's rows, found once for all its rows.
struct LegColumns
{
    // Every column index is looked up here once per record set, so planLegs does not repeat the
    // fifteen name lookups for each row.
    explicit LegColumns(const RecordSet& rows)
        : leg(rows.fieldIndex(QStringLiteral("Leg"))),
          origin(rows.fieldIndex(QStringLiteral("Origin"))),
          destination(rows.fieldIndex(QStringLiteral("Destination"))),
          distance(rows.fieldIndex(QStringLiteral("Distance"))),
          fuelUse(rows.fieldIndex(QStringLiteral("FuelUse"))),
          speed(rows.fieldIndex(QStringLiteral("Speed"))),
          depDate(rows.fieldIndex(QStringLiteral("DepDate"))),
          depTime(rows.fieldIndex(QStringLiteral("DepTime"))),
          genUse(rows.fieldIndex(QStringLiteral("GenUse"))),
          genHours(rows.fieldIndex(QStringLiteral("GenHours"))),
          layDays(rows.fieldIndex(QStringLiteral("LayDays"))),
          origLat(rows.fieldIndex(QStringLiteral("OrigLat"))),
          origLong(rows.fieldIndex(QStringLiteral("OrigLong"))),
          destLat(rows.fieldIndex(QStringLiteral("DestLat"))),
          destLong(rows.fieldIndex(QStringLiteral("DestLong")))
    {}
    int leg, origin, destination, distance, fuelUse, speed, depDate, depTime, genUse, genHours,
        layDays, origLat, origLong, destLat, destLong;
};

// A place needs both coordinates. If either value is invalid, the leg gets no place at all rather
// than one with a zero coordinate.
std::optional<PlanPlace> placeAt(const RecordSet& rows, int row, int lat, int lon)
{
    const QVariant a = rows.valueAt(row, lat);
    const QVariant b = rows.valueAt(row, lon);
    if (!a.isValid() || !b.isValid())
        return std::nullopt;
    return PlanPlace{a.toDouble(), b.toDouble()};
}

PlanLeg legAt(const RecordSet& rows, int row, const LegColumns& c)
{
    const auto number = [&](int column) { return rows.valueAt(row, column).toDouble(); };
    PlanLeg leg;
    leg.leg = rows.valueAt(row, c.leg).toInt();
    leg.origin = rows.valueAt(row, c.origin).toString();
    leg.destination = rows.valueAt(row, c.destination).toString();
    leg.distance = number(c.distance);
    leg.fuelUse = number(c.fuelUse);
    leg.speed = number(c.speed);
    leg.departDate = rows.valueAt(row, c.depDate).toDate();
    // The column may hold a QDateTime, and then only its time of day is kept; any other value is
    // converted directly as a time.
    const QVariant time = rows.valueAt(row, c.depTime);
    leg.departTime =
        time.typeId() == QMetaType::QDateTime ? time.toDateTime().time() : time.toTime();
    leg.genUse = number(c.genUse);
    leg.genHours = number(c.genHours);
    leg.layDays = number(c.layDays);
    leg.originAt = placeAt(rows, row, c.origLat, c.origLong);
    leg.destinationAt = placeAt(rows, row, c.destLat, c.destLong);
    return leg;
}

} // namespace

PlanLeg legAt(const RecordSet& rows, int row)
{
    return legAt(rows, row, LegColumns(rows));
}

std::vector<PlanLeg> planLegs(const RecordSet& rows)
{
    const LegColumns columns(rows);
    std::vector<PlanLeg> legs;
    legs.reserve(size_t(rows.recordCount()));
    for (int r = 0; r < rows.recordCount(); ++r)
        legs.push_back(legAt(rows, r, columns));
    return legs;
}

// Only columns the set actually has are assigned, so a set opened on some of TripPlan's columns
// takes the matching values and ignores the rest. Nothing is posted here.
void putLeg(RecordSet& set, const PlanLeg& leg)
{
    const Params values = legParams(leg);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (set.hasField(it.key()))
            set.setValue(it.key(), it.value());
    }
}

// All legs are inserted in one transaction, which is committed only after the last insert. Each
// column is bound through a named placeholder of the same name, so column Leg takes the value of
// :Leg.
void appendLegs(LogConnection& log, const std::vector<PlanLeg>& legs)
{
    LogConnection::Transaction transaction(log);
    for (const PlanLeg& leg : legs) {
        const Params values = legParams(leg);
        QStringList columns;
        QStringList names;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << it.key();
            names << u':' + it.key();
        }
        log.exec(QStringLiteral("insert into TripPlan (%1) values (%2)")
                     .arg(columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))),
                 values);
    }
    transaction.commit();
}

void clearPlan(LogConnection& log)
{
    // There is no where clause, so this removes every leg of the plan.
    log.exec(QStringLiteral("delete from TripPlan"));
}

std::vector<PlanWaypoint> planWaypoints(LogConnection& log)
{
    RecordSet set(log);
    set.open(QStringLiteral("select WPName, WPLatt, WPLong from Waypoints where Archived = False "
                            "order by WPName"));
    std::vector<PlanWaypoint> out;
    for (int r = 0; r < set.recordCount(); ++r) {
        const QString name = set.valueAt(r, QStringLiteral("WPName")).toString().trimmed();
        const auto lat =
            positionDegrees(set.valueAt(r, QStringLiteral("WPLatt")).toString(), Axis::Latitude);
        const auto lon =
            positionDegrees(set.valueAt(r, QStringLiteral("WPLong")).toString(), Axis::Longitude);
        // Waypoints with a blank name, or with a latitude or longitude that positionDegrees cannot
        // read, are skipped. The result can therefore be shorter than the query's rows.
        if (name.isEmpty() || !lat || !lon)
            continue;
        out.push_back({name, {*lat, *lon}});
    }
    return out;
}

QString legPlaceName(const QString& name)
{
    // Collapses runs of whitespace and trims the ends, uppercases the text, then passes it to
    // fitText with a limit of 30. For example, "  north   cove " becomes "NORTH COVE" before
    // fitting.
    return fitText(name.simplified().toUpper(), 30);
}

} // namespace hb
