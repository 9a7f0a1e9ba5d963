// Waypoints and lists going out of and into the log as files other programs read and write:
// GPX from plotters, planners and geocaching sites, CSV for spreadsheets.

#include "PageFixture.h"

#include "common/Position.h"
#include "records/Gpx.h"
#include "records/InventoryPage.h"
#include "records/WaypointImport.h"
#include "records/WaypointsPage.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

using namespace hb;
using Answer = Messages::Answer;

namespace {

// Builds a path under the test data directory given by HB_RECORDS_DATA.
QString fixture(const char* name)
{
    return QStringLiteral(HB_RECORDS_DATA "/") + QLatin1String(name);
}

// Opens a waypoints page on the fixture's context and runs its showStep at construction. import
// queues a file answer and starts the page's GPX import.
struct WaypointFixture : test::PageFixture
{
    WaypointsPage page{context};
    WaypointFixture() { page.showStep(); }
    void import(const QString& file)
    {
        // The queued path is what the page's file question receives when importGpx asks for a
        // file.
        files.answer(file);
        page.importGpx();
    }
    // Reads one Waypoints column in WP_ID order, which matches the order rows were added. The
    // column name is spliced into the SQL text as given.
    QStringList column(const char* name)
    {
        QStringList values;
        QSqlQuery q(log.database());
        q.exec(QStringLiteral("select %1 from Waypoints order by WP_ID").arg(name));
        while (q.next())
            values << q.value(0).toString();
        return values;
    }
};

// The cells of a CSV file as Python's csv module reads them.
QJsonArray pythonCsv(const QString& path)
{
    // Runs a python3 one-liner that prints the csv module's reading of the file as JSON;
    // newline='' lets quoted line breaks survive.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f))))\n"),
                  path});
    // A timeout or a non-zero exit only logs a warning. The empty array then returned makes the
    // caller's row count fail.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        qWarning("python3: %s", python.readAllStandardError().constData());
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

} // namespace

class ExchangeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // What the reader takes from files shaped like real ones: only the GPX namespace's own
    // children of `wpt` (not a geocache's `groundspeak:name`, not the file's own name or
    // time), prefixed namespaces, CDATA, Latin-1, and routes and tracks counted.
    void gpxFiles_data()
    {
        // names lists every waypoint name in file order. firstDesc and firstDate concern the first
        // waypoint, and routes and tracks are the counts the reader reports.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("firstDesc");
        QTest::addColumn<QDate>("firstDate");
        QTest::addColumn<int>("routes");
        QTest::addColumn<int>("tracks");
        QTest::newRow("geocaching, GPX 1.0")
            << fixture("geocache.gpx") << QStringList{"GCGCA8", "PKGCA8"}
            << "Traditional Cache (1/1.5)" << QDate(2015, 6, 1) << 0 << 0;
        // The second name holds a non-ASCII letter, so the expected list also checks the Latin-1
        // decoding.
        QTest::newRow("buoy list, prefixed, Latin-1, CDATA")
            << fixture("marinas.gpx")
            << QStringList{"Vieux Port", "Bouée cardinale Sud Frioul", "Frioul"}
            << "Visitors' pontoon, fuel & water; call ch 9 before entering" << QDate() << 0 << 0;
        // No waypoints, so only the route and track counts are checked.
        QTest::newRow("route and track only")
            << fixture("route-only.gpx") << QStringList{} << QString() << QDate() << 1 << 1;
    }
    void gpxFiles()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, names);
        // readGpx works on the file's raw bytes, and an empty error string means it succeeded.
        const GpxRead read = readGpx(test::readFile(file));
        QCOMPARE(read.error, QString());
        QStringList got;
        for (const GpxWaypoint& w : read.waypoints)
            got << w.name;
        QCOMPARE(got, names);
        // The first waypoint's fields are read only when there is one, since indexing an empty
        // list would be undefined.
        if (!names.isEmpty()) {
            QTEST(read.waypoints[0].desc, "firstDesc");
            // QTEST compares against the data column of the given name, here the date part of the
            // waypoint's time.
            QTEST(read.waypoints[0].time.date(), "firstDate");
        }
        QTEST(read.routes, "routes");
        QTEST(read.tracks, "tracks");
    }

    // Files far beyond any real one are refused within a second, with the reason; their shape
    // would otherwise take minutes (attributes) or gigabytes (nesting).
    void hostileShapes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        // A single wpt carries 400,000 empty attributes, far past the limit of 256 named in the
        // reason.
        QByteArray attributes = "<gpx><wpt lat=\"1\" lon=\"1\"";
        for (int i = 0; i < 400000; ++i)
            attributes += " a" + QByteArray::number(i) + "=\"\"";
        attributes += "/></gpx>";
        QTest::newRow("400,000 attributes") << attributes << "more than 256 attributes";
        // 500,000 nested x elements inside extensions, against a limit of 64.
        QTest::newRow("deep nesting")
            << "<gpx><wpt lat=\"1\" lon=\"1\"><extensions>" + QByteArray("<x>").repeated(500000) +
                   QByteArray("</x>").repeated(500000) + "</extensions></wpt></gpx>"
            << "nests elements more than 64 deep";
        // 2 << 20 is 2,097,152 characters, twice the 1,048,576 limit.
        QTest::newRow("a 2 MB description") << "<gpx><wpt lat=\"1\" lon=\"1\"><desc>" +
                                                   QByteArray(2 << 20, 'x') + "</desc></wpt></gpx>"
                                            << "longer than 1048576 characters";
        // The same length inside CDATA, so the limit also covers CDATA text.
        QTest::newRow("a 2 MB CDATA") << "<gpx><wpt lat=\"1\" lon=\"1\"><desc><![CDATA[" +
                                             QByteArray(2 << 20, 'x') + "]]></desc></wpt></gpx>"
                                      << "longer than 1048576 characters";
    }
    void hostileShapes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        // The timer spans the whole read, so both the refusal and the time taken to reach it are
        // bounded.
        QElapsedTimer t;
        t.start();
        const GpxRead read = readGpx(file);
        // The elapsed milliseconds are the failure message.
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
        // A refused file yields no waypoints at all, not the ones read before the limit was hit.
        QVERIFY(read.waypoints.empty());
    }

    // A real file of 10,000 waypoints passes the shape check, and its reading can be stopped.
    void largeFileReadsAndCancels()
    {
        // Each waypoint has latitude 50.i and the name B followed by i, so all 10,000 stay
        // distinct.
        QByteArray file = "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\">";
        for (int i = 0; i < 10000; ++i)
            file += "<wpt lat=\"50." + QByteArray::number(i) + "\" lon=\"-4.1\"><name>B" +
                    QByteArray::number(i) + "</name><desc>Buoy with a light</desc></wpt>";
        file += "</gpx>";
        // An empty string from gpxShapeProblem means the file passes the shape check.
        QCOMPARE(gpxShapeProblem(file), QString());
        QCOMPARE(readGpx(file).waypoints.size(), size_t(10000));
        int calls = 0;
        // The callback receives done and total and stops the read by returning false. Here ++calls
        // is 1 on the first call, so reading goes on, and 2 on the second, so it stops.
        const GpxRead stopped = readGpx(file, [&calls](qint64 done, qint64 total) {
            Q_ASSERT(done <= total);
            return ++calls < 2;
        });
        // Stopping reports GpxCancelled and drops what was already read.
        QCOMPARE(stopped.error, GpxCancelled);
        QVERIFY(stopped.waypoints.empty());
    }

    void gpxLongitudes_data()
    {
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("written");
        // 180 E goes out as -180. 179.9999996 would print as 180.000000 with six decimals, so it
        // is mapped the same way, while 179.999999 stays below it.
        QTest::newRow("180 E") << 180.0 << "-180.000000";
        QTest::newRow("rounds to 180 E") << 179.9999996 << "-180.000000";
        QTest::newRow("just short of 180 E") << 179.999999 << "179.999999";
        QTest::newRow("180 W") << -180.0 << "-180.000000";
        QTest::newRow("Greenwich") << 0.0 << "0.000000";
    }
    void gpxLongitudes()
    {
        QFETCH(double, longitude);
        // gpxLongitude returns a number, which the test formats with six decimals as the file
        // would.
        QTEST(QString::number(gpxLongitude(longitude), 'f', 6), "written");
    }

    // A waypoint on the antimeridian goes out as the schema allows and comes back in place.
    void antimeridianExport()
    {
        WaypointFixture f;
        // Messages are expected in order, and the import's report comes first.
        f.messages.expect(Answer::Ok,
                          "3 waypoints were imported from " + fixture("antimeridian.gpx") + ".");
        f.import(fixture("antimeridian.gpx"));
        // The stored longitudes are degree-and-minute texts; the third is 179 degrees 59.40
        // minutes east.
        QCOMPARE(f.column("WPLong"), (QStringList{"180 00.00 E", "180 00.00 W", "179 59.40 E"}));
        const QString out = f.dir.filePath("out.gpx");
        f.files.answer(out);
        f.messages.expect(Answer::Ok, "3 waypoints were written to " + out + ".");
        f.page.exportGpx();
        const QByteArray written = test::readFile(out);
        // Both 180 E and 180 W are written as -180.000000, and +180 never appears.
        QVERIFY(!written.contains("lon=\"180.000000\""));
        QCOMPARE(written.count("lon=\"-180.000000\""), 2);
        const GpxRead back = readGpx(written);
        QCOMPARE(back.waypoints.size(), size_t(3));
        // The first waypoint therefore comes back as 180 W. The third is 179 + 59.40 / 60 =
        // 179.99.
        QCOMPARE(positionText(back.waypoints[0].longitude, Axis::Longitude), "180 00.00 W");
        QCOMPARE(back.waypoints[2].longitude, 179.99);
    }

    // Texts longer than the log keeps: one question, nothing added on No, shortened on Yes;
    // the same file again adds nothing and says why.
    void longTextsAndDuplicates()
    {
        WaypointFixture f;
        const QString file = fixture("marinas.gpx");
        // One name exceeds the name limit of 25 and two descriptions exceed 30, and all three are
        // counted in one question.
        const QString question = "1 name is longer than 25 characters and 2 descriptions are "
                                 "longer than 30 characters: import them shortened?";
        // No leads to a second message saying nothing was added, and the table stays empty.
        f.messages.expect(Answer::No, question);
        f.messages.expect(Answer::Ok, file + " was not imported, nothing was added.");
        f.import(file);
        QCOMPARE(f.count("select count(*) from Waypoints"), 0);

        // Yes imports all three waypoints and reports the three shortened texts.
        f.messages.expect(Answer::Yes, question);
        f.messages.expect(Answer::Ok, "3 waypoints were imported from " + file +
                                          ". 3 texts were shortened to fit the log.");
        f.import(file);
        QCOMPARE(f.column("WPName"),
                 (QStringList{"Vieux Port", "Bouée cardinale Sud Friou", "Frioul"}));
        // "Visitors' pontoon, fuel & water..." is cut at its 30th character, "wate".
        QCOMPARE(f.column("WPDesc"),
                 (QStringList{"Visitors' pontoon, fuel & wate", "Cardinal S, Q(6)+LFl 15s",
                              "Port du Frioul: pontoon berths"}));
        // The page's own query shows the imported rows without another step.
        QCOMPARE(f.page.query().recordCount(), 3);

        // A third import matches every waypoint by name and position, adds none and says how many
        // were skipped.
        f.messages.expect(Answer::Ok, "0 waypoints were imported from " + file +
                                          ". 3 waypoints already in the log with the same name "
                                          "and position were skipped.");
        f.import(file);
        QCOMPARE(f.count("select count(*) from Waypoints"), 3);
        QVERIFY(f.messages.allAnswered());
    }

    void descriptionsOnlyQuestion()
    {
        WaypointFixture f;
        GpxRead file;
        // Two waypoints with short names and descriptions of 31 and 40 characters, so no name
        // needs shortening.
        file.waypoints = {{1, 2, "A", QString(31, u'x'), {}}, {1, 3, "B", QString(40, u'y'), {}}};
        // planWaypointImport runs against the empty log, and shortenQuestion words the question
        // for descriptions alone.
        QCOMPARE(shortenQuestion(planWaypointImport(f.log, file)),
                 "2 descriptions are longer than 30 characters: import them shortened?");
        file.waypoints.pop_back();
        // With one long description left, the question turns singular: "description" and "it".
        QCOMPARE(shortenQuestion(planWaypointImport(f.log, file)),
                 "1 description is longer than 30 characters: import it shortened?");
    }

    void routeOnlyFile()
    {
        WaypointFixture f;
        const QString file = fixture("route-only.gpx");
        // The message names the route and track counts the reader found and what the waypoint log
        // takes.
        f.messages.expect(Answer::Ok, "No waypoints were imported: " + file +
                                          " holds 1 route and 1 track but no waypoints. Only "
                                          "waypoints (wpt) go into the waypoint log.");
        f.import(file);
        QCOMPARE(f.count("select count(*) from Waypoints"), 0);
    }

    void fitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("fitted");
        // fitText(text, size) keeps at most size characters.
        QTest::newRow("fits") << "abc" << 3 << "abc";
        QTest::newRow("cut") << "abcdef" << 4 << "abcd";
        // The cut "ab  " ends in blanks, which are dropped, leaving "ab".
        QTest::newRow("blank at the cut") << "ab  cdef" << 4 << "ab";
        // Each of the two characters takes two UTF-16 units, yet both fit in a size of 2, so
        // characters and not units are counted.
        QTest::newRow("a character beyond the first plane counts once")
            << QString::fromUtf8("\xf0\x9f\x9a\xa4\xf0\x9f\x9a\xa4x") << 2
            << QString::fromUtf8("\xf0\x9f\x9a\xa4\xf0\x9f\x9a\xa4");
        // A size of 1 keeps only "a" and never the first half of the following pair.
        QTest::newRow("never half a character")
            << QString::fromUtf8("a\xf0\x9f\x9a\xa4") << 1 << "a";
    }
    void fitText()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QTEST(hb::fitText(text, size), "fitted");
    }

    // The list as a spreadsheet reads it: formulas stay text, numbers stay numbers, money has
    // its decimals; and the file goes where the user chose, asking before replacing one.
    void csvReadBack()
    {
        test::PageFixture f;
        // The names start with =, -, @ and +, and one holds quotes. The costs include a fraction,
        // a negative number and a number with three decimals.
        const struct
        {
            const char* name;
            double cost;
        } items[] = {{"=HYPERLINK(\"http://example.org\",\"Oozy rat\")", 12.5},
                     {"-5 mm washer", 0.1},
                     {"@anchor, 25 kg", 1234567.891},
                     {"+ spare", -3},
                     {"Shackle \"D\"", 7}};
        // Every item is general inventory (InvType 1), and the cost goes into InvReal1.
        for (const auto& item : items)
            f.log.exec("INSERT INTO Inventory (ItemName, InvType, InvReal1) VALUES (:n, 1, :c)",
                       {{":n", QString::fromUtf8(item.name)}, {":c", item.cost}});
        InventoryPage page(f.context, Page::InvTab);
        page.showStep();
        // The chosen name has no extension, and the written file and the message both end in .csv.
        const QString out = f.dir.filePath("items");
        f.files.answer(out);
        f.messages.expect(Answer::Ok, "5 rows were written to " + out + ".csv.");
        page.exportCsv();
        const QJsonArray rows = pythonCsv(out + ".csv");
        // One header row and five item rows.
        QCOMPARE(rows.size(), 6);
        const QStringList header = rows[0].toVariant().toStringList();
        // Columns are found by their header, so the test does not depend on column order.
        const qsizetype name = header.indexOf("ItemName"), cost = header.indexOf("Cost");
        QVERIFY(name >= 0 && cost >= 0);
        QMap<QString, QString> got;
        for (qsizetype r = 1; r < rows.size(); ++r) {
            const QStringList cells = rows[r].toVariant().toStringList();
            // Maps each item's name cell to its cost cell as Python read them.
            got.insert(cells[name], cells[cost]);
        }
        // Names starting with =, -, @ or + come back with a leading apostrophe, and quotes survive
        // intact. Costs carry two decimals, while 1234567.891 is written with four.
        const QMap<QString, QString> expected{
            {"'=HYPERLINK(\"http://example.org\",\"Oozy rat\")", "12.50"},
            {"'-5 mm washer", "0.10"},
            {"'@anchor, 25 kg", "1234567.8910"},
            {"'+ spare", "-3.00"},
            {"Shackle \"D\"", "7.00"}};
        QCOMPARE(got, expected);

        // The same name again: asked first, and No leaves the file as it was.
        const QByteArray before = test::readFile(out + ".csv");
        f.files.answer(out + ".csv");
        // The replace question is expected with a \r\n between its two sentences.
        f.messages.expect(Answer::No, out + ".csv already exists.\r\nDo you want to replace it?");
        page.exportCsv();
        QCOMPARE(test::readFile(out + ".csv"), before);
        QVERIFY(f.messages.allAnswered());
    }
};

HB_TEST_MAIN(ExchangeTest)
#include "tst_exchange.moc"
