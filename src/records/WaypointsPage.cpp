/*
 * Defines the waypoint log page: a static page spec for the list and search, a static list of form
 * fields, and GPX import and export. The constructor builds the form from fields(), adds the Trip
 * Log, Import and Export buttons, and hooks the record set so that a new row gets today's date and
 * a saved row rereads the list. An import runs in steps: it refuses while a row is being edited,
 * picks and checks the file, reads it on a worker thread with a progress window, plans against the
 * log, asks once if texts must be cut, then adds the waypoints and rereads the list. An export
 * writes what waypointsToExport takes from the page's query.
 */
#include "records/WaypointsPage.h"

#include "common/CheckedFile.h"
#include "common/Clock.h"
#include "common/FileCopy.h"
#include "common/FileDialogs.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "common/Position.h"
#include "common/SaveTarget.h"
#include "logdb/LogConnection.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "records/Gpx.h"
#include "records/WaypointExport.h"
#include "records/WaypointImport.h"

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <thread>

namespace hb {

const LogPageSpec& WaypointsPage::pageSpec()
{
    // Built once on the first call and returned by reference to every caller. The columns pair
    // each table column with its heading, and the search starts from the Waypoints rows whose
    // Archived is false.
    static const LogPageSpec spec{
        .page = Page::Waypoints,
        .title = QStringLiteral("Waypoint Log"),
        .leaveName = QStringLiteral("WP"),
        .table = QStringLiteral("Waypoints"),
        .listCaption = QStringLiteral("Waypoints"),
        .columns = {{QStringLiteral("WPName"), QStringLiteral("WP Name")},
                    {QStringLiteral("WPLatt"), QStringLiteral("Latitude")},
                    {QStringLiteral("WPLong"), QStringLiteral("Longitude")},
                    {QStringLiteral("WPDesc"), QStringLiteral("Description")},
                    {QStringLiteral("WPState"), QStringLiteral("State")},
                    {QStringLiteral("WPRegion"), QStringLiteral("Region")},
                    {QStringLiteral("WPCountry"), QStringLiteral("Country")},
                    {QStringLiteral("WPDepth"), QStringLiteral("Depth")},
                    {QStringLiteral("WPAmenity"), QStringLiteral("Amenity")},
                    {QStringLiteral("WPFish"), QStringLiteral("Fish"), ColumnFormat::Check},
                    {QStringLiteral("WPPort"), QStringLiteral("Port"), ColumnFormat::Check},
                    {QStringLiteral("WPAnch"), QStringLiteral("Anch"), ColumnFormat::Check},
                    {QStringLiteral("WPPOI"), QStringLiteral("POI"), ColumnFormat::Check},
                    {QStringLiteral("WPCity"), QStringLiteral("City"), ColumnFormat::Check},
                    {QStringLiteral("WPDate"), QStringLiteral("Date"), ColumnFormat::Date},
                    {QStringLiteral("Archived"), QStringLiteral("Archived"), ColumnFormat::Check}},
        .search =
            SearchSpec{"Search Waypoints",
                       {},
                       {{"WP Name", "WPName"}, {"Amenity", "WPAmenity"}, {"Country", "WPCountry"}}},
        .searchBase = {QStringLiteral("Waypoints"), QStringLiteral("Archived = False"), {}, 0, {}},
        .report = QStringLiteral("Waypoints"),
        .order = QString::fromLatin1(listings::Waypoints.order),
        .showAllOrder = QStringLiteral("WPDate"),
        .archiveCaption = QStringLiteral("Archive Current Waypoint?"),
    };
    return spec;
}

const Fields& WaypointsPage::fields()
{
    // Built once, in the order the form shows them. The latitude and longitude refusals are the
    // messages shown for a position the field kind does not accept. Depth takes at most four
    // characters, and WPDate is read-only, filled by WPQueryAfterInsert on a new row.
    static const Fields fields{
        {.column = "WPName", .caption = "Waypoint Name", .hint = "a name for this waypoint.."},
        {.column = "WPLatt",
         .caption = "Latitude",
         .kind = FieldKind::Latitude,
         .hint = "degrees, minutes and N or S, for example 48 07.04 N",
         .refusal = "The latitude must be degrees (0 to 90), minutes and N or S, for example "
                    "48 07.04 N."},
        {.column = "WPLong",
         .caption = "Longitude",
         .kind = FieldKind::Longitude,
         .hint = "degrees, minutes and E or W, for example 011 31.00 E",
         .refusal = "The longitude must be degrees (0 to 180), minutes and E or W, for example "
                    "011 31.00 E."},
        {.column = "WPDesc", .caption = "Description", .hint = "a brief description"},
        {.column = "WPAmenity", .caption = "Amenity", .hint = "any amenities here?"},
        {.column = "WPState", .caption = "State"},
        {.column = "WPRegion", .caption = "Region"},
        {.column = "WPCountry", .caption = "Country"},
        {.column = "WPDepth",
         .caption = "Depth",
         .kind = FieldKind::WholeNumber,
         .hint = "if dive spot, depth..",
         .maxLength = 4},
        // The day the waypoint was entered; it never changes.
        {.column = "WPDate",
         .caption = "Date",
         .kind = FieldKind::Date,
         .hint = "date WP entered",
         .readOnly = true},
        {.column = "WPFish", .caption = "Fish", .kind = FieldKind::Check, .wide = true},
        {.column = "WPPort", .caption = "Port", .kind = FieldKind::Check, .wide = true},
        {.column = "WPAnch", .caption = "Anchorage", .kind = FieldKind::Check, .wide = true},
        {.column = "WPPOI", .caption = "POI", .kind = FieldKind::Check, .wide = true},
        {.column = "WPCity", .caption = "City", .kind = FieldKind::Check, .wide = true},
    };
    return fields;
}

WaypointsPage::WaypointsPage(PageContext& context, QWidget* parent)
    : LogPage(context, pageSpec(), parent)
{
    // The latitudeBox, longitudeBox and dateBox accessors look up the editors made here by their
    // column names.
    buildForm(fields());

    addPageButton(QStringLiteral("Trip Log"), Page::TripTab)
        ->setToolTip(QStringLiteral("show Trip Log"));
    connect(addButton(QStringLiteral("Import GPX..")), &QPushButton::clicked, this,
            [this] { command([this] { importGpx(); }); });
    connect(addButton(QStringLiteral("Export GPX..")), &QPushButton::clicked, this,
            [this] { command([this] { exportGpx(); }); });

    RecordSet& q = query();
    // After an insert the new row gets today's date; after a post the list is read again.
    q.afterInsert = [this](RecordSet&) { WPQueryAfterInsert(); };
    q.afterPost = [this](RecordSet&) { WPQueryAfterPost(); };
}

void WaypointsPage::WPQueryAfterInsert()
{
    // The feature boxes start cleared (the columns' default) and the position empty.
    query().setValue(QStringLiteral("WPDate"), clock().today());
}

void WaypointsPage::WPQueryAfterPost()
{
    // Read the list again as it was chosen ("Show All" or not), on the saved row.
    query().requery();
}

void WaypointsPage::exportGpx()
{
    // An empty target means no file was chosen, and nothing is exported.
    const QString target = chooseSaveTarget(
        context().app.fileDialogs, messages(), QStringLiteral("Export GPX"), QDir::homePath(),
        QStringLiteral("GPX files (*.gpx)"), QStringLiteral(".gpx"));
    if (target.isEmpty())
        return;
    const WaypointExport done = waypointsToExport(query());
    // writeWhole answers with an error text, which is empty when the whole file was written. On
    // failure the message names the file and that text, and no summary follows.
    if (const QString error = CheckedFile::writeWhole(target, writeGpx(done.waypoints));
        !error.isEmpty()) {
        messages().error(QStringLiteral("The waypoints could not be written to %1: %2")
                             .arg(QDir::toNativeSeparators(target), error));
        return;
    }
    messages().information(exportSummary(done, QDir::toNativeSeparators(target)));
}

// Runs readGpx on a worker thread while a nested event loop keeps the window live. The caller is
// held here until the read ends, finished or cancelled, and then gets its result.
GpxRead WaypointsPage::readGpxWithProgress(const QByteArray& data, const QString& name)
{
    // Read on a thread of its own while the window goes on, with a progress window and Cancel
    // for a file that takes a while.
    std::atomic<qint64> done{0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    GpxRead read;
    // Everything is captured by reference, so the thread must be joined before this function
    // returns; the join below does this, and the locals outlive the thread.
    std::thread reader([&] {
        // readGpx reports the bytes read so far. Answering !cancelled lets a Cancel stop the read,
        // which importGpx then checks for as GpxCancelled.
        read = readGpx(data, [&](qint64 at, qint64) {
            done = at;
            return !cancelled;
        });
        finished = true;
    });
    // The bar counts in thousandths of the data, so its range is 0 to 1000.
    QProgressDialog progress(QStringLiteral("Reading %1").arg(name), QStringLiteral("Cancel"), 0,
                             1000, this);
    progress.setWindowTitle(QStringLiteral("Import GPX"));
    progress.setWindowModality(Qt::WindowModal);
    // The window appears only when the read looks set to take longer than half a second, so small
    // files show none.
    progress.setMinimumDuration(500);
    // The window neither resets nor closes at its maximum. The value stays at 999 at most, and the
    // window goes when this function returns and destroys it.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    connect(&progress, &QProgressDialog::canceled, this, [&cancelled] { cancelled = true; });
    QEventLoop wait;
    QTimer poll;
    poll.setInterval(50);
    // Every 50 ms the timer ends the wait once the reader is done, or else moves the bar.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (finished) {
            wait.quit();
            return;
        }
        if (!data.isEmpty())
            progress.setValue(int(std::min<qint64>(999, done * 1000 / data.size())));
    });
    poll.start();
    // A read that is already over needs no loop; otherwise the first tick after it ends quits the
    // loop.
    if (!finished)
        wait.exec();
    // The thread is joined before `read` is returned, so the reader's write is seen in full.
    reader.join();
    return read;
}

