/*
 * Tests the report catalogue end to end: each test seeds a test log with SQL, prepares a Document
 * from a ReportDef, and either writes it to PDF and reads it back through pdftotext, pdfinfo, qpdf
 * and pdffonts, or lays it out and checks the Page items directly. Other slots check the display
 * formatters, line shaping and paragraph breaking against Qt's own QTextLayout, and the Pager's
 * ability to lay a page out again from a saved mark. The last tests check that writePdf leaves an
 * existing file as it was when it fails, is cancelled or is killed;
 * killedExportLeavesOldOrWholeFile runs this same binary with the exportChild slot, passing the
 * target in HB_EXPORT_TO. env and run give every report one US English locale and one fixed clock.
 */
#include "ReportTestLog.h"
#include "TestSupport.h"

#include "common/FileCopy.h"
#include "common/Formats.h"
#include "reports/Catalogue.h"
#include "reports/LineShape.h"
#include "reports/PdfOutput.h"
#include "reports/ReportFormat.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextLayout>

#include <map>

#include <sys/resource.h>

using namespace hb;
using namespace hb::reports;
using hb::test::pdfInfo;
using hb::test::pdfText;

class TestReports : public QObject
{
    Q_OBJECT

    Formats m_formats{QLocale(QLocale::English, QLocale::UnitedStates)};
    // Fixed clock: the maintenance report's footer is expected to read "6/15/2026 10:30 AM".
    const QDateTime m_now{QDate(2026, 6, 15), QTime(10, 30)};

    ReportEnv env(LogConnection& log) { return ReportEnv::forLog(log, m_formats, m_now); }

