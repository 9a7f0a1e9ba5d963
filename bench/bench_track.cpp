// Track benchmark: a year of track at 60-second intervals (about 200,000 points over 150
// trips) in a log.
//
//   build/bench/helmbook-bench-track [folder]
//
// Reports, each as the median of several runs with the fastest and slowest: a point stored in
// the recorder's batches (five minutes of 5-second points, or twenty minutes of 60-second points,
// per commit) and alone, a
// trip's track of 20,000 points read and exported as GPX and KML, and a 5 MB GPX track read and
// stored.

#include "logdb/LogQuery.h"
#include "nav/Track.h"
#include "nav/TrackFiles.h"

#include "BenchContext.h"
#include "BenchTiming.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace hb;

namespace {

constexpr int Runs = 7;

Track passage(int points, const QDateTime& start)
{
    Track t;
    t.reserve(size_t(points));
    for (int i = 0; i < points; ++i)
        t.push_back({start.addSecs(60 * i), 54.0 + i * 1e-4, 10.0 + i * 1e-4, 6.2, 45.0, 12.5});
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    Context c(folder);
    c.openNewLog(folder, QStringLiteral("Track.mdb"));
    const QDateTime year(QDate(2025, 5, 1), QTime(6, 0), Qt::UTC);
    for (int trip = 1; trip <= 150; ++trip)
        addTrackPoints(c.log, trip, passage(trip == 1 ? 20000 : 1200, year.addDays(trip * 2)));
    QTextStream out(stdout);
    out << "a year of track: "
        << scalar(c.log, QStringLiteral("select count(*) from TrackPoint")).toLongLong()
        << " points over 150 trips\n";

    QDateTime at(QDate(2026, 6, 1), QTime(0, 0), Qt::UTC);
    for (const int points : {60, 20}) {
        double batchMs = 0;
        bench::timed(
            Runs, {},
            [&](int) {
                Track batch = passage(points, at);
                at = at.addSecs(3600);
                addTrackPoints(c.log, 500, batch);
            },
            3, &batchMs);
        out << "a point stored in batches of " << points << ": "
            << QString::number(batchMs / points, 'f', 3) << " ms (a batch "
            << QString::number(batchMs, 'f', 2) << " ms)\n";
    }
    out << "a point stored alone: "
        << bench::timed(
               Runs, {},
               [&](int) {
                   addTrackPoints(c.log, 501, passage(1, at));
                   at = at.addSecs(60);
               },
               2)
        << "\n";

    Track big;
    out << "20,000 points read: " << bench::timed(Runs, {}, [&](int) { big = readTrack(c.log, 1); })
        << "\n";
    QByteArray gpx;
    out << "20,000 points read and exported as GPX: "
        << bench::timed(
               Runs, {},
               [&](int) { gpx = trackGpx(readTrack(c.log, 1), QStringLiteral("Passage")); })
        << " (" << gpx.size() / 1024 << " KB)\n";
    out << "20,000 points read and exported as KML: " << bench::timed(Runs, {}, [&](int) {
        trackKml(readTrack(c.log, 1), QStringLiteral("Passage"));
    }) << "\n";

    const QByteArray five = trackGpx(passage(40000, year), QStringLiteral("Phone"));
    out << "a " << QString::number(five.size() / 1e6, 'f', 1) << " MB GPX track read and stored: "
        << bench::timed(Runs, {},
                        [&](int i) {
                            const TrackImport read = readTrackGpx(five);
                            addTrackPoints(c.log, 1000 + i, read.points);
                        })
        << "\n";
    return 0;
}
