// The GSHHG shoreline reader on the installed files and on small files written here, damaged
// ones among them.
#include "TestSupport.h"

#include "chart/Coastline.h"

#include <netcdf.h>

#include <QDir>
#include <QTemporaryDir>

using namespace hb;

namespace {

// A binned file of 90-degree bins (4 by 2) holding one closed piece of `points` points in the
// bin north of the equator from 0 to 90 E; `firstPoint` is where the segment says its points
// start, so a damaged index can be written too; `segments` is how many segments the file
// claims (only the first is written; more make a hostile file that is mostly a hole).
void writeShoreFile(const QString& path, int firstPoint = 0, bool withLatitudes = true,
                    size_t segments = 1)
{
    int nc = -1;
    QCOMPARE(nc_create(QFile::encodeName(path).constData(), NC_CLOBBER | NC_64BIT_OFFSET, &nc),
             NC_NOERR);
    nc_set_fill(nc, NC_NOFILL, nullptr);
    int one, binDim, segDim, ptDim;
    nc_def_dim(nc, "Dimension_of_scalar", 1, &one);
    nc_def_dim(nc, "Dimension_of_bin_arrays", 8, &binDim);
    nc_def_dim(nc, "Dimension_of_segment_arrays", segments, &segDim);
    nc_def_dim(nc, "Dimension_of_point_arrays", 3, &ptDim);
    const auto var = [nc](const char* name, nc_type type, int dim) {
        int id = -1;
        nc_def_var(nc, name, type, 1, &dim, &id);
        return id;
    };
    const int size = var("Bin_size_in_minutes", NC_INT, one);
    const int lonBins = var("N_bins_in_360_longitude_range", NC_INT, one);
    const int latBins = var("N_bins_in_180_degree_latitude_range", NC_INT, one);
    const int binFirst = var("Id_of_first_segment_in_a_bin", NC_INT, binDim);
    const int binSegs = var("N_segments_in_a_bin", NC_SHORT, binDim);
    const int segInfo = var("Embedded_npts_levels_exit_entry_for_a_segment", NC_INT, segDim);
    const int segFirst = var("Id_of_first_point_in_a_segment", NC_INT, segDim);
    const int lon = var("Relative_longitude_from_SW_corner_of_bin", NC_SHORT, ptDim);
    const int lat =
        withLatitudes ? var("Relative_latitude_from_SW_corner_of_bin", NC_SHORT, ptDim) : -1;
    nc_enddef(nc);
    const int values[] = {90 * 60, 4, 2};
    nc_put_var_int(nc, size, &values[0]);
    nc_put_var_int(nc, lonBins, &values[1]);
    nc_put_var_int(nc, latBins, &values[2]);
    const int firsts[8] = {};
    const short segs[8] = {1, 0, 0, 0, 0, 0, 0, 0}; // bin 0: 0 to 90 E, 0 to 90 N
    nc_put_var_int(nc, binFirst, firsts);
    nc_put_var_short(nc, binSegs, segs);
    const int info = (3 << 9) | (1 << 6) | (4 << 3) | 4; // 3 points, level 1, closed
    const size_t first = 0;
    const size_t count = 1;
    nc_put_vara_int(nc, segInfo, &first, &count, &info);
    nc_put_vara_int(nc, segFirst, &first, &count, &firstPoint);
    // Steps of 0 to 65535 across the bin, stored in signed shorts as the real files keep them.
    const short xs[3] = {0, short(-1), short(-32768)};
    const short ys[3] = {0, 0, short(-1)};
    nc_put_var_short(nc, lon, xs);
    if (withLatitudes)
        nc_put_var_short(nc, lat, ys);
    QCOMPARE(nc_close(nc), NC_NOERR);
}

int pointsInside(const std::vector<ShorePiece>& pieces, const GeoBox& box)
{
    int n = 0;
    for (const ShorePiece& p : pieces)
        for (const QPointF& q : p.points)
            n += q.x() >= box.west && q.x() <= box.east && q.y() >= box.south && q.y() <= box.north;
    return n;
}

} // namespace

