/*
 * Tests the machinery usage rules as plain functions: run lengths, direct entry, fuel and water
 * estimates, marker sums, monthly hours and runs left running. It also drives the Usage Log dialog
 * for the generator and the watermaker on the log database and settings from PageFixture. The
 * helpers in the anonymous namespace write GenUse, WMUse and TripLog rows straight into the log,
 * so a test must add its rows before it builds the dialog, which reads the tables when
 * constructed. Each expected message is queued with its answer before the action that shows it,
 * and allAnswered checks that every queued answer was used. The fixture's clock fixes "now" for
 * starts, stops and running totals.
 */
#include "PageFixture.h"

#include "logdb/RecordSet.h"
#include "machinery/DirectEntryDialog.h"
#include "machinery/StartingHours.h"
#include "machinery/UsageChart.h"
#include "machinery/UsageDialog.h"
#include "machinery/UsageRules.h"
#include "nav/TripRules.h"
#include "pages/DateBox.h"
#include "pages/EditBar.h"
#include "pages/LogList.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimeZone>
#include <QtTest>

using namespace hb;
using namespace hb::test;

namespace {

using Answer = Messages::Answer;

// Inserts one unarchived run. TimeSt and TimeEnd are hhmm integers, so 1400 is 14:00, matching the
// hour * 100 + minute check in aRunStartedAndStopped. A starting-hours row is written as a run
// from 12:00 to 12:00 on one day, with its hours in TotTime.
void addRun(PageFixture& f, const char* table, const QDate& start, int timeSt, const QDate& stop,
            int timeEnd, double hours, int set = 1)
{
    // Only the exact name "GenUse" selects the generator columns; any other table gets the WMDt
    // and WMStopDate columns and no set.
    const bool gen = QByteArray(table) == "GenUse";
    // %4 and %5 add the GenSet column and its value together, so columns and values stay paired.
    // For example, set 2 gives ", GenSet" and ", 2", while the watermaker gets two empty strings.
    f.log.exec(QStringLiteral("insert into %1 (%2, TimeSt, TimeEnd, %3, TotTime, Archived%4) "
                              "values (:d, :s, :e, :sd, :h, 0%5)")
                   .arg(QString::fromLatin1(table), gen ? "GenDt" : "WMDt",
                        gen ? "GenStopDate" : "WMStopDate", gen ? ", GenSet" : "",
                        gen ? QStringLiteral(", %1").arg(set) : QString()),
               {{":d", start}, {":s", timeSt}, {":e", timeEnd}, {":sd", stop}, {":h", hours}});
}

void addTrip(PageFixture& f)
{
    // One unarchived trip on 1 June 2026 at 09:00, so the dialog has a latest trip to write
    // GenTotHrs to.
    f.log.exec("insert into TripLog (TripDate, StartTime, Archived) values (:d, :t, 0)",
               {{":d", QDate(2026, 6, 1)}, {":t", QTime(9, 0)}});
}

// Reads one column of the trip with the latest TripDate. With no trips it returns an invalid
// QVariant, and toInt on that gives 0.
QVariant tripTotal(PageFixture& f, const char* column)
{
    QSqlQuery q(f.log.database());
    q.exec(QStringLiteral("select %1 from TripLog order by TripDate desc limit 1")
               .arg(QString::fromLatin1(column)));
    return q.next() ? q.value(0) : QVariant();
}

// Checks that the button is shown before clicking, so a test cannot act through a button the
// dialog hides. QVERIFY returns only from this helper; the failure is still recorded and the
// calling test keeps running.
void click(EditBar* bar, EditBar::Button b)
{
    QVERIFY(!bar->button(b)->isHidden());
    bar->button(b)->click();
}

} // namespace

