/*
 * Computes the sun's elevation at a moment and place. The steps are the sun's declination, taken
 * from its apparent longitude and the obliquity, then an hour angle from true solar time, then the
 * zenith angle at the given latitude.
 */
#include "nav/SunPosition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hb::nav {

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

} // namespace

double sunElevation(const QDateTime& when, double latitude, double longitude)
{
    const QDateTime utc = when.toUTC();
    // Julian centuries since J2000.0.
    const double julianDay = double(utc.date().toJulianDay()) - 0.5 +
                             double(utc.time().msecsSinceStartOfDay()) / 86400000.0;
    // toJulianDay numbers a day at its noon, so 0.5 is taken off before the day's fraction is
    // added; the J2000.0 epoch itself gives t = 0.
    const double t = (julianDay - 2451545.0) / 36525.0;

    // fmod reduces the mean longitude modulo 360, while the mean anomaly is left unreduced, as
    // only its sines are used.
    const double meanLongitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double m = radians(meanAnomaly);
    const double centre = std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          std::sin(2 * m) * (0.019993 - 0.000101 * t) + std::sin(3 * m) * 0.000289;
    const double trueLongitude = meanLongitude + centre;
    const double omega = 125.04 - 1934.136 * t;
    const double apparentLongitude = trueLongitude - 0.00569 - 0.00478 * std::sin(radians(omega));
    const double meanObliquity =
        23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliquity = meanObliquity + 0.00256 * std::cos(radians(omega));
    const double declination =
        std::asin(std::sin(radians(obliquity)) * std::sin(radians(apparentLongitude)));

    // The equation of time (minutes), then the true solar time at the longitude.
    const double y = std::pow(std::tan(radians(obliquity / 2)), 2);
    const double l0 = radians(meanLongitude);
    const double equationOfTime =
        4 * degrees(y * std::sin(2 * l0) - 2 * eccentricity * std::sin(m) +
                    4 * eccentricity * y * std::sin(m) * std::cos(2 * l0) -
                    0.5 * y * y * std::sin(4 * l0) -
                    1.25 * eccentricity * eccentricity * std::sin(2 * m));
    const double minutes = double(utc.time().msecsSinceStartOfDay()) / 60000.0;
    // Four minutes of time per degree of longitude, east positive; the result is wrapped into 0 to
    // 1440 minutes, a negative remainder being moved up by a day.
    double trueSolar = std::fmod(minutes + equationOfTime + 4 * longitude, 1440.0);
    if (trueSolar < 0)
        trueSolar += 1440.0;
    // Four minutes make one degree, so true solar noon (720 minutes) gives hour angle 0 and
    // midnight gives 180 degrees either way.
    const double hourAngle = radians(trueSolar / 4 - 180.0);

    const double lat = radians(latitude);
    const double cosZenith = std::sin(lat) * std::sin(declination) +
                             std::cos(lat) * std::cos(declination) * std::cos(hourAngle);
    // The clamp keeps rounding from pushing cosZenith outside acos's domain; elevation is 90 minus
    // the zenith angle.
    return 90.0 - degrees(std::acos(std::clamp(cosZenith, -1.0, 1.0)));
}

bool isNightAt(const QDateTime& when, double latitude, double longitude)
{
    return sunElevation(when, latitude, longitude) < -0.833;
}

} // namespace hb::nav
