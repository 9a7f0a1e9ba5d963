/*
 * Tests for RecordSet, an editable cursor over one SQL statement on the log database, and for
 * AggQuery and selectLeavingOut. initTestCase builds the database in a temporary directory and
 * opens the shared connection m_log once. Each test then clears or refills the tables it reads, so
 * later tests don't depend on earlier rows. Data-driven tests pass lambdas through QTest columns
 * and run them against a freshly opened set. The checks compare the set's own view with counts and
 * values read straight from the database.
 */
#include "logdb/AggQuery.h"
#include "logdb/CreateLog.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "logdb/MemoFreeSelect.h"
#include "logdb/RecordSet.h"

#include "TestSupport.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace hb;

// Lets QTest::addColumn<Op> and QFETCH carry the lambdas as row data; without it the Op columns
// would not compile.
Q_DECLARE_METATYPE(std::function<void(RecordSet&)>)

namespace {

using Op = std::function<void(RecordSet&)>;

// Counts rows in the database itself rather than in any RecordSet, so a test can tell what was
// really written (the ":n" suffix in eventOrder) from what the set shows. The table name is pasted
// into the SQL, so only literal names are passed.
int rowCount(LogConnection& log, const char* table)
{
    // The count is read through the alias n; AggQuery looks values up by alias.
    return int(AggQuery(log, QStringLiteral("select count(*) as n from ") + QLatin1String(table))
                   .integer("n"));
}

} // namespace

class RecordSetTest : public QObject
{
    Q_OBJECT
private:
    // Holds the database file for the whole run; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // One connection, opened in initTestCase and shared by every test; sets are built on it per
    // test.
    LogConnection m_log;

    // Three fuel stops, with keys 1 to 3.
    void resetFuel()
    {
        // Clearing the row alone would not reset the autoincrement counter, so the sequence row is
        // deleted too; the three stops then get Fuel_ID 1, 2 and 3 again, and a new row gets 4.
        m_log.exec("DELETE FROM Fuel");
        m_log.exec("DELETE FROM sqlite_sequence WHERE name = 'Fuel'");
        // Cost is stored in units of one ten-thousandth: 1000000 reads as 100.0 in typedAccessors.
        // The third stop is archived, which bookmarksSortAndReopen filters out. The lowercase
        // "anchorage" tests case-blind sorting.
        m_log.exec("INSERT INTO Fuel (fuelDate, Location, Cost, Amount, Archived) VALUES "
                   "('2026-05-01', 'Dock', 1000000, 40.5, 0), "
                   "('2026-05-20', 'anchorage', 250000, 10, 0), "
                   "('2026-06-02', 'Marina', 1234500, 55.25, 1)");
    }

private Q_SLOTS:
    // Runs once before all tests. CreateAccessDatabase returns an empty string on success, so any
    // error text fails the comparison and shows the message.
    void initTestCase()
    {
        const QString path = m_dir.filePath("Test.mdb");
        QCOMPARE(CreateAccessDatabase(path), QString());
        CreateNewTables(path);
        m_log.open(path);
        m_log.exec("INSERT INTO BoatInfo (VesName) VALUES ('Seabird')");
    }