class TestCoastline : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void installedShorelines_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<double>("west");
        QTest::addColumn<double>("east");
        QTest::addColumn<double>("south");
        QTest::addColumn<double>("north");
        QTest::addColumn<bool>("land");
        const int low = int(Coastline::Resolution::Low);
        const int intermediate = int(Coastline::Resolution::Intermediate);
        QTest::newRow("Iceland, crude")
            << int(Coastline::Resolution::Crude) << -25.0 << -13.0 << 63.0 << 67.0 << true;
        QTest::newRow("Mallorca, low") << low << 2.2 << 3.6 << 39.1 << 40.1 << true;
        QTest::newRow("Mallorca, intermediate")
            << intermediate << 2.2 << 3.6 << 39.1 << 40.1 << true;
        QTest::newRow("Cornwall across bins")
            << intermediate << -6.0 << -4.5 << 49.8 << 50.5 << true;
        QTest::newRow("Taveuni, box across 180")
            << intermediate << 179.5 << 180.5 << -17.2 << -16.6 << true;
        QTest::newRow("open Atlantic") << intermediate << -40.0 << -35.0 << 30.0 << 33.0 << false;
        QTest::newRow("open Pacific across 180") << low << 178.0 << 182.0 << 30.0 << 35.0 << false;
    }
    void installedShorelines()
    {
        QFETCH(int, resolution);
        QFETCH(double, west);
        QFETCH(double, east);
        QFETCH(double, south);
        QFETCH(double, north);
        QFETCH(bool, land);
        Coastline coast;
        QVERIFY2(coast.available(), qPrintable(coast.unavailableReason()));
        QString reason;
        const GeoBox box{west, east, south, north};
        const auto pieces = coast.shoreline(box, Coastline::Resolution(resolution), &reason);
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
        const int inside = pointsInside(pieces, box);
        QCOMPARE(inside > 5, land);
        if (!land)
            QCOMPARE(inside, 0);
        for (const ShorePiece& p : pieces) // only from the bins (20° at most) meeting the box
            for (const QPointF& q : p.points)
                QVERIFY(q.x() >= west - 20 && q.x() <= east + 20);
    }

    void resolutionByScale()
    {
        Coastline coast;
        QVERIFY(coast.installed(Coastline::Resolution::Low));
        // A whole ocean (tens of km a pixel) is drawn crude, a harbour with the finest installed.
        QCOMPARE(coast.resolutionFor(40.0), Coastline::Resolution::Crude);
        QCOMPARE(coast.resolutionFor(2.0), Coastline::Resolution::Low);
        const auto close = coast.resolutionFor(0.005);
        QVERIFY(close >= Coastline::Resolution::Intermediate);
        QVERIFY(coast.installed(*close));
        QVERIFY(!Coastline(QStringLiteral("/nonexistent")).resolutionFor(1.0));
    }

    void smallFileReadExactly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("binned_GSHHS_l.nc"));
        writeShoreFile(path);
        QString reason;
        auto file = ShorelineFile::open(path, reason);
        QVERIFY2(file, qPrintable(reason));
        QCOMPARE(file->binDegrees(), 90.0);
        auto pieces = file->pieces({10, 20, 10, 20}, 4);
        QCOMPARE(pieces.size(), size_t(1));
        QCOMPARE(pieces[0].level, 1);
        QCOMPARE(pieces[0].points.size(), size_t(3));
        QCOMPARE(pieces[0].points[0], QPointF(0, 0));
        QCOMPARE(pieces[0].points[1], QPointF(90, 0));
        QVERIFY(qAbs(pieces[0].points[2].y() - 90.0) < 1e-9);
        // A box reaching across 0 from the west gets the piece a turn further west too... and
        // only once however wide the box.
        pieces = file->pieces({-400, 400, 10, 20}, 4);
        QCOMPARE(pieces.size(), size_t(1));
        pieces = file->pieces({350, 370, 10, 20}, 4);
        QCOMPARE(pieces.size(), size_t(1));
        QCOMPARE(pieces[0].points[0], QPointF(360, 0));
        QVERIFY(file->pieces({100, 110, 10, 20}, 4).empty());
        QVERIFY(file->pieces({10, 20, -20, -10}, 4).empty());
    }

    void unusableFilesGiveAReason()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("none.nc"));
        const QString garbage = dir.filePath(QStringLiteral("garbage.nc"));
        const QString truncated = dir.filePath(QStringLiteral("truncated.nc"));
        const QString badIndex = dir.filePath(QStringLiteral("badindex.nc"));
        const QString noLatitudes = dir.filePath(QStringLiteral("nolat.nc"));
        const QString billion = dir.filePath(QStringLiteral("billion.nc"));
        test::writeFile(garbage, QByteArray("CDF\x01 this is not a shoreline", 28));
        writeShoreFile(truncated);
        test::writeFile(truncated, test::readFile(truncated).left(200));
        writeShoreFile(badIndex, 1); // three points from the second of three
        writeShoreFile(noLatitudes, 0, false);
        writeShoreFile(billion, 0, true, 1'000'000'000); // 4 GB claimed, nothing stored
        const QList<std::pair<QString, QString>> cases{
            {missing, QStringLiteral("does not exist")},
            {garbage, QStringLiteral("cannot be read")},
            {truncated, QStringLiteral("cannot be read")},
            {badIndex, QStringLiteral("segment 0 names points the file does not have")},
            {noLatitudes, QStringLiteral("no points")},
            {billion, QStringLiteral("claims 1000000000 values, more than any shoreline holds")},
        };
        for (const auto& [path, expected] : cases) {
            QString reason;
            QVERIFY2(!ShorelineFile::open(path, reason), qPrintable(path));
            QVERIFY2(reason.contains(expected), qPrintable(reason));
            QVERIFY(reason.contains(path));
        }
    }

    void folderWithoutShorelines()
    {
        QTemporaryDir dir;
        Coastline none(dir.path());
        QVERIFY(!none.available());
        QVERIFY(none.unavailableReason().contains(QLatin1String("gmt-gshhg-low")));
        QVERIFY(none.shoreline({0, 10, 0, 10}, Coastline::Resolution::Low).empty());

        // A damaged file where a resolution should be: its reason, asked once, kept after.
        test::writeFile(dir.filePath(Coastline::fileName(Coastline::Resolution::Low)), "junk");
        Coastline damaged(dir.path());
        QVERIFY(damaged.available());
        for (int i = 0; i < 2; ++i) {
            QString reason;
            QVERIFY(damaged.shoreline({0, 10, 0, 10}, Coastline::Resolution::Low, &reason).empty());
            QVERIFY2(reason.contains(QLatin1String("cannot be read")), qPrintable(reason));
        }
    }
};

HB_TEST_MAIN(TestCoastline)
#include "tst_coastline.moc"
