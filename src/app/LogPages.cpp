/*
 * Builds the registry that maps page ids to factories making the log pages from a shared
 * PageContext. Most pages take only the context, through make; the inventory and contact pages
 * share one class across several ids, so each kind gets its own lambda holding its id. Building
 * the registry also sets TripTrack's viewer hook.
 */
#include "app/LogPages.h"

#include "alerts/RemindersPage.h"
#include "chart/TrackView.h"
#include "expenses/ExpensePage.h"
#include "fuel/FuelPage.h"
#include "machinery/BatteryPage.h"
#include "maint/MaintPage.h"
#include "maint/SchedMaintPage.h"
#include "nav/TripPage.h"
#include "nav/TripPlanPage.h"
#include "nav/TripTrack.h"
#include "nav/WatchPage.h"
#include "records/ContactKinds.h"
#include "records/ContactsPage.h"
#include "records/InventoryKinds.h"
#include "records/InventoryPage.h"
#include "records/ProjectsPage.h"
#include "records/ShopListPage.h"
#include "records/WaypointsPage.h"

namespace hb {

namespace {

// Gives a factory that constructs P from the context alone; P must derive from HostedPage and take
// a PageContext& in its constructor.
template <class P> PageRegistry::Factory make()
{
    return [](PageContext& context) -> std::unique_ptr<HostedPage> {
        return std::make_unique<P>(context);
    };
}

} // namespace

PageRegistry logPageRegistry()
{
    PageRegistry registry;
    registry.add(Page::Waypoints, make<WaypointsPage>());
    registry.add(Page::ProjTab, make<ProjectsPage>());
    registry.add(Page::Battery, make<BatteryPage>());
    registry.add(Page::ShopList, make<ShopListPage>());
    // One entry per inventory kind, all served by InventoryPage; page is captured by value, so
    // each factory keeps its own kind after the loop ends.
    for (const InventoryKind& kind : inventoryKinds()) {
        registry.add(kind.page, [page = kind.page](PageContext& context) {
            return std::unique_ptr<HostedPage>(std::make_unique<InventoryPage>(context, page));
        });
    }
    for (const ContactKindInfo& kind : contactKinds()) {
        registry.add(kind.page, [page = kind.page](PageContext& context) {
            return std::unique_ptr<HostedPage>(std::make_unique<ContactsPage>(context, page));
        });
    }
    registry.add(Page::TripTab, make<TripPage>());
    // This sets a static hook rather than adding a registry entry, so each call of logPageRegistry
    // sets it again. The viewer reads context.app.log, so the context must hold a log connection
    // when a track is shown.
    TripTrack::viewer = [](PageContext& context, const std::vector<qint64>& trips,
                           const QString& title, QWidget* parent) {
        showTrackView(context.app, *context.app.log, trips, title, parent);
    };
    registry.add(Page::WatchMan, make<WatchPage>());
    registry.add(Page::FuelTab, make<FuelPage>());
    registry.add(Page::MaintTab, make<MaintPage>());
    registry.add(Page::SchedMaint, make<SchedMaintPage>());
    registry.add(Page::Expense, make<ExpensePage>());
    registry.add(Page::TripPlan, make<TripPlanPage>());
    registry.add(Page::Reminders, make<RemindersPage>());
    return registry;
}

} // namespace hb
