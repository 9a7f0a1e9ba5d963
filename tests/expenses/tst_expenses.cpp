/*
 * Tests the expense log: the date spans behind balances, exact money sums, the balance and
 * category table on the page, entering a new expense, and the cancel and Escape paths of the
 * hand-off dialog. Amounts go into the log as whole units of one ten-thousandth, so 1000 is $0.10
 * and 1000000 is $100.00. Each test builds its own page fixture, and a new expense there is dated
 * 15 June 2026.
 */
#include "PageFixture.h"

#include "common/Theme.h"
#include "expenses/ExpenseBalance.h"
#include "expenses/ExpenseEntryDialog.h"
#include "expenses/ExpensePage.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "pages/RecordSetModel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace hb;
using Answer = Messages::Answer;

namespace {

// Paid and received are written to separate columns in units, both on every row, with DOCKAGE as
// the category unless one is given.
void addExpense(test::PageFixture& f, const QString& date, qint64 paid, qint64 received,
                const QString& category = QStringLiteral("DOCKAGE"))
{
    f.log.exec("insert into Expenses (ExpDate, ExpType, ExpPay, ExpPayAmt, ExpIncAmt, ExpCat) "
               "values (:d, 'CASH', 'Marina', :p, :r, :c)",
               {{":d", date}, {":p", paid}, {":r", received}, {":c", category}});
}

} // namespace

class ExpensesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The spans are whole days from dates, around the turn of the year included.
    void spans_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("span");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        const QDate newYear(2026, 1, 1), eve(2025, 12, 31);
        // On 1 January, this year spans that single day.
        QTest::newRow("this year on 1 January")
            << newYear << int(BalanceSpan::ThisYear) << newYear << newYear;
        QTest::newRow("this year on 31 December")
            << eve << int(BalanceSpan::ThisYear) << QDate(2025, 1, 1) << eve;
        QTest::newRow("last year on 1 January")
            << newYear << int(BalanceSpan::LastYear) << QDate(2025, 1, 1) << eve;
        // Last 3 Years to date reaches back to 1 January three years before this year, so from
        // 2026-06-15 it starts on 2023-01-01.
        QTest::newRow("last 3 years to date")
            << QDate(2026, 6, 15) << int(BalanceSpan::LastThreeYearsToDate) << QDate(2023, 1, 1)
            << QDate(2026, 6, 15);
        QTest::newRow("last 3 years on 31 December")
            << eve << int(BalanceSpan::LastThreeYearsToDate) << QDate(2022, 1, 1) << eve;
    }
    void spans()
    {
        QFETCH(QDate, today);
        QFETCH(int, span);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QCOMPARE(spanDates(BalanceSpan(span), today), (DateSpan{from, to}));
        // AllYears has no bounds, so spanDates gives an empty result.
        QVERIFY(!spanDates(BalanceSpan::AllYears, today));
    }

    // Sums are exact: ten payments of 0.10 are 1.00, not 0.9999...
    void balanceIsExact()
    {
        test::PageFixture f;
        // Ten payments of 1000 units total 10000 units, exactly 1.00.
        for (int i = 0; i < 10; ++i)
            addExpense(f, "2026-06-01", 1000, 0);
        addExpense(f, "2026-06-02", 0, 123456789012);
        const Balance b = expenseBalance(f.log, std::nullopt);
        QCOMPARE(b.payments, Money::fromUnits(10000));
        // 123456789012 less 10000 is 123456779012 units, a value beyond the 32-bit range.
        QCOMPARE(b.balance(), Money::fromUnits(123456779012));
    }

    // The balance of each span on the page, with the rows on either side of the new year; green
    // when 0 or more, red below.
    void balanceOnThePage_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        // With the four rows added below and today 2026-06-15, all years is -100+40-20-5 = -85,
        // this year -100+40 = -60, last year the -20 of 31 December 2025, and the last three years
        // from 2023-01-01 leave out the 2022 row for -80.
        QTest::newRow("All Years") << 0 << "-$85.00" << true;
        QTest::newRow("This Year") << 1 << "-$60.00" << true;
        QTest::newRow("Last Year") << 2 << "-$20.00" << true;
        QTest::newRow("Last 3 Years to date") << 3 << "-$80.00" << true;
    }
    void balanceOnThePage()
    {
        QFETCH(int, entry);
        QFETCH(QString, text);
        QFETCH(bool, red);
        test::PageFixture f;
        ExpensePage page(f.context);
        page.showStep();
        QCOMPARE(page.spanBox()->count(), 4); // no empty fifth entry
        QCOMPARE(page.spanBox()->currentText(), QString("This Year"));
        // On an empty log the balance reads $0.00 in the non-warning colour, since zero doesn't
        // count as below.
        QCOMPARE(page.balanceLabel()->text(), QString("$0.00"));
        const auto tone = [&page] {
            return page.balanceLabel()->palette().color(QPalette::WindowText);
        };
        QCOMPARE(tone(), QColor(0x2e, 0x7d, 0x32));
        addExpense(f, "2026-01-01", 1000000, 0);
        addExpense(f, "2026-06-15", 0, 400000, "CHARTER");
        addExpense(f, "2025-12-31", 200000, 0);
        addExpense(f, "2022-12-31", 50000, 0);
        page.spanBox()->setCurrentIndex(entry);
        // setCurrentIndex alone doesn't emit activated, which Qt sends only for a user's choice,
        // so the test emits it to make the page recompute.
        Q_EMIT page.spanBox()->activated(entry);
        QCOMPARE(page.balanceLabel()->text(), text);
        QCOMPARE(tone() == warningTextColour(), red);
        if (entry == 1) {
            // This year has two category rows: row 0 is the $100.00 paid under DOCKAGE, and row 1
            // holds the $40.00 received from the CHARTER row in column 2.
            QTableWidget* t = page.categoryTable();
            QCOMPARE(t->rowCount(), 2);
            QCOMPARE(t->item(0, 0)->text(), QString("DOCKAGE"));
            QCOMPARE(t->item(0, 1)->text(), QString("$100.00"));
            QCOMPARE(t->item(1, 2)->text(), QString("$40.00"));
        }
    }

    // An expense typed in: today's date, the amount exact, the balance follows.
    void newExpense()
    {
        test::PageFixture f;
        addExpense(f, "2026-06-01", 1000, 0);
        addExpense(f, "2026-06-02", 0, 400000);
        ExpensePage page(f.context);
        page.showStep();
        // The list shows payments, and income only where there is some.
        auto shown = [&](int row, int column) {
            return page.model().index(row, column).data().toString();
        };
        // Row 0 paid 1000 units, $0.10, and its income cell stays empty because it received
        // nothing.
        QCOMPARE(shown(0, 3), QString("$0.10"));
        QCOMPARE(shown(0, 4), QString());
        QCOMPARE(shown(1, 4), QString("$40.00"));
        page.findChild<QPushButton*>("New")->click();
        QCOMPARE(page.binder().widget<DateBox>("ExpDate")->date(), QDate(2026, 6, 15));
        test::type(page.binder().widget<QLineEdit>("ExpPay"), "Harbour master");
        // The 25.50 typed here is stored as 255000 units under today's date.
        test::type(page.binder().widget<QLineEdit>("ExpPayAmt"), "25.50");
        page.findChild<QPushButton*>("Save")->click();
        QVERIFY(!page.editing());
        QCOMPARE(f.count("select count(*) from Expenses where ExpPayAmt = 255000 and ExpDate = "
                         "'2026-06-15'"),
                 1);
        // 400000 - 1000 - 255000 = 144000 units, which is $14.40.
        QCOMPARE(page.balanceLabel()->text(), QString("$14.40"));
    }

    // Cancelling the hand-off leaves the log as it was, and New on the page still works.
    void cancelledHandOff()
    {
        test::PageFixture f;
        {
            // The hand-off fills the memo and sets the category to MAINTENANCE.
            ExpenseEntryDialog dialog(f.app,
                                      maintenanceHandOff(QDate(2026, 6, 1), "Bay Marine",
                                                         "35-60690", Money::fromUnits(255000)));
            QCOMPARE(dialog.binder().widget<QLineEdit>("ExpMemo")->text(), QString("35-60690"));
            QCOMPARE(dialog.binder().widget<QComboBox>("ExpCat")->currentText(),
                     QString("MAINTENANCE"));
            dialog.cancelButton()->click();
        }
        // Cancel wrote nothing to the log.
        QCOMPARE(f.count("select count(*) from Expenses"), 0);
        ExpensePage page(f.context);
        page.showStep();
        page.findChild<QPushButton*>("New")->click();
        QVERIFY(page.editing());
        // After the cancelled dialog, New on the page still opens an editable record.
        QVERIFY(!page.binder().widget<QLineEdit>("ExpPay")->isReadOnly());
    }

    // Escape (or the window's button) never drops the hand-off unasked: Yes saves it, No
    // drops it.
    void escapeAsksFirst()
    {
        test::PageFixture f;
        // The question must match exactly, including the CR LF and the spaces after it.
        const QString question = "Would you like to save your changes before\r\n              "
                                 "leaving the Expense log?";
        // Each round opens a fresh dialog; No drops the entry and Yes saves it, so one row remains
        // afterwards.
        for (const auto answer : {Messages::Answer::No, Messages::Answer::Yes}) {
            ExpenseEntryDialog dialog(f.app,
                                      maintenanceHandOff(QDate(2026, 6, 1), "Bay Marine",
                                                         "35-60690", Money::fromUnits(255000)));
            dialog.show();
            f.messages.expect(answer, question);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            // Escape asks the scripted question and closes the dialog whichever answer is given.
            QVERIFY(f.messages.allAnswered());
            QVERIFY(!dialog.isVisible());
        }
        QCOMPARE(f.count("select count(*) from Expenses"), 1);
    }
};

QTEST_MAIN(ExpensesTest)
#include "tst_expenses.moc"
