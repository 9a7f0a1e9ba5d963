/*
 * Checks season statistics: the figures for a year, a cruise, a date range or the whole log; where
 * each trip's distance came from; miles read from auto log notes; and monthly machinery and
 * expense tables. It also checks the sections built from those figures and the dialog that shows,
 * prints and exports them. StatsFixture fills a PageFixture log with fixed trips, tracks, fuel
 * stops, machine runs and expenses. Each test computes SeasonStats with seasonStats over a
 * StatsPeriod and compares the result with numbers worked out from those rows.
 */
#include "PageFixture.h"

#include "common/ReportPrinter.h"
#include "fuel/FuelLog.h"
#include "logdb/LogQuery.h"
#include "nav/Track.h"
#include "stats/SeasonStats.h"
#include "stats/SeasonStatsDialog.h"
#include "stats/StatsSections.h"
#include "vessel/VesselRecord.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace hb;

namespace {

// One degree of latitude over ground, in nautical miles, on the sphere the tracks are
// measured on (6371 km, 1.852 km to the mile).
constexpr double MilesPerDegree = 6371.0 * 3.14159265358979323846 / 180.0 / 1.852;

// Track distances come out of floating-point sums, so figures are compared to within a thousandth.
bool near(double a, double b)
{
    return std::abs(a - b) < 0.001;
}

// A small season on the Chesapeake: five trips over two years (two with a track, two with the
// auto log's distance in their notes, one with neither), four fuel stops, generator and
// watermaker runs and a few expenses.
struct StatsFixture : test::PageFixture
{
    // Indexed by trip number 1 to 5; slot 0 stays unused.
    qint64 trip[6] = {};
    // vessel is declared before fuelLog, which takes it, so it is built first; both come after the
    // base fixture's log and settings.
    VesselRecord vessel{log, settings};
    FuelLog fuelLog{log, vessel};

    // Readings are QVariant so that a null QVariant leaves a column empty; empty notes are stored
    // as NULL.
    qint64 addTrip(int cruise, const char* start, const QVariant& end, const char* from,
                   const char* to, const QVariant& eng1St, const QVariant& eng1Fin,
                   const QVariant& eng2St, const QVariant& eng2Fin, const QString& notes = {})
    {
        log.exec(QStringLiteral(
                     "insert into TripLog (CruiseNum, TripDate, Trip_EndDate, StartTime, tripFrom, "
                     "TripTo, EngHrsSt, EngHrsFin, Eng2HrsSt, Eng2HrsFin, Notes, Archived) values "
                     "(:c, :d, :e, '08:00:00', :f, :t, :s1, :f1, :s2, :f2, :n, 0)"),
                 {{":c", cruise},
                  {":d", QString::fromLatin1(start)},
                  {":e", end},
                  {":f", QString::fromLatin1(from)},
                  {":t", QString::fromLatin1(to)},
                  {":s1", eng1St},
                  {":f1", eng1Fin},
                  {":s2", eng2St},
                  {":f2", eng2Fin},
                  {":n", notes.isEmpty() ? QVariant() : QVariant(notes)}});
        // The highest Trip_ID is taken as the row just inserted.
        return scalar(log, QStringLiteral("select max(Trip_ID) from TripLog")).toLongLong();
    }
    // Points sit 10 minutes apart on one meridian, so the track's length is the sum of the
    // latitude steps: 38.0 to 38.2 is 0.2 degrees, about 12.01 NM.
    void addTrack(qint64 id, const QDate& day, std::initializer_list<double> latitudes)
    {
        Track track;
        // UTC times keep the points independent of the local time zone.
        QDateTime at(day, QTime(9, 0), Qt::UTC);
        for (double lat : latitudes) {
            track.push_back({at, lat, -76.4, 6.0, {}, {}});
            at = at.addSecs(600);
        }
        addTrackPoints(log, id, track);
    }

