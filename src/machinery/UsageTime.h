#pragma once

#include <QDateTime>
#include <QTime>

#include <optional>

namespace hb {

// Times of day kept as HHMM numbers (1430 is 14:30; 0 is midnight) and lengths of time in
// decimal hours (1.5 is an hour and a half), as the usage, maintenance and reminder logs keep
// them.

// The time of an HHMM number; none when it is not one (negative, minutes above 59, hours
// above 23).
std::optional<QTime> timeFromHhmm(int hhmm);
// The HHMM number of a time (seconds dropped).
int hhmmFromTime(const QTime& time);

// Whole minutes from `start` to `end` as decimal hours; 0 when `end` is not after `start`.
double hoursBetween(const QDateTime& start, const QDateTime& end);

} // namespace hb
