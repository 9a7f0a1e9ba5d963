#pragma once

#include "nav/TripPlanRules.h"
#include "records/Gpx.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace hb {

// The plan as a GPX route: the first leg's origin, then each leg's destination. A leg whose
// ends have no known position has no place on it and is counted.
struct PlanRoute
{
    GpxRoute route;
    int legsWithoutPosition = 0;
};
PlanRoute routeOfPlan(const std::vector<PlanLeg>& legs);

// What a leg of an imported route runs at: its speed and the engines' fuel per hour, with the
// generator's figures.
struct RouteFigures
{
    double speed = 0;
    double fuelUse = 0;
    double genUse = 0;
    double genHours = 0;
};

// The legs a GPX route adds at the end of a plan: one from each point to the next, numbered
// and departing in turn after the plan's last leg (or today at the time now), with the great-
// circle distance between the points. A plan with legs goes on from its last destination: a
// route starting there (by name) goes on from it, any other route gets a first leg from it to
// the route's start, which needs the position of that destination. Points at the same place
// as the one before are passed over.
struct RouteImport
{
    std::vector<PlanLeg> legs;
    QString problem;    // why nothing can be added; empty when legs were found
    int routes = 0;     // routes in the file; the first with two points or more is taken
    int passedOver = 0; // points at the place of the one before
};
RouteImport legsOfRoute(const GpxRead& file, const std::optional<PlanLeg>& last,
                        const RouteFigures& figures, const QDate& today, const QTime& now);

// The message after legs were imported from `fileName`.
QString routeImportSummary(const RouteImport& done, const QString& fileName);

} // namespace hb
