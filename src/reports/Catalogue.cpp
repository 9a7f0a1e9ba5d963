/*
 * Builds the fixed list of printable reports and the settings they print with. catalogue() fills a
 * function-local static vector on its first call, pairing each button label, title and other names
 * with the SQL the report reads and the function that lays it out. findReport() scans that vector
 * in order and returns a pointer into it; the vector is never changed after it is built, so the
 * pointer stays valid. ReportEnv::forLog gathers page-header data from the log's BoatInfo table
 * and the units preference. prepareReport reads the rows into a new Document, sets its size and
 * title, then hands both to the report's layout function.
 */
#include "reports/Catalogue.h"

#include "common/Formats.h"
#include "logdb/LogConnection.h"
#include "logdb/LogListing.h"
#include "nav/CrewList.h"
#include "reports/ReportLayouts.h"
#include "settings/StateStore.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace hb::reports {

namespace {

using LayFn = void (*)(Document&, const Rows&, const ReportEnv&);

// Builds a ReportDef from literal labels; hint keeps its default text unless it is set after the
// call.
ReportDef def(const char* button, const char* title, QStringList names, const QString& sql,
              LayFn lay)
{
    ReportDef d;
    d.button = QLatin1String(button);
    d.title = QLatin1String(title);
    d.names = std::move(names);
    d.sql = sql;
    d.lay = lay;
    return d;
}

// The rows of the kind not archived, in the database's own order.
QString inventorySql(int kind)
{
    return listingSql(listings::Inventory, Archive::Hidden, kind);
}
// Same as inventorySql for the contact listing; the catalogue uses kinds 1 to 5 for boats, guests,
// crew, suppliers and services.
QString contactSql(int kind)
{
    return listingSql(listings::Contacts, Archive::Hidden, kind);
}

} // namespace

// The date in the Formats' short form and the time in the locale's short format, joined by one
// space.
QString ReportEnv::footerDateTime() const
{
    return formats.shortDate(printedAt.date()) + QLatin1Char(' ') +
           formats.locale().toString(printedAt.time(), QLocale::ShortFormat);
}

ReportEnv ReportEnv::forLog(LogConnection& log, const Formats& formats, const QDateTime& now)
{
    // Starts with an empty title box, a second engine assumed and Letter pages; metric keeps its
    // default false until the preference is read below.
    ReportEnv env{formats, now, {}, true, QPageSize(QPageSize::Letter)};
    // Metric only when the stored value is exactly "Metric" (case-sensitive); a missing key gives
    // an empty string and so gallons.
    env.metric = windowStateStore()->value(QStringLiteral("Setup/Units")).toString() ==
                 QLatin1String("Metric");
    const Rows vessel = Rows::read(log, QStringLiteral("select VesName, Eng2 from BoatInfo"));
    // An empty BoatInfo table leaves secondEngine true and sends the title box to the file-name
    // fallback.
    if (!vessel.empty()) {
        env.titleBox = vessel.at(0).text(QStringLiteral("VesName")).trimmed();
        env.secondEngine = !vessel.at(0).text(QStringLiteral("Eng2")).trimmed().isEmpty();
    }
    // completeBaseName drops only the last suffix, so a log file named Ship.v2.db with no vessel
    // name gives "Ship.v2".
    if (env.titleBox.isEmpty())
        env.titleBox = QFileInfo(log.path()).completeBaseName();
    return env;
}

// Only the asked name is trimmed, not the stored labels; " trip " matches the Trips report through
// its other name "Trip".
bool ReportDef::matches(const QString& name) const
{
    const QString n = name.trimmed();
    if (n.compare(button, Qt::CaseInsensitive) == 0 || n.compare(title, Qt::CaseInsensitive) == 0)
        return true;
    return std::any_of(names.begin(), names.end(), [&n](const QString& other) {
        return n.compare(other, Qt::CaseInsensitive) == 0;
    });
}

