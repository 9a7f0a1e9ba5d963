#pragma once

#include <QDateTime>

namespace hb::nav {

// The sun's elevation above the horizon in degrees at a moment and place (NOAA's solar
// position formulas, good to a fraction of a degree for years around 2000-2100); negative when
// it is below.
double sunElevation(const QDateTime& when, double latitude, double longitude);

// Night: the sun's upper edge below the horizon, refraction counted (elevation below -0.833°),
// as sunset and sunrise are reckoned.
bool isNightAt(const QDateTime& when, double latitude, double longitude);

} // namespace hb::nav
