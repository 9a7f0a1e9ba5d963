#pragma once

#include <QString>
#include <QStringList>

namespace hb {

// The rules of the watch page that need no window: the line a manual watch entry writes and
// the bounds of the page's intervals.

// The number a field's text starts with; reading stops at the first character that does not
// belong to a number ("12.5 Kts" is 12.5, "000 M" is 0, "N" is 0).
double leadingNumber(const QString& text);

// The "General Conditions" choices in the order shown, and the word each writes.
const QStringList& conditionChoices();
QString conditionsWord(const QString& choice);

// The texts of the watch page's fields that make a manual entry.
struct WatchFields
{
    QString name;
    QString latitude, longitude;
    QString speed, course;
    QString windSpeed, windSpeed2, windDirection;
    QString waveHeight, waveHeight2, waveDirection;
    QString conditions = QStringLiteral("None"); // a choice of conditionChoices()
    QString clouds, humidity, barometer;
    QString notes;
};

// The line a manual entry appends to the latest trip's notes: "<name>: <date>, <HH:mm> LOC"
// followed by the items that hold a value. Items other than the position are written when the
// number their text starts with is greater than 0. The position is written, latitude and
// longitude together, when either holds a digit other than 0, so a vessel on the equator or
// the prime meridian keeps its position; a course of 000 is written when the speed is greater
// than 0 (a vessel heading north). A comment is glued to the line when both fit in 80
// characters, else it starts a new line.
QString watchEntryLine(const WatchFields& fields, const QString& dateText, const QString& timeText);

inline constexpr int MaxCommentLineLength = 80;

// The auto log interval in minutes, held within 30 to 240; `changed` tells whether it was.
inline constexpr int MinLogInterval = 30;
inline constexpr int MaxLogInterval = 240;
int boundedLogInterval(int minutes, bool* changed = nullptr);

// The distance run period in hours, held within 1 to 48.
inline constexpr int MinDistRunHours = 1;
inline constexpr int MaxDistRunHours = 48;
int boundedDistRunHours(int hours, bool* changed = nullptr);

} // namespace hb
