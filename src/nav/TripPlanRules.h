#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace hb {

class Formats;

// A place with a known position, signed decimal degrees (south and west negative).
struct PlanPlace
{
    double latitude = 0;
    double longitude = 0;
    bool operator==(const PlanPlace&) const = default;
};

// One leg of a passage plan as the user gives it: the run from origin to destination, the
// engines' fuel per hour at the planned speed, the departure, the generator's fuel per hour and
// its hours a day, and the days spent at the destination.
struct PlanLeg
{
    int leg = 1;
    QString origin;
    QString destination;
    double distance = 0; // nautical miles
    double fuelUse = 0;  // engines, per hour under way
    double speed = 0;    // knots
    QDate departDate;
    QTime departTime;
    double genUse = 0;   // generator, per hour
    double genHours = 0; // generator hours a day
    double layDays = 0;  // days at the destination
    // Where the ends are, when the leg was planned from waypoints or a route.
    std::optional<PlanPlace> originAt;
    std::optional<PlanPlace> destinationAt;
};

// What a leg comes to: its hours under way, the engines' and the generator's fuel and the
// arrival (local clock time at the destination, in whole minutes).
struct LegFigures
{
    double hours = 0;
    double engineFuel = 0;
    double generatorFuel = 0;
    QDateTime arrival;
    double legFuel() const { return engineFuel + generatorFuel; }
};

// The figures of a leg with a distance and a speed above 0; none otherwise. A leg under sail
// has no fuel use and burns nothing under way. The generator runs its hours on each day at the
// destination, and on one day when the leg has less than one lay day.
std::optional<LegFigures> legFigures(const PlanLeg& leg);

// The generator's fuel on a leg: fuel per hour x hours a day x max(lay days, 1); 0 unless both
// the fuel per hour and the hours are above 0.
double generatorFuel(double genUse, double genHours, double layDays);

// The arrival of a departure after some hours under way, rounded to the nearest minute. The
// times are the clock's at each end: no time zone or summer time is applied (the date and time
// are a clock reading, kept as Qt::UTC so that no local zone shifts them).
QDateTime arrivalAfter(const QDate& date, const QTime& time, double hours);

// The leg a new leg starts as: the next number, from where the last leg ended, with its
// figures, leaving the day after the last leg's arrival and lay days (the whole ones) at the
// last leg's time of departure. The first leg of a plan leaves today at the time now, with
// nothing filled in.
PlanLeg nextLeg(const std::optional<PlanLeg>& last, const QDate& today, const QTime& now);

// The great-circle distance between two places in nautical miles, to two decimals.
double distanceBetween(const PlanPlace& from, const PlanPlace& to);

// The day after a leg's arrival and its whole lay days; a leg without figures counts from its
// own departure.
QDate nextDepartureDate(const PlanLeg& last);

// Why a leg cannot be saved, naming the field that is missing; empty when it can be. Every
// leg needs an origin, a destination, a distance and a speed above 0 and no figure below 0.
// The longest leg planned: a passage time beyond it is a typing mistake (and beyond what the
// clock arithmetic holds).
inline constexpr double MaxLegHours = 24.0 * 366;

struct LegRefusal
{
    QString field; // the leg's column that is missing or wrong
    QString text;  // the message
};
std::optional<LegRefusal> legRefusal(const PlanLeg& leg);

// The whole passage: its fuel and distance, where it starts and ends and when it arrives.
struct PlanTotals
{
    double fuel = 0;
    double distance = 0;
    QString origin;
    QString destination;
    QDateTime arrival; // invalid without legs or when the last leg has no figures
    // The leg needing most fuel, and its fuel (0 without legs).
    int thirstiestLeg = 0;
    double thirstiestFuel = 0;
};
PlanTotals planTotals(const std::vector<PlanLeg>& legs);

// A warning when a leg or the whole passage needs more fuel than the vessel carries less the
// reserve the user keeps; empty when the fuel suffices or the capacity is not known (0).
QString fuelWarning(const PlanTotals& totals, double capacity, double reserve, const QString& unit,
                    const Formats& formats);

} // namespace hb
