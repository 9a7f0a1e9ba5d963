#include "PageFixture.h"

#include "common/ReportPrinter.h"
#include "logdb/LogQuery.h"
#include "nav/CrewList.h"
#include "nav/CruisesDialog.h"
#include "nav/PeopleOnTripDialog.h"
#include "nav/TripPage.h"
#include "nav/TripRules.h"
#include "pages/DateBox.h"
#include "pages/EditBar.h"
#include "pages/LogList.h"
#include "pages/LookupBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeEdit>

#include <tuple>

using namespace hb;
using Answer = Messages::Answer;

namespace {

// A log with "All Cruises", a vessel record and the trip page shown on it.
struct TripFixture : test::PageFixture
{
    TripPage page{context};
    TripFixture()
    {
        insertAllCruises(log, QDate(2026, 1, 1));
        log.exec("UPDATE BoatInfo SET StHrs1 = 100, EndHrs1 = 120, StHrs2 = 90, EndHrs2 = 95");
        page.setTwoEngines(false);
    }
    void press(const char* caption) { page.button(QString::fromLatin1(caption))->click(); }
    void type(QLineEdit* e, const QString& text)
    {
        e->setText(text);
        Q_EMIT e->textEdited(text);
    }
    // A trip typed in through the page.
    void addTrip(const QDate& date, const QTime& start, const QString& to, const QString& fin,
                 const QString& fin2 = {})
    {
        press("New");
        page.tripDateBox()->setDate(date);
        page.endDateBox()->setDate(date);
        page.startTimeBox()->setTime(start);
        page.toBox()->setEditText(to);
        type(page.engHrsFin(), fin);
        if (!fin2.isEmpty())
            type(page.eng2HrsFin(), fin2);
        press("Save");
        QVERIFY(!page.editing());
    }
    // Whether the list holds the trips in the log's one order, as reading them afresh gives.
    bool listedInOrder()
    {
        QSqlQuery q(log.database());
        q.exec("select Trip_ID from TripLog where Archived = False order by TripDate, StartTime, "
               "Trip_ID");
        QVariantList expected, listed;
        while (q.next())
            expected << q.value(0).toLongLong();
        for (int r = 0; r < page.query().recordCount(); ++r)
            listed << page.query().keyAt(r).toLongLong();
        return listed == expected;
    }
    int vessel(const char* column)
    {
        return count(QStringLiteral("select %1 from BoatInfo").arg(QString::fromLatin1(column)));
    }
};

} // namespace

class TripTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hoursRules_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("problem");
        QTest::newRow("fine") << "120"
                              << "125"
                              << "";
        QTest::newRow("equal") << "120"
                               << "120"
                               << "";
        QTest::newRow("empty end") << ""
                                   << ""
                                   << "";
        QTest::newRow("end below start") << "120"
                                         << "100" << EndBelowStart;
        QTest::newRow("not a number") << "12-0"
                                      << "125" << HoursNotNumber;
        QTest::newRow("negative") << "-5"
                                  << "125" << HoursNotNumber;
        QTest::newRow("beyond the vessel record") << "120"
                                                  << "32768" << HoursTooLarge;
        QTest::newRow("largest kept") << "120"
                                      << "32767"
                                      << "";
        // Where the user's locale writes a decimal comma, the fields show "1181,5".
        QTest::newRow("decimal comma") << "1181,5"
                                       << "1181,75"
                                       << "";
        QTest::newRow("decimal comma below start") << "1181,5"
                                                   << "1181,25" << EndBelowStart;
        QTest::newRow("decimal point read too") << "1181.5"
                                                << "1182"
                                                << "";
    }
    void hoursRules()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, problem);
        if (!start.contains(u','))
            QCOMPARE(hoursProblem(start, end), problem);
        QCOMPARE(hoursProblem(start, end, QLocale(QLocale::German)), problem);
    }

    void carryOver_data()
    {
        QTest::addColumn<double>("highest");
        QTest::addColumn<double>("field");
        QTest::addColumn<double>("vessel");
        QTest::addColumn<int>("hours");
        QTest::newRow("log") << 250.4 << 10.0 << 5.0 << 250;
        QTest::newRow("half to even down") << 250.5 << 0.0 << 0.0 << 250;
        QTest::newRow("half to even up") << 251.5 << 0.0 << 0.0 << 252;
        QTest::newRow("field when log is 0") << 0.0 << 30.0 << 5.0 << 30;
        QTest::newRow("vessel when both are 0") << 0.0 << 0.0 << 120.0 << 120;
    }
    void carryOver()
    {
        QFETCH(double, highest);
        QFETCH(double, field);
        QFETCH(double, vessel);
        QFETCH(int, hours);
        QCOMPARE(carryOverHours(highest, field, vessel), hours);
    }

    // Hours keep the decimals typed with the keyboard: 126.5 is never 1265.
    void hoursKeepTheirDecimals()
    {
        TripFixture f;
        f.page.showStep();
        f.press("New");
        QLineEdit* fin = f.page.engHrsFin();
        fin->setFocus();
        fin->selectAll();
        QTest::keyClicks(fin, "126.5");
        QCOMPARE(fin->text(), QString("126.5"));
        f.page.EngHrsFinExit();
        f.press("Save");
        QVERIFY(!f.page.editing());
        QCOMPARE(f.count("select count(*) from TripLog where EngHrsFin = 126.5"), 1);
    }

    // What the user leaves alone on an older log's trip stays as stored: no end date (shown as
    // the start date), no end time (shown as 00:00), a start time with seconds.
    void untouchedFieldsStayAsStored()
    {
        TripFixture f;
        f.log.exec("INSERT INTO TripLog (TripDate, StartTime, EngHrsSt, EngHrsFin, Archived) "
                   "VALUES ('2026-03-01', '09:15:30', 120, 130, 0)");
        f.page.showStep();
        QCOMPARE(f.page.endDateBox()->date(), QDate(2026, 3, 1));
        QCOMPARE(f.page.endTimeBox()->time(), QTime(0, 0));
        f.press("Edit");
        f.page.notesBox()->setPlainText("checked");
        f.press("Save");
        QVERIFY(!f.page.editing());
        QCOMPARE(f.count("select count(*) from TripLog where Notes = 'checked' and "
                         "Trip_EndDate is null and EndTime is null and StartTime = '09:15:30'"),
                 1);
    }

    // Tab goes through the form as it is laid out, start beside end, the cruise among them.
    void tabFollowsTheForm()
    {
        TripFixture f;
        f.page.setTwoEngines(true);
        f.page.showStep();
        f.page.resize(1000, 700);
        f.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.page));
        f.press("New");
        QCoreApplication::processEvents();
        const QStringList expected = {"TripDate", "StartTime", "Trip_EndDate", "EndTime",
                                      "tripFrom", "TripTo",    "CruiseNum",    "EngRPM",
                                      "EngHrsSt", "EngHrsFin", "Eng2HrsSt",    "Eng2HrsFin",
                                      "Notes"};
        const auto field = [&] {
            for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
                if (expected.contains(w->objectName()))
                    return w->objectName();
            }
            return QString();
        };
        // Within a date or a time, Tab first goes through its parts.
        QStringList visited{field()};
        for (int i = 0; i < 40 && visited.size() < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (field() != visited.back())
                visited << field();
        }
        QCOMPARE(visited, expected);
        f.press("Cancel");
    }

    // A trip and the vessel's hours it gives are one write: a failing hours write keeps the
    // trip unsaved and being added; a kill before the commit leaves neither, after it both.
    void tripAndVesselHoursAreOneWrite()
    {
        {
            TripFixture f;
            f.page.showStep();
            f.press("New");
            f.type(f.page.engHrsFin(), "126");
            f.log.exec("ALTER TABLE BoatInfo RENAME COLUMN EndHrs1 TO Gone");
            f.messages.expect(Answer::Ok);
            f.press("Save");
            QVERIFY(f.messages.allAnswered());
            QVERIFY(f.messages.shown().back().text.contains("EndHrs1"));
            QVERIFY(f.page.editing());
            QCOMPARE(f.page.engHrsFin()->text(), QString("126"));
            QCOMPARE(f.count("select count(*) from TripLog"), 0);
            f.log.exec("ALTER TABLE BoatInfo RENAME COLUMN Gone TO EndHrs1");
            f.press("Save"); // the same row, once the record can be written
            QCOMPARE(f.count("select count(*) from TripLog"), 1);
            QCOMPARE(f.vessel("EndHrs1"), 126);
        }
        for (const auto& [mark, trips, hours] :
             {std::tuple{"written", 0, 120}, std::tuple{"saved", 1, 126}}) {
            QTemporaryDir dir;
            const QString path = dir.filePath("Killed.mdb");
            QProcess saver;
            saver.start(QStringLiteral(HB_TRIPSAVER), {path, QString::fromLatin1(mark)});
            QVERIFY(saver.waitForFinished(30000));
            QCOMPARE(saver.exitStatus(), QProcess::CrashExit);
            LogConnection log;
            log.open(path);
            QCOMPARE(scalar(log, "select count(*) from TripLog").toInt(), trips);
            QCOMPARE(scalar(log, "select EndHrs1 from BoatInfo").toInt(), hours);
            QCOMPARE(scalar(log, "pragma integrity_check").toString(), QString("ok"));
        }
    }

    // New, carry-over, two trips on one day, one engine mirrored, vessel hours.
    void tripsAndVesselHours()
    {
        TripFixture f;
        f.log.exec("INSERT INTO CrsLocation (CrsLocation) VALUES ('SOLOMONS'), ('ANNAPOLIS')");
        f.page.showStep();
        // Places are offered in alphabetical order.
        QCOMPARE(f.page.toBox()->itemText(0), QString("ANNAPOLIS"));
        QCOMPARE(f.page.toBox()->itemText(1), QString("SOLOMONS"));
        QCOMPARE(f.page.totalLabel()->text(), QString("Total Trips=0"));
        QVERIFY(!f.page.button("show Watchman")->isEnabled());

        // First trip: today, now, no places, hours from the vessel record.
        f.press("New");
        QCOMPARE(f.page.tripDateBox()->date(), QDate(2026, 6, 15));
        QCOMPARE(f.page.startTimeBox()->time(), QTime(14, 5));
        QCOMPARE(f.page.fromBox()->currentText(), QString());
        QCOMPARE(f.page.engHrsSt()->text(), QString("120"));
        QVERIFY(!f.page.button("Show/Add Trip Guests")->isEnabled()); // no Trip_ID yet
        f.page.toBox()->setEditText("NASSAU");
        f.type(f.page.engHrsFin(), "126");
        f.page.EngHrsFinExit(); // one engine: engine 2 follows
        QCOMPARE(f.page.eng2HrsFin()->text(), QString("126"));
        f.press("Save");
        QVERIFY(!f.page.editing());
        QCOMPARE(f.count("select count(*) from TripLog where TripDate = '2026-06-15' and "
                         "StartTime = '14:05:00' and TripTo = 'NASSAU' and EngHrsFin = 126 and "
                         "Eng2HrsFin = 126 and CruiseNum = 0"),
                 1);
        QCOMPARE(f.vessel("EndHrs1"), 126);
        QCOMPARE(f.vessel("StHrs1"), 120);

        // Second trip the same day, earlier start: it leaves from NASSAU with the highest hours,
        // and lists before the first, which stays the latest trip.
        f.press("New");
        QCOMPARE(f.page.fromBox()->currentText(), QString("NASSAU"));
        QCOMPARE(f.page.engHrsSt()->text(), QString("126"));
        QCOMPARE(f.page.engHrsFin()->text(), QString("126"));
        f.press("Cancel");
        f.addTrip(QDate(2026, 6, 15), QTime(8, 0), "EXUMA", "126");
        QCOMPARE(f.page.query().recordCount(), 2);
        QCOMPARE(f.page.query().text("TripTo"), QString("NASSAU"));
        QVERIFY(f.page.latestTrip());
        QCOMPARE(f.vessel("EndHrs1"), 126);

        // A back-dated trip with lower hours never lowers the vessel's hours.
        f.addTrip(QDate(2026, 5, 1), QTime(9, 0), "BIMINI", "126");
        f.page.query().first();
        f.press("Edit");
        f.type(f.page.engHrsSt(), "110");
        f.type(f.page.engHrsFin(), "112");
        f.press("Save");
        QCOMPARE(f.vessel("EndHrs1"), 126);
        QCOMPARE(f.vessel("StHrs1"), 110);
        QVERIFY(f.page.latestTrip()); // back on the last trip after a save
        QVERIFY(!f.page.button("Set Marker")->isHidden());
        f.page.query().first();
        QVERIFY(!f.page.latestTrip());
        QVERIFY(f.page.button("Set Marker")->isHidden());

        // Hours refused at saving, not only on leaving the field.
        f.page.query().last();
        f.press("Edit");
        f.type(f.page.engHrsFin(), "100");
        f.messages.expect(Answer::Ok, EndBelowStart);
        f.press("Save");
        QVERIFY(f.page.editing());
        // The message box takes the focus from the field: that is not leaving it, so the
        // refusal is not told twice.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(f.page.engHrsFin(), &away);
        QCoreApplication::processEvents();
        f.type(f.page.engHrsFin(), "99999");
        f.messages.expect(Answer::Ok, HoursTooLarge);
        f.press("Save");
        QVERIFY(f.page.editing());
        f.press("Cancel");
        QCOMPARE(f.page.engHrsFin()->text(), QString("126"));
        QVERIFY(f.messages.allAnswered());
    }

    // A saved trip takes its place in the list without the list being read again: corrected to
    // an earlier or a later day, or added with an earlier time.
    void correctionsKeepTheOrder()
    {
        TripFixture f;
        f.page.showStep();
        f.addTrip(QDate(2026, 6, 1), QTime(9, 0), "A", "130");
        f.addTrip(QDate(2026, 6, 3), QTime(9, 0), "B", "140");
        f.addTrip(QDate(2026, 6, 5), QTime(9, 0), "C", "150");
        f.addTrip(QDate(2026, 6, 5), QTime(7, 0), "D", "150");
        QVERIFY(f.listedInOrder());
        QCOMPARE(f.page.query().text("TripTo"), QString("C")); // the latest stays current

        // The latest trip dated back before all others.
        f.press("Edit");
        f.page.tripDateBox()->setDate(QDate(2026, 5, 20));
        f.press("Save");
        QVERIFY(f.listedInOrder());
        QCOMPARE(f.page.query().valueAt(0, "TripTo").toString(), QString("C"));
        QCOMPARE(f.page.query().text("TripTo"), QString("D"));
        QVERIFY(f.page.latestTrip());
        QCOMPARE(f.vessel("StHrs1"), 140); // C started at B's end hours
        QCOMPARE(f.vessel("EndHrs1"), 150);

        // The first trip moved after all others becomes the latest; the list shows it.
        f.page.query().first();
        f.press("Edit");
        f.page.tripDateBox()->setDate(QDate(2026, 6, 9));
        f.type(f.page.engHrsFin(), "155");
        f.press("Save");
        QVERIFY(f.listedInOrder());
        QCOMPARE(f.page.query().text("TripTo"), QString("C"));
        QVERIFY(f.page.latestTrip());
        QCOMPARE(f.vessel("EndHrs1"), 155);
        QCOMPARE(f.page.list().currentIndex().row(), f.page.query().recordCount() - 1);
        QCOMPARE(f.page.toBox()->currentText(), QString("C"));
    }

    // On a log without trips the end hours can be typed before New, and the first trip starts
    // from them; a new trip's end date follows its start date until the user sets it.
    void firstTripOfALog()
    {
        TripFixture f;
        f.page.setTwoEngines(true);
        f.page.showStep();
        QVERIFY(f.page.engHrsSt()->isReadOnly());
        test::type(f.page.engHrsFin(), "300");
        test::type(f.page.eng2HrsFin(), "290");
        f.press("New");
        QCOMPARE(f.page.engHrsSt()->text(), QString("300"));
        QCOMPARE(f.page.eng2HrsSt()->text(), QString("290"));
        f.page.tripDateBox()->setDate(QDate(2026, 6, 2));
        QCOMPARE(f.page.endDateBox()->date(), QDate(2026, 6, 2));
        f.page.endDateBox()->setDate(QDate(2026, 6, 4));
        f.page.tripDateBox()->setDate(QDate(2026, 6, 3));
        QCOMPARE(f.page.endDateBox()->date(), QDate(2026, 6, 4)); // the user's end date stays
        f.press("Save");
        QCOMPARE(f.count("select count(*) from TripLog where TripDate = '2026-06-03' and "
                         "Trip_EndDate = '2026-06-04' and EngHrsSt = 300 and Eng2HrsSt = 290"),
                 1);
        // With trips in the log the end hours are only typed into a trip being edited.
        test::type(f.page.engHrsFin(), "999");
        QCOMPARE(f.page.engHrsFin()->text(), QString("300"));
    }

    // "Set Marker" shows only on the latest trip; the page keeps its place meanwhile, so that
    // nothing moves under the mouse from one trip to the next.
    void setMarkerKeepsItsPlace()
    {
        TripFixture f;
        f.page.showStep();
        f.addTrip(QDate(2026, 6, 1), QTime(9, 0), "A", "130");
        f.addTrip(QDate(2026, 6, 2), QTime(9, 0), "B", "140");
        f.page.resize(1000, 700);
        f.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.page));
        const auto barTop = [&] {
            f.page.layout()->activate();
            return f.page.editBar().mapTo(&f.page, QPoint()).y();
        };
        const int latest = barTop();
        f.page.query().first();
        QVERIFY(f.page.button("Set Marker")->isHidden());
        QCOMPARE(barTop(), latest);
        // Nor is it offered for a trip being added, which has no hours to mark yet.
        f.page.query().last();
        QVERIFY(!f.page.button("Set Marker")->isHidden());
        f.press("New");
        QVERIFY(f.page.button("Set Marker")->isHidden());
        f.press("Cancel");
        QVERIFY(!f.page.button("Set Marker")->isHidden());
    }

    // The engine fuel estimate on the latest trip: fuel used since the marker at the vessel's
    // rate (half of it per engine for two), what is left of the working tank, and the date.
    void fuelEstimate_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<bool>("two");      // a second engine
        QTest::addColumn<double>("marker"); // engine 1's marker; engine 2's is 90
        QTest::addColumn<bool>("dated");
        QTest::addColumn<QString>("used"); // empty: hidden
        QTest::addColumn<QString>("remain");
        QTest::newRow("one engine") << false << false << 120.0 << true << "40"
                                    << "60";
        QTest::newRow("litres") << true << false << 120.0 << true << "40"
                                << "60";
        QTest::newRow("two engines at half rate") << false << true << 120.0 << true << "60"
                                                  << "40";
        QTest::newRow("more used than the tank held") << false << false << 50.0 << true << "180"
                                                      << "-80";
        QTest::newRow("marker never set") << false << false << 120.0 << false << ""
                                          << "";
        QTest::newRow("marker cleared") << false << false << 0.0 << true << ""
                                        << "";
        QTest::newRow("hours below the marker") << false << false << 150.0 << true << ""
                                                << "";
    }
    void fuelEstimate()
    {
        QFETCH(bool, metric);
        QFETCH(bool, two);
        QFETCH(double, marker);
        QFETCH(bool, dated);
        QFETCH(QString, used);
        QFETCH(QString, remain);
        TripFixture f;
        f.host.metricUnits = metric;
        f.log.exec("update BoatInfo set EngFuelUse = 2, EngWorkTank = 100");
        f.page.setTwoEngines(two);
        f.page.showStep();
        // One engine: the trip page keeps engine 2's hours equal to engine 1's.
        f.addTrip(QDate(2026, 6, 1), QTime(9, 0), "A", "130", two ? "120" : "");
        f.addTrip(QDate(2026, 6, 2), QTime(9, 0), "B", "140", two ? "130" : "");
        // Engine 2's marker at 90: with one engine it does not count.
        if (dated)
            f.logs.vessel().setEngineMarkers(marker, 90, QDate(2026, 5, 30), "5/30/2026");
        else
            f.log.exec("update BoatInfo set EngMarkr = :m, Eng2Markr = :m", {{":m", marker}});
        f.page.showStep();
        auto* estimate = f.page.findChild<QWidget*>("FuelEstimate");
        auto label = [&](const char* name) { return f.page.findChild<QLabel*>(name)->text(); };
        QCOMPARE(!estimate->isHidden(), !used.isEmpty());
        if (used.isEmpty())
            return;
        const QString unit = metric ? "Lit" : "Gal";
        QCOMPARE(label("UsedCaption"), QString("Approx. %1 Used = ").arg(unit));
        QCOMPARE(label("FuelUsed"), used);
        QCOMPARE(label("RemainCaption"), QString("Approx. %1 Remain = ").arg(unit));
        QCOMPARE(label("FuelRemain"), remain);
        QCOMPARE(label("MarkerSince"), QString("Since - 5/30/2026"));
        // Not on a trip other than the latest, nor on one being added.
        f.page.query().first();
        QVERIFY(estimate->isHidden());
        f.page.query().last();
        QVERIFY(!estimate->isHidden());
        f.press("New");
        QVERIFY(estimate->isHidden());
        f.press("Cancel");
        QVERIFY(!estimate->isHidden());
    }

    // "Set Marker" on the latest trip asks twice, then marks both engines' ending hours and the
    // trip's end date.
    void setMarkerFromTheTrip()
    {
        TripFixture f;
        f.log.exec("update BoatInfo set EngFuelUse = 2, EngWorkTank = 100");
        f.page.showStep();
        f.addTrip(QDate(2026, 6, 1), QTime(9, 0), "A", "130");
        f.messages.expect(Answer::No, TripPage::MarkerFromTripQuestion);
        f.press("Set Marker");
        QCOMPARE(f.logs.vessel().marker(Machine::Engine1), 0.0);
        f.messages.expect(Answer::Yes, TripPage::MarkerFromTripQuestion);
        f.messages.expect(Answer::No,
                          "The current Trip Log engine hours (130) will\r\nbe used in future Trip "
                          "Log fuel consumption calculations.\r\nIs this OK?");
        f.press("Set Marker");
        QCOMPARE(f.logs.vessel().marker(Machine::Engine1), 0.0);
        f.messages.expect(Answer::Yes);
        f.messages.expect(Answer::Yes);
        f.press("Set Marker");
        QVERIFY(f.messages.allAnswered());
        QCOMPARE(f.logs.vessel().marker(Machine::Engine1), 130.0);
        QCOMPARE(f.logs.vessel().marker(Machine::Engine2), 130.0); // one engine: engine 1's
        QCOMPARE(f.logs.vessel().engineMarkerDate(), QDate(2026, 6, 1));
        QCOMPARE(f.settings.IniRead("MarkerDates", "EngMkrDate", {}), QString("6/1/2026"));
        // The estimate starts from it at once.
        QVERIFY(!f.page.findChild<QWidget*>("FuelEstimate")->isHidden());
        QCOMPARE(f.page.findChild<QLabel*>("FuelUsed")->text(), QString("0"));
    }

    void twoEngines()
    {
        TripFixture f;
        f.page.setTwoEngines(true);
        f.page.showStep();
        f.press("New");
        QCOMPARE(f.page.eng2HrsSt()->text(), QString("95"));
        f.type(f.page.eng2HrsFin(), "97");
        f.type(f.page.engHrsFin(), "123");
        QVERIFY(f.page.EngHrsFinExit());
        QCOMPARE(f.page.eng2HrsFin()->text(), QString("97")); // not overwritten
        f.type(f.page.eng2HrsFin(), "90");
        f.messages.expect(Answer::Ok, EndBelowStart);
        QVERIFY(!f.page.Eng2HrsFinExit());
        f.type(f.page.eng2HrsFin(), "97");
        f.press("Save");
        QCOMPARE(f.count("select count(*) from TripLog where EngHrsFin = 123 and Eng2HrsFin = 97"),
                 1);
        QCOMPARE(f.vessel("EndHrs2"), 97);
        QCOMPARE(f.vessel("EndHrs1"), 123);
    }

    // The cruise filter, an archived cruise kept, the vessel hours from the whole log.
    void cruises()
    {
        TripFixture f;
        f.log.exec("INSERT INTO Cruises (CruiseName, CruiseNum, Archived) VALUES ('OLD', 1, 1), "
                   "('SPRING', 2, 0), ('EMPTY', 3, 0)");
        f.log.exec("INSERT INTO TripLog (TripDate, CruiseNum, EngHrsSt, EngHrsFin, TripTo, "
                   "Archived) VALUES ('2026-03-01', 1, 120, 130, 'A', 0), ('2026-04-01', 2, 130, "
                   "140, 'B', 0), ('2026-05-01', 0, 140, 150, 'NASSAU', 0)");
        f.page.showStep();
        QCOMPARE(f.page.cruiseBox()->count(), 3); // the archived cruise has no entry
        QCOMPARE(f.page.cruiseBox()->itemText(1), QString("SPRING"));

        f.page.CruiseDropDwnChange(1);
        QCOMPARE(f.page.query().recordCount(), 1);
        QVERIFY(!f.page.wholeLog());
        QVERIFY(!f.page.latestTrip());
        QVERIFY(f.page.button("Set Marker")->isHidden());
        // Saving under a filter: the vessel's hours still come from the latest trip of all.
        f.press("Edit");
        f.type(f.page.engHrsFin(), "141");
        f.press("Save");
        QCOMPARE(f.vessel("EndHrs1"), 150);
        QVERIFY(f.page.wholeLog());
        QCOMPARE(f.page.query().recordCount(), 3);
        QCOMPARE(f.page.cruiseBox()->currentText(), QString("All Cruises")); // as the list is

        // A cruise without trips keeps its entry chosen.
        f.page.CruiseDropDwnChange(2);
        QVERIFY(f.page.query().isEmpty());
        QCOMPARE(f.page.cruiseBox()->currentText(), QString("EMPTY"));
        // New under a filter belongs to that cruise, and leaves from where the latest trip of
        // the log arrived although the cruise has no trips yet.
        f.press("New");
        QCOMPARE(f.page.fromBox()->currentText(), QString("NASSAU"));
        f.press("Cancel");
        f.addTrip(QDate(2026, 6, 1), QTime(9, 0), "KEY WEST", "155");
        QCOMPARE(f.count("select CruiseNum from TripLog where TripTo = 'KEY WEST'"), 3);

        // A trip of the archived cruise keeps it when saved.
        f.page.CruiseDropDwnChange(0);
        QVERIFY(f.page.query().locate("CruiseNum", 1));
        QCOMPARE(f.page.cruiseBox()->currentIndex(), -1);
        f.press("Edit");
        f.page.notesBox()->setPlainText("corrected");
        f.press("Save");
        QCOMPARE(f.count("select CruiseNum from TripLog where Notes = 'corrected'"), 1);

        // A cruise renamed while the list is filtered: the whole log again, the new name in
        // the box, which reads "All Cruises".
        f.page.CruiseDropDwnChange(1);
        f.page.runDialog = [](QDialog& d) {
            auto& cruises = static_cast<CruisesDialog&>(d);
            QVERIFY(cruises.cruises().locate("CruiseNum", 2));
            cruises.button("Edit")->click();
            cruises.nameBox()->setText("SPRING 26");
            Q_EMIT cruises.nameBox()->textEdited("SPRING 26");
            cruises.button("Save")->click();
        };
        f.press("Enter Cruise Info");
        QVERIFY(f.page.wholeLog());
        QCOMPARE(f.page.query().recordCount(), 4);
        QCOMPARE(f.page.cruiseBox()->itemText(1), QString("SPRING 26"));
        QCOMPARE(f.page.cruiseBox()->currentText(), QString("All Cruises"));
    }

    // A search ends the cruise filter: after "Cancel Search" the list is the whole log, the
    // latest trip is latest again and a new trip belongs to no cruise. Results come in the one
    // order of trips, two on one day included.
    void searchEndsTheCruiseFilter()
    {
        TripFixture f;
        f.log.exec("INSERT INTO Cruises (CruiseName, CruiseNum, Archived) VALUES ('SPRING', 2, 0)");
        f.log.exec("INSERT INTO TripLog (TripDate, StartTime, CruiseNum, EngHrsSt, EngHrsFin, "
                   "TripTo, Archived) VALUES ('2026-04-01', '15:00:00', 2, 130, 140, 'BAY', 0), "
                   "('2026-04-01', '08:00:00', 2, 120, 130, 'BAY', 0), ('2026-05-01', '09:00:00', "
                   "0, 140, 150, 'NASSAU', 0)");
        f.page.showStep();
        f.page.CruiseDropDwnChange(1);
        QCOMPARE(f.page.query().recordCount(), 2);

        f.search.answers.push_back(test::criteria({"", "BAY"}));
        f.messages.expect(Answer::Ok);
        f.page.search();
        QCOMPARE(f.page.query().recordCount(), 2);
        QCOMPARE(f.page.query().keyAt(0).toLongLong(), 2); // 08:00 before 15:00
        f.messages.expect(Answer::Ok);
        f.page.cancelSearch();

        QCOMPARE(f.page.query().recordCount(), 3);
        QVERIFY(f.page.wholeLog());
        f.page.query().last();
        QVERIFY(f.page.latestTrip());
        f.addTrip(QDate(2026, 6, 1), QTime(9, 0), "KEY WEST", "155");
        QCOMPARE(f.count("select CruiseNum from TripLog where TripTo = 'KEY WEST'"), 0);
        QVERIFY(f.messages.allAnswered());
    }

    void deleteQuestions()
    {
        TripFixture f;
        f.page.showStep();
        f.addTrip(QDate(2026, 6, 1), QTime(9, 0), "A", "130");
        f.addTrip(QDate(2026, 6, 2), QTime(9, 0), "B", "140");
        // Not the latest: two questions; No on the first keeps the trip.
        f.page.query().first();
        f.messages.expect(Answer::No, TripPage::OtherThanLastQuestion);
        f.press("Delete");
        QCOMPARE(f.page.query().recordCount(), 2);
        // The latest: one question; the vessel hours follow the trips left.
        f.page.query().last();
        f.messages.expect(Answer::Yes, LogPage::DeleteQuestion);
        f.press("Delete");
        QCOMPARE(f.page.query().recordCount(), 1);
        QCOMPARE(f.vessel("EndHrs1"), 130);
        QVERIFY(f.messages.allAnswered());
    }

    // Lines for the latest trip: queued while a trip is edited, written after; never into a
    // trip a search shows.
    void noteAppend()
    {
        TripFixture f;
        f.page.showStep();
        TripNotes& notes = f.page.notes();
        QCOMPARE(notes.append("nothing to write into"), TripNotes::Outcome::NoTrip);
        QStringList lost;
        QObject::connect(&notes, &TripNotes::notWritten,
                         [&](const QStringList& lines, const QString&) { lost << lines; });
        // Adding the first trip of the log: a line waits. Cancelled, there is no trip for it:
        // it is handed back at once, not kept to land in some later trip.
        f.press("New");
        QCOMPARE(notes.append("09:00 first fix"), TripNotes::Outcome::Queued);
        f.press("Cancel");
        QCoreApplication::processEvents();
        QCOMPARE(lost, QStringList{"09:00 first fix"});
        QVERIFY(notes.queued().isEmpty());
        // Saved, the trip just added takes the line.
        f.press("New");
        QCOMPARE(notes.append("09:05 under way"), TripNotes::Outcome::Queued);
        f.type(f.page.engHrsFin(), "121");
        f.press("Save");
        QCoreApplication::processEvents();
        QCOMPARE(f.count("select count(*) from TripLog where Notes = '09:05 under way'"), 1);
        f.page.query().last();
        f.messages.expect(Answer::Yes, LogPage::DeleteQuestion);
        f.press("Delete");
        f.addTrip(QDate(2026, 6, 1), QTime(9, 0), "A", "130");
        f.addTrip(QDate(2026, 6, 2), QTime(9, 0), "B", "140");

        // Editing the first trip: the line waits; cancelling keeps nothing of the edit.
        f.page.query().first();
        f.press("Edit");
        f.page.notesBox()->setPlainText("half typed");
        QCOMPARE(notes.append("12:00 48 07.04 N"), TripNotes::Outcome::Queued);
        QCOMPARE(f.count("select count(*) from TripLog where Notes like '%12:00%'"), 0);
        f.press("Cancel");
        QCoreApplication::processEvents();
        QCOMPARE(f.count("select count(*) from TripLog where TripTo = 'B' and Notes = "
                         "'12:00 48 07.04 N'"),
                 1);
        QCOMPARE(f.count("select count(*) from TripLog where Notes like '%half%'"), 0);

        // Browsing the latest trip, the notes box shows a line as soon as it is written.
        f.page.query().last();
        QCOMPARE(notes.append("12:30 48 08.00 N"), TripNotes::Outcome::Written);
        QCOMPARE(f.page.notesBox()->toPlainText(), QString("12:00 48 07.04 N\n12:30 48 08.00 N"));
        QVERIFY(f.listedInOrder());

        // While a search shows only the first trip, a line still goes to the latest of all.
        f.search.answers.push_back(test::criteria({"A"}));
        f.messages.expect(Answer::Ok);
        f.page.search();
        QVERIFY(f.page.searchShown());
        QVERIFY(!f.page.wholeLog());
        QCOMPARE(f.page.query().recordCount(), 1);
        QCOMPARE(notes.append("13:00"), TripNotes::Outcome::Written);
        QCOMPARE(f.count("select count(*) from TripLog where TripTo = 'B' and Notes like "
                         "'%' || char(13, 10) || '13:00'"),
                 1);
        QCOMPARE(f.count("select count(*) from TripLog where TripTo = 'A' and Notes is not null"),
                 0);
    }

    void cruisesDialog()
    {
        test::PageFixture f;
        insertAllCruises(f.log, QDate(2026, 1, 1));
        f.log.exec("INSERT INTO Cruises (CruiseName, CruiseNum, Archived) VALUES ('X', 5, 1)");
        CruisesDialog d(f.app);
        int saved = 0;
        QObject::connect(&d, &CruisesDialog::cruiseSaved, [&] { ++saved; });
        // "All Cruises" stays as it is.
        f.messages.expect(Answer::Ok, CruisesDialog::AllCruisesRefused);
        d.button("Edit")->click();
        QCOMPARE(d.cruises().state(), RecordSet::State::Browse);
        // A new cruise takes the number after the highest, not the row count.
        d.button("New")->click();
        d.nameBox()->setText("BAHAMAS");
        Q_EMIT d.nameBox()->textEdited("BAHAMAS");
        d.startBox()->setDate(QDate(2026, 3, 1));
        d.button("Save")->click();
        QCOMPARE(f.count("select CruiseNum from Cruises where CruiseName = 'BAHAMAS' and "
                         "BegDate = '2026-03-01'"),
                 6);
        // Renaming keeps the number.
        d.button("Edit")->click();
        d.nameBox()->setText("BAHAMAS 26");
        Q_EMIT d.nameBox()->textEdited("BAHAMAS 26");
        d.button("Save")->click();
        QCOMPARE(f.count("select CruiseNum from Cruises where CruiseName = 'BAHAMAS 26'"), 6);
        QCOMPARE(saved, 2);
        // No cruise without a name.
        d.button("New")->click();
        f.messages.expect(Answer::Ok, CruisesDialog::NameMissing);
        d.button("Save")->click();
        QCOMPARE(d.cruises().state(), RecordSet::State::Insert);
        // Escape with a cruise being added asks; Yes saves it.
        d.nameBox()->setText("WINTER");
        Q_EMIT d.nameBox()->textEdited("WINTER");
        f.messages.expect(Answer::Yes, "Would you like to Save any changes you have made?");
        d.reject();
        QCOMPARE(f.count("select count(*) from Cruises where CruiseName = 'WINTER'"), 1);
        QVERIFY(f.messages.allAnswered());
    }

    // "Crew List.." prints the crew list of the trip shown, never of a trip not yet saved.
    void crewListOfTheCurrentTrip()
    {
        struct RecordingPrinter : ReportPrinter
        {
            QStringList reports;
            QVariantMap params;
            void printReport(const QString& report, const QString&,
                             const QVariantMap& bound) override
            {
                reports << report;
                params = bound;
            }
            void printLines(const QString&, const QStringList&) override {}
        } printer;
        TripFixture f;
        f.app.reports = &printer;
        f.page.showStep();
        f.addTrip(QDate(2026, 6, 1), QTime(9, 0), "VIGO", "121");
        f.addTrip(QDate(2026, 6, 5), QTime(9, 0), "BREST", "125");
        f.page.query().moveTo(1);
        f.press("Crew List..");
        QCOMPARE(printer.reports, QStringList{QLatin1String(CrewListReport)});
        QCOMPARE(printer.params.value(":theTrip").toLongLong(), f.page.query().key().toLongLong());
        QCOMPARE(f.page.query().text("TripTo"), QString("VIGO"));
        f.press("New");
        f.press("Crew List..");
        QCOMPARE(printer.reports.size(), 1);
    }

    void peopleOnTrip()
    {
        test::PageFixture f;
        f.log.exec("INSERT INTO TripLog (TripDate) VALUES ('2026-06-01')");
        f.log.exec("INSERT INTO Contact (Name, ContType, Date5, Archived) VALUES "
                   "('ANN', 3, '2030-01-31', 0), ('BOB', 3, NULL, 0), ('CID', 3, NULL, 1), "
                   "('DAN', 2, NULL, 0), ('EVE', 3, NULL, 0)");
        f.log.exec("UPDATE Contact SET Passport = 'P123', Nation = 'Danish', PassCntry = 'Aarhus' "
                   "WHERE Name = 'ANN'");
        PeopleOnTripDialog crew(f.app, 1, 3, QDate(2026, 6, 1), "A", "B");
        QCOMPARE(crew.available().recordCount(), 4);
        // The trip is shown as the trip page gave it, never typed into; Tab passes it by.
        auto* from = crew.findChild<QLineEdit*>("tripFrom");
        QCOMPARE(from->text(), QString("A"));
        QCOMPARE(from->accessibleName(), QString("Trip From"));
        QVERIFY(from->isReadOnly());
        QCOMPARE(from->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(from->palette().color(QPalette::Base), from->palette().color(QPalette::Window));
        QCOMPARE(crew.findChild<QLineEdit*>("TripTo")->text(), QString("B"));
        auto* date = crew.findChild<DateBox*>("TripDate");
        QCOMPARE(date->dateOrNone(), QDate(2026, 6, 1));
        QVERIFY(!date->isEnabled());
        // The warning names the dialog's own list and button.
        f.messages.expect(Answer::Ok, "To add a Guest or Crew member to this trip you must first "
                                      "select a name from the \"All Crew in Crew Log\" list "
                                      "before clicking the \"Add Person\" button!");
        crew.button("Add Person")->click();
        // Two chosen: the later in the list is added, passport expiry included.
        QItemSelectionModel* sel = crew.availableList()->selectionModel();
        const auto rowOf = [&](int r) { return crew.availableList()->model()->index(r, 0); };
        sel->select(rowOf(1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        sel->select(rowOf(0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        crew.button("Add Person")->click();
        QCOMPARE(crew.button("Add Person")->isEnabled(), false);
        crew.button("Save Person")->click();
        QCOMPARE(f.count("select count(*) from TripCrews where Trips_ID = 1 and Name = 'BOB'"), 1);
        sel->clearSelection();
        sel->select(rowOf(0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        crew.button("Add Person")->click();
        crew.button("Save Person")->click();
        QCOMPARE(f.count("select count(*) from TripCrews where Name = 'ANN' and "
                         "PassExpDate = '2030-01-31' and PassportNum = 'P123' and "
                         "Nationality = 'Danish' and PassPlace = 'Aarhus'"),
                 1);
        // Add All Crew: the rest, without archived crew or those aboard.
        crew.button("Add All Crew")->click();
        QCOMPARE(f.count("select count(*) from TripCrews where Trips_ID = 1"), 3);
        QCOMPARE(f.count("select count(*) from TripCrews where Name = 'EVE'"), 1);

        PeopleOnTripDialog guests(f.app, 1, 2, QDate(2026, 6, 1), "A", "B");
        QVERIFY(guests.button("Add All Crew")->isHidden());
        QCOMPARE(guests.available().recordCount(), 1);
        QVERIFY(f.messages.allAnswered());
    }
};

QTEST_MAIN(TripTest)
#include "tst_trip.moc"