    StatsFixture()
    {
        const QVariant none;
        log.exec("insert into Cruises (CruiseName, CruiseNum, BegDate, EndDate, Archived) values "
                 "('Chesapeake', 1, '2026-06-09', '2026-06-30', 0)");
        // Cruise 2 has no dates, so its period comes from its trips.
        log.exec("insert into Cruises (CruiseName, CruiseNum, Archived) values ('Undated', 2, 0)");
        // Trip 1 has no cruise and lasts one day: engine 1 runs from 100 to 104.5 (4.5 h) and
        // engine 2 from 200 to 204 (4 h); its track gives the miles.
        trip[1] = addTrip(0, "2026-06-01", "2026-06-01", "ANNAPOLIS", "ST. MICHAELS", 100, 104.5,
                          200, 204);
        addTrack(trip[1], QDate(2026, 6, 1), {38.0, 38.1, 38.2});
        // Trip 2 spans three days in cruise 1. Its notes give 10.25 NM, a reset, then 2.0 NM, so
        // 12.25 NM in all. Engine 1 runs from 104.5 to 110, which is 5.5 h, and engine 2 has no
        // readings.
        trip[2] =
            addTrip(1, "2026-06-10", "2026-06-12", "ST. MICHAELS", "OXFORD", 104.5, 110, none, none,
                    "09:10 39 00.0N 076 20.0W, Trip Total Distance=3.5 NM\r\n"
                    "10:10 38 58.0N 076 15.0W, Trip Total Distance=10.25 NM\r\n"
                    "Trip Reset\r\n"
                    "11:10 38 57.0N 076 14.0W, Trip Total Distance=2.0 NM\r\n");
        // Trip 3 has no end date, destination, hours or distance.
        trip[3] = addTrip(1, "2026-06-12", none, "OXFORD", "", none, none, none, none);
        // Trip 4 ends the day before it starts, and engine 1 goes back from 110 to 108. Engine 2
        // runs from 204 to 207 (3 h). Its track takes precedence over the 99 NM in the notes.
        trip[4] = addTrip(0, "2026-07-04", "2026-07-03", "OXFORD", "ANNAPOLIS", 110, 108, 204, 207,
                          "Trip Total Distance=99.0 NM");
        addTrack(trip[4], QDate(2026, 7, 4), {38.2, 38.25});
        // Trip 5 crosses into the next year; its notes write 1002.5 with a thousands comma.
        trip[5] = addTrip(2, "2025-12-31", "2026-01-01", "ANNAPOLIS", "ANNAPOLIS", 90, 92, none,
                          none, "Trip Total Distance=1,002.5 NM");

        // Each row is date, place, amount, unit, cost in ten-thousandths and economy; the litre
        // row is 37.8 L (10 gal) at 3.78 L/h (1 gal/h).
        const char* fuel[] = {
            "'2025-08-01', 'Annapolis', 30, 'Gal', 900000, 4.0",
            "'2026-05-30', 'ANNAPOLIS', 40, 'Gal', 1500000, null",
            "'2026-06-20', 'OXFORD', 20, 'Gal', 800000, 2.0",
            "'2026-07-05', 'ANNAPOLIS', 37.8, 'Lit', 400000, 3.78",
        };
        for (const char* row : fuel)
            log.exec(QStringLiteral("insert into Fuel (fuelDate, Location, Amount, AmtUnit, Cost, "
                                    "Econ) values (") +
                     QString::fromLatin1(row) + u')');

        // The columns are date, start and end HHMM, stop date, hours and generator set.
        const char* runs[] = {
            "'2026-06-05', 800, 1030, '2026-06-05', 2.5, 1",
            "'2026-06-20', 900, 1030, '2026-06-20', 1.5, 1",
            "'2026-07-01', 800, 1100, '2026-07-01', 3, 2",
            "'2026-01-01', 1200, 1200, '2026-01-01', 500, 1", // starting hours
            "'2026-06-25', 800, null, null, null, 1",         // still running
        };
        for (const char* row : runs)
            log.exec(QStringLiteral("insert into GenUse (GenDt, TimeSt, TimeEnd, GenStopDate, "
                                    "TotTime, GenSet) values (") +
                     QString::fromLatin1(row) + u')');
        log.exec("insert into WMUse (WMDt, TimeSt, TimeEnd, WMStopDate, TotTime) values "
                 "('2026-06-07', 900, 1000, '2026-06-07', 1)");

        // Each row is date, amount paid, amount received and category, with amounts in
        // ten-thousandths.
        const char* expenses[] = {
            "'2025-12-01', 1000000, 0, 'DOCKAGE'", "'2026-06-03', 450000, 0, 'DOCKAGE'",
            "'2026-06-15', 300000, 0, 'DOCKAGE'",  "'2026-06-20', 800000, 0, 'FUEL'",
            "'2026-07-01', 0, 200000, 'DOCKAGE'",
        };
        for (const char* row : expenses)
            log.exec(QStringLiteral("insert into Expenses (ExpDate, ExpPayAmt, ExpIncAmt, ExpCat) "
                                    "values (") +
                     QString::fromLatin1(row) + u')');
    }

