/*
 * Holds the rules for scheduled maintenance items: the stored interval-type codes, next-due
 * arithmetic, reading open SchedMaint rows, deciding whether an item is due by date or by hours,
 * writing an item's next occurrence, a one-time move of day intervals into their own column, and
 * usage-pace estimates. Callers first gather current machine totals with readHoursNow.
 * alertedSchedItems then narrows the rows in SQL and leaves the final decision to itemDue.
 * addNextOccurrence builds the successor row by copying columns from the completed row.
 */
#include "maint/SchedRules.h"

#include "logdb/LogError.h"
#include "logdb/LogQuery.h"
#include "logdb/SqliteStatement.h"
#include "machinery/MachineHours.h"
#include "machinery/UsageRules.h"
#include "nav/TripRules.h"

#include <cmath>

namespace hb {

// The single-letter codes are what Sched_IntervalType stores. Both code lookups below scan this
// table.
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
    // The code is trimmed and upper-cased first, so " b" reads as Both. Empty or unknown text
    // yields nullopt.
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
    // Reached only for a type missing from the table, and yields an empty code.
    return {};
}

// Both requires both parts to be valid. Example: Hours with currentHours 1200 and hourInterval 250
// gives next.hours 1450. Any non-positive interval, negative hours, or an invalid date yields
// nullopt instead of a partial result.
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
    // A null, zero or negative stored value falls back to the default; a stored 40 stays 40.
    const int v = stored.isNull() ? 0 : stored.toInt();
    return v > 0 ? v : DefaultLeadHours;
}

int leadDaysOf(const QVariant& stored)
{
    const int v = stored.isNull() ? 0 : stored.toInt();
    return v > 0 ? v : DefaultLeadDays;
}

namespace {

// The open items meeting `where` (a condition on SchedMaint), in next-date order.
std::vector<SchedItem> readItems(LogConnection& log, const QString& where, const Params& params)
{
    // `where` is appended after the fixed conditions, so it must begin with " and". Only rows that
    // are not completed and not archived are read.
    SqliteStatement st(
        log, QStringLiteral("select Sched_ID, Sched_Description, Sched_VesselSys, "
                            "Sched_IntervalType, Sched_MaintInt, Sched_NxtHrs, Sched_NxtDate, "
                            "Sched_LeadHrs, Sched_LeadDays from SchedMaint where "
                            "Sched_MaintComplete = 0 and Sched_Archived = 0%1 order by "
                            "Sched_NxtDate, Sched_ID")
                 .arg(where));
    st.bind(params);
    const auto text = [&st](int i) { return QString::fromUtf8(st.text(i)); };
    const auto null = [&st](int i) { return st.kind(i) == SqliteStatement::Kind::Null; };
    std::vector<SchedItem> items;
    while (st.step()) {
        SchedItem i;
        i.id = st.integer(0);
        i.description = text(1);
        i.component = text(2);
        i.type = intervalTypeFromCode(text(3));
        i.hourInterval = null(4) ? 0 : int(st.integer(4));
        if (!null(5))
            i.nextHours = int(st.integer(5));
        if (!null(6)) {
            // Only the first ten characters are parsed, so a stored date-time still reads as its
            // date. Text that fails to parse leaves nextDate empty.
            const QDate d = QDate::fromString(text(6).left(10), Qt::ISODate);
            if (d.isValid())
                i.nextDate = d;
        }
        i.leadHours = null(7) ? DefaultLeadHours : leadHoursOf(st.integer(7));
        i.leadDays = null(8) ? DefaultLeadDays : leadDaysOf(st.integer(8));
        items.push_back(i);
    }
    return items;
}

} // namespace

std::vector<SchedItem> openSchedItems(LogConnection& log)
{
    return readItems(log, {}, {});
}

std::vector<AlertedItem> alertedSchedItems(LogConnection& log, const HoursNow& hours,
                                           const QDate& today)
{
    // Only rows that may be due are read: by date within two days, or by hours at most the
    // highest hours of any machine; the rules decide the rest.
    double most = 0;
    // A machine whose total could not be read counts as 0 here.
    for (const std::optional<double>& h : hours.hours)
        most = std::max(most, h.value_or(0));
    // The date test uses before today+3, which matches itemDue's alert window of at most two days.
    // The hours bound is rounded up so a fractional total cannot exclude an item. Rows with a
    // negative interval are dropped from the hours test, since itemDue never alerts them by hours.
    const std::vector<SchedItem> items = readItems(
        log,
        QStringLiteral(" and ((upper(trim(Sched_IntervalType)) in ('D', 'B') and Sched_NxtDate < "
                       ":after) or (upper(trim(Sched_IntervalType)) in ('H', 'B') and "
                       "ifnull(Sched_MaintInt, 0) >= 0 and Sched_NxtHrs <= :most))"),
        {{QStringLiteral(":after"), today.addDays(3)},
         {QStringLiteral(":most"), qint64(std::ceil(most))}});
    std::vector<AlertedItem> due;
    for (const SchedItem& item : items) {
        const ItemDue d = itemDue(item, hours, today);
        if (d.alerted())
            due.push_back({item, d});
    }
    return due;
}

