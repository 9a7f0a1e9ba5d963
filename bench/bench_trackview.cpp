// Track view benchmark: a trip's track of 20,000 points and a year of track (200,000 points over
// 150 trips) read from a log and drawn on a 1200 x 800 chart with the installed coastline.
//
//   QT_QPA_PLATFORM=offscreen build/bench/helmbook-bench-trackview [folder] [--png]
//
// Reports, each as the median of several runs with the fastest and slowest: the tracks read from
// the log, the chart's first drawing (the coastline read for the view), a drawing after a pan,
// and a drawing zoomed in eight times. With --png the drawings are also saved in the folder
// (trip.png, season.png and their -zoomed.png) to be looked at.

#include "chart/Coastline.h"
#include "chart/TrackChart.h"
#include "chart/TrackScene.h"
#include "logdb/LogQuery.h"

#include "BenchContext.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <numbers>

using namespace hb;

namespace {

constexpr int Runs = 7;

// A passage from (lat, lon) at about six knots, a point a minute, the heading wandering.
Track passage(QRandomGenerator& random, int points, double lat, double lon, double heading,
              const QDateTime& from)
{
    Track t;
    t.reserve(size_t(points));
    for (int i = 0; i < points; ++i) {
        const double knots = 5 + random.generateDouble() * 2;
        heading += (random.generateDouble() - 0.5) * 6;
        const double miles = knots / 60;
        lat += miles * std::cos(heading * std::numbers::pi / 180) / 60;
        lon += miles * std::sin(heading * std::numbers::pi / 180) / 60 /
               std::cos(lat * std::numbers::pi / 180);
        t.push_back({from.addSecs(60LL * i), lat, lon, knots, std::fmod(heading + 360, 360), {}});
    }
    return t;
}

qint64 addTrip(Context& c, const Track& track)
{
    c.log.exec(QStringLiteral("insert into TripLog (TripDate, Archived) values (:d, 0)"),
               {{QStringLiteral(":d"), track.front().time.date()}});
    const qint64 id =
        scalar(c.log, QStringLiteral("select max(Trip_ID) from TripLog")).toLongLong();
    addTrackPoints(c.log, id, track);
    return id;
}

void measure(QTextStream& out, Context& c, const QString& what, const std::vector<qint64>& trips,
             const QString& png)
{
    TrackScene scene;
    out << what << " read from the log: " << bench::timed(Runs, {}, [&](int) {
        scene = readTrackScene(c.log, trips, c.formats);
    }) << "\n";
    out << "  " << scene.points() << " points\n";

    const QSize size(1200, 800);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    std::unique_ptr<TrackChart> chart;
    const auto fresh = [&](int) {
        chart = std::make_unique<TrackChart>(scene, std::make_unique<Coastline>(), c.formats);
        chart->resize(size);
        chart->fitToTrack();
    };
    const auto draw = [&](int) {
        QPainter p(&image);
        chart->paint(p);
    };
    double firstMedian = 0;
    out << "  first drawing (coastline read): " << bench::timed(Runs, fresh, draw, 1, &firstMedian)
        << "\n";
    if (!png.isEmpty())
        image.save(png + QStringLiteral(".png"));
    out << "    " << chart->drawnTrackPoints() << " track points and " << chart->drawnCoastPieces()
        << " coastline parts drawn; " << chart->coastlineStatus() << "\n";
    out << "  drawing after a pan: "
        << bench::timed(
               Runs,
               [&](int) {
                   chart->panBy({3, 2});
               },
               draw)
        << "\n";
    out << "  zoomed in 8 times: "
        << bench::timed(
               Runs,
               [&](int i) {
                   if (i == 0)
                       chart->zoomBy(8);
                   chart->panBy({2, 1});
               },
               draw)
        << "\n";
    out << "    " << chart->drawnTrackPoints() << " track points drawn\n";
    if (!png.isEmpty())
        image.save(png + QStringLiteral("-zoomed.png"));
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir temp;
    const QStringList args = app.arguments().mid(1);
    const bool png = args.contains(QStringLiteral("--png"));
    const QStringList folders = args.filter(QRegularExpression(QStringLiteral("^[^-]")));
    const QString folder = folders.isEmpty() ? temp.path() : folders.front();
    Context c(folder);
    c.openNewLog(folder, QStringLiteral("Track.mdb"));
    QTextStream out(stdout);
    QRandomGenerator random(20270601);

    // An Atlantic crossing of 20,000 points (about two weeks) from the Canaries westward.
    const qint64 crossing =
        addTrip(c, passage(random, 20000, 28.1, -15.4, 260,
                           QDateTime(QDate(2026, 11, 20), QTime(9, 0), Qt::UTC)));
    // A season in the western Mediterranean: 150 trips of about 1,333 points.
    std::vector<qint64> season;
    for (int i = 0; i < 150; ++i) {
        const double lat = 38.5 + random.generateDouble() * 4;
        const double lon = 1.0 + random.generateDouble() * 8;
        season.push_back(
            addTrip(c, passage(random, 1333, lat, lon, random.generateDouble() * 360,
                               QDateTime(QDate(2027, 4, 1).addDays(i), QTime(7, 0), Qt::UTC))));
    }
    const auto saveAs = [&](const QString& name) { return png ? folder + u'/' + name : QString(); };
    measure(out, c, QStringLiteral("A trip of 20,000 points"), {crossing},
            saveAs(QStringLiteral("trip")));
    measure(out, c, QStringLiteral("A season of 150 trips"), season,
            saveAs(QStringLiteral("season")));
    return 0;
}
