#pragma once

#include "maint/MaintComponents.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace hb {

class LogConnection;

// How a scheduled item comes due again: by a machine's hours, by days, or by both (whichever
// comes first). Stored as "H", "D" and "B".
enum class IntervalType { Hours, Days, Both };

struct IntervalTypeInfo
{
    IntervalType type;
    const char* code;
    const char* caption;
};
const std::array<IntervalTypeInfo, 3>& intervalTypes();
// None for a code that is none of the three (an old row's empty or unknown code).
std::optional<IntervalType> intervalTypeFromCode(const QString& code);
QString intervalCode(IntervalType type);
inline bool byHours(IntervalType t)
{
    return t != IntervalType::Days;
}
inline bool byDays(IntervalType t)
{
    return t != IntervalType::Hours;
}

// The lead times an item is coloured "due soon" with when it has none of its own.
inline constexpr int DefaultLeadHours = 20;
inline constexpr int DefaultLeadDays = 7;

// When an item is next due, from the hours it was entered or completed at, its intervals and the
// maintenance date (today for a new item, the completion date once completed). Days are calendar
// days. None when an interval the type uses is 0 or less; current hours of 0 are a new machine's
// and schedule its first service.
struct NextDue
{
    std::optional<int> hours;
    std::optional<QDate> date;
    bool operator==(const NextDue&) const = default;
};
std::optional<NextDue> nextDue(IntervalType type, int currentHours, int hourInterval,
                               int dayInterval, const QDate& maintDate);

// One open scheduled item as the due rules read it.
struct SchedItem
{
    qint64 id = 0;
    QString description;
    QString component;
    std::optional<IntervalType> type;
    int hourInterval = 0;
    std::optional<int> nextHours;
    std::optional<QDate> nextDate; // none: never due by date
    int leadHours = DefaultLeadHours;
    int leadDays = DefaultLeadDays;
};

// A row's lead times: its own when set above 0, else the defaults.
int leadHoursOf(const QVariant& stored);
int leadDaysOf(const QVariant& stored);

// The items still open (not completed, not archived; with or without "Auto Reschedule"), in
// next-date order, read on a statement of their own.
std::vector<SchedItem> openSchedItems(LogConnection& log);

// Writes the next occurrence of a completed item: what carries over from its row (description,
// hours, cost, supplier, part number, notes, pictures and documents, interval type, intervals
// and lead times, as the log holds them), `component`, and the item open with "Auto Reschedule",
// due at `next`. Its key.
qint64 addNextOccurrence(LogConnection& log, qint64 completedId, const QString& component,
                         const NextDue& next);

// Logs kept a days item's interval in the hours interval: once per log, every days or both item
// with an hours interval above 0 gets it as its days interval and an hours interval of 0, and the
// vessel record notes that this was done, in one transaction. True when it ran now.
bool convertDateIntervalsOnce(LogConnection& log);

enum class DueLevel { None, Soon, Overdue };

// How due an item is, by hours and by date, for the list's colours and the start-up alerts.
struct ItemDue
{
    DueLevel byHours = DueLevel::None;
    DueLevel byDate = DueLevel::None;
    // The start-up alert: hours reached, or the date at most two days away.
    bool alertByHours = false;
    bool alertByDate = false;
    // The machine whose hours the item is due against, if any.
    std::optional<Machine> machine;

    // The worse of the two: an item overdue by date stays overdue when its hours are merely near.
    DueLevel level() const { return std::max(byHours, byDate); }
    bool alerted() const { return alertByHours || alertByDate; }
};

// The hours of every machine now, read once for a whole list of items.
struct HoursNow
{
    std::array<std::optional<double>, 5> hours; // by Machine; none when unreadable
    bool twoEngines = false;                    // the vessel has a second engine's hours
    std::optional<double> of(Machine m) const { return hours[size_t(m)]; }
};
// Reads the engines' current hours and the usage logs' totals (a run in progress counted up to
// `now`); a total that cannot be read is none and no item is due against it.
HoursNow readHoursNow(LogConnection& log, const QDateTime& now);

// The open items the start-up alert names (hours reached, or the date at most two days away),
// in next-date order, read on a statement of their own, with how each is due.
struct AlertedItem
{
    SchedItem item;
    ItemDue due;
};
std::vector<AlertedItem> alertedSchedItems(LogConnection& log, const HoursNow& hours,
                                           const QDate& today);

// Which machine's hours an item is due against: the machine its component names, for an item
// by hours; none for a component naming no machine whose hours the log keeps.
std::optional<Machine> itemMachine(const SchedItem& item, bool twoEngines);

ItemDue itemDue(const SchedItem& item, const HoursNow& hours, const QDate& today);

// The engine's (or set's, or watermaker's) average hours per day over the 90 days up to today:
// the engines from the trips that started in them, the others from their usage logs.
double averageHoursPerDay(LogConnection& log, Machine machine, const QDate& today);

// "Due in about N days at your pace": the day an hours item is projected to come due at the
// average pace; none when it is due already or the machine has not run.
std::optional<int> daysAtPace(int nextHours, double hoursNow, double hoursPerDay);

} // namespace hb
