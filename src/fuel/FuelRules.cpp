/*
 * Pure calculations behind the fuel log: the economy between two fills to the top, conversion
 * between litres and US gallons, the engine fuel estimate since the marker, and the marker's
 * confirmation text. None of them touch the log or any widget; callers pass plain values in and
 * get numbers or text back.
 */
#include "fuel/FuelRules.h"

#include <cmath>

namespace hb {

double roundEconomy(double value)
{
    // Scaling by 100 before std::round keeps two decimals, and halves go away from zero: 0.125
    // becomes 12.5, rounds to 13, and comes back as 0.13.
    return std::round(value * 100.0) / 100.0;
}

std::optional<double> fuelEconomy(const PreviousFill& previous, const FillUp& stop)
{
    if (!stop.full || !previous.full)
        return std::nullopt;
    const int hours = stop.hours - previous.hours;
    if (hours <= 0 || stop.amount <= 0)
        return std::nullopt;
    // Example: 40 taken on, usedByEngine 0, and 10 hours since the previous full stop gives 40 /
    // 10 = 4.0 per hour.
    const double used = stop.usedByEngine > 0 ? stop.usedByEngine : stop.amount;
    return roundEconomy(used / hours);
}

double gallonsPerHour(double economy, const QString& unit)
{
    return unit == QLatin1String("Gal") ? economy : economy / LitresPerGallon;
}

double inUnits(double amount, const QString& unit, bool metric)
{
    const bool gallons = unit == QLatin1String("Gal");
    // Any unit other than "Gal" counts as litres, so the amount comes back unchanged when it is
    // already in the wanted system.
    if (gallons == !metric)
        return amount;
    return metric ? amount * LitresPerGallon : amount / LitresPerGallon;
}

std::optional<FuelEstimate> engineFuelEstimate(const EstimateInput& in)
{
    if (in.current1 != in.latest1 || in.marker1 <= 0 || !in.markerDate.isValid())
        return std::nullopt;
    if (in.current1 < in.marker1 || (in.secondEngine && in.current2 < in.marker2))
        return std::nullopt;
    // The combined rate is split between the engines: with a rate of 4 and two engines, 10 hours
    // on engine 1 and 6 on engine 2 use 2*10 + 2*6 = 32.
    const double rate = in.secondEngine ? in.rate / 2 : in.rate;
    double used = rate * (in.current1 - in.marker1);
    if (in.secondEngine)
        used += rate * (in.current2 - in.marker2);
    return FuelEstimate{used, in.workTank - used, in.markerDate};
}

QString markerQuestion(const QString& opening, const QString& hours)
{
    return opening + hours +
           QStringLiteral(") will\r\nbe used in future Trip Log fuel consumption "
                          "calculations.\r\nIs this OK?");
}

} // namespace hb
