// Season statistics benchmark: the ten-year log (20,000 trips, 20 MB of notes), with a track of
// 1,000 points on 60 trips a year and the auto log's distance in the notes of 2,000 more.
//
//   QT_QPA_PLATFORM=offscreen build/bench/helmbook-bench-stats [folder]
//
// Reports, each as the median of several runs with the fastest and slowest: the figures and
// their tables for one year and for every year, and the statistics window shown on one year.

#include "fuel/FuelLog.h"
#include "logdb/LogQuery.h"
#include "nav/Track.h"
#include "stats/SeasonStats.h"
#include "stats/SeasonStatsDialog.h"
#include "stats/StatsSections.h"
#include "vessel/VesselRecord.h"

#include "BenchContext.h"
#include "BenchTiming.h"
#include "TenYearLog.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace hb;

namespace {

constexpr int Runs = 7;

// Everything here runs in one transaction, committed at the end.
void addTracksAndDistances(LogConnection& log)
{
    LogConnection::Transaction batch(log);
    const auto trips = selectRows(log, QStringLiteral("select Trip_ID, TripDate from TripLog "
                                                      "order by Trip_ID"));
    // Every 33rd trip in Trip_ID order gets a track: with 20,000 trips that is indices 0 to 19998,
    // so 607 tracks, about 60 a year.
    for (size_t i = 0; i < trips.size(); i += 33) {
        const qint64 id = trips[i].at(0).toLongLong();
        // The first ten characters of TripDate are read as an ISO date, and the track starts at
        // 08:00 UTC that day.
        QDateTime at(QDate::fromString(trips[i].at(1).toString().left(10), Qt::ISODate),
                     QTime(8, 0), Qt::UTC);
        Track track;
        track.reserve(1000);
        for (int p = 0; p < 1000; ++p) {
            // The position steps 0.0005 degrees north and 0.0003 east per point, 20 seconds apart,
            // so the 1000th point lies at 38.4995, -76.1003, about 5.5 hours later.
            track.push_back({at, 38.0 + p * 0.0005, -76.4 + p * 0.0003, 5.5, 90.0, {}});
            at = at.addSecs(20);
        }
        addTrackPoints(log, id, track);
    }
    // The line is appended after a CR LF to every trip whose Trip_ID ends in 5, one in ten, in the
    // form of the auto log's distance entry.
    log.exec(QStringLiteral("update TripLog set Notes = Notes || char(13, 10) || '12:00 38 58.0N "
                            "076 15.0W, Trip Total Distance=14.25 NM' where Trip_ID % 10 = 5"));
    batch.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    Context c(folder);
    c.openNewLog(folder, QStringLiteral("Stats.mdb"));
    fillTenYears(c.log);
    addTracksAndDistances(c.log);
    VesselRecord vessel(c.log, c.settings);
    const FuelLog fuel(c.log, vessel);

    QTextStream out(stdout);
    out << "ten-year log: "
        << scalar(c.log, QStringLiteral("select count(*) from TripLog")).toLongLong() << " trips, "
        << scalar(c.log, QStringLiteral("select count(*) from TrackPoint")).toLongLong()
        << " track points\n";
    // Times reading and building the tables together. qFatal stops the run if either result is
    // empty, so an empty period is never timed.
    const auto figures = [&](const StatsPeriod& period) {
        return bench::timed(Runs, {}, [&](int) {
            const SeasonStats s = seasonStats(c.log, fuel, period, false);
            const auto sections = statsSections(s, c.formats);
            if (sections.empty() || s.trips.empty())
                qFatal("no statistics");
        });
    };
    // Times the two steps separately. The tables are built from the SeasonStats of the last read
    // run.
    const auto parts = [&](const StatsPeriod& period) -> QString {
        SeasonStats s;
        const QString read =
            bench::timed(Runs, {}, [&](int) { s = seasonStats(c.log, fuel, period, false); });
        const QString tables = bench::timed(Runs, {}, [&](int) {
            if (statsSections(s, c.formats).empty())
                qFatal("no statistics");
        });
        return QStringLiteral("figures ") + read + QStringLiteral("; tables ") + tables;
    };
    // wholeLogPeriod's result is dereferenced without a check, so it must hold a value for a
    // filled log.
    const StatsPeriod year = yearPeriod(2020), all = *wholeLogPeriod(c.log);
    out << "one year (2020), figures and tables: " << figures(year) << '\n';
    out << "  of which " << parts(year) << '\n';
    out << "all years, figures and tables: " << figures(all) << '\n';
    out << "  of which " << parts(all) << '\n';
    // The list of tracked trips is read once, outside the timing.
    const auto tracked =
        selectRows(c.log, QStringLiteral("select distinct Trip_ID from TrackPoint"));
    out << "  for comparison, every track read whole (readTrack, trackStats): "
        << bench::timed(Runs, {},
                        [&](int) {
                            double nm = 0;
                            for (const QVariantList& row : tracked)
                                nm +=
                                    trackStats(readTrack(c.log, row.at(0).toLongLong())).distanceNm;
                            // A zero total means no track was read, and the run stops rather than
                            // report it.
                            if (nm <= 0)
                                qFatal("no tracks");
                        })
        << '\n';
    out << "  the trip rows alone, notes searched: " << bench::timed(Runs, {}, [&](int) {
        // The instr test returns notes only where the distance entry appears, and null otherwise.
        selectRows(c.log, QStringLiteral("select Trip_ID, case when instr(Notes, 'Trip Total "
                                         "Distance=') > 0 then Notes end from TripLog"));
    }) << '\n';
    out << "window shown on one year: " << bench::timed(Runs, {}, [&](int) {
        // A new dialog in each run, put on 2020 before it is shown, so the year is laid out in the
        // first paint.
        SeasonStatsDialog d(c.app, false);
        d.showYear(2020);
        d.show();
        QApplication::processEvents();
    }) << '\n';
    // Only three runs here. Each run opens on the newest year before switching, and the printed
    // note says that cost is included.
    out << "window switched to all years: " << bench::timed(3, {}, [&](int) {
        SeasonStatsDialog d(c.app, false);
        d.show();
        QApplication::processEvents();
        d.showAllYears();
        QApplication::processEvents();
    }) << " (the window opened on the newest year included)\n";
    return 0;
}
