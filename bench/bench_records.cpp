// Inventory, contact and shopping-list benchmark: 50,000 inventory rows over the six kinds and
// 20,000 contacts over the five, shown on the real pages (offscreen).
//
//   build/bench/helmbook-bench-records [folder]
//
// Reports: switching between two kinds of one family to a painted list, a search on one kind,
// and the shopping-list hand-off when an item is saved.

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/FileDialogs.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "common/Shell.h"
#include "logdb/CreateLog.h"
#include "logdb/LogConnection.h"
#include "logdb/RecordSet.h"
#include "pages/LogList.h"
#include "pages/PageContext.h"
#include "pages/PageHost.h"
#include "pages/SearchForm.h"
#include "records/ContactsPage.h"
#include "records/InventoryKinds.h"
#include "records/InventoryPage.h"
#include "records/ShopList.h"
#include "services/LogServices.h"
#include "settings/IniFile.h"

#include "BenchContext.h"
#include <QApplication>
#include <QCheckBox>

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace hb;

namespace {

// Converts the elapsed nanoseconds to milliseconds with the fraction kept.
double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// v is taken by value and sorted; for an even count it picks the upper middle, so the 10 switch
// samples give the sixth smallest and the 20 save samples the eleventh.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Rows per kind: 50,000 inventory items, 20,000 contacts; every tenth archived.
constexpr int InventoryRows[] = {15000, 10000, 5000, 5000, 10000, 5000};
// Each table is indexed by kind minus one; the inventory rows add up to 50,000 over kinds 1 to 6
// and the contact rows to 20,000 over kinds 1 to 5.
constexpr int ContactRows[] = {4000, 6000, 2000, 5000, 3000};

// Every row is written in one transaction. Each kind's rows with i % 10 == 9 are archived, which
// for inventory kind 1 is 1,500 of 15,000. Authors repeat every 997 rows, so "Author 99" falls on
// i = 99, 1096, 2093 and so on.
void fill(LogConnection& log)
{
    LogConnection::Transaction transaction(log);
    for (int kind = 1; kind <= 6; ++kind) {
        for (int i = 0; i < InventoryRows[kind - 1]; ++i)
            log.exec(QStringLiteral("insert into Inventory (ItemName, Location, InvTxtFld1, "
                                    "InvTxtFld2, InvTxtFld3, InvTxtFld4, InvNumFld1, InvNumFld3, "
                                    "InvDate, InvType, Archived) values (:n, 'LOCKER 3', :a, "
                                    "'CATEGORY', 'MEDIA', 'Vendor', 2, 1, :d, :k, :arch)"),
                     {{QStringLiteral(":n"), QStringLiteral("Item %1 of kind %2").arg(i).arg(kind)},
                      {QStringLiteral(":a"), QStringLiteral("Author %1").arg(i % 997)},
                      {QStringLiteral(":d"), QDate(2015, 1, 1).addDays(i % 3650)},
                      {QStringLiteral(":k"), kind},
                      {QStringLiteral(":arch"), i % 10 == 9}});
    }
    for (int kind = 1; kind <= 5; ++kind) {
        for (int i = 0; i < ContactRows[kind - 1]; ++i)
            log.exec(
                QStringLiteral("insert into Contact (Name, Boat, Nation, Date1, Date2, "
                               "Phone1, Email1, Product, ContType, Archived) values (:n, :n, "
                               "'FRENCH', :d, :d, '555 0100', 'a@b.example', 'ROPE', :k, "
                               ":arch)"),
                {{QStringLiteral(":n"), QStringLiteral("Person %1 of kind %2").arg(i).arg(kind)},
                 {QStringLiteral(":d"), QDate(1960, 1, 1).addDays(i % 20000)},
                 {QStringLiteral(":k"), kind},
                 {QStringLiteral(":arch"), i % 10 == 9}});
    }
    // 500 shopping-list rows are added, and the rows with an even i (250 of them) are archived.
    for (int i = 0; i < 500; ++i)
        log.exec(QStringLiteral("insert into ShopList (ItemName, Archived) values (:n, :a)"),
                 {{QStringLiteral(":n"), QStringLiteral("Thing %1").arg(i)},
                  {QStringLiteral(":a"), i % 2 == 0}});
    transaction.commit();
}

// Leaves one page and shows another in the page area, as the main window does, to a painted
// list.
template <class P> double switchTo(QStackedWidget& stack, P& from, P& to)
{
    // The old page is left before the new one is shown, and the new list is painted at once, so
    // the time covers the whole switch up to painted rows.
    QElapsedTimer t;
    t.start();
    from.leaveStep();
    to.showStep();
    stack.setCurrentWidget(&to);
    to.list().viewport()->repaint();
    return ms(t);
}

// Five round trips give 10 samples in both directions, and the reported figure is their median.
template <class P> double switching(QStackedWidget& stack, P& a, P& b)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        times.push_back(switchTo(stack, a, b));
        times.push_back(switchTo(stack, b, a));
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv)
{
    // The variable must be set before QApplication is built, so the pages render offscreen with no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTextStream out(stdout);
    out << Qt::fixed;
    out.setRealNumberPrecision(1);
    QTemporaryDir tmp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    const QString path = folder + QStringLiteral("/bench-records.mdb");
    QFile::remove(path);
    CreateAccessDatabase(path);
    CreateNewTables(path);

    QuietMessages messages;
    NoFiles files;
    SystemClock clock;
    NoShell shell;
    Formats formats;
    IniFile settings(folder + QStringLiteral("/Helmbk.ini"));
    LogConnection log;
    log.open(path);
    insertVesselRecord(log, 60);
    // Every page shares the one log connection and the one settings file through this context.
    AppContext app{messages, files, clock, shell, settings, formats, &log, nullptr};
    Host host;
    OneSearch search;
    LogServices logs{log, settings, clock};
    PageContext context{app, host, search, logs};
    QElapsedTimer t;
    t.start();
    // Only the filling is timed here; the context and the empty tables were built before the timer
    // started.
    fill(log);
    out << "filled 50,000 inventory rows and 20,000 contacts in " << ms(t) << " ms" << Qt::endl;

    QStackedWidget stack;
    stack.resize(1200, 800);
    InventoryPage general(context, Page::InvTab);
    InventoryPage books(context, Page::Books);
    InventoryPage videos(context, Page::Videos);
    ContactsPage guests(context, Page::Guests);
    ContactsPage suppliers(context, Page::Suppliers);
    for (QWidget* w :
         std::initializer_list<QWidget*>{&general, &books, &videos, &guests, &suppliers})
        stack.addWidget(w);
    stack.show();
    // Since C++17 a chain of << is evaluated left to right, so general's count is printed first,
    // then books.showStep() runs and its count is read, and only then is the switching timed.
    general.showStep();
    out << "inventory, general (" << general.query().recordCount() << " rows) <-> books ("
        << (books.showStep(), books.query().recordCount())
        << " rows): switch to a painted list, median " << switching(stack, general, books) << " ms"
        << Qt::endl;
    guests.showStep();
    out << "contacts, guests (" << guests.query().recordCount() << " rows) <-> suppliers ("
        << (suppliers.showStep(), suppliers.query().recordCount())
        << " rows): switch to a painted list, median " << switching(stack, guests, suppliers)
        << " ms" << Qt::endl;

    // A search on the books by author (every kind has such authors) and by title.
    books.showStep();
    stack.setCurrentWidget(&books);
    // The texts are given in upper case, while the rows were written as "Author 99" and "Item 4321
    // of kind 2", for example.
    for (const auto& [criterion, text] : {std::pair{2, QStringLiteral("AUTHOR 99")},
                                          std::pair{0, QStringLiteral("ITEM 4321 OF")}}) {
        search.text = text;
        search.criterion = criterion;
        t.restart();
        books.search();
        books.list().viewport()->repaint();
        const double took = ms(t);
        out << "search on the books for \"" << text << "\": " << took << " ms ("
            << books.query().recordCount() << " found)" << Qt::endl;
        // The search is cancelled after each pass, so the next search starts from the full books
        // list.
        books.cancelSearch();
    }

    // The hand-off: a video saved with "Add To Shopping List?" ticked.
    videos.showStep();
    stack.setCurrentWidget(&videos);
    std::vector<double> handOffs, saves;
    for (int i = 0; i < 20; ++i) {
        // The 20 passes land on rows 1, 8, 15 and on up to 134, seven apart.
        videos.query().moveTo(1 + i * 7);
        videos.shopListBox()->setChecked(true);
        // The box is ticked before editRow, so the later save sees "Add To Shopping List?"
        // checked.
        videos.editRow();
        t.restart();
        // The hand-off is timed on its own, using the item built from the video row now current.
        handToShopList(log, shopItemFor(inventoryKind(3), videos.query()));
        handOffs.push_back(ms(t));
        // The handed-over item is removed again by its ItemName before the save, so saveRow meets
        // the list as it was before this pass.
        removeFromShopList(log, videos.query().text(QStringLiteral("ItemName")));
        t.restart();
        videos.saveRow(); // hands the item over, then reads the kind's list again
        saves.push_back(ms(t));
    }
    // Both figures are medians of 20 samples, which is element 10 after sorting.
    out << "shopping-list hand-off on save: median " << median(handOffs)
        << " ms (the whole save with the list read again " << median(saves) << " ms)" << Qt::endl;
    return 0;
}
