/*
 * Qt Test suite that drives the report windows through a ReportService and checks what they build.
 * Before each test, init gives the service a fresh log holding one trip, one fuel row and two
 * guest contacts, one of them archived, together with scripted message boxes, scripted file
 * dialogs, a fixed clock and US-English formats. Each test clicks through the export page, the
 * catalogue, the worksheet window or the preview dialog. It then inspects the last preview the
 * service opened, its laid-out text, or PDF files written to disk. Replies to message boxes must
 * be queued with expect before the action that shows them, and cleanup checks that every queued
 * reply was used.
 */
#include "ReportTestLog.h"
#include "TestSupport.h"

#include "common/Formats.h"
#include "reports/Catalogue.h"
#include "reports/CompositeExport.h"
#include "reports/PdfOutline.h"
#include "reports/PdfOutput.h"
#include "reports/PreviewDialog.h"
#include "reports/ReportService.h"
#include "reports/ReportWindows.h"
#include "reports/Worksheets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QWheelEvent>

using namespace hb;
using namespace hb::reports;
using hb::test::pdfInfo;
using hb::test::pdfText;

namespace {

// The exact question, with its CRLF breaks, asked before a composite export is built; tests answer
// it Yes to go on or No to stop.
const QString ExportQuestion = QStringLiteral(
    "Exporting to a PDF file that can be read by Adobe's Acrobat reader program can create\r\na "
    "large log!  While this is OK for viewing the log, it may create more pages than you "
    "wish\r\nto print.  Are you sure you would like to export your log file now?");
// The notice shown once the export's preview is ready; every test that finishes an export queues
// an Ok for it.
const QString ExportReady = QStringLiteral(
    "    Your log is ready for printing, viewing or exporting to a PDF file.\r\nIn the next print "
    "dialog, click the Export To PDF icon at the top left of\r\n       the screen to export your "
    "log to a PDF file of your choice.");

// The texts of a document's pages, as laid out.
QString documentText(const Document& doc)
{
    QString text;
    // Each item's text goes on its own line and a form feed ends each page, so callers can split
    // on '\n' and count whole lines; a page with items "A" and "B" gives "A\nB\n\f".
    for (const Page& page : layOutAll(doc)) {
        for (const Item& item : page.items)
            text += item.text + u'\n';
        text += QLatin1String("\f");
    }
    return text;
}

// QVERIFY inside a helper only returns from the helper, so a failure is recorded and the calling
// test keeps running; the button's text names the offending button in the failure message.
void verifyAccessibleNames(QWidget& w)
{
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->text()));
    for (QComboBox* b : w.findChildren<QComboBox*>())
        QVERIFY(!b->accessibleName().isEmpty());
}

} // namespace

// One test object is shared by every slot, so init rebuilds the log and the service before each
// test and cleanup tears down what the test left open.
class TestReportWindows : public QObject
{
    Q_OBJECT

    test::ScriptedMessages m_messages;
    // Returns queued paths from save dialogs and records the folder and name each dialog started
    // with in saveStart.
    test::ScriptedFileDialogs m_files;
    test::FixedClock m_clock;
    // A fixed locale keeps numbers and dates in the reports the same on any machine.
    Formats m_formats{QLocale(QLocale::English, QLocale::UnitedStates)};
    // Rebuilt in init; the service reads it through a lambda on each call, so it always sees the
    // current log.
    std::unique_ptr<test::ReportLog> m_log;
    std::unique_ptr<ReportService> m_service;

