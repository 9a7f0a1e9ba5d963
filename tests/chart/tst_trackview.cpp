// The track view offscreen on a real log: tracks with start and end, the coastline, tool tips,
// zoom and pan by keyboard and mouse, an empty track and a passage across 180°.
#include "TestSupport.h"

#include "chart/Coastline.h"
#include "chart/TrackChart.h"
#include "chart/TrackView.h"
#include "chart/TrackViewDialog.h"
#include "common/AppContext.h"
#include "common/Formats.h"
#include "logdb/CreateLog.h"
#include "logdb/LogConnection.h"
#include "logdb/LogQuery.h"
#include "settings/IniFile.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>

using namespace hb;

namespace {

// Each test builds its own fixture, so every test gets a fresh log in its own temporary folder.
// dir is declared before log, so the folder exists when the constructor opens a file in it, and
// because members are destroyed in reverse order the connection goes first.
struct LogFixture
{
    QTemporaryDir dir;
    // US English fixes the separators and the month-first dates that the summary and tool tip
    // texts below are compared against.
    Formats formats{QLocale(QLocale::English, QLocale::UnitedStates)};
    LogConnection log;
    LogFixture()
    {
        const QString path = dir.filePath(QStringLiteral("Track.mdb"));
        CreateAccessDatabase(path);
        CreateNewTables(path);
        log.open(path);
    }
    // A trip with its notes and a track of `n` points a minute apart from (lat, lon), moving
    // `dLon` degrees a point, at 5.5 knots.
    qint64 addTrip(const QString& notes, int n, double lat, double lon, double dLon,
                   const QDateTime& from = QDateTime(QDate(2026, 6, 15), QTime(14, 0), Qt::UTC))
    {
        log.exec(QStringLiteral("insert into TripLog (TripDate, Notes, Archived) values "
                                "('2026-06-15', :n, 0)"),
                 {{QStringLiteral(":n"), notes}});
        // The new trip's id is taken as the largest Trip_ID, which holds because only this fixture
        // writes to the fresh log.
        const qint64 id =
            scalar(log, QStringLiteral("select max(Trip_ID) from TripLog")).toLongLong();
        Track t;
        // With n = 0 the loop adds nothing, so the trip has no points, as the empty-track test
        // needs.
        for (int i = 0; i < n; ++i) {
            double x = lon + i * dLon;
            // Longitudes past 180 wrap into the west, so 179.6 plus 41 steps of 0.01 is stored as
            // -179.99.
            if (x > 180)
                x -= 360;
            // Point i lies 60·i seconds after from, so with the default start point 20 is at
            // 14:20.
            t.push_back({from.addSecs(60 * i), lat, x, 5.5, 90.0, {}});
        }
        addTrackPoints(log, id, t);
        return id;
    }
    // The dialog reads its scene from the log at once. A failed exposure only warns, so the checks
    // still run.
    std::unique_ptr<TrackViewDialog> open(const std::vector<qint64>& trips,
                                          const QString& coastFolder = Coastline::defaultFolder())
    {
        auto dialog = std::make_unique<TrackViewDialog>(readTrackScene(log, trips, formats),
                                                        std::make_unique<Coastline>(coastFolder),
                                                        formats, QStringLiteral("Track"));
        dialog->resize(900, 700);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            qWarning("not exposed");
        return dialog;
    }
};

// mercator::project takes longitude first, so the arguments are swapped here. The result goes
// through the chart's current frame, so it must be taken after any zoom or pan the pixel is
// checked against.
QPointF screenOf(const TrackChart& chart, double lat, double lon)
{
    return chart.frame().toScreen(mercator::project(lon, lat));
}

QColor pixel(const QImage& image, const QPointF& at)
{
    // toPoint rounds to the nearest pixel, so a marker must cover the pixel around the exact spot.
    return image.pixelColor(at.toPoint());
}

} // namespace

