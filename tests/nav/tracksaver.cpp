// Test helper: writes a trip's track into a log in batches, as the recorder does, for ever, and
// says after each commit how many points are stored; the test kills it at a moment of its own.
//
//   hb_tracksaver <log> <points per batch>

#include "logdb/LogConnection.h"
#include "nav/Track.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    hb::LogConnection log;
    log.open(args.at(1));
    const int batch = args.at(2).toInt();
    QTextStream out(stdout);
    QDateTime at(QDate(2026, 6, 15), QTime(8, 0), Qt::UTC);
    for (qint64 stored = 0;; stored += batch) {
        hb::Track points;
        for (int i = 0; i < batch; ++i) {
            at = at.addSecs(5);
            points.push_back({at, 54.0 + double(stored + i) / 1e5, 10.0, 6.5, 90.0, std::nullopt});
        }
        hb::addTrackPoints(log, 7, points);
        out << stored + batch << Qt::endl;
    }
}
