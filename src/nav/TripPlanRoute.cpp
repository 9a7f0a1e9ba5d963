/*
 * Converts a passage plan's legs into a GPX route, turns a GPX route into new plan legs, and words
 * the message shown after an import. routeOfPlan walks the legs in order and turns each leg with
 * known positions into points. It merges a leg's origin into the previous destination when name
 * and position both match. legsOfRoute takes the first usable route in a read file, names its
 * points, and joins the route to the plan's last leg when the names agree. It chains the new legs
 * through nextLeg, so numbers and departures follow one another, and returns either legs or a
 * problem text with counts that routeImportSummary turns into sentences.
 */
#include "nav/TripPlanRoute.h"

#include "common/Position.h"
#include "nav/TripPlanLegs.h"
#include "records/WaypointImport.h"

namespace hb {

namespace {

// Builds a GPX point that carries only a name and a position; its other waypoint fields keep their
// defaults.
GpxWaypoint routePoint(const QString& name, const PlanPlace& place)
{
    GpxWaypoint p;
    p.latitude = place.latitude;
    p.longitude = place.longitude;
    p.name = name;
    return p;
}

// A point's name as a leg keeps it; a point without a name is called by its position.
QString pointName(const GpxWaypoint& p)
{
    const QString name = legPlaceName(p.name);
    if (!name.isEmpty())
        return name;
    return positionText(p.latitude, Axis::Latitude) + u' ' +
           positionText(p.longitude, Axis::Longitude);
}

} // namespace

PlanRoute routeOfPlan(const std::vector<PlanLeg>& legs)
{
    PlanRoute out;
    std::vector<GpxWaypoint>& points = out.route.points;
    for (const PlanLeg& leg : legs) {
        // A leg missing either end's position adds no point and is only counted, so the route
        // jumps from the last kept point to the next positioned leg's origin.
        if (!leg.originAt || !leg.destinationAt) {
            ++out.legsWithoutPosition;
            continue;
        }
        const GpxWaypoint from = routePoint(leg.origin, *leg.originAt);
        // A leg that starts where the one before ended goes on from its point.
        const bool goesOn = !points.empty() && points.back().name == from.name &&
                            points.back().latitude == from.latitude &&
                            points.back().longitude == from.longitude;
        // The comparison is exact on name and both coordinates. Example: legs A→B and B→C give A,
        // B, C; legs A→B and D→C give A, B, D, C.
        if (!goesOn)
            points.push_back(from);
        points.push_back(routePoint(leg.destination, *leg.destinationAt));
    }
    // Named after the places it runs between, not legs it left out.
    if (points.size() >= 2)
        out.route.name = points.front().name + QStringLiteral(" to ") + points.back().name;
    // With fewer than two points the route keeps an empty name.
    return out;
}

RouteImport legsOfRoute(const GpxRead& file, const std::optional<PlanLeg>& last,
                        const RouteFigures& figures, const QDate& today, const QTime& now)
{
    RouteImport out;
    // Every route in the file is counted, for the no-route message and for the summary's note that
    // only the first route was taken.
    out.routes = int(file.routeList.size());
    const GpxRoute* route = nullptr;
    for (const GpxRoute& r : file.routeList) {
        // A one-point route qualifies only when the plan has a last leg, whose destination
        // supplies the other end.
        if (r.points.size() >= 2 || (last && !r.points.empty())) {
            route = &r;
            break;
        }
    }
    if (!route) {
        out.problem = out.routes == 0 ? QStringLiteral("The file holds no route.")
                                      : QStringLiteral("The file holds no route of two points "
                                                       "or more.");
        return out;
    }
    // The negated test also refuses a NaN speed.
    if (!(figures.speed > 0)) {
        out.problem = QStringLiteral("The legs of a route need a speed above 0.");
        return out;
    }

    struct Point
    {
        QString name;
        PlanPlace place;
    };
    std::vector<Point> points;
    for (const GpxWaypoint& p : route->points)
        points.push_back({pointName(p), {p.latitude, p.longitude}});
    // before is the leg each new leg continues from. It is a copy, so filling in a destination
    // position never changes the caller's leg.
    std::optional<PlanLeg> before = last;
    if (last) {
        // The names are compared case-insensitively and the matching first point is dropped. A
        // one-point route that matches therefore yields no legs and ends with the empty-legs
        // problem.
        if (points.front().name.compare(last->destination, Qt::CaseInsensitive) == 0) {
            // The route starts where the plan ends: the plan's destination gets its position.
            if (!before->destinationAt)
                before->destinationAt = points.front().place;
            points.erase(points.begin());
        } else if (!last->destinationAt) {
            out.problem = QStringLiteral("The route starts at %1, away from %2 where the plan "
                                         "ends, and the position of %2 is not known: start the "
                                         "route at %2, or clear the plan first.")
                              .arg(points.front().name, last->destination);
            return out;
        }
    }
    for (const Point& p : points) {
        // Without a plan, the first point makes no leg of its own; it becomes a leg-0 seed whose
        // destination is where leg 1 leaves from.
        if (!before) {
            // The first point of a route into an empty plan is where the first leg leaves.
            PlanLeg start = nextLeg(std::nullopt, today, now);
            start.leg = 0;
            start.destination = p.name;
            start.destinationAt = p.place;
            before = start;
            continue;
        }
        PlanLeg leg = nextLeg(before, today, now);
        // Leg 1 follows that seed, so its departure is reset to today at the current minute
        // instead of the date nextLeg derives from the seed.
        if (leg.leg == 1) {
            leg.departDate = today;
            leg.departTime = QTime(now.hour(), now.minute());
        }
        leg.destination = p.name;
        leg.destinationAt = p.place;
        leg.distance = distanceBetween(*leg.originAt, p.place);
        // A passed-over point never becomes before, so the next point is measured from the last
        // kept point and reuses the skipped leg's number.
        if (!(leg.distance > 0)) {
            ++out.passedOver;
            continue;
        }
        leg.speed = figures.speed;
        leg.fuelUse = figures.fuelUse;
        leg.genUse = figures.genUse;
        leg.genHours = figures.genHours;
        // Copying before would carry its lay days over; imported legs have none.
        leg.layDays = 0;
        out.legs.push_back(leg);
        before = leg;
    }
    if (out.legs.empty())
        out.problem = QStringLiteral("The route has no two points at different places.");
    return out;
}

QString routeImportSummary(const RouteImport& done, const QString& fileName)
{
    QString text = QStringLiteral("%1 added to the plan from %2.")
                       .arg(counted(int(done.legs.size()), QStringLiteral("leg was"),
                                    QStringLiteral("legs were")),
                            fileName);
    if (done.routes > 1)
        text += QStringLiteral(" The file holds %1 routes: the first was taken.").arg(done.routes);
    // The wording follows the count: nothing for 0, a singular sentence for 1, and a plural with
    // the number otherwise.
    if (done.passedOver == 1)
        text += QStringLiteral(" 1 point at the place of the one before was passed over.");
    else if (done.passedOver > 1)
        text += QStringLiteral(" %1 points at the place of the one before were passed over.")
                    .arg(done.passedOver);
    return text;
}

} // namespace hb