    SeasonStats stats(const StatsPeriod& period)
    {
        return seasonStats(log, fuelLog, period, false);
    }
};

// A date-range period named "range", with no cruise.
StatsPeriod range(QDate from, QDate to)
{
    return {from, to, std::nullopt, QStringLiteral("range")};
}

// Keeps the title and lines the dialog prints so the test can compare them; printReport does
// nothing.
class RecordingPrinter : public ReportPrinter
{
public:
    void printReport(const QString&, const QString&, const QVariantMap&) override {}
    void printLines(const QString& t, const QStringList& l) override
    {
        title = t;
        lines = l;
    }
    QString title;
    QStringList lines;
};

} // namespace

class TestStats : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void periodFigures_data();
    void periodFigures();
    void tripFiguresSayWhereTheyCameFrom();
    void autoLogMiles_data();
    void autoLogMiles();
    void monthsOfMachineryAndExpenses();
    void periodsOfTheLog();
    void sectionsTraceTheirRows();
    void dialogShowsPrintsAndExports();
};

void TestStats::periodFigures_data()
{
    // The period text picks the StatsPeriod that periodFigures builds.
    QTest::addColumn<QString>("period"); // "2026", "cruise 1", "range", "all"
    QTest::addColumn<int>("trips");
    QTest::addColumn<double>("miles");
    QTest::addColumn<double>("engine1");
    QTest::addColumn<double>("engine2");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("nights");
    QTest::addColumn<double>("fuel");
    QTest::addColumn<qint64>("fuelCost"); // ten-thousandths
    QTest::addColumn<int>("economyPoints");
    QTest::addColumn<double>("economyAverage");

    // One degree of latitude is about 60.04 NM, so trip 1's 0.2 degrees give about 12.01 NM and
    // trip 4's 0.05 degrees about 3.00 NM. For the year: engine 1 is 4.5 + 5.5 = 10 h and engine 2
    // is 4 + 3 = 7 h. Fuel is 40 + 20 + 10 = 70 gal for 2,700,000, and economy is (2 + 1) / 2 =
    // 1.5 gal/h.
    const double track1 = 0.2 * MilesPerDegree, track4 = 0.05 * MilesPerDegree;
    // 2026: the gallons of a stop kept in litres are converted (37.8 L is 10 gal, 3.78 L/h is
    // 1 gal/h); the 2025 stop's economy is left out of the average.
    QTest::newRow("year") << "2026" << 4 << track1 + 12.25 + track4 << 10.0 << 7.0 << 5 << 2 << 70.0
                          << qint64(2700000) << 2 << 1.5;
    // A trip over New Year counts in the year it started, both its days and its night.
    QTest::newRow("year over New Year")
        << "2025" << 1 << 1002.5 << 2.0 << 0.0 << 2 << 1 << 30.0 << qint64(900000) << 1 << 4.0;
    // Cruise 1 lies within June: trips 2 and 3, 12.25 NM, 5.5 h on engine 1, and its one fuel stop
    // of 20 gal at 2.0 gal/h.
    QTest::newRow("cruise") << "cruise 1" << 2 << 12.25 << 5.5 << 0.0 << 3 << 2 << 20.0
                            << qint64(800000) << 1 << 2.0;
    // A trip starting in the range counts with all its days, the days after the range included.
    QTest::newRow("range") << "range" << 2 << track1 + 12.25 << 10.0 << 4.0 << 4 << 2 << 0.0
                           << qint64(0) << 0 << 0.0;
    // All years: 100 gal over four stops, 3,600,000 in cost, and economy values of 4, 2 and 1
    // averaging 7/3.
    QTest::newRow("all years") << "all" << 5 << track1 + 12.25 + track4 + 1002.5 << 12.0 << 7.0 << 7
                               << 3 << 100.0 << qint64(3600000) << 3 << 7.0 / 3;
}