void WaypointsPage::importGpx()
{
    if (editing()) {
        messages().error(QStringLiteral("Save or cancel the waypoint you are editing first."));
        return;
    }
    const QString path = context().app.fileDialogs.openFile(
        QStringLiteral("Import GPX"), QDir::homePath(), QStringLiteral("GPX files (*.gpx)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    const QString name = QDir::toNativeSeparators(path);
    // Directories and other paths that are not regular files are refused before any open.
    if (!isRegularFile(path)) {
        messages().error(QStringLiteral("%1 was not imported: it is not a file.").arg(name));
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        messages().error(QStringLiteral("%1 could not be read: %2").arg(name, file.errorString()));
        return;
    }
    // The limit in the message is in whole mebibytes, the byte count shifted right by 20; for
    // example, 20,971,520 bytes shows as 20.
    if (file.size() > GpxMaxBytes) {
        messages().error(QStringLiteral("%1 was not imported: the file is larger than %2 MB.")
                             .arg(name)
                             .arg(GpxMaxBytes >> 20));
        return;
    }
    // One byte more than the limit is read, so a file that grew after the size check still comes
    // in longer than the limit instead of cut exactly at it.
    const GpxRead read = readGpxWithProgress(file.read(GpxMaxBytes + 1), name);
    // A cancel is reported as information, not as an error; nothing was added.
    if (read.error == GpxCancelled) {
        messages().information(QStringLiteral("%1 was not imported, nothing was added.").arg(name));
        return;
    }
    if (!read.error.isEmpty()) {
        messages().error(
            QStringLiteral("%1 was not imported, nothing was added: %2").arg(name, read.error));
        return;
    }
    // Waypoints already in the log, and repeats within the file, are left out here. Texts that are
    // too long are only counted at this point, not yet cut.
    const WaypointImport plan = planWaypointImport(*context().app.log, read);
    const QString question = shortenQuestion(plan);
    // The question is asked only when some name or description is longer than the log keeps; any
    // answer but Yes adds nothing.
    if (!question.isEmpty() && messages().show(Messages::Kind::Confirmation, question,
                                               Messages::Buttons::YesNo) != Messages::Answer::Yes) {
        messages().information(QStringLiteral("%1 was not imported, nothing was added.").arg(name));
        return;
    }
    // Texts are cut to fit only now, in one transaction. Waypoints without a time in the file get
    // today's date.
    addWaypoints(*context().app.log, plan, clock().today());
    // Reread so that the added waypoints appear in the list.
    query().requery();
    messages().information(importSummary(plan, name));
}

} // namespace hb
