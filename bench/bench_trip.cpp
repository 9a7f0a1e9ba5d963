// Trip log benchmark on the ten-year log (20,000 trips, 20 MB of notes), on the real trip page
// offscreen.
//
//   build/bench/helmbook-bench-trip [folder]
//
// Reports, each as the median of several runs with the fastest and slowest: the trip page
// shown to a painted list, a cruise filter switch, saving a trip with the vessel's hours
// (the latest trip edited, a back-dated correction that moves in the list, a new trip), and
// appending a line to the latest trip's notes of 200 KB (the statement alone, and through the
// page's note writer while the page shows that trip). Also the one-time cost of adding the
// log's order index to a log without it.

#include "logdb/CreateLog.h"
#include "logdb/Schema.h"
#include "nav/TripPage.h"
#include "nav/TripRules.h"
#include "pages/DateBox.h"
#include "pages/LogList.h"
#include "pages/LookupBox.h"

#include "BenchContext.h"
#include "BenchTiming.h"
#include "TenYearLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace hb;

namespace {

constexpr int Runs = 7;

QString timed(const std::function<void(int)>& prepare, const std::function<void(int)>& measure)
{
    return bench::timed(Runs, prepare, measure);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir tmp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    Context c(folder);
    c.openNewLog(folder, QStringLiteral("bench-trip.mdb"));
    insertAllCruises(c.log, QDate(2016, 1, 1));
    fillTenYears(c.log);
    // Two cruises share the trips.
    c.log.exec(QStringLiteral("INSERT INTO Cruises (CruiseNum, CruiseName, BegDate) VALUES "
                              "(1, 'Summer', '2016-06-01'), (2, 'Autumn', '2016-09-01')"));
    c.log.exec(QStringLiteral("UPDATE TripLog SET CruiseNum = 1 + Trip_ID % 2"));
    c.log.exec(QStringLiteral("UPDATE TripLog SET Notes = :n WHERE Trip_ID = (SELECT max(Trip_ID) "
                              "FROM TripLog)"),
               {{QStringLiteral(":n"),
                 QStringLiteral("12:00 48 07.04 N 011 31.00 E 6.2 kn 045 T, wind SW 12 kn\r\n")
                     .repeated(200 * 1024 / 58)}});

    // A log of an older version has no index yet: it is added when the log is opened.
    out << "adding the order index to a log without it "
        << timed(
               [&](int) {
                   for (const IndexDef& index : logIndexes())
                       c.log.exec(QStringLiteral("DROP INDEX ") + QLatin1String(index.name));
               },
               [&](int) { ensureLogIndexes(c.log); })
        << Qt::endl;

    TripPage page(c.context);
    page.resize(1200, 800);
    page.show();
    page.showStep(); // warm the file cache
    out << page.query().recordCount() << " trips: page shown " << timed({}, [&](int) {
        page.showStep();
        page.list().viewport()->repaint();
    }) << Qt::endl;
    out << "cruise filter "
        << timed([&](int) { page.CruiseDropDwnChange(0); },
                 [&](int) {
                     page.CruiseDropDwnChange(1);
                     page.list().viewport()->repaint();
                 })
        << " (" << page.query().recordCount() << " trips), back to all "
        << timed([&](int) { page.CruiseDropDwnChange(1); },
                 [&](int) {
                     page.CruiseDropDwnChange(0);
                     page.list().viewport()->repaint();
                 })
        << Qt::endl;

    bool refused = false;
    const auto save = [&](int) {
        refused |= !page.saveRow();
        page.list().viewport()->repaint();
    };
    out << "saving a trip with the vessel's hours: the latest "
        << timed(
               [&](int i) {
                   page.query().last();
                   page.editRow();
                   page.query().setValue(QStringLiteral("TripTo"),
                                         QStringLiteral("HARBOUR %1").arg(i));
               },
               save);
    out << ", a back-dated correction "
        << timed(
               [&](int i) {
                   // The first trip's date corrected: it moves to the middle of the list.
                   page.query().first();
                   page.editRow();
                   page.tripDateBox()->setDate(QDate(2020, 6, 1 + i));
               },
               save);
    out << ", a new trip "
        << timed(
               [&](int i) {
                   page.newRow();
                   page.toBox()->setEditText(QStringLiteral("COVE %1").arg(i));
               },
               save)
        << (refused ? " (a save was refused)" : "") << Qt::endl;

    const QString line = QStringLiteral("12:00 48 07.04 N 011 31.00 E 6.2 kn");
    // The new trips go again, so that the latest trip is the one with 200 KB of notes.
    c.log.exec(QStringLiteral("DELETE FROM TripLog WHERE TripTo LIKE 'COVE %'"));
    page.showStep();
    bool appended = true;
    out << "appending a line to 200 KB of notes: the statement "
        << timed({}, [&](int) { appended &= TripNotes::appendToLatest(c.log, line); });
    out << ", through the page showing that trip "
        << timed([&](int) { page.query().last(); },
                 [&](int) {
                     appended &= page.notes().append(line) == TripNotes::Outcome::Written;
                     page.list().viewport()->repaint();
                 })
        << (appended ? "" : " (no trip)") << Qt::endl;
    return 0;
}
