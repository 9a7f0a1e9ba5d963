/*
 * Keeps two distances in the settings file: the trip total, summed leg by leg from GPS fixes, and
 * the distance made good over a scheduled period. Each step reads the stored previous fix or
 * period start, computes great-circle miles from radians, then writes the new state inside an
 * IniFile batch. Numbers pass through numberText and readNumber in the C locale and dates are
 * stored as ISO text, so stored values read back the same under any desktop locale.
 */
#include "nav/DistanceRun.h"

#include "common/Formats.h"
#include "nav/GreatCircle.h"
#include "settings/IniFile.h"

#include <QLocale>

#include <cmath>

namespace hb::distance {

namespace {

// Key names within TripSection and RunSection; StartLat and StartLon appear in both.
const QString StartLat = QStringLiteral("StartLat");
const QString StartLon = QStringLiteral("StartLon");
const QString Distance = QStringLiteral("Distance");
const QString LastDate = QStringLiteral("LastDate");
const QString LastTime = QStringLiteral("LastTime");
const QString NextDate = QStringLiteral("NextDate");
const QString Time = QStringLiteral("Time");
const QString DisRunHrs = QStringLiteral("DisRunHrs");
const QString DoDistRun = QStringLiteral("DoDistRun");

const QString IsoDate = QStringLiteral("yyyy-MM-dd");

std::optional<double> stored(IniFile& settings, const QString& section, const QString& key)
{
    return readNumber(settings.peek(section, key));
}

void write(IniFile& settings, const QString& section, const QString& key, double value)
{
    settings.IniWrite(section, key, numberText(value));
}

// Both coordinates must read for a position; when either is absent, the caller starts again from
// the current fix.
std::optional<std::pair<double, double>> storedPosition(IniFile& settings, const QString& section)
{
    const auto lat = stored(settings, section, StartLat);
    const auto lon = stored(settings, section, StartLon);
    if (!lat || !lon)
        return std::nullopt;
    return std::pair{*lat, *lon};
}

void writePosition(IniFile& settings, const QString& section, const Position& p)
{
    write(settings, section, StartLat, nav::degreesToRadians(p.latitude));
    write(settings, section, StartLon, nav::degreesToRadians(p.longitude));
}

// The stored start is already in radians; only the current fix is converted.
double milesFrom(const std::pair<double, double>& start, const Position& p)
{
    return nav::greatCircleNm(start.first, start.second, nav::degreesToRadians(p.latitude),
                              nav::degreesToRadians(p.longitude));
}

// A stored date: ISO first, then the user's short date format older versions wrote.
QDate readDate(const QString& text, const Formats& formats)
{
    const QString t = text.trimmed();
    // Blank text gives an invalid date without trying either format.
    if (t.isEmpty())
        return {};
    const QDate iso = QDate::fromString(t, IsoDate);
    return iso.isValid() ? iso : formats.parseShortDate(t);
}

QTime readTime(const QString& text)
{
    const QString t = text.trimmed();
    // Minutes-only patterns are tried first; seconds are accepted too, so "9:05" and "09:05:30"
    // both read. When none matches, the time is invalid.
    for (const char* pattern : {"HH:mm", "H:mm", "HH:mm:ss", "H:mm:ss"}) {
        const QTime time = QTime::fromString(t, QLatin1String(pattern));
        if (time.isValid())
            return time;
    }
    return {};
}

} // namespace

QString numberText(double value)
{
    // The C locale writes "." as the decimal point and no group separator, so readNumber reads the
    // text back.
    return QLocale::c().toString(value, 'g', 15);
}

std::optional<double> readNumber(const QString& text)
{
    bool ok = false;
    // Surrounding blanks are ignored; text the C locale cannot parse, or a result that is not
    // finite, gives none.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString milesText(double miles)
{
    return formatNumber(miles, QString::fromLatin1(fmt::Distance));
}

std::optional<double> tripDistanceStep(IniFile& settings, const Position& vessel, bool reset)
{
    const IniFile::Batch batch(settings);
    const auto start = reset ? std::nullopt : storedPosition(settings, TripSection);
    // The fix is written before the total, so it becomes the previous fix even on a first or reset
    // step.
    writePosition(settings, TripSection, vessel);
    if (!start) {
        write(settings, TripSection, Distance, 0);
        return std::nullopt;
    }
    const double leg = milesFrom(*start, vessel);
    // A missing stored total counts as 0 and a leg that is not finite adds 0. Example: a stored
    // 12.5 and a leg of 0.75 write and return 13.25.
    const double total =
        stored(settings, TripSection, Distance).value_or(0) + (std::isfinite(leg) ? leg : 0);
    write(settings, TripSection, Distance, total);
    return total;
}

void resetTripTotal(IniFile& settings)
{
    write(settings, TripSection, Distance, 0);
}

QDateTime periodEnd(const QDateTime& now, int hours)
{
    const QDateTime end = now.addSecs(qint64(hours) * 3600);
    // Minutes and seconds are dropped, not rounded: 14:40 with a 3-hour period gives 17:00.
    return QDateTime(end.date(), QTime(end.time().hour(), 0));
}

std::optional<QDateTime> scheduledEnd(IniFile& settings, const Formats& formats)
{
    const QDate date = readDate(settings.peek(RunSection, NextDate), formats);
    const QTime time = readTime(settings.peek(RunSection, Time));
    // Both keys must read: a valid date with a blank time means no schedule.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

bool isDue(IniFile& settings, const Formats& formats, const QDateTime& now)
{
    const auto end = scheduledEnd(settings, formats);
    return end && now >= *end;
}

QString scheduledDateText(IniFile& settings, const Formats& formats)
{
    const auto end = scheduledEnd(settings, formats);
    return end ? formats.shortDate(end->date()) : QString();
}

QString scheduledTimeText(IniFile& settings, const Formats& formats)
{
    const auto end = scheduledEnd(settings, formats);
    // The minutes always show as 00, matching the whole hour startPeriod stores.
    return end ? end->time().toString(QStringLiteral("HH:00")) : QString();
}

void startPeriod(IniFile& settings, const QDateTime& now, int hours, const Position& vessel)
{
    const IniFile::Batch batch(settings);
    const QDateTime end = periodEnd(now, hours);
    // Dates are written as ISO text and times as HH:mm, forms readDate and readTime read back; the
    // end keeps only its hour.
    settings.IniWrite(RunSection, LastDate, now.date().toString(IsoDate));
    settings.IniWrite(RunSection, LastTime, now.time().toString(QStringLiteral("HH:mm")));
    settings.IniWrite(RunSection, NextDate, end.date().toString(IsoDate));
    settings.IniWrite(RunSection, Time, end.time().toString(QStringLiteral("HH:00")));
    writePosition(settings, RunSection, vessel);
    settings.IniWrite(RunSection, DisRunHrs, QString::number(hours));
}

std::optional<QString> distanceMadeGood(IniFile& settings, const Formats& formats,
                                        const QDateTime& now, int hours, const Position& vessel,
                                        const QString& keeper)
{
    // The old start and times are read before startPeriod overwrites them, and the new period
    // starts even when they are missing.
    const auto start = storedPosition(settings, RunSection);
    const QDate lastDate = readDate(settings.peek(RunSection, LastDate), formats);
    const QTime lastTime = readTime(settings.peek(RunSection, LastTime));
    startPeriod(settings, now, hours, vessel);
    if (!start || !lastDate.isValid() || !lastTime.isValid())
        return std::nullopt;
    const double dmg = milesFrom(*start, vessel);
    // Whole hours, truncated: 5 h 50 min gives 5. abs keeps a start stored after now from giving a
    // negative count.
    const qint64 elapsed = std::abs(QDateTime(lastDate, lastTime).secsTo(now)) / 3600;
    return keeper + QStringLiteral(": ") + formats.shortDate(now.date()) +
           QStringLiteral(", Distance Made Good in ") + QString::number(elapsed) +
           QStringLiteral(" hours since ") + formats.shortDate(lastDate) + QStringLiteral(" at ") +
           lastTime.toString(QStringLiteral("HH:mm")) + QStringLiteral(" is: ") +
           milesText(std::isfinite(dmg) ? dmg : 0) + QStringLiteral(" NM");
}

QString settingsMessage(IniFile& settings, const Formats& formats)
{
    // Only the exact text "True" counts as on; any other value, or none, reads as OFF.
    const bool on = settings.peek(RunSection, DoDistRun) == QLatin1String("True");
    return QStringLiteral("Distance Run or DMG is currently ") +
           (on ? QStringLiteral("ON") : QStringLiteral("OFF")) +
           QStringLiteral(".  The next DMG calculation will be ") +
           QStringLiteral("performed at ") + scheduledDateText(settings, formats) +
           QStringLiteral(" at ") + scheduledTimeText(settings, formats) +
           QStringLiteral(" hours.  If this date and ") +
           QStringLiteral("time are in the past, DMG will be calculated when Distance Run is "
                          "activated!");
}

} // namespace hb::distance
