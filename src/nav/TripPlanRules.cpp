/*
 * Works out the figures of passage-plan legs and of the whole plan: hours under way, engine and
 * generator fuel, arrival by the clock, great-circle distances, the defaults of a next leg, the
 * checks a leg must pass, and a fuel warning against tank capacity. legFigures is the core that
 * nextDepartureDate and planTotals build on, and fuelWarning then reads planTotals' results.
 * legFigures gives nothing for a leg without a positive distance and speed, without a valid
 * departure date, or taking longer than MaxLegHours. nextLeg chains legs by copying the last one,
 * so each new leg inherits its figures.
 */
#include "nav/TripPlanRules.h"

#include "common/Formats.h"
#include "nav/GreatCircle.h"

#include <algorithm>
#include <cmath>

namespace hb {

double generatorFuel(double genUse, double genHours, double layDays)
{
    // The negated comparisons make a NaN rate or NaN hours give 0 as well.
    if (!(genUse > 0) || !(genHours > 0))
        return 0;
    // Example: 2 per hour for 3 hours a day over 0.5 lay days gives 2 × 3 × 1 = 6; over 4 lay days
    // it gives 24.
    return genUse * genHours * std::max(layDays, 1.0);
}

QDateTime arrivalAfter(const QDate& date, const QTime& time, double hours)
{
    // Counted on a clock without time zones, so that a departure on the day summer time
    // begins arrives as many hours later on the clock as the passage takes.
    const QTime start = time.isValid() ? QTime(time.hour(), time.minute()) : QTime(0, 0);
    const QDateTime departure(date, start, Qt::UTC);
    // The hours are rounded to whole minutes: 2.505 hours is 150.3 minutes, so the arrival is 150
    // minutes after departure.
    const qint64 minutes = qint64(std::llround(hours * 60.0));
    return departure.addSecs(minutes * 60);
}

std::optional<LegFigures> legFigures(const PlanLeg& leg)
{
    // The hours test is written so that a NaN quotient fails it too.
    if (!(leg.distance > 0) || !(leg.speed > 0) || !leg.departDate.isValid() ||
        !(leg.distance / leg.speed <= MaxLegHours))
        return std::nullopt;
    LegFigures f;
    f.hours = leg.distance / leg.speed;
    // A leg with a fuel use of 0 or below, as under sail, burns no engine fuel.
    f.engineFuel = leg.fuelUse > 0 ? leg.fuelUse * f.hours : 0;
    f.generatorFuel = generatorFuel(leg.genUse, leg.genHours, leg.layDays);
    f.arrival = arrivalAfter(leg.departDate, leg.departTime, f.hours);
    return f;
}

double distanceBetween(const PlanPlace& from, const PlanPlace& to)
{
    const double nm =
        nav::greatCircleNmDegrees(from.latitude, from.longitude, to.latitude, to.longitude);
    // The result is rounded to hundredths: 12.3456 NM becomes 12.35.
    return std::round(nm * 100.0) / 100.0;
}

QDate nextDepartureDate(const PlanLeg& last)
{
    const std::optional<LegFigures> f = legFigures(last);
    // Without figures, the leg's own departure date stands in for its arrival.
    const QDate arrived = f ? f->arrival.date() : last.departDate;
    // Only whole lay days count: an arrival on day D with 2.7 lay days gives a departure on D + 3.
    const qint64 whole = last.layDays > 0 ? qint64(std::floor(last.layDays)) : 0;
    return arrived.addDays(whole + 1);
}

PlanLeg nextLeg(const std::optional<PlanLeg>& last, const QDate& today, const QTime& now)
{
    PlanLeg next;
    // For the first leg the struct keeps its defaults (leg 1, empty places and figures) apart from
    // the departure.
    if (!last) {
        next.departDate = today;
        next.departTime = QTime(now.hour(), now.minute());
        return next;
    }
    // Copying the whole last leg carries its speed, fuel figures and lay days over to the new leg.
    next = *last;
    next.leg = last->leg + 1;
    next.origin = last->destination;
    next.destination.clear();
    next.originAt = last->destinationAt;
    next.destinationAt.reset();
    next.departDate = nextDepartureDate(*last);
    next.departTime = last->departTime;
    return next;
}

std::optional<LegRefusal> legRefusal(const PlanLeg& leg)
{
    // The checks run in a fixed order and only the first failure is returned, so the field named
    // is the first one that is wrong.
    if (leg.origin.trimmed().isEmpty())
        return LegRefusal{QStringLiteral("Origin"),
                          QStringLiteral("Please enter the origin of this leg.")};
    if (leg.destination.trimmed().isEmpty())
        return LegRefusal{QStringLiteral("Destination"),
                          QStringLiteral("Please enter the destination of this leg.")};
    if (!(leg.distance > 0))
        return LegRefusal{QStringLiteral("Distance"),
                          QStringLiteral("Please enter a distance above 0 for this leg.")};
    if (!(leg.speed > 0))
        return LegRefusal{QStringLiteral("Speed"),
                          QStringLiteral("Please enter a speed above 0 for this leg.")};
    if (!(leg.distance / leg.speed <= MaxLegHours))
        return LegRefusal{QStringLiteral("Distance"),
                          QStringLiteral("A leg cannot take more than a year: check the distance "
                                         "and the speed.")};
    if (!leg.departDate.isValid())
        return LegRefusal{QStringLiteral("DepDate"),
                          QStringLiteral("Please enter the date of departure of this leg.")};
    const struct
    {
        double value;
        const char* column;
        const char* caption;
    } figures[] = {{leg.fuelUse, "FuelUse", "fuel usage of the engines"},
                   {leg.genUse, "GenUse", "generator fuel usage"},
                   {leg.genHours, "GenHours", "generator run time per day"},
                   {leg.layDays, "LayDays", "days spent at the destination"}};
    for (const auto& f : figures) {
        // Negative, NaN and infinite figures are all refused here.
        if (!(f.value >= 0) || !std::isfinite(f.value))
            return LegRefusal{
                QString::fromLatin1(f.column),
                QStringLiteral("The %1 cannot be below 0.").arg(QString::fromLatin1(f.caption))};
    }
    // This runs after the loop, so a negative generator figure is reported as below 0 first.
    if (!(leg.genHours <= 24))
        return LegRefusal{QStringLiteral("GenHours"),
                          QStringLiteral("The generator cannot run more than 24 hours a day.")};
    return std::nullopt;
}

PlanTotals planTotals(const std::vector<PlanLeg>& legs)
{
    PlanTotals t;
    if (legs.empty())
        return t;
    // A leg without figures adds its distance but no fuel.
    for (const PlanLeg& leg : legs) {
        t.distance += leg.distance;
        const std::optional<LegFigures> f = legFigures(leg);
        const double fuel = f ? f->legFuel() : 0;
        t.fuel += fuel;
        // Strict greater-than keeps the earliest leg on ties. When all fuel is 0, thirstiestLeg
        // stays 0, which fuelWarning reads as no leg.
        if (fuel > t.thirstiestFuel) {
            t.thirstiestFuel = fuel;
            t.thirstiestLeg = leg.leg;
        }
    }
    t.origin = legs.front().origin;
    t.destination = legs.back().destination;
    if (const std::optional<LegFigures> f = legFigures(legs.back()))
        t.arrival = f->arrival;
    return t;
}

QString fuelWarning(const PlanTotals& totals, double capacity, double reserve, const QString& unit,
                    const Formats& formats)
{
    // A capacity of 0, below 0 or NaN counts as unknown, so no warning is given.
    if (!(capacity > 0))
        return {};
    // A negative reserve counts as none.
    const double usable = capacity - std::max(reserve, 0.0);
    const QString amount = QStringLiteral("%1 %2");
    const auto shown = [&](double v) {
        return amount.arg(formats.number(v, QStringLiteral("#,##0.00")), unit);
    };
    QString beyond = QStringLiteral("more than the %1 the tanks hold").arg(shown(capacity));
    if (reserve > 0)
        beyond += QStringLiteral(" less the %1 reserve").arg(shown(reserve));
    // A single leg needing more than the usable fuel is reported before the passage total is
    // checked.
    if (totals.thirstiestLeg > 0 && totals.thirstiestFuel > usable)
        return QStringLiteral("Fuel warning: leg %1 needs %2, %3.")
            .arg(QString::number(totals.thirstiestLeg), shown(totals.thirstiestFuel), beyond);
    if (totals.fuel > usable)
        return QStringLiteral("Fuel warning: the passage needs %1, %2: plan a fuel stop.")
            .arg(shown(totals.fuel), beyond);
    return {};
}

} // namespace hb