void TestStats::periodFigures()
{
    QFETCH(QString, period);
    StatsFixture f;
    StatsPeriod p;
    // cruisePeriod and wholeLogPeriod return optionals, dereferenced here because the fixture has
    // both.
    if (period == "cruise 1")
        p = *cruisePeriod(f.log, 1);
    else if (period == "range")
        p = range(QDate(2026, 6, 1), QDate(2026, 6, 11));
    else if (period == "all")
        p = *wholeLogPeriod(f.log);
    else
        p = yearPeriod(period.toInt());
    const SeasonStats s = f.stats(p);

    QTEST(int(s.trips.size()), "trips");
    QFETCH(double, miles);
    QVERIFY2(near(s.miles, miles), qPrintable(QString::number(s.miles, 'f', 4)));
    QTEST(s.engineHours[0], "engine1");
    QTEST(s.engineHours[1], "engine2");
    QTEST(s.daysUnderWay, "days");
    QTEST(s.nightsAboard, "nights");
    QFETCH(double, fuel);
    QVERIFY2(near(s.fuelBought, fuel), qPrintable(QString::number(s.fuelBought)));
    QTEST(s.fuelCost.units(), "fuelCost");
    QTEST(int(s.economy.size()), "economyPoints");
    QFETCH(double, economyAverage);
    // The average is read from the last economy point as the running average; with no points it
    // counts as 0.
    QVERIFY(near(s.economy.empty() ? 0 : s.economy.back().average, economyAverage));
}

void TestStats::tripFiguresSayWhereTheyCameFrom()
{
    StatsFixture f;
    const SeasonStats s = f.stats(yearPeriod(2026));
    // Trips 1 to 4 start in 2026 and come back in date order.
    QCOMPARE(s.trips.size(), size_t(4));
    using S = DistanceSource;
    // A track wins over a distance in the notes; a trip with neither counts 0 NM.
    const S sources[] = {S::Track, S::AutoLog, S::None, S::Track};
    for (size_t i = 0; i < 4; ++i) {
        QCOMPARE(s.trips[i].id, f.trip[i + 1]);
        QCOMPARE(s.trips[i].source, sources[i]);
    }
    // Trip 4 counts its 0.05-degree track, not the 99 NM in its notes.
    QVERIFY(near(s.trips[3].miles, 0.05 * MilesPerDegree));
    // The tracks read together give what each track read alone gives.
    const auto distances = trackDistances(f.log, {f.trip[1], f.trip[2], f.trip[4]});
    QCOMPARE(distances.size(), size_t(2)); // trip 2 has no track
    for (const qint64 id : {f.trip[1], f.trip[4]})
        QCOMPARE(distances.at(id), trackStats(readTrack(f.log, id)).distanceNm);
    // Engine hours: a missing reading or an hour meter set back gives none.
    QCOMPARE(s.trips[0].engineHours[0], std::optional<double>(4.5));
    QCOMPARE(s.trips[1].engineHours[1], std::nullopt);
    // Engine 1 on trip 4 went from 110 back to 108.
    QCOMPARE(s.trips[3].engineHours[0], std::nullopt);
    QCOMPARE(s.trips[3].engineHours[1], std::optional<double>(3.0));
    // An end date before the start, or none, is the start.
    QCOMPARE(s.trips[3].end, QDate(2026, 7, 4));
    QCOMPARE(s.trips[2].end, QDate(2026, 6, 12));
    // Trip 2 runs over three days, so it has two nights.
    QCOMPARE(s.trips[1].nights, 2);
}

void TestStats::autoLogMiles_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<double>("miles"); // below 0: none
    // Notes without a distance line give std::nullopt.
    QTest::newRow("no line") << "Motoring, wind NW 10" << -1.0;
    QTest::newRow("one line") << "12:00 pos, Trip Total Distance=14.2 NM" << 14.2;
    // Totals that keep rising are one run, so only the last, 8.75, counts.
    QTest::newRow("running total")
        << "Trip Total Distance=3.5 NM\nTrip Total Distance=8.75 NM" << 8.75;
    // A total that drops starts a new run: 6.0 plus the final 4.0 gives 10.0, since the 1.5 is
    // overtaken by the later 4.0.
    QTest::newRow("reset midway") << "Trip Total Distance=6.0 NM\nTrip Total Distance=1.5 NM\n"
                                     "Trip Total Distance=4.0 NM"
                                  << 10.0;
    // The thousands comma is dropped before the number is read.
    QTest::newRow("grouped thousands") << "Trip Total Distance=1,234.5 NM" << 1234.5;
    // A line without a number gives no distance.
    QTest::newRow("no number") << "Trip Total Distance= NM" << -1.0;
}