    // Aborts the whole run when no preview exists, because every caller dereferences the result at
    // once.
    PreviewDialog* preview()
    {
        PreviewDialog* p = m_service->lastPreview();
        if (!p)
            qFatal("no preview");
        return p;
    }
    void closePreview()
    {
        // Does nothing when no preview is open, so it is safe to call again from cleanup after a
        // test closed its own.
        if (PreviewDialog* p = m_service->lastPreview()) {
            p->close();
            // Flushes pending deferred deletions, so a dialog scheduled for deletion is gone
            // before the test goes on.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

private Q_SLOTS:
    void init()
    {
        // Drops replies queued by an earlier test so they cannot be matched by this one.
        m_messages.clear();
        m_log = std::make_unique<test::ReportLog>(QStringLiteral("Sea Lark"));
        m_service = std::make_unique<ReportService>(
            ReportService::Services{m_messages, m_files, m_clock, m_formats},
            [this] { return m_log->log.get(); });
        // Letter paper fixes the page layout, so page counts do not depend on the platform's
        // default paper size.
        m_service->setPaperSize(QPageSize(QPageSize::Letter));
        // The archived contact lets tests show that archived rows stay out of catalogue and export
        // reports.
        for (const char* sql :
             {"INSERT INTO TripLog (TripDate, tripFrom, TripTo, Archived) VALUES "
              "('2026-06-01', 'Porto', 'Vigo', 0)",
              "INSERT INTO Fuel (fuelDate, Location, Amount, AmtUnit, Archived) VALUES "
              "('2026-06-01', 'Vigo Marina', 50, 'Lit', 0)",
              "INSERT INTO Contact (Name, ContType, Archived) VALUES ('Ann Guest', 2, 0)",
              "INSERT INTO Contact (Name, ContType, Archived) VALUES ('Old Guest', 2, 1)"})
            m_log->log->exec(QLatin1String(sql));
    }
    void cleanup()
    {
        // Closing first keeps a preview from outliving the service that init replaces next.
        closePreview();
        // Fails the test if a reply was queued for a message that never appeared.
        QVERIFY(m_messages.allAnswered());
    }

    // The export page's defaults make cover, then the six basic sections in order; archived
    // contacts stay out; the document exports to a PDF with the vessel in its title.
    void exportWithDefaults()
    {
        ExportPage page(*m_service);
        verifyAccessibleNames(page);
        const QStringList help =
            page.findChild<QLabel*>(QStringLiteral("ExportHelp"))->text().split(u'\n');
        // The help label re-wraps the export question: its second line is the question's second
        // sentence with the CRLF break removed.
        QCOMPARE(help.size(), 12);
        QCOMPARE(help[1], QStringLiteral("While this is OK for viewing the log, it may create more "
                                         "pages than you wish to print."));
        QCOMPARE(help[3], QStringLiteral("This screen allows you to select which logs will be "
                                         "included in your exported log.  If you plan to later "
                                         "print your "));
        QCOMPARE(help[11], QStringLiteral("The exported file is useful as a backup of your logs "
                                          "or for sending logs to other people."));
        // Replies are used in the order the messages appear: the question first, then the ready
        // notice.
        m_messages.expect(Messages::Answer::Yes, ExportQuestion);
        m_messages.expect(Messages::Answer::Ok, ExportReady);
        // Guests are not among the default sections; ticking them adds the seventh title after the
        // six defaults.
        page.checkBox(QStringLiteral("Guest Log"))->setChecked(true);
        page.findChild<QPushButton*>(QStringLiteral("ExportBtn"))->click();
        const Document& doc = preview()->document();
        QCOMPARE(doc.sectionTitles(),
                 (QStringList{"Vessel Info", "Trips", "Maintenance", "Scheduled Maintenance",
                              "Fuel", "Projects", "Guests"}));
        const QString text = documentText(doc);
        // The cover page comes first and carries the vessel name from the log.
        QVERIFY(text.startsWith(QLatin1String("Log Book\nFor\nSea Lark\n")));
        QVERIFY(text.contains(QLatin1String("Vigo Marina")));
        QVERIFY(text.contains(QLatin1String("Ann Guest")));
        QVERIFY(!text.contains(QLatin1String("Old Guest")));
        // Page numbers run through the whole document.
        const QString pdf = m_log->file(QStringLiteral("log.pdf"));
        // Queues the path the next save dialog returns, so the click below writes there without a
        // real dialog.
        m_files.answer(pdf);
        preview()->findChild<QAbstractButton*>(QStringLiteral("ExportPdf"))->click();
        const int pages = preview()->pageCount();
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")).toInt(), pages);
        QVERIFY(pdfInfo(pdf, QStringLiteral("Title")).contains(QLatin1String("Sea Lark")));
        // The footer numbers run through all pages, so the last page's number equals the page
        // count.
        QVERIFY(pdfText(pdf).contains(QStringLiteral("Page %1").arg(pages)));
        // One bookmark per section, added after the pages; the file still reads whole.
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The outline is built in the file after the pages: seven entries, one destination each,
        // matching the seven section titles.
        QVERIFY(bytes.contains("/Type /Outlines"));
        QVERIFY(bytes.contains("/Count 7"));
        QCOMPARE(bytes.count("/Dest ["), qsizetype(7));
        const QString guests = QStringLiteral("Guests");
        // Outline titles are written as UTF-16 big-endian hex behind the FEFF byte-order mark; 'G'
        // is code 71, which is hex "47" and padded to "0047".
        QByteArray hex("FEFF");
        for (const QChar c : guests)
            hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
        QVERIFY(bytes.contains(QByteArray("/Title <" + hex + ">")));
        // The outline must not leave the file without its end-of-file marker as the last line.
        QVERIFY(bytes.endsWith("%%EOF\n"));
        // Anything that is not a whole PDF with a classic table is left as it is.
        QCOMPARE(withOutline("not a pdf", {{"A", 0}}), QByteArray("not a pdf"));
        QCOMPARE(withOutline(bytes, {}), bytes);
    }

    void exportRefusedOrEmpty()
    {
        ExportPage page(*m_service);
        // Answering No stops before any document or preview is built.
        m_messages.expect(Messages::Answer::No, ExportQuestion);
        page.exportLogs();
        QVERIFY(!m_service->lastPreview());
        // With every section unticked the export still builds a document.
        for (QCheckBox* b : page.findChildren<QCheckBox*>())
            b->setChecked(false);
        m_messages.expect(Messages::Answer::Yes, ExportQuestion);
        m_messages.expect(Messages::Answer::Ok, ExportReady);
        page.exportLogs();
        // An export with nothing ticked still yields the cover as its single page.
        QCOMPARE(preview()->pageCount(), 1); // the cover alone
    }

    // A section whose rows cannot be read is left out with its message.
    void unreadableSectionLeftOut()
    {
        // Without its table, the guest section's query fails while the trips section still reads.
        m_log->log->exec(QStringLiteral("DROP TABLE Contact"));
        // Indexes follow the order of exportSections(); the flags must be as many as the sections.
        std::vector<bool> ticked(exportSections().size(), false);
        ticked[1] = true;  // trips
        ticked[12] = true; // guests
        // The error is shown and the export goes on, so the ready notice still follows and only
        // Trips remains.
        m_messages.expect(
            Messages::Answer::Ok,
            QStringLiteral("Unable to open Contact Log for output to composite PDF File!"));
        m_messages.expect(Messages::Answer::Ok, ExportReady);
        m_service->exportLog(ticked);
        QCOMPARE(preview()->document().sectionTitles(), QStringList{QStringLiteral("Trips")});
    }

    // The catalogue runs each report on its log's selection; a page prints its own.
    void catalogueAndPagePrint()
    {
        CatalogueWindow window(*m_service);
        verifyAccessibleNames(window);
        // One button per catalogue entry plus one more.
        QCOMPARE(window.findChildren<QPushButton*>().size(), qsizetype(catalogue().size() + 1));
        window.findChild<QPushButton*>(QStringLiteral("Fuel"))->click();
        QVERIFY(documentText(preview()->document()).contains(QLatin1String("Fuel Report")));
        QVERIFY(documentText(preview()->document()).contains(QLatin1String("Vigo Marina")));
        closePreview();

        // The service is used through its ReportPrinter interface, the same entry point a page's
        // Print button would reach.
        ReportPrinter& printer = *m_service;
        printer.printReport(QStringLiteral("Guests"),
                            QStringLiteral("select * from Contact where ContType = :k and "
                                           "Archived = :a"),
                            {{"k", 2}, {"a", true}});
        const QString text = documentText(preview()->document());
        QVERIFY(text.contains(QLatin1String("Old Guest")) && !text.contains(QLatin1String("Ann")));
        closePreview();

        // An unknown report name is reported and no preview is opened.
        m_messages.expect(Messages::Answer::Ok,
                          QStringLiteral("There is no report named \"Nope\"."));
        printer.printReport(QStringLiteral("Nope"), {}, {});
        // Queued without text, so any wording is accepted; the database error is checked
        // afterwards through texts().
        m_messages.expect(Messages::Answer::Ok);
        printer.printReport(QStringLiteral("Fuel"), QStringLiteral("select * from NoSuchTable"),
                            {});
        QVERIFY(m_messages.texts().last().contains(QLatin1String("NoSuchTable")));
    }

    // One rule for the rows: a page's Print prints what the page lists (here Show All); the
    // catalogue and the export print the log's rows that are not archived.
    void whichRowsReportsPrint()
    {
        // Three live waypoints and one archived one, so each print path shows whether archived
        // rows are kept.
        for (const char* name : {"Alpha", "Bravo", "Charlie"})
            m_log->log->exec(QStringLiteral("INSERT INTO Waypoints (WPName, Archived) VALUES "
                                            "(:n, 0)"),
                             {{"n", QLatin1String(name)}});
        m_log->log->exec(
            QStringLiteral("INSERT INTO Waypoints (WPName, Archived) VALUES ('Delta', 1)"));
        // Only lines that equal a known name count, so headings or other lines that merely contain
        // a name do not.
        const auto printed = [](const Document& doc) {
            QStringList names;
            for (const QString& line : documentText(doc).split(u'\n')) {
                if (QStringList{"Alpha", "Bravo", "Charlie", "Delta", "Ann Guest", "Old Guest"}
                        .contains(line))
                    names << line;
            }
            return names;
        };
        // A page's own query carries no archive filter, so all four waypoints print.
        m_service->printReport(QStringLiteral("Waypoints"),
                               QStringLiteral("select * from Waypoints order by WPDate"), {});
        QCOMPARE(printed(preview()->document()).size(), 4);
        closePreview();
        CatalogueWindow window(*m_service);
        // The catalogue adds the log's selection, leaving the three waypoints that are not
        // archived.
        window.findChild<QPushButton*>(QStringLiteral("Waypoint"))->click();
        QCOMPARE(printed(preview()->document()).size(), 3);
        closePreview();
        window.findChild<QPushButton*>(QStringLiteral("Guest"))->click();
        QCOMPARE(printed(preview()->document()), QStringList{QStringLiteral("Ann Guest")});
        closePreview();
        std::vector<bool> ticked(exportSections().size(), false);
        // The export keeps section order and drops archived rows in every section, giving three
        // waypoints, then the one live guest.
        ticked[10] = true; // waypoints
        ticked[12] = true; // guests
        m_messages.expect(Messages::Answer::Ok, ExportReady);
        m_service->exportLog(ticked);
        QCOMPARE(printed(preview()->document()),
                 (QStringList{"Alpha", "Bravo", "Charlie", "Ann Guest"}));
    }

    // "Export PDF" starts in the documents folder with the log's name and asks before it
    // replaces a file; the export's cover shows the picture it is given.
    void exportPdfAsksBeforeReplacing()
    {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::green);
        // The callback is asked for the picture when the cover is laid out; the lambda holds a
        // reference, so the picture must outlive the export.
        m_service->coverPicture = [&picture] { return picture; };
        std::vector<bool> ticked(exportSections().size(), false);
        m_messages.expect(Messages::Answer::Ok, ExportReady);
        m_service->exportLog(ticked);
        const std::vector<Page> pages = layOutAll(preview()->document());
        // With no section ticked the cover is the only page, and it must hold the given picture.
        QCOMPARE(pages.size(), size_t(1));
        QVERIFY(std::any_of(pages[0].items.begin(), pages[0].items.end(), [&](const Item& i) {
            return i.kind == Item::Kind::Picture && i.picture == picture;
        }));

        const QString planted = m_log->file(QStringLiteral("planted.pdf"));
        test::writeFile(planted, "keep me");
        QAbstractButton* exportPdf =
            preview()->findChild<QAbstractButton*>(QStringLiteral("ExportPdf"));
        m_files.answer(planted);
        // Answering No to the replace question must leave the existing file untouched.
        m_messages.expect(Messages::Answer::No,
                          planted +
                              QStringLiteral(" already exists.\r\nDo you want to replace it?"));
        exportPdf->click();
        // The save dialog starts in the documents folder with a name taken from the log.
        QCOMPARE(m_files.saveStart, test::home().documents() + QStringLiteral("/Test.pdf"));
        QCOMPARE(test::readFile(planted), QByteArray("keep me"));
        // The path is answered without its extension; the replace question still appears, and the
        // planted file is rewritten as a PDF, so the export adds the .pdf ending before checking.
        m_files.answer(m_log->file(QStringLiteral("planted")));
        m_messages.expect(Messages::Answer::Yes);
        exportPdf->click();
        QVERIFY(test::readFile(planted).startsWith("%PDF"));
    }

    // Printing to a PDF printer paints the copies asked for (collated or not); a cancelled
    // print stops.
    void printCopiesAndCancel()
    {
        // Eighty extra fuel rows make the report run over at least two pages.
        for (int i = 0; i < 80; ++i)
            m_log->log->exec(QStringLiteral("INSERT INTO Fuel (fuelDate, Location, Amount, "
                                            "Archived) VALUES ('2026-06-02', :l, 1, 0)"),
                             {{"l", QStringLiteral("Stop %1").arg(i)}});
        m_service->printReport(QStringLiteral("Fuel"), {}, {});
        const int pages = preview()->pageCount();
        QVERIFY(pages >= 2);
        for (const bool collate : {true, false}) {
            const QString out = m_log->file(collate ? QStringLiteral("collated.pdf")
                                                    : QStringLiteral("uncollated.pdf"));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out);
            // Two copies double the page count.
            printer.setCopyCount(2);
            printer.setCollateCopies(collate);
            QVERIFY(preview()->printPages(printer));
            QCOMPARE(pdfInfo(out, QStringLiteral("Pages")).toInt(), 2 * pages);
            const QStringList texts = pdfText(out).split(u'\f');
            // Collated copies run 1, 2, … so the second sheet shows Page 2; uncollated copies
            // repeat each page, so it shows Page 1 again.
            QVERIFY(texts[0].contains(QLatin1String("Page 1")));
            QVERIFY(
                texts[1].contains(collate ? QStringLiteral("Page 2") : QStringLiteral("Page 1")));
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_log->file(QStringLiteral("cancelled.pdf")));
        int told = 0;
        // The progress callback returns false once one page is done, so printing stops early and
        // printDocument reports failure; told records the last count it was given.
        QVERIFY(!printDocument(preview()->document(), printer, [&told](int done, int) {
            told = done;
            return done < 1;
        }));
        QCOMPARE(told, 1);
    }

