#include "machinery/UsageRules.h"

#include "logdb/LogConnection.h"
#include "logdb/LogQuery.h"
#include "machinery/UsageTime.h"

namespace hb {

RunLength runLength(const QDateTime& start, const QDateTime& stop)
{
    const qint64 minutes = start.secsTo(stop) / 60;
    if (start.secsTo(stop) < 0)
        return {0, RunLength::StopBeforeStart};
    const double hours = double(minutes) / 60.0;
    return {hours, hours > LongRunHours ? RunLength::Long : RunLength::Fine};
}

UsageTable usageTable(Machine machine)
{
    if (machine == Machine::WaterMaker)
        return {QStringLiteral("WMUse"), QStringLiteral("WM_ID"), QStringLiteral("WMDt"),
                QStringLiteral("WMStopDate"), 0};
    return {QStringLiteral("GenUse"), QStringLiteral("Gen_ID"), QStringLiteral("GenDt"),
            QStringLiteral("GenStopDate"), machine == Machine::Generator2 ? 2 : 1};
}

double markerHoursAt(LogConnection& log, Machine machine, qint64 runId)
{
    const UsageTable t = usageTable(machine);
    // Names come from usageTable(), never from the user.
    const QString set = t.genSet ? QStringLiteral(" and u.GenSet = c.GenSet") : QString();
    return scalar(log,
                  QStringLiteral(
                      "select coalesce(sum(u.TotTime), 0) from %1 u, %1 c where c.%2 = :id%5 "
                      "and u.%4 is not null and (u.%3 < c.%3 or (u.%3 = c.%3 and (u.TimeSt < "
                      "c.TimeSt or (u.TimeSt = c.TimeSt and u.%2 <= c.%2))))")
                      .arg(t.table, t.key, t.date, t.stopDate, set),
                  {{QStringLiteral(":id"), runId}})
        .toDouble();
}

namespace {

std::optional<int> count(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

} // namespace

DirectRefusal directRunRefusal(const QString& hours, const QString& minutes)
{
    const std::optional<int> h = count(hours), m = count(minutes);
    if (!h || !m)
        return DirectRefusal::NotANumber;
    if (*m > 59)
        return DirectRefusal::MinutesAbove59;
    if (*h == 0 && *m == 0)
        return DirectRefusal::Nothing;
    return DirectRefusal::None;
}

DirectRun directRun(const QDateTime& stop, const QString& hours, const QString& minutes)
{
    const int h = count(hours).value_or(0), m = count(minutes).value_or(0);
    const QDateTime start = stop.addSecs(-(qint64(h) * 3600 + qint64(m) * 60));
    return {start, stop, h + m / 60.0};
}

UsageEstimate generatorEstimate(double total, double marker, double workTank, double rate,
                                const QString& markerDate, bool metric)
{
    if (marker == 0 || workTank == 0 || rate == 0 || markerDate.isEmpty())
        return {};
    const double used = (total - marker) * rate;
    const QString unit = metric ? QStringLiteral("Lit") : QStringLiteral("Gal.");
    return {true,
            QStringLiteral("Approx. %1 Used = ").arg(unit),
            QStringLiteral("Approx. %1 Remain = ").arg(unit),
            used,
            workTank - used,
            QStringLiteral("Since: ") + markerDate};
}

UsageEstimate waterEstimate(double total, double marker, double latestRun, double rate,
                            const QString& markerDate, bool metric)
{
    if (marker == 0 || markerDate.isEmpty() || total - marker <= 0)
        return {};
    const QString unit = metric ? QStringLiteral("Lit") : QStringLiteral("Gal.");
    return {true,
            QStringLiteral("Approx. %1 Made = ").arg(unit),
            QStringLiteral("Approx. %1 Total = ").arg(unit),
            latestRun * rate,
            (total - marker) * rate,
            QStringLiteral("Since: ") + markerDate};
}

std::vector<LeftRunning> runsLeftRunning(LogConnection& log, const QDateTime& now)
{
    std::vector<LeftRunning> left;
    for (Machine m : {Machine::Generator1, Machine::Generator2, Machine::WaterMaker}) {
        const UsageTable t = usageTable(m);
        const QString set = t.genSet ? QStringLiteral(" and GenSet = %1").arg(t.genSet) : QString();
        const auto rows = selectRows(
            log, QStringLiteral("select %1, TimeSt from %2 where %3 is null and %1 is not null%4")
                     .arg(t.date, t.table, t.stopDate, set));
        for (const QVariantList& run : rows) {
            const QDateTime since(run.at(0).toDate(),
                                  timeFromHhmm(run.at(1).toInt()).value_or(QTime(0, 0)));
            if (since.secsTo(now) > 24 * 3600)
                left.push_back({m, since});
        }
    }
    return left;
}

QString leftRunningText(Machine machine, const QString& since)
{
    const QString unit = machine == Machine::WaterMaker   ? QStringLiteral("The watermaker")
                         : machine == Machine::Generator2 ? QStringLiteral("Generator set 2")
                                                          : QStringLiteral("The generator");
    return unit + QStringLiteral(" has been running since ") + since +
           QStringLiteral(". Stop it in its usage log if it was stopped.");
}

QString totalCaption(const QString& hours)
{
    return QStringLiteral("Total Run Time = ") + hours + QStringLiteral(" Hrs");
}

QString waterRateUnit(bool metric)
{
    return metric ? QStringLiteral("Lit/Hr") : QStringLiteral("Gal/Hr");
}

} // namespace hb
