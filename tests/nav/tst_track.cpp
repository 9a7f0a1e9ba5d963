/*
 * Tests how trip tracks are stored in the log, summed up into figures, built from GPS fixes,
 * written as GPX and KML and read back from GPX. It also checks that a writer killed mid-write
 * leaves only whole batches, and how the trip page imports, exports and deletes a track. Database
 * tests use a fresh test::PageFixture log each. Synthetic passages come from northward(), all
 * timed from Start.
 */
#include "PageFixture.h"

#include "nav/Track.h"
#include "nav/TrackFiles.h"
#include "nav/TrackRecorder.h"
#include "nav/TripPage.h"
#include "nav/TripRules.h"
#include "nav/TripTrack.h"
#include "records/Gpx.h"

#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <csignal>
#include <ctime>

using namespace hb;

namespace {

// A fixed UTC instant that every synthetic point and fix takes its time from, so expected times
// never depend on the clock or the local zone.
const QDateTime Start(QDate(2026, 6, 15), QTime(8, 0), Qt::UTC);

// A passage north along 10° E, a point a minute, each 0.1 NM on (6 knots).
Track northward(int points, double fromLat = 54.0)
{
    Track t;
    for (int i = 0; i < points; ++i)
        t.push_back({Start.addSecs(60 * i), fromLat + i * 0.1 / 60, 10.0, 6.0, 0.0, std::nullopt});
    return t;
}

} // namespace

// Needed so that a Track can be a QTest data column (addColumn<Track> in stats_data).
Q_DECLARE_METATYPE(hb::Track)

class TrackTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Points are stored with their trip and read back in time order, times in UTC, unknown
    // speed, course and depth as none; a trip's track can be removed.
    void storeAndRead()
    {
        test::PageFixture f;
        Track t = northward(3);
        // One point without a speed and one with a depth, so the read-back must keep both "none"
        // and a value.
        t[1].speedKnots.reset();
        t[2].depthMetres = 4.5;
        // Trip 5's points are added out of time order and over two calls, so the equality on the
        // next lines holds only if readTrack sorts by time. Trip 6 gets its own points to show
        // that trips are kept apart.
        addTrackPoints(f.log, 5, {t[2], t[0]});
        addTrackPoints(f.log, 5, {t[1]});
        addTrackPoints(f.log, 6, northward(2, 55.0));
        QCOMPARE(readTrack(f.log, 5), t);
        QCOMPARE(readTrack(f.log, 5).front().time.timeSpec(), Qt::UTC);
        QCOMPARE(trackSize(f.log, 6), 2);
        // Trip 5's three points plus trip 6's two.
        QCOMPARE(readTracks(f.log, {5, 6}).size(), size_t(5));
        QCOMPARE(tripsWithTrack(f.log, QDate(2026, 6, 15), QDate(2026, 6, 16)),
                 std::vector<qint64>({5, 6}));
        // deleteTrack returns the number of points it removed: trip 5's three.
        QCOMPARE(deleteTrack(f.log, 5), 3);
        QVERIFY(readTrack(f.log, 5).empty());
    }

    void stats_data()
    {
        QTest::addColumn<Track>("track");
        QTest::addColumn<double>("nm");
        QTest::addColumn<int>("underwayMinutes");
        QTest::addColumn<double>("average");
        QTest::addColumn<double>("max");
        // Ten one-minute steps of 0.1 NM each: 1.0 NM in 600 s.
        QTest::newRow("steady passage") << northward(11) << 1.0 << 10 << 6.0 << 6.0;
        QTest::newRow("empty") << Track{} << 0.0 << 0 << 0.0 << 0.0;
        Track gap = northward(11);
        // Points 6 to 10 move an hour later. The positions and distance stay as they are, but the
        // 61-minute step counts as no time under way: 9 of the 10 steps remain.
        for (size_t i = 6; i < gap.size(); ++i)
            gap[i].time = gap[i].time.addSecs(3600);
        // The hour without points adds its distance but no time under way.
        QTest::newRow("a gap") << gap << 1.0 << 9 << 6.0 << 6.0;
        // Four moving points, then five copies of the last, each a minute later. The copies add no
        // distance and no time under way: 0.3 NM in 3 minutes.
        Track anchored = northward(4);
        for (int i = 0; i < 5; ++i) {
            TrackPoint p = anchored.back();
            p.time = p.time.addSecs(60);
            anchored.push_back(p);
        }
        QTest::newRow("then at anchor") << anchored << 0.3 << 3 << 6.0 << 6.0;
        // A last point 0.2 NM on in one minute with no recorded speed. From positions that step is
        // 12 knots, the maximum. The total is 0.2 + 0.2 = 0.4 NM over 3 minutes (0.05 h): an
        // average of 8 knots.
        Track faster = northward(3);
        faster.push_back({faster.back().time.addSecs(60), faster.back().latitude + 0.2 / 60, 10.0,
                          std::nullopt, std::nullopt, std::nullopt});
        QTest::newRow("faster at the end") << faster << 0.4 << 3 << 8.0 << 12.0;
    }

    void stats()
    {
        QFETCH(Track, track);
        QFETCH(double, nm);
        QFETCH(int, underwayMinutes);
        QFETCH(double, average);
        QFETCH(double, max);
        const TrackStats s = trackStats(track);
        QVERIFY2(qAbs(s.distanceNm - nm) < 0.002, qPrintable(QString::number(s.distanceNm)));
        QCOMPARE(s.underwaySeconds, qint64(underwayMinutes) * 60);
        QVERIFY2(qAbs(s.averageKnots - average) < 0.02,
                 qPrintable(QString::number(s.averageKnots)));
        QVERIFY2(qAbs(s.maxKnots - max) < 0.02, qPrintable(QString::number(s.maxKnots)));
    }

    // A fix's speed, true course and depth go with its point; a magnetic course does not.
    void pointOfAFix()
    {
        nmea::DecodeResult fix;
        fix.positionFound = true;
        fix.latitude = 54.5;
        fix.longitude = -10.25;
        fix.boatSpd = QStringLiteral("05.5 K");
        fix.boatCourse = QStringLiteral("084 T");
        // The depth is read from the log line in feet: 12.5 ft × 0.3048 = 3.81 m, checked below.
        fix.logLine = QStringLiteral("GPS: 6/15/2026, 08:00 UTC, Position= ..., Depth: 12.5Feet");
        const std::optional<TrackPoint> p = trackPointOf(fix, Start);
        QVERIFY(p);
        QCOMPARE(p->speedKnots, 5.5);
        QCOMPARE(p->courseTrue, 84.0);
        QVERIFY(qAbs(*p->depthMetres - 3.81) < 1e-9);
        // A magnetic course still gives a point, only without a true course.
        fix.boatCourse = QStringLiteral("084 M");
        QVERIFY(!trackPointOf(fix, Start)->courseTrue);
        // A void fix gives no point at all.
        fix.fixVoid = true;
        QVERIFY(!trackPointOf(fix, Start));
    }

    // The track as GPX 1.1 passes the schema, one segment per stretch without a long gap, and
    // reads back with the same positions and times; 180° E is written as -180.
    void gpxRoundTrip()
    {
        Track t = northward(4);
        // Points 2 and 3 move an hour later. The gap splits the GPX track into the two segments
        // checked below.
        for (size_t i = 2; i < t.size(); ++i)
            t[i].time = t[i].time.addSecs(3600);
        // A longitude of 180 must come back as -180, checked after the read-back.
        t.back().longitude = 180.0;
        // The name holds XML special characters, so the round trip also checks their escaping.
        const QByteArray gpx = trackGpx(t, QStringLiteral("Kiel <&> Laboe"));
        const GpxRead read = readGpx(gpx);
        QVERIFY(read.error.isEmpty());
        QCOMPARE(read.trackList.size(), size_t(1));
        QCOMPARE(read.trackList[0].name, QStringLiteral("Kiel <&> Laboe"));
        QCOMPARE(read.trackList[0].segments.size(), size_t(2));

        const TrackImport back = readTrackGpx(gpx);
        QVERIFY(back.error.isEmpty());
        QCOMPARE(back.points.size(), t.size());
        for (size_t i = 0; i < t.size(); ++i) {
            QCOMPARE(back.points[i].time, t[i].time);
            QVERIFY(qAbs(back.points[i].latitude - t[i].latitude) < 1e-6);
        }
        QCOMPARE(back.points.back().longitude, -180.0);

        // The schema check comes last and is skipped without xmllint, so the round-trip checks
        // above run on every machine.
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        if (xmllint.isEmpty())
            QSKIP("xmllint (libxml2-utils) is not installed");
        QTemporaryDir dir;
        QFile out(dir.filePath("track.gpx"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(gpx);
        out.close();
        QProcess lint;
        lint.start(xmllint, {"--noout", "--schema", QStringLiteral(HB_NAV_DATA "/gpx-1.1.xsd"),
                             out.fileName()});
        QVERIFY(lint.waitForFinished());
        QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
    }

    // KML: well-formed, a line per stretch with every point, the start and end marked.
    void kml()
    {
        const QByteArray kml = trackKml(northward(5), QStringLiteral("Passage"));
        QXmlStreamReader xml(kml);
        int lines = 0, coordinates = 0, placemarks = 0;
        bool inLine = false;
        while (!xml.atEnd()) {
            xml.readNext();
            // The end of a LineString is handled before non-start elements are skipped, so
            // coordinates after the line are not counted.
            if (xml.isEndElement() && xml.name() == QLatin1String("LineString"))
                inLine = false;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("Placemark"))
                ++placemarks;
            else if (xml.name() == QLatin1String("LineString"))
                inLine = ++lines;
            else if (inLine && xml.name() == QLatin1String("coordinates"))
                coordinates = int(xml.readElementText().split(u' ').size());
        }
        QVERIFY(!xml.hasError());
        QCOMPARE(lines, 1);
        QCOMPARE(coordinates, 5);
        // One placemark for the line and one each for the start and end marks.
        QCOMPARE(placemarks, 3);
    }

    // Files that give no track are refused with the reason; points without a time are left
    // out and counted.
    void importRefusals_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("withoutTime");
        // The opening GPX 1.1 element that every row below builds on.
        const QByteArray head = "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\">";
        QTest::newRow("waypoints only")
            << head + "<wpt lat=\"1\" lon=\"2\"/></gpx>"
            << "The file holds no track (1 waypoint, 0 routes)." << 0 << 0;
        QTest::newRow("no times")
            << head + "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>"
            << "The track's points have no times, so they cannot be placed on the trip." << 0 << 1;
        // The two timed points are in reverse time order and the untimed one lies between them.
        // The import leaves the untimed point out, counts it, and returns the other two sorted,
        // which importRefusals checks.
        QTest::newRow("some without a time")
            << head + "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time>2026-06-15T08:01:00Z</time>"
                      "</trkpt><trkpt lat=\"1\" lon=\"3\"/><trkpt lat=\"1\" lon=\"4\"><time>"
                      "2026-06-15T08:00:00Z</time></trkpt></trkseg></trk></gpx>"
            << "" << 2 << 1;
        // Any document type declaration is refused, even one that only declares an entity.
        QTest::newRow("an entity")
            << QByteArray("<!DOCTYPE gpx [<!ENTITY x \"y\">]>") + head + "</gpx>"
            << "The file declares a document type, which GPX files do not have." << 0 << 0;
        QTest::newRow("out of range")
            << head + "<trk><trkseg><trkpt lat=\"91\" lon=\"2\"/></trkseg></trk></gpx>"
            << "A track point's position is out of range (line 1)." << 0 << 0;
        QTest::newRow("not GPX") << QByteArray("<kml/>") << "The file is not a GPX file." << 0 << 0;
    }

    void importRefusals()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        QFETCH(int, points);
        QFETCH(int, withoutTime);
        const TrackImport read = readTrackGpx(file);
        QCOMPARE(read.error, error);
        QCOMPARE(int(read.points.size()), points);
        QCOMPARE(int(read.withoutTime), withoutTime);
        if (points > 1)
            QVERIFY(read.points[0].time < read.points[1].time);
    }

    // A GPX time written without a zone is UTC, whatever the computer's own zone.
    void zonelessTimesAreUtc()
    {
        // TZ is changed for this process and tzset makes the C library take the new zone, so a
        // local-time reading would be shifted by New York's offset.
        const QByteArray saved = qgetenv("TZ");
        qputenv("TZ", "America/New_York");
        tzset();
        const TrackImport read = readTrackGpx(
            "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\"><trk><trkseg>"
            "<trkpt lat=\"1\" lon=\"2\"><time>2026-06-14T13:00:00</time></trkpt>"
            "<trkpt lat=\"1\" lon=\"3\"><time>2026-06-14T14:00:00Z</time></trkpt>"
            "</trkseg></trk></gpx>");
        // Restored before any check, so a failing comparison cannot leave the zone changed for
        // later tests.
        qputenv("TZ", saved);
        tzset();
        QVERIFY(read.error.isEmpty());
        QCOMPARE(read.points.front().time, QDateTime(QDate(2026, 6, 14), QTime(13, 0), Qt::UTC));
        QCOMPARE(read.points.front().longitude, 2.0);
    }

    // A writer killed while it stores batches leaves a sound log holding whole batches only,
    // every batch it had committed among them.
    void killedWhileWriting()
    {
        test::PageFixture f;
        // The log is closed so that the saver process has the file to itself until it is killed.
        f.log.close();
        QProcess saver;
        // The saver gets the log path and a batch size of 12. Each line it prints is its running
        // total of committed points, so the last line read is the latest count.
        saver.start(QStringLiteral(HB_TRACKSAVER), {f.path, QStringLiteral("12")});
        QVERIFY(saver.waitForStarted());
        qint64 committed = 0;
        QElapsedTimer t;
        t.start();
        // Waits for at least 240 committed points (20 batches of 12), or gives up after 20
        // seconds.
        while (committed < 240 && t.elapsed() < 20000) {
            saver.waitForReadyRead(1000);
            while (saver.canReadLine())
                committed = saver.readLine().trimmed().toLongLong();
        }
        ::kill(pid_t(saver.processId()), SIGKILL);
        QVERIFY(saver.waitForFinished());
        QVERIFY(committed >= 240);
        f.log.open(f.path);
        QSqlQuery check(f.log.database());
        QVERIFY(check.exec("pragma integrity_check") && check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
        const int stored = f.count("select count(*) from TrackPoint where Trip_ID = 7");
        // Every point reported as committed survived, and the stored count being a multiple of 12
        // shows that no part of a batch did.
        QVERIFY(stored >= committed);
        QCOMPARE(stored % 12, 0);
    }

    // On the trip page: a track imported from GPX is shown with its figures, replaces the
    // trip's track only after a question, is exported as GPX starting from the trip's name, and
    // goes when the trip is deleted.
    void onTheTripPage()
    {
        test::PageFixture f;
        insertAllCruises(f.log, QDate(2026, 1, 1));
        // The trip is inserted straight into the table; showStep then makes it the page's current
        // record, whose Trip_ID is read next.
        f.log.exec("insert into TripLog (TripDate, StartTime, tripFrom, TripTo, CruiseNum, "
                   "Archived) values ('2026-06-15', '08:00:00', 'Kiel', 'Laboe', 0, 0)");
        TripPage page(f.context);
        page.showStep();
        const qint64 trip = page.query().value("Trip_ID").toLongLong();
        // An existing two-point track, so the import must ask before replacing it.
        addTrackPoints(f.log, trip, northward(2));

        QTemporaryDir dir;
        QFile gpx(dir.filePath("plotter.gpx"));
        QVERIFY(gpx.open(QIODevice::WriteOnly));
        gpx.write(trackGpx(northward(11), "plotter"));
        gpx.close();
        // The next file dialog returns this path. The expected messages are answered in the order
        // they are queued.
        f.files.answer(gpx.fileName());
        f.messages.expect(Messages::Answer::Yes,
                          "This trip has a track of 2 points already. Replace it with the 11 "
                          "points of " +
                              gpx.fileName() + "?");
        f.messages.expect(Messages::Answer::Ok, "11 points were added to the trip's track.");
        page.track().importTrack();
        QCOMPARE(trackSize(f.log, trip), 11);
        // The figures for 11 points: 1.0 NM in 600 s at 6 knots average and maximum.
        QCOMPARE(page.track().statsLabel()->text(), TripTrack::statsText(11, 1.0, 600, 6.0, 6.0));
        // The auto log's own figure from the notes stands beside the track's.
        f.log.exec("update TripLog set Notes = 'GPS: ..., Trip Total Distance=1.2 NM'");
        // The notes were written behind the page's back, so it is re-read before the figures are
        // shown again.
        page.query().requery();
        page.track().showStats();
        QVERIFY(page.track().statsLabel()->text().endsWith("; Auto log: 1.2 NM"));

        const QString target = dir.filePath("out.gpx");
        f.files.answer(target);
        f.messages.expect(Messages::Answer::Ok);
        page.track().exportTrack(false);
        // The file dialog is offered a name built from the trip's date and its from and to places.
        QVERIFY(f.files.saveStart.endsWith("6-15-2026 Kiel - Laboe.gpx"));
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(readTrackGpx(written.readAll()).points.size(), size_t(11));

        // Yes to the delete question. The trip's track must go with the trip.
        f.messages.expect(Messages::Answer::Yes);
        page.deleteRow();
        QVERIFY(f.messages.allAnswered());
        QCOMPARE(trackSize(f.log, trip), 0);
    }
};

QTEST_MAIN(TrackTest)
#include "tst_track.moc"
