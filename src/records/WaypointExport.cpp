/*
 * Turns the rows of a waypoint record set into GPX waypoints, leaving out and counting rows whose
 * latitude or longitude text positionDegrees cannot read, and words the message shown after the
 * file is written.
 */
#include "records/WaypointExport.h"

#include "common/Position.h"
#include "logdb/RecordSet.h"
#include "records/WaypointImport.h"

#include <QTimeZone>

namespace hb {

WaypointExport waypointsToExport(const RecordSet& rows)
{
    WaypointExport out;
    // Column indexes are looked up once for the loop.
    const int latCol = rows.fieldIndex(QStringLiteral("WPLatt"));
    const int lonCol = rows.fieldIndex(QStringLiteral("WPLong"));
    for (int r = 0; r < rows.recordCount(); ++r) {
        const auto lat = positionDegrees(rows.valueAt(r, latCol).toString(), Axis::Latitude);
        const auto lon = positionDegrees(rows.valueAt(r, lonCol).toString(), Axis::Longitude);
        // One unreadable coordinate is enough to leave the row out.
        if (!lat || !lon) {
            ++out.withoutPosition;
            continue;
        }
        GpxWaypoint w;
        w.latitude = *lat;
        w.longitude = *lon;
        w.name = rows.valueAt(r, QStringLiteral("WPName")).toString();
        w.desc = rows.valueAt(r, QStringLiteral("WPDesc")).toString();
        const QDate d = rows.valueAt(r, QStringLiteral("WPDate")).toDate();
        // Without a valid date the waypoint's time is left as GpxWaypoint sets it.
        if (d.isValid())
            w.time = QDateTime(d, QTime(0, 0), Qt::UTC);
        out.waypoints.push_back(w);
    }
    return out;
}

QString exportSummary(const WaypointExport& done, const QString& fileName)
{
    QString text = QStringLiteral("%1 written to %2.")
                       .arg(counted(int(done.waypoints.size()), QStringLiteral("waypoint was"),
                                    QStringLiteral("waypoints were")),
                            fileName);
    // Three written and one left out give "3 waypoints were written to f. 1 waypoint was without a
    // position left out."
    if (done.withoutPosition)
        text += QStringLiteral(" %1 without a position left out.")
                    .arg(counted(done.withoutPosition, QStringLiteral("waypoint was"),
                                 QStringLiteral("waypoints were")));
    return text;
}

} // namespace hb