    // abortIn names the one before-hook that returns Abort (empty for none). events is the
    // expected hook log joined by spaces; counted hooks append ":n", the database row count at
    // that moment. For example, "BeforePost:3 AfterPost:4" shows an appended row reaching the
    // database between the two hooks.
    void eventOrder_data()
    {
        QTest::addColumn<Op>("operations");
        QTest::addColumn<QString>("abortIn");
        QTest::addColumn<QString>("events");
        QTest::addColumn<int>("rowsAfter");
        auto set = [](RecordSet& r) { r.setValue("Location", "Fuel dock"); };
        // Appending makes the new row current, hence AfterScroll before any value is set.
        QTest::newRow("append, post")
            << Op([&](RecordSet& r) {
                   r.append();
                   set(r);
                   r.post();
               })
            << ""
            << "BeforeInsert AfterInsert AfterScroll BeforePost:3 AfterPost:4" << 4;
        QTest::newRow("edit, post") << Op([&](RecordSet& r) {
            r.edit();
            set(r);
            r.post();
        }) << ""
                                    << "BeforeEdit AfterEdit BeforePost:3 AfterPost:3" << 3;
        // Cancelling an edit fires only AfterCancel; no AfterScroll, because the current row never
        // changed.
        QTest::newRow("edit, cancel") << Op([&](RecordSet& r) {
            r.edit();
            set(r);
            r.cancel();
        }) << ""
                                      << "BeforeEdit AfterEdit AfterCancel" << 3;
        // Cancelling a new row removes it and returns to a stored row, hence the second
        // AfterScroll.
        QTest::newRow("insert, cancel")
            << Op([](RecordSet& r) {
                   r.insert();
                   r.cancel();
               })
            << ""
            << "BeforeInsert AfterInsert AfterScroll AfterCancel AfterScroll" << 3;
        // The count drops from 3 to 2 between BeforeDelete and AfterDelete, so the row is deleted
        // in between; the next row then becomes current.
        QTest::newRow("delete") << Op([](RecordSet& r) { r.remove(); }) << ""
                                << "BeforeDelete:3 AfterDelete:2 AfterScroll" << 2;
        // Moving off an edited row saves it first: the post hooks fire before the scroll.
        QTest::newRow("moving posts the edit")
            << Op([&](RecordSet& r) {
                   r.edit();
                   set(r);
                   r.next();
               })
            << ""
            << "BeforeEdit AfterEdit BeforePost:3 AfterPost:3 AfterScroll" << 3;
        // A new row with no value set is dropped, not saved, when the cursor moves; the count
        // stays 3.
        QTest::newRow("moving drops an untouched new row")
            << Op([](RecordSet& r) {
                   r.append();
                   r.last();
               })
            << ""
            << "BeforeInsert AfterInsert AfterScroll AfterCancel AfterScroll AfterScroll" << 3;
        // In the abort rows the log stops at the aborting hook: nothing after it runs.
        QTest::newRow("abort insert") << Op([](RecordSet& r) { r.append(); }) << "BeforeInsert"
                                      << "BeforeInsert" << 3;
        QTest::newRow("abort edit") << Op([](RecordSet& r) { r.edit(); }) << "BeforeEdit"
                                    << "BeforeEdit" << 3;
        // Only here has the set entered edit before the refusal, which is why eventOrder expects
        // state Edit for this row alone.
        QTest::newRow("abort post") << Op([&](RecordSet& r) {
            r.edit();
            set(r);
            r.post();
        }) << "BeforePost"
                                    << "BeforeEdit AfterEdit BeforePost:3" << 3;
        QTest::newRow("abort delete") << Op([](RecordSet& r) { r.remove(); }) << "BeforeDelete"
                                      << "BeforeDelete:3" << 3;
    }
    // Opens Fuel at its first row, wires every hook to log into seen, runs the row's operations,
    // then checks the hook order, the database count and the set's own count.
    void eventOrder()
    {
        QFETCH(Op, operations);
        QFETCH(QString, abortIn);
        QFETCH(QString, events);
        QFETCH(int, rowsAfter);
        resetFuel();
        RecordSet fuel(m_log);
        fuel.open("select * from Fuel order by Fuel_ID");
        QStringList seen;
        // Builds a before-hook. name and counted are copied because the factory's parameters end
        // when it returns. The hook returns Abort only when its name equals abortIn.
        auto before = [&](const char* name, bool counted) {
            return [&, name, counted](RecordSet&) {
                seen << (counted ? QString("%1:%2").arg(name).arg(rowCount(m_log, "Fuel"))
                                 : QString(name));
                return abortIn == QLatin1String(name) ? RecordSet::Abort : RecordSet::Proceed;
            };
        };
        // Same as before() but for after-hooks, which have no result.
        auto after = [&](const char* name, bool counted) {
            return [&, name, counted](RecordSet&) {
                seen << (counted ? QString("%1:%2").arg(name).arg(rowCount(m_log, "Fuel"))
                                 : QString(name));
            };
        };
        fuel.beforeInsert = before("BeforeInsert", false);
        fuel.beforeEdit = before("BeforeEdit", false);
        fuel.beforePost = before("BeforePost", true);
        fuel.beforeDelete = before("BeforeDelete", true);
        fuel.afterInsert = after("AfterInsert", false);
        fuel.afterEdit = after("AfterEdit", false);
        fuel.afterPost = after("AfterPost", true);
        fuel.afterCancel = after("AfterCancel", false);
        fuel.afterDelete = after("AfterDelete", true);
        fuel.afterScroll = after("AfterScroll", false);

        // Read before any operation, so the test can check that cancelling after an abort brings
        // back the stored value.
        const QString locationBefore = fuel.text("Location");
        operations(fuel);
        QCOMPARE(seen.join(u' '), events);
        QCOMPARE(rowCount(m_log, "Fuel"), rowsAfter);
        // The set's count must match the database; a row left only in the set would show up here.
        QCOMPARE(fuel.recordCount(), rowsAfter);
        if (!abortIn.isEmpty()) {
            // An abort leaves the row, the state and the log as they were, silently.
            const auto expectedState =
                abortIn == "BeforePost" ? RecordSet::State::Edit : RecordSet::State::Browse;
            QCOMPARE(fuel.state(), expectedState);
            QCOMPARE(fuel.recNo(), 1);
            fuel.cancel();
            QCOMPARE(fuel.text("Location"), locationBefore);
        }
    }