void TestStats::autoLogMiles()
{
    QFETCH(QString, notes);
    QFETCH(double, miles);
    const auto got = hb::autoLogMiles(notes);
    if (miles < 0) {
        QCOMPARE(got, std::nullopt);
    } else {
        QVERIFY(got);
        QVERIFY2(near(*got, miles), qPrintable(QString::number(*got)));
    }
}

void TestStats::monthsOfMachineryAndExpenses()
{
    StatsFixture f;
    const SeasonStats s = f.stats(yearPeriod(2026));
    // A year period has one row per month, January first.
    QCOMPARE(s.generator.size(), size_t(12));
    QCOMPARE(s.generator.front().month, QDate(2026, 1, 1));
    // Starting hours and a run still going belong to no month.
    QCOMPARE(s.generator[0].hours, 0.0);
    // June's two finished runs on set 1 make 2.5 + 1.5 h; the June run with no end adds nothing.
    QCOMPARE(s.generator[5].hours, 4.0);
    // The July run is on set 2.
    QCOMPARE(s.generator2[6].hours, 3.0);
    QCOMPARE(s.watermaker[5].hours, 1.0);

    // Expense rows group by month and category. The 2025 row lies outside the year, which leaves
    // June dockage, June fuel and July dockage.
    QCOMPARE(s.expenses.size(), size_t(3));
    const ExpenseMonth& june = s.expenses[0];
    QCOMPARE(june.month, QDate(2026, 6, 1));
    QCOMPARE(june.category, QString("DOCKAGE"));
    // June's two dockage rows: 450000 + 300000.
    QCOMPARE(june.paid, Money::fromUnits(750000));
    QCOMPARE(june.rows, 2);
    QCOMPARE(s.expenses[1].category, QString("FUEL"));
    QCOMPARE(s.expenses[2].received, Money::fromUnits(200000));

    // A cruise inside one month has that month alone.
    const SeasonStats cruise = f.stats(*cruisePeriod(f.log, 1));
    // The cruise lies within June, so there is one month; it holds only the run after the cruise
    // began.
    QCOMPARE(cruise.generator.size(), size_t(1));
    QCOMPARE(cruise.generator[0].hours, 1.5);
    // Only the dockage row and the fuel row inside the cruise's dates count.
    QCOMPARE(cruise.expenses.size(), size_t(2));
}

void TestStats::periodsOfTheLog()
{
    StatsFixture f;
    // Years that have entries, newest first.
    QCOMPARE(logYears(f.log), (std::vector<int>{2026, 2025}));
    const StatsPeriod all = *wholeLogPeriod(f.log);
    // The whole log spans from the earliest row to the latest in any table; here these are the
    // first and last fuel stops.
    QCOMPARE(all.from, QDate(2025, 8, 1));
    QCOMPARE(all.to, QDate(2026, 7, 5));
    // There is no cruise 0 or 9, so neither gives a period.
    QCOMPARE(cruisePeriod(f.log, 0), std::nullopt); // "All Cruises"
    QCOMPARE(cruisePeriod(f.log, 9), std::nullopt);
    // A cruise without dates spans its trips.
    const StatsPeriod undated = *cruisePeriod(f.log, 2);
    // Cruise 2's only trip, trip 5, gives its span.
    QCOMPARE(undated.from, QDate(2025, 12, 31));
    QCOMPARE(undated.to, QDate(2026, 1, 1));

    test::PageFixture empty;
    // A log with no rows has no whole-log period, and its stats come back empty.
    QCOMPARE(wholeLogPeriod(empty.log), std::nullopt);
    VesselRecord vessel(empty.log, empty.settings);
    const SeasonStats none =
        seasonStats(empty.log, FuelLog(empty.log, vessel), yearPeriod(2026), true);
    QVERIFY(none.trips.empty());
    QCOMPARE(none.miles, 0.0);
}

