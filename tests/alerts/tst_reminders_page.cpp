/*
 * Drives the reminders page, its start-up dialog and the printed reminder list through the widgets
 * a user would touch, then checks the rows left in the fixture's log. RemindFixture builds the
 * page on the fixture's context with one reminder type. It offers helpers to insert reminders and
 * to mark the shown one completed and recurring. RecordingPrinter keeps the title and lines it is
 * handed, so the dialog's print button can be checked by what it printed.
 */
#include "PageFixture.h"

#include "alerts/RemindDialog.h"
#include "alerts/RemindersPage.h"
#include "alerts/StartupCheck.h"
#include "common/QtMessages.h"
#include "common/ReportPrinter.h"
#include "common/RowColour.h"
#include "pages/FieldBinder.h"
#include "pages/LookupBox.h"
#include "pages/RecordSetModel.h"
#include "reports/LineList.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace hb;
using Answer = Messages::Answer;

namespace {

struct RemindFixture : test::PageFixture
{
    // Built on the fixture's context, so it reads and writes the fixture's log and sends its
    // messages to the fixture's message recorder.
    RemindersPage page{context};
    // INSURANCE is the one type every reminder in these tests uses.
    RemindFixture() { log.exec("insert into RemType (RemType) values ('INSURANCE')"); }
    QPushButton* button(const char* name) { return page.findChild<QPushButton*>(name); }
    // Inserts an open, non-recurring reminder with a fixed description and cost, so the copy a
    // recurring save makes can be checked field by field.
    void reminder(const QDate& due, const QString& item, bool complete = false)
    {
        log.exec("insert into Remind (RemDate, RemType, RemItem, RemDesc, RemCost, Rem_Complete, "
                 "Rem_Auto, Archived) values (:d, 'INSURANCE', :i, 'YEARLY', 5000000, :c, 0, 0)",
                 {{":d", due}, {":i", item}, {":c", complete}});
    }
    // Edits the reminder shown: completed, recurring every `days`.
    void complete(int days)
    {
        // Completed and the auto box are clicked, not set, so this assumes the reminder starts
        // open and not recurring, as reminder() leaves it.
        button("Edit")->click();
        page.completedBox()->click();
        page.autoBox()->click();
        test::type(page.intervalBox(), QString::number(days));
    }
};

class RecordingPrinter : public ReportPrinter
{
public:
    void printReport(const QString&, const QString&, const QVariantMap&) override {}
    // Only the last call is kept; printReport does nothing.
    void printLines(const QString& t, const QStringList& l) override
    {
        title = t;
        lines = l;
    }
    QString title;
    QStringList lines;
};

} // namespace

class RemindersPageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // With the keyboard alone: New, type, Enter or Tab from field to field, Ctrl+Enter saves;
    // Tab from the last field reaches Save.
    void keyboardOnly()
    {
        RemindFixture f;
        // Shown and exposed so that focus and key events really reach the widgets.
        f.page.resize(1000, 650);
        f.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.page));
        f.page.showStep();
        f.button("New")->click();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.page.dueBox()));
        // Tab steps through the date's parts; Enter moves on to the next field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "INSURANCE");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.page.itemBox()));
        QTest::keyClicks(f.page.itemBox(), "HULL");
        QTest::keyClick(f.page.itemBox(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "YEARLY");
        // Ctrl+Enter saves from the description without a click: editing ends, no message is
        // shown, and one matching row exists.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!f.page.editing());
        QVERIFY(f.messages.shown().empty());
        QCOMPARE(f.count("select count(*) from Remind where RemDate = '2026-06-15' and RemType = "
                         "'INSURANCE' and RemItem = 'HULL' and RemDesc = 'YEARLY' and "
                         "Rem_Complete = 0"),
                 1);

        f.button("Edit")->click();
        // Tab from the binder's last field must land on Save rather than wrap back into the
        // fields.
        QWidget* last = f.page.binder().lastField();
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.button("Save"));
        // Every field is named by its caption.
        QCOMPARE(f.page.intervalBox()->accessibleName(), QString("Interval in Days"));
        QCOMPARE(f.page.deleteCurrentBox()->accessibleName(), QString("Delete Current Record"));
    }

    // Completing a recurring reminder due 1 June every 30 days adds one due 1 July; "Delete
    // Current Record" (ticked with "Completed") decides whether the completed one stays, with
    // the day it was done.
    void recurringReplaced_data()
    {
        QTest::addColumn<bool>("deleteCurrent");
        QTest::newRow("deleted") << true;
        QTest::newRow("kept") << false;
    }
    void recurringReplaced()
    {
        QFETCH(bool, deleteCurrent);
        RemindFixture f;
        f.reminder(QDate(2026, 6, 1), "HULL");
        f.page.showStep();
        f.complete(30);
        // Completing a recurring reminder ticks Delete Current Record on its own and fills Date
        // Done with today.
        QVERIFY(f.page.deleteCurrentBox()->isChecked());
        QCOMPARE(f.page.doneBox()->date(), QDate(2026, 6, 15));
        // Clicking the ticked box clears it, which keeps the completed row.
        if (!deleteCurrent)
            f.page.deleteCurrentBox()->click();
        f.button("Save")->click();
        QVERIFY(!f.page.editing());
        QVERIFY(f.messages.shown().empty());
        // The successor is due 1 June + 30 days = 1 July. It copies description, cost, interval
        // and auto, is open, and has no Date Done.
        QCOMPARE(f.count("select count(*) from Remind where RemDate = '2026-07-01' and RemItem = "
                         "'HULL' and RemDesc = 'YEARLY' and RemCost = 5000000 and Rem_DateInt = "
                         "30 and Rem_Auto = 1 and Rem_Complete = 0 and Rem_DateDone is null"),
                 1);
        // After the save, the page's current row is the successor.
        QCOMPARE(f.page.query().date("RemDate"), QDate(2026, 7, 1));
        // The completed row, when kept, records the day it was done and the next date it led to.
        const QString completed = "select count(*) from Remind where RemDate = '2026-06-01' and "
                                  "Rem_Complete = 1 and Rem_DateDone = '2026-06-15' and "
                                  "Rem_NxtDate = '2026-07-01'";
        QCOMPARE(f.count(completed), deleteCurrent ? 0 : 1);
    }

    // A reminder completed before this edit, saved again: no next one, and "Date Done" stays as
    // it was (none for an old row that never had one).
    void completedEarlierSavedAgain()
    {
        RemindFixture f;
        // HULL was completed earlier with a Date Done; OLD was completed without one.
        f.log.exec("insert into Remind (RemDate, RemItem, Rem_DateDone, Rem_DateInt, Rem_NxtDate, "
                   "Rem_Complete, Rem_Auto, Archived) values ('2026-06-01', 'HULL', "
                   "'2026-06-10', 30, '2026-07-01', 1, 1, 0)");
        f.reminder(QDate(2026, 5, 1), "OLD", true);
        f.page.showStep();
        // Each is saved again unchanged; neither may add a successor or change its Date Done.
        for (const char* item : {"HULL", "OLD"}) {
            QVERIFY(f.page.query().locate("RemItem", item));
            f.button("Edit")->click();
            f.button("Save")->click();
            QVERIFY(!f.page.editing());
        }
        QCOMPARE(f.count("select count(*) from Remind"), 2);
        QCOMPARE(f.count("select count(*) from Remind where RemItem = 'HULL' and Rem_DateDone = "
                         "'2026-06-10'"),
                 1);
        QCOMPARE(f.count("select count(*) from Remind where RemItem = 'OLD' and Rem_DateDone is "
                         "null"),
                 1);
    }

    // A successor that cannot be written leaves the log as it was: the reminder still open,
    // nothing added, the row still in edit with what was typed.
    void failedReplacementLosesNothing()
    {
        RemindFixture f;
        f.reminder(QDate(2026, 6, 1), "HULL");
        f.reminder(QDate(2026, 7, 1), "TAKEN");
        // The unique index on RemDate clashes with TAKEN on 1 July, so writing HULL's successor
        // fails.
        f.log.exec("create unique index OneADay on Remind (RemDate)");
        f.page.showStep();
        QVERIFY(f.page.query().locate("RemItem", "HULL"));
        f.complete(30);
        // Exactly one message is expected, the write error, and it is answered Ok.
        f.messages.expect(Answer::Ok);
        f.button("Save")->click();
        QVERIFY(f.messages.allAnswered());
        // The row stays in edit with Completed still ticked, and the log is unchanged: two rows,
        // HULL still open with no Date Done.
        QVERIFY(f.page.editing());
        QVERIFY(f.page.completedBox()->isChecked());
        QCOMPARE(f.count("select count(*) from Remind"), 2);
        QCOMPARE(f.count("select count(*) from Remind where RemItem = 'HULL' and Rem_Complete = 0 "
                         "and Rem_DateDone is null"),
                 1);
    }

    // An interval below 1 stops the save with its error, shown in a real message box.
    void zeroIntervalRefused()
    {
        RemindFixture f;
        // A second AppContext reuses the fixture's services but shows messages on screen, and a
        // separate page is built on it.
        QtMessages onScreen;
        AppContext app{onScreen, f.files, f.clock, f.shell, f.settings, f.formats, &f.log};
        PageContext context{app, f.host, f.search, f.logs};
        RemindersPage page(context);
        f.reminder(QDate(2026, 6, 1), "HULL");
        page.showStep();
        page.findChild<QPushButton*>("Edit")->click();
        // Completed and auto are ticked, but no interval is typed and the inserted row has none.
        page.completedBox()->click();
        page.autoBox()->click();
        QString shown;
        // The modal box blocks inside the Save click. This zero-delay timer fires from the box's
        // own event loop, reads its text and presses Ok so the click can return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        page.findChild<QPushButton*>("Save")->click();
        QCOMPARE(shown, RemindersPage::ZeroIntervalError);
        QVERIFY(page.editing());
        QCOMPARE(f.count("select count(*) from Remind where Rem_Complete = 1"), 0);
    }

    // Rows coloured by how close they are, with text that reads on the colour.
    void colours()
    {
        RemindFixture f;
        f.reminder(QDate(2026, 6, 15), "TODAY");
        f.reminder(QDate(2026, 6, 18), "IN THREE DAYS");
        f.reminder(QDate(2026, 6, 19), "IN FOUR DAYS");
        f.reminder(QDate(2026, 5, 1), "DONE", true);
        f.page.showStep();
        // Finds the item's row through the query by RemItem, then reads the role from column 1 of
        // that model row; an invalid colour means none is set or the item was not found.
        const auto colourOf = [&f](const QString& item, int role) {
            for (int r = 0; r < f.page.model().rowCount(); ++r) {
                if (f.page.query().valueAt(r, "RemItem").toString() == item)
                    return f.page.model().index(r, 1).data(role).value<QColor>();
            }
            return QColor();
        };
        // Red for today, yellow for 3 days out, aqua for completed; 4 days out has neither a
        // background nor a text colour.
        QCOMPARE(colourOf("TODAY", Qt::BackgroundRole), QColor(255, 0, 0));
        QCOMPARE(colourOf("IN THREE DAYS", Qt::BackgroundRole), QColor(255, 255, 0));
        QCOMPARE(colourOf("DONE", Qt::BackgroundRole), QColor(0, 255, 255));
        QVERIFY(!colourOf("IN FOUR DAYS", Qt::BackgroundRole).isValid());
        QVERIFY(!colourOf("IN FOUR DAYS", Qt::ForegroundRole).isValid());
        // Text that reads on the colour (a contrast of at least 4.5 to 1).
        for (const char* item : {"TODAY", "IN THREE DAYS", "DONE"})
            QVERIFY2(contrastRatio(colourOf(item, Qt::ForegroundRole),
                                   colourOf(item, Qt::BackgroundRole)) >= 4.5,
                     item);
    }

    // The start-up check shows the dialog only when something is due; "Print Reminders" prints
    // its lines as the "Reminder List".
    void startupDialog()
    {
        RemindFixture f;
        RecordingPrinter printer;
        f.app.reports = &printer;
        int shown = 0;
        // Runs in place of showing the dialog: it counts the showing, checks the title, the two
        // labels and the single listed line, then prints and closes.
        const auto run = [&](QDialog& d) {
            ++shown;
            auto& dialog = dynamic_cast<RemindDialog&>(d);
            QCOMPARE(dialog.windowTitle(), QString("Reminders"));
            QStringList labels;
            for (QLabel* l : dialog.findChildren<QLabel*>())
                labels << l->text();
            QCOMPARE(labels, QStringList({RemindDialog::Heading, RemindDialog::Advice}));
            QCOMPARE(dialog.list()->count(), 1);
            dialog.printButton()->click();
            dialog.okButton()->click();
        };
        f.reminder(QDate(2026, 6, 20), "LATER");
        // LATER, 5 days out, is not due, so no lines are returned and no dialog is shown.
        QVERIFY(runStartupAlerts(f.app, nullptr, run).isEmpty());
        QCOMPARE(shown, 0);
        // HULL, due tomorrow, adds the only line; LATER is still left out.
        f.reminder(QDate(2026, 6, 16), "HULL");
        runStartupAlerts(f.app, nullptr, run);
        QCOMPARE(shown, 1);
        QCOMPARE(printer.title, QString("Reminder List"));
        QCOMPARE(printer.lines, QStringList({"Reminder: INSURANCE HULL due on 6/16/2026"}));
    }

    // The printed list: A4, the title, one entry per line, the page number in the footer.
    void printedList()
    {
        // Laid out without a printer, so the pages and their items can be inspected directly.
        const reports::Document doc = reports::lineListDocument(
            "Reminder List", {"Reminder: INSURANCE HULL due on 6/16/2026", "Project: X"});
        QCOMPARE(doc.pageSize.id(), QPageSize::A4);
        const std::vector<reports::Page> pages = reports::layOutAll(doc);
        QCOMPARE(pages.size(), size_t(1));
        QStringList texts;
        bool numbered = false;
        for (const reports::Item& i : pages[0].items) {
            texts << i.text;
            // At least one item on the page must carry the page number.
            numbered = numbered || i.pageNumber;
            if (i.kind == reports::Item::Kind::Text)
                QVERIFY(i.rect.left() >= reports::Pager::Margin - 0.5);
        }
        QVERIFY(numbered);
        for (const char* t :
             {"Reminder List", "Reminder: INSURANCE HULL due on 6/16/2026", "Project: X"})
            QVERIFY2(texts.contains(t), t);
    }
};

HB_TEST_MAIN(RemindersPageTest)
#include "tst_reminders_page.moc"