    // stored is the raw database value expected after the post; an invalid QVariant means the post
    // must throw, and readBack is then a piece of the expected error text. Otherwise readBack is
    // what text() must show.
    void typesRoundTripOrAreRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored"); // invalid: refused
        QTest::addColumn<QString>("readBack");
        // One character over the 25 that "text at its size" shows VesName accepts.
        const QString longName(26, u'x');
        QTest::newRow("text at its size") << "BoatInfo"
                                          << "VesName" << QVariant(QString(25, u'x'))
                                          << QVariant(QString(25, u'x')) << QString(25, u'x');
        QTest::newRow("text counts characters")
            << "BoatInfo"
            << "Rot1" << QVariant(QString::fromUtf8("\xc3\x86\xe2\x9a\x93"))
            << QVariant(QString::fromUtf8("\xc3\x86\xe2\x9a\x93"))
            << QString::fromUtf8("\xc3\x86\xe2\x9a\x93");
        QTest::newRow("text too long")
            << "BoatInfo"
            << "VesName" << QVariant(longName) << QVariant() << "CHECK constraint failed";
        // NumCyl and NumMst accept -32768 to 32767: 32767 passes, while 32768 and -32769 fail the
        // CHECK.
        QTest::newRow("smallint top") << "BoatInfo"
                                      << "NumCyl" << QVariant(32767) << QVariant(32767) << "32767";
        QTest::newRow("smallint over")
            << "BoatInfo"
            << "NumCyl" << QVariant(32768) << QVariant() << "CHECK constraint failed";
        QTest::newRow("smallint under")
            << "BoatInfo"
            << "NumMst" << QVariant(-32769) << QVariant() << "CHECK constraint failed";
        QTest::newRow("smallint fraction")
            << "BoatInfo"
            << "NumCyl" << QVariant(4.5) << QVariant() << "cannot store REAL value";
        QTest::newRow("integer over") << "TripGuests"
                                      << "Trips_ID" << QVariant(qlonglong(2147483648LL))
                                      << QVariant() << "CHECK constraint failed";
        // A yes/no value stores as 1 and shows as "True"; 2 is refused even though it is a number.
        QTest::newRow("yes/no true") << "BoatInfo"
                                     << "PwrSail" << QVariant(true) << QVariant(1) << "True";
        QTest::newRow("yes/no two")
            << "BoatInfo"
            << "PwrSail" << QVariant(2) << QVariant() << "CHECK constraint failed";
        QTest::newRow("yes/no text")
            << "BoatInfo"
            << "PwrSail" << QVariant("maybe") << QVariant() << "cannot store TEXT value";
        // Money is stored as integer units of 1/10000: 12.35 becomes 123500 and the text "0.1"
        // becomes 1000. A comma decimal is refused.
        QTest::newRow("money") << "Fuel"
                               << "Cost" << QVariant(12.35) << QVariant(123500) << "12.35";
        QTest::newRow("money from text") << "Fuel"
                                         << "Cost" << QVariant("0.1") << QVariant(1000) << "0.1";
        QTest::newRow("money with comma")
            << "Fuel"
            << "Cost" << QVariant("12,35") << QVariant() << "cannot store TEXT value";
        QTest::newRow("float") << "BoatInfo"
                               << "Length" << QVariant(12.5) << QVariant(12.5) << "12.5";
        QTest::newRow("float text")
            << "BoatInfo"
            << "Length" << QVariant("long") << QVariant() << "cannot store TEXT value";
        // Dates and times are stored as ISO text; "15/06/2026" fails the CHECK instead of being
        // parsed.
        QTest::newRow("date") << "TripLog"
                              << "TripDate" << QVariant(QDate(2026, 6, 15))
                              << QVariant("2026-06-15") << "2026-06-15";
        QTest::newRow("time of day")
            << "TripLog"
            << "StartTime" << QVariant(QTime(14, 35)) << QVariant("14:35:00") << "14:35:00";
        QTest::newRow("date in another form")
            << "TripLog"
            << "TripDate" << QVariant("15/06/2026") << QVariant() << "CHECK constraint failed";
        // A 100000-character memo must come back whole, with no truncation on write or read.
        QTest::newRow("memo") << "TripLog"
                              << "Notes" << QVariant(QString(100000, u'n'))
                              << QVariant(QString(100000, u'n')) << QString(100000, u'n');
    }
    void typesRoundTripOrAreRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        QFETCH(QString, readBack);
        // A fresh row with column defaults; last() then edits it, so earlier rows of the table
        // stay untouched.
        m_log.exec("INSERT INTO " + table + " DEFAULT VALUES");
        RecordSet set(m_log);
        set.open("select * from " + table);
        set.last();
        set.edit();
        set.setValue(column, value);
        if (!stored.isValid()) {
            try {
                // A refused value surfaces only at post(), not at setValue().
                set.post();
                QFAIL("value accepted");
            } catch (const LogError& e) {
                QVERIFY2(e.text().contains(readBack), qPrintable(e.text()));
            }
            // The row stays in edit with what was typed, ready to be corrected.
            QCOMPARE(set.state(), RecordSet::State::Edit);
            // storedValue still holds the typed value, so a refused save loses nothing the user
            // entered. The cancel leaves no pending edit.
            QVERIFY(set.storedValue(column).isValid());
            set.cancel();
            return;
        }
        set.post();
        // A second set reads the row from the database, not from the first set's cached values,
        // proving what was written.
        RecordSet again(m_log);
        again.open("select * from " + table);
        again.last();
        QCOMPARE(again.storedValue(column), stored);
        QCOMPARE(again.text(column), readBack);
    }

    // The first stop (Dock, 1000000 units, 40.5) read through each typed accessor.
    void typedAccessors()
    {
        resetFuel();
        RecordSet fuel(m_log);
        fuel.open("select * from Fuel order by Fuel_ID");
        // The same 1000000 units read three ways: as Money, as the number 100.0, and through
        // value(), which converts them as well.
        QCOMPARE(fuel.money("Cost"), Money::fromUnits(1000000));
        QCOMPARE(fuel.number("Cost"), 100.0);
        QCOMPARE(fuel.value("Cost"), QVariant(100.0));
        QCOMPARE(fuel.date("fuelDate"), QDate(2026, 5, 1));
        // Column names match without regard to case.
        QCOMPARE(fuel.value("FUELDATE"), QVariant(QDate(2026, 5, 1)));
        QCOMPARE(fuel.boolean("IsFull"), false);
        // integer() rounds 40.5 up to 41 rather than truncating to 40.
        QCOMPARE(fuel.integer("Amount"), 41);
        QVERIFY(fuel.isNull("Notes"));
        QVERIFY(!fuel.date("Notes").isValid());
        fuel.edit();
        fuel.setValue("fuelDate", QDate(1899, 12, 30));
        // 1899-12-30 is the zero date and reads as an invalid QDate, the same as a null.
        QVERIFY(!fuel.date("fuelDate").isValid()); // the zero date is no date
        fuel.cancel();
        // An unknown column throws, and so does setValue outside edit or on the key column
        // Fuel_ID.
        QVERIFY_THROWS_EXCEPTION(LogError, fuel.text("NoSuchColumn"));
        QVERIFY_THROWS_EXCEPTION(LogError, fuel.setValue("Location", "x")); // not in edit
        fuel.edit();
        QVERIFY_THROWS_EXCEPTION(LogError, fuel.setValue("Fuel_ID", 9));
        fuel.cancel();
    }

    // Writes 1000 rows, alternating 12.35 (even i) and 0.1 (odd i), in one transaction. As units:
    // 500 × 123500 + 500 × 1000 = 62250000, which is exactly 6225. Summing integer units gives
    // exactly 6225; adding 0.1 as a binary double is not exact.
    void moneyAddsUpExactly()
    {
        m_log.exec("DELETE FROM Maint");
        RecordSet maint(m_log);
        maint.open("select * from Maint");
        // The transaction is committed explicitly after the loop, so the 1000 posts are committed
        // together.
        LogConnection::Transaction batch(m_log);
        for (int i = 0; i < 1000; ++i) {
            maint.append();
            maint.setValue("Cost", i % 2 ? 0.1 : 12.35);
            maint.post();
        }
        batch.commit();
        const AggQuery sum(m_log, "select sum(Cost) as total, max(Cost) as top from Maint");
        QCOMPARE(sum.money("total"), Money::fromUnits(500 * 1000 + 500 * 123500));
        QCOMPARE(sum.money("total").toString(), QString("6225"));
        // toString drops trailing zeros: 6225.0000 shows as "6225".
        QCOMPARE(sum.money("top").toString(), QString("12.35"));
    }

    // GenUse gets no rows in this file, so both aggregates run over nothing. SQL gives NULL for
    // both; number, integer and money read the sum as zero, while value() on the max is invalid.
    void aggregatesOverNoRowsReadZero()
    {
        const AggQuery q(m_log,
                         "select sum(TotTime) as totalHours, max(GenDt) as latest "
                         "from GenUse where GenSet = :set",
                         {{"set", 2}});
        QCOMPARE(q.number("totalHours"), 0.0);
        QCOMPARE(q.integer("TOTALHOURS"), 0);
        QCOMPARE(q.money("totalHours"), Money());
        QVERIFY(!q.value("latest").isValid());
        // A missing alias throws on read; a bad statement throws in the constructor itself.
        QVERIFY_THROWS_EXCEPTION(LogError, q.number("missing"));
        QVERIFY_THROWS_EXCEPTION(LogError, AggQuery(m_log, "select sum(x) from NoTable"));
    }

    void bookmarksSortAndReopen()
    {
        resetFuel();
        RecordSet fuel(m_log);
        fuel.open("select * from Fuel where Archived = false order by Fuel_ID");
        // Only Dock and anchorage remain, in Fuel_ID order.
        QCOMPARE(fuel.recordCount(), 2); // the archived stop is left out
        fuel.last();
        QCOMPARE(fuel.recNo(), 2);
        const RecordSet::Bookmark mark = fuel.bookmark();
        // The current row follows the sort: anchorage moves from position 2 to 1. Case is ignored,
        // so "anchorage" precedes "Dock".
        fuel.sort("Location ASC"); // without regard to case: anchorage before Dock
        QCOMPARE(fuel.text("Location"), QString("anchorage"));
        QCOMPARE(fuel.recNo(), 1);
        // By Cost descending, Dock (1000000) leads anchorage (250000), so the current anchorage
        // row is back at 2.
        fuel.sort("Cost DESC, Location");
        QCOMPARE(fuel.recNo(), 2);
        fuel.first();
        QCOMPARE(fuel.text("Location"), QString("Dock"));
        // The bookmark taken before both sorts still finds anchorage, so it follows the row, not
        // its position.
        QVERIFY(fuel.gotoBookmark(mark));
        QCOMPARE(fuel.text("Location"), QString("anchorage"));
        QVERIFY_THROWS_EXCEPTION(LogError, fuel.sort("Nowhere ASC"));

        // A statement with a named value and a date condition by calendar date.
        fuel.open(
            "select * from Fuel where fuelDate <= :day and Location <> :not order by fuelDate desc",
            {{"day", QDate(2026, 6, 2)}, {"not", "Dock"}});
        QCOMPARE(fuel.recordCount(), 2);
        QCOMPARE(fuel.text("Location"), QString("Marina"));
        // A bookmark from an earlier open() returns false rather than landing on some row.
        QVERIFY(!fuel.gotoBookmark(mark)); // rows of an earlier reading are gone

        // Reading again keeps the current row.
        fuel.next();
        m_log.exec("UPDATE Fuel SET Notes = 'topped up' WHERE Location = 'anchorage'");
        // anchorage, current at position 2, is changed behind the set's back; requery shows the
        // new Notes and keeps the same current row.
        fuel.requery();
        QCOMPARE(fuel.text("Notes"), QString("topped up"));
        QCOMPARE(fuel.recNo(), 2);

        // Walking with eof.
        QStringList walked;
        // eof() turns true only after next() passes the last row, so the loop sees both rows.
        for (fuel.first(); !fuel.eof(); fuel.next())
            walked << fuel.text("Location");
        QCOMPARE(walked, QStringList({"Marina", "anchorage"}));
    }

    // A save refused by BeforePost stops whatever asked for it: nothing moves, sorts, inserts
    // or reads again, the row stays in edit with its values, and a cancel afterwards restores
    // that row (not another one).
    void refusedSaveStopsTheCommand_data()
    {
        QTest::addColumn<Op>("command");
        QTest::newRow("first") << Op([](RecordSet& r) { QVERIFY(!r.first()); });
        QTest::newRow("last") << Op([](RecordSet& r) { QVERIFY(!r.last()); });
        QTest::newRow("next") << Op([](RecordSet& r) { QVERIFY(!r.next()); });
        QTest::newRow("prior") << Op([](RecordSet& r) { QVERIFY(!r.prior()); });
        QTest::newRow("moveTo") << Op([](RecordSet& r) { QVERIFY(!r.moveTo(3)); });
        QTest::newRow("gotoBookmark") << Op([](RecordSet& r) {
            const RecordSet::Bookmark here = r.bookmark();
            r.cancel();
            r.first();
            const RecordSet::Bookmark there = r.bookmark();
            r.gotoBookmark(here);
            r.edit();
            r.setValue("Location", "Changed");
            QVERIFY(!r.gotoBookmark(there));
        });
        QTest::newRow("insert") << Op([](RecordSet& r) { QVERIFY(!r.insert()); });
        QTest::newRow("append") << Op([](RecordSet& r) { QVERIFY(!r.append()); });
        QTest::newRow("sort") << Op([](RecordSet& r) { QVERIFY(!r.sort("Location DESC")); });
        QTest::newRow("requery") << Op([](RecordSet& r) { QVERIFY(!r.requery()); });
        QTest::newRow("locate") << Op([](RecordSet& r) { QVERIFY(!r.locate("Fuel_ID", 1)); });
    }
    // Row 2 (anchorage) is edited to "Changed" while saves are refused; each command must leave
    // the state, position, count and typed value as they were.
    void refusedSaveStopsTheCommand()
    {
        QFETCH(Op, command);
        resetFuel();
        RecordSet fuel(m_log);
        fuel.open("select * from Fuel order by Fuel_ID");
        fuel.beforePost = [](RecordSet&) { return RecordSet::Abort; };
        fuel.moveTo(2);
        fuel.edit();
        fuel.setValue("Location", "Changed");
        command(fuel);
        QCOMPARE(fuel.state(), RecordSet::State::Edit);
        QCOMPARE(fuel.recNo(), 2);
        QCOMPARE(fuel.recordCount(), 3);
        QCOMPARE(fuel.text("Location"), QString("Changed"));
        // Cancel restores anchorage, and the first row is still Dock, so the refused save wrote
        // nothing to the wrong row either.
        fuel.cancel();
        QCOMPARE(fuel.text("Location"), QString("anchorage"));
        fuel.first();
        QCOMPARE(fuel.text("Location"), QString("Dock")); // the first row was never overwritten
    }

    // Keys survive a reopen; the sort text and the statement can be read back.
    void keysAndSelectionSurviveReopen()
    {
        resetFuel();
        RecordSet fuel(m_log);
        const Params params{{":min", 0}};
        fuel.open("select * from Fuel where Amount > :min order by Fuel_ID", params);
        fuel.moveTo(2);
        const QVariant key = fuel.key();
        QVERIFY(fuel.sort("Location DESC"));
        QCOMPARE(fuel.sortText(), QString("Location DESC"));
        // Text sorts without regard to case: "anchorage" comes after "Dock" going down.
        QCOMPARE(fuel.valueAt(0, "Location").toString(), QString("Marina"));
        QCOMPARE(fuel.valueAt(2, "Location").toString(), QString("anchorage"));
        // Reopening with the set's own statement and values clears the sort text; the key still
        // locates the row, and an absent key (99) returns false.
        fuel.open(fuel.sql(), fuel.params());
        QVERIFY(fuel.sortText().isEmpty());
        QVERIFY(fuel.locate("Fuel_ID", key));
        QCOMPARE(fuel.text("Location"), QString("anchorage"));
        QVERIFY(!fuel.locate("Fuel_ID", 99));
    }

    // Sorted by Location descending (Marina, Dock, anchorage), position 2 is Dock.
    void openIfAnyKeepsTheRowsWhenNothingIsFound()
    {
        resetFuel();
        RecordSet fuel(m_log);
        fuel.open("select * from Fuel order by Fuel_ID");
        QVERIFY(fuel.sort("Location DESC"));
        fuel.moveTo(2);
        QSignalSpy resets(&fuel, &RecordSet::aboutToReset);
        QSignalSpy moves(&fuel, &RecordSet::currentChanged);
        // No stop has more than 55.25, so nothing is found: openIfAny returns false, emits no
        // reset or move, and keeps the old statement, sort, rows and current row.
        QVERIFY(!fuel.openIfAny("select * from Fuel where Amount > :min", {{":min", 100}}));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(moves.count(), 0);
        QCOMPARE(fuel.sql(), QString("select * from Fuel order by Fuel_ID"));
        QCOMPARE(fuel.sortText(), QString("Location DESC"));
        QCOMPARE(fuel.recordCount(), 3);
        QCOMPARE(fuel.recNo(), 2);
        QCOMPARE(fuel.text("Location"), QString("Dock"));
        // Rows found replace them as open() would.
        QVERIFY(fuel.openIfAny("select * from Fuel where Amount > :min", {{":min", 20}}));
        QCOMPARE(resets.count(), 1);
        QVERIFY(fuel.sortText().isEmpty());
        QCOMPARE(fuel.recordCount(), 2);
        QCOMPARE(fuel.recNo(), 1);
        QCOMPARE(fuel.params(), (Params{{":min", 20}}));
        fuel.edit();
        fuel.setValue("Location", "Quay");
        fuel.post();
        QCOMPARE(AggQuery(m_log, "select Location from Fuel where Fuel_ID = 1").text("Location"),
                 QString("Quay"));
    }

    // A grouped statement has no single source table, so tableName() is empty and edit() throws.
    void readOnlyAndClosedSets()
    {
        resetFuel();
        RecordSet totals(m_log);
        totals.open("select Location, sum(Amount) as amount from Fuel group by Location");
        QCOMPARE(totals.recordCount(), 3);
        QVERIFY(totals.tableName().isEmpty());
        QVERIFY_THROWS_EXCEPTION(LogError, totals.edit());
        // A failed open throws and leaves the set closed, not still showing the earlier rows.
        QVERIFY_THROWS_EXCEPTION(LogError, totals.open("select * from Nowhere"));
        QVERIFY(!totals.isOpen());

        // Closing the log closes its record sets.
        LogConnection other;
        other.open(m_log.path());
        RecordSet fuel(other);
        fuel.open("select * from Fuel");
        // After the close the set reports closed with 0 rows, and opening on the closed connection
        // throws.
        other.close();
        QVERIFY(!fuel.isOpen());
        QCOMPARE(fuel.recordCount(), 0);
        QVERIFY_THROWS_EXCEPTION(LogError, fuel.open("select * from Fuel"));
    }

    // Rows One and Two hold 3000- and 5000-character notes; Three holds a short note.
    void longNotesAreReadWhenUsed()
    {
        // Long memo texts are fetched on first use; edits, cancels and sorts see them whole.
        m_log.exec("DELETE FROM TripLog");
        const QString a(3000, u'a'), b(5000, u'b');
        m_log.exec("INSERT INTO TripLog (TripTo, Notes) VALUES ('One', :a), ('Two', :b), ('Three', "
                   "'short')",
                   {{"a", a}, {"b", b}});
        RecordSet trips(m_log);
        trips.open("select * from TripLog order by Trip_ID");
        trips.edit();
        trips.setValue("TripTo", "Uno");
        // Saving row One with its memo never read must not empty or shorten it: the database still
        // holds 3000 characters.
        trips.post();
        QCOMPARE(AggQuery(m_log, "select length(Notes) as n from TripLog where TripTo = 'Uno'")
                     .integer("n"),
                 3000);
        trips.next();
        trips.edit();
        // Row Two's note is read, changed and cancelled; text() gives back all 5000 characters.
        trips.setValue("Notes", QString(trips.text("Notes") + "!"));
        trips.cancel();
        QCOMPARE(trips.text("Notes"), b);
        // While a row is edited its saved values stay readable, a memo overwritten unread too.
        {
            // A separate set that overwrites Notes before ever reading it; savedValue must still
            // return the stored note.
            RecordSet unread(m_log);
            unread.open("select * from TripLog where TripTo = 'Two'");
            unread.edit();
            unread.setValue("Notes", "new");
            unread.setValue("TripTo", "Dos");
            QCOMPARE(unread.savedValue("Notes").toString(), b);
            QCOMPARE(unread.savedValue("TripTo").toString(), QString("Two"));
            QCOMPARE(unread.text("TripTo"), QString("Dos"));
            unread.cancel();
        }
        // Descending without case: "short" (Three), the b note (Two), the a note (Uno). Two was
        // current and stays current, now at position 2.
        trips.sort("Notes DESC");
        QCOMPARE(trips.text("TripTo"), QString("Two"));
        QCOMPARE(trips.recNo(), 2);
        trips.first();
        QCOMPARE(trips.text("TripTo"), QString("Three"));
        // A row removed elsewhere reads as empty rather than failing.
        RecordSet again(m_log);
        again.open("select * from TripLog order by Trip_ID");
        m_log.exec("DELETE FROM TripLog WHERE TripTo = 'Uno'");
        QVERIFY(again.isNull("Notes"));
    }

    // Which statements a list reads without its memo texts, and the statement it runs instead:
    // the same rows and columns, the memos as NULL in their places.
    void statementsLeavingMemosOut_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("narrowed");
        const QString cols = R"("Maint_ID", "Cost", NULL, "Archived")";
        QTest::newRow("whole table") << "select * from Maint"
                                     << "select " + cols + " from Maint";
        QTest::newRow("where, order, any case")
            << "SELECT *  FROM maint\nWHERE Notes like '%oil%' ORDER BY Notes, 2"
            << "SELECT " + cols + "  FROM maint\nWHERE Notes like '%oil%' ORDER BY Notes, 2";
        QTest::newRow("quoted table, limit") << R"(select * from "Maint" limit 1)"
                                             << R"(select )" + cols + R"( from "Maint" limit 1)";
        QTest::newRow("another table") << "select * from Fuel"
                                       << "";
        QTest::newRow("join") << "select * from Maint, Fuel"
                              << "";
        QTest::newRow("join by name") << "select * from Maint join Fuel on 1"
                                      << "";
        QTest::newRow("alias") << "select * from Maint m where m.Cost > 0"
                               << "";
        QTest::newRow("compound") << "select * from Maint union select * from Maint"
                                  << "";
        QTest::newRow("columns named") << "select Maint_ID, Notes from Maint"
                                       << "";
    }

    void statementsLeavingMemosOut()
    {
        QFETCH(QString, sql);
        QFETCH(QString, narrowed);
        QCOMPARE(selectLeavingOut(sql, "Maint", {"Maint_ID", "Cost", "Notes", "Archived"},
                                  {false, false, true, false}),
                 narrowed);
    }

    // A set over a whole table reads its rows without their memo texts (and, when told what its
    // list shows, without the other columns) and the rest of a row by its key when used: every
    // value is still the one the statement gives, in its order, and edits write what was set
    // and nothing else.
    void wholeTableSetsReadMemosByKey()
    {
        m_log.exec("DELETE FROM Maint");
        const QString longNotes(3000, u'L');
        m_log.exec("INSERT INTO Maint (Maint_ID, Description, Cost, Notes, Pics, Docs) VALUES "
                   "(1, 'oil', 10000, 'Oil, filter', 'a.jpg', NULL), "
                   "(2, 'Impeller', NULL, :n, NULL, 'manual.pdf'), "
                   "(3, 'zincs', 5000, NULL, NULL, NULL), "
                   "(4, 'belts', 0, 'apple', 'b.jpg', 'c.pdf')",
                   {{"n", longNotes}});
        const QStringList statements = {
            "select * from Maint order by Maint_ID",
            "select * from Maint order by Notes COLLATE hb_nocase desc, Maint_ID",
            "select * from Maint where hb_contains(Notes, 'FILTER') or Docs is not null",
            "select * from Maint where Pics is null order by Description COLLATE hb_nocase",
        };
        // The same when the set is told the one column its list shows: the others are read
        // with the row, by its key.
        for (const QStringList& listed : {QStringList(), QStringList{"Description"}})
            for (const QString& sql : statements) {
                RecordSet set(m_log);
                set.setListedColumns(listed);
                set.open(sql);
                QCOMPARE(set.sql(), sql);
                QSqlQuery plain(m_log.database());
                QVERIFY(plain.exec(sql));
                int row = 0;
                for (; plain.next(); ++row) {
                    for (int c = 0; c < set.columnCount(); ++c) {
                        const QVariant want = plain.value(c);
                        const QVariant got = set.storedValueAt(row, c);
                        // Values are compared by nullness and text, so a number and the same
                        // number as text count as equal.
                        QVERIFY2(want.isNull() == got.isNull() && want.toString() == got.toString(),
                                 qPrintable(QString("%1: row %2, %3").arg(sql).arg(row).arg(c)));
                    }
                }
                QCOMPARE(set.recordCount(), row);
            }

        RecordSet maint(m_log);
        maint.setListedColumns({"Description"});
        maint.open("select * from Maint order by Maint_ID");
        // Notes is typed Memo, the kind left out of the first read.
        QCOMPARE(maint.fieldType("Notes"), LogType::Memo);
        // Texts are read when used, not when the set is opened.
        m_log.exec("UPDATE Maint SET Notes = 'Oil, two filters' WHERE Maint_ID = 1");
        QCOMPARE(maint.text("Notes"), QString("Oil, two filters"));
        QCOMPARE(maint.text("Pics"), QString("a.jpg"));
        QVERIFY(maint.isNull("Docs"));
        // An edit that leaves the texts unread keeps them; one that sets a text writes it.
        maint.moveTo(2);
        maint.edit();
        maint.setValue("Description", "Impeller kit");
        maint.post();
        maint.next();
        maint.edit();
        maint.setValue("Docs", "zinc.pdf");
        maint.post();
        // Reads one column straight from the database by key, bypassing the set.
        const auto saved = [this](int key, const char* column) {
            QSqlQuery q(m_log.database());
            q.exec(QString("select %1 from Maint where Maint_ID = %2").arg(column).arg(key));
            return q.next() ? q.value(0) : QVariant();
        };
        QCOMPARE(saved(2, "Notes").toString(), longNotes);
        QCOMPARE(saved(2, "Docs").toString(), QString("manual.pdf"));
        QCOMPARE(saved(3, "Docs").toString(), QString("zinc.pdf"));
        QCOMPARE(saved(3, "Cost").toInt(), 5000); // a column the list does not show, kept
        QVERIFY(saved(2, "Cost").isNull());
        QVERIFY(saved(3, "Notes").isNull());
        // A cancelled edit gives back the texts read while it lasted.
        maint.moveTo(4);
        maint.edit();
        QCOMPARE(maint.text("Notes"), QString("apple"));
        maint.setValue("Notes", "pear");
        maint.cancel();
        QCOMPARE(maint.text("Notes"), QString("apple"));
        // A new row keeps the texts set; a sort on a text reads them all.
        maint.append();
        maint.setValue("Description", "new");
        maint.setValue("Notes", "Banana");
        maint.post();
        // The new row's key is read back from the set after the post and used to check its saved
        // note.
        QCOMPARE(saved(maint.integer("Maint_ID"), "Notes").toString(), QString("Banana"));
        // Sorting on Notes needs every memo. Nulls come first and show as empty text, then
        // case-blind order: apple, Banana, the L note, Oil. The appended row stays current.
        QVERIFY(maint.sort("Notes ASC"));
        QStringList notes;
        for (int r = 0; r < maint.recordCount(); ++r)
            notes << maint.valueAt(r, "Notes").toString();
        QCOMPARE(notes, QStringList({"", "apple", "Banana", longNotes, "Oil, two filters"}));
        QCOMPARE(maint.text("Description"), QString("new"));
        QVERIFY(maint.locate("Notes", "apple"));
        QCOMPARE(maint.integer("Maint_ID"), 4);
        // requery keeps the current row; apple's row is Maint_ID 4, the one locate found.
        QVERIFY(maint.requery());
        QCOMPARE(maint.text("Notes"), QString("apple"));
    }

    // A row whose order values changed goes where a full sort would put it, for any order
    // sort() takes; the others keep their order.
    void placeCurrentAsSortWould_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QVariant>("amount");
        QTest::newRow("to the front") << "Location" << 4 << "aaa" << QVariant(1.0);
        QTest::newRow("to the end") << "Location" << 0 << "zzz" << QVariant(1.0);
        QTest::newRow("to the middle") << "Location" << 0 << "Lagoon" << QVariant(1.0);
        QTest::newRow("stays") << "Location" << 2 << "Harbour" << QVariant(1.0);
        QTest::newRow("without regard to case") << "Location" << 4 << "BAY" << QVariant(1.0);
        // Amounts are 9, 20, 20, 30, 40; index 4 (Marina, 40) becomes 20, and a full sort decides
        // where it falls among the two existing 20s.
        QTest::newRow("after its equals") << "Amount" << 4 << "Cove" << QVariant(20.0);
        QTest::newRow("by a second column") << "Amount, Location" << 4 << "Cove" << QVariant(20.0);
        // A null Amount must be placed exactly where a descending sort puts nulls.
        QTest::newRow("null first") << "Amount DESC, Location" << 0 << "Quay" << QVariant();
        QTest::newRow("going down")
            << "Amount DESC, Location DESC" << 1 << "Dock" << QVariant(35.0);
        QTest::newRow("numbers by value") << "Amount" << 0 << "Reef" << QVariant(100.0);
    }
    // Edits the chosen row, posts it, then asks placeCurrent to move only that row, and compares
    // the resulting key order with a full re-sort.
    void placeCurrentAsSortWould()
    {
        QFETCH(QString, order);
        QFETCH(int, row);
        QFETCH(QString, location);
        QFETCH(QVariant, amount);
        m_log.exec("DELETE FROM Fuel");
        m_log.exec("INSERT INTO Fuel (Location, Amount) VALUES ('anchorage', 20), ('Bay', 9), "
                   "('Harbour', 20), ('Marina', 40), ('Wharf', 30)");
        RecordSet fuel(m_log);
        fuel.open("select * from Fuel");
        QVERIFY(fuel.sort(order));
        // moveTo is 1-based, so row + 1 selects the 0-based index.
        fuel.moveTo(row + 1);
        fuel.edit();
        fuel.setValue("Location", location);
        fuel.setValue("Amount", amount);
        fuel.post();
        const QVariant key = fuel.key();
        QSignalSpy moved(&fuel, &RecordSet::rowMoved);
        QVERIFY(fuel.placeCurrent(order));
        QCOMPARE(fuel.key(), key); // still current
        const auto keys = [](const RecordSet& r) {
            QVariantList k;
            for (int i = 0; i < r.recordCount(); ++i)
                k << r.keyAt(i);
            return k;
        };
        const QVariantList placed = keys(fuel);
        // rowMoved fires once if the row changed position and not at all if it stayed, as in
        // "stays".
        QCOMPARE(moved.size(), fuel.recNo() - 1 == row ? 0 : 1);
        QVERIFY(fuel.sort(order));
        QCOMPARE(placed, keys(fuel));
        // An unknown column in the order throws, as sort() does.
        QVERIFY_THROWS_EXCEPTION(LogError, fuel.placeCurrent("Nowhere"));
    }

    // A row changed in the log by other means is read again alone; one deleted there leaves
    // the set; a row being edited is left as the user has it.
    void rereadOneRow()
    {
        m_log.exec("DELETE FROM TripLog");
        const QString longNotes(3000, u'n');
        m_log.exec("INSERT INTO TripLog (Trip_ID, TripTo, Notes) VALUES (1, 'A', 'short'), "
                   "(2, 'B', :n), (3, 'C', NULL)",
                   {{"n", longNotes}});
        RecordSet trips(m_log);
        trips.open("select Trip_ID, TripTo, Notes from TripLog order by Trip_ID");
        trips.moveTo(2);
        QSignalSpy changed(&trips, &RecordSet::rowChanged);
        QSignalSpy current(&trips, &RecordSet::currentChanged);
        m_log.exec("UPDATE TripLog SET TripTo = 'Bee', Notes = Notes || '!' WHERE Trip_ID = 2");
        // Rereading key 2 picks up both the new trip name and the whole long note plus "!". One
        // rowChanged is emitted, and currentChanged too because key 2 is current; an unknown key
        // returns false.
        QVERIFY(trips.rereadRow(2));
        QCOMPARE(trips.text("TripTo"), QString("Bee"));
        QCOMPARE(trips.text("Notes"), longNotes + "!");
        QCOMPARE(changed.size(), 1);
        QCOMPARE(current.size(), 1); // the current row's fields are to be shown again
        QVERIFY(!trips.rereadRow(99));

        // Deleted elsewhere: the row leaves the set and the current row stays the same trip.
        trips.moveTo(3);
        m_log.exec("DELETE FROM TripLog WHERE Trip_ID = 1");
        // Key 1 no longer exists, so the row leaves the set; trip C stays current and moves from
        // position 3 to 2.
        QVERIFY(trips.rereadRow(1));
        QCOMPARE(trips.recordCount(), 2);
        QCOMPARE(trips.text("TripTo"), QString("C"));
        QCOMPARE(trips.recNo(), 2);

        // A row being edited keeps what the user typed.
        trips.edit();
        trips.setValue("TripTo", "typed");
        m_log.exec("UPDATE TripLog SET TripTo = 'elsewhere' WHERE Trip_ID = 3");
        // The row under edit is not reread, so the call returns false and the typed value stays.
        QVERIFY(!trips.rereadRow(3));
        QCOMPARE(trips.text("TripTo"), QString("typed"));
        trips.cancel();
    }

    // Starts from the reset stops, so the autoincrement counter gives the next row key 4.
    void newRowsGetKeyAndDefaults()
    {
        resetFuel();
        RecordSet fuel(m_log);
        fuel.open("select * from Fuel order by Fuel_ID");
        fuel.moveTo(2);
        // insert() puts the new row at the current position 2, pushing anchorage to 3.
        fuel.insert(); // before the current row
        QCOMPARE(fuel.recNo(), 2);
        fuel.setValue("Location", "Harbour");
        fuel.post();
        QCOMPARE(fuel.integer("Fuel_ID"), 4);
        // Archived was never set but reads 0 after the post, so the database default comes back
        // into the set.
        QCOMPARE(fuel.storedValue("Archived"), QVariant(0));
        QCOMPARE(fuel.recordCount(), 4);
        // Removing the new row makes the row after it (anchorage) current and leaves three rows in
        // the database.
        fuel.remove();
        QCOMPARE(fuel.text("Location"), QString("anchorage"));
        QCOMPARE(rowCount(m_log, "Fuel"), 3);
    }
};

HB_TEST_MAIN(RecordSetTest)
#include "tst_recordset.moc"
