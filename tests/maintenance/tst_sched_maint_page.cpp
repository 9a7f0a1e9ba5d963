#include "PageFixture.h"

#include "expenses/ExpenseEntryDialog.h"
#include "machinery/UsageRules.h"
#include "maint/MaintEntry.h"
#include "maint/SchedHistoryDialog.h"
#include "maint/SchedMaintPage.h"
#include "pages/DateBox.h"
#include "pages/LookupBox.h"
#include "pages/RecordSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace hb;
using Answer = Messages::Answer;

namespace {

// The scheduled maintenance page on a log whose vessel's engines stand at 1200 and 900 hours.
struct SchedFixture : test::PageFixture
{
    SchedMaintPage page{context};
    SchedFixture()
    {
        log.exec("update BoatInfo set EndHrs1 = 1200, EndHrs2 = 900, SchedMaint_IntConv = 1");
        for (const char* c : {"MAIN ENGINE", "GENERATOR TWO", "WATER PUMP", "HULL"})
            log.exec("insert into Systems (System) values (:c)", {{":c", QString(c)}});
        log.exec("insert into MaintItems (Items) values ('OIL CHANGE')");
        page.showStep();
    }
    QPushButton* button(const char* name) { return page.findChild<QPushButton*>(name); }
    void component(const QString& text)
    {
        page.componentBox()->setEditText(text);
        page.componentBox()->exitCheck();
    }
    QLineEdit* box(const char* column) { return page.field<QLineEdit>(column); }
    // An open hours item of the main engine: entered at `hours`, due at `hours` + 100.
    void openItem(int hours, const char* type = "H", const char* component = "MAIN ENGINE")
    {
        log.exec("insert into SchedMaint (Sched_Description, Sched_VesselSys, Sched_IntervalType, "
                 "Sched_MaintInt, Sched_DateInterval, Sched_NxtHrs, Sched_NxtDate, Sched_EngHrs, "
                 "Sched_Cost, Sched_MaintComplete, Sched_Auto, Pics) values ('OIL CHANGE', :c, "
                 ":t, 100, 180, :next, '2026-12-12', :h, 0, 0, 1, 'invoice.pdf')",
                 {{":c", QString(component)},
                  {":t", QString(type)},
                  {":h", hours},
                  {":next", hours + 100}});
        page.showStep();
    }
    int rows(const char* where)
    {
        return count(QStringLiteral("select count(*) from SchedMaint where ") +
                     QString::fromLatin1(where));
    }
};

} // namespace

class SchedMaintPageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A new hours item: the engine's hours are offered for its component, the next hours worked
    // out on saving; an interval of 0 is refused and the row stays in edit; 0 current hours (a
    // new engine) may be saved.
    void newHoursItem()
    {
        SchedFixture f;
        f.button("New")->click();
        QVERIFY(f.page.autoBox()->isChecked());
        QVERIFY(f.page.typeButton(IntervalType::Hours)->isChecked());
        QVERIFY(f.page.notCompletedLabel()->isVisibleTo(&f.page));
        f.page.descriptionBox()->setEditText("OIL CHANGE");
        f.messages.expect(Answer::Yes, SchedMaintPage::engineOfferQuestion(1, 1200));
        f.component("MAIN ENGINE");
        QCOMPARE(f.page.hoursBox()->text(), QString("1200"));
        f.messages.expect(Answer::Ok, SchedMaintPage::ZeroMessage);
        QVERIFY(!f.page.saveRow());
        QVERIFY(f.page.editing());
        test::type(f.box("Sched_MaintInt"), "100");
        QVERIFY(f.page.saveRow());
        QVERIFY(f.messages.allAnswered());
        QCOMPARE(f.count("select Sched_NxtHrs from SchedMaint"), 1300);
        QCOMPARE(f.rows("Sched_MaintDT is null and Sched_NxtDate is null and "
                        "Sched_DateInterval is null and Sched_Auto = 1"),
                 1);

        f.button("New")->click();
        f.page.descriptionBox()->setEditText("FIRST SERVICE");
        test::type(f.page.hoursBox(), "0");
        test::type(f.box("Sched_MaintInt"), "50");
        QVERIFY(f.page.saveRow());
        QCOMPARE(f.count("select Sched_NxtHrs from SchedMaint where Sched_EngHrs = 0"), 50);
    }

    // Completing an item with "Auto Reschedule": the completed row stays as history, the next
    // occurrence is due one interval after the hours it was done at, shares its attachments,
    // and is shown. The cost is offered to the expense log once, for the completion. Saving
    // the completed row again schedules nothing more.
    void completeAndReschedule()
    {
        SchedFixture f;
        f.openItem(480);
        int handOffs = 0;
        f.page.runDialog = [&](QDialog& d) {
            ++handOffs;
            dynamic_cast<ExpenseEntryDialog&>(d).saveButton()->click();
        };
        f.button("Edit")->click();
        f.page.completedBox()->click();
        QVERIFY(f.page.dateBox()->isVisibleTo(&f.page));
        QCOMPARE(f.page.dateBox()->date(), QDate(2026, 6, 15));
        QVERIFY(!f.page.typeButton(IntervalType::Days)->isEnabled());
        test::type(f.page.hoursBox(), "585");
        f.messages.expect(Answer::No, maintentry::EngineHoursQuestion);
        test::type(f.box("Sched_Cost"), "80.5");
        f.messages.expect(Answer::Yes, ExpenseEntryDialog::HandOffQuestion);
        QVERIFY(f.page.saveRow());
        QVERIFY(f.messages.allAnswered());
        QCOMPARE(handOffs, 1);
        QCOMPARE(f.rows("Sched_MaintComplete = 1 and Sched_MaintDT = '2026-06-15' and "
                        "Sched_EngHrs = 585"),
                 1);
        QCOMPARE(f.rows("Sched_MaintComplete = 0 and Sched_Auto = 1 and Sched_NxtHrs = 685 and "
                        "Sched_EngHrs = 585 and Sched_MaintDT is null and Pics = 'invoice.pdf'"),
                 1);
        // The next occurrence carries the cost as the log keeps money (80.50 in ten-thousandths).
        QCOMPARE(f.count("select Sched_Cost from SchedMaint where Sched_MaintComplete = 0"),
                 805000);
        // The open list shows the next occurrence.
        QCOMPARE(f.page.query().integer("Sched_NxtHrs"), 685);
        QCOMPARE(f.page.query().recordCount(), 1);

        f.page.showAllBox().click();
        QVERIFY(f.page.query().locate("Sched_MaintComplete", true));
        f.button("Edit")->click();
        test::type(f.box("Sched_PartNo"), "PN-2");
        QVERIFY(f.page.saveRow());
        QCOMPARE(f.rows("1"), 2);
        QCOMPARE(handOffs, 1);
    }

    // A days item completed on 1 March is next due 180 calendar days later.
    void daysItemCountsFromCompletion()
    {
        SchedFixture f;
        f.openItem(0, "D", "HULL");
        f.button("Edit")->click();
        f.page.completedBox()->click();
        f.page.dateBox()->setDate(QDate(2026, 3, 1));
        QVERIFY(f.page.saveRow());
        QCOMPARE(f.rows("Sched_MaintComplete = 0 and Sched_NxtDate = '2026-08-28' and "
                        "Sched_NxtHrs is null"),
                 1);
    }

    // When the next occurrence cannot be written the completion is not either: the row stays in
    // edit and the log as it was.
    void failedSuccessorLeavesCompletionUndone()
    {
        SchedFixture f;
        f.openItem(480);
        // A second open item of the same description cannot be written.
        f.log.exec("create unique index OneOpen on SchedMaint (Sched_Description, Sched_Auto)");
        f.button("Edit")->click();
        f.page.completedBox()->click();
        f.messages.expect(Answer::Ok);
        QVERIFY(!f.page.saveRow());
        QVERIFY(f.messages.allAnswered());
        QVERIFY(f.page.editing());
        QCOMPARE(f.rows("Sched_MaintComplete = 0 and Sched_MaintDT is null"), 1);
        QCOMPARE(f.rows("1"), 1);
    }

    // The save's questions: neither box ticked is not scheduled maintenance; completed without
    // "Auto Reschedule" asks, No keeps the row in edit, Yes ends the schedule.
    void saveQuestions()
    {
        SchedFixture f;
        f.openItem(480);
        f.button("Edit")->click();
        f.page.autoBox()->setChecked(false);
        f.messages.expect(Answer::Ok, SchedMaintPage::NotScheduledMessage);
        QVERIFY(!f.page.saveRow());
        f.page.completedBox()->click();
        f.messages.expect(Answer::No, SchedMaintPage::StopQuestion);
        QVERIFY(!f.page.saveRow());
        QVERIFY(f.page.editing());
        f.messages.expect(Answer::Yes, SchedMaintPage::StopQuestion);
        QVERIFY(f.page.saveRow());
        QVERIFY(f.messages.allAnswered());
        QCOMPARE(f.rows("1"), 1);
        QCOMPARE(f.rows("Sched_MaintComplete = 1 and Sched_Auto = 0"), 1);
    }

    // "Both" only for a component naming a machine with hours; otherwise a warning and the type
    // falls back to Days (no hour interval) or Hours. A generator set is written as a word and
    // takes its set's total when the row's hours are 0.
    void typesAndComponents()
    {
        SchedFixture f;
        addLengthRun(f.log, Machine::Generator2, QDate(2026, 1, 1), 412.6);
        f.button("New")->click();
        f.component("WATER PUMP");
        f.messages.expect(Answer::Ok, SchedMaintPage::BothWarning);
        f.page.typeButton(IntervalType::Both)->click();
        QVERIFY(f.page.typeButton(IntervalType::Days)->isChecked());
        QVERIFY(!f.box("Sched_MaintInt")->isEnabled());
        QVERIFY(f.box("Sched_DateInterval")->isEnabled());
        test::type(f.box("Sched_DateInterval"), "30");
        QVERIFY(f.page.saveRow());
        QCOMPARE(f.count("select Sched_IntervalType = 'D' and Sched_NxtDate = '2026-07-15' from "
                         "SchedMaint"),
                 1);

        f.button("New")->click();
        f.messages.expect(Answer::No, "Would you like to add this to the list?");
        f.component("GENERATOR 2 PUMP");
        QCOMPARE(f.page.componentBox()->currentText(), QString("GENERATOR TWO PUMP"));
        QCOMPARE(f.page.hoursBox()->text(), QString("413"));
        f.page.typeButton(IntervalType::Both)->click();
        QVERIFY(f.page.typeButton(IntervalType::Both)->isChecked());
        QVERIFY(f.messages.allAnswered());
    }

    // The open items' colours: yellow coming due, red due, the worse of hours and date; completed
    // rows are not coloured.
    void colours()
    {
        SchedFixture f;
        const auto add = [&](const char* type, int next, const char* date) {
            f.log.exec("insert into SchedMaint (Sched_Description, Sched_VesselSys, "
                       "Sched_IntervalType, Sched_MaintInt, Sched_NxtHrs, Sched_NxtDate, "
                       "Sched_MaintComplete, Sched_Auto) values ('X', 'MAIN ENGINE', :t, 100, :n, "
                       ":d, 0, 1)",
                       {{":t", QString(type)},
                        {":n", next},
                        {":d", date ? QVariant(QString(date)) : QVariant()}});
        };
        add("H", 1210, nullptr);      // 10 hours short
        add("H", 1200, nullptr);      // at its hours
        add("D", 0, "2026-06-20");    // in 5 days
        add("B", 1210, "2026-06-14"); // a day late, hours near
        add("D", 0, "2026-12-01");    // far off
        f.page.showStep();
        QMap<qint64, QColor> shown;
        RecordSetModel& m = f.page.model();
        for (int r = 0; r < m.rowCount(); ++r) {
            shown[f.page.query().valueAt(r, "Sched_ID").toLongLong()] =
                m.data(m.index(r, 1), Qt::BackgroundRole).value<QColor>();
            if (shown.last().isValid())
                QCOMPARE(m.data(m.index(r, 1), Qt::ForegroundRole).value<QColor>(),
                         QColor(Qt::black));
        }
        const QColor yellow(255, 255, 0), red(255, 0, 0);
        QCOMPARE(shown.value(1), yellow);
        QCOMPARE(shown.value(2), red);
        QCOMPARE(shown.value(3), yellow);
        QCOMPARE(shown.value(4), red);
        QVERIFY(!shown.value(5).isValid());
    }

    // The start-up alert reads the open items that are due from the log: by date within two
    // days, by hours reached (a negative interval never), each with how it is due.
    void alertedFromTheLog()
    {
        SchedFixture f;
        f.log.exec("insert into SchedMaint (Sched_Description, Sched_VesselSys, "
                   "Sched_IntervalType, Sched_MaintInt, Sched_NxtHrs, Sched_NxtDate, "
                   "Sched_MaintComplete, Sched_Auto, Sched_Archived) values "
                   "('TWO DAYS', 'HULL', 'D', null, null, '2026-06-17', 0, 1, 0), "
                   "('THREE DAYS', 'HULL', 'D', null, null, '2026-06-18', 0, 0, 0), "
                   "('AT HOURS', 'MAIN ENGINE', 'H', 100, 1200, null, 0, 1, 0), "
                   "('NEVER', 'MAIN ENGINE', 'H', -1, 1000, null, 0, 1, 0), "
                   "('BOTH', 'STBD ENGINE', 'b', 100, 900, '2026-06-10 00:00:00', 0, 1, 0), "
                   "('DONE', 'HULL', 'D', null, null, '2026-06-01', 1, 1, 0), "
                   "('ARCHIVED', 'HULL', 'D', null, null, '2026-06-01', 0, 1, 1)");
        const auto due =
            alertedSchedItems(f.log, readHoursNow(f.log, f.clock.now()), f.clock.today());
        QStringList names;
        for (const AlertedItem& a : due)
            names << a.item.description;
        QCOMPARE(names, QStringList({"AT HOURS", "BOTH", "TWO DAYS"}));
        QVERIFY(due[1].due.alertByHours && due[1].due.alertByDate);
        QCOMPARE(due[1].due.machine, Machine::Engine2);
    }

    // Once per log, the days and both items' intervals kept in the hours interval move to the
    // days interval.
    void intervalConversion()
    {
        SchedFixture f;
        f.log.exec("update BoatInfo set SchedMaint_IntConv = 0");
        f.log.exec("insert into SchedMaint (Sched_IntervalType, Sched_MaintInt, "
                   "Sched_MaintComplete, Sched_Auto) values ('B', 30, 0, 1), ('H', 40, 0, 1)");
        f.page.showStep();
        QCOMPARE(f.rows("Sched_IntervalType = 'B' and Sched_DateInterval = 30 and "
                        "Sched_MaintInt = 0"),
                 1);
        QCOMPARE(f.rows("Sched_IntervalType = 'H' and Sched_MaintInt = 40"), 1);
        QCOMPARE(f.count("select SchedMaint_IntConv from BoatInfo"), 1);
        f.log.exec("update SchedMaint set Sched_MaintInt = 30 where Sched_IntervalType = 'B'");
        f.page.showStep();
        QCOMPARE(f.rows("Sched_MaintInt = 30"), 1);
    }

    // "History" lists the item's completed occurrences, newest first.
    void history()
    {
        SchedFixture f;
        for (const char* done : {"2025-01-10", "2026-02-01"})
            f.log.exec("insert into SchedMaint (Sched_MaintDT, Sched_Description, "
                       "Sched_VesselSys, Sched_MaintComplete, Sched_Auto) values (:d, 'OIL "
                       "CHANGE', 'MAIN ENGINE', 1, 1)",
                       {{":d", QString(done)}});
        f.openItem(480);
        int shown = 0;
        f.page.runDialog = [&](QDialog& d) {
            ++shown;
            QTableWidget* t = dynamic_cast<SchedHistoryDialog&>(d).table();
            QCOMPARE(t->rowCount(), 2);
            QCOMPARE(t->item(0, 0)->text(), QString("2/1/2026"));
            QCOMPARE(t->horizontalHeaderItem(4)->text(), QString("Nxt. Sched. Hrs"));
        };
        f.page.historyButton()->click();
        QCOMPARE(shown, 1);
    }

    // With the keyboard alone: New puts the keyboard in the description, Tab walks the form,
    // the arrow keys choose the type, Ctrl+Enter saves.
    void keyboard()
    {
        SchedFixture f;
        f.page.show();
        f.page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.page));
        f.button("New")->click();
        QCOMPARE(QApplication::focusWidget(), f.page.descriptionBox());
        QTest::keyClicks(QApplication::focusWidget(), "OIL CHANGE");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.page.componentBox());
        QTest::keyClicks(QApplication::focusWidget(), "HULL");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.page.hoursBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.page.typeButton(IntervalType::Hours));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QVERIFY(f.page.typeButton(IntervalType::Days)->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.box("Sched_DateInterval"));
        QTest::keyClicks(QApplication::focusWidget(), "90");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!f.page.editing());
        QCOMPARE(f.rows("Sched_IntervalType = 'D' and Sched_NxtDate = '2026-09-13' and "
                        "Sched_VesselSys = 'HULL'"),
                 1);
    }
};

QTEST_MAIN(SchedMaintPageTest)
#include "tst_sched_maint_page.moc"
