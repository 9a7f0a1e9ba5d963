/*
 * Builds one document from many reports: a cover page, then for each ticked section a title page
 * followed by that section's report. exportSections holds the sections in a fixed order, each
 * taking its SQL from the catalogue report it names. The caller's ticked vector is matched to that
 * order by index. buildExport reports progress before each ticked section and once at the end,
 * returns no document when progress answers false, and leaves out a section whose rows cannot be
 * read after posting an error message.
 */
#include "reports/CompositeExport.h"

#include "common/Messages.h"
#include "logdb/LogError.h"

namespace hb::reports {

namespace {

// Called only with report names present in the catalogue; the findReport result is dereferenced
// directly.
QString sqlOf(const char* report)
{
    return findReport(QLatin1String(report))->sql;
}

// A section prints the rows its report prints from the catalogue: the log's rows that are not
// archived.
ExportSection section(const char* box, const char* group, bool ticked, const char* report,
                      const char* title, QString failure = {})
{
    // Fields follow ExportSection's member order: check box label, group, ticked by default,
    // report name, title page text, the report's SQL, then the failure message.
    return {QLatin1String(box),    QLatin1String(group), ticked,
            QLatin1String(report), QLatin1String(title), sqlOf(report),
            std::move(failure)};
}

// Lays out a landscape cover: an optional picture centred near the top, then "Log Book", "For" and
// the vessel name, each centred across the full page width.
void addCover(Document& doc, const QString& vesselName, const QImage& picture)
{
    Page page;
    page.orientation = QPageLayout::Landscape;
    page.size = pageSizeUnits(doc.pageSize, page.orientation);
    Band band;
    const double w = page.size.width();
    double y = page.size.height() * 0.12;
    if (!picture.isNull()) {
        const double maxH = page.size.height() * 0.4, maxW = w * 0.6;
        // Fits within 60% of the width and 40% of the height, keeping the aspect ratio; a
        // 2000×1000 picture on a page 1000 wide and 700 high gets a 600×280 box, so it becomes
        // 560×280.
        QSizeF size = QSizeF(picture.size()).scaled(maxW, maxH, Qt::KeepAspectRatio);
        Item item;
        item.kind = Item::Kind::Picture;
        item.rect = QRectF((w - size.width()) / 2, y, size.width(), size.height());
        item.picture = picture;
        band.items.push_back(item);
        // Leaves a 10 mm gap between the picture and the "Log Book" line.
        y += size.height() + 10 * UnitsPerMm;
    }
    // addText's result is added to y, so each line starts below the one before; the vessel name's
    // result is not needed and it sits a further 3 mm lower.
    y += band.addText(0, y, w, QStringLiteral("Log Book"), FontRole::Cover, Qt::AlignHCenter);
    y += band.addText(0, y, w, QStringLiteral("For"), FontRole::Title, Qt::AlignHCenter);
    band.addText(0, y + 3 * UnitsPerMm, w, vesselName, FontRole::Cover, Qt::AlignHCenter);
    // Only the band's items move to the page; the Band itself is not added.
    page.items = std::move(band.items);
    doc.addPage(std::move(page));
}

// One landscape page with the section title centred across the width, 42% down; unlike the cover,
// the title is also passed to addPage.
void addTitlePage(Document& doc, const QString& title)
{
    Page page;
    page.orientation = QPageLayout::Landscape;
    page.size = pageSizeUnits(doc.pageSize, page.orientation);
    Band band;
    band.addText(0, page.size.height() * 0.42, page.size.width(), title, FontRole::Cover,
                 Qt::AlignHCenter);
    page.items = std::move(band.items);
    doc.addPage(std::move(page), title);
}

} // namespace

const std::vector<ExportSection>& exportSections()
{
    static const std::vector<ExportSection> sections = [] {
        // Contact and inventory sections share fixed failure texts; every other section passes
        // none, so buildExport writes one naming its check box.
        const QString contact =
            QStringLiteral("Unable to open Contact Log for output to composite PDF File!");
        const QString inventory =
            QStringLiteral("Unable to open Inventory Log for output to composite PDF File!");
        std::vector<ExportSection> s = {
            section("Vessel Info", "Basic Group", true, "Setup", "Vessel Info"),
            section("Trip Log", "Basic Group", true, "Trips", "Trips"),
            section("Maintenance Log", "Basic Group", true, "Maint.", "Maintenance"),
            section("Scheduled Maintenance Log", "Basic Group", true, "Sched. Maint.",
                    "Scheduled Maintenance"),
            section("Fuel Log", "Basic Group", true, "Fuel", "Fuel"),
            section("Project Log", "Basic Group", true, "Project", "Projects"),
            section("Expense Log", "Basic Group", false, "Expense", "Expenses"),
            section("Generator Use Log", "Trip Group", false, "GenSet", "Generator Usage"),
            section("Watermaker Use Log", "Trip Group", false, "WM", "Watermaker Usage"),
            section("Battery Log", "Trip Group", false, "Battery", "Battery Checks"),
            section("Waypoint Log", "Trip Group", false, "Waypoint", "Waypoints"),
            section("Boat Contacts", "People Group", false, "Boats", "Boat Contacts", contact),
            section("Guest Log", "People Group", false, "Guest", "Guests", contact),
            section("Crew Log", "People Group", false, "Crew", "Crew", contact),
            section("Supplier Log", "People Group", false, "Supplier", "Suppliers", contact),
            section("Services Log", "People Group", false, "Service", "Service Providers", contact),
            section("General Inventory", "Inventory Group", false, "Gen. Inv.", "General Inventory",
                    inventory),
            section("Charts Inventory", "Inventory Group", false, "Chart", "Charts Inventory",
                    inventory),
            section("Video Inventory", "Inventory Group", false, "Video", "Video Inventory",
                    inventory),
            section("Audio Inventory", "Inventory Group", false, "Audio", "Audio Inventory",
                    inventory),
            section("Book Inventory", "Inventory Group", false, "Book", "Book Inventory",
                    inventory),
            section("Galley Inventory", "Inventory Group", false, "Galley", "Galley Inventory",
                    inventory),
        };
        return s;
    }();
    return sections;
}

std::optional<Document> buildExport(LogConnection& log, const std::vector<bool>& ticked,
                                    const ReportEnv& env, const QString& vesselName,
                                    const QImage& coverPicture, Messages& messages,
                                    const ExportProgress& progress)
{
    Document doc;
    doc.pageSize = env.pageSize;
    doc.title = QStringLiteral("Log Book - ") + vesselName;
    addCover(doc, vesselName, coverPicture);
    const auto& sections = exportSections();
    const int count = int(sections.size());
    for (int i = 0; i < count; ++i) {
        // A ticked vector shorter than the section list leaves the remaining sections unticked.
        if (size_t(i) >= ticked.size() || !ticked[size_t(i)])
            continue;
        // Called with the section's index before its rows are read; false cancels and the partly
        // built document is dropped.
        if (progress && !progress(i, count))
            return std::nullopt;
        const ExportSection& s = sections[size_t(i)];
        const Rows* rows = nullptr;
        try {
            // Only LogError is caught, so any other exception from the read leaves buildExport.
            rows = &doc.keep(Rows::read(log, s.sql));
        } catch (const LogError& e) {
            // A section whose rows fail gets neither a title page nor a layout, and the loop goes
            // on with the next one.
            messages.error(s.failure.isEmpty()
                               ? QStringLiteral("Unable to open the %1 for the exported log; it "
                                                "is left out.\r\n%2")
                                     .arg(s.checkBox, e.text())
                               : s.failure);
            continue;
        }
        addTitlePage(doc, s.title);
        findReport(s.report)->lay(doc, *rows, env);
    }
    // The final (count, count) call marks completion and can still cancel the export.
    if (progress && !progress(count, count))
        return std::nullopt;
    return doc;
}

} // namespace hb::reports
