/*
 * Declares the ten lookup lists and the log columns each one feeds, works out text length limits
 * from the schema's column sizes, and reads and appends list entries over a log connection.
 * textSize and smaller combine column sizes, with 0 standing for no known limit. readLookup and
 * addLookupEntry look table and column names up in the schema first, so statements use the
 * schema's spelling of each name.
 */
#include "pages/Lookups.h"

#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "logdb/RecordSet.h"
#include "logdb/Schema.h"

#include <algorithm>

namespace hb {

namespace {

// The declared size of a Text column; 0 when the table or column is unknown or the column is not
// text.
int textSize(const QString& table, const QString& column)
{
    const TableDef* t = findLogTable(table);
    const ColumnDef* c = t ? t->column(column) : nullptr;
    return c && c->type == LogType::Text ? c->size : 0;
}

// The tighter of two limits where 0 means none: smaller(0, 50) is 50, smaller(30, 50) is 30,
// smaller(0, 0) stays 0.
int smaller(int a, int b)
{
    if (a == 0)
        return b;
    if (b == 0)
        return a;
    return std::min(a, b);
}

} // namespace

const std::vector<LookupTable>& lookupTables()
{
    // Built once on first call; findLookupTable hands out pointers into this vector.
    static const std::vector<LookupTable> tables = {
        {"Locations", "Location", "Storage Lockers", {{"Inventory", "Location"}}},
        {"InvSystems", "InvSystem", "Inventory Systems", {{"Inventory", "InvTxtFld1"}}},
        {"InvCatagory", "Cat", "Inventory Categories", {{"Inventory", "InvTxtFld2"}}},
        {"City", "Name", "Fuel Dock Locations", {{"Fuel", "Location"}}},
        {"MaintItems",
         "Items",
         "Maint. Descriptions",
         {{"Maint", "Description"}, {"SchedMaint", "Sched_Description"}}},
        {"Systems",
         "System",
         "Maint.Components",
         {{"Maint", "VesselSys"}, {"SchedMaint", "Sched_VesselSys"}}},
        {"CrsLocation",
         "CrsLocation",
         "Trip Destinations",
         {{"TripLog", "tripFrom"},
          {"TripLog", "TripTo"},
          {"TripPlan", "Origin"},
          {"TripPlan", "Destination"}}},
        {"ExpCat", "ExpCat", "Expense Categories", {{"Expenses", "ExpCat"}}},
        {"Exp_PayTypes", "PayType", "Expense Pay Types", {{"Expenses", "ExpType"}}},
        {"RemType", "RemType", "Reminder Types", {{"Remind", "RemType"}}},
    };
    return tables;
}

const LookupTable* findLookupTable(const QString& table)
{
    for (const LookupTable& t : lookupTables()) {
        // Case-insensitive, so "city" finds the "City" list.
        if (table.compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

int lookupMaxLength(const QString& table, const QString& column, const QString& targetTable,
                    const QString& targetColumn)
{
    return smaller(textSize(table, column), textSize(targetTable, targetColumn));
}

int lookupEntryLimit(const LookupTable& table)
{
    // Starts from the list's own column, then narrows by each target: sizes 40, 30 and unknown
    // give 30.
    int limit = textSize(QLatin1String(table.table), QLatin1String(table.column));
    for (const LookupTarget& t : table.targets)
        limit = smaller(limit, textSize(QLatin1String(t.table), QLatin1String(t.column)));
    return limit;
}

QStringList readLookup(LogConnection& log, const QString& table, const QString& column)
{
    // Names come from the lookup declarations only, never from user text.
    const TableDef* def = findLogTable(table);
    // An unknown table or column gives an empty list, not an error.
    if (!def || !def->column(column))
        return {};
    RecordSet set(log);
    // Ordered by the primary key, which gives the table order that unsorted boxes show.
    set.open(QStringLiteral("select %1 from %2 order by %3")
                 .arg(QLatin1String(def->column(column)->name), QLatin1String(def->name),
                      def->primaryKey()));
    QStringList entries;
    entries.reserve(set.recordCount());
    const int col = set.fieldIndex(column);
    for (int row = 0; row < set.recordCount(); ++row)
        entries << set.storedValueAt(row, col).toString();
    return entries;
}

void addLookupEntry(LogConnection& log, const QString& table, const QString& column,
                    const QString& text)
{
    const TableDef* def = findLogTable(table);
    if (!def || !def->column(column))
        throw LogError(QStringLiteral("No lookup list %1.%2").arg(table, column));
    // The entry text goes in as a bound parameter; only schema names are placed into the
    // statement.
    log.exec(QStringLiteral("insert into %1 (%2) values (:text)")
                 .arg(QLatin1String(def->name), QLatin1String(def->column(column)->name)),
             {{QStringLiteral("text"), text}});
}

} // namespace hb