    // Each worksheet is one page with its title and labels; both usage buttons print the
    // same sheet.
    void worksheets()
    {
        WorksheetWindow window(*m_service);
        verifyAccessibleNames(window);
        // Every button of a sheet must print that same sheet.
        for (const WorksheetDef& sheet : reports::worksheets()) {
            for (const QString& b : sheet.buttons) {
                window.findChild<QPushButton*>(b)->click();
                const Document& doc = preview()->document();
                const std::vector<Page> pages = layOutAll(doc);
                QCOMPARE(pages.size(), size_t(1));
                QCOMPARE(pages[0].orientation, QPageLayout::Portrait);
                const QStringList lines = documentText(doc).split(u'\n');
                QVERIFY(lines.contains(sheet.title));
                // A label may hold several parts split by '|'; each part appears once per block,
                // and a sheet has columns × rows blocks.
                QStringList parts; // every label once per block
                for (const QString& label : sheet.labels)
                    parts += label.split(u'|', Qt::SkipEmptyParts);
                for (const QString& part : parts)
                    QCOMPARE(lines.count(part), parts.count(part) * sheet.columns * sheet.rows);
                closePreview();
            }
        }
    }

    // The preview moves between pages and zooms; pages are painted when shown.
    void previewMovesAndZooms()
    {
        // Three hundred rows make counting the pages outlast the first display, so the idle-time
        // count can be watched.
        for (int i = 0; i < 300; ++i)
            m_log->log->exec(QStringLiteral("INSERT INTO Fuel (fuelDate, Location, Amount, "
                                            "Archived) VALUES ('2026-06-02', :l, 1, 0)"),
                             {{"l", QStringLiteral("Stop %1").arg(i)}});
        m_service->printReport(QStringLiteral("Fuel"), {}, {});
        PreviewDialog* p = preview();
        verifyAccessibleNames(*p);
        // The first page shows at once; the rest are counted while the window is idle.
        const QLabel* count = p->findChild<QLabel*>(QStringLiteral("PageCount"));
        // Only the first page is counted at first, and the label shows "of 1+" until the count
        // finishes.
        QCOMPARE(p->pagesCounted(), 1);
        QVERIFY(!p->counted());
        QCOMPARE(count->text(), QStringLiteral("of 1+"));
        // Runs the event loop until the idle-time count completes or the default timeout passes.
        QTRY_VERIFY(p->counted());
        const int pages = p->pageCount();
        QCOMPARE(count->text(), QStringLiteral("of %1").arg(pages));
        QVERIFY(pages > 3);
        // The Last button is found by its text.
        for (QAbstractButton* b : p->findChildren<QAbstractButton*>()) {
            if (b->text() == QLatin1String("Last"))
                b->click();
        }
        QCOMPARE(p->currentPage(), pages - 1);
        // The spin box is 1-based while currentPage is 0-based.
        QCOMPARE(p->findChild<QSpinBox*>()->value(), pages);
        p->findChild<QSpinBox*>()->setValue(2);
        QCOMPARE(p->currentPage(), 1);
        // PageDown and PageUp turn pages, and so does the wheel at the page's bottom edge.
        QTest::keyClick(p, Qt::Key_PageDown);
        QCOMPARE(p->currentPage(), 2);
        QTest::keyClick(p, Qt::Key_PageUp);
        QCOMPARE(p->currentPage(), 1);
        // Whole-page zoom fits the page into the viewport, as checked below, so the view is
        // already at the page's bottom edge.
        p->setZoom(PreviewDialog::WholePage);
        p->resize(900, 700);
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        auto* scroll = p->findChild<QScrollArea*>();
        QVERIFY(scroll->widget()->height() <= scroll->viewport()->height());
        // An angle delta of -120 is one wheel notch downward; with no room left to scroll, it
        // turns to the next page.
        QWheelEvent wheel(QPointF(50, 50), scroll->viewport()->mapToGlobal(QPointF(50, 50)),
                          QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &wheel);
        QCOMPARE(p->currentPage(), 2);
        p->setZoom(2.0);
        // Painting at double zoom must produce an image.
        QVERIFY(!p->grab().isNull());
        // A page past the end shows the last page.
        p->showPage(pages + 10);
        QCOMPARE(p->currentPage(), pages - 1);
    }
};

HB_TEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
