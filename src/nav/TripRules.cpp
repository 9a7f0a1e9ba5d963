#include "nav/TripRules.h"

#include "logdb/AggQuery.h"
#include "logdb/LogError.h"
#include "logdb/LogQuery.h"

#include <QSqlError>

#include <cmath>

namespace hb {

TripSelection tripSelection(int cruiseNum)
{
    if (cruiseNum == 0)
        return {QStringLiteral("select * from TripLog where Archived = False order by ") +
                    TripOrder,
                {}};
    return {QStringLiteral("select * from TripLog where Archived = False and CruiseNum = :cruise "
                           "order by ") +
                TripOrder,
            {{QStringLiteral(":cruise"), cruiseNum}}};
}

int wholeHours(double hours)
{
    // The default rounding mode rounds halves to the even neighbour.
    return int(std::nearbyint(hours));
}

int carryOverHours(double highestInLog, double shownInField, double vesselHours)
{
    int hours = wholeHours(highestInLog);
    if (hours == 0)
        hours = wholeHours(shownInField);
    if (hours == 0)
        hours = wholeHours(vesselHours);
    return hours;
}

HoursReading readHours(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    double hours = locale.toDouble(t, &ok);
    if (!ok)
        hours = t.toDouble(&ok);
    if (!ok || !std::isfinite(hours) || hours < 0)
        return {0, HoursNotNumber};
    if (wholeHours(hours) > MaxVesselHours)
        return {0, HoursTooLarge};
    return {hours, {}};
}

QString hoursProblem(const QString& start, const QString& end, const QLocale& locale)
{
    const HoursReading s = readHours(start, locale);
    if (!s.problem.isEmpty())
        return s.problem;
    const HoursReading e = readHours(end, locale);
    if (!e.problem.isEmpty())
        return e.problem;
    if (e.hours < s.hours)
        return EndBelowStart;
    return {};
}

namespace {

// The whole log's order backwards: the latest trip first. With the order index of the log
// the first and the latest trip are found without reading the others.
const QString LatestFirst = QStringLiteral("TripDate desc, StartTime desc, Trip_ID desc");

} // namespace

std::optional<VesselHours> vesselHoursFromLog(LogConnection& log)
{
    const std::optional<QVariantList> h = selectFirst(
        log, QStringLiteral("select f.EngHrsSt, f.Eng2HrsSt, l.EngHrsFin, l.Eng2HrsFin from "
                            "(select EngHrsSt, Eng2HrsSt from TripLog where Archived = False "
                            "order by %1 limit 1) f, "
                            "(select EngHrsFin, Eng2HrsFin from TripLog where Archived = False "
                            "order by %2 limit 1) l")
                 .arg(TripOrder, LatestFirst));
    if (!h)
        return std::nullopt;
    return VesselHours{wholeHours(h->at(0).toDouble()), wholeHours(h->at(1).toDouble()),
                       wholeHours(h->at(2).toDouble()), wholeHours(h->at(3).toDouble())};
}

std::optional<qint64> latestTripId(LogConnection& log)
{
    const QVariant id = scalar(log, QStringLiteral("select Trip_ID from TripLog where Archived = "
                                                   "False order by ") +
                                        LatestFirst + QStringLiteral(" limit 1"));
    if (!id.isValid())
        return std::nullopt;
    return id.toLongLong();
}

QString latestArrival(LogConnection& log)
{
    const auto places = latestPlaces(log);
    return places ? places->second : QString();
}

std::optional<std::pair<QString, QString>> latestPlaces(LogConnection& log)
{
    const std::optional<QVariantList> trip = selectFirst(
        log,
        QStringLiteral("select tripFrom, TripTo from TripLog where Archived = False order by ") +
            LatestFirst + QStringLiteral(" limit 1"));
    if (!trip)
        return std::nullopt;
    return std::pair{trip->at(0).toString(), trip->at(1).toString()};
}

TripNotes::TripNotes(LogConnection& log, QObject* parent) : QObject(parent), m_log(log) {}

bool TripNotes::appendToLatest(LogConnection& log, const QString& line)
{
    // The key is found and the notes written by the one statement, so no other trip (one a
    // search or a cruise filter shows) can be chosen in between.
    const int changed = log.exec(
        QStringLiteral("update TripLog set Notes = case when coalesce(Notes, '') = '' then "
                       ":line else Notes || char(13, 10) || :line end where Trip_ID = "
                       "(select Trip_ID from TripLog where Archived = False order by ") +
            LatestFirst + QStringLiteral(" limit 1)"),
        {{QStringLiteral(":line"), line}});
    return changed > 0;
}

TripNotes::Outcome TripNotes::append(const QString& line)
{
    if (m_held) {
        m_queue.push_back(line);
        return Outcome::Queued;
    }
    if (!appendToLatest(m_log, line))
        return Outcome::NoTrip;
    if (const auto id = latestTripId(m_log))
        Q_EMIT written(*id);
    return Outcome::Written;
}

void TripNotes::setHeld(bool held)
{
    m_held = held;
    if (held || m_queue.isEmpty())
        return;
    // Written in order. Lines that cannot be written (no trip left, or the log refuses the
    // write) are handed back at once rather than kept: kept, they would land later, behind
    // newer lines, in whatever trip is latest then.
    QStringList lines;
    lines.swap(m_queue);
    bool wrote = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString reason;
        try {
            if (appendToLatest(m_log, lines.at(i))) {
                wrote = true;
                continue;
            }
            reason = QStringLiteral("the log has no trip");
        } catch (const LogError& e) {
            reason = e.text();
        }
        Q_EMIT notWritten(lines.mid(i), reason);
        break;
    }
    if (wrote)
        if (const auto id = latestTripId(m_log))
            Q_EMIT written(*id);
}

} // namespace hb
