/*
 * Checks services the logs share, each slot on a fresh PageFixture whose log database and settings
 * file it writes and then reads back with SQL or IniRead. The slots cover vessel markers, where
 * hours live in the record and dates also in the settings, machine totals written into one trip,
 * and machine hours that include starting hours and a run still going. They also cover HHMM time
 * conversion, the fuel expense hand-off and contact lists by kind. Each data-driven slot pairs a
 * _data method that adds rows with the slot of the same name that fetches them.
 */
#include "PageFixture.h"

#include "expenses/ExpenseBook.h"
#include "machinery/UsageTime.h"
#include "records/Contacts.h"
#include "services/LogServices.h"

#include <QtTest>

using namespace hb;
using namespace hb::test;

// What the logs offer each other, on a real log file and settings file.
class ServicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markersKeepHoursInTheRecordAndDatesInTheSettings()
    {
        PageFixture f;
        VesselRecord& vessel = f.logs.vessel();
        // A fresh fixture has no engine marker date, so the later comparisons see only what this
        // test sets.
        QVERIFY(!vessel.engineMarkerDate().isValid()); // never set
        // Each setter takes the hours, the day as a QDate and the day as text; the text is what
        // lands in the settings, as the IniRead checks below show.
        vessel.setEngineMarkers(1200, 1190, QDate(2026, 6, 1), "6/1/2026");
        vessel.setMarkerOn(Machine::Generator2, 310.5, QDate(2026, 6, 2), "6/2/2026");
        vessel.setMarker(Machine::WaterMaker, 44); // no date: the date stays as it was
        QCOMPARE(vessel.marker(Machine::Engine1), 1200.0);
        QCOMPARE(vessel.marker(Machine::Engine2), 1190.0);
        QCOMPARE(vessel.marker(Machine::Generator2), 310.5);
        // The engines' date is the log's; the settings keep it too, for older versions.
        QCOMPARE(vessel.engineMarkerDate(), QDate(2026, 6, 1));
        // The settings hold the date text exactly as it was passed in, not a reformatted QDate.
        QCOMPARE(f.settings.IniRead("MarkerDates", "EngMkrDate", {}), QString("6/1/2026"));
        QCOMPARE(f.settings.IniRead("MarkerDates", "Gen2MkrDt", {}), QString("6/2/2026"));
        // markerDay gives the QDate and markerDate the stored text; the water maker got no date,
        // so its text is empty.
        QCOMPARE(vessel.markerDay(Machine::Generator2), QDate(2026, 6, 2));
        QCOMPARE(vessel.markerDate(Machine::WaterMaker), QString());

        // Clearing clears every marker, the second engine's too, and leaves the dates.
        vessel.clearMarkers();
        // All five machines must read zero, the second engine included.
        for (Machine m : {Machine::Engine1, Machine::Engine2, Machine::Generator1,
                          Machine::Generator2, Machine::WaterMaker})
            QCOMPARE(vessel.marker(m), 0.0);
        QCOMPARE(vessel.engineMarkerDate(), QDate(2026, 6, 1));
        QCOMPARE(vessel.markerDate(Machine::Generator2), QString("6/2/2026"));
    }

    void machineTotalsGoIntoTheLatestTripOnly()
    {
        PageFixture f;
        TripLog& trips = f.logs.trips();
        // With no trip row there is nowhere to write, so the call reports false.
        QVERIFY(!trips.writeMachineTotals(12, 3)); // no trip yet
        // The later date is inserted first and so gets the lower Trip_ID: a choice by highest row
        // id would hit the wrong trip.
        for (int day : {2, 1})
            f.log.exec("insert into TripLog (TripDate, StartTime, Archived) values (:d, :t, 0)",
                       {{":d", QDate(2026, 6, day)}, {":t", QTime(9, 0)}});
        // A std::nullopt total leaves that column as it is: after both calls the same row holds
        // 1502 generator hours and 40 watermaker hours.
        QVERIFY(trips.writeMachineTotals(1502, std::nullopt));
        QVERIFY(trips.writeMachineTotals(std::nullopt, 40));
        QCOMPARE(
            f.count("select count(*) from TripLog where GenTotHrs = 1502 and WMTotHrs = 40 and "
                    "TripDate = :d",
                    {{":d", QDate(2026, 6, 2)}}),
            1);
        // The older trip is untouched, and its generator total is still null.
        QCOMPARE(f.count("select count(*) from TripLog where GenTotHrs is null"), 1);
    }

    // Starting hours count in a machine's hours, and a run without a stop date counts up to
    // now, also one started at midnight (HHMM 0).
    void machineHoursCountStartingHoursAndARunInProgress_data()
    {
        QTest::addColumn<int>("startHhmm");
        QTest::addColumn<double>("expected");
        // The clock stands at 15 June 2026 14:05.
        QTest::newRow("started at noon") << 1200 << 1500.0 + 2 + 5.0 / 60;
        QTest::newRow("started at midnight") << 0 << 1500.0 + 14 + 5.0 / 60;
        // -1 binds a null start time, so the open run adds nothing and only the starting hours
        // count.
        QTest::newRow("begun, not started") << -1 << 1500.0;
    }
    void machineHoursCountStartingHoursAndARunInProgress()
    {
        QFETCH(int, startHhmm);
        QFETCH(double, expected);
        PageFixture f;
        // The first row holds the starting hours on generator set 1: stopped, with equal start and
        // end times and a TotTime of 1500.
        f.log.exec("insert into GenUse (GenDt, TimeSt, TimeEnd, GenStopDate, TotTime, Archived, "
                   "GenSet) values (:d, 1200, 1200, :d, 1500, 0, 1)",
                   {{":d", QDate(2026, 1, 1)}});
        // The second row has no end time or stop date, so it counts as still running.
        f.log.exec(
            "insert into GenUse (GenDt, TimeSt, Archived, GenSet) values (:d, :t, 0, 1)",
            {{":d", QDate(2026, 6, 15)}, {":t", startHhmm < 0 ? QVariant() : QVariant(startHhmm)}});
        // Fractional hours such as 5/60 are not exact in a double, so the result is compared with
        // a tolerance.
        QVERIFY(qAbs(f.logs.machineHours(Machine::Generator1) - expected) < 1e-9);
        // Both rows carry GenSet 1, so the second generator has no hours.
        QCOMPARE(f.logs.machineHours(Machine::Generator2), 0.0);
    }

    void hhmmTimes_data()
    {
        // HHMM packs a time as hours times 100 plus minutes, so 1430 is 14:30; minutes over 59,
        // hours over 23 and negative values have no time.
        QTest::addColumn<int>("hhmm");
        QTest::addColumn<QTime>("time");
        QTest::newRow("midnight") << 0 << QTime(0, 0);
        QTest::newRow("afternoon") << 1430 << QTime(14, 30);
        QTest::newRow("last minute") << 2359 << QTime(23, 59);
        QTest::newRow("minutes over 59") << 1260 << QTime();
        QTest::newRow("hours over 23") << 2400 << QTime();
        QTest::newRow("negative") << -5 << QTime();
    }
    void hhmmTimes()
    {
        QFETCH(int, hhmm);
        QFETCH(QTime, time);
        // An invalid HHMM gives std::nullopt, which the comparison maps to a null QTime.
        const std::optional<QTime> read = timeFromHhmm(hhmm);
        QCOMPARE(read.value_or(QTime()), time);
        // A valid time must convert back to the same HHMM.
        if (read)
            QCOMPARE(hhmmFromTime(*read), hhmm);
    }

    void expenseHandOffAddsOnePayment()
    {
        PageFixture f;
        // A zero amount offers no hand-off; a single unit already does.
        QVERIFY(!offersHandOff(Money()));
        QVERIFY(offersHandOff(Money::fromUnits(1)));
        const qint64 id =
            f.logs.addExpense(fuelHandOff(QDate(2026, 6, 14), "Falmouth", *Money::parse("123.45")));
        QVERIFY(id > 0);
        // Amounts are stored in ten-thousandths, so 123.45 becomes 1234500; the hand-off records a
        // cash fuel payment to the place given, with no income amount.
        QCOMPARE(
            f.count("select count(*) from Expenses where Expense_ID = :id and ExpCat = 'FUEL' and "
                    "ExpType = 'CASH' and ExpPay = 'Falmouth' and ExpPayAmt = 1234500 and "
                    "ExpIncAmt is null",
                    {{":id", id}}),
            1);
    }

    void contactsOfAKind()
    {
        PageFixture f;
        f.logs.addContact(ContactKind::Crew, "Ann");
        f.logs.addContact(ContactKind::Guests, "Bob");
        f.logs.addContact(ContactKind::Crew, "Cy");
        // Only crew names come back, in the order shown, with the guest left out.
        QCOMPARE(f.logs.contactNames({ContactKind::Crew}), QStringList({"Ann", "Cy"}));
        // contactsOfKind yields SQL text and named parameters; the test prepares and binds them
        // itself to show that they run on their own and give the same names.
        const ContactRows crew = contactsOfKind(ContactKind::Crew);
        QSqlQuery q(f.log.database());
        q.prepare(crew.sql);
        for (auto it = crew.params.cbegin(); it != crew.params.cend(); ++it)
            q.bindValue(it.key(), it.value());
        QVERIFY(q.exec());
        QStringList names;
        while (q.next())
            names << q.value("Name").toString();
        QCOMPARE(names, QStringList({"Ann", "Cy"}));
    }
};

HB_TEST_MAIN(ServicesTest)
#include "tst_services.moc"
