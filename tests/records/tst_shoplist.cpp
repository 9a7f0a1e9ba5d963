/*
 * Tests the shopping-list page against a seeded log: clearing the list, the vendor box, and the
 * window of archived items. ShopFixture seeds five items, two active and three archived, and three
 * contacts, then shows the page. names() reads the item names in the page query's row order. Each
 * question the page will ask is given its answer through messages.expect before the click that
 * raises it, and allAnswered confirms every queued answer was used.
 */
#include "PageFixture.h"

#include "pages/LogList.h"
#include "records/ShopListPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace hb;
using Answer = Messages::Answer;

namespace {

struct ShopFixture : test::PageFixture
{
    ShopListPage page{context};
    ShopFixture()
    {
        // Only Milk and Bread are unarchived, so the page starts with those two; the three
        // archived ones are what the clear test counts afterwards.
        for (const auto& [name, archived] :
             {std::pair{"Milk", false}, std::pair{"Bread", false}, std::pair{"Rope", true},
              std::pair{"Shackle", true}, std::pair{"Fuse", true}})
            log.exec("INSERT INTO ShopList (ItemName, Archived) VALUES (:n, :a)",
                     {{":n", name}, {":a", archived}});
        // The vendor test expects only the first two names, sorted, so the type-2 contact stays
        // out of the vendor box.
        log.exec("INSERT INTO Contact (Name, ContType) VALUES ('Zed Marine', 4), ('Able Sails', "
                 "5), ('Guest', 2)");
        page.showStep();
    }
    QStringList names()
    {
        QStringList n;
        for (int r = 0; r < page.query().recordCount(); ++r)
            n << page.query().valueAt(r, "ItemName").toString();
        return n;
    }
};

} // namespace

class ShopListTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clearListAsksAndKeepsArchived()
    {
        ShopFixture f;
        QCOMPARE(f.names(), (QStringList{"Milk", "Bread"}));
        // With No, both rows must survive the click.
        f.messages.expect(Answer::No, ShopListPage::ClearQuestion);
        f.page.clearButton()->click();
        QCOMPARE(f.names().size(), 2);
        f.messages.expect(Answer::Yes, ShopListPage::ClearQuestion);
        f.page.clearButton()->click();
        QVERIFY(f.names().isEmpty());
        // Clearing removed only unarchived rows; all three archived items remain.
        QCOMPARE(f.count("select count(*) from ShopList where Archived = 1"), 3);
        // While a new row is open, the clear button is disabled; cancelling the row enables it
        // again.
        f.page.newRow();
        QVERIFY(!f.page.clearButton()->isEnabled());
        f.page.cancelRow();
        QVERIFY(f.page.clearButton()->isEnabled());
        QVERIFY(f.messages.allAnswered());
    }

    void vendorBox()
    {
        ShopFixture f;
        f.page.showStep(); // a second showing does not repeat the names
        QComboBox* vendor = f.page.vendorBox();
        QStringList items;
        for (int i = 0; i < vendor->count(); ++i)
            items << vendor->itemText(i);
        QCOMPARE(items, (QStringList{"Able Sails", "Zed Marine"}));
        QCOMPARE(vendor->lineEdit()->maxLength(), 30);
        f.page.newRow();
        // The item field is found by its object name.
        auto* item = f.page.findChild<QLineEdit*>("ItemName");
        item->setFocus();
        QTest::keyClicks(item, "Varnish");
        vendor->lineEdit()->setFocus();
        QTest::keyClicks(vendor->lineEdit(), "Corner Shop");
        // A vendor typed freely, not among the contacts, is saved as plain text.
        QVERIFY(f.page.saveRow());
        QCOMPARE(f.count("select count(*) from ShopList where ItemName = 'Varnish' and Vendor = "
                         "'Corner Shop' and Archived = 0"),
                 1);
    }

    // An item unticked in the archived-items window is on the list again after "OK".
    void archivedItemsBack()
    {
        ShopFixture f;
        bool checked = false;
        // UseArchBtnClick does not return until the dialog closes, so this zero-delay callback
        // runs inside the dialog's event loop to drive it; checked proves it ran.
        QTimer::singleShot(0, [&] {
            auto* dialog = f.page.findChild<ShopArchiveDialog*>();
            QVERIFY(dialog);
            QCOMPARE(dialog->query().recordCount(), 3);
            QVERIFY(dialog->query().locate("ItemName", "Shackle"));
            dialog->editRow();
            // OK stays disabled while the row is being edited and is enabled only after saveRow.
            QVERIFY(!dialog->button("OK")->isEnabled());
            dialog->archivedBox()->click();
            dialog->saveRow();
            QVERIFY(dialog->button("OK")->isEnabled());
            checked = true;
            dialog->button("OK")->click();
        });
        f.page.UseArchBtnClick();
        QVERIFY(checked);
        // Shackle follows Milk and Bread.
        QCOMPARE(f.names(), (QStringList{"Milk", "Bread", "Shackle"}));
        QVERIFY(!f.page.offersSearch());
    }

    // Escape while an archived item is edited asks first: No keeps it archived, Yes saves it.
    void archivedItemEscape()
    {
        ShopFixture f;
        // The No pass leaves Shackle archived, so the Yes pass can find and untick it again in a
        // fresh dialog.
        for (const auto answer : {Messages::Answer::No, Messages::Answer::Yes}) {
            ShopArchiveDialog dialog(f.app);
            QVERIFY(dialog.query().locate("ItemName", "Shackle"));
            dialog.editRow();
            dialog.archivedBox()->click();
            f.messages.expect(answer, saveChangesQuestion());
            QTest::keyClick(&dialog, Qt::Key_Escape);
            // Either answer closes the dialog as rejected.
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QCOMPARE(f.count("select count(*) from ShopList where ItemName = 'Shackle' and "
                             "Archived = 0"),
                     answer == Messages::Answer::Yes ? 1 : 0);
        }
        QVERIFY(f.messages.allAnswered());
    }
};

QTEST_MAIN(ShopListTest)
#include "tst_shoplist.moc"
