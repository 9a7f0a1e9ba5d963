// Log pages on a large log: 100,000 trips with 2 KB of notes each, 100,000 general inventory
// items and 20,000 guests, on the real trip, inventory and guests pages (offscreen).
//
//   build/bench/helmbook-bench-largelog [folder]
//
// Reports each step as the median of five runs, to a painted list, and beside it its reference
// in the same run: the select the step reads (or the search's own select) walked through the
// sqlite3 C API on a connection of its own, every value read (PlainWalk.h), and their ratio.
// Steps: page show, Show All, a search that finds rows, a search that finds none, Cancel
// Search, a title-click sort; and switching between the three kinds of page.

#include "logdb/CreateLog.h"
#include "logdb/MemoFreeSelect.h"
#include "logdb/Schema.h"
#include "nav/TripPage.h"
#include "pages/LogList.h"
#include "records/ContactsPage.h"
#include "records/InventoryPage.h"

#include "BenchContext.h"
#include "PlainWalk.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace hb;

namespace {

constexpr int Runs = 5;

void fill(LogConnection& log)
{
    LogConnection::Transaction batch(log);
    const QString notes(2048, u'n');
    const QDate start(2016, 1, 1);
    for (int i = 0; i < 100000; ++i)
        log.exec(QStringLiteral("INSERT INTO TripLog (CruiseNum, TripDate, StartTime, tripFrom, "
                                "TripTo, EngHrsSt, EngHrsFin, Notes) VALUES (0, :d, :t, :f, :to, "
                                ":h, :h2, :n)"),
                 {{QStringLiteral("d"), start.addDays(i / 27)},
                  {QStringLiteral("t"), QStringLiteral("%1:%2:00")
                                            .arg(6 + i % 12, 2, 10, QLatin1Char('0'))
                                            .arg(i % 60, 2, 10, QLatin1Char('0'))},
                  {QStringLiteral("f"), QStringLiteral("HARBOUR %1").arg(i % 97)},
                  {QStringLiteral("to"), QStringLiteral("ANCHORAGE %1").arg(i % 89)},
                  {QStringLiteral("h"), i * 0.5},
                  {QStringLiteral("h2"), i * 0.5 + 3.2},
                  {QStringLiteral("n"), notes}});
    for (int i = 0; i < 100000; ++i)
        log.exec(QStringLiteral("INSERT INTO Inventory (ItemName, Location, InvTxtFld1, "
                                "InvTxtFld2, InvNumFld1, InvDate, InvType, Archived) VALUES (:n, "
                                "'LOCKER 3', 'ENGINE', 'SPARES', 2, :d, 1, :a)"),
                 {{QStringLiteral("n"), QStringLiteral("ITEM %1").arg(i)},
                  {QStringLiteral("d"), start.addDays(i % 3650)},
                  {QStringLiteral("a"), i % 10 == 9}});
    for (int i = 0; i < 20000; ++i)
        log.exec(QStringLiteral("INSERT INTO Contact (Name, Nation, Date1, ContType) VALUES (:n, "
                                "'FRENCH', :d, 2)"),
                 {{QStringLiteral("n"), QStringLiteral("PERSON %1").arg(i)},
                  {QStringLiteral("d"), QDate(1960, 1, 1).addDays(i % 20000)}});
    batch.commit();
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The median of five runs of `measure`, each after `prepare` (not timed).
double median(const std::function<void()>& prepare, const std::function<void()>& measure)
{
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer t;
        t.start();
        measure();
        times.push_back(ms(t));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Bench
{
    QTextStream& out;
    QString path;

    // "label: 12.3 ms (n rows) against its select 10.1 ms: ratio 1.22", and for a select of a
    // whole table with memo columns, against the same select without them as the set reads it
    // ("its columns read 8.0 ms: ratio 1.54").
    void report(const QString& label, double took, int rows, const Selection& reference)
    {
        const PlainWalk walk = medianPlainWalk(path, reference.sql, reference.params);
        out << label << ": " << QString::number(took, 'f', 1) << " ms (" << rows
            << " rows) against its select " << QString::number(walk.ms, 'f', 1) << " ms ("
            << walk.rows << " rows): ratio " << QString::number(took / walk.ms, 'f', 2);
        const QString narrowed = withoutMemos(reference.sql);
        if (!narrowed.isEmpty()) {
            const PlainWalk columns = medianPlainWalk(path, narrowed, reference.params);
            out << "; its columns read " << QString::number(columns.ms, 'f', 1) << " ms: ratio "
                << QString::number(took / columns.ms, 'f', 2);
        }
        out << Qt::endl;
    }

    // The statement a record set runs for `sql`, when it leaves memo texts out.
    static QString withoutMemos(const QString& sql)
    {
        static const QRegularExpression from(QStringLiteral(R"(\bfrom\s+(\w+))"),
                                             QRegularExpression::CaseInsensitiveOption);
        const TableDef* table = findLogTable(from.match(sql).captured(1));
        if (!table)
            return {};
        QStringList names;
        std::vector<bool> memo;
        for (const ColumnDef& c : table->columns) {
            names << QLatin1String(c.name);
            memo.push_back(c.type == LogType::Memo);
        }
        if (std::find(memo.begin(), memo.end(), true) == memo.end())
            return {};
        return selectLeavingOut(sql, QLatin1String(table->name), names, memo);
    }

    // A search on a page: one that finds rows, one that finds none, and Cancel Search.
    void searches(LogPage& page, OneSearch& search, int criterion, const QString& found,
                  const QString& none)
    {
        const QString name = page.spec().title;
        const auto paint = [&page] { page.list().viewport()->repaint(); };
        search.criterion = criterion;
        search.text = found;
        Selection select;
        const double took = median([&] { page.cancelSearch(); },
                                   [&] {
                                       page.search();
                                       paint();
                                   });
        select = {page.query().sql(), page.query().params()};
        report(name + QStringLiteral(", search for \"%1\"").arg(found), took,
               page.query().recordCount(), select);
        const double cancel = median([&] { page.search(); },
                                     [&] {
                                         page.cancelSearch();
                                         paint();
                                     });
        report(name + QStringLiteral(", Cancel Search"), cancel, page.query().recordCount(),
               {page.query().sql(), page.query().params()});

        search.text = none;
        SearchInput input;
        input.criteria[size_t(criterion)] = none;
        SearchBase base = page.spec().searchBase;
        if (base.table.isEmpty())
            base.table = page.spec().table;
        const Selection nothing = buildSearch(base, *page.spec().search, input).selection;
        const double missed = median([&] { page.cancelSearch(); },
                                     [&] {
                                         page.search();
                                         paint();
                                     });
        report(name + QStringLiteral(", search finding nothing"), missed,
               page.query().recordCount(), nothing);
        page.cancelSearch();
    }
};

template <class P> void show(P& page)
{
    page.showStep();
    page.list().viewport()->repaint();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir tmp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    const QString path = folder + QStringLiteral("/bench-largelog.mdb");
    QFile::remove(path);
    CreateAccessDatabase(path);
    CreateNewTables(path);

    Context c(folder);
    c.log.open(path);
    insertVesselRecord(c.log, 60);
    QElapsedTimer t;
    t.start();
    fill(c.log);
    out << "filled 100,000 trips, 100,000 inventory items, 20,000 guests in " << ms(t) << " ms"
        << Qt::endl;
    Bench b{out, path};

    QStackedWidget stack;
    stack.resize(1200, 800);
    TripPage trips(c.context);
    InventoryPage items(c.context, Page::InvTab);
    ContactsPage guests(c.context, Page::Guests);
    for (QWidget* w : std::initializer_list<QWidget*>{&trips, &items, &guests})
        stack.addWidget(w);
    stack.show();

    for (LogPage* page : std::initializer_list<LogPage*>{&trips, &items}) {
        stack.setCurrentWidget(page);
        const auto paint = [page] { page->list().viewport()->repaint(); };
        page->showStep(); // warms the file cache
        const double shown = median({}, [&] {
            page->showStep();
            paint();
        });
        const QString name = page->spec().title;
        b.report(name + QStringLiteral(", page show"), shown, page->query().recordCount(),
                 {page->query().sql(), page->query().params()});
        const double all = median([&] { page->showAllBox().setChecked(false); },
                                  [&] {
                                      page->showAllBox().click();
                                      paint();
                                  });
        b.report(name + QStringLiteral(", Show All"), all, page->query().recordCount(),
                 {page->query().sql(), page->query().params()});
        page->showAllBox().click();
        if (page->spec().sortable) {
            const double sorted = median({}, [&] {
                Q_EMIT page->list().horizontalHeader()->sectionClicked(0);
                paint();
            });
            out << name << ", title-click sort: " << QString::number(sorted, 'f', 1) << " ms ("
                << page->query().recordCount() << " rows)" << Qt::endl;
        }
    }
    stack.setCurrentWidget(&trips);
    show(trips);
    b.searches(trips, c.search, 1, QStringLiteral("ANCHORAGE 7"), QStringLiteral("NOWHERE"));
    stack.setCurrentWidget(&items);
    show(items);
    b.searches(items, c.search, 0, QStringLiteral("ITEM 4321"), QStringLiteral("NO SUCH ITEM"));

    // Switching: leave one page, show the next, as the main window does.
    LogPage* const order[] = {&trips, &items, &guests};
    std::vector<double> into[3];
    for (int run = 0; run < Runs; ++run) {
        for (int i = 0; i < 3; ++i) {
            LogPage* from = order[i];
            LogPage* to = order[(i + 1) % 3];
            QElapsedTimer s;
            s.start();
            from->leaveStep();
            to->showStep();
            stack.setCurrentWidget(to);
            to->list().viewport()->repaint();
            into[(i + 1) % 3].push_back(ms(s));
        }
    }
    for (int i = 0; i < 3; ++i) {
        std::sort(into[i].begin(), into[i].end());
        out << "switch to " << order[i]->spec().title << " (" << order[i]->query().recordCount()
            << " rows): " << QString::number(into[i][into[i].size() / 2], 'f', 1) << " ms"
            << Qt::endl;
    }
    return 0;
}
