/*
 * Holds a fixed table of the program's pages and finds a page's entry by its enum value. Each
 * entry holds the Page value, an internal name, a title, a descriptive text and a short key such
 * as "inventories#general". The table is built on first use and lives until exit.
 */
#include "pages/Pages.h"

namespace hb {

// Built on the first call and returned by reference. As a function-local static it is initialised
// once, even across threads, so callers may keep the reference for the program's life.
const std::vector<PageInfo>& pageTable()
{
    // pageInfo indexes this vector by the enum's integer value, so the entries must stay in the
    // enum's order: the entry at position n must be the page whose value is n. Setup is the
    // twenty-sixth entry, so its value must be 25. Several entries leave the descriptive text
    // empty.
    static const std::vector<PageInfo> pages = {
        {Page::Helmbk, "Helmbk", "Helmbook", "Helmbook", "cover"},
        {Page::TripTab, "TripTab", "Trip Log", "Enter information about trips on your vessel",
         "trip"},
        {Page::MaintTab, "MaintTab", "Maintenance Log",
         "Enter information about maintenance done to your vessel.", "maint"},
        {Page::SchedMaint, "SchedMaint", "Scheduled Maintenance",
         "Enter information about scheduled maintenance done to your vessel.", "schedmaint"},
        {Page::FuelTab, "FuelTab", "Fuel Log",
         "The fuel log keeps track of fuel usage and calculates fuel economy.", "fuel"},
        {Page::InvTab, "InvTab", "General Inventory",
         "Use this to keep track of general items on your vessel.", "inventories#general"},
        {Page::ProjTab, "ProjTab", "Projects", "Use this page to keep track of vessel projects.",
         "projects"},
        {Page::ContactTab, "ContactTab", "Boats Met", "Use this to keep track boats that you meet!",
         "contacts#boats"},
        {Page::WatchMan, "WatchMan", "Watch", "", "watch"},
        {Page::Waypoints, "Waypoints", "Waypoints", "", "waypoints"},
        // The guests page leaves the status bar as it was.
        {Page::Guests, "Guests", "Guests", "", "contacts#guests"},
        {Page::Crew, "Crew", "Crew", "Use this to keep track of crew!", "contacts#crew"},
        {Page::Suppliers, "Suppliers", "Suppliers", "Use this to keep track of suppliers!",
         "contacts#suppliers"},
        {Page::Services, "Services", "Service Providers",
         "Use this to keep track of service providers!", "contacts#services"},
        {Page::Charts, "Charts", "Chart Inventory",
         "Use this to keep track of charts on your vessel.", "inventories#charts"},
        {Page::Videos, "Videos", "Video Inventory",
         "Use this to keep track of videos on your vessel.", "inventories#videos"},
        {Page::Audios, "Audios", "Audio Inventory",
         "Use this to keep track of audios on your vessel.", "inventories#audios"},
        {Page::Books, "Books", "Book Inventory", "Use this to keep track of books on your vessel.",
         "inventories#books"},
        {Page::Galley, "Galley", "Galley Inventory",
         "Use this to keep track of galley items on your vessel.", "inventories#galley"},
        {Page::Battery, "Battery", "Battery Log", "", "battery"},
        {Page::Reminders, "Reminders", "Reminders",
         "Enter reminder information you want to be alerted to..", "reminders"},
        {Page::ShopList, "ShopList", "Shopping List",
         "Use this to make a shopping list on your vessel.", "shopping"},
        {Page::Expense, "Expense", "Expenses", "Enter your vessel expenses here.", "expenses"},
        {Page::TripPlan, "TripPlan", "Trip Planner", "", "tripplan"},
        {Page::ExportLog, "ExportLog", "Export Logs", "", "export"},
        {Page::Setup, "Setup", "Setup",
         "Use this page to setup information about your vessel and set prefereces.", "setup"},
    };
    return pages;
}

const PageInfo& pageInfo(Page page)
{
    // at() checks the index, so a Page value past the table's end throws std::out_of_range instead
    // of reading past the vector.
    return pageTable().at(size_t(page));
}

} // namespace hb
