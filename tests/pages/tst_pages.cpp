/*
 * Checks the list and search side of the pages. It covers how search input becomes parameterised
 * SQL, sort-order toggling, case-folded matching and ordering of UTF-8 text, and CSV records. It
 * also checks how RecordSetModel keeps in step with its RecordSet, how runCommand turns thrown
 * errors into shown messages, and how date and time boxes react to typing, Delete and clicks. The
 * search tests run their plans against a PageFixture log, so the SQL is executed as well as
 * compared. The model test drives one set through many operations in order while
 * QAbstractItemModelTester checks every signal the model emits.
 */
#include "PageFixture.h"

#include "logdb/LogError.h"
#include "logdb/RecordSet.h"
#include "logdb/TextMatch.h"
#include "pages/CommandGuard.h"
#include "pages/Csv.h"
#include "pages/DateBox.h"
#include "pages/RecordSetModel.h"
#include "pages/Selection.h"

#include <QAbstractItemModelTester>
#include <QTimeEdit>

using namespace hb;

class PagesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void searchPlans_data()
    {
        // Each row gives the input, whether the plan narrows the list, and the SQL and bound
        // parameters it should produce.
        QTest::addColumn<SearchInput>("input");
        QTest::addColumn<bool>("narrowed");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("params");

        const QDate d1(2020, 1, 1), d2(2020, 12, 31);
        SearchInput none;
        QTest::newRow("nothing entered") << none << false << QString() << QStringList();
        SearchInput early;
        // A ticked range starting before 1980 does not narrow the list at all.
        early.ranges[0] = {true, QDate(1979, 12, 31), d2};
        QTest::newRow("range before 1980") << early << false << QString() << QStringList();
        SearchInput backwards;
        // A backwards range spoils the whole search even though a criterion is also given.
        backwards.ranges[0] = {true, d2, d1};
        backwards.criteria[0] = "X";
        QTest::newRow("range ends before it starts")
            << backwards << false << QString() << QStringList();
        SearchInput unticked;
        // An unticked range is ignored whatever its dates, so only the criterion counts.
        unticked.ranges[0] = {false, d2, d1}; // not ticked: not looked at
        unticked.criteria[1] = "TAR";
        // Parameter names follow the criterion's position from 1, so the second criterion binds
        // :text2 against Location. The base filter is kept in brackets, and the kind column is
        // tested against :kind.
        QTest::newRow("criterion only")
            << unticked << true
            << "select * from Inventory where (Archived = False) and InvType = :kind and "
               "hb_contains(Location, :text2)"
            << QStringList{":kind=2", ":text2=TAR"};
        SearchInput both;
        both.ranges[0] = {true, d1, d2};
        both.criteria[0] = "CHART";
        // A used range adds a date clause on the range's column and orders by that column. Without
        // a range, as in the row above, there is no order by.
        QTest::newRow("range and criterion")
            << both << true
            << "select * from Inventory where (Archived = False) and InvType = :kind and "
               "(date(InvDate) >= :from1 and date(InvDate) <= :to1) and hb_contains(ItemName, "
               ":text1) order by InvDate"
            << QStringList{":from1=2020-01-01", ":kind=2", ":text1=CHART", ":to1=2020-12-31"};
    }
    void searchPlans()
    {
        QFETCH(SearchInput, input);
        QFETCH(bool, narrowed);
        QFETCH(QString, sql);
        QFETCH(QStringList, params);
        // The spec lists one date range over InvDate and two text criteria, in the order the
        // input's indexes refer to.
        const SearchSpec charts{nullptr,
                                {{"Order Dates", "InvDate"}},
                                {{"Description", "ItemName"}, {"location", "Location"}}};
        // The base names the table, its standing filter, the kind column and the kind value 2.
        const SearchBase base{"Inventory", "Archived = False", "InvType", 2, {}};
        const SearchPlan plan = buildSearch(base, charts, input);
        QCOMPARE(plan.outcome == SearchPlan::Outcome::Narrowed, narrowed);
        QCOMPARE(plan.selection.sql, sql);
        QStringList bound;
        for (auto it = plan.selection.params.cbegin(); it != plan.selection.params.cend(); ++it) {
            const QVariant v = it.value();
            // Dates are written in ISO form so they compare as text. The expected lists are in key
            // order, the order in which the parameters are iterated.
            bound << it.key() + u'=' +
                         (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                         : v.toString());
        }
        QCOMPARE(bound, params);
    }

    void sortToggle_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("next");
        // The first click sorts ascending, and each click on the same column flips the direction.
        // A click on another column starts it ascending.
        QTest::newRow("first click") << ""
                                     << "WPName"
                                     << "WPName ASC";
        QTest::newRow("second click") << "WPName ASC"
                                      << "WPName"
                                      << "WPName DESC";
        QTest::newRow("third click") << "WPName DESC"
                                     << "WPName"
                                     << "WPName ASC";
        QTest::newRow("another column") << "WPName DESC"
                                        << "WPDate"
                                        << "WPDate ASC";
        // Columns are compared by whole name, so ExpPay is not taken as part of ExpPayAmt.
        QTest::newRow("a longer name is another column") << "ExpPayAmt ASC"
                                                         << "ExpPay"
                                                         << "ExpPay ASC";
    }
    void sortToggle()
    {
        QFETCH(QString, current);
        QFETCH(QString, column);
        QFETCH(QString, next);
        QCOMPARE(toggledSort(current, column), next);
    }

    void foldedMatch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("found");
        // Matching folds case on UTF-8 text, so umlauts and Cyrillic capitals match their small
        // letters. An empty part is always found.
        QTest::newRow("ascii") << "Port Louis"
                               << "LOUIS" << true;
        QTest::newRow("umlaut") << "Hafen Müller"
                                << "MÜLLER" << true;
        QTest::newRow("cyrillic") << "Одесса"
                                  << "ОДЕС" << true;
        QTest::newRow("not there") << "Port Louis"
                                   << "LUIS" << false;
        QTest::newRow("empty part") << "x"
                                    << "" << true;
    }
    void foldedMatch()
    {
        QFETCH(QString, text);
        QFETCH(QString, part);
        QFETCH(bool, found);
        QCOMPARE(containsFolded(text.toUtf8(), part.toUtf8()), found);
    }

    // The list order without regard to case: the one-pass ASCII comparison agrees with
    // comparing the folded texts whole, non-ASCII texts and texts of unequal length included.
    void foldedOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("case only") << "anchor"
                                   << "ANCHOR" << 0;
        // The first unequal folded letter decides: in "Apple" and "apricot", p comes before r.
        QTest::newRow("first difference decides") << "Apple"
                                                  << "apricot" << -1;
        // When one text is the start of the other, the shorter one comes first.
        QTest::newRow("prefix first") << "Port"
                                      << "PORT LOUIS" << -1;
        QTest::newRow("longer after a shared start") << "portland"
                                                     << "Port" << 1;
        // "b" against "a" decides before the non-ASCII letters are reached.
        QTest::newRow("differs before the umlaut") << "Bäcker"
                                                   << "aÄ" << 1;
        QTest::newRow("umlauts alike") << "MÜLLER"
                                       << "müller" << 0;
        // Folding keeps one letter for one letter: "ß" is not "ss".
        QTest::newRow("sharp s is a letter of its own") << "strasse"
                                                        << "STRAßE" << -1;
        QTest::newRow("ascii prefix, non-ascii rest") << "Ab"
                                                      << "abé" << -1;
        // The Kelvin sign U+212A folds to k, so the two texts are equal.
        QTest::newRow("kelvin sign folds to k") << "\u212Aa"
                                                << "kA" << 0;
        // "-" is byte 0x2D and "_" is 0x5F, so "a-b" sorts first.
        QTest::newRow("punctuation") << "a-b"
                                     << "A_B" << -1;
    }
    void foldedOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(compareFolded(a.toUtf8(), b.toUtf8()), order);
        // Swapping the arguments must flip the sign.
        QCOMPARE(compareFolded(b.toUtf8(), a.toUtf8()), -order);
        // The reference is the byte order of the whole folded UTF-8 texts, reduced to -1, 0 or 1.
        const int whole = a.toCaseFolded().toUtf8().compare(b.toCaseFolded().toUtf8());
        QCOMPARE(whole < 0 ? -1 : whole > 0 ? 1 : 0, order);
    }

    // Criteria are bound and matched as plain text: none of these characters means anything.
    void hostileSearchTexts_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("double quote") << "\"" << QStringList{"Say \"Hi\""};
        QTest::newRow("single quote") << "'" << QStringList{"O'Neil's"};
        QTest::newRow("percent") << "%" << QStringList{"100% sure"};
        QTest::newRow("underscore") << "_" << QStringList{"a_b"};
        QTest::newRow("backslash") << "\\" << QStringList{"c:\\dir"};
        // The injection text is searched for as plain text and matches no name.
        QTest::newRow("sql") << "') OR 1=1 --" << QStringList{};
        QTest::newRow("capitals find any case") << "MÜLLER" << QStringList{"Müller Bay"};
    }
    void hostileSearchTexts()
    {
        QFETCH(QString, criterion);
        QFETCH(QStringList, found);
        test::PageFixture f;
        // Each name is inserted through a bound parameter, so its quotes and backslashes reach the
        // table as they are.
        for (const char* name :
             {"Say \"Hi\"", "O'Neil's", "100% sure", "a_b", "c:\\dir", "Müller Bay", "plain"})
            f.log.exec("INSERT INTO Waypoints (WPName) VALUES (:n)",
                       {{":n", QString::fromUtf8(name)}});
        const SearchSpec spec{nullptr, {}, {{"WP Name", "WPName"}}};
        const SearchPlan plan = buildSearch({"Waypoints", "Archived = False", {}, 0, {}}, spec,
                                            test::criteria({criterion}));
        QVERIFY(plan.outcome == SearchPlan::Outcome::Narrowed);
        RecordSet rs(f.log);
        rs.open(plan.selection.sql, plan.selection.params);
        QStringList names;
        for (int r = 0; r < rs.recordCount(); ++r)
            names << rs.valueAt(r, "WPName").toString();
        QCOMPARE(names, found);
    }

    // One model serves every list: it follows opening, adding, saving, cancelling, deleting,
    // sorting and reading again without ever being out of step with the set.
    void modelFollowsTheSet()
    {
        test::PageFixture f;
        for (int i = 0; i < 5; ++i)
            f.log.exec("INSERT INTO Waypoints (WPName, WPDate) VALUES (:n, :d)",
                       {{":n", QString("wp%1").arg(i)}, {":d", QDate(2020, 1, 1 + i)}});
        RecordSet rs(f.log);
        RecordSetModel model(rs, f.formats,
                             {{"WPName", "WP Name"},
                              {"WPDate", "Date", ColumnFormat::Date},
                              {"WPFish", "Fish", ColumnFormat::Check}});
        // The tester checks every change signal the model emits against its row counts and
        // indexes, and reports failures through QtTest.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        rs.open("select * from Waypoints order by WPName");
        QCOMPARE(model.rowCount(), 5);
        // Row 1 is wp1, whose date is shown in the M/d/yyyy format.
        QCOMPARE(model.data(model.index(1, 1)).toString(), QString("1/2/2020"));
        // A null check column reads as unchecked.
        QCOMPARE(model.data(model.index(1, 2), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // recNo counts from 1, as the recNo() - 1 below shows. moveTo(3) makes index 2 current,
        // and insert puts the new row there, where post leaves it.
        rs.moveTo(3);
        QVERIFY(rs.insert());
        QCOMPARE(model.rowCount(), 6);
        rs.setValue("WPName", "new");
        rs.post();
        QCOMPARE(model.data(model.index(2, 0)).toString(), QString("new"));
        // append adds a row at the end, and cancel takes it back out.
        QVERIFY(rs.append());
        QCOMPARE(model.rowCount(), 7);
        rs.cancel();
        QCOMPARE(model.rowCount(), 6);
        rs.remove();
        QCOMPARE(model.rowCount(), 5);
        QVERIFY(rs.sort("WPName DESC"));
        QCOMPARE(model.data(model.index(0, 0)).toString(), QString("wp4"));
        QVERIFY(rs.requery());
        // requery keeps the order set by sort.
        QCOMPARE(model.data(model.index(0, 0)).toString(), QString("wp4")); // the sort stays
        // With controls disabled, the reopen sends no row-by-row changes. The model must still
        // show the single row once they are enabled again.
        rs.disableControls();
        rs.open("select * from Waypoints where WPName = 'wp0'");
        rs.enableControls();
        QCOMPARE(model.rowCount(), 1);
        rs.close();
        QCOMPARE(model.rowCount(), 0);
        // Reading another row leaves the current row where it is.
        rs.open("select * from Waypoints order by WPName");
        rs.moveTo(2);
        // valueAt counts rows from 0 and reads without moving the current row.
        QCOMPARE(rs.valueAt(4, "WPDate").toDate(), QDate(2020, 1, 5));
        QCOMPARE(rs.recNo(), 2);
        // exportText gives a date in ISO form instead of the shown M/d/yyyy.
        QCOMPARE(model.exportText(0, 1), QString("2020-01-01"));
        // A saved row moving down and up to its place; rows read again alone.
        const auto saveName = [&](const char* name) {
            rs.edit();
            rs.setValue("WPName", name);
            rs.post();
            // A view's selection held on the row goes with it.
            const QPersistentModelIndex held = model.index(rs.recNo() - 1, 0);
            QVERIFY(rs.placeCurrent("WPName DESC"));
            QCOMPARE(held.row(), rs.recNo() - 1);
            QCOMPARE(held.data().toString(), QString(name));
        };
        QVERIFY(rs.sort("WPName DESC"));
        rs.first();
        // Descending, the rows are wp4, wp3, wp2, wp1, wp0. wp4 renamed "wp0a" falls between wp1
        // and wp0, at recNo 4. Renamed "wp9", it rises to recNo 1.
        saveName("wp0a");
        QCOMPARE(rs.recNo(), 4);
        saveName("wp9");
        QCOMPARE(rs.recNo(), 1);
        f.log.exec("UPDATE Waypoints SET WPName = 'renamed' WHERE WPName = 'wp2'");
        // wp2 is at index 2 after those moves. Rereading it by key picks up the rename made behind
        // the set's back.
        QVERIFY(rs.rereadRow(rs.keyAt(2)));
        QCOMPARE(model.data(model.index(2, 0)).toString(), QString("renamed"));
        f.log.exec("DELETE FROM Waypoints WHERE WPName = 'renamed'");
        // When the row is gone from the table, rereading still succeeds and drops the row from the
        // set and the model.
        QVERIFY(rs.rereadRow(rs.keyAt(2)));
        QCOMPARE(model.rowCount(), 4);
    }

    // An error inside a command ends that command only, with its text shown.
    void commandErrorsAreShown()
    {
        test::ScriptedMessages messages;
        // The scripted messages expect a box with this text and answer it with Ok.
        messages.expect(Messages::Answer::Ok, "no such table: Nowhere");
        bool after = false;
        // The throw ends the command, so after is never set and runCommand returns false.
        QVERIFY(!runCommand(messages, [&] {
            throw LogError("no such table: Nowhere");
            after = true;
        }));
        QVERIFY(!after);
        messages.expect(Messages::Answer::Ok, "std::bad_alloc");
        QVERIFY(!runCommand(messages, [] { throw std::bad_alloc(); }));
        // A command that throws nothing returns true and shows no message.
        QVERIFY(runCommand(messages, [] {}));
        // Every expected message must have been shown.
        QVERIFY(messages.allAnswered());
    }

    // Lists ordered by the log sort text without regard to case.
    void orderWithoutCase()
    {
        test::PageFixture f;
        for (const char* name : {"cherry", "Banana", "apple", "Éclair", "delta"})
            f.log.exec("INSERT INTO Waypoints (WPName) VALUES (:n)",
                       {{":n", QString::fromUtf8(name)}});
        RecordSet rs(f.log);
        rs.open("select * from Waypoints order by WPName COLLATE hb_nocase");
        QStringList names;
        for (int r = 0; r < rs.recordCount(); ++r)
            names << rs.valueAt(r, "WPName").toString();
        // "Éclair" folds to "éclair", whose first UTF-8 byte is above every ASCII letter, so it
        // sorts after "delta".
        QCOMPARE(names, (QStringList{"apple", "Banana", "cherry", "delta", "Éclair"}));
    }

    // A box that shows no date takes a typed date.
    void emptyDateBoxTakesTypedDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("with separators") << "12/31/2028";
        QTest::newRow("digits only") << "12312028";
    }
    void emptyDateBoxTakesTypedDate()
    {
        QFETCH(QString, typed);
        DateBox box(QStringLiteral("Date Exp."));
        box.setDisplayPattern(QStringLiteral("M/d/yyyy"));
        // An empty box builds a typed date from the given today. The test fixes it so the result
        // does not depend on the clock.
        box.setToday(QDate(2026, 6, 15));
        box.setDateOrNone(QDate());
        QVERIFY(box.isNone());
        box.show();
        box.setFocus();
        QTest::keyClicks(&box, typed);
        QCOMPARE(box.dateOrNone(), QDate(2028, 12, 31));
    }

    // Delete takes a date box back to no date; a read-only box keeps its date.
    void deleteClearsDateBox_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("shown");
        QTest::newRow("editable") << false << "No Entry";
        QTest::newRow("read-only") << true << "3/2/1975";
    }
    void deleteClearsDateBox()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, shown);
        DateBox box(QStringLiteral("Birthday"));
        box.setDisplayPattern(QStringLiteral("M/d/yyyy"));
        // The special text is what the box shows while it holds no date.
        box.setSpecialValueText(QStringLiteral("No Entry"));
        box.setDateOrNone(QDate(1975, 3, 2));
        box.setReadOnly(readOnly);
        box.show();
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Delete);
        QCOMPARE(box.isNone(), !readOnly);
        QCOMPARE(box.text(), shown);
        // A date typed after clearing starts from today's, as in any empty box.
        if (!readOnly) {
            // After clearing, a typed date is read as in any empty box.
            box.setToday(QDate(2026, 6, 15));
            QTest::keyClicks(&box, "12312028");
            QCOMPARE(box.dateOrNone(), QDate(2028, 12, 31));
        }
    }

    // A click into a date or time box selects the part clicked, so what is typed next
    // replaces it.
    void clickedPartTakesTypedText_data()
    {
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("value");
        // Typing over the selected month of 12/11/2026 runs on through day and year. Over the
        // year, only the year changes. 19:41 becomes 09:15 from the hour and 19:05 from the
        // minutes.
        QTest::newRow("date, the month") << false << "06102026" << QVariant(QDate(2026, 6, 10));
        QTest::newRow("date, the year") << true << "2025" << QVariant(QDate(2025, 12, 11));
        QTest::newRow("time, the hour") << false << "0915" << QVariant(QTime(9, 15));
        QTest::newRow("time, the minutes") << true << "05" << QVariant(QTime(19, 5));
    }
    void clickedPartTakesTypedText()
    {
        QFETCH(bool, atEnd);
        QFETCH(QString, typed);
        QFETCH(QVariant, value);
        DateBox day(QStringLiteral("Trip Date"));
        day.setDisplayPattern(QStringLiteral("M/d/yyyy"));
        day.setDate(QDate(2026, 12, 11));
        QTimeEdit time(QTime(19, 41));
        time.setDisplayFormat(QStringLiteral("HH:mm"));
        selectPartOnClick(&time);
        const bool date = value.typeId() == QMetaType::QDate;
        QDateTimeEdit* box = date ? static_cast<QDateTimeEdit*>(&day) : &time;
        box->resize(200, 30);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        auto* text = box->findChild<QLineEdit*>();
        // A click 3 pixels in selects the first part, the month or the hour. A click 4 pixels from
        // the right edge selects the last part, the year or the minutes.
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(atEnd ? text->width() - 4 : 3, 10));
        QTest::keyClicks(box, typed);
        QCOMPARE(date ? QVariant(box->date()) : QVariant(box->time()), value);
    }

    void csvRecords_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QByteArray>("line");
        // Fields are joined by commas and each record ends with CR LF.
        QTest::newRow("plain") << QStringList{"a", "b"} << QByteArray("a,b\r\n");
        // A field holding a comma, quote or line break is quoted, with its quotes doubled. A line
        // break inside quotes stays a bare LF.
        QTest::newRow("comma") << QStringList{"a,b", "c"} << QByteArray("\"a,b\",c\r\n");
        QTest::newRow("quote") << QStringList{"say \"hi\""} << QByteArray("\"say \"\"hi\"\"\"\r\n");
        QTest::newRow("line break")
            << QStringList{"one\ntwo", ""} << QByteArray("\"one\ntwo\",\r\n");
        QTest::newRow("utf-8") << QStringList{"Müller"} << QByteArray("M\xc3\xbcller\r\n");
        // Text a spreadsheet would run as a formula is marked as text; numbers stay numbers.
        QTest::newRow("formula") << QStringList{"=1+1", "a=b"} << QByteArray("'=1+1,a=b\r\n");
        // The apostrophe is added first, and the field is then quoted because of its commas and
        // quotes.
        QTest::newRow("formula, quoted") << QStringList{"=HYPERLINK(\"x\",\"y\")"}
                                         << QByteArray("\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\"\r\n");
        QTest::newRow("signs and at") << QStringList{"+ spare", "-5 mm", "@home", "\tx"}
                                      << QByteArray("'+ spare,'-5 mm,'@home,'\tx\r\n");
        // Signed numbers and a date are written as they are. "-5 mm" above is marked because it is
        // not a number.
        QTest::newRow("numbers") << QStringList{"-12.50", "+3", "-0.0001", "2021-03-01"}
                                 << QByteArray("-12.50,+3,-0.0001,2021-03-01\r\n");
    }
    void csvRecords()
    {
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, line);
        QCOMPARE(csvRecord(fields), line);
    }
};

HB_TEST_MAIN(PagesTest)
#include "tst_pages.moc"
