/*
 * Tests position text handling, project colours, GPX reading and writing, and the Waypoints and
 * Projects pages driven through their edit bar, list, search and exports. Page tests run on a
 * test::PageFixture that supplies a log database, a settable clock, scripted message answers, file
 * dialog answers and a scripted search dialog. Each expected message is queued with its answer
 * before the action that shows it, and allAnswered checks that none are left over.
 * WaypointsFixture seeds three listed waypoints and one archived one, then shows the page, so each
 * waypoint test starts from the same four rows.
 */
#include "PageFixture.h"

#include "common/Position.h"
#include "pages/DateBox.h"
#include "pages/EditBar.h"
#include "pages/LogList.h"
#include "pages/RecordSetModel.h"
#include "records/Gpx.h"
#include "records/ProjectRules.h"
#include "records/ProjectsPage.h"
#include "records/WaypointsPage.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWheelEvent>

using namespace hb;
using Answer = Messages::Answer;

namespace {

using test::type;

// Sends one vertical wheel event of 120 angle units per notch at point 10,10; in the tests a
// negative count moves to later rows.
void wheel(QWidget* list, int notches)
{
    // There is no pixel delta, only the angle delta, so -5 notches sends a y delta of -600.
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event goes to the scroll area's viewport when a child with that object name exists,
    // otherwise to the widget itself.
    QApplication::sendEvent(list->findChild<QWidget*>("qt_scrollarea_viewport") ?: list, &event);
}

// Built on PageFixture, so the base's context already exists when the page member is constructed
// from it.
struct WaypointsFixture : test::PageFixture
{
    WaypointsPage page{context};
    WaypointsFixture()
    {
        // The latitude texts sort as text in the order "09 30.00 S", "10 00.00 N", "48 07.04 N",
        // which gives bravo, Charlie, Alpha: this differs from both name and date order, so the
        // tests can tell the three orders apart.
        for (const auto& [name, lat, date] :
             {std::tuple{"Alpha", "48 07.04 N", QDate(2020, 3, 1)},
              std::tuple{"bravo", "09 30.00 S", QDate(2021, 3, 1)},
              std::tuple{"Charlie", "10 00.00 N", QDate(2019, 3, 1)}})
            log.exec("INSERT INTO Waypoints (WPName, WPLatt, WPLong, WPDate) VALUES "
                     "(:n, :lat, '011 31.00 E', :d)",
                     {{":n", name}, {":lat", lat}, {":d", date}});
        // Delta is archived, has no longitude and the oldest date, so it only appears with Show
        // All; by date the four rows are Delta 2018, Charlie 2019, Alpha 2020, bravo 2021.
        log.exec("INSERT INTO Waypoints (WPName, WPLatt, WPDate, Archived) VALUES "
                 "('Delta', '00 00.00 N', '2018-01-01', 1)");
        // The page reads its rows here, after the inserts, so all seeded rows are in its query.
        page.showStep();
        // Fixes the page size before tests click header sections at their viewport positions.
        page.resize(1000, 700);
    }
    // Collects WPName for every record of the page's query in its current order, so order,
    // filtering and search results can be compared as lists.
    QStringList names()
    {
        QStringList n;
        for (int r = 0; r < page.query().recordCount(); ++r)
            n << page.query().valueAt(r, "WPName").toString();
        return n;
    }
    // Finds an edit bar button by object name; tests dereference the result, so they rely on these
    // names existing.
    QPushButton* bar(const char* name) { return page.findChild<QPushButton*>(name); }
    QLineEdit* field(const char* name) { return page.findChild<QLineEdit*>(name); }
};

} // namespace

class RecordsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // An expected value of "!" marks input that normalisePosition rejects, because positions maps
    // an empty optional to "!".
    void positions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("latitude");
        QTest::addColumn<QString>("stored");
        QTest::newRow("as shown") << "48 07.04 N" << true << "48 07.04 N";
        // Latitude degrees are padded to two digits and the hemisphere letter is put in capitals.
        QTest::newRow("one degree digit, small s") << "9 7.04 s" << true << "09 07.04 S";
        QTest::newRow("degree and minute signs") << "48°07.04'N" << true << "48 07.04 N";
        QTest::newRow("whole minutes") << "48 07 N" << true << "48 07.00 N";
        // Longitude degrees are padded to three digits and whole minutes gain ".00".
        QTest::newRow("longitude") << "11 31 e" << false << "011 31.00 E";
        QTest::newRow("empty stays empty") << "  " << true << "";
        // Blanks, a point and an underscore with no digits count as an empty position, not as an
        // error.
        QTest::newRow("an unfilled position is empty") << "   .   _" << true << "";
        QTest::newRow("blank in the first degree place") << " 9 07.04 S" << true << "09 07.04 S";
        // 59.999 minutes rounds to 60.00, which carries into the degrees: 48 59.999 N becomes 49
        // 00.00 N.
        QTest::newRow("rounding carries") << "48 59.999 N" << true << "49 00.00 N";
        // Exactly 90 degrees is accepted; 90 00.01 is not.
        QTest::newRow("pole") << "90 00.00 S" << true << "90 00.00 S";
        QTest::newRow("past the pole") << "90 00.01 N" << true << "!";
        QTest::newRow("minutes out of range") << "48 60.00 N" << true << "!";
        QTest::newRow("wrong hemisphere") << "48 07.04 E" << true << "!";
        QTest::newRow("longitude too large") << "181 00.00 W" << false << "!";
        QTest::newRow("not a position") << "abc" << true << "!";
        // Without separators the two digits before the point are the minutes and the rest are the
        // degrees: 4807.04 splits as 48 and 07.04, and 907.04 as 9 and 07.04.
        QTest::newRow("straight through") << "4807.04s" << true << "48 07.04 S";
        QTest::newRow("straight through, longitude") << "01131.00e" << false << "011 31.00 E";
        QTest::newRow("straight through, one degree digit") << "907.04 N" << true << "09 07.04 N";
        QTest::newRow("straight through, out of range") << "9107.04N" << true << "!";
    }
    void positions()
    {
        QFETCH(QString, typed);
        QFETCH(bool, latitude);
        QFETCH(QString, stored);
        const auto axis = latitude ? Axis::Latitude : Axis::Longitude;
        const std::optional<QString> got = normalisePosition(typed, axis);
        QCOMPARE(got.value_or("!"), stored);
        // Only a non-empty accepted result is checked for the round trip, because an empty
        // position has no degrees to convert.
        if (got && !got->isEmpty()) {
            // The stored text and decimal degrees go back and forth unchanged.
            QCOMPARE(positionText(*positionDegrees(*got, axis), axis), *got);
        }
    }

    void projectColours_data()
    {
        QTest::addColumn<int>("daysToGoal");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("colour");
        // A goal date of today or earlier on an open project is red.
        QTest::newRow("due today") << 0 << false << int(ProjectColour::Red);
        QTest::newRow("overdue") << -3 << false << int(ProjectColour::Red);
        // Goals one to seven days ahead are yellow; from eight days on there is no colour.
        QTest::newRow("in 1 day") << 1 << false << int(ProjectColour::Yellow);
        QTest::newRow("in 7 days") << 7 << false << int(ProjectColour::Yellow);
        QTest::newRow("in 8 days") << 8 << false << int(ProjectColour::None);
        // Completion outranks lateness: a completed project three days overdue is aqua, not red.
        QTest::newRow("completed, overdue") << -3 << true << int(ProjectColour::Aqua);
        // 9999 is the row's marker for "no goal date"; projectColours turns it into an invalid
        // QDate, and an open project without a goal is red.
        QTest::newRow("no goal date") << 9999 << false << int(ProjectColour::Red);
    }
    void projectColours()
    {
        QFETCH(int, daysToGoal);
        QFETCH(bool, complete);
        QFETCH(int, colour);
        // A fixed today keeps the results independent of the date the tests run on.
        const QDate today(2026, 6, 15);
        const QDate goal = daysToGoal == 9999 ? QDate() : today.addDays(daysToGoal);
        QCOMPARE(int(projectColour(goal, complete, today)), colour);
    }

    void gpxRoundTrip()
    {
        // The first name and description hold < and & and the second name is Greek, so XML
        // escaping and text encoding must both survive the round trip; the second point has no
        // description and no time.
        std::vector<GpxWaypoint> points{{48.117333, 11.516667, "Anse <Marcel>", "Good & calm",
                                         QDateTime(QDate(2020, 5, 1), QTime(0, 0), Qt::UTC)},
                                        {-33.85, -151.2, "Ωμέγα", {}, {}}};
        const GpxRead back = readGpx(writeGpx(points));
        QCOMPARE(back.error, QString());
        QCOMPARE(back.waypoints.size(), size_t(2));
        QCOMPARE(back.waypoints[0].name, QString("Anse <Marcel>"));
        QCOMPARE(back.waypoints[0].desc, QString("Good & calm"));
        QCOMPARE(back.waypoints[0].time.date(), QDate(2020, 5, 1));
        QCOMPARE(back.waypoints[1].name, QString("Ωμέγα"));
        // The longitude is compared within 1e-6 since it passes through text and back as a
        // floating value.
        QVERIFY(qAbs(back.waypoints[1].longitude + 151.2) < 1e-6);
    }

    // Every input here must give an error and no waypoints, including files that are partly valid.
    void hostileGpx_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("not xml") << QByteArray("hello");
        QTest::newRow("cut short") << QByteArray("<gpx><wpt lat='1' lon='2'><name>x</na");
        QTest::newRow("other root") << QByteArray("<kml><wpt lat='1' lon='2'/></kml>");
        // Nested entities that multiply the text of a name must be rejected, not expanded.
        QTest::newRow("entity expansion")
            << QByteArray("<?xml version='1.0'?><!DOCTYPE gpx [<!ENTITY a 'aaaaaaaaaa'>"
                          "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>]>"
                          "<gpx><wpt lat='1' lon='2'><name>&b;</name></wpt></gpx>");
        // A document type declaring an external entity is rejected as a whole.
        QTest::newRow("external entity")
            << QByteArray("<!DOCTYPE gpx [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>"
                          "<gpx><wpt lat='1' lon='2'><name>&x;</name></wpt></gpx>");
        // The first waypoint is valid but the second has latitude 91, so nothing at all is
        // returned.
        QTest::newRow("latitude out of range")
            << QByteArray("<gpx><wpt lat='1' lon='2'/><wpt lat='91' lon='2'/></gpx>");
        QTest::newRow("no position") << QByteArray("<gpx><wpt lat='north' lon='2'/></gpx>");
        // One byte over GpxMaxBytes, all spaces, is refused by size alone.
        QTest::newRow("huge") << QByteArray(GpxMaxBytes + 1, ' ');
    }
    void hostileGpx()
    {
        QFETCH(QByteArray, file);
        const GpxRead read = readGpx(file);
        QVERIFY(!read.error.isEmpty());
        QVERIFY(read.waypoints.empty());
    }

    // A GPX file goes into the log in one transaction, or not at all.
    void gpxImportAndExport()
    {
        WaypointsFixture f;
        std::vector<GpxWaypoint> many;
        // The points spread over the valid range; the last, i = 999, is at latitude 24.95 and
        // longitude 49.9, which the page stores as "24 57.00 N" and "049 54.00 E".
        for (int i = 0; i < 1000; ++i)
            many.push_back({i * 0.05 - 25, i * 0.1 - 50, QString("WP%1").arg(i), {}, {}});
        const QString in = f.dir.filePath("in.gpx");
        test::writeFile(in, writeGpx(many));
        // Sets the path the next file dialog returns.
        f.files.answer(in);
        f.messages.expect(Answer::Ok, "1000 waypoints were imported from " + in + ".");
        f.page.importGpx();
        // Four seeded rows plus the thousand imported ones.
        QCOMPARE(f.count("select count(*) from Waypoints"), 1004);
        // The imported rows carry the fixture clock's date, since the file's points have no time.
        QCOMPARE(f.count("select count(*) from Waypoints where WPName = 'WP999' and "
                         "WPLatt = '24 57.00 N' and WPLong = '049 54.00 E' and WPDate = "
                         "'2026-06-15'"),
                 1);
        // One bad waypoint at the end: nothing of the file is added.
        many.push_back({95, 0, "bad", {}, {}});
        // Latitude 95 is out of range, so this file fails after a thousand good waypoints.
        test::writeFile(in, writeGpx(many));
        f.files.answer(in);
        f.messages.expect(Answer::Ok);
        f.page.importGpx();
        QVERIFY(f.messages.texts().last().contains("nothing was added"));
        // The count is unchanged: the good waypoints before the bad one were not kept either.
        QCOMPARE(f.count("select count(*) from Waypoints"), 1004);
        // Export writes the rows listed.
        f.page.showStep();
        const QString out = f.dir.filePath("out.gpx");
        f.files.answer(out);
        f.messages.expect(Answer::Ok);
        f.page.exportGpx();
        const GpxRead back = readGpx(test::readFile(out));
        // The export holds the three listed seeded rows and the thousand imported ones; the
        // archived Delta is not listed and so not written.
        QCOMPARE(back.waypoints.size(), size_t(1003));
    }

    // The list: latitude text order, Show All by date, title clicks, the wheel.
    void waypointListOrderSortAndWheel()
    {
        WaypointsFixture f;
        // Without Show All the list is in latitude text order.
        QCOMPARE(f.names(), (QStringList{"bravo", "Charlie", "Alpha"}));
        f.page.showAllBox().click();
        QCOMPARE(f.names(), (QStringList{"Delta", "Charlie", "Alpha", "bravo"}));
        // A second click turns Show All off again before the header tests.
        f.page.showAllBox().click();
        QHeaderView* header = f.page.list().horizontalHeader();
        // Clicks five pixels inside the left edge of a section, so the click lands on that section
        // even after earlier sorting.
        auto click = [&](int section) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(section) + 5, 5));
        };
        // The first click on the name title sorts ascending regardless of case, so lowercase bravo
        // lands between Alpha and Charlie.
        click(0);
        QCOMPARE(f.names(), (QStringList{"Alpha", "bravo", "Charlie"}));
        // The sorted title is shown in bold.
        QVERIFY(f.page.model().headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        // A second click on the same title reverses the order and a third turns it back.
        click(0);
        QCOMPARE(f.names(), (QStringList{"Charlie", "bravo", "Alpha"}));
        click(0);
        QCOMPARE(f.names(), (QStringList{"Alpha", "bravo", "Charlie"}));
        // Section 14 sorts by date, 2019, 2020, 2021, and the bold moves off the name title.
        click(14);
        QVERIFY(!f.page.model().headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        QCOMPARE(f.names(), (QStringList{"Charlie", "Alpha", "bravo"}));
        // The wheel moves one row per notch and stops at the ends.
        f.page.query().first();
        wheel(&f.page.list(), -1);
        QCOMPARE(f.page.query().recNo(), 2);
        QCOMPARE(f.field("WPName")->text(), QString("Alpha"));
        // Five notches from record 2 stop at record 3, the last row; five the other way stop at
        // record 1.
        wheel(&f.page.list(), -5);
        QCOMPARE(f.page.query().recNo(), 3);
        wheel(&f.page.list(), 5);
        QCOMPARE(f.page.query().recNo(), 1);
    }

    // Adding and editing through the fields and the edit bar.
    void waypointEntry()
    {
        WaypointsFixture f;
        // Outside editing the fields are read-only.
        QVERIFY(f.field("WPName")->isReadOnly());
        QVERIFY(f.page.latitudeBox()->isReadOnly()); // its text can still be selected and copied
        // New swaps the edit bar's buttons and locks the list and Show All until the row is saved
        // or cancelled.
        f.bar("New")->click();
        QVERIFY(!f.bar("Save")->isHidden() && f.bar("New")->isHidden());
        QVERIFY(!f.page.list().isEnabled());
        QVERIFY(!f.page.showAllBox().isEnabled());
        type(f.field("WPName"), "Echo Bay with a name far too long");
        // The name field holds at most 25 characters, so the stored name ends in the space after
        // "far".
        QCOMPARE(f.field("WPName")->text().size(), 25);
        type(f.page.latitudeBox(), "9 7.04 s");
        // 181 degrees is past the longitude range; the save is refused with a message and the page
        // stays in edit.
        type(f.page.longitudeBox(), "181 00 E");
        f.messages.expect(Answer::Ok);
        f.bar("Save")->click();
        QVERIFY(f.messages.texts().last().startsWith("The longitude must be"));
        QVERIFY(f.page.editing());
        // "1 2 w" is stored as "001 02.00 W".
        type(f.page.longitudeBox(), "1 2 w");
        f.bar("Save")->click();
        QVERIFY(!f.page.editing());
        QCOMPARE(f.count("select count(*) from Waypoints where WPLatt = '09 07.04 S' and "
                         "WPLong = '001 02.00 W' and WPDate = '2026-06-15' and WPName = "
                         "'Echo Bay with a name far '"),
                 1);
        // Editing later keeps the date it was entered on; an emptied position is stored empty.
        f.clock.set(QDateTime(QDate(2026, 7, 1), QTime(9, 0)));
        QVERIFY(f.page.query().locate("WPName", "Alpha"));
        f.bar("Edit")->click();
        type(f.page.latitudeBox(), "");
        f.page.latitudeBox()->clear();
        f.bar("Save")->click();
        QCOMPARE(f.count("select count(*) from Waypoints where WPName = 'Alpha' and WPDate = "
                         "'2020-03-01' and WPLatt is null"),
                 1);
        // Delete asks first; No keeps the row.
        f.messages.expect(Answer::No, WaypointsPage::DeleteQuestion);
        f.bar("Delete")->click();
        // Four seeded rows plus Echo Bay: No deleted nothing.
        QCOMPARE(f.count("select count(*) from Waypoints"), 5);
        f.messages.expect(Answer::Yes, WaypointsPage::DeleteQuestion);
        f.bar("Delete")->click();
        QCOMPARE(f.count("select count(*) from Waypoints"), 4);
    }

    // The leave question: No drops the change, Yes saves it, a refused save keeps the page.
    void leaveQuestion()
    {
        WaypointsFixture f;
        // The question is built from the log's name, with a CRLF and padding inside the text.
        const QString question = LogPage::leaveQuestion("WP");
        QCOMPARE(question, QString("Would you like to save your changes before\r\n"
                                   "              leaving the WP log?"));
        f.bar("New")->click();
        type(f.field("WPName"), "Dropped");
        f.messages.expect(Answer::No, question);
        // No discards the new row and still lets the page be left.
        QVERIFY(f.page.leaveStep());
        QCOMPARE(f.count("select count(*) from Waypoints where WPName = 'Dropped'"), 0);
        f.bar("New")->click();
        type(f.field("WPName"), "Kept");
        f.messages.expect(Answer::Yes, question);
        // Yes saves the row before leaving.
        QVERIFY(f.page.leaveStep());
        QCOMPARE(f.count("select count(*) from Waypoints where WPName = 'Kept'"), 1);
        f.bar("New")->click();
        type(f.field("WPName"), "Bad");
        type(f.page.latitudeBox(), "99 00 N");
        f.messages.expect(Answer::Yes, question);
        f.messages.expect(Answer::Ok); // the latitude is refused
        // A save refused under Yes keeps the page, in edit, with the typed text.
        QVERIFY(!f.page.leaveStep());
        QVERIFY(f.page.editing());
        QCOMPARE(f.field("WPName")->text(), QString("Bad"));
        QVERIFY(f.messages.allAnswered());
        // Not editing: nothing is asked.
        f.bar("Cancel")->click();
        QVERIFY(f.page.leaveStep());
    }

    void waypointSearch()
    {
        WaypointsFixture f;
        QVERIFY(f.page.offersSearch());
        // An empty search shows everything again and ends the search.
        f.search.answers.push_back(test::criteria({}));
        f.messages.expect(Answer::Ok, "Now showing ALL records, editing is enabled!");
        f.page.search();
        QCOMPARE(f.search.asked, QString("Search Waypoints"));
        // The host is told the search is neither active nor running.
        QVERIFY(!f.host.active && !f.host.searching);
        QCOMPARE(f.names().size(), 3);
        // No match: the list is whole again and the search stays on until cancelled.
        f.search.answers.push_back(test::criteria({"ZULU"}));
        f.messages.expect(Answer::Ok, "No records match that criteria!");
        f.page.search();
        // After no match the search stays active until cancelled, though the whole list is shown.
        QVERIFY(f.host.active);
        QCOMPARE(f.names().size(), 3);
        // After no match the list is shown from its first row in its own order, as reading it
        // again gives it, whether it was only moved in or also sorted by a title.
        const QStringList normal = f.names();
        // The first pass only moves to the last row; the second also sorts descending by name with
        // two title clicks, and both must end in the plain order at record 1 with no bold title.
        for (const int clicks : {0, 2}) {
            for (int i = 0; i < clicks; ++i)
                Q_EMIT f.page.list().horizontalHeader()->sectionClicked(0);
            if (clicks > 0)
                QVERIFY(f.names() != normal);
            f.page.query().last();
            f.search.answers.push_back(test::criteria({"ZULU"}));
            f.messages.expect(Answer::Ok, "No records match that criteria!");
            f.page.search();
            QCOMPARE(f.names(), normal);
            QCOMPARE(f.page.query().recNo(), 1);
            QCOMPARE(f.page.model().boldColumn(), -1);
        }
        // A row added meanwhile is asked about before the list is read again.
        f.bar("New")->click();
        type(f.field("WPName"), "Foxtrot");
        f.messages.expect(Answer::Yes, LogPage::leaveQuestion("WP"));
        f.messages.expect(Answer::Ok, "Now showing ALL records, editing is enabled!");
        f.page.cancelSearch();
        QVERIFY(!f.host.active);
        QCOMPARE(f.names().size(), 4);
        QVERIFY(f.page.query().locate("WPName", "Foxtrot"));
        // Deletes Foxtrot so the next checks again see three rows.
        f.messages.expect(Answer::Yes, WaypointsPage::DeleteQuestion);
        f.bar("Delete")->click();
        // A match: only those rows, no changes until the search is cancelled.
        f.search.answers.push_back(test::criteria({"BRAV"}));
        f.messages.expect(Answer::Ok,
                          "                 Now only showing records that match that criteria!");
        f.page.search();
        QCOMPARE(f.names(), QStringList{"bravo"});
        QVERIFY(f.host.active && f.host.searching);
        // While matches are shown, every button that changes rows is disabled, and Show All too.
        QVERIFY(!f.bar("New")->isEnabled() && !f.bar("Edit")->isEnabled() &&
                !f.bar("Delete")->isEnabled() && !f.page.showAllBox().isEnabled());
        // Moving through the matches stays possible.
        QVERIFY(f.bar("First")->isEnabled());
        f.messages.expect(Answer::Ok, "Now showing ALL records, editing is enabled!");
        f.page.cancelSearch();
        QVERIFY(f.bar("New")->isEnabled());
        QCOMPARE(f.names().size(), 3);
        // No search while a row is edited.
        f.bar("Edit")->click();
        f.messages.expect(Answer::Ok,
                          "You can NOT search when you are\r\n      adding or editing a record!");
        f.page.search();
        QVERIFY(!f.host.active);
    }

    void csvExport()
    {
        WaypointsFixture f;
        // The path has no extension; the export appends ".csv" and reports the full name.
        const QString out = f.dir.filePath("list");
        f.files.answer(out);
        f.messages.expect(Answer::Ok, "3 rows were written to " + out + ".csv.");
        f.page.exportCsv();
        const QList<QByteArray> lines = test::readFile(out + ".csv").split('\n');
        QVERIFY(lines[0].startsWith("WP Name,Latitude,Longitude,Description,"));
        // Rows follow the list's order, so bravo comes first; its empty description leaves two
        // commas side by side.
        QVERIFY(lines[1].startsWith("bravo,09 30.00 S,011 31.00 E,,"));
        // Boolean columns are written as Yes or No, and lines end in CRLF, so splitting on '\n'
        // leaves '\r' at each line's end.
        QVERIFY(lines[1].contains(",No,No,No,No,No,2021-03-01,No\r"));
        // The split also yields an empty piece after the final line break.
        QCOMPARE(lines.size(), 5); // header, three rows, and the end
    }

    void projects()
    {
        test::PageFixture f;
        const QDate today = f.clock.today();
        // Goals today, in three days and in ten days; only Done is complete.
        f.log.exec("INSERT INTO Project (Title, GoalDT, Priority, Complete) VALUES "
                   "('Paint', :g1, 2, 0), ('Rig', :g2, 1, 0), ('Done', :g3, 1, 1)",
                   {{":g1", today.addDays(10)}, {":g2", today}, {":g3", today.addDays(3)}});
        ProjectsPage page(f.context);
        page.showStep();
        auto titles = [&] {
            QStringList t;
            for (int r = 0; r < page.query().recordCount(); ++r)
                t << page.query().valueAt(r, "Title").toString();
            return t;
        };
        // By goal date, priority, completion.
        QCOMPARE(titles(), (QStringList{"Rig", "Done", "Paint"}));
        // Rig is due today and open, so red.
        QCOMPARE(page.model().data(page.model().index(0, 0), Qt::BackgroundRole).value<QColor>(),
                 QColor(255, 0, 0));
        // Done is complete, so aqua.
        QCOMPARE(page.model().data(page.model().index(1, 0), Qt::BackgroundRole).value<QColor>(),
                 QColor(0, 255, 255));
        // A new project saved without touching start and finish keeps them empty.
        page.findChild<QPushButton*>("New")->click();
        // New offers tomorrow as the goal date.
        QCOMPARE(page.goalBox()->date(), today.addDays(1));
        type(page.titleBox(), QString(45, u'x'));
        // The title field holds at most 40 characters.
        QCOMPARE(page.titleBox()->text().size(), 40);
        page.priorityBox()->setValue(3);
        page.findChild<QPushButton*>("Save")->click();
        QVERIFY(!page.editing());
        // The submission date is set to today on save.
        QCOMPARE(f.count("select count(*) from Project where length(Title) = 40 and StartDt is "
                         "null and EndDt is null and Priority = 3 and SubDT = :t",
                         {{":t", today}}),
                 1);
        QCOMPARE(page.titleBox()->text().size(), 40); // the saved row is current
        // Archive all completed: asked, done, and the list follows the Show All box.
        page.showAllBox().click();
        QCOMPARE(titles().size(), 4);
        // The archive question is answered Ok.
        f.messages.expect(Answer::Ok, ProjectsPage::ArchiveQuestion);
        page.ArchCompBtnClick();
        // Only the one completed project is archived.
        QCOMPARE(f.count("select count(*) from Project where Archived = 1"), 1);
        QCOMPARE(titles().size(), 4); // Show All is still ticked
        page.showAllBox().click();
        QCOMPARE(titles().size(), 3);
        // Not while a row is edited.
        page.findChild<QPushButton*>("Edit")->click();
        // Archiving is disabled while a row is edited.
        QVERIFY(!page.findChild<QPushButton*>("Archive ALL Completed")->isEnabled());
        page.ArchCompBtnClick(); // nothing asked
        page.findChild<QPushButton*>("Cancel")->click();
    }

    // A project without dates: submission and goal show 1 January 1980; Edit offers today as
    // start and finish, which stay empty unless changed; a start that is set is kept.
    void projectDates()
    {
        test::PageFixture f;
        f.log.exec("INSERT INTO Project (Title) VALUES ('Varnish')");
        ProjectsPage page(f.context);
        // The page must be the active window for QApplication::focusWidget to report where the
        // keyboard is.
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        page.showStep();
        QCOMPARE(page.submitBox()->date(), QDate(1980, 1, 1));
        QCOMPARE(page.goalBox()->date(), QDate(1980, 1, 1));
        QVERIFY(page.startBox()->isNone());
        page.findChild<QPushButton*>("Edit")->click();
        // The keyboard is in the goal date with its first part chosen, so a date typed at once
        // replaces it.
        QCOMPARE(QApplication::focusWidget(), page.goalBox());
        // The digits are read as month, day and year, giving 20 December 2026.
        QTest::keyClicks(QApplication::focusWidget(), "12202026");
        QCOMPARE(page.goalBox()->date(), QDate(2026, 12, 20));
        QCOMPARE(page.startBox()->date(), f.clock.today());
        QCOMPARE(page.finishBox()->date(), f.clock.today());
        page.findChild<QPushButton*>("Save")->click();
        // The start and finish offered as today were not changed, so both are stored empty.
        QCOMPARE(f.count("select count(*) from Project where StartDt is null and EndDt is null"),
                 1);
        page.findChild<QPushButton*>("Edit")->click();
        page.startBox()->setDate(QDate(2026, 7, 1));
        page.findChild<QPushButton*>("Save")->click();
        // A start changed in edit is stored while the untouched finish stays empty.
        QCOMPARE(f.count("select count(*) from Project where StartDt = '2026-07-01' and EndDt is "
                         "null"),
                 1);
        // After New too, a goal date typed at once replaces the one offered.
        page.findChild<QPushButton*>("New")->click();
        QTest::keyClicks(QApplication::focusWidget(), "12202026");
        QCOMPARE(page.goalBox()->date(), QDate(2026, 12, 20));
        page.findChild<QPushButton*>("Cancel")->click();
    }

    // Enter and Shift+Enter move between fields; number fields take only what they can hold.
    void fieldKeys()
    {
        WaypointsFixture f;
        f.page.show();
        // Focus only moves between fields once the window is shown on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&f.page));
        f.bar("New")->click();
        QLineEdit* name = f.field("WPName");
        name->setFocus();
        // Return moves to the next field and Shift+Return back to the previous one.
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.page.latitudeBox());
        QTest::keyClick(f.page.latitudeBox(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), name);
        QLineEdit* depth = f.field("WPDepth");
        depth->setFocus();
        QTest::keyClicks(depth, "1a2.-3x");
        // The letters and the point are dropped as typed, leaving "12-3".
        QCOMPARE(depth->text(), QString("12-3"));
        f.bar("Cancel")->click();
    }

    // Every control is named for screen readers, the edit bar's buttons by their captions.
    void controlsHaveNames()
    {
        WaypointsFixture f;
        // Edit bar buttons are named for screen readers by their captions.
        for (const char* name : {"First", "Last", "New", "Delete", "Edit", "Save", "Cancel"})
            QCOMPARE(f.bar(name)->accessibleName(), QString::fromLatin1(name));
        // Checks every line edit, check box, button and spin box below the page.
        for (QWidget* w : f.page.findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) ||
                qobject_cast<QPushButton*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
                if (w->parentWidget() && qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                    continue; // the line edit inside a date box
                // A failing control is reported by its object name.
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            }
        }
        // The list itself is named after the log.
        QCOMPARE(f.page.list().accessibleName(), QString("Waypoints"));
    }
};

HB_TEST_MAIN(RecordsTest)
#include "tst_records.moc"