class TestTrackView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cruiseWithStartEndCoastAndToolTips()
    {
        LogFixture f;
        // 39 09.00 N and 002 56.00 E are degrees and minutes, 39.15 and 2.9333 in decimal, which
        // is where the waypoint tip is checked.
        f.log.exec(QStringLiteral("insert into Waypoints (WPName, WPLatt, WPLong, Archived) values "
                                  "('Cabrera', '39 09.00 N', '002 56.00 E', 0)"));
        // Two trips south of Mallorca, the second an hour after the first; a watch line at
        // 14:35 UTC in the first.
        const qint64 first = f.addTrip(
            QStringLiteral(
                "Ann: 6/15/2026, 14:35 UTC, Position= 39 00.00 N 002 35.00 E, SOG=05.5 K"),
            60, 39.0, 2.3, 0.01);
        // The first trip runs 60 points from 2.30 to 2.89 E and this one 40 points from 2.90 to
        // 3.29 E, 100 in all as the summary says.
        const qint64 second = f.addTrip({}, 40, 39.0, 2.9, 0.01,
                                        QDateTime(QDate(2026, 6, 15), QTime(16, 0), Qt::UTC));
        auto dialog = f.open({first, second});
        TrackChart& chart = *dialog->chart();
        QVERIFY(dialog->summary()->text().startsWith(QLatin1String("100 points, ")));
        QVERIFY(dialog->summary()->text().contains(QLatin1String(" NM over ground, ")));
        const QImage image = chart.grab().toImage();

        // The start marker is at the first point of the first trip, the end marker at the last
        // point of the last trip.
        QCOMPARE(pixel(image, screenOf(chart, 39.0, 2.3)), QColor(0x2e, 0x7d, 0x32));  // start
        QCOMPARE(pixel(image, screenOf(chart, 39.0, 3.29)), QColor(0xb7, 0x1c, 0x1c)); // end
        // 2.6 E is point 30 of the first trip, away from both markers, so only the track line is
        // under it.
        const QColor track = pixel(image, screenOf(chart, 39.0, 2.6));
        QVERIFY2(track.red() > 150 && track.green() < 120, qPrintable(track.name()));
        // The chart may draw fewer than all 100 points, but no fewer than four.
        QVERIFY(chart.drawnTrackPoints() >= 4 && chart.drawnTrackPoints() <= 100);
        QVERIFY2(chart.coastlineStatus().isEmpty(), qPrintable(chart.coastlineStatus()));
        QVERIFY(chart.drawnCoastPieces() > 0); // Mallorca's south coast is in view

        // A track point's time in UTC and local time, its speed, and the watch line near it.
        const QString tip = chart.toolTipAt(screenOf(chart, 39.0, 2.5));
        // 2.5 E is point 20, so 14:00 plus 20 minutes.
        QVERIFY2(tip.contains(QLatin1String("6/15/2026 14:20 UTC (6/15/2026 14:20 local)")),
                 qPrintable(tip));
        QVERIFY(tip.contains(QLatin1String("Speed 5.5 knots")));
        QVERIFY(tip.contains(QLatin1String("Watch line 14:35 UTC: Ann: 6/15/2026")));
        // The watch line's logged position, 002 35.00 E, is 2.58333 E, so a tip right there starts
        // with the watch line rather than a track point.
        QVERIFY(chart.toolTipAt(screenOf(chart, 39.0, 2.58333))
                    .startsWith(QLatin1String("Watch line 14:35 UTC")));
        QCOMPARE(chart.toolTipAt(screenOf(chart, 39.15, 2.9333)),
                 QStringLiteral("Waypoint Cabrera"));
        // The widget's corner is far from every point, watch line and waypoint, so no tip is
        // given.
        QVERIFY(chart.toolTipAt(QPointF(5, 5)).isEmpty());

        // Every control says what it is.
        QVERIFY(!chart.accessibleName().isEmpty());
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            QCOMPARE(b->accessibleName(), b->text());
    }

    void zoomAndPanByKeyboardAndMouse()
    {
        LogFixture f;
        // 30 points from 5.000 to 5.145 E give a small fitted view.
        auto dialog = f.open({f.addTrip({}, 30, 43.0, 5.0, 0.005)});
        TrackChart& chart = *dialog->chart();
        chart.setFocus();
        // The frame is copied, so the keys below can't change this reference.
        const ChartFrame fitted = chart.frame();

        QTest::keyClick(&chart, Qt::Key_Plus);
        // One Plus multiplies the fitted pixelsPerUnit by exactly 1.5.
        QVERIFY(qAbs(chart.frame().pixelsPerUnit / fitted.pixelsPerUnit - 1.5) < 1e-9);
        QTest::keyClick(&chart, Qt::Key_Minus);
        QTest::keyClick(&chart, Qt::Key_Minus);
        // After one Plus and two Minus the scale ends below the fitted one.
        QVERIFY(chart.frame().pixelsPerUnit < fitted.pixelsPerUnit);
        QTest::keyClick(&chart, Qt::Key_Right);
        // Right and Up move the centre to larger x and y in projected units.
        QVERIFY(chart.frame().centre.x() > fitted.centre.x());
        QTest::keyClick(&chart, Qt::Key_Up);
        QVERIFY(chart.frame().centre.y() > fitted.centre.y());
        QTest::keyClick(&chart, Qt::Key_Home);
        // Home restores the fitted centre and scale exactly, not just closely.
        QCOMPARE(chart.frame().centre, fitted.centre);
        QCOMPARE(chart.frame().pixelsPerUnit, fitted.pixelsPerUnit);

        // The wheel zooms about the pointer: the point under it stays there.
        const QPointF at(200, 150);
        // under is the projected point beneath (200, 150) before the wheel turns.
        const QPointF under = chart.frame().toUnits(at);
        // An upward angle delta of 120 is one notch, which zooms in.
        QWheelEvent wheel(at, chart.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&chart, &wheel);
        QVERIFY(chart.frame().pixelsPerUnit > fitted.pixelsPerUnit);
        // After the zoom, under still maps back to (200, 150) within 1e-6 pixels.
        QVERIFY((chart.frame().toScreen(under) - at).manhattanLength() < 1e-6);

        // Dragging moves the chart with the mouse.
        const QPointF before = chart.frame().toScreen(under);
        QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(300, 300));
        // The move carries LeftButton among its held buttons, so the chart treats it as part of
        // the drag that began at (300, 300).
        QMouseEvent move(QEvent::MouseMove, QPointF(340, 280), chart.mapToGlobal(QPointF(340, 280)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
        QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(340, 280));
        // The mouse moved by (+40, -20) pixels, and the point on screen moves by exactly the same.
        QVERIFY((chart.frame().toScreen(under) - before - QPointF(40, -20)).manhattanLength() <
                1e-6);

        // The buttons do what the keys do.
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Fit Track"))
                b->click();
        // Fit Track gives back the fitted scale after the zoom and the drag.
        QCOMPARE(chart.frame().pixelsPerUnit, fitted.pixelsPerUnit);
    }

    void emptyTrackAndNoCoastline()
    {
        LogFixture f;
        QTemporaryDir noCoast;
        // A trip with zero points and an empty folder as the coastline source, so neither track
        // nor coast can be drawn.
        auto dialog = f.open({f.addTrip({}, 0, 0, 0, 0)}, noCoast.path());
        TrackChart& chart = *dialog->chart();
        QCOMPARE(dialog->summary()->text(),
                 QStringLiteral("No track has been recorded for this trip."));
        QVERIFY(!chart.grab().toImage().isNull());
        QCOMPARE(chart.drawnTrackPoints(), qint64(0));
        // With no data in the folder, the status names the gmt-gshhg-low data set it looked for.
        QVERIFY(chart.coastlineStatus().contains(QLatin1String("gmt-gshhg-low")));
        QVERIFY(chart.toolTipAt(QPointF(450, 300)).isEmpty());
        // Zoom, pan and a further paint must all work on a chart with nothing to fit.
        QTest::keyClick(&chart, Qt::Key_Minus); // nothing to zoom to is still no crash
        QTest::keyClick(&chart, Qt::Key_Left);
        chart.grab();
    }

    void passageAcross180()
    {
        LogFixture f;
        // From 179.6 E on to 179.6 W across Taveuni (Fiji): one line, a small view, not the world.
        const qint64 trip = f.addTrip({}, 80, -16.8, 179.6, 0.01);
        // Points a damaged log may hold are left out, not fitted into the view.
        f.log.exec(QStringLiteral("insert into TrackPoint (Trip_ID, PtTime, Lat, Lon) values "
                                  "(:t, '2026-06-15 14:30:30', -16.8, 1e308), "
                                  "(:t, '2026-06-15 14:31:30', 1e308, 180), "
                                  "(:t, '14:31:30', -16.8, 170), (:t, null, -16.8, 170)"),
                   {{QStringLiteral(":t"), trip}});
        // The extra rows hold a huge longitude, a huge latitude, a time with no date and a null
        // time. The row at 170 E alone would widen the view past ten degrees, so the width check
        // below shows these rows are left out.
        auto dialog = f.open({trip});
        TrackChart& chart = *dialog->chart();
        chart.grab();
        const GeoBox seen = chart.frame().visibleBox();
        // The points run from 179.6 to 180.39 in unwrapped longitude (179.6 + 79·0.01), so a box
        // under 3 degrees wide that reaches past 180.4 shows one line across 180, not a spread
        // from -180 to 180.
        QVERIFY2(seen.east - seen.west < 3, qPrintable(QString::number(seen.east - seen.west)));
        QVERIFY(seen.west < 179.6 && seen.east > 180.4);
        QVERIFY(chart.drawnTrackPoints() >= 2);
        const QImage image = chart.grab().toImage();
        QCOMPARE(pixel(image, screenOf(chart, -16.8, 179.6)), QColor(0x2e, 0x7d, 0x32));
        // The last point, stored as -179.61, is drawn at 180.39, east of 180 on the chart.
        QCOMPARE(pixel(image, screenOf(chart, -16.8, 180.39)), QColor(0xb7, 0x1c, 0x1c));
        QVERIFY(chart.drawnCoastPieces() > 0); // the islands on both sides of 180°
        // 180.2 E is point 60, in the wrapped part, and still gets a point tip.
        QVERIFY(chart.toolTipAt(screenOf(chart, -16.8, 180.2)).contains(QLatin1String("UTC")));
    }

    void showTrackViewOpensOrSaysWhy()
    {
        LogFixture f;
        const qint64 trip = f.addTrip({}, 5, 50.0, -4.0, 0.01);
        test::ScriptedMessages messages;
        test::ScriptedFileDialogs files;
        test::FixedClock clock;
        test::RecordingShell shell;
        IniFile settings(f.dir.filePath(QStringLiteral("Helmbk.ini")));
        // The app context gets scripted messages, file dialogs, clock and shell, so the track view
        // is the only real window shown.
        AppContext app{messages, files, clock, shell, settings, f.formats, &f.log, nullptr};

        QString shownTitle;
        // The zero timer fires only once showTrackView's modal dialog runs its event loop; it
        // records the title and accepts the dialog so that the call returns.
        QTimer::singleShot(0, [&shownTitle] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shownTitle = d->windowTitle();
                d->accept();
            }
        });
        showTrackView(app, f.log, {trip}, QStringLiteral("Track of trip 1"));
        QCOMPARE(shownTitle, QStringLiteral("Track of trip 1"));

        // With the TrackPoint table dropped the track can't be read, so the second call shows a
        // message instead of the view.
        f.log.exec(QStringLiteral("drop table TrackPoint"));
        messages.expect(Messages::Answer::Ok);
        showTrackView(app, f.log, {trip}, QStringLiteral("Track"));
        // Exactly one message is shown, with the read error after the fixed prefix.
        QCOMPARE(messages.shown().size(), size_t(1));
        QVERIFY(messages.shown()[0].text.startsWith(
            QLatin1String("The track could not be read from the log: ")));
    }
};

HB_TEST_MAIN(TestTrackView)
#include "tst_trackview.moc"
