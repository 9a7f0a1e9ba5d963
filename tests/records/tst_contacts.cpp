/*
 * Exercises the contacts page for each of its five contact kinds against a log seeded by
 * ContactsFixture. Each test builds a ContactsPage for one kind's page on the fixture's context
 * and calls showStep before inspecting widgets or the query. It then drives newRow, editRow and
 * saveRow, or the search and kind buttons. Results are checked both on the page and in the stored
 * Contact rows through count(). A kind's settings come from contactKinds(), indexed by ContType
 * minus one.
 */
#include "PageFixture.h"

#include "logdb/LogError.h"
#include "pages/DateBox.h"
#include "pages/LogList.h"
#include "pages/RecordSetModel.h"
#include "records/ContactKinds.h"
#include "records/Contacts.h"
#include "records/ContactsPage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace hb;
using Answer = Messages::Answer;

namespace {

using test::type;

// Adds a seeded Contact table to the page fixture, plus a helper that reads the rows a page
// currently lists.
struct ContactsFixture : test::PageFixture
{
    // For kinds 1 to 4, row n = 0 is active and row n = 1 is archived. Both columns Name and Boat
    // get the same text, so locate works on either one. Every row is FRENCH, and Date2 of the
    // archived row is one day earlier than that of the active one.
    ContactsFixture()
    {
        // One active and one archived row of every kind but the service providers.
        for (int kind = 1; kind <= 4; ++kind) {
            // Archived is bound to n == 1, so only the second row of each kind is archived.
            for (int n = 0; n < 2; ++n)
                log.exec("INSERT INTO Contact (Name, Boat, ContType, Nation, Date2, Archived) "
                         "VALUES (:n, :n, :k, 'FRENCH', :d, :a)",
                         {{":n", QStringLiteral("Kind%1 person%2").arg(kind).arg(n)},
                          {":k", kind},
                          {":d", QDate(2026, 1, 10 - n)},
                          {":a", n == 1}});
        }
    }
    // Returns the given column of every record in the page's query, in the query's own order, with
    // Name as the default column.
    QStringList names(ContactsPage& page, const char* column = "Name")
    {
        QStringList n;
        // The loop runs over recordCount, so the result reflects whatever filter the page applies
        // at the time: kind, archived rows, a search.
        for (int r = 0; r < page.query().recordCount(); ++r)
            n << page.query().valueAt(r, column).toString();
        return n;
    }
};

} // namespace

class ContactsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each kind's texts, boxes, list and search come from its table entry; a few rows checked
    // against the kinds' own documentation.
    void kindTable_data()
    {
        // type is the ContType value from 1 to 5, and column names a box whose accessible name
        // must be caption. firstTitle is the first list column, order the column after " order by
        // " in the page's SQL, and criterion one of the search captions.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("firstTitle");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("criterion");
        QTest::newRow("boats") << 1 << "Boat Contacts Log"
                               << "Archive Current Boat?"
                               << "BoatMdl"
                               << "Boat Type/Model"
                               << "Boat Name"
                               << "Boat"
                               << "Captain";
        QTest::newRow("guests") << 2 << "Guests Log"
                                << "Archive Current Guest?"
                                << "Date2"
                                << "First Date"
                                << "Guest Name"
                                << "Date2"
                                << "Person's Name";
        QTest::newRow("crew") << 3 << "Crew Log"
                              << "Archive Current Crew?"
                              << "CrewPosition"
                              << "Position"
                              << "Crew Name"
                              << "Date2"
                              << "Nationality";
        QTest::newRow("suppliers") << 4 << "Supplier Log"
                                   << "Archive Current Supplier?"
                                   << "ProdType"
                                   << "Product Types"
                                   << "Company"
                                   << "Name"
                                   << "Products";
        QTest::newRow("services") << 5 << "Services Log"
                                  << "Archive Current Services?"
                                  << "Product"
                                  << "Services"
                                  << "Company Name"
                                  << "Name"
                                  << "Country";
    }
    void kindTable()
    {
        QFETCH(int, type);
        QFETCH(QString, heading);
        QFETCH(QString, archive);
        QFETCH(QString, column);
        QFETCH(QString, caption);
        QFETCH(QString, firstTitle);
        QFETCH(QString, order);
        QFETCH(QString, criterion);
        // Each data row gets a fresh fixture, so no state passes from one kind to the next.
        ContactsFixture f;
        // Indexing with type - 1 assumes contactKinds() is ordered by type, and the next check
        // proves it for this row.
        const ContactKindInfo& kind = contactKinds()[size_t(type - 1)];
        QCOMPARE(kind.type, type);
        ContactsPage page(f.context, kind.page);
        // The status is set before showStep so that a kind which sets no text can be seen to leave
        // it untouched.
        f.host.status = "as it was";
        page.showStep();
        QCOMPARE(page.spec().title, heading);
        // A kind without a status text of its own (guests) leaves the status bar alone.
        const char* own = pageInfo(kind.page).statusText;
        // statusText is a C string, and a first byte of zero means the kind has no status text of
        // its own.
        QCOMPARE(f.host.status, *own ? QString::fromLatin1(own) : QString("as it was"));
        // Of the five kinds, only guests (type 2) lack a status text.
        QCOMPARE(*own == 0, type == 2);
        QCOMPARE(page.findChild<QCheckBox*>("Archived")->text(), archive);
        // Checked for null first, so that a missing box fails the test instead of crashing on the
        // next line.
        QVERIFY(page.box(column));
        QCOMPARE(page.box(column)->accessibleName(), caption);
        QCOMPARE(page.spec().columns.front().title, firstTitle);
        // The query's SQL text is searched, which ties the list order to the kind's table entry.
        QVERIFY(page.query().sql().contains(" order by " + order));
        QStringList criteria;
        for (const SearchField& s : page.spec().search->criteria)
            criteria << QString::fromLatin1(s.caption);
        QVERIFY(criteria.contains(criterion));
        QCOMPARE(page.spec().searchBase.kind, type);
        // The wheel moves the list on every kind but boats.
        QCOMPARE(page.spec().wheelMoves, type != 1);
        // Counts how many of the five kinds' button captions name a push button on this page; each
        // page has four.
        int buttons = 0;
        for (const ContactKindInfo& other : contactKinds())
            buttons +=
                page.findChild<QPushButton*>(QString::fromLatin1(other.buttonCaption)) != nullptr;
        QCOMPARE(buttons, 4);
        // Only this kind's rows not archived; the service providers have none at all and
        // show no list.
        const QStringList expected =
            type == 5 ? QStringList{} : QStringList{QStringLiteral("Kind%1 person0").arg(type)};
        QCOMPARE(f.names(page), expected);
        // isVisibleTo(&page) judges visibility relative to the page, which works although the page
        // is never shown on screen.
        QCOMPARE(page.list().isVisibleTo(&page), type != 5);
    }

    // A new guest's dates start empty and are stored as none; a date shown because a row has
    // none is not written back; the kind is stamped on the new row.
    void personDates()
    {
        // Guests keep five dates. After newRow, every one of them shows "No Entry" until set.
        ContactsFixture f;
        ContactsPage page(f.context, Page::Guests);
        page.showStep();
        page.newRow();
        for (const char* d : {"Date1", "Date2", "Date3", "Date4", "Date5"}) {
            QVERIFY(page.dateBox(d)->isNone());
            QCOMPARE(page.dateBox(d)->text(), "No Entry");
        }
        type(page.box("Name"), "Anna Smith");
        // Only Date5 is given a value, so the stored row must hold it and leave the other dates
        // null.
        page.dateBox("Date5")->setDate(QDate(2031, 2, 3));
        QVERIFY(page.saveRow());
        // count() runs the SQL and returns its single value. Here it must find exactly one
        // matching guest.
        QCOMPARE(f.count("select count(*) from Contact where Name = 'Anna Smith' and ContType = "
                         "2 and Date1 is null and Date4 is null and Date5 = '2031-02-03'"),
                 1);

        // A zero date reads as none, in the box and in the list, and stays as stored.
        f.log.exec("UPDATE Contact SET Date1 = '1899-12-30' WHERE Name = 'Anna Smith'");
        // The update went straight to the database, so the page's query is re-read before the row
        // is located again.
        page.query().requery();
        QVERIFY(page.query().locate("Name", "Anna Smith"));
        QVERIFY(page.dateBox("Date1")->isNone());
        // recNo() is one-based, so the model row is recNo() - 1, and column 3 is the list's
        // birthday column.
        const QModelIndex birthday = page.model().index(page.query().recNo() - 1, 3); // "Birthday"
        QCOMPARE(page.model().data(birthday).toString(), "No Entry");
        // Saving after a change to Nation alone must write the stored zero date back unchanged, as
        // the count checks.
        page.editRow();
        type(page.box("Nation"), "DANISH");
        QVERIFY(page.saveRow());
        QCOMPARE(f.count("select count(*) from Contact where Name = 'Anna Smith' and Date1 = "
                         "'1899-12-30' and Nation = 'DANISH'"),
                 1);
    }

    // A boat with no meet date shows MeetDateFloor, and saving an edit keeps the stored date null.
    // A new boat gets ContType 1 and the fixture clock's date as its meet date.
    void boatMeetDate()
    {
        ContactsFixture f;
        ContactsPage page(f.context, Page::ContactTab);
        page.showStep();
        QVERIFY(page.query().locate("Boat", "Kind1 person0"));
        // The seeded boats have no Date1, so the box falls back to the floor.
        QCOMPARE(page.dateBox("Date1")->dateOrNone(), ContactsPage::MeetDateFloor);
        page.editRow();
        type(page.box("Captain"), "Ahab");
        QVERIFY(page.saveRow());
        QCOMPARE(f.count("select count(*) from Contact where Captain = 'Ahab' and Date1 is null"),
                 1);
        page.newRow();
        type(page.box("Boat"), "Pequod");
        QVERIFY(page.saveRow());
        // The expected date is the fixture clock's day, which newRow uses as the new boat's meet
        // date.
        QCOMPARE(f.count("select count(*) from Contact where Boat = 'Pequod' and ContType = 1 and "
                         "Date1 = '2026-06-15'"),
                 1);
    }

    // A date once set is cleared with Delete: a person's back to "No Entry" and stored as none,
    // the boats' meet date back to 1 January 1980, which stands for none there. A birthday
    // before 1980 shows as stored.
    void clearingADate_data()
    {
        // stored is written into Date1 before the page opens, and kept is the SQL condition that
        // must hold after the save. shownAfter is what the box reports once the row is located
        // again; an invalid QDate means none.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("stored");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QDate>("shownAfter");
        // The birthday lies before 1980 but is still shown as stored, since the floor applies only
        // to boats.
        QTest::newRow("guest's birthday") << 2 << QDate(1975, 3, 2) << "Date1 is null" << QDate();
        QTest::newRow("boat's meet date")
            << 1 << QDate(2025, 5, 1) << "Date1 = '1980-01-01'" << ContactsPage::MeetDateFloor;
    }
    void clearingADate()
    {
        QFETCH(int, kind);
        QFETCH(QDate, stored);
        QFETCH(QString, kept);
        QFETCH(QDate, shownAfter);
        ContactsFixture f;
        const QString name = QStringLiteral("Kind%1 person0").arg(kind);
        // Sets the date on the kind's active row, which is the row the page later locates by name.
        f.log.exec("UPDATE Contact SET Date1 = :d WHERE Name = :n", {{":d", stored}, {":n", name}});
        ContactsPage page(f.context, contactKinds()[size_t(kind - 1)].page);
        page.showStep();
        QVERIFY(page.query().locate("Name", name));
        DateBox* date = page.dateBox("Date1");
        QCOMPARE(date->dateOrNone(), stored);
        page.editRow();
        // The box gets the focus before Delete is sent, then the key clears it to none.
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Delete);
        QVERIFY(date->isNone());
        QVERIFY(page.saveRow());
        // The kind's kept condition is appended to the base query, so each data row checks its own
        // way of storing "none".
        QCOMPARE(
            f.count("select count(*) from Contact where Name = :n and " + kept, {{":n", name}}), 1);
        // The row is located again after the save before the box is read.
        QVERIFY(page.query().locate("Name", name));
        QCOMPARE(date->dateOrNone(), shownAfter);
        // Only the person case has an invalid date, so only it is checked for the "No Entry" text.
        if (!shownAfter.isValid())
            QCOMPARE(date->text(), "No Entry");
    }

    // The first service provider makes the list appear.
    // New puts the keyboard in the kind's first field, also on a kind with no rows yet, so
    // that a name typed at once lands there.
    void typingRightAfterNew()
    {
        // One fixture serves all five kinds, so the services page has no rows when New is pressed
        // on it.
        ContactsFixture f;
        for (const ContactKindInfo& kind : contactKinds()) {
            ContactsPage page(f.context, kind.page);
            // The page is shown and made the active window because QApplication::focusWidget
            // reports focus only within an active window.
            page.show();
            page.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&page));
            page.showStep();
            page.findChild<QPushButton*>("New")->click();
            QWidget* focus = QApplication::focusWidget();
            // The kind's heading is the failure message when no widget has the focus.
            QVERIFY2(focus, kind.heading);
            // The focus must sit in the box of the kind's first field.
            QCOMPARE(focus, page.box(QString::fromLatin1(kind.fields.front().column)));
            // Cancel drops the new row, so nothing is added to the shared fixture before the next
            // kind.
            page.findChild<QPushButton*>("Cancel")->click();
        }
    }

    // The services page starts with no rows and a hidden list. Saving its first row makes the list
    // visible and lists that row.
    void firstRowOfAKind()
    {
        ContactsFixture f;
        ContactsPage page(f.context, Page::Services);
        page.showStep();
        QVERIFY(!page.list().isVisibleTo(&page));
        page.newRow();
        type(page.box("Name"), "Rig Doctor");
        QVERIFY(page.saveRow());
        QVERIFY(page.list().isVisibleTo(&page));
        QCOMPARE(f.names(page), QStringList{"Rig Doctor"});
    }

    // Other logs add suppliers by name; a contact added so keeps its kind whatever page is
    // shown, and a guest saved on its page stays a guest.
    void addedFromElsewhere()
    {
        ContactsFixture f;
        ContactsPage guests(f.context, Page::Guests);
        guests.showStep();
        // addContact returns the new Contact_ID. The name is given with surrounding blanks, which
        // the later name list shows trimmed.
        const qint64 key = addContact(f.log, ContactKind::Suppliers, "  Sail Loft ");
        // count() returns the first value of the query, here the stored ContType.
        QCOMPARE(f.count("select ContType from Contact where Contact_ID = :k", {{":k", key}}), 4);
        // The check finds the supplier in other letters, but not under the services kind.
        QVERIFY(hasContact(f.log, ContactKind::Suppliers, "SAIL LOFT"));
        QVERIFY(!hasContact(f.log, ContactKind::Services, "Sail Loft"));
        // The archived supplier, Kind4 person1, is left out of the names.
        QCOMPARE(contactNames(f.log, {ContactKind::Suppliers}),
                 (QStringList{"Kind4 person0", "Sail Loft"}));
        // The guests page was opened before the supplier was added, and saving its current guest
        // must keep ContType 2.
        guests.editRow();
        type(guests.box("Nation"), "IRISH");
        QVERIFY(guests.saveRow());
        QCOMPARE(f.count("select count(*) from Contact where ContType = 2 and Nation = 'IRISH'"),
                 1);
        // The suppliers page lists the contact added by name next to the seeded active supplier.
        ContactsPage suppliers(f.context, Page::Suppliers);
        suppliers.showStep();
        QCOMPARE(f.names(suppliers), (QStringList{"Kind4 person0", "Sail Loft"}));
        // A 31-character name and a name that is only a blank are both refused with LogError.
        QVERIFY_THROWS_EXCEPTION(LogError,
                                 addContact(f.log, ContactKind::Suppliers, QString(31, u'x')));
        QVERIFY_THROWS_EXCEPTION(LogError, addContact(f.log, ContactKind::Suppliers, " "));
    }

    void searchKeepsToTheKind()
    {
        ContactsFixture f;
        ContactsPage crew(f.context, Page::Crew);
        crew.showStep();
        // The criteria answer fills the second search field with FRENCH, which every seeded row
        // holds.
        f.search.answers.push_back(test::criteria({{}, "FRENCH"}));
        // The search ends with a message, and this queues its answer.
        f.messages.expect(Answer::Ok);
        crew.search();
        // Only the crew's active row is listed, although every kind matches the nationality.
        QCOMPARE(f.names(crew), QStringList{"Kind3 person0"});
    }
};

QTEST_MAIN(ContactsTest)
#include "tst_contacts.moc"
