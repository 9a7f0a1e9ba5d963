// A chart's arithmetic: the projection, the fitted frame, scale bar, grid, lines cut and thinned
// to the pixels, and the auto log's lines read back from a trip's notes.
#include "TestSupport.h"

#include "chart/Mercator.h"
#include "chart/PixelPath.h"
#include "chart/ScaleBar.h"
#include "chart/TrackScene.h"
#include "common/Formats.h"

using namespace hb;

namespace {

bool near(double a, double b, double tolerance = 1e-6)
{
    return std::abs(a - b) <= tolerance;
}

} // namespace

class TestChartMath : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mercator_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("back"); // the latitude the projection gives back
        QTest::newRow("equator") << 0.0 << 0.0 << 0.0;
        QTest::newRow("45 N") << 45.0 << 0.881373587 << 45.0;
        QTest::newRow("60 S") << -60.0 << -1.316957897 << -60.0;
        QTest::newRow("pole held at 85") << 90.0 << 3.131301331 << 85.0;
    }
    void mercator()
    {
        QFETCH(double, latitude);
        QFETCH(double, y);
        QFETCH(double, back);
        const QPointF u = mercator::project(-170, latitude);
        QVERIFY(near(u.y(), y));
        QVERIFY(near(u.x(), -170 * M_PI / 180));
        const QPointF geo = mercator::unproject(u);
        QVERIFY(near(geo.x(), -170) && near(geo.y(), back));
    }

    void fittedFrameShowsTheBox()
    {
        // A box across 180 (unwrapped to 185) and a single point both fill the view sensibly.
        const QList<GeoBox> boxes{{2.3, 3.5, 39.2, 40.0}, {175, 185, -20, -15}, {10, 10, 50, 50}};
        for (const GeoBox& box : boxes) {
            const ChartFrame f = fitFrame(box, QSizeF(800, 600), 30);
            const GeoBox seen = f.visibleBox();
            QVERIFY(seen.contains(box));
            const double lonShown = seen.east - seen.west;
            QVERIFY(lonShown < std::max(0.2, (box.east - box.west) * 3));
            const QPointF sw = f.toScreen(mercator::project(box.west, box.south));
            const QPointF ne = f.toScreen(mercator::project(box.east, box.north));
            // The box touches the margin on one axis at least.
            QVERIFY(near(sw.x(), 30, 0.5) || near(ne.y(), 30, 0.5) || box.west == box.east);
            QVERIFY(near(f.toUnits(f.toScreen({0.1, 0.2})).y(), 0.2));
        }
    }

    void scaleBar_data()
    {
        QTest::addColumn<double>("nmPerPixel");
        QTest::addColumn<double>("maxPixels");
        QTest::addColumn<double>("miles");
        QTest::addColumn<QString>("label");
        QTest::newRow("harbour") << 0.001 << 200.0 << 0.2 << "0.2 NM";
        QTest::newRow("coast") << 0.1 << 200.0 << 20.0 << "20 NM";
        QTest::newRow("exactly fits") << 0.05 << 200.0 << 10.0 << "10 NM";
        QTest::newRow("ocean") << 3.0 << 250.0 << 500.0 << "500 NM";
        QTest::newRow("nothing to show") << 0.0 << 200.0 << 0.0 << "";
    }
    void scaleBar()
    {
        QFETCH(double, nmPerPixel);
        QFETCH(double, maxPixels);
        QFETCH(double, miles);
        QFETCH(QString, label);
        const ScaleBar bar = hb::scaleBar(nmPerPixel, maxPixels);
        QVERIFY(near(bar.nauticalMiles, miles));
        QCOMPARE(bar.label, label);
        if (miles > 0) {
            QVERIFY(bar.pixels <= maxPixels + 1e-6 && bar.pixels > maxPixels / 5 - 1e-6);
            QVERIFY(near(bar.pixels * nmPerPixel, miles));
        }
    }

    void frameMilesPerPixel()
    {
        // At 60 N a degree of longitude is 30 NM: fitting 1 degree into 600 pixels (no margin).
        const ChartFrame f = fitFrame({10, 11, 59.999, 60.001}, QSizeF(600, 600), 0);
        QVERIFY(near(f.nmPerPixel(), 30.0 / 600, 1e-4));
        QVERIFY(near(f.kmPerPixel(), 30.0 * 1.852 / 600, 1e-4));
    }

    void grid()
    {
        QCOMPARE(gridStepMinutes(10000, 90), 1);
        QCOMPARE(gridStepMinutes(900, 90), 10);
        QCOMPARE(gridStepMinutes(100, 90), 60);
        QCOMPARE(gridStepMinutes(0.5, 90), 1800);
        QCOMPARE(gridLines(-0.6, 1.1, 30), (std::vector<double>{-0.5, 0, 0.5, 1.0}));
        QVERIFY(gridLines(1, 0, 30).empty());
        const QList<std::tuple<double, bool, QString>> labels{
            {48.5, true, QStringLiteral("48°30'N")},  {-9.0, true, QStringLiteral("9°S")},
            {0.0, true, QStringLiteral("0°")},        {190.0, false, QStringLiteral("170°W")},
            {-180.0, false, QStringLiteral("180°")},  {180.0, false, QStringLiteral("180°")},
            {-0.25, false, QStringLiteral("0°15'W")}, {11.9999999, false, QStringLiteral("12°E")},
        };
        for (const auto& [degrees, latitude, text] : labels)
            QCOMPARE(gridLabel(degrees, latitude), text);
    }

    void pixelPathThinsAndCuts()
    {
        ChartFrame f;
        f.size = QSizeF(100, 100);
        f.centre = QPointF(0, 0);
        f.pixelsPerUnit = 1;
        const QRectF view(0, 0, 100, 100);
        const auto at = [&f](double x, double y) { return f.toUnits({x, y}); };

        // A thousand points inside one pixel, then one far off in the view: the pixel's first
        // point, its last (where the line really leaves) and the far one.
        std::vector<QPointF> dense;
        for (int i = 0; i < 1000; ++i)
            dense.push_back(at(10.1 + i * 0.0005, 10.1));
        dense.push_back(at(80, 80));
        auto parts = pixelPath(dense, f, view);
        QCOMPARE(parts.size(), size_t(1));
        QVERIFY(parts[0].size() <= 3);
        QCOMPARE(parts[0].front(), QPointF(10.1, 10.1));
        QCOMPARE(parts[0].back(), QPointF(80, 80));

        // Points a pixel or more apart are all kept (a close view is exact).
        std::vector<QPointF> sparse;
        for (int i = 0; i < 50; ++i)
            sparse.push_back(at(1 + i * 1.5, 50));
        QCOMPARE(pixelPath(sparse, f, view).at(0).size(), qsizetype(50));

        // In, out beyond the right edge and back in: two parts cut at the edge; a stretch
        // wholly beyond one edge is left out.
        parts = pixelPath({at(50, 50), at(150, 50), at(150, 80), at(50, 80)}, f, view);
        QCOMPARE(parts.size(), size_t(2));
        QCOMPARE(parts[0], QPolygonF({QPointF(50, 50), QPointF(100, 50)}));
        QCOMPARE(parts[1], QPolygonF({QPointF(100, 80), QPointF(50, 80)}));

        // A line crossing the view with both ends far outside is cut to the view.
        parts = pixelPath({at(-1e7, 20), at(1e7, 20)}, f, view);
        QCOMPARE(parts.size(), size_t(1));
        QCOMPARE(parts[0], QPolygonF({QPointF(0, 20), QPointF(100, 20)}));

        QVERIFY(pixelPath({at(-10, -10), at(-20, 50)}, f, view).empty());
        QCOMPARE(pixelPath({at(5, 5)}, f, view).size(), size_t(1));
        QVERIFY(pixelPath({}, f, view).empty());
    }

    void watchLinesFromNotes()
    {
        const Formats us(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString notes = QStringLiteral(
            "Left the dock with a fair wind\r\n"
            "Ann: 6/15/2026, 14:35 UTC, Position= 48 07.04 N 011 31.00 E, SOG=05.2 K, CMG=084 T\r\n"
            "Bob: 6/15/2026,  16:35 LOC, Position= 09 07.04 S 179 59.00 W\r\n"
            "Ann: 6/15/2026, no GPS fix from 02:10 UTC\r\n"
            "Ann: 6/15/2026, 18:00 UTC, Position= 95 00.00 N 011 31.00 E\n");
        const std::vector<WatchLine> lines = watchLines(notes, us);
        QCOMPARE(lines.size(), size_t(2));
        QCOMPARE(lines[0].timeText, QStringLiteral("14:35 UTC"));
        QCOMPARE(lines[0].utc, QDateTime(QDate(2026, 6, 15), QTime(14, 35), Qt::UTC));
        QVERIFY(near(lines[0].latitude, 48 + 7.04 / 60) &&
                near(lines[0].longitude, 11 + 31.0 / 60));
        QVERIFY(lines[0].text.startsWith(QLatin1String("Ann: 6/15/2026, 14:35 UTC")));
        QCOMPARE(lines[1].timeText, QStringLiteral("16:35 LOC"));
        QVERIFY(!lines[1].utc.isValid()); // local time of an unknown offset
        QVERIFY(near(lines[1].latitude, -(9 + 7.04 / 60)) &&
                near(lines[1].longitude, -(179 + 59.0 / 60)));
    }

    void longitudesUnwrapAcross180()
    {
        Track t;
        for (const double lon : {179.0, 179.9, -179.9, -179.0, 179.5})
            t.push_back({QDateTime(), -17, lon, {}, {}, {}});
        unwrapLongitudes(t);
        QList<double> lons;
        for (const TrackPoint& p : t)
            lons << p.longitude;
        QVERIFY(near(lons[2], 180.1) && near(lons[3], 181.0) && near(lons[4], 179.5));
        Track next{{QDateTime(), -17, -178.0, {}, {}, {}}};
        unwrapLongitudes(next, 181.0); // the next trip goes on from where the last ended
        QVERIFY(near(next[0].longitude, 182.0));

        // Points no chart can place are left out before anything is worked out from them.
        const QDateTime at(QDate(2026, 6, 15), QTime(10, 0), Qt::UTC);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        Track damaged{{at, 10, 20, {}, {}, {}},    {at, nan, 20, {}, {}, {}},
                      {at, 10, inf, {}, {}, {}},   {at, 91, 20, {}, {}, {}},
                      {at, 10, 1e308, {}, {}, {}}, {QDateTime(), 10, 20, {}, {}, {}},
                      {at, -90, -180, {}, {}, {}}};
        dropUnusablePoints(damaged);
        QCOMPARE(damaged.size(), size_t(2));
        QCOMPARE(damaged[1].latitude, -90.0);
    }
};

HB_TEST_MAIN(TestChartMath)
#include "tst_chartmath.moc"
