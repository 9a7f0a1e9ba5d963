#pragma once

#include <QString>

namespace hb {

// The rows of one log as every reader lists them, declared once: its page, its report and the
// whole-log export all build their statement from it, so the same rows come out in the same
// order everywhere.
struct LogListing
{
    const char* table;
    // The list's order; text columns sort without regard to case. None: the database's own.
    const char* order = nullptr;
    // A table several logs share: the column that tells them apart.
    const char* kindColumn = nullptr;
};

// Whether archived rows are listed.
enum class Archive { Hidden, Included };

// "select * from <table> where <kindColumn> = <kind> and Archived = 0 order by <order>", the
// parts the listing and `archive` call for.
QString listingSql(const LogListing& listing, Archive archive = Archive::Hidden, int kind = 0);

// An order for a table's rows with COLLATE hb_nocase after each text column.
QString orderBy(const QString& table, const QString& order);

namespace listings {
// Two trips on one day still come in a fixed order: the one saved first first.
inline constexpr LogListing Trips{"TripLog", "TripDate, StartTime, Trip_ID"};
inline constexpr LogListing Waypoints{"Waypoints", "WPLatt"};
inline constexpr LogListing Battery{"Battery", "ReadDt"};
inline constexpr LogListing Projects{"Project", "Complete, GoalDT, Priority ASC"};
inline constexpr LogListing ShopList{"ShopList"};
// By due date, the open ones of a day before the completed ones.
inline constexpr LogListing Reminders{"Remind", "RemDate, Rem_Complete, Remind_ID"};
inline constexpr LogListing Inventory{"Inventory", nullptr, "InvType"};
inline constexpr LogListing Contacts{"Contact", nullptr, "ContType"};
// Stops of one day in the order of their engine hours, then as saved: the order the economy
// takes the stop before a stop in.
inline constexpr LogListing Fuel{"Fuel", "fuelDate, EngHrs, Fuel_ID"};
// Newest first; of one day, the one saved last first.
inline constexpr LogListing Maint{"Maint", "MaintDT DESC, Maint_ID DESC"};
// No archive flag: every expense is listed (Archive::Included).
inline constexpr LogListing Expenses{"Expenses", "ExpDate, Expense_ID"};
} // namespace listings

} // namespace hb
