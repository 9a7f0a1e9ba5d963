// Log page benchmark: a waypoint log of 100,000 rows and one of 20,000, and a ten-year battery
// log of 15,000 readings, shown on the real pages (offscreen).
//
//   QT_QPA_PLATFORM=offscreen build/bench/helmbook-bench-pages [folder]
//
// Reports: page show to a painted list, a title-click sort, a search, record set open against
// a plain sqlite3 walk over the same select, and the peak memory of the process.

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/FileDialogs.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "common/Shell.h"
#include "logdb/CreateLog.h"
#include "logdb/LogConnection.h"
#include "logdb/RecordSet.h"
#include "machinery/BatteryPage.h"
#include "pages/LogList.h"
#include "pages/PageContext.h"
#include "pages/PageHost.h"
#include "pages/SearchForm.h"
#include "records/WaypointsPage.h"
#include "settings/IniFile.h"

#include "BenchContext.h"
#include "PlainWalk.h"
#include "TenYearLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

using namespace hb;

namespace {

// On Linux getrusage gives ru_maxrss in kilobytes, so dividing by 1024 gives whole megabytes,
// truncated; it is the peak of the whole process so far.
long peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Any older file is removed first, so a rerun in the same folder builds a fresh log; the path is
// returned so a call can open it directly.
QString makeLog(const QString& path)
{
    QFile::remove(path);
    CreateAccessDatabase(path);
    CreateNewTables(path);
    return path;
}

void fillWaypoints(LogConnection& log, int rows)
{
    // All inserts run in one transaction that is committed at the end.
    LogConnection::Transaction batch(log);
    for (int i = 0; i < rows; ++i) {
        // Worked example for i = 100: name "WP 100", latitude "10 40.00 N" (100 % 90, 100 % 60),
        // longitude "100 40.00 E", date 2016-01-01 plus 100 days; the dates repeat every 3650
        // rows.
        log.exec(QStringLiteral("INSERT INTO Waypoints (WPName, WPDesc, WPLatt, WPLong, WPDate, "
                                "WPCountry, WPAmenity) VALUES (:n, 'Anchorage in sand', :lat, "
                                ":lon, :d, 'Greece', 'Water')"),
                 {{QStringLiteral(":n"), QStringLiteral("WP %1").arg(i)},
                  {QStringLiteral(":lat"), QStringLiteral("%1 %2.00 N")
                                               .arg(i % 90, 2, 10, QLatin1Char('0'))
                                               .arg(i % 60, 2, 10, QLatin1Char('0'))},
                  {QStringLiteral(":lon"), QStringLiteral("%1 %2.00 E")
                                               .arg(i % 180, 3, 10, QLatin1Char('0'))
                                               .arg(i % 60, 2, 10, QLatin1Char('0'))},
                  {QStringLiteral(":d"), QDate(2016, 1, 1).addDays(i % 3650)}});
    }
    batch.commit();
}

// Shows a page and paints its list, as the user sees it.
template <class P> double showAndPaint(P& page)
{
    QElapsedTimer t;
    t.start();
    page.showStep();
    // repaint paints at once, rather than queueing a paint as update() does, so the painting falls
    // inside the timed span.
    page.list().viewport()->repaint();
    return ms(t);
}

} // namespace

int main(int argc, char** argv)
{
    // The variable must be set before QApplication is built for the offscreen platform to be
    // chosen when no environment variable is given.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    out << Qt::fixed;
    out.setRealNumberPrecision(1);
    QTemporaryDir tmp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();

    // The smaller log runs first; each size gets a fresh Context and a log file of its own.
    for (const int rows : {20000, 100000}) {
        Context c(folder);
        const QString path = makeLog(folder + QStringLiteral("/bench-waypoints-%1.mdb").arg(rows));
        c.log.open(path);
        fillWaypoints(c.log, rows);
        if (rows == 100000) {
            // The record set against a plain walk, before the page holds its own rows.
            const char* sql = "select * from Waypoints where Archived = False order by WPLatt";
            // The first walk only warms the cache and its result is thrown away; the second walk
            // gives the reference time.
            plainWalk(path, QString::fromLatin1(sql)); // warm the file cache
            const PlainWalk walk = plainWalk(path, QString::fromLatin1(sql));
            const double plain = walk.ms;
            const int walked = walk.rows;
            RecordSet set(c.log);
            QElapsedTimer t;
            t.start();
            // The record set open is timed once, on the same select as the walk.
            set.open(QString::fromLatin1(sql));
            const double open = ms(t);
            out << "record set open " << open << " ms against a plain sqlite3 walk " << plain
                << " ms (" << walked << " rows): ratio ";
            out.setRealNumberPrecision(2);
            out << open / plain << Qt::endl;
            out.setRealNumberPrecision(1);
        }
        WaypointsPage page(c.context);
        page.resize(1200, 800);
        page.show();
        // The first show warms the cache and its time is thrown away; only the second call is
        // reported.
        showAndPaint(page); // warm the file cache
        const double show = showAndPaint(page);
        out << rows << " waypoints: page show to painted list " << show << " ms";
        if (rows == 100000) {
            QElapsedTimer t;
            t.start();
            // Emitting sectionClicked on column 0 acts as a click on the first title, without any
            // mouse event.
            Q_EMIT page.list().horizontalHeader()->sectionClicked(0);
            page.list().viewport()->repaint();
            out << ", title-click sort " << ms(t) << " ms";
            // The page takes its search text from the shared context's search object, so the text
            // is set there before page.search().
            c.search.text = QStringLiteral("WP 9999");
            t.restart();
            page.search();
            page.list().viewport()->repaint();
            out << ", search " << ms(t) << " ms (" << page.query().recordCount() << " found)";
            // The search is cancelled so the page is back to its full list before the loop moves
            // to the next size.
            page.cancelSearch();
            out.setRealNumberPrecision(1);
        }
        out << Qt::endl;
    }

    {
        Context c(folder);
        c.log.open(makeLog(folder + QStringLiteral("/bench-tenyears.mdb")));
        // Here the vessel record gets structure version 60 directly, not a version read from a
        // shipped file.
        insertVesselRecord(c.log, 60);
        fillTenYears(c.log);
        BatteryPage page(c.context);
        page.resize(1200, 800);
        page.show();
        showAndPaint(page);
        out << "ten-year log, battery page (" << page.query().recordCount()
            << " readings): page show " << showAndPaint(page) << " ms";
        QElapsedTimer t;
        t.start();
        // This sort clicks the second title (column 1), not the first.
        Q_EMIT page.list().horizontalHeader()->sectionClicked(1);
        page.list().viewport()->repaint();
        out << ", title-click sort " << ms(t) << " ms" << Qt::endl;
    }
    // The peak covers the whole process, so it includes every log and page built above.
    out << "peak memory " << peakMb() << " MB" << Qt::endl;
    return 0;
}