const std::vector<ReportDef>& catalogue()
{
    // The lambda runs once, on the first call; later calls return the same vector, which is what
    // keeps findReport's pointers valid.
    static const std::vector<ReportDef> reports = [] {
        std::vector<ReportDef> r = {
            def("Trips", "Trip Log", {QStringLiteral("Trip")}, listingSql(listings::Trips),
                layTrips),
            def("Maint.", "Maintenance Report", {QStringLiteral("Maintenance")},
                listingSql(listings::Maint), layMaint),
            def("Project", "Projects", {}, listingSql(listings::Projects), layProjects),
            def("Fuel", "Fuel Report", {}, listingSql(listings::Fuel), layFuel),
            def("Gen. Inv.", "General Inventory", {QStringLiteral("Inventory")}, inventorySql(1),
                layGeneralInventory),
            def("Chart", "Charts", {}, inventorySql(2), layCharts),
            def("Video", "Videos On Hand", {QStringLiteral("Videos")}, inventorySql(3), layVideos),
            def("Audio", "Audios On Hand", {QStringLiteral("Audios")}, inventorySql(4), layAudios),
            def("Book", "Book Inventory", {QStringLiteral("Books")}, inventorySql(5), layBooks),
            def("Galley", "Kitchen Inventory", {}, inventorySql(6), layGalley),
            def("Setup", "Vessel Information", {QStringLiteral("Vessel Info")},
                QStringLiteral("select * from BoatInfo"), layVessel),
            def("Boats", "Boat Contacts", {}, contactSql(1), layBoats),
            def("Guest", "Guests", {}, contactSql(2), layGuests),
            def("Crew", "Crew", {}, contactSql(3), layCrew),
            def("Supplier", "Supplier Report", {QStringLiteral("Suppliers")}, contactSql(4),
                laySuppliers),
            def("Service", "Service Providers", {QStringLiteral("Services")}, contactSql(5),
                layServices),
            def("Battery", "Battery Readings and Charging", {QStringLiteral("Batteries")},
                listingSql(listings::Battery), layBattery),
            def("Waypoint", "Waypoints", {}, listingSql(listings::Waypoints), layWaypoints),
            def("GenSet", "Generator Usage", {QStringLiteral("Generator")},
                QStringLiteral(
                    "select * from GenUse where GenSet = 1 and Archived = 0 order by GenDt, "
                    "TimeSt"),
                layGeneratorUsage),
            def("WM", "Watermaker Usage", {QStringLiteral("Watermaker")},
                QStringLiteral("select * from WMUse where Archived = 0 order by WMDt, TimeSt"),
                layWatermakerUsage),
            def("Shop List", "Shopping List", {}, listingSql(listings::ShopList), layShopping),
            def("Remindr", "Reminders", {}, listingSql(listings::Reminders), layReminders),
            def("Expense", "Expense Summary and Register", {QStringLiteral("Expenses")},
                listingSql(listings::Expenses, Archive::Included), layExpenses),
            def("Trip Plan", "Trip Plan Report", {QStringLiteral("Trip Planner")},
                QStringLiteral("select * from TripPlan order by Leg"), layTripPlan),
            def("Sched. Maint.", "Scheduled Maintenance Report",
                {QStringLiteral("Scheduled Maintenance")},
                QStringLiteral("select * from SchedMaint where (Sched_MaintComplete = 0) and "
                               "(Sched_Auto = 1) and (Sched_Archived = 0) order by Sched_NxtDate"),
                laySchedMaint),
        };
        // r.back() is the Scheduled Maintenance report here, so the hint must be set before the
        // crew list is appended.
        r.back().hint = QStringLiteral("Click to enter Sheduled Maintenance");
        // From the catalogue, the latest trip's; the trip page prints its current trip's.
        r.push_back(def(CrewListReport, "Crew and Passenger List",
                        {QStringLiteral("Crew and Passengers")}, latestCrewListSql(), layCrewList));
        return r;
    }();
    return reports;
}

const ReportDef* findReport(const QString& name)
{
    // The first match in catalogue order wins, so a name shared by two reports finds the earlier
    // one.
    for (const ReportDef& r : catalogue()) {
        if (r.matches(name))
            return &r;
    }
    return nullptr;
}

Document prepareReport(LogConnection& log, const ReportDef& report, const QString& sql,
                       const QVariantMap& params, const ReportEnv& env)
{
    Document doc;
    // An empty sql means the report's catalogue selection. The rows are kept by the document
    // because the layout reads them later, when pages are asked for. No exception from Rows::read
    // is caught here.
    const Rows& rows = doc.keep(Rows::read(log, sql.isEmpty() ? report.sql : sql, params));
    doc.pageSize = env.pageSize;
    // For example "Fuel Report - " followed by the vessel's name, or by the log's file name when
    // BoatInfo has none.
    doc.title = report.title + QLatin1String(" - ") + env.titleBox;
    report.lay(doc, rows, env);
    return doc;
}

} // namespace hb::reports
