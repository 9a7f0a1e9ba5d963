#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace hb {

// Litres in a US gallon, as the fuel log converts them.
inline constexpr double LitresPerGallon = 3.78;

// The stop before a fuel stop in the log's own order: its engine hours and whether the tanks
// were filled to the top there. A first stop has none (0 hours, not full).
struct PreviousFill
{
    int hours = 0;
    bool full = false;
    bool operator==(const PreviousFill&) const = default;
};

// What a stop being saved gives the economy.
struct FillUp
{
    int hours = 0;           // engine hours at the stop
    double amount = 0;       // fuel taken on
    bool full = false;       // filled to the top
    double usedByEngine = 0; // the fuel the engines used, when the user knows it; 0: the amount
};

// Fuel used per engine hour between two fills to the top, rounded to two decimals; none when
// it cannot be worked out: this or the previous stop not full, the hours not above the previous
// fill's, or nothing taken on.
std::optional<double> fuelEconomy(const PreviousFill& previous, const FillUp& stop);
// Rounded half away from zero to two decimals, as a number.
double roundEconomy(double value);
// US gallons per hour of an economy kept in the stop's unit ("Lit" or "Gal").
double gallonsPerHour(double economy, const QString& unit);
// An amount in `unit` ("Lit" or "Gal") in litres (metric) or US gallons.
double inUnits(double amount, const QString& unit, bool metric);

// What the engine fuel estimate is worked out from.
struct EstimateInput
{
    double current1 = 0, current2 = 0; // the shown trip's ending hours of each engine
    double latest1 = 0;                // the highest ending hours of engine 1 in the trip log
    double marker1 = 0, marker2 = 0;   // the marker hours
    QDate markerDate;                  // invalid when the marker was never set
    bool secondEngine = false;
    double rate = 0;  // fuel per hour of the engines together
    int workTank = 0; // fuel in the engines' working tanks
};

struct FuelEstimate
{
    double used = 0;
    double remain = 0; // negative when more was used than the working tank held
    QDate since;
    bool operator==(const FuelEstimate&) const = default;
};

// The fuel used since the engine fuel marker and what is left in the working tank; none (the
// estimate hidden) for a trip other than the latest, a marker never set or cleared, or hours
// below the marker (a replaced hour meter, a deleted trip). Twin engines each burn half the
// rate.
std::optional<FuelEstimate> engineFuelEstimate(const EstimateInput& in);

// The question before the engine fuel marker is set: `opening` names where the hours come from
// ("The current Fuel Stop engine hours (").
QString markerQuestion(const QString& opening, const QString& hours);

} // namespace hb
