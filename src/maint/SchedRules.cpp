#include "maint/SchedRules.h"

#include "logdb/LogError.h"
#include "logdb/LogQuery.h"
#include "machinery/MachineHours.h"
#include "machinery/UsageRules.h"
#include "nav/TripRules.h"

#include <cmath>

namespace hb {

const std::array<IntervalTypeInfo, 3>& intervalTypes()
{
    static const std::array<IntervalTypeInfo, 3> types = {{
        {IntervalType::Hours, "H", "Hours"},
        {IntervalType::Days, "D", "Days"},
        {IntervalType::Both, "B", "Both"},
    }};
    return types;
}

std::optional<IntervalType> intervalTypeFromCode(const QString& code)
{
    const QString c = code.trimmed().toUpper();
    for (const IntervalTypeInfo& t : intervalTypes()) {
        if (c == QLatin1String(t.code))
            return t.type;
    }
    return std::nullopt;
}

QString intervalCode(IntervalType type)
{
    for (const IntervalTypeInfo& t : intervalTypes()) {
        if (t.type == type)
            return QString::fromLatin1(t.code);
    }
    return {};
}

std::optional<NextDue> nextDue(IntervalType type, int currentHours, int hourInterval,
                               int dayInterval, const QDate& maintDate)
{
    NextDue next;
    if (byHours(type)) {
        if (hourInterval <= 0 || currentHours < 0)
            return std::nullopt;
        next.hours = currentHours + hourInterval;
    }
    if (byDays(type)) {
        if (dayInterval <= 0 || !maintDate.isValid())
            return std::nullopt;
        next.date = maintDate.addDays(dayInterval);
    }
    return next;
}

int leadHoursOf(const QVariant& stored)
{
    const int v = stored.isNull() ? 0 : stored.toInt();
    return v > 0 ? v : DefaultLeadHours;
}

int leadDaysOf(const QVariant& stored)
{
    const int v = stored.isNull() ? 0 : stored.toInt();
    return v > 0 ? v : DefaultLeadDays;
}

std::vector<SchedItem> openSchedItems(LogConnection& log)
{
    const auto rows = selectRows(
        log, QStringLiteral("select Sched_ID, Sched_Description, Sched_VesselSys, "
                            "Sched_IntervalType, Sched_MaintInt, Sched_NxtHrs, Sched_NxtDate, "
                            "Sched_LeadHrs, Sched_LeadDays from SchedMaint where "
                            "Sched_MaintComplete = 0 and Sched_Archived = 0 order by "
                            "Sched_NxtDate, Sched_ID"));
    std::vector<SchedItem> items;
    items.reserve(rows.size());
    for (const QVariantList& r : rows) {
        SchedItem i;
        i.id = r.at(0).toLongLong();
        i.description = r.at(1).toString();
        i.component = r.at(2).toString();
        i.type = intervalTypeFromCode(r.at(3).toString());
        i.hourInterval = r.at(4).toInt();
        if (!r.at(5).isNull())
            i.nextHours = r.at(5).toInt();
        if (!r.at(6).isNull()) {
            const QDate d = QDate::fromString(r.at(6).toString().left(10), Qt::ISODate);
            if (d.isValid())
                i.nextDate = d;
        }
        i.leadHours = leadHoursOf(r.at(7));
        i.leadDays = leadDaysOf(r.at(8));
        items.push_back(i);
    }
    return items;
}

bool convertDateIntervalsOnce(LogConnection& log)
{
    if (!exists(log, QStringLiteral("select 1 from BoatInfo where SchedMaint_IntConv = 0")))
        return false;
    LogConnection::Transaction t(log);
    log.exec(QStringLiteral("update SchedMaint set Sched_DateInterval = Sched_MaintInt, "
                            "Sched_MaintInt = 0 where Sched_IntervalType in ('D', 'B') and "
                            "Sched_MaintInt > 0"));
    log.exec(QStringLiteral("update BoatInfo set SchedMaint_IntConv = 1"));
    t.commit();
    return true;
}

HoursNow readHoursNow(LogConnection& log, const QDateTime& now)
{
    HoursNow h;
    for (const Machine m : {Machine::Engine1, Machine::Engine2, Machine::Generator1,
                            Machine::Generator2, Machine::WaterMaker}) {
        try {
            h.hours[size_t(m)] = machineHours(log, m, now);
        } catch (const LogError&) {
            // An unreadable total leaves its machine's items undue rather than due at 0 hours.
        }
    }
    h.twoEngines = h.of(Machine::Engine2).value_or(0) > 0;
    return h;
}

std::optional<Machine> itemMachine(const SchedItem& item, bool twoEngines)
{
    if (!item.type || !byHours(*item.type))
        return std::nullopt;
    return componentMachine(item.component, twoEngines).machine;
}

ItemDue itemDue(const SchedItem& item, const HoursNow& hours, const QDate& today)
{
    ItemDue due;
    if (!item.type)
        return due;
    if (byDays(*item.type) && item.nextDate && item.nextDate->isValid()) {
        const qint64 days = today.daysTo(*item.nextDate);
        if (days < 1)
            due.byDate = DueLevel::Overdue;
        else if (days < item.leadDays)
            due.byDate = DueLevel::Soon;
        due.alertByDate = days <= 2;
    }
    due.machine = itemMachine(item, hours.twoEngines);
    // A negative hour interval is how an item is kept from ever coming due by hours.
    if (due.machine && item.nextHours && item.hourInterval >= 0) {
        if (const std::optional<double> now = hours.of(*due.machine)) {
            const int current = wholeHours(*now);
            const int remaining = *item.nextHours - current;
            if (remaining <= 0)
                due.byHours = DueLevel::Overdue;
            else if (remaining <= item.leadHours)
                due.byHours = DueLevel::Soon;
            due.alertByHours = remaining <= 0;
        }
    }
    return due;
}

double averageHoursPerDay(LogConnection& log, Machine machine, const QDate& today)
{
    constexpr int Days = 90;
    const QDate from = today.addDays(1 - Days);
    const Params range{{QStringLiteral(":from"), from}, {QStringLiteral(":to"), today.addDays(1)}};
    QVariant sum;
    if (machine == Machine::Engine1 || machine == Machine::Engine2) {
        const QString st =
            machine == Machine::Engine1 ? QStringLiteral("EngHrsSt") : QStringLiteral("Eng2HrsSt");
        const QString fin = machine == Machine::Engine1 ? QStringLiteral("EngHrsFin")
                                                        : QStringLiteral("Eng2HrsFin");
        sum = scalar(log,
                     QStringLiteral("select sum(%2 - %1) from TripLog where TripDate >= :from and "
                                    "TripDate < :to and %1 > 0 and %2 >= %1")
                         .arg(st, fin),
                     range);
    } else {
        const UsageTable& t = usageTable(machine);
        // Starting hours and corrections (a length without a start and stop) ran no day.
        sum = scalar(log,
                     QStringLiteral("select sum(TotTime) from %1 where %2 >= :from and %2 < :to "
                                    "and %3 is not null%4 and not (%3 = %2 and TimeEnd = TimeSt)")
                         .arg(t.table, t.date, t.stopDate, t.unitRows()),
                     range);
    }
    return std::max(0.0, sum.toDouble()) / Days;
}

std::optional<int> daysAtPace(int nextHours, double hoursNow, double hoursPerDay)
{
    const double left = nextHours - hoursNow;
    if (left <= 0 || hoursPerDay <= 0)
        return std::nullopt;
    return int(std::ceil(left / hoursPerDay));
}

} // namespace hb
