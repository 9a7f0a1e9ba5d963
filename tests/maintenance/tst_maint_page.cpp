#include "PageFixture.h"

#include "expenses/ExpenseEntryDialog.h"
#include "machinery/UsageRules.h"
#include "maint/MaintPage.h"
#include "pages/AttachmentField.h"
#include "pages/DateBox.h"
#include "pages/EditBar.h"
#include "pages/FieldBinder.h"
#include "pages/LookupBox.h"
#include "pages/RecordSetModel.h"
#include "records/Contacts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace hb;
using Answer = Messages::Answer;

namespace {

// The maintenance page on a log whose vessel's engines stand at 1200 and 900 hours, with a
// component list and a supplier.
struct MaintFixture : test::PageFixture
{
    MaintPage page{context};
    MaintFixture()
    {
        log.exec("update BoatInfo set EndHrs1 = 1200, EndHrs2 = 900");
        for (const char* c : {"MAIN ENGINE", "STBD ENGINE", "GENERATOR", "GENERATOR ONE",
                              "GENERATOR TWO", "WATERMAKER", "WINDLASS"})
            log.exec("insert into Systems (System) values (:c)", {{":c", QString(c)}});
        logs.addContact(ContactKind::Suppliers, "BOATYARD");
        logs.vessel().setTwoEngines(true);
        page.showStep();
    }
    QPushButton* button(const char* name) { return page.findChild<QPushButton*>(name); }
    // Leaves the component box with a text, as tabbing out of it does.
    void component(const QString& text)
    {
        page.componentBox()->setEditText(text);
        page.componentBox()->exitCheck();
    }
    int hoursShown() { return page.hoursBox()->text().toInt(); }
    int savedHours(const QString& description)
    {
        return count("select EngHrs from Maint where Description = :d", {{":d", description}});
    }
};

} // namespace

class MaintPageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void declared()
    {
        MaintFixture f;
        QCOMPARE(f.page.spec().title, QString("Maint. Log"));
        QCOMPARE(f.page.showAllBox().text(), QString("Show All Items"));
        // The component box takes the 25 characters its column holds.
        QCOMPARE(f.page.componentBox()->maxLength(), 25);
        QCOMPARE(f.page.partNumberBox()->maxLength(), 20);
        QCOMPARE(f.page.attachments()->button()->text(), QString("Docs and Pics"));
    }

    // On a new row the component sets the hours: an engine's current hours, engine 2 for a
    // starboard engine of a twin; the watermaker's total; nothing for other work.
    void componentHours_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<int>("hours");
        QTest::newRow("engine") << "MAIN ENGINE" << 1200;
        QTest::newRow("starboard") << "STBD ENGINE" << 900;
        QTest::newRow("watermaker") << "WATERMAKER" << 300;
        QTest::newRow("other") << "WINDLASS" << 0;
    }
    void componentHours()
    {
        QFETCH(QString, component);
        QFETCH(int, hours);
        MaintFixture f;
        addLengthRun(f.log, Machine::WaterMaker, QDate(2026, 1, 1), 299.6);
        f.button("New")->click();
        QCOMPARE(f.page.dateBox()->date(), QDate(2026, 6, 15));
        f.component(component);
        QCOMPARE(f.hoursShown(), hours);
        QCOMPARE(f.page.query().integer("EngHrs"), hours);
        QVERIFY(f.messages.shown().empty());
    }

    // A saved row keeps the hours it was logged at when its component is only tabbed through;
    // a component changed during the edit takes the new machine's hours.
    void historicHoursKept()
    {
        MaintFixture f;
        f.log.exec("insert into Maint (MaintDT, Description, VesselSys, EngHrs, Cost) values "
                   "('2025-03-01', 'OIL CHANGE', 'MAIN ENGINE', 1000, 0)");
        f.page.showStep();
        f.button("Edit")->click();
        f.component("MAIN ENGINE");
        QCOMPARE(f.hoursShown(), 1000);
        f.component("STBD ENGINE");
        QCOMPARE(f.hoursShown(), 900);
        f.button("Save")->click();
        QCOMPARE(f.savedHours("OIL CHANGE"), 900);
        QVERIFY(f.messages.shown().empty());
    }

    // A generator component: a warning when no set is named, then the set's total hours (not
    // its last run) are offered; Yes takes them.
    void generatorOffer()
    {
        MaintFixture f;
        addLengthRun(f.log, Machine::Generator1, QDate(2026, 1, 1), 1500);
        addLengthRun(f.log, Machine::Generator1, QDate(2026, 6, 1), 2.4);
        addLengthRun(f.log, Machine::Generator2, QDate(2026, 1, 1), 40);
        f.button("New")->click();
        f.messages.expect(Answer::Ok, MaintPage::NoSetWarning);
        f.messages.expect(Answer::Yes, MaintPage::generatorOfferQuestion(1502));
        f.component("GENERATOR");
        QCOMPARE(f.hoursShown(), 1502);
        f.button("Cancel")->click();

        f.button("New")->click();
        f.messages.expect(Answer::No, MaintPage::generatorOfferQuestion(40));
        f.component("GENERATOR TWO");
        QCOMPARE(f.hoursShown(), 0);
        QVERIFY(f.messages.allAnswered());
    }

    // Engine hours typed that differ from the vessel's: raising them asks, lowering them warns;
    // Yes writes the vessel's hours, No leaves them. Hours not typed ask nothing.
    void engineHoursQuestion()
    {
        MaintFixture f;
        f.button("New")->click();
        f.component("MAIN ENGINE");
        f.messages.expect(Answer::No, LookupBox::AddQuestion);
        f.page.descriptionBox()->setEditText("oil");
        f.page.descriptionBox()->exitCheck();
        f.messages.clear();
        test::type(f.page.hoursBox(), "1210");
        f.messages.expect(Answer::Yes, MaintPage::EngineHoursQuestion);
        f.button("Save")->click();
        QCOMPARE(f.messages.shown().front().kind, Messages::Kind::Confirmation);
        QCOMPARE(f.logs.vessel().engineHours()->end1, 1210);

        f.messages.clear();
        f.button("Edit")->click();
        test::type(f.page.hoursBox(), "1100");
        f.messages.expect(Answer::No, MaintPage::EngineHoursQuestion);
        f.button("Save")->click();
        QCOMPARE(f.messages.shown().front().kind, Messages::Kind::Warning);
        QCOMPARE(f.logs.vessel().engineHours()->end1, 1210);
        QCOMPARE(f.savedHours("OIL"), 1100);

        // Tabbing through the saved row asks nothing.
        f.messages.clear();
        f.button("Edit")->click();
        f.component("MAIN ENGINE");
        f.button("Save")->click();
        QVERIFY(f.messages.shown().empty());
    }

    // Generator hours confirmed go into the usage log as a correction the totals keep, and the
    // latest trip's generator total (both sets) follows.
    void generatorHoursConfirmed()
    {
        MaintFixture f;
        f.log.exec("insert into TripLog (TripDate, StartTime, Archived) values ('2026-06-01', "
                   "'09:00:00', 0)");
        addLengthRun(f.log, Machine::Generator1, QDate(2026, 1, 1), 1500);
        addLengthRun(f.log, Machine::Generator2, QDate(2026, 1, 1), 40);
        f.button("New")->click();
        f.messages.expect(Answer::No, MaintPage::generatorOfferQuestion(1500));
        f.component("GENERATOR ONE");
        test::type(f.page.hoursBox(), "1510");
        f.messages.expect(Answer::Yes, MaintPage::GeneratorHoursQuestion);
        f.button("Save")->click();
        QVERIFY(f.messages.allAnswered());
        QCOMPARE(f.logs.machineHours(Machine::Generator1), 1510.0);
        QCOMPARE(f.logs.machineHours(Machine::Generator2), 40.0);
        QCOMPARE(f.count("select GenTotHrs from TripLog"), 1550);
        // A later run still counts on top of the corrected total.
        addLengthRun(f.log, Machine::Generator1, QDate(2026, 6, 15), 2);
        QCOMPARE(f.logs.machineHours(Machine::Generator1), 1512.0);
    }

    // A supplier not in the list is offered to the contacts, by name only; one in the list is not.
    void supplierToContacts()
    {
        MaintFixture f;
        QCOMPARE(f.page.supplierBox()->count(), 1);
        f.button("New")->click();
        test::type(f.page.supplierBox()->lineEdit(), "Sailmaker Jo");
        f.messages.expect(Answer::Yes, MaintPage::AddSupplierQuestion);
        f.messages.expect(Answer::Ok, MaintPage::NameOnlyNote);
        f.button("Save")->click();
        QVERIFY(f.messages.allAnswered());
        QCOMPARE(f.count("select count(*) from Contact where ContType = 4 and Name = 'Sailmaker "
                         "Jo'"),
                 1);
        QCOMPARE(f.count("select count(*) from Maint where Maint_Supplier = 'Sailmaker Jo'"), 1);

        f.messages.clear();
        f.button("New")->click();
        test::type(f.page.supplierBox()->lineEdit(), "boatyard");
        f.button("Save")->click();
        QVERIFY(f.messages.shown().empty());
        QCOMPARE(f.count("select count(*) from Contact"), 2);
        QCOMPARE(f.count("select count(*) from Maint where Maint_Supplier = 'BOATYARD'"), 1);
    }

    // The cost is kept to the cent and offered to the expense log with the maintenance date,
    // supplier and part number when it is entered; 0 offers nothing.
    void costAndHandOff()
    {
        MaintFixture f;
        int dialogs = 0;
        f.page.runDialog = [&](QDialog& d) {
            ++dialogs;
            auto& entry = dynamic_cast<ExpenseEntryDialog&>(d);
            QCOMPARE(entry.binder().widget<QComboBox>("ExpCat")->currentText(),
                     QString("MAINTENANCE"));
            QCOMPARE(entry.binder().widget<QComboBox>("ExpType")->currentText(), QString("CASH"));
            QCOMPARE(entry.binder().widget<QLineEdit>("ExpPay")->text(), QString("BOATYARD"));
            QCOMPARE(entry.binder().widget<QLineEdit>("ExpMemo")->text(), QString("PN-42"));
            QCOMPARE(entry.binder().widget<QLineEdit>("ExpPayAmt")->text(), QString("12.35"));
            entry.saveButton()->click();
        };
        f.button("New")->click();
        f.page.supplierBox()->setCurrentIndex(0);
        test::type(f.page.partNumberBox(), "PN-42");
        test::type(f.page.costBox(), "12.3456");
        f.messages.expect(Answer::Yes, ExpenseEntryDialog::HandOffQuestion);
        f.button("Save")->click();
        QVERIFY(f.messages.allAnswered());
        QCOMPARE(dialogs, 1);
        QCOMPARE(f.count("select Cost from Maint"), 123500);
        QCOMPARE(f.count("select count(*) from Expenses where ExpCat = 'MAINTENANCE' and "
                         "ExpPayAmt = 123500 and ExpDate = '2026-06-15'"),
                 1);
        // An edit leaving the cost offers nothing; a row without cost neither.
        f.button("Edit")->click();
        test::type(f.page.partNumberBox(), "PN-43");
        f.button("Save")->click();
        f.button("New")->click();
        f.button("Save")->click();
        QCOMPARE(dialogs, 1);
        QCOMPARE(f.count("select count(*) from Expenses"), 1);
    }

    // With the keyboard alone: Enter goes from field to field; leaving the component sets the
    // hours, leaving the hours asks about them, leaving a new supplier asks about it and goes on
    // to the part number.
    void keyboard()
    {
        MaintFixture f;
        f.page.show();
        f.page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.page));
        f.button("New")->click();
        QCOMPARE(QApplication::focusWidget(), f.page.dateBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.page.descriptionBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.page.componentBox());
        QTest::keyClicks(QApplication::focusWidget(), "main engine");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.page.hoursBox());
        QCOMPARE(f.hoursShown(), 1200);
        // The hours put in are selected: what is typed replaces them.
        QCOMPARE(f.page.hoursBox()->selectedText(), f.page.hoursBox()->text());
        QTest::keyClicks(f.page.hoursBox(), "1190");
        f.messages.expect(Answer::No, MaintPage::EngineHoursQuestion);
        QTest::keyClick(f.page.hoursBox(), Qt::Key_Return);
        QVERIFY(f.messages.allAnswered());
        QCOMPARE(f.messages.shown().back().kind, Messages::Kind::Warning);
        QCOMPARE(QApplication::focusWidget(), f.page.costBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.page.supplierBox());
        QTest::keyClicks(QApplication::focusWidget(), "New Rigger");
        f.messages.expect(Answer::No, MaintPage::AddSupplierQuestion);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(f.messages.allAnswered());
        QCOMPARE(QApplication::focusWidget(), f.page.partNumberBox());
        f.button("Save")->click();
        QVERIFY(!f.page.editing());
        QCOMPARE(f.count("select EngHrs from Maint where Maint_Supplier = 'New Rigger'"), 1190);
        QCOMPARE(f.count("select count(*) from Contact"), 1);
        QCOMPARE(f.logs.vessel().engineHours()->end1, 1200);
    }

    // Newest first; notes shortened to 50 characters in the list.
    void list()
    {
        MaintFixture f;
        const QString notes = QString(60, 'x');
        f.log.exec("insert into Maint (MaintDT, Description, Notes) values ('2025-01-01', 'OLD', "
                   ":n)",
                   {{":n", notes}});
        f.log.exec("insert into Maint (MaintDT, Description) values ('2026-05-01', 'NEW')");
        f.page.showStep();
        QCOMPARE(f.page.query().text("Description"), QString("NEW"));
        RecordSetModel& m = f.page.model();
        QCOMPARE(m.data(m.index(1, 3)).toString(), QString(50, 'x'));
        QCOMPARE(m.data(m.index(1, 3), Qt::ToolTipRole).toString(), notes);
    }
};

QTEST_MAIN(MaintPageTest)
#include "tst_maint_page.moc"