// The usage rules and the "Usage Log" dialog on a real log and settings file.
class UsageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runLengths_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("stop");
        QTest::addColumn<double>("hours");
        QTest::addColumn<int>("check");
        const QDate d(2026, 6, 15);
        QTest::newRow("over midnight")
            << QDateTime(d, QTime(23, 30)) << QDateTime(d.addDays(1), QTime(1, 15)) << 1.75
            << int(RunLength::Fine);
        QTest::newRow("started at midnight")
            << QDateTime(d, QTime(0, 0)) << QDateTime(d, QTime(2, 0)) << 2.0
            << int(RunLength::Fine);
        QTest::newRow("stopped at midnight")
            << QDateTime(d, QTime(22, 0)) << QDateTime(d.addDays(1), QTime(0, 0)) << 2.0
            << int(RunLength::Fine);
        // The 59 seconds are dropped, so 09:00 to 09:59:59 counts as 59 minutes, or 59/60 hours.
        QTest::newRow("seconds dropped")
            << QDateTime(d, QTime(9, 0)) << QDateTime(d, QTime(9, 59, 59)) << 59.0 / 60
            << int(RunLength::Fine);
        // A stop before the start is flagged, with 0 hours rather than a negative length.
        QTest::newRow("stop before start")
            << QDateTime(d, QTime(12, 0)) << QDateTime(d, QTime(11, 0)) << 0.0
            << int(RunLength::StopBeforeStart);
        // Exactly 48 hours is still Fine; the next row, one minute longer, is Long, so the limit
        // is strictly above 48.
        QTest::newRow("48 hours is not long")
            << QDateTime(d, QTime(8, 0)) << QDateTime(d.addDays(2), QTime(8, 0)) << 48.0
            << int(RunLength::Fine);
        QTest::newRow("over 48 hours")
            << QDateTime(d, QTime(8, 0)) << QDateTime(d.addDays(2), QTime(8, 1)) << 48.0 + 1.0 / 60
            << int(RunLength::Long);
        // Clocks go forward at 02:00 on 29 March 2026 in Berlin: 01:00 to 04:00 is two hours.
        const QTimeZone berlin("Europe/Berlin");
        // The wall clocks differ by three hours but the expected length is two, so runLength must
        // use elapsed time across the clock change, not the difference of the times of day.
        QTest::newRow("clocks forward")
            << QDateTime(QDate(2026, 3, 29), QTime(1, 0), berlin)
            << QDateTime(QDate(2026, 3, 29), QTime(4, 0), berlin) << 2.0 << int(RunLength::Fine);
    }
    void runLengths()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, stop);
        QFETCH(double, hours);
        QFETCH(int, check);
        const RunLength length = runLength(start, stop);
        // Compared within 1e-9 because 59/60 and 1/60 are not exact in a double; on failure the
        // message prints the hours that were actually computed.
        QVERIFY2(qAbs(length.hours - hours) < 1e-9, qPrintable(QString::number(length.hours)));
        QCOMPARE(int(length.check), check);
    }

    void directEntry_data()
    {
        // The hours and minutes are the raw texts of the two boxes, so the parsing and the refusal
        // reasons are tested as well.
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<int>("refusal");
        QTest::newRow("30 h 15 min") << "30"
                                     << "15" << int(DirectRefusal::None);
        // An empty hours box counts as no hours, so 45 minutes alone is accepted.
        QTest::newRow("minutes only") << ""
                                      << "45" << int(DirectRefusal::None);
        QTest::newRow("75 minutes") << "1"
                                    << "75" << int(DirectRefusal::MinutesAbove59);
        QTest::newRow("not a number") << "2h"
                                      << "0" << int(DirectRefusal::NotANumber);
        // A minus sign is refused as NotANumber, the same reason as "2h", not as a separate range
        // refusal.
        QTest::newRow("negative") << "-2"
                                  << "0" << int(DirectRefusal::NotANumber);
        QTest::newRow("nothing") << "0"
                                 << "0" << int(DirectRefusal::Nothing);
    }
    void directEntry()
    {
        QFETCH(QString, hours);
        QFETCH(QString, minutes);
        QFETCH(int, refusal);
        QCOMPARE(int(directRunRefusal(hours, minutes)), refusal);
    }

    void directEntryWorksTheStartOut()
    {
        // The start is worked back from the stop. 10:05 on 2 March minus 30 h 15 min is 10:05 on 1
        // March minus 6 h 15 min, which is 03:50 on 1 March.
        const DirectRun run =
            directRun(QDateTime(QDate(2026, 3, 2), QTime(10, 5)), QStringLiteral("30"), "15");
        QCOMPARE(run.start, QDateTime(QDate(2026, 3, 1), QTime(3, 50)));
        QCOMPARE(run.hours, 30.25);

        // The dialog refuses 75 minutes with a message and keeps what was typed.
        ScriptedMessages messages;
        Formats formats{QLocale(QLocale::English, QLocale::UnitedStates)};
        DirectEntryDialog dialog(messages, formats, QDateTime(QDate(2026, 3, 2), QTime(10, 5)));
        dialog.hoursBox()->setText("1");
        dialog.minutesBox()->setText("75");
        // Queued before setRun so that the dialog's message is answered when it is shown.
        messages.expect(Answer::Ok, "The minutes run must be 59 or less.");
        // setRun returns false on the refusal and OK stays disabled, so the dialog cannot be
        // accepted with 75 minutes.
        QVERIFY(!dialog.setRun());
        QVERIFY(!dialog.okButton()->isEnabled());
        QVERIFY(messages.allAnswered());
    }

    void estimates()
    {
        // Fuel used since the marker, and what remains of the working tank.
        UsageEstimate e = generatorEstimate(110, 100, 50, 1.5, "6/1/2026", false);
        QVERIFY(e.shown);
        QCOMPARE(e.firstCaption, QString("Approx. Gal. Used = "));
        QCOMPARE(e.secondCaption, QString("Approx. Gal. Remain = "));
        // With the hours at 110, the marker at 100 and 1.5 per hour, the 10 hours since the marker
        // give 15 used. The tank of 50 less those 15 leaves 35.
        QCOMPARE(e.first, 15.0);
        QCOMPARE(e.second, 35.0);
        QCOMPARE(e.since, QString("Since: 6/1/2026"));
        QCOMPARE(generatorEstimate(110, 100, 50, 1.5, "1.6.2026", true).firstCaption,
                 QString("Approx. Lit Used = "));
        // Each of these is hidden: a zero marker, tank or rate, an empty marker date, water with
        // no hours since the marker, or water with a zero marker.
        for (const UsageEstimate& hidden : {generatorEstimate(110, 0, 50, 1.5, "6/1/2026", false),
                                            generatorEstimate(110, 100, 0, 1.5, "6/1/2026", false),
                                            generatorEstimate(110, 100, 50, 0, "6/1/2026", false),
                                            generatorEstimate(110, 100, 50, 1.5, "", false),
                                            waterEstimate(100, 100, 2, 10, "6/1/2026", false),
                                            waterEstimate(120, 0, 2, 10, "6/1/2026", false)})
            QVERIFY(!hidden.shown);
        // The last flag switches the captions to litres; the expected 20 and 200 fix the water
        // results for these inputs.
        e = waterEstimate(120, 100, 2, 10, "6/1/2026", true);
        QVERIFY(e.shown);
        QCOMPARE(e.firstCaption, QString("Approx. Lit Made = "));
        QCOMPARE(e.first, 20.0);
        QCOMPARE(e.secondCaption, QString("Approx. Lit Total = "));
        QCOMPARE(e.second, 200.0);
        QCOMPARE(waterRateUnit(false), QString("Gal/Hr"));
        // wholeHours rounds halves to even: 2.5 becomes 2 and 3.5 becomes 4. The trip total later
        // uses the same rounding.
        QCOMPARE(wholeHours(2.5), 2);
        QCOMPARE(wholeHours(3.5), 4);
    }

    // The marker sums the runs of its own set up to its run in (date, start time, key) order.
    void markerHoursCountRunsUpToTheRun()
    {
        PageFixture f;
        const QDate d(2026, 6, 10);
        // The marker's sum for set 1 is the 1500 starting hours plus the 08:00 run of 1 hour,
        // which gives 1501. The 14:00 run comes after the marker's run in start-time order, and
        // the set 2 run belongs to the other set, so neither is counted.
        addRun(f, "GenUse", d.addDays(-9), 1200, d.addDays(-9), 1200, 1500); // starting hours
        addRun(f, "GenUse", d, 1400, d, 1600, 2);                            // later that day
        addRun(f, "GenUse", d, 800, d, 900, 1);                              // the marker's run
        addRun(f, "GenUse", d, 800, d, 1000, 2, 2);                          // set 2
        QSqlQuery q(f.log.database());
        // Picks the marker's run by its start time and its set, because the 14:00 run shares its
        // date.
        q.exec("select Gen_ID from GenUse where TimeSt = 800 and GenSet = 1");
        QVERIFY(q.next());
        QCOMPARE(markerHoursAt(f.log, Machine::Generator1, q.value(0).toLongLong()), 1501.0);
        q.exec("select Gen_ID from GenUse where GenSet = 2");
        QVERIFY(q.next());
        // Set 2 counts only its own 2-hour run, even though it starts at the same time on the same
        // day as set 1's run.
        QCOMPARE(markerHoursAt(f.log, Machine::Generator2, q.value(0).toLongLong()), 2.0);
    }

    // Hours per month: each run in the month it started, set 2 and starting hours apart.
    void hoursPerMonth()
    {
        PageFixture f;
        addRun(f, "GenUse", QDate(2025, 1, 1), 1200, QDate(2025, 1, 1), 1200, 1500); // starting
        // The run from 30 June to 1 July counts entirely in June, the month it started.
        addRun(f, "GenUse", QDate(2025, 6, 30), 2300, QDate(2025, 7, 1), 100, 2);    // June
        addRun(f, "GenUse", QDate(2026, 5, 2), 800, QDate(2026, 5, 2), 1000, 2);
        addRun(f, "GenUse", QDate(2026, 5, 20), 800, QDate(2026, 5, 20), 830, 0.5);
        addRun(f, "GenUse", QDate(2026, 5, 20), 800, QDate(2026, 5, 20), 900, 1, 2); // set 2
        addRun(f, "GenUse", QDate(2024, 5, 20), 800, QDate(2024, 5, 20), 900, 7);    // too old
        const std::vector<MonthHours> months =
            monthlyHours(f.log, Machine::Generator1, QDate(2026, 5, 31));
        // The twelve months end with the given date's month: June 2025 to May 2026. Each month
        // appears even if it had no runs.
        QCOMPARE(months.size(), size_t(12));
        QCOMPARE(months.front().month, QDate(2025, 6, 1));
        QCOMPARE(months.front().hours, 2.0);
        QCOMPARE(months.back().month, QDate(2026, 5, 1));
        // May holds 2 + 0.5. The set 2 run is left out, and so are the 2025 starting hours and the
        // 2024 run, which fall outside the window.
        QCOMPARE(months.back().hours, 2.5);
        double all = 0;
        for (const MonthHours& m : months)
            all += m.hours;
        // Only 2 + 2 + 0.5 is counted in the twelve months, which shows the starting hours are
        // never counted as a month's use.
        QCOMPARE(all, 4.5);

        UsageDialog dialog(f.app, f.logs, UsageDialog::Unit::Generator, false);
        // The chart is created only when its button is clicked.
        QVERIFY(!dialog.chart());
        dialog.chartButton()->click();
        QVERIFY(dialog.chart() && !dialog.chart()->isHidden());
        QCOMPARE(dialog.chart()->monthCount(), 12);
        // The dialog's months end with the fixture clock's month, June 2026, so its twelve run
        // from July 2025. The monthlyHours call above was given 31 May instead.
        QCOMPARE(dialog.chart()->title(),
                 QString("Generator set 1: hours per month, Jul 2025 to Jun 2026"));
    }

    // A log whose usage tables cannot be read: the dialog says so and is not shown; a sum that
    // cannot be read leaves the marker as it was.
    void unreadableRuns()
    {
        PageFixture f;
        // Without WMUse the watermaker dialog reports the table during construction and reports
        // that it did not open.
        f.log.exec("drop table WMUse");
        f.messages.expect(Answer::Ok, "Can't open a table!");
        UsageDialog water(f.app, f.logs, UsageDialog::Unit::WaterMaker, false);
        QVERIFY(f.messages.allAnswered());
        QVERIFY(!water.opened());

        addRun(f, "GenUse", QDate(2026, 6, 1), 800, QDate(2026, 6, 1), 1000, 2);
        UsageDialog dialog(f.app, f.logs, UsageDialog::Unit::Generator, false);
        QVERIFY(dialog.opened());
        // The table is renamed after the dialog opened, so only the marker's sum fails. The marker
        // is asked about, the error is shown, and the marker stays 0.
        f.log.exec("alter table GenUse rename to GenUseGone");
        f.messages.expect(Answer::Yes, "Are you sure you want to change the marker from\r\nThis "
                                       "Date and total hours of 0?");
        f.messages.expect(Answer::Ok, "Was not able to calculate total hours due to an internal "
                                      "error!\r\n                You need to contact Kelvane "
                                      "Software!");
        dialog.markerButton()->click();
        QVERIFY(f.messages.allAnswered());
        QCOMPARE(f.logs.vessel().marker(Machine::Generator1), 0.0);
        f.messages.expect(Answer::Ok,
                          "Unable to open generator log!\r\n  Contact Kelvane Software!");
        // Switching to set 2 reloads from the renamed table and reports that the generator log
        // cannot be opened.
        dialog.GenBtnSetChange(2);
        QVERIFY(f.messages.allAnswered());
    }

    // The keyboard in the run list: the arrows move through the runs, typing says how rows
    // are changed, Tab leaves the list.
    void keysInTheList()
    {
        PageFixture f;
        addRun(f, "WMUse", QDate(2026, 6, 1), 800, QDate(2026, 6, 1), 1000, 2);
        addRun(f, "WMUse", QDate(2026, 6, 2), 800, QDate(2026, 6, 2), 900, 1);
        UsageDialog dialog(f.app, f.logs, UsageDialog::Unit::WaterMaker, false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.list()->setFocus();
        // The dialog opens on the last run; recNo counts from 1.
        QCOMPARE(dialog.runs().recNo(), 2);
        QTest::keyClick(dialog.list(), Qt::Key_Up);
        QCOMPARE(dialog.runs().recNo(), 1);
        // Moving the current record also moves the bound fields: the start date follows record 1.
        QCOMPARE(dialog.startDate()->dateOrNone(), QDate(2026, 6, 1));
        f.messages.expect(Answer::Ok, "You can only add or change data by clicking on either the "
                                      "\"Add\", \"Delete\",\r\n       \"Edit\", \"Save\", or "
                                      "\"Cancel\" buttons on the Navigation Bar!");
        // Typing a letter in the list edits nothing. It shows the message about the navigation
        // bar, and the row count below stays 2.
        QTest::keyClick(dialog.list(), Qt::Key_X);
        QVERIFY(f.messages.allAnswered());
        QTest::keyClick(dialog.list(), Qt::Key_Tab);
        QVERIFY(!dialog.list()->hasFocus());
        QCOMPARE(f.count("select count(*) from WMUse"), 2);
    }

    // Start, save as running, the total growing with the clock, stop, save: the run's length
    // and the latest trip's total with the starting hours, set 2 apart.
    void aRunStartedAndStopped_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("stop");
        // Days added to the start day to get the stop day, for stops at or past midnight.
        QTest::addColumn<int>("stopDay");
        QTest::addColumn<double>("hours");
        QTest::newRow("afternoon") << QTime(14, 5) << QTime(16, 5) << 0 << 2.0;
        QTest::newRow("started at midnight") << QTime(0, 0) << QTime(2, 30) << 0 << 2.5;
        QTest::newRow("stopped at midnight") << QTime(22, 0) << QTime(0, 0) << 1 << 2.0;
        QTest::newRow("over midnight") << QTime(23, 30) << QTime(1, 15) << 1 << 1.75;
    }
    void aRunStartedAndStopped()
    {
        QFETCH(QTime, start);
        QFETCH(QTime, stop);
        QFETCH(int, stopDay);
        QFETCH(double, hours);
        PageFixture f;
        addTrip(f);
        // Starting hours of 1500 for set 1 and 300 for set 2, with none for the watermaker.
        writeStartingHours(f.log, {QDate(2026, 6, 1), 1500.0, 300.0, std::nullopt});
        const QDate day(2026, 6, 15);
        f.clock.set(QDateTime(day, start));
        UsageDialog dialog(f.app, f.logs, UsageDialog::Unit::Generator, false);
        QCOMPARE(dialog.windowTitle(), QString("Generator Log"));
        QCOMPARE(dialog.startDate()->displayFormat(), f.formats.shortDatePattern());
        QCOMPARE(dialog.totalLabel()->text(), QString("Total Run Time = 1,500 Hrs"));
        // The trip total adds both sets: 1500 + 300.
        QCOMPARE(tripTotal(f, "GenTotHrs").toInt(), 1800); // both sets

        click(dialog.editBar(), EditBar::New);
        dialog.onOffButton()->click();
        QCOMPARE(dialog.onOffButton()->text(), QString("Stop"));
        // Saving a run with no stop warns that its ending hours are set to zero. The row is
        // written with no stop date, as the count below checks.
        f.messages.expect(Answer::Ok, "Setting ending hours to Zero!  You can edit this\r\n  "
                                      "entry later to enter the true ending hours.");
        click(dialog.editBar(), EditBar::Save);
        QVERIFY(f.messages.allAnswered());
        QVERIFY(dialog.running());
        QCOMPARE(f.count("select count(*) from GenUse where GenStopDate is null and TimeSt = :t",
                         {{":t", start.hour() * 100 + start.minute()}}),
                 1);
        // While it runs no run can be added and no marker set.
        QVERIFY(dialog.editBar()->button(EditBar::New)->isHidden());
        QVERIFY(dialog.markerButton()->isHidden());
        f.clock.set(QDateTime(day, start).addSecs(3600));
        dialog.showTotals(false);
        // One hour after the start the total shows 1,501, so the open run counts the clock's
        // elapsed time.
        QCOMPARE(dialog.totalLabel()->text(), QString("Total Run Time = 1,501 Hrs"));

        f.clock.set(QDateTime(day.addDays(stopDay), stop));
        // Editing the open run shows Stop again, and clicking it takes the stop from the clock.
        click(dialog.editBar(), EditBar::Edit);
        QCOMPARE(dialog.onOffButton()->text(), QString("Stop"));
        dialog.onOffButton()->click();
        click(dialog.editBar(), EditBar::Save);
        QVERIFY(!dialog.running());
        QCOMPARE(dialog.runs().number("TotTime"), hours);
        QCOMPARE(f.logs.machineHours(Machine::Generator1), 1500 + hours);
        QCOMPARE(f.logs.machineHours(Machine::Generator2), 300.0);
        // The trip total is rounded with wholeHours. For example, 1800 + 2.5 gives 1802, and 1800
        // + 1.75 gives 1801.75, which rounds to 1802.
        QCOMPARE(tripTotal(f, "GenTotHrs").toInt(), wholeHours(1800 + hours));
        QVERIFY(!dialog.editBar()->button(EditBar::New)->isHidden());

        // Set 2 shows its own runs and total.
        dialog.GenBtnSetChange(2);
        QCOMPARE(dialog.runs().recordCount(), 1);
        QCOMPARE(dialog.totalLabel()->text(), QString("Total Run Time = 300 Hrs"));
    }

    void aSaveIsCheckedBeforeItIsWritten()
    {
        PageFixture f;
        UsageDialog dialog(f.app, f.logs, UsageDialog::Unit::WaterMaker, false);
        // The title holds two spaces, and the test keeps them.
        QCOMPARE(dialog.windowTitle(), QString("WaterMaker  Log"));
        // Keys right after New save nothing: there is no start yet.
        click(dialog.editBar(), EditBar::New);
        // Save right after New refuses to write because no start has been entered.
        f.messages.expect(Answer::Ok, "Must at least enter a start time!");
        click(dialog.editBar(), EditBar::Save);
        QCOMPARE(f.count("select count(*) from WMUse"), 0);

        // A stop before the start is refused; one 49 hours later is asked about.
        dialog.startDate()->setDateOrNone(QDate(2026, 6, 14));
        dialog.startTime()->setTime(QTime(10, 0));
        dialog.stopDate()->setDateOrNone(QDate(2026, 6, 14));
        dialog.stopTime()->setTime(QTime(9, 0));
        // A stop an hour before the start is refused, and nothing is written.
        f.messages.expect(Answer::Ok,
                          "The stop date and time are before the start. Correct the run first.");
        click(dialog.editBar(), EditBar::Save);
        QCOMPARE(f.count("select count(*) from WMUse"), 0);
        // 10:00 on 14 June to 11:00 on 16 June is 49 hours, above the 48-hour limit. The question
        // is asked, and only Yes writes the run.
        dialog.stopDate()->setDateOrNone(QDate(2026, 6, 16));
        dialog.stopTime()->setTime(QTime(11, 0));
        // Queued without text, so only the answer is scripted, not the wording.
        f.messages.expect(Answer::No);
        click(dialog.editBar(), EditBar::Save);
        QCOMPARE(f.count("select count(*) from WMUse"), 0);
        f.messages.expect(Answer::Yes);
        click(dialog.editBar(), EditBar::Save);
        QCOMPARE(f.count("select count(*) from WMUse where TotTime = 49"), 1);
        QCOMPARE(dialog.totalLabel()->text(), QString("Total Run Time = 49 Hrs"));
        QVERIFY(f.messages.allAnswered());

        // A run typed as its length.
        click(dialog.editBar(), EditBar::New);
        // The run typed as 30 h 15 min is stored from 03:50 on 1 March to 10:05, which is TimeSt
        // 350 and TimeEnd 1005.
        dialog.takeDirectRun(directRun(QDateTime(QDate(2026, 3, 2), QTime(10, 5)), "30", "15"));
        click(dialog.editBar(), EditBar::Save);
        QCOMPARE(f.count("select count(*) from WMUse where TotTime = 30.25 and WMDt = "
                         "'2026-03-01' and TimeSt = 350 and TimeEnd = 1005"),
                 1);
    }

    // Editing the starting hours (12:00 to 12:00) without moving them keeps their hours.
    void editingStartingHoursKeepsThem()
    {
        PageFixture f;
        // Watermaker starting hours of 800 with no generator hours. Saving this zero-length 12:00
        // to 12:00 row unchanged must keep the 800.
        writeStartingHours(f.log, {QDate(2026, 6, 1), std::nullopt, std::nullopt, 800.0});
        UsageDialog dialog(f.app, f.logs, UsageDialog::Unit::WaterMaker, false);
        click(dialog.editBar(), EditBar::Edit);
        click(dialog.editBar(), EditBar::Save);
        QCOMPARE(f.logs.machineHours(Machine::WaterMaker), 800.0);
    }

    // A marker is set from a run and its hours; a run of less than half an hour sets none; a
    // delete asks, then resets the marker and hides the estimate.
    void markersAndDeletes()
    {
        PageFixture f;
        f.log.exec("update BoatInfo set GenFuelUse = 1.5, GenWorkTank = 50");
        addRun(f, "GenUse", QDate(2026, 6, 1), 1200, QDate(2026, 6, 1), 1200, 100);
        // A 20-minute run, shorter than the half hour a marker needs.
        addRun(f, "GenUse", QDate(2026, 6, 10), 900, QDate(2026, 6, 10), 920, 20.0 / 60);
        UsageDialog dialog(f.app, f.logs, UsageDialog::Unit::Generator, false);
        QVERIFY(!dialog.markerButton()->isHidden());
        // The dialog stands on the 20-minute run. Even after Yes, the marker stays 0 with the
        // "This Date" text.
        f.messages.expect(Answer::Yes, "Are you sure you want to change the marker from\r\nThis "
                                       "Date and total hours of 0?");
        dialog.markerButton()->click();
        QCOMPARE(f.logs.vessel().marker(Machine::Generator1), 0.0);

        // Record 1 is the starting-hours row of 100 hours, and setting the marker there takes
        // those 100.
        dialog.runs().moveTo(1);
        f.messages.expect(Answer::Yes);
        dialog.markerButton()->click();
        QCOMPARE(f.logs.vessel().marker(Machine::Generator1), 100.0);
        // The log keeps the marker's day, the settings its text.
        QCOMPARE(f.logs.vessel().markerDay(Machine::Generator1), QDate(2026, 6, 1));
        QCOMPARE(f.settings.IniRead("MarkerDates", "GenMkrDt", {}), QString("6/1/2026"));
        QVERIFY(!f.logs.vessel().markerDay(Machine::Generator2));
        // The hours are 100 + 1/3 against a marker of 100. A third of an hour at 1.5 per hour is
        // 0.5 gallons, shown as ".5" without a leading zero.
        QCOMPARE(dialog.estimateLabel(0)->text(), QString("Approx. Gal. Used = .5"));
        QVERIFY(!dialog.estimateLabel(0)->isHidden());

        dialog.runs().last();
        f.messages.expect(Answer::No, "This Delete will result in any Marker Hours for the "
                                      "current Generator\r\nto be reset to Zero!  You will have "
                                      "to set the Marker Hours again.\r\n                      "
                                      "Are you sure you want to do this?");
        // Answering No keeps both rows; the same Delete answered Yes removes the run, resets the
        // marker and hides the estimate.
        click(dialog.editBar(), EditBar::Delete);
        QCOMPARE(dialog.runs().recordCount(), 2);
        f.messages.expect(Answer::Yes);
        click(dialog.editBar(), EditBar::Delete);
        QCOMPARE(dialog.runs().recordCount(), 1);
        QCOMPARE(f.logs.vessel().marker(Machine::Generator1), 0.0);
        QVERIFY(dialog.estimateLabel(0)->isHidden());
        QVERIFY(f.messages.allAnswered());
    }

    // A run without a stop for more than a day is reported; one started today is not.
    void runsLeftRunning()
    {
        // Set 2 started 24 h 05 min before the clock and is reported. Set 1 started at 00:00 today
        // and is not. The watermaker started 23 h 59 min before and is not, so only more than a
        // day counts.
        PageFixture f; // the clock stands at 15 June 2026 14:05
        f.log.exec("insert into GenUse (GenDt, TimeSt, TimeEnd, Archived, GenSet) values "
                   "('2026-06-14', 1400, 0, 0, 2)");
        f.log.exec("insert into GenUse (GenDt, TimeSt, TimeEnd, Archived, GenSet) values "
                   "('2026-06-15', 0, 0, 0, 1)");
        f.log.exec("insert into WMUse (WMDt, TimeSt, TimeEnd, Archived) values "
                   "('2026-06-14', 1406, 0, 0)");
        const std::vector<LeftRunning> left = hb::runsLeftRunning(f.log, f.clock.now());
        QCOMPARE(left.size(), size_t(1));
        QCOMPARE(int(left.front().machine), int(Machine::Generator2));
        QCOMPARE(left.front().since, QDateTime(QDate(2026, 6, 14), QTime(14, 0)));
        // The time is passed in as text and is placed unchanged in the message.
        QCOMPARE(leftRunningText(Machine::Generator2, "6/14/2026 14:00"),
                 QString("Generator set 2 has been running since 6/14/2026 14:00. Stop it in "
                         "its usage log if it was stopped."));
    }

    void closingWithChangesAsks()
    {
        PageFixture f;
        UsageDialog dialog(f.app, f.logs, UsageDialog::Unit::WaterMaker, false);
        dialog.show();
        click(dialog.editBar(), EditBar::New);
        dialog.onOffButton()->click();
        const QString question = "You have made changes to the data.  Do you want to save "
                                 "these changes before you close this dialog?";
        // With an unsaved new run, closing asks. Yes leaves the dialog open, No closes it, and
        // WMUse ends with no rows.
        f.messages.expect(Answer::Yes, question);
        dialog.reject();
        QVERIFY(dialog.isVisible());
        f.messages.expect(Answer::No, question);
        dialog.reject();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(f.count("select count(*) from WMUse"), 0);
    }

    // Totals past the 16 bits the hours columns once had.
    void totalsPast32767Hours()
    {
        PageFixture f;
        addTrip(f);
        // A single 40000-hour row, above 32767, must come back whole in the trip total.
        addRun(f, "GenUse", QDate(2026, 1, 1), 1200, QDate(2026, 1, 1), 1200, 40000);
        UsageDialog dialog(f.app, f.logs, UsageDialog::Unit::Generator, false);
        QCOMPARE(tripTotal(f, "GenTotHrs").toInt(), 40000);
        // Engine hours in the vessel record and at a fuel stop pass them too.
        QVERIFY(f.logs.vessel().writeEngineHours({35000, 0, 40000, 0}));
        QCOMPARE(readEngineHours(f.log)->end1, 40000);
        f.log.exec("insert into Fuel (fuelDate, EngHrs, Archived) values ('2026-06-01', 40000, 0)");
        QCOMPARE(f.count("select EngHrs from Fuel"), 40000);
    }
};

// QTEST_MAIN builds a QApplication, which the dialogs need.
QTEST_MAIN(UsageTest)
#include "tst_usage.moc"