void TestStats::sectionsTraceTheirRows()
{
    StatsFixture f;
    const auto sections = statsSections(f.stats(yearPeriod(2026)), f.formats);
    // There are six sections, in this order: distance, engines and days, fuel, fuel economy,
    // machinery and expenses.
    QCOMPARE(sections.size(), size_t(6));

    const StatsSection& distance = sections[0];
    // 12.01 + 12.25 + 0 + 3.00 = 27.26 NM; trip 3 is the one without a distance.
    QCOMPARE(distance.summary, QString("Nautical miles: 27.26 in 4 trips (1 without a distance)"));
    QCOMPARE(distance.summaryTip,
             QString("4 trips: 6/1/2026 ANNAPOLIS - ST. MICHAELS 12.01 NM (track), "
                     "6/10/2026 ST. MICHAELS - OXFORD 12.25 NM (auto log), "
                     "6/12/2026 OXFORD 0.0 NM (none), "
                     "7/4/2026 OXFORD - ANNAPOLIS 3.0 NM (track)"));
    QCOMPARE(distance.rows[1],
             (QStringList{"6/10/2026", "ST. MICHAELS - OXFORD", "12.25", "auto log"}));
    // Every row has its own tooltip.
    QCOMPARE(distance.rowTips.size(), qsizetype(distance.rows.size()));
    // A year's chart has one category per month.
    QCOMPARE(distance.chart.categories.size(), 12);
    QCOMPARE(distance.chart.categories.front(), QString("Jan"));
    // Over several years the axis names the year too.
    const auto all = statsSections(f.stats(*wholeLogPeriod(f.log)), f.formats);
    // The whole log runs from August of one year to July of the next: 12 months, each named with a
    // two-digit year.
    QCOMPARE(all[4].chart.categories.front(), QString("Aug 25"));
    QCOMPARE(all[4].chart.categories.size(), 12);
    // June holds trip 1's track and trip 2's 12.25 NM; trip 3 adds 0.
    QVERIFY(near(distance.chart.series[0].values[5], 0.2 * MilesPerDegree + 12.25));

    QCOMPARE(sections[1].summary,
             QString("Engine 1: 10.0 h, engine 2: 7.0 h; 5 days under way, 2 nights aboard"));
    QVERIFY2(sections[1].summaryTip.startsWith(
                 "Engine 1 from 2 trips: 6/1/2026 ANNAPOLIS - ST. MICHAELS 4.5 h, "
                 "6/10/2026 ST. MICHAELS - OXFORD 5.5 h\n"),
             qPrintable(sections[1].summaryTip));
    // There are three stops in 2026, and $270.00 comes from 2,700,000 ten-thousandths.
    QCOMPARE(sections[2].summary, QString("Fuel bought: 70.0 gal for $270.00 at 3 stops"));
    QCOMPARE(
        sections[3].summary,
        QString("Fuel per engine hour: 1.50 gal/h on average (stops in the other unit converted)"));
    // The second generator set has a column only when it ran.
    QCOMPARE(sections[4].headers,
             (QStringList{"Month", "Generator hours", "Generator 2 hours", "Watermaker hours"}));
    // June has 4.0 h on set 1, none on set 2 and 1.0 h of watermaker.
    QCOMPARE(sections[4].rows[5], (QStringList{"Jun 2026", "4.0", "0.0", "1.0"}));
    const auto cruise = statsSections(f.stats(*cruisePeriod(f.log, 1)), f.formats);
    // Set 2 did not run during cruise 1, so the table has three columns.
    QCOMPARE(cruise[4].headers.size(), 3);
    // Expenses stack their categories in each month.
    const StatsSection& expenses = sections[5];
    QVERIFY(expenses.chart.stacked);
    QCOMPARE(expenses.chart.series.size(), size_t(2));
    QCOMPARE(expenses.chart.series[0].name, QString("DOCKAGE"));
    // June dockage of 750000 ten-thousandths charts as 75.0.
    QCOMPARE(expenses.chart.series[0].values[5], 75.0);
    QCOMPARE(expenses.rowTips[0], QString("2 expense rows of DOCKAGE dated in Jun 2026"));

    // A long list is cut with how many more there are.
    QCOMPARE(derivation("5 trips", {"a", "b"}, 5), QString("5 trips: a, b, and 3 more"));
}

