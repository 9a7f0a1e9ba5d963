#pragma once

#include "records/Gpx.h"

#include <QDate>
#include <QString>

#include <vector>

namespace hb {

class LogConnection;

// What adding a GPX file's waypoints to the log will do.
struct WaypointImport
{
    std::vector<GpxWaypoint> waypoints; // those to add, texts as the file has them
    int duplicates = 0;       // left out: already in the log with the same name and position
    int longNames = 0;        // names longer than the log keeps
    int longDescriptions = 0; // descriptions longer than the log keeps
    int nameSize = 0;         // what the log keeps, in characters
    int descriptionSize = 0;
    int routes = 0; // what the file holds besides waypoints
    int tracks = 0;

    int shortened() const { return longNames + longDescriptions; }
};

// Text cut to at most `size` characters (Unicode code points, as the log counts them), never
// inside a character; trailing blanks the cut leaves are dropped.
QString fitText(const QString& text, int size);

// Compares the file's waypoints with the log. A waypoint whose name (as the log would keep it)
// and position text are already there, or came earlier in the same file, is left out.
WaypointImport planWaypointImport(LogConnection& log, const GpxRead& file);

// What is too long ("2 descriptions are longer than 30 characters"); empty when nothing is.
QString longTexts(const WaypointImport& plan);
// The one question asked when texts are longer than the log keeps; empty when none are.
QString shortenQuestion(const WaypointImport& plan);

// Adds the planned waypoints in one transaction, names and descriptions cut to fit, dated by
// the file's time or else `today`. A refused row leaves the log as it was (LogError).
void addWaypoints(LogConnection& log, const WaypointImport& plan, const QDate& today);

// The message after an import from `fileName`: how many were added, shortened and skipped,
// and a word about routes and tracks, which are not imported.
QString importSummary(const WaypointImport& plan, const QString& fileName);

// "1 waypoint", "3 waypoints".
QString counted(int n, const QString& one, const QString& many);

} // namespace hb
