#include "PageFixture.h"

#include "logdb/RecordSet.h"
#include "pages/EditBar.h"
#include "pages/LogList.h"
#include "pages/LookupBox.h"
#include "pages/Lookups.h"
#include "records/InventoryPage.h"
#include "records/LookupEditor.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace hb;
using Answer = Messages::Answer;

class LookupsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lengths_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("targetTable");
        QTest::addColumn<QString>("targetColumn");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("editor");
        // "CREDIT CARD" fits the payment list (20) but not the expense column (10).
        QTest::newRow("pay types") << "Exp_PayTypes"
                                   << "PayType"
                                   << "Expenses"
                                   << "ExpType" << 10 << 10;
        QTest::newRow("expense categories") << "ExpCat"
                                            << "ExpCat"
                                            << "Expenses"
                                            << "ExpCat" << 30 << 30;
        QTest::newRow("lockers, wider column") << "Locations"
                                               << "Location"
                                               << "Inventory"
                                               << "Location" << 30 << 30;
        QTest::newRow("components") << "Systems"
                                    << "System"
                                    << "SchedMaint"
                                    << "Sched_VesselSys" << 25 << 25;
    }
    void lengths()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, targetTable);
        QFETCH(QString, targetColumn);
        QFETCH(int, box);
        QFETCH(int, editor);
        QCOMPARE(lookupMaxLength(table, column, targetTable, targetColumn), box);
        QCOMPARE(lookupEntryLimit(*findLookupTable(table)), editor);
    }

    // The exit check: capitals, the add question, adding, and a failed add.
    void exitCheck()
    {
        test::PageFixture f;
        f.log.exec("insert into Locations (Location) values ('FWD LOCKER')");
        f.log.exec("insert into Locations (Location) values ('Bilge')");
        LookupBox box(f.app, {"Locations", "Location", "Inventory", "Location",
                              LookupBinding::Check::Inventory});
        box.refill();
        QCOMPARE(box.count(), 2);
        QCOMPARE(box.maxLength(), 30);

        // The same name in lower case selects the entry and asks nothing.
        box.setEditText("fwd locker");
        box.exitCheck();
        QCOMPARE(box.currentIndex(), 0);
        QCOMPARE(box.currentText(), QString("FWD LOCKER"));
        QVERIFY(f.messages.shown().empty());

        // A mixed-case entry is compared in capitals: the question comes; No keeps the text.
        f.messages.expect(Answer::No, LookupBox::AddQuestion);
        box.setEditText("Bilge");
        box.exitCheck();
        QCOMPARE(box.currentText(), QString("BILGE"));
        QCOMPARE(box.currentIndex(), -1);
        QCOMPARE(f.count("select count(*) from Locations"), 2);

        // Yes adds it and selects it as the last entry.
        f.messages.expect(Answer::Yes, LookupBox::AddQuestion);
        box.exitCheck();
        QCOMPARE(f.count("select count(*) from Locations where Location = 'BILGE'"), 1);
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.currentIndex(), 2);

        // An entry another box over the same list added since this one was filled is found,
        // not asked about and stored twice.
        LookupBox other(f.app, {"Locations", "Location", "Inventory", "Location",
                                LookupBinding::Check::Inventory});
        other.refill();
        f.messages.expect(Answer::Yes, LookupBox::AddQuestion);
        box.setEditText("chain locker");
        box.exitCheck();
        other.setEditText("Chain Locker");
        other.exitCheck();
        QCOMPARE(other.currentText(), QString("CHAIN LOCKER"));
        QCOMPARE(f.count("select count(*) from Locations where Location = 'CHAIN LOCKER'"), 1);

        // Nothing typed is not offered for adding.
        f.messages.clear();
        box.setEditText("");
        box.exitCheck();
        QVERIFY(f.messages.shown().empty());
        QVERIFY(f.messages.allAnswered());
    }

    void failedAdd()
    {
        test::PageFixture f;
        LookupBox box(f.app, {"Systems", "System", "Maint", "VesselSys"});
        box.refill();
        f.log.exec("drop table Systems");
        f.messages.expect(Answer::Yes, LookupBox::AddQuestion);
        f.messages.expect(Answer::Ok, LookupBox::AddFailed);
        box.setEditText("windlass");
        box.exitCheck();
        QCOMPARE(box.currentText(), QString("WINDLASS"));
        QVERIFY(f.messages.allAnswered());
    }

    // The box takes no more than the target column: a payment type of 11 letters is cut at 10.
    void typingStopsAtTheSmallerColumn()
    {
        test::PageFixture f;
        LookupBox box(f.app, {"Exp_PayTypes", "PayType", "Expenses", "ExpType"});
        box.refill();
        QTest::keyClicks(&box, "credit card");
        QCOMPARE(box.currentText(), QString("credit car"));
    }

    // The edit bar's Save takes no focus: it runs the check of the box still being typed in,
    // once. Focus going to another window or a popup is not leaving the box.
    void saveChecksTheBoxBeingTyped()
    {
        test::PageFixture f;
        InventoryPage page(f.context, Page::InvTab);
        page.showStep();
        page.newRow();
        auto* location = qobject_cast<LookupBox*>(page.box("Location"));
        QVERIFY(location);
        test::type(page.box("ItemName"), "Bilge pump");
        QTest::keyClicks(location, "bilge");
        for (const Qt::FocusReason away : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
            QFocusEvent out(QEvent::FocusOut, away);
            QApplication::sendEvent(location, &out);
        }
        QVERIFY(f.messages.shown().empty());
        f.messages.expect(Answer::Yes, LookupBox::AddQuestion);
        page.editBar().button(EditBar::Save)->click();
        QVERIFY(!page.editing());
        QCOMPARE(f.count("select count(*) from Inventory where Location = 'BILGE'"), 1);
        QCOMPARE(f.count("select count(*) from Locations where Location = 'BILGE'"), 1);
        QCOMPARE(f.messages.shown().size(), size_t(1));
    }

    // Texts longer than a box's limit (the row's column holds more than the list) are shown
    // and saved whole when the edit does not touch them; typing may shorten them, never
    // lengthen them, and the check keeps them whole without offering them to the list.
    void longStoredTextsStayWhole()
    {
        test::PageFixture f;
        const QString locker = "STARBOARD COCKPIT LOCKER UNDER THE HELM"; // 39, the list 30
        const QString system = "ELECTRICAL AND ELECTRONIC";               // 25, the list 20
        f.log.exec("insert into Inventory (ItemName, InvType, Location, InvTxtFld1) "
                   "values ('Fuse', 1, :l, :s)",
                   {{":l", locker}, {":s", system}});
        InventoryPage page(f.context, Page::InvTab);
        page.showStep();
        auto* location = qobject_cast<LookupBox*>(page.box("Location"));
        auto* systemBox = qobject_cast<LookupBox*>(page.box("InvTxtFld1"));
        QCOMPARE(location->currentText(), locker);
        QCOMPARE(systemBox->currentText(), system);
        page.editRow();
        test::type(page.box("ItemName"), "Spare fuse");
        QVERIFY(page.saveRow());
        QCOMPARE(f.count("select count(*) from Inventory where ItemName = 'Spare fuse' and "
                         "Location = :l and InvTxtFld1 = :s",
                         {{":l", locker}, {":s", system}}),
                 1);

        page.editRow();
        QLineEdit* line = location->lineEdit();
        line->end(false);
        QTest::keyClick(location, Qt::Key_X);
        QCOMPARE(location->currentText(), locker);
        QTest::keyClick(location, Qt::Key_Backspace);
        QCOMPARE(location->currentText(), locker.chopped(1));
        location->checkPending();
        QVERIFY(f.messages.shown().empty());
        QVERIFY(page.saveRow());
        QCOMPARE(f.count("select count(*) from Inventory where Location = :l",
                         {{":l", locker.chopped(1)}}),
                 1);
    }

    void editor()
    {
        test::PageFixture f;
        // An entry from before the limit: shown and kept whole, refused once changed.
        f.log.exec("insert into Exp_PayTypes (PayType) values ('CREDIT CARD')");
        LookupEditor editor(f.app);
        QVERIFY(editor.LookupEditShow("Exp_PayTypes"));
        QCOMPARE(editor.tableBox()->currentText(), QString("Expense Pay Types"));
        QVERIFY(editor.entries().locate("PayType", "CREDIT CARD"));
        QCOMPARE(editor.entryField()->text(), QString("CREDIT CARD"));
        editor.editBar()->button(EditBar::Edit)->click();
        QVERIFY(editor.saveEntry());
        QCOMPARE(f.count("select count(*) from Exp_PayTypes where PayType = 'CREDIT CARD'"), 1);
        editor.editBar()->button(EditBar::Edit)->click();
        editor.entryField()->selectAll();
        QTest::keyClicks(editor.entryField(), "CREDITCARDS");
        QCOMPARE(editor.entryField()->text(), QString("CREDITCARDS")); // as long as the old one
        f.messages.expect(Answer::Ok, "An entry of this list can hold at most 10 characters.");
        QVERIFY(!editor.saveEntry());
        editor.cancelEntry();
        QCOMPARE(f.count("select count(*) from Exp_PayTypes where PayType = 'CREDIT CARD'"), 1);
        const int before = f.count("select count(*) from Exp_PayTypes");
        editor.editBar()->button(EditBar::New)->click();
        // The list marks the new entry, not the one shown before.
        QCOMPARE(editor.list()->selectionModel()->currentIndex().row(),
                 editor.entries().recNo() - 1);
        QCOMPARE(editor.entries().state(), RecordSet::State::Insert);
        // A new entry takes no more than the save accepts.
        QTest::keyClicks(editor.entryField(), "cheque book");
        QCOMPARE(editor.entryField()->text(), QString("cheque boo"));
        editor.entryField()->clear();
        QTest::keyClicks(editor.entryField(), "cheque");
        QVERIFY(editor.saveEntry());
        QCOMPARE(f.count("select count(*) from Exp_PayTypes where PayType = 'CHEQUE'"), 1);
        QCOMPARE(f.count("select count(*) from Exp_PayTypes"), before + 1);

        // An empty entry is refused and stays in edit.
        editor.editBar()->button(EditBar::New)->click();
        f.messages.expect(Answer::Ok);
        QVERIFY(!editor.saveEntry());
        QVERIFY(editor.editing());
        editor.cancelEntry();

        // Choosing another list opens it; an unknown name opens the first.
        editor.tableBox()->setCurrentIndex(9);
        Q_EMIT editor.tableBox()->activated(9);
        QCOMPARE(editor.currentTable(), QString("RemType"));
        // Tab goes from the chooser to the field, then to the edit bar; the field now writes
        // into the list opened.
        QCOMPARE(editor.tableBox()->nextInFocusChain(), editor.entryField());
        QCOMPARE(editor.entryField()->nextInFocusChain(), editor.editBar());
        editor.editBar()->button(EditBar::New)->click();
        QCOMPARE(editor.entryField()->accessibleName(), QString("Entry"));
        QTest::keyClicks(editor.entryField(), "oil change");
        QVERIFY(editor.saveEntry());
        QCOMPARE(f.count("select count(*) from RemType where RemType = 'OIL CHANGE'"), 1);
        QCOMPARE(f.count("select count(*) from Exp_PayTypes"), before + 1);
        QVERIFY(editor.LookupEditShow("NoSuchTable"));
        QCOMPARE(editor.currentTable(), QString("Locations"));
        QVERIFY(f.messages.allAnswered());
    }
};

QTEST_MAIN(LookupsTest)
#include "tst_lookups.moc"
