/*
 * Plans and carries out the import of GPX waypoints into the Waypoints table. planWaypointImport
 * drops waypoints whose name, cut to the column size, and position text already appear in the
 * table or earlier in the file, and counts texts too long for their columns; shortenQuestion words
 * that count before addWaypoints writes the plan in one transaction. importSummary words the
 * outcome, including routes and tracks the file held but the log does not take.
 */
#include "records/WaypointImport.h"

#include "common/Position.h"
#include "logdb/LogConnection.h"
#include "logdb/LogQuery.h"
#include "pages/FieldBinder.h"

#include <QSet>

namespace hb {

namespace {

const QString Table = QStringLiteral("Waypoints");

// Counts code points, not UTF-16 units: a Latin letter followed by one character outside the Basic
// Multilingual Plane has size 3 but length 2.
int length(const QString& text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text.at(i).isLowSurrogate())
            ++n;
    }
    return n;
}

QString key(const QString& name, const QString& latitude, const QString& longitude)
{
    // NUL separators keep the parts apart, so name "ab" with latitude "c" cannot match name "a"
    // with latitude "bc".
    return name + QChar(0) + latitude + QChar(0) + longitude;
}

QVariant textOrNone(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

QString counted(int n, const QString& one, const QString& many)
{
    // Only exactly 1 takes the singular, so 0 gives "0 routes".
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : many);
}

QString fitText(const QString& text, int size)
{
    // A size of 0 or less means no limit.
    if (size <= 0 || length(text) <= size)
        return text;
    qsizetype end = 0;
    // A surrogate pair is stepped over as one character so a cut never splits it; the bounds check
    // keeps a lone high surrogate at the end from reading past the text.
    for (int kept = 0; end < text.size() && kept < size; ++kept)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    QString cut = text.left(end);
    // Trailing spaces are dropped after the cut, so the result may be shorter than size: "Anchor
    // bay" cut to 7 gives "Anchor " and then "Anchor".
    while (!cut.isEmpty() && cut.back().isSpace())
        cut.chop(1);
    return cut;
}

WaypointImport planWaypointImport(LogConnection& log, const GpxRead& file)
{
    WaypointImport plan;
    plan.routes = file.routes;
    plan.tracks = file.tracks;
    plan.nameSize = FieldBinder::columnSize(Table, QStringLiteral("WPName"));
    plan.descriptionSize = FieldBinder::columnSize(Table, QStringLiteral("WPDesc"));
    QSet<QString> known;
    // Stored rows are keyed by their texts and file waypoints by the texts addWaypoints would
    // store, so a match means the same row would be written again.
    for (const QVariantList& row :
         selectRows(log, QStringLiteral("select WPName, WPLatt, WPLong from Waypoints")))
        known.insert(key(row[0].toString(), row[1].toString(), row[2].toString()));
    for (const GpxWaypoint& w : file.waypoints) {
        const QString k =
            key(fitText(w.name, plan.nameSize), positionText(w.latitude, Axis::Latitude),
                positionText(w.longitude, Axis::Longitude));
        if (known.contains(k)) {
            ++plan.duplicates;
            continue;
        }
        // Added so that a second identical waypoint in the same file also counts as a duplicate.
        known.insert(k);
        // Long texts are counted only for waypoints that will be imported.
        if (plan.nameSize > 0 && length(w.name) > plan.nameSize)
            ++plan.longNames;
        if (plan.descriptionSize > 0 && length(w.desc) > plan.descriptionSize)
            ++plan.longDescriptions;
        plan.waypoints.push_back(w);
    }
    return plan;
}