    // Runs a catalogue report on the log into a PDF and returns the PDF's path.
    QString run(test::ReportLog& t, const QString& name, const QString& sql = {},
                const QVariantMap& params = {})
    {
        // findReport gives null for an unknown name; the test stops rather than dereference it.
        const ReportDef* def = findReport(name);
        if (!def)
            qFatal("no report %s", qPrintable(name));
        const Document doc = prepareReport(*t.log, *def, sql, params, env(*t.log));
        // The file is named after the report's button, so a second run of the same report in one
        // log replaces it; callers read each PDF before running the report again.
        const QString path = t.file(def->button + QLatin1String(".pdf"));
        const QString error = writePdf(doc, path);
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
        return path;
    }

private Q_SLOTS:
    // Each row's value is computed here with a fixed US locale; the test slot only compares
    // strings.
    void displayFormats_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        const Formats f(QLocale(QLocale::English, QLocale::UnitedStates));
        // Money counts ten-thousandths: 12345600 units are 1,234.56.
        QTest::newRow("money") << moneyText(Money::fromUnits(12345600), f) << "$1,234.56";
        // -50 units are -0.005 and round away from zero to -0.01, while 49 units (0.0049) round
        // down to 0.00.
        QTest::newRow("money rounds half away") << moneyText(Money::fromUnits(-50), f) << "-$0.01";
        QTest::newRow("money sub-cent") << moneyText(Money::fromUnits(49), f) << "$0.00";
        // hhmmText reads an integer as hours and minutes: 930 is 09:30, 5 is 00:05, 0 means no
        // time and prints blank, and 2575 (75 minutes) is no time and prints as the number.
        QTest::newRow("hhmm morning") << hhmmText(930) << "09:30";
        QTest::newRow("hhmm midnight hour") << hhmmText(5) << "00:05";
        QTest::newRow("hhmm none") << hhmmText(0) << "";
        QTest::newRow("hhmm not a time") << hhmmText(2575) << "2575";
        QTest::newRow("time12") << time12Text(QTime(14, 5), f) << "02:05 pm";
        // Both keep two decimals; only the grouped one adds thousands separators.
        QTest::newRow("grouped") << groupedText(12345.678, f) << "12,345.68";
        QTest::newRow("fixed") << fixedText(12345.678, f) << "12345.68";
        QTest::newRow("blank zero") << blankZero(0) << "";
        const QDate next(2026, 9, 1);
        // Type H fills the hours interval and next hours and leaves the date blank, D fills days
        // and the date, B joins both intervals with " / ", and an empty type blanks everything
        // even with values given.
        const SchedDue h = schedDue(QStringLiteral("H"), 250, 0, 1250, next, f);
        QTest::newRow("due hours")
            << h.interval + u'|' + h.nextHours + u'|' + h.nextDate << "250 Hrs|1250|";
        const SchedDue d = schedDue(QStringLiteral("D"), 0, 365, 0, next, f);
        QTest::newRow("due days") << d.interval + u'|' + d.nextHours + u'|' + d.nextDate
                                  << "365 Days||9/1/2026";
        const SchedDue b = schedDue(QStringLiteral("B"), 100, 180, 600, next, f);
        QTest::newRow("due both") << b.interval + u'|' + b.nextHours + u'|' + b.nextDate
                                  << "100 Hrs / 180 Days|600|9/1/2026";
        const SchedDue none = schedDue(QString(), 100, 180, 600, next, f);
        QTest::newRow("due untyped") << none.interval + none.nextHours + none.nextDate << "";
        // Units are matched with blanks and case ignored, so " lit " joins "Lit" for 100.25 + 20 =
        // 120.25; Gal is printed first although Lit was added first.
        UnitTotals fuel;
        fuel.add(QStringLiteral("Lit"), 100.25);
        fuel.add(QStringLiteral("Gal"), 30);
        fuel.add(QStringLiteral(" lit "), 20);
        QTest::newRow("fuel per unit") << fuel.text(f) << "30.00 Gal   120.25 Lit";
        // value() holds nothing until a sample is added; 12.5 and 12.7 then average to 12.60.
        Average volts;
        QTest::newRow("average of nothing") << QString(volts.value() ? "value" : "") << "";
        volts.add(12.5);
        volts.add(12.7);
        QTest::newRow("average") << fixedText(*volts.value(), f) << "12.60";
    }
    void displayFormats()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    // A crafted maintenance log: captions, values in their formats, the total, the frame.
    void maintenanceReport()
    {
        test::ReportLog t;
        // Dates are bound as QDate and cost as ten-thousandths; every row shares the same system,
        // supplier and notes.
        const auto add = [&](const char* date, int hrs, const char* what, qint64 cost,
                             int archived) {
            t.log->exec(
                QStringLiteral("INSERT INTO Maint (MaintDT, EngHrs, Description, VesselSys, "
                               "Cost, Maint_Supplier, Notes, Archived) VALUES (:d, :h, :w, "
                               "'Engine', :c, 'Harbour Diesel', 'Checked belts', :a)"),
                {{"d", QDate::fromString(QLatin1String(date), Qt::ISODate)},
                 {"h", hrs},
                 {"w", QLatin1String(what)},
                 {"c", cost},
                 {"a", archived}});
        };
        add("2026-03-02", 0, "Oil change", 1234500, 0);  // 123.45
        add("2026-04-10", 812, "Impeller", 10000055, 0); // 1000.0055
        add("2026-05-01", 900, "Old work", 990000, 1);   // archived: not listed
        const QString pdf = run(t, QStringLiteral("Maint."));
        const QString text = pdfText(pdf);
        // 1,234,500 + 10,000,055 units make 1,123.4555, shown as $1,123.46; the archived row's
        // 99.00 is not in that total.
        for (const char* s :
             {"Maintenance Report", "Sea Lark", "Date", "EngHrs", "Description", "Component",
              "Part Number", "Oil change", "Impeller", "3/2/2026", "812", "$123.45", "$1,000.01",
              "Harbour Diesel", "Checked belts", "Total Maint. Expenses:", "$1,123.46",
              "6/15/2026 10:30 AM", "Page 1"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
        QVERIFY(!text.contains(QLatin1String("Old work")));
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
        QVERIFY(
            pdfInfo(pdf, QStringLiteral("Title")).contains(QLatin1String("Maintenance Report")));
        // pdfinfo prints the size as "792 x 612 pts" with more after it; section(0, 2) keeps the
        // first three words.
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Page size")).section(u' ', 0, 2),
                 QStringLiteral("792 x 612")); // letter, landscape
    }

    // The fuel report ends with the economy chart, in gallons here: the litre stop converted.
    // The expense register adds up its payments and deposits exactly.
    void fuelAndExpenseReports()
    {
        test::ReportLog t;
        // Each stop is a full 40-unit fill; only date, engine hours, economy and unit vary.
        const auto stop = [&](const char* date, int hrs, double econ, const char* unit) {
            t.log->exec(
                QStringLiteral("INSERT INTO Fuel (fuelDate, EngHrs, Amount, AmtUnit, "
                               "IsFull, Econ, Archived) VALUES (:d, :h, 40, :u, 1, :e, 0)"),
                {{"d", QLatin1String(date)}, {"h", hrs}, {"e", econ}, {"u", QLatin1String(unit)}});
        };
        stop("2026-05-01", 100, 0, "Gal");
        stop("2026-05-10", 110, 4, "Gal");
        stop("2026-05-20", 120, 3.78, "Lit");
        const QString fuel = pdfText(run(t, QStringLiteral("Fuel")));
        for (const char* s : {"Fuel Report", "Fuel Economy (Gal/Hr), Lit stops converted to Gal",
                              "5/10/2026", "5/20/2026", "Solid: Gal per engine hour"})
            QVERIFY2(fuel.contains(QLatin1String(s)), s);

        // Amounts are ten-thousandths: three payments of 1000 are 0.10 each, 0.30 in all, the
        // deposit of 125000 is 12.50, and the balance is 12.50 - 0.30 = 12.20.
        for (auto [paid, received] : {std::pair{1000, 0}, {1000, 0}, {1000, 0}, {0, 125000}})
            t.log->exec(QStringLiteral("INSERT INTO Expenses (ExpDate, ExpType, ExpPayAmt, "
                                       "ExpIncAmt) VALUES ('2026-06-01', 'CASH', :p, :r)"),
                        {{"p", paid}, {"r", received}});
        const QString expenses = pdfText(run(t, QStringLiteral("Expense")));
        for (const char* s : {"Expense Summary and Register", "Total Payments:", "$0.30",
                              "Total Deposits:", "$12.50", "Ending Balance:", "$12.20"})
            QVERIFY2(expenses.contains(QLatin1String(s)), s);
    }

    // A page's own selection and values are printed, not the report's normal one.
    void pageSelectionIsPrinted()
    {
        test::ReportLog t;
        // Only Bravo and Charlie contain an "r", so the pattern "%r%" below selects just those
        // two.
        for (const char* name : {"Alpha", "Bravo", "Charlie"})
            t.log->exec(QStringLiteral("INSERT INTO Waypoints (WPName, WPLatt, Archived) "
                                       "VALUES (:n, '10 00.00 N', 0)"),
                        {{"n", QLatin1String(name)}});
        // The SQL and its parameter given to run replace the report's own selection.
        const QString text = pdfText(run(t, QStringLiteral("Waypoints"),
                                         QStringLiteral("select * from Waypoints where WPName "
                                                        "like :p order by WPName"),
                                         {{"p", QStringLiteral("%r%")}}));
        QVERIFY(text.contains(QLatin1String("Charlie")));
        QVERIFY(!text.contains(QLatin1String("Alpha")));
        QVERIFY(text.indexOf(QLatin1String("Bravo")) >= 0);
        // The given SQL orders by name, so Bravo must print before Charlie.
        QVERIFY(text.indexOf(QLatin1String("Bravo")) < text.indexOf(QLatin1String("Charlie")));
    }

    // A trip whose notes fill many pages is split between lines, nothing lost or repeated.
    void longNotesSplitAcrossPages()
    {
        test::ReportLog t;
        QStringList words;
        QString notes;
        // Builds at least 200 KiB of notes from numbered words w000000, w000001, ..., each matched
        // by the pattern below, ending every 17th word with CRLF instead of a space.
        for (int i = 0; notes.size() < 200 * 1024; ++i) {
            const QString w = QStringLiteral("w%1").arg(i, 6, 10, QLatin1Char('0'));
            words << w;
            notes += w + ((i % 17 == 16) ? QLatin1String("\r\n") : QLatin1String(" "));
        }
        t.log->exec(QStringLiteral("INSERT INTO TripLog (TripDate, tripFrom, TripTo, Notes, "
                                   "Archived) VALUES ('2026-06-01', 'Porto', 'Vigo', :n, 0)"),
                    {{"n", notes}});
        t.log->exec(
            QStringLiteral("INSERT INTO TripLog (TripDate, tripFrom, TripTo, Notes, "
                           "Archived) VALUES ('2026-06-02', 'Vigo', 'Baiona', 'Short', 0)"));
        const QString pdf = run(t, QStringLiteral("Trips"));
        const int pages = pdfInfo(pdf, QStringLiteral("Pages")).toInt();
        QVERIFY2(pages > 20, qPrintable(QString::number(pages)));
        const QString text = pdfText(pdf);
        static const QRegularExpression word(QStringLiteral("w\\d{6}"));
        QStringList found;
        for (auto it = word.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        // A word cut at a page break would no longer match "w" and six digits, so an equal list in
        // the same order means no word was lost, repeated or split.
        QCOMPARE(found.size(), words.size());
        QCOMPARE(found, words);
        // The page count from pdfinfo must also be printed as the last page number.
        QVERIFY(text.contains(QStringLiteral("Page %1").arg(pages)));
        // The short trip must follow the whole of the long trip's notes.
        QVERIFY(text.indexOf(QLatin1String("Baiona")) > text.lastIndexOf(QLatin1String("w0")));
        // Each page the notes go on to says whose notes they are.
        QCOMPARE(text.count(QLatin1String("Trip of 6/1/2026, Porto to Vigo (continued)")),
                 pages - 1);
        // The short trip fits on one page and gets no continuation line.
        QVERIFY(!text.contains(QLatin1String("Baiona (continued)")));
    }

    // Any page laid out again from where it starts is the page laid out in sequence: through
    // a row split over pages, two data columns per page and a summary, across two reports.
    void pageLaidOutAgainFromItsMark()
    {
        test::ReportLog t;
        // 12000 words force the trip's row over several pages, and 150 generator rows give the
        // GenSet report pages with two data columns and a summary.
        t.log->exec(QStringLiteral("INSERT INTO TripLog (TripDate, tripFrom, TripTo, Notes, "
                                   "Archived) VALUES ('2026-06-01', 'Porto', 'Vigo', :n, 0)"),
                    {{"n", QStringLiteral("word ").repeated(12000)}});
        for (int i = 0; i < 150; ++i)
            t.log->exec(QStringLiteral("INSERT INTO GenUse (GenDt, TimeSt, TimeEnd, TotTime, "
                                       "GenSet) VALUES ('2026-06-02', 800, 1000, 2, 1)"));
        Document doc;
        const ReportEnv e = env(*t.log);
        // Both reports are laid into the same document, so the pages cover where one report ends
        // and the next begins.
        for (const char* name : {"Trips", "GenSet"}) {
            const ReportDef& def = *findReport(QLatin1String(name));
            def.lay(doc, doc.keep(Rows::read(*t.log, def.sql)), e);
        }
        std::vector<Page> pages;
        std::vector<Pager::Mark> marks;
        // Read after next(), mark() must describe where the page just returned began, since
        // seeking to marks[i] is expected to reproduce pages[i].
        Pager pager(doc);
        for (Page page; pager.next(page);) {
            pages.push_back(std::move(page));
            marks.push_back(pager.mark());
        }
        QVERIFY(pages.size() > 10);
        // At least one page must start partway through a row, so resuming inside a split row is
        // exercised.
        QVERIFY(std::any_of(marks.begin(), marks.end(), [](auto& m) { return m.offset > 0; }));
        // Pages are tried from last to first, each with a fresh Pager, so no state is left over
        // from the page before.
        for (size_t i = pages.size(); i-- > 0;) {
            Pager again(doc);
            again.seek(marks[i], int(i));
            Page page;
            QVERIFY(again.next(page));
            // After one page done() counts i + 1, so the page number handed to seek carries on.
            QCOMPARE(again.done(), int(i) + 1);
            QCOMPARE(page.items.size(), pages[i].items.size());
            for (size_t k = 0; k < page.items.size(); ++k) {
                QCOMPARE(page.items[k].text, pages[i].items[k].text);
                QCOMPARE(page.items[k].rect, pages[i].items[k].rect);
            }
        }
    }

    // Two data columns on a page: the right column's captions stand level with the left's, on
    // every page, and a gutter with a rule keeps the columns' rows apart; the total's caption
    // comes before its value in the PDF's text.
    void usageColumnsStandApart_data()
    {
        QTest::addColumn<QString>("report");
        QTest::newRow("generator") << "GenSet";
        QTest::newRow("watermaker") << "WM";
    }
    void usageColumnsStandApart()
    {
        QFETCH(QString, report);
        test::ReportLog t;
        // Both tables get 120 rows so whichever report is run has enough for two pages.
        for (int i = 0; i < 120; ++i) {
            t.log->exec(QStringLiteral("INSERT INTO GenUse (GenDt, TimeSt, TimeEnd, TotTime, "
                                       "GenSet, Archived) VALUES ('2016-01-15', 800, 1000, 2, 1, "
                                       "0)"));
            t.log->exec(QStringLiteral("INSERT INTO WMUse (WMDt, TimeSt, TimeEnd, TotTime, "
                                       "Archived) VALUES ('2016-01-15', 800, 1000, 2, 0)"));
        }
        const ReportDef* def = findReport(report);
        const Document doc = prepareReport(*t.log, *def, {}, {}, env(*t.log));
        const std::vector<Page> pages = layOutAll(doc);
        QVERIFY(pages.size() >= 2);
        for (const Page& page : pages) {
            std::vector<QRectF> captions;
            // The largest right edge of a value in the left half against the smallest left edge in
            // the right half gives the narrowest gap between the columns.
            double leftColumnRight = 0, rightColumnLeft = 1e9;
            const double middle = page.size.width() / 2;
            for (const Item& item : page.items) {
                if (item.kind != Item::Kind::Text)
                    continue;
                if (item.text == QLatin1String("Run Date"))
                    captions.push_back(item.rect);
                if (item.text == QLatin1String("2.00") || item.text == QLatin1String("1/15/2016")) {
                    if (item.rect.center().x() < middle)
                        leftColumnRight = std::max(leftColumnRight, item.rect.right());
                    else
                        rightColumnLeft = std::min(rightColumnLeft, item.rect.left());
                }
            }
            // One "Run Date" caption per column, and the two stand at the same height.
            QCOMPARE(captions.size(), size_t(2));
            QCOMPARE(captions[0].top(), captions[1].top());
            // The gap must be at least 8 mm in layout units; the failure message gives it in
            // millimetres.
            QVERIFY2(rightColumnLeft - leftColumnRight >= 8 * UnitsPerMm,
                     qPrintable(QString::number((rightColumnLeft - leftColumnRight) / UnitsPerMm)));
        }
        const std::vector<Item>& last = pages.back().items;
        // Index of the first item with that text on the last page, or the item count when none has
        // it.
        const auto at = [&](const QString& text) {
            return std::find_if(last.begin(), last.end(),
                                [&](const Item& i) { return i.text == text; }) -
                   last.begin();
        };
        // The two reports spell the total's caption differently.
        const QString caption = report == QLatin1String("WM") ? QStringLiteral("Total Run Time =")
                                                              : QStringLiteral("Total Run Times =");
        // 120 rows of 2.00 hours give 240.00, and the caption must come before its value in item
        // order.
        QVERIFY(at(caption) < at(QStringLiteral("240.00")));
        // The value must be found, since a missing item gives the item count.
        QVERIFY(at(QStringLiteral("240.00")) < qsizetype(last.size()));
    }

    // The particulars page breaks captions between words only, and the two propellers and
    // generators each stand under their own heading.
    void vesselParticularsCaptions_data()
    {
        // Two paper sizes, since the page width decides where long captions wrap.
        QTest::addColumn<int>("paper");
        QTest::newRow("letter") << int(QPageSize::Letter);
        QTest::newRow("A4") << int(QPageSize::A4);
    }
    void vesselParticularsCaptions()
    {
        QFETCH(int, paper);
        test::ReportLog t;
        t.log->exec(QStringLiteral("UPDATE BoatInfo SET VesConst = 'GRP', TransOil = 'ATF', "
                                   "Prop1 = 18, Prop2 = 19"));
        ReportEnv e = env(*t.log);
        // Only the paper size differs from the shared environment.
        e.pageSize = QPageSize(QPageSize::PageSizeId(paper));
        const Document doc = prepareReport(*t.log, *findReport(QStringLiteral("Setup")), {}, {}, e);
        const std::vector<Page> pages = layOutAll(doc);
        // The first page carrying the particulars heading.
        const auto particulars = std::find_if(pages.begin(), pages.end(), [](const Page& p) {
            return std::any_of(p.items.begin(), p.items.end(), [](const Item& i) {
                return i.text == QLatin1String("Vessel Information - Particulars");
            });
        });
        QVERIFY(particulars != pages.end());
        QStringList bold;
        std::map<QString, std::vector<double>> tops;
        // Bold items are the captions; tops records every item's top by its text, bold or not.
        for (const Item& item : particulars->items) {
            if (item.kind == Item::Kind::Text && item.font == FontRole::Bold)
                bold << item.text;
            tops[item.text].push_back(item.rect.top());
        }
        // Every caption's words begin with a capital: a piece of a caption broken inside a word
        // ("Constructio" / "n:") shows as a line that does not.
        for (const QString& piece : bold) {
            for (const QString& word : piece.split(u' ', Qt::SkipEmptyParts))
                QVERIFY2(word.at(0).isUpper(), qPrintable(piece));
        }
        QVERIFY(bold.contains(QStringLiteral("Construction:")));
        QVERIFY(!bold.contains(QStringLiteral("n:")));
        // Diameter 18 sits under "Propeller 1", 19 under "Propeller 2".
        QCOMPARE(tops["Propeller 1"].size(), size_t(1));
        QCOMPARE(tops["Propeller 2"].size(), size_t(1));
        const double p1 = tops["Propeller 1"][0], p2 = tops["Propeller 2"][0];
        // Top to bottom: the first heading, 18, the second heading, 19.
        QVERIFY(p1 < tops["18"][0] && tops["18"][0] < p2 && p2 < tops["19"][0]);
        QCOMPARE(tops["Generator 1"].size(), size_t(1));
        QCOMPARE(tops["Generator 2"].size(), size_t(1));
    }

    // Sums of money over many rows add the stored ten-thousandths exactly.
    void moneyTotalsExactOverManyRows()
    {
        test::ReportLog t;
        qint64 total = 0;
        {
            // One transaction around the 10000 inserts.
            LogConnection::Transaction tx(*t.log);
            for (int i = 0; i < 10000; ++i) {
                // Values run from 1 to 99,999,999 units, at most 9,999.9999 each; i = 1 gives 7920
                // units, 0.7920, and the exact sum stays far inside qint64.
                const qint64 units = 1 + qint64(i) * 7919 % 99999999; // up to 9,999.9999
                total += units;
                t.log->exec(QStringLiteral("INSERT INTO Remind (RemDate, RemItem, RemCost, "
                                           "Archived) VALUES ('2026-01-01', 'x', :c, 0)"),
                            {{"c", units}});
            }
            tx.commit();
        }
        const QString text = pdfText(run(t, QStringLiteral("Remindr")));
        // The expected text comes from the exact integer sum through the same formatter, so any
        // rounding in the report's adding up would show.
        const QString expected = moneyText(Money::fromUnits(total), m_formats);
        QVERIFY(text.contains(QLatin1String("Total Cost")));
        QVERIFY2(text.contains(expected), qPrintable(expected));
    }

    // Greek and Cyrillic names print as text that can be searched.
    void nonLatinTextPrints()
    {
        // The string given to ReportLog is expected in the printed report alongside the contact's
        // names.
        test::ReportLog t(QStringLiteral("Ἀργώ"));
        t.log->exec(QStringLiteral("INSERT INTO Contact (Name, EmerCont, ContType, Archived) "
                                   "VALUES ('Наталья Жукова', 'Καλαμάτα', 2, 0)"));
        const QString text = pdfText(run(t, QStringLiteral("Guest")));
        QVERIFY(text.contains(QStringLiteral("Наталья Жукова")));
        QVERIFY(text.contains(QStringLiteral("Καλαμάτα")));
        QVERIFY(text.contains(QStringLiteral("Ἀργώ")));
    }

    // Every report of the catalogue lays out on a log with a row in each of its tables.
    void everyReportPrints()
    {
        test::ReportLog t;
        // One row for each table used by the later checks; the fuel rows use both units.
        for (const char* sql :
             {"INSERT INTO TripLog (TripDate, StartTime, tripFrom, Archived) VALUES "
              "('2026-06-01', '09:30:00', 'Porto', 0)",
              "INSERT INTO Fuel (fuelDate, Amount, AmtUnit, Cost, Archived) VALUES "
              "('2026-06-01', 50, 'Lit', 800000, 0)",
              "INSERT INTO Fuel (fuelDate, Amount, AmtUnit, Cost, Archived) VALUES "
              "('2026-06-02', 10, 'Gal', 400000, 0)",
              "INSERT INTO Project (Title, Complete, Archived) VALUES ('Antifouling', 1, 0)",
              "INSERT INTO Inventory (ItemName, InvType, InvNumFld1, InvNumFld2, Archived) "
              "VALUES ('Galley salt', 6, 3, 2, 0)",
              "INSERT INTO Inventory (ItemName, InvType, InvNumFld1, Archived) "
              "VALUES ('Spare filter', 1, 0, 0)",
              "INSERT INTO Inventory (ItemName, InvType, InvTF1, InvNumFld3, Archived) "
              "VALUES ('Moby Dick', 5, 0, 4, 0)",
              "INSERT INTO GenUse (GenDt, TimeSt, TimeEnd, TotTime, GenSet) VALUES "
              "('2026-06-01', 930, 1145, 2.25, 1)",
              "INSERT INTO SchedMaint (Sched_Description, Sched_IntervalType, Sched_MaintInt, "
              "Sched_DateInterval, Sched_NxtHrs, Sched_NxtDate, Sched_Auto, Sched_MaintComplete, "
              "Sched_Archived) VALUES ('Oil', 'B', 100, 180, 600, '2026-09-01', 1, 0, 0)"})
            t.log->exec(QLatin1String(sql));
        // Each report is run by its button; the Vessel Information report's first page is headed
        // "Vessel Information - Owner" instead of its title.
        for (const ReportDef& def : catalogue()) {
            const QString text = pdfText(run(t, def.button));
            const QString first = def.title == QLatin1String("Vessel Information")
                                      ? QStringLiteral("Vessel Information - Owner")
                                      : def.title;
            QVERIFY2(text.contains(first), qPrintable(def.title));
        }
        // What the rows above show in their reports.
        const QString fuel = pdfText(run(t, QStringLiteral("Fuel")));
        // Fuel amounts keep their own units; the two Cost values, 800000 and 400000
        // ten-thousandths, add up to 120.00.
        QVERIFY(fuel.contains(QLatin1String("50.00 Lit")));
        QVERIFY(fuel.contains(QLatin1String("10.00 Gal")));
        QVERIFY(fuel.contains(QLatin1String("120.00")));
        const QString gen = pdfText(run(t, QStringLiteral("GenSet")));
        // The generator row's 930 and 1145 print as times, as hhmmText does.
        QVERIFY(gen.contains(QLatin1String("09:30")) && gen.contains(QLatin1String("11:45")));
        const QString battery = pdfText(run(t, QStringLiteral("Battery")), true);
        // With no battery rows the average voltage is blank, so its caption is followed directly
        // by the line's end.
        QVERIFY(
            QRegularExpression(QStringLiteral("Ave. Voltage:\\s*\\n")).match(battery).hasMatch());
        const QString sched = pdfText(run(t, QStringLiteral("Scheduled Maintenance")));
        // The scheduled row is of type B and prints as the "due both" row above does.
        for (const char* s : {"NOT DONE", "100 Hrs / 180 Days", "600", "9/1/2026"})
            QVERIFY2(sched.contains(QLatin1String(s)), s);
        const QString galley = pdfText(run(t, QStringLiteral("Galley")), true);
        // The galley item's InvNumFld1 of 3 prints as on hand and InvNumFld2 of 2 as the minimum.
        QVERIFY(galley.contains(QRegularExpression(QStringLiteral("On Hand:\\s+3"))));
        QVERIFY(galley.contains(QRegularExpression(QStringLiteral("Minimum:\\s+2"))));
        const QString books = pdfText(run(t, QStringLiteral("Book")));
        // A book item's report shows no order fields.
        QVERIFY(!books.contains(QLatin1String("Order Qty:")));
        QVERIFY(!books.contains(QLatin1String("Order Date:")));
        const QString general = pdfText(run(t, QStringLiteral("Gen. Inv.")), true);
        // An empty on-hand cell, and "fi" kept as two letters.
        QVERIFY(general.contains(QRegularExpression(QStringLiteral("Spare filter[^\\n0-9]*\\n"))));
    }

    // The reports list the rows in the order their pages do: two trips with the same start in
    // the order they were saved, waypoints by latitude without regard to case.
    void reportsListAsThePagesDo()
    {
        test::ReportLog t;
        // Trips 7 and 3 share a date and start time; "first" (id 3) must precede "second" (id 7)
        // although 7 was inserted first.
        t.log->exec(QStringLiteral(
            "INSERT INTO TripLog (Trip_ID, TripDate, StartTime, TripTo, Archived) VALUES "
            "(7, '2026-06-01', '09:00:00', 'second', 0), (3, '2026-06-01', '09:00:00', 'first', "
            "0), (9, '2026-05-01', '10:00:00', 'earlier', 0)"));
        // x and y have the same latitude and differ only by hemisphere; the archived waypoint must
        // not be listed.
        t.log->exec(QStringLiteral(
            "INSERT INTO Waypoints (WPName, WPLatt, Archived) VALUES ('y', '48 07.04 S', 0), "
            "('x', '48 07.04 n', 0), ('c', '12 00.00 S', 0), ('gone', '01 00.00 N', 1)"));
        const auto listed = [&](const char* report, const char* column) {
            // Reads the rows straight from the report's SQL, without printing.
            const Rows rows = Rows::read(*t.log, findReport(QLatin1String(report))->sql);
            QStringList out;
            for (int r = 0; r < rows.size(); ++r)
                out << rows.at(r).text(QLatin1String(column));
            return out;
        };
        QCOMPARE(listed("Trips", "TripTo"), (QStringList{"earlier", "first", "second"}));
        // A hemisphere typed in lower case sorts as the same letter in capitals.
        QCOMPARE(listed("Waypoint", "WPName"), (QStringList{"c", "x", "y"}));
    }

    // A line is measured once, when laid out, to the width Qt's own text layout gives it, and
    // keeps its glyphs for drawing.
    void linesShapedAsQtLaysThemOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("role");
        QTest::newRow("caption") << "Total Run Times =" << int(FontRole::Bold);
        QTest::newRow("date and money") << "1/15/2016 $1,234.56" << int(FontRole::Normal);
        QTest::newRow("no ligatures") << "fine office flow" << int(FontRole::Small);
        QTest::newRow("accents") << "Ünïcödé café, Åland" << int(FontRole::Title);
        QTest::newRow("greek and cyrillic") << "Πειραιάς Москва" << int(FontRole::Normal);
        QTest::newRow("combining mark") << "Cafe\u0301 e\u0301" << int(FontRole::Normal);
        QTest::newRow("right to left") << "Haifa חיפה" << int(FontRole::Normal);
        QTest::newRow("tab") << "a\tb" << int(FontRole::Cover);
        QTest::newRow("long") << QString(120, u'w') << int(FontRole::Heading);
    }
    void linesShapedAsQtLaysThemOut()
    {
        QFETCH(QString, text);
        QFETCH(int, role);
        // The width must equal what QFontMetricsF gives for the same text and font role.
        const ShapedLine line = shapeLine(text, FontRole(role));
        QCOMPARE(line.width, QFontMetricsF(font(FontRole(role))).horizontalAdvance(text));
        qsizetype glyphs = 0;
        // Each glyph run holds one position for each glyph.
        for (const QGlyphRun& run : line.glyphs) {
            glyphs += run.glyphIndexes().size();
            QCOMPARE(run.positions().size(), run.glyphIndexes().size());
        }
        QVERIFY(glyphs > 0);
        QCOMPARE(shapeLine(text, FontRole(role)).width, line.width); // cached: the same
    }

    // Paragraphs break where Qt's text layout breaks them, long words included, and each line
    // is as wide as that layout measured it.
    void paragraphsBreakAsQtLaysThemOut_data()
    {
        QTest::addColumn<QString>("text");
        const QString words = QStringLiteral("Ünïcödé café, Åland 12.5 ");
        QTest::newRow("one long word") << QString(1000, u'w');
        QTest::newRow("words around a long word")
            << QStringLiteral("Harbour to Cove ") + QString(300, u'x') +
                   QStringLiteral(" then home again, via Porto-Vigo.");
        QTest::newRow("long word first") << QString(150, u'm') + QStringLiteral(" a b c d e f");
        QTest::newRow("greek word") << QString(400, u'λ');
        QTest::newRow("digits") << QString(500, u'7');
        QTest::newRow("hyphens") << QStringLiteral("alpha-beta-gamma-").repeated(40);
        QTest::newRow("words") << words.repeated(40);
        QTest::newRow("scripts and arrows") << QStringLiteral("Πειραιάς→Москва→").repeated(30);
        QTest::newRow("spaces") << QStringLiteral("a    b").repeated(100);
    }
    void paragraphsBreakAsQtLaysThemOut()
    {
        QFETCH(QString, text);
        // Three widths: a wide line, a middling one, and 40 units, which forces long words to
        // break inside the word.
        for (const double width : {1500.0, 333.0, 40.0}) {
            Band band;
            band.addText(0, 0, width, text);
            QStringList lines;
            QList<double> widths;
            for (const Item& item : band.items) {
                lines << item.text;
                widths << item.rect.width();
            }
            // The reference layout uses the Normal font and breaks at words where it can and
            // anywhere else where it must.
            QTextLayout layout(text, font(FontRole::Normal));
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            QStringList expected;
            QList<double> expectedWidths;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                // Each line's text is trimmed and a line of blanks only is dropped; the band's
                // items must match that.
                const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
                if (!part.isEmpty()) {
                    expected << part;
                    expectedWidths << line.naturalTextWidth();
                }
            }
            layout.endLayout();
            QCOMPARE(lines, expected);
            // Each item's width must equal the layout's natural width for that line exactly.
            QCOMPARE(widths, expectedWidths);
        }
    }

    // The PDF is PDF/A-1b with every font embedded as a subset, reads clean in qpdf, and
    // writes text as runs (one text command per line, not one per glyph); Greek and Cyrillic
    // (a CID font) read back as written.
    void pdfArchivalWithTextRuns()
    {
        test::ReportLog t;
        // 3000 w's with every seven replaced by six and a space give hundreds of six-letter words,
        // filling many lines.
        t.log->exec(
            QStringLiteral("INSERT INTO TripLog (TripDate, tripFrom, TripTo, Notes, "
                           "Archived) VALUES ('2026-06-01', :f, :t, :n, 0)"),
            {{"f", QStringLiteral("Πειραιάς")},
             {"t", QStringLiteral("Москва")},
             {"n",
              QString(3000, u'w').replace(QLatin1String("wwwwwww"), QLatin1String("wwwwww "))}});
        // Every printable ASCII character, as one word of a trip's notes.
        QString ascii;
        // Every character from '!' through '~', 94 in all, with no space between them.
        for (char16_t c = u'!'; c <= u'~'; ++c)
            ascii += QChar(c);
        t.log->exec(QStringLiteral("INSERT INTO TripLog (TripDate, tripFrom, TripTo, Notes, "
                                   "Archived) VALUES ('2026-06-02', 'Vigo', 'Porto', :n, 0)"),
                    {{"n", ascii}});
        const Document doc =
            prepareReport(*t.log, *findReport(QStringLiteral("Trips")), {}, {}, env(*t.log));
        const QString pdf = t.file(QStringLiteral("archival.pdf"));
        QCOMPARE(writePdf(doc, pdf), QString());
        // Waits up to 60 seconds; a crashed tool gives -1 as its code.
        const auto output = [](const QString& program, const QStringList& args, int* code) {
            QProcess p;
            p.start(program, args);
            p.waitForFinished(60000);
            *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        int code = 0;
        const QString check = output(QStringLiteral("qpdf"), {"--check", pdf}, &code);
        QVERIFY2(code == 0 && check.contains(QLatin1String("No syntax or stream encoding errors")),
                 qPrintable(check));
        const QStringList fonts =
            output(QStringLiteral("pdffonts"), {pdf}, &code).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(code, 0);
        // pdffonts prints two header lines before one line per font.
        QVERIFY(fonts.size() >= 4); // a header of two lines, a simple and a CID font at least
        for (const QString& row : fonts.mid(2)) {
            const QStringList cells = row.split(u' ', Qt::SkipEmptyParts);
            // The last five tokens of a pdffonts line are emb, sub, uni and the object number and
            // generation, so the three before the last two must each be "yes".
            QVERIFY2(cells.size() >= 7 &&
                         cells.mid(cells.size() - 5, 3) == QStringList({"yes", "yes", "yes"}),
                     qPrintable(row)); // embedded, a subset, with its Unicode map
        }
        // PDF/A-1 is built on PDF 1.4.
        QCOMPARE(pdfInfo(pdf, QStringLiteral("PDF version")), QStringLiteral("1.4"));
        const QByteArray bytes = test::readFile(pdf);
        // The XMP part and conformance, the output intent, the CIDSet, a Title in UTF-16 with its
        // byte order mark, and a file ID.
        for (const char* part :
             {"<pdfaid:part>1</pdfaid:part>", "<pdfaid:conformance>B</pdfaid:conformance>",
              "/S /GTS_PDFA1", "/CIDSet", "/Title <FEFF", "/ID [<"})
            QVERIFY2(bytes.contains(part), part);
        // PDF/A-1 allows neither transparency groups nor image interpolation.
        QVERIFY(!bytes.contains("/Transparency"));
        QVERIFY(!bytes.contains("/Interpolate true"));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(ascii), qPrintable(text.left(2000)));
        QVERIFY(text.contains(QStringLiteral("Πειραιάς")));
        QVERIFY(text.contains(QStringLiteral("Москва")));
        // Text commands in the uncompressed pages against the lines and glyphs laid out.
        const QString plain = t.file(QStringLiteral("plain.pdf"));
        // QDF mode with object streams off leaves page content uncompressed, so the text operators
        // can be counted in the bytes.
        output(QStringLiteral("qpdf"), {"--qdf", "--object-streams=disable", pdf, plain}, &code);
        QCOMPARE(code, 0);
        const QByteArray content = test::readFile(plain);
        // Tj and TJ are counted when a newline or a space follows them.
        const qsizetype commands =
            content.count("TJ\n") + content.count("Tj\n") + content.count("TJ ");
        qsizetype lines = 0, glyphs = 0;
        for (const Page& page : layOutAll(doc)) {
            for (const Item& item : page.items) {
                if (item.kind == Item::Kind::Text) {
                    ++lines;
                    glyphs += item.text.size();
                }
            }
        }
        // At most two text commands per laid-out line, and on average more than 20 characters per
        // command; characters stand for glyphs here.
        QVERIFY2(commands > 0 && commands <= 2 * lines && commands * 20 < glyphs,
                 qPrintable(QStringLiteral("%1 text commands, %2 lines, %3 glyphs")
                                .arg(commands)
                                .arg(lines)
                                .arg(glyphs)));
    }

    // A PDF is complete or not there: a failed or cancelled export leaves no file and an
    // existing file as it was.
    void pdfWrittenWholeOrNotAtAll()
    {
        test::ReportLog t;
        const ReportDef* def = findReport(QStringLiteral("Trips"));
        const Document doc = prepareReport(*t.log, *def, {}, {}, env(*t.log));
        // The folder does not exist, so the write must fail and leave no file.
        const QString missingDir = t.file(QStringLiteral("no/such/folder/out.pdf"));
        QVERIFY(!writePdf(doc, missingDir).isEmpty());
        QVERIFY(!QFile::exists(missingDir));

        const QString path = t.file(QStringLiteral("out.pdf"));
        test::writeFile(path, "old");
        // A progress callback that returns false cancels the export.
        QVERIFY(!writePdf(doc, path, [](int, int) { return false; }).isEmpty());
        QCOMPARE(test::readFile(path), QByteArray("old"));
        // No leftover temporary file beside out.pdf.
        QCOMPARE(QDir(t.dir.path()).entryList({QStringLiteral("out.pdf*")}, QDir::Files),
                 QStringList{QStringLiteral("out.pdf")});
        // A full disk (here a file-size limit) says why, and leaves nothing behind.
        {
            // Going past RLIMIT_FSIZE raises SIGXFSZ, which would end the test process; with it
            // ignored the write fails with EFBIG, whose message is "File too large".
            ignoreFileSizeLimitSignal();
            rlimit old;
            getrlimit(RLIMIT_FSIZE, &old);
            rlimit limit = old;
            limit.rlim_cur = 1024;
            setrlimit(RLIMIT_FSIZE, &limit);
            const QString error = writePdf(doc, path);
            // The old limit is restored before the comparison, so a failing check does not leave
            // the limit in force.
            setrlimit(RLIMIT_FSIZE, &old);
            QCOMPARE(error, QStringLiteral("File too large"));
        }
        QCOMPARE(test::readFile(path), QByteArray("old"));
        // No hidden temporary file of the failed write remains.
        QCOMPARE(
            QDir(t.dir.path()).entryList({QStringLiteral(".out.pdf*")}, QDir::Files | QDir::Hidden),
            QStringList());
        // After the failures a normal write still succeeds and replaces "old".
        QCOMPARE(writePdf(doc, path), QString());
        QVERIFY(test::readFile(path).startsWith("%PDF"));
    }

    // Run as a child process by the next test: exports a long trip report to the file named in
    // HB_EXPORT_TO, over and over.
    void exportChild()
    {
        const QString target = qEnvironmentVariable("HB_EXPORT_TO");
        // In a normal run there is no target and the slot is skipped.
        if (target.isEmpty())
            QSKIP("run by killedExportLeavesOldOrWholeFile");
        test::ReportLog t;
        // 40 trips of 40000 characters each make every export long enough to be killed partway
        // through.
        const QString notes =
            QString(40000, u'n').replace(QLatin1String("nnnnnnnnn"), QLatin1String("nnnnnnnn "));
        for (int i = 0; i < 40; ++i)
            t.log->exec(QStringLiteral("INSERT INTO TripLog (TripDate, tripFrom, TripTo, Notes, "
                                       "Archived) VALUES ('2026-06-01', 'Porto', 'Vigo', :n, 0)"),
                        {{"n", notes}});
        const Document doc =
            prepareReport(*t.log, *findReport(QStringLiteral("Trips")), {}, {}, env(*t.log));
        // The ready file tells the parent that the data is in place and exports are about to
        // start.
        test::writeFile(target + QLatin1String(".ready"), "1");
        // Exports over and over until the parent kills the process.
        for (;;)
            QCOMPARE(writePdf(doc, target), QString());
    }

    // An export killed at any moment leaves the file that was there or a whole new PDF.
    void killedExportLeavesOldOrWholeFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("trips.pdf"));
        test::writeFile(target, "old");
        int whole = 0;
        // The wait before killing grows from 30 ms to 520 ms across the eight runs, spreading the
        // moment of the kill over an export.
        for (int run = 0; run < 8; ++run) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("HB_EXPORT_TO"), target);
            child.setProcessEnvironment(env);
            QFile::remove(target + QLatin1String(".ready"));
            // Runs this same test binary with only the exportChild slot.
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("exportChild")});
            QVERIFY(child.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target + QLatin1String(".ready")), 30000);
            QTest::qWait(30 + run * 70);
            child.kill(); // SIGKILL
            child.waitForFinished();
            const QByteArray bytes = test::readFile(target);
            // The kill came before a new file replaced the old one.
            if (bytes == "old")
                continue;
            // Otherwise the file must be a whole PDF, from its header to its end marker, with more
            // than one page.
            QVERIFY2(bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF"),
                     qPrintable(QStringLiteral("run %1: a cut-off file").arg(run)));
            QVERIFY(test::pdfInfo(target, QStringLiteral("Pages")).toInt() > 1);
            ++whole;
        }
        // No count of whole files is required, only that no run left a cut-off one.
        qInfo("%d of 8 killed exports had finished a whole file", whole);
    }
};

HB_TEST_MAIN(TestReports)
#include "tst_reports.moc"