void TestStats::dialogShowsPrintsAndExports()
{
    StatsFixture f;
    RecordingPrinter printer;
    // The dialog's prints go through f.app.reports, which now points at the recording printer.
    f.app.reports = &printer;
    SeasonStatsDialog d(f.app, false);
    d.show();
    // It opens on the newest year of the log.
    QVERIFY(d.stats());
    QCOMPARE(d.stats()->period.name, QString("2026"));
    QCOMPARE(d.summary(0)->text(),
             QString("Nautical miles: 27.26 in 4 trips (1 without a distance)"));
    QVERIFY(d.summary(0)->toolTip().startsWith("4 trips: 6/1/2026 ANNAPOLIS"));
    QCOMPARE(d.table(0)->rowCount(), 4);
    // Row 2 is trip 3, which has neither a track nor a distance in its notes.
    QCOMPARE(d.table(0)->item(2, 3)->text(), QString("none"));
    QVERIFY(d.table(0)->item(2, 0)->toolTip().contains("neither a track nor"));

    // Choosing another period shows only its own chooser.
    auto* kind = d.findChild<QComboBox*>();
    QVERIFY(kind);
    d.showCruise(1);
    QCOMPARE(d.stats()->trips.size(), size_t(2));
    // Table 5 holds the expenses, and cruise 1 has two of them.
    QCOMPARE(d.table(5)->rowCount(), 2);
    // Period choosers are found by accessible name: for a cruise, only the cruise chooser shows.
    for (QWidget* w : d.findChildren<QWidget*>()) {
        if (w->accessibleName() == "Cruise")
            QVERIFY(!w->isHidden());
        if (w->accessibleName() == "Year" || w->accessibleName() == "From")
            QVERIFY(w->isHidden());
    }
    // The range gives trips 1 and 2, and the whole log gives all five.
    d.showRange(QDate(2026, 6, 1), QDate(2026, 6, 11));
    QCOMPARE(d.stats()->trips.size(), size_t(2));
    d.showAllYears();
    QCOMPARE(d.stats()->trips.size(), size_t(5));

    // Every control the keyboard reaches has a name (the inner boxes and views of the controls
    // aside: they take their control's).
    const auto inner = [](QWidget* w) {
        QWidget* p = w->parentWidget();
        auto* area = qobject_cast<QAbstractScrollArea*>(p);
        return (area && area->viewport() == w) || p->inherits("QAbstractSpinBox") ||
               p->inherits("QComboBox") || qobject_cast<QTabBar*>(w);
    };
    for (QWidget* w : d.findChildren<QWidget*>()) {
        // Only widgets that Tab reaches and that are not hidden need a name.
        if ((w->focusPolicy() & Qt::TabFocus) && !w->isHidden() && !inner(w))
            QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
    }

    // Switching back to 2026 makes the print title and the exported figures match the year's.
    d.showYear(2026);
    const auto button = [&](const QString& name) {
        for (auto* b : d.findChildren<QPushButton*>())
            if (b->accessibleName() == name)
                return b;
        // With no button of that name, the lookup gives nullptr.
        return static_cast<QPushButton*>(nullptr);
    };
    QTest::mouseClick(button("Print"), Qt::LeftButton);
    QCOMPARE(printer.title, QString("Season Statistics: 2026"));
    // Printed lines start with the section title and summary, then the headers joined by " | ".
    QCOMPARE(printer.lines.mid(0, 3),
             (QStringList{"Distance", "Nautical miles: 27.26 in 4 trips (1 without a distance)",
                          "Date | Trip | NM | From"}));

    const QString csv = f.dir.filePath("stats.csv");
    // f.files.answer is given the path, and the export below is expected to write to it.
    f.files.answer(csv);
    QTest::mouseClick(button("Export CSV"), Qt::LeftButton);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Records end in CRLF, so after the split on LF each keeps its CR.
    const QList<QByteArray> records = file.readAll().split('\n');
    QCOMPARE(records.value(0), QByteArray("Distance,Nautical miles: 27.26 in 4 trips (1 without a "
                                          "distance)\r"));
    QCOMPARE(records.value(1), QByteArray("Date,Trip,NM,From\r"));
    QCOMPARE(records.value(2), QByteArray("6/1/2026,ANNAPOLIS - ST. MICHAELS,12.01,track\r"));
    // A field containing a comma is quoted. $155.00 is the 2026 payments of 45 + 30 + 80, and
    // $20.00 is July's receipt.
    QVERIFY(records.contains("Expenses,\"Expenses: $155.00 paid, $20.00 received\"\r"));
}

QTEST_MAIN(TestStats)
#include "tst_stats.moc"