QString longTexts(const WaypointImport& plan)
{
    QStringList parts;
    if (plan.longNames)
        parts << QStringLiteral("%1 longer than %2 characters")
                     .arg(counted(plan.longNames, QStringLiteral("name is"),
                                  QStringLiteral("names are")))
                     .arg(plan.nameSize);
    if (plan.longDescriptions)
        parts << QStringLiteral("%1 longer than %2 characters")
                     .arg(counted(plan.longDescriptions, QStringLiteral("description is"),
                                  QStringLiteral("descriptions are")))
                     .arg(plan.descriptionSize);
    // Two long names with a size of 30 give "2 names are longer than 30 characters"; both counts
    // are joined with " and ".
    return parts.join(QStringLiteral(" and "));
}

QString shortenQuestion(const WaypointImport& plan)
{
    if (!plan.shortened())
        return {};
    return longTexts(plan) + (plan.shortened() == 1 ? QStringLiteral(": import it shortened?")
                                                    : QStringLiteral(": import them shortened?"));
}

void addWaypoints(LogConnection& log, const WaypointImport& plan, const QDate& today)
{
    // All inserts share one transaction; if an insert throws, commit is never reached.
    LogConnection::Transaction transaction(log);
    for (const GpxWaypoint& w : plan.waypoints) {
        // Texts are cut as planned and empty ones written as NULL; a waypoint without a valid time
        // is dated today.
        log.exec(QStringLiteral("INSERT INTO Waypoints (WPName, WPDesc, WPDate, WPLatt, WPLong) "
                                "VALUES (:name, :desc, :date, :lat, :long)"),
                 {{QStringLiteral(":name"), textOrNone(fitText(w.name, plan.nameSize))},
                  {QStringLiteral(":desc"), textOrNone(fitText(w.desc, plan.descriptionSize))},
                  {QStringLiteral(":date"), w.time.isValid() ? w.time.date() : today},
                  {QStringLiteral(":lat"), positionText(w.latitude, Axis::Latitude)},
                  {QStringLiteral(":long"), positionText(w.longitude, Axis::Longitude)}});
    }
    transaction.commit();
}

QString importSummary(const WaypointImport& plan, const QString& fileName)
{
    QStringList held;
    if (plan.routes)
        held << counted(plan.routes, QStringLiteral("route"), QStringLiteral("routes"));
    if (plan.tracks)
        held << counted(plan.tracks, QStringLiteral("track"), QStringLiteral("tracks"));
    const int added = int(plan.waypoints.size());
    // Returns early only when the file held routes or tracks and nothing was imported or skipped;
    // a file with none of these gets "0 waypoints were imported".
    if (added == 0 && plan.duplicates == 0 && !held.isEmpty())
        return QStringLiteral("No waypoints were imported: %1 holds %2 but no waypoints. Only "
                              "waypoints (wpt) go into the waypoint log.")
            .arg(fileName, held.join(QStringLiteral(" and ")));
    QString text =
        added == 1 ? QStringLiteral("1 waypoint was imported from %1.").arg(fileName)
                   : QStringLiteral("%1 waypoints were imported from %2.").arg(added).arg(fileName);
    if (plan.shortened())
        text += QStringLiteral(" %1 shortened to fit the log.")
                    .arg(counted(plan.shortened(), QStringLiteral("text was"),
                                 QStringLiteral("texts were")));
    if (plan.duplicates)
        text += QStringLiteral(" %1 already in the log with the same name and position %2 "
                               "skipped.")
                    .arg(counted(plan.duplicates, QStringLiteral("waypoint"),
                                 QStringLiteral("waypoints")),
                         plan.duplicates == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    // The verb is "was" only for a single route or a single track: "1 route was", but "2 tracks
    // were" and "1 route and 1 track were".
    if (!held.isEmpty())
        text +=
            QStringLiteral(" The file's %1 %2 not imported: only waypoints (wpt) go into the "
                           "waypoint log.")
                .arg(held.join(QStringLiteral(" and ")),
                     held.size() == 1 && (plan.routes + plan.tracks) == 1 ? QStringLiteral("was")
                                                                          : QStringLiteral("were"));
    return text;
}

} // namespace hb
