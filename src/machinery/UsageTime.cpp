/*
 * Converts HHMM numbers to and from QTime and measures spans as decimal hours.
 */
#include "machinery/UsageTime.h"

namespace hb {

std::optional<QTime> timeFromHhmm(int hhmm)
{
    if (hhmm < 0 || hhmm / 100 > 23 || hhmm % 100 > 59)
        return std::nullopt;
    return QTime(hhmm / 100, hhmm % 100);
}

int hhmmFromTime(const QTime& time)
{
    return time.hour() * 100 + time.minute();
}

double hoursBetween(const QDateTime& start, const QDateTime& end)
{
    // Integer division drops partial minutes: 90 seconds counts as one minute, about 0.0167 hours.
    const qint64 minutes = start.secsTo(end) / 60;
    return minutes > 0 ? double(minutes) / 60.0 : 0.0;
}

} // namespace hb
