/*
 * Checks the alert rules against a fixed today of 15 June 2026. It covers the colour a reminder
 * row takes by how near its due date is, the next due date of a recurring reminder, and the lines
 * the start-up dialog lists from reminders, scheduled maintenance and projects. It also covers
 * replacing a completed reminder with its successor. AlertLog fills the fixture's log with rows on
 * either side of each limit and reads the alert lines back through startupAlerts, using the
 * fixture's clock and formats.
 */
#include "PageFixture.h"

#include "alerts/ReminderRules.h"
#include "alerts/StartupAlerts.h"
#include "logdb/LogError.h"
#include "machinery/UsageRules.h"

using namespace hb;

namespace {

// The same day as the fixture's clock, so dates built from it line up with what startupAlerts
// sees.
const QDate Today(2026, 6, 15);

// A log holding reminders, scheduled items and projects on either side of their limits, for
// the fixture's today, 15 June 2026.
struct AlertLog : test::PageFixture
{
    // date is a QVariant so a test can store a null, a bare string or a string with a time instead
    // of a real date.
    void reminder(const QVariant& date, const QString& item, bool complete = false,
                  bool archived = false)
    {
        log.exec("insert into Remind (RemDate, RemType, RemItem, Rem_Complete, Archived) values "
                 "(:d, 'INSURANCE', :i, :c, :a)",
                 {{":d", date}, {":i", item}, {":c", complete}, {":a", archived}});
    }
    void project(const QVariant& goal, const QString& title, bool complete = false)
    {
        log.exec("insert into Project (GoalDT, Title, Complete, Archived) values (:g, :t, :c, 0)",
                 {{":g", goal}, {":t", title}, {":c", complete}});
    }
    // Adds an automatic, open, unarchived scheduled item; the tests pass D with a next date, H
    // with next hours and B with both.
    void item(const QString& type, const QString& component, const QString& description,
              int hourInterval, const QVariant& nextHours, const QVariant& nextDate)
    {
        log.exec("insert into SchedMaint (Sched_IntervalType, Sched_VesselSys, "
                 "Sched_Description, Sched_MaintInt, Sched_NxtHrs, Sched_NxtDate, "
                 "Sched_MaintComplete, Sched_Auto, Sched_Archived) values (:t, :c, :d, :i, :h, "
                 ":n, 0, 1, 0)",
                 {{":t", type},
                  {":c", component},
                  {":d", description},
                  {":i", hourInterval},
                  {":h", nextHours},
                  {":n", nextDate}});
    }
    QStringList alerts() { return startupAlerts(log, clock.now(), formats); }
};

} // namespace

class AlertRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reminderColours_data()
    {
        QTest::addColumn<QDate>("due");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("colour");
        // Yellow starts 3 days out: 4 days gives none, 3 days and 1 day give yellow.
        QTest::newRow("in 4 days") << Today.addDays(4) << false << int(RowColour::None);
        QTest::newRow("in 3 days") << Today.addDays(3) << false << int(RowColour::Yellow);
        QTest::newRow("tomorrow") << Today.addDays(1) << false << int(RowColour::Yellow);
        // Today and anything overdue are red, but a completed reminder is aqua however overdue it
        // is.
        QTest::newRow("today") << Today << false << int(RowColour::Red);
        QTest::newRow("overdue") << Today.addDays(-20) << false << int(RowColour::Red);
        QTest::newRow("completed, overdue") << Today.addDays(-20) << true << int(RowColour::Aqua);
        // A null date and 1 January 1980 both get no colour.
        QTest::newRow("no date") << QDate() << false << int(RowColour::None);
        QTest::newRow("empty box's date") << QDate(1980, 1, 1) << false << int(RowColour::None);
    }
    void reminderColours()
    {
        QFETCH(QDate, due);
        QFETCH(bool, complete);
        QFETCH(int, colour);
        QCOMPARE(int(reminderColour(due, complete, Today)), colour);
    }

    // Calendar days: across a leap day and month ends; no next date without an interval.
    void nextDates_data()
    {
        QTest::addColumn<QDate>("due");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QDate>("next");
        QTest::newRow("30 days") << QDate(2026, 6, 1) << 30 << QDate(2026, 7, 1);
        QTest::newRow("leap day") << QDate(2028, 2, 28) << 1 << QDate(2028, 2, 29);
        // 2028 is a leap year, so 365 days from 1 February 2028 lands on 31 January 2029, a day
        // short of the anniversary.
        QTest::newRow("over the leap day") << QDate(2028, 2, 1) << 365 << QDate(2029, 1, 31);
        // 31 January plus 30 days is 28 days to the end of February 2026, then 2 more, giving 2
        // March.
        QTest::newRow("month end") << QDate(2026, 1, 31) << 30 << QDate(2026, 3, 2);
        // An interval of 0 or below, or no due date, gives an empty optional, which value_or turns
        // into a null QDate for the compare.
        QTest::newRow("interval 0") << QDate(2026, 6, 1) << 0 << QDate();
        QTest::newRow("negative") << QDate(2026, 6, 1) << -5 << QDate();
        QTest::newRow("no due date") << QDate() << 30 << QDate();
    }
    void nextDates()
    {
        QFETCH(QDate, due);
        QFETCH(int, interval);
        QFETCH(QDate, next);
        QCOMPARE(nextReminderDate(due, interval).value_or(QDate()), next);
    }

    // Each source on either side of its limit, in the order the dialog lists them: reminders
    // due within 3 days, scheduled items due by hours or within 2 days, projects within 7 days.
    // A missing date never alerts.
    void startupAlertLines()
    {
        AlertLog f;
        f.reminder(Today.addDays(4), "IN FOUR DAYS");
        f.reminder(Today.addDays(3), "MOORING");
        // A string with a time of day still counts by its date, so 14 June is overdue and listed,
        // printed without the time.
        f.reminder(QString("2026-06-14 00:00:00"), "YESTERDAY WITH A TIME");
        f.reminder(Today.addDays(-1), "DONE", true);
        f.reminder(Today.addDays(-1), "ARCHIVED", false, true);
        f.reminder(QVariant(), "NO DATE");
        f.reminder(QString("1899-12-30"), "ZERO DATE");
        f.reminder(QDate(1980, 1, 1), "EMPTY BOX");

        // Engine 1 at 500 hours and generator 1 at 1200.4 hours are what the hour-based items are
        // measured against.
        f.log.exec("update BoatInfo set EndHrs1 = 500");
        addLengthRun(f.log, Machine::Generator1, QDate(2026, 1, 1), 1200.4);
        // GREASE in 2 days is listed and SERVICE in 3 days is not, so dated items alert within 2
        // days, one day tighter than reminders.
        f.item("D", "WINDLASS", "GREASE", 0, QVariant(), Today.addDays(2));
        f.item("D", "WINDLASS", "SERVICE", 0, QVariant(), Today.addDays(3));
        // OIL CHANGE at 500 alerts with the engine at exactly 500, and BELTS at 501 does not.
        // NEVER, with an interval of -1, stays quiet even though its 100 hours are long past.
        f.item("H", "MAIN ENGINE", "OIL CHANGE", 100, 500, QVariant());
        f.item("H", "MAIN ENGINE", "BELTS", 100, 501, QVariant());
        f.item("H", "MAIN ENGINE", "NEVER", -1, 100, QVariant());
        // A B item is checked both ways and, being due on both here, gives two lines: one by the
        // generator's hours and one by its date five days past.
        f.item("B", "GENERATOR ONE", "IMPELLER", 200, 1200, Today.addDays(-5));
        f.item("D", "HULL", "NO DATE", 0, QVariant(), QVariant());

        // Projects alert up to 7 days ahead: 7 days is listed, 8 is not.
        f.project(Today.addDays(7), "NEW SAILS");
        f.project(Today.addDays(8), "VARNISH");
        f.project(Today.addDays(-3), "FINISHED", true);
        f.project(QVariant(), "SOMEDAY");
        f.project(QString("1899-12-30"), "ZERO GOAL");

        // The order is reminders by date, then hour lines, then date lines, then projects. Hour
        // lines name the machine rather than the item's component.
        QCOMPARE(f.alerts(), QStringList({
                                 "Reminder: INSURANCE YESTERDAY WITH A TIME due on 6/14/2026",
                                 "Reminder: INSURANCE MOORING due on 6/18/2026",
                                 "Sched. Maint.: Engine OIL CHANGE at 500",
                                 "Sched. Maint.: Generator IMPELLER at 1200",
                                 "Sched. Maint.: GENERATOR ONE IMPELLER on 6/10/2026",
                                 "Sched. Maint.: WINDLASS GREASE on 6/17/2026",
                                 "Project: NEW SAILS is due on 6/22/2026",
                             }));
    }

    void nothingDue()
    {
        AlertLog f;
        // 30 days out is beyond every window, so there are no lines at all.
        f.reminder(Today.addDays(30), "LATER");
        QVERIFY(f.alerts().isEmpty());
    }

    // The next reminder copies the completed one; with the deletion asked, the completed one
    // goes in the same transaction.
    void replacement()
    {
        AlertLog f;
        f.log.exec("insert into Remind (RemDate, RemType, RemItem, RemDesc, RemCost, Rem_DateInt, "
                   "Rem_Auto, Rem_Complete, Archived) values ('2026-06-01', 'INSURANCE', 'HULL', "
                   "'YEARLY', 12000000, 30, 1, 1, 0)");
        const qint64 id = f.count("select max(Remind_ID) from Remind");
        // true asks for the completed reminder to be deleted; the return value is the new
        // reminder's id.
        const qint64 next = replaceReminder(f.log, id, QDate(2026, 7, 1), true);
        // Only the successor remains, carrying every copied field, the new date and Rem_Complete
        // reset to 0.
        QCOMPARE(f.count("select count(*) from Remind"), 1);
        QCOMPARE(f.count("select count(*) from Remind where Remind_ID = :n and RemDate = "
                         "'2026-07-01' and RemType = 'INSURANCE' and RemItem = 'HULL' and RemDesc "
                         "= 'YEARLY' and RemCost = 12000000 and Rem_DateInt = 30 and Rem_Auto = 1 "
                         "and Rem_Complete = 0",
                         {{":n", next}}),
                 1);
    }

    // An add that fails deletes nothing.
    void failedReplacementKeepsTheReminder()
    {
        AlertLog f;
        f.log.exec("insert into Remind (RemDate, RemItem, Rem_DateInt, Rem_Auto, Rem_Complete, "
                   "Archived) values ('2026-06-01', 'HULL', 30, 1, 1, 0)");
        const qint64 id = f.count("select max(Remind_ID) from Remind");
        // TAKEN already holds 1 July, so the unique index makes the successor's insert fail.
        f.log.exec("insert into Remind (RemDate, RemItem) values ('2026-07-01', 'TAKEN')");
        f.log.exec("create unique index OneADay on Remind (RemDate)");
        // The failure surfaces as a LogError. Because the add and the delete share a transaction,
        // the completed row survives and two rows remain.
        QVERIFY_THROWS_EXCEPTION(LogError, replaceReminder(f.log, id, QDate(2026, 7, 1), true));
        QCOMPARE(f.count("select count(*) from Remind where Remind_ID = :id", {{":id", id}}), 1);
        QCOMPARE(f.count("select count(*) from Remind"), 2);
    }
};

HB_TEST_MAIN(AlertRulesTest)
#include "tst_alert_rules.moc"