qint64 addNextOccurrence(LogConnection& log, qint64 completedId, const QString& component,
                         const NextDue& next)
{
    // These columns are copied unchanged from the completed row. The component and next-due values
    // come from the caller instead.
    static const QString carried = QStringLiteral(
        "Sched_Description, Sched_EngHrs, Sched_Cost, Sched_Supplier, Sched_PartNo, Sched_Notes, "
        "Docs, Pics, Sched_IntervalType, Sched_MaintInt, Sched_DateInterval, Sched_LeadHrs, "
        "Sched_LeadDays");
    // The new row is written open, marked Auto and not archived. A missing hours or date part of
    // `next` is stored as null.
    log.exec(QStringLiteral("insert into SchedMaint (%1, Sched_VesselSys, Sched_NxtHrs, "
                            "Sched_NxtDate, Sched_MaintComplete, Sched_Auto, Sched_Archived) "
                            "select %1, :component, :hours, :date, 0, 1, 0 from SchedMaint where "
                            "Sched_ID = :id")
                 .arg(carried),
             {{QStringLiteral(":component"), component},
              {QStringLiteral(":hours"), next.hours ? QVariant(*next.hours) : QVariant()},
              {QStringLiteral(":date"), next.date ? QVariant(*next.date) : QVariant()},
              {QStringLiteral(":id"), completedId}});
    // last_insert_rowid on the same connection returns the id of the row just inserted.
    return scalar(log, QStringLiteral("select last_insert_rowid()")).toLongLong();
}

bool convertDateIntervalsOnce(LogConnection& log)
{
    // The BoatInfo flag makes this run only once. It returns true only when rows were actually
    // converted.
    if (!exists(log, QStringLiteral("select 1 from BoatInfo where SchedMaint_IntConv = 0")))
        return false;
    // Both updates share one transaction, so the flag is set only together with the moved day
    // counts.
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
    // The second engine counts as present only when its total is positive; a missing total counts
    // as absent.
    h.twoEngines = h.of(Machine::Engine2).value_or(0) > 0;
    return h;
}

std::optional<Machine> itemMachine(const SchedItem& item, bool twoEngines)
{
    // Items scheduled only by days, or with an unknown type, have no machine.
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
        // Example: with leadDays 7 and nextDate five days after today, days is 5. That gives Soon,
        // but no alert because 5 > 2. Zero or fewer days gives Overdue plus an alert.
        const qint64 days = today.daysTo(*item.nextDate);
        if (days < 1)
            due.byDate = DueLevel::Overdue;
        else if (days < item.leadDays)
            due.byDate = DueLevel::Soon;
        // A negative hour interval is how an item is kept from alerting at all.
        due.alertByDate = days <= 2 && item.hourInterval >= 0;
    }
    due.machine = itemMachine(item, hours.twoEngines);
    // A negative hour interval is how an item is kept from ever coming due by hours.
    if (due.machine && item.nextHours && item.hourInterval >= 0) {
        if (const std::optional<double> now = hours.of(*due.machine)) {
            // Example: with nextHours 1450, current 1440 and leadHours 25, remaining is 10. That
            // gives Soon without an alert; an hours alert needs remaining <= 0.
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
    // The window covers the 90 days ending with today: from today-89 up to, but not including,
    // tomorrow.
    constexpr int Days = 90;
    const QDate from = today.addDays(1 - Days);
    const Params range{{QStringLiteral(":from"), from}, {QStringLiteral(":to"), today.addDays(1)}};
    QVariant sum;
    if (machine == Machine::Engine1 || machine == Machine::Engine2) {
        const QString st =
            machine == Machine::Engine1 ? QStringLiteral("EngHrsSt") : QStringLiteral("Eng2HrsSt");
        const QString fin = machine == Machine::Engine1 ? QStringLiteral("EngHrsFin")
                                                        : QStringLiteral("Eng2HrsFin");
        // Trip rows count only when they have a positive start and a finish not below the start,
        // so incomplete or reversed entries add nothing.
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
    // A negative sum is clamped to 0. The total is divided by the whole window, however many days
    // actually saw use.
    return std::max(0.0, sum.toDouble()) / Days;
}

std::optional<int> daysAtPace(int nextHours, double hoursNow, double hoursPerDay)
{
    // Example: nextHours 1450, hoursNow 1400.5 and 2 hours a day give 49.5 / 2 = 24.75, which
    // rounds up to 25 days. When the item is already due or there is no pace, the result is
    // nullopt.
    const double left = nextHours - hoursNow;
    if (left <= 0 || hoursPerDay <= 0)
        return std::nullopt;
    return int(std::ceil(left / hoursPerDay));
}

} // namespace hb
