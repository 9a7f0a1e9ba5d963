#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace hb {

class Formats;
class IniFile;

// The two distances over ground the watch page keeps from GPS fixes, with their state in the
// settings file so they survive a restart:
// - the trip total: the sum of the great-circle legs between consecutive fixes since the last
//   "Trip Reset" (section `TripDistance`);
// - the distance made good over a period of N hours (section `DistanceRun`).
//
// Positions are stored signed, in radians. Numbers are written with "." whatever the locale
// and never as NaN or infinity; a stored number that is missing, unreadable or not finite
// reads as absent. Dates are stored as ISO text ("2026-12-11"), so a change of the desktop's
// date format cannot make them unreadable; dates written in the user's short format by older
// versions are still read.

namespace distance {

inline const QString TripSection = QStringLiteral("TripDistance");
inline const QString RunSection = QStringLiteral("DistanceRun");

// A number as the settings file keeps it: "." as decimal point, up to 15 significant digits.
QString numberText(double value);
// A stored number; none when missing, unreadable or not finite ("NaN", "INF").
std::optional<double> readNumber(const QString& text);

// A distance in nautical miles as log lines show it ("###,##0.0#").
QString milesText(double miles);

struct Position
{
    double latitude = 0;  // signed decimal degrees, south negative
    double longitude = 0; // signed decimal degrees, west negative
};

// The trip total after a fix at `vessel`. With `reset` (a "Trip Reset" waits for this fix) or
// without a stored previous fix, the total starts again at 0 from this fix and nothing is to be
// added to the line (none is returned). Otherwise the leg from the previous fix is added,
// written, and the new total returned. The fix becomes the previous fix either way.
std::optional<double> tripDistanceStep(IniFile& settings, const Position& vessel, bool reset);

// Sets the trip total to 0 at once (the next fix starts a new leg chain).
void resetTripTotal(IniFile& settings);

// When a period of `hours` that starts `now` ends: the moment itself, and the whole hour at or
// before it, which is what the schedule keeps. Local time; the arithmetic is done in seconds,
// so a daylight-saving change inside the period does not move the end by an hour.
QDateTime periodEnd(const QDateTime& now, int hours);

// The stored end of the current period (`NextDate` and `Time`); none without a schedule (missing
// keys, a single blank, unreadable texts).
std::optional<QDateTime> scheduledEnd(IniFile& settings, const Formats& formats);

// Whether a distance made good is due at `now`: the scheduled end is now or past, however
// long ago (an overdue period is completed at the next tick, not a day later).
bool isDue(IniFile& settings, const Formats& formats, const QDateTime& now);

// Texts for messages: the scheduled date in the user's short date format and the hour "HH:00";
// empty without a schedule.
QString scheduledDateText(IniFile& settings, const Formats& formats);
QString scheduledTimeText(IniFile& settings, const Formats& formats);

// Starts a period at `now` from `vessel`: start position, `LastDate`, `LastTime`, `NextDate`,
// `Time` and `DisRunHrs`.
void startPeriod(IniFile& settings, const QDateTime& now, int hours, const Position& vessel);

// The distance made good since the period's start and the line for the trip notes; a new
// period is started at `now` from `vessel`. None when the stored start position or start time
// is missing: a new period is started and nothing is to be written.
std::optional<QString> distanceMadeGood(IniFile& settings, const Formats& formats,
                                        const QDateTime& now, int hours, const Position& vessel,
                                        const QString& keeper);

// The "Dist. Run Settings" message.
QString settingsMessage(IniFile& settings, const Formats& formats);

} // namespace distance

} // namespace hb
