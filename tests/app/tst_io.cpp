// helmbook-io run as a script runs it: its files are the program's own for the same log, its
// failures one line and a non-zero status, and a log the running program writes to is left
// alone.

#include "PageFixture.h"
#include "ReportTestLog.h"

#include "app/SingleInstance.h"
#include "common/Formats.h"
#include "logdb/ProgStruct.h"
#include "records/Gpx.h"
#include "records/WaypointsPage.h"
#include "reports/CompositeExport.h"
#include "reports/PdfOutput.h"
#include "reports/PreviewDialog.h"
#include "reports/ReportService.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>

using namespace hb;
using Answer = Messages::Answer;

namespace {

// Result of one helmbook-io run; status stays -1 unless the process exited normally, then it is
// the exit code.
struct Run
{
    int status = -1;
    QString out, err;
};

// Starts the tool at HB_IO_TOOL with the given arguments and returns its status and both outputs
// once it has stopped.
Run io(const QStringList& args)
{
    QProcess child;
    // The locale the test's own pages and reports use.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(HB_IO_TOOL), args);
    // The event loop keeps running meanwhile: a test may play the running program.
    QDeadlineTimer deadline(120000);
    // Polls every 10 ms for at most 120 seconds; the running program's part in logOpenInTheProgram
    // depends on this loop.
    while (child.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(10);
    // Both outputs are read only once the process has stopped, whole.
    return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1,
            QString::fromUtf8(child.readAllStandardOutput()),
            QString::fromUtf8(child.readAllStandardError())};
}

int shippedVersion()
{
    // The structure version of the program's own ProgStruct.mdb; the fixture gives its log this
    // version, and failuresAreOneLine uses one more and one less for newer and older logs.
    return currentStructureVersion(QStringLiteral(HELMBOOK_SHARE_DIR "/ProgStruct.mdb"));
}

// A page fixture whose log has the program's structure version and a few rows of each kind
// the commands write.
struct IoFixture : test::PageFixture
{
    IoFixture()
    {
        // With the shipped version the tool takes the log as current rather than older or newer.
        log.exec("UPDATE BoatInfo SET Prog_Version = :v, VesName = 'Sea Lark'",
                 {{":v", shippedVersion()}});
        // The first waypoint's name starts with "=" to test formula guarding, the second is
        // archived, the third has no position; a trip and an inventory row give other tables
        // content.
        for (const char* sql :
             {"INSERT INTO Waypoints (WPName, WPDesc, WPLatt, WPLong, WPDate) VALUES "
              "('=HYPERLINK(\"x\")', 'Buoy, red', '48 07.04 N', '180 00.00 E', '2020-03-01')",
              "INSERT INTO Waypoints (WPName, WPLatt, WPLong, WPDate, Archived) VALUES "
              "('Gone', '10 00.00 S', '010 00.00 W', '2019-01-01', 1)",
              "INSERT INTO Waypoints (WPName, WPDate) VALUES ('No position', '2021-01-01')",
              "INSERT INTO TripLog (TripDate, tripFrom, TripTo, Notes, Archived) VALUES "
              "('2026-06-01', 'Porto', 'Vigo', 'Calm', 0)",
              "INSERT INTO Inventory (ItemName, InvType, InvReal1, Archived) VALUES "
              "('Shackle', 1, 12.5, 0)"})
            log.exec(QString::fromUtf8(sql));
    }
    // One string per waypoint in WP_ID order, fields joined by "|", e.g. "Gone||10 00.00 S|010
    // 00.00 W|2019-01-01" for a row with no description.
    QStringList waypoints()
    {
        QStringList rows;
        QSqlQuery q(log.database());
        q.exec("select WPName, WPDesc, WPLatt, WPLong, WPDate from Waypoints order by WP_ID");
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString(), q.value(4).toString()}
                        .join(u'|');
        return rows;
    }
};

// A PDF's text without the print date and time of its footers.
QString undated(const QString& pdf)
{
    // Matches footer stamps such as 3/7/2026 4:05 PM, so PDFs printed at different moments compare
    // equal.
    static const QRegularExpression printed(QStringLiteral("\\d+/\\d+/\\d{4} \\d+:\\d\\d [AP]M"));
    return test::pdfText(pdf).remove(printed);
}

} // namespace

class IoTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The files are what the program writes for the same log: a page's CSV, the waypoints'
    // GPX, the exported log (print dates aside); nothing is said on standard error when it is
    // not a terminal.
    void sameFilesAsTheProgram()
    {
        IoFixture f;
        WaypointsPage page(f.context);
        page.showStep();

        const QString programCsv = f.dir.filePath("program.csv");
        // Queues the path the page's file prompt gets and the Ok its message gets, so exportCsv
        // runs without a person.
        f.files.answer(programCsv);
        f.messages.expect(Answer::Ok);
        page.exportCsv();
        const QString ioCsv = f.dir.filePath("io.csv");
        Run run = io({"export-csv", f.path, "Waypoints", ioCsv});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        // Two rows from three waypoints: the archived "Gone" is left out.
        QCOMPARE(run.out, "2 rows were written to " + ioCsv + ".\n");
        QCOMPARE(test::readFile(ioCsv), test::readFile(programCsv));
        // The "=HYPERLINK" name appears with a leading apostrophe, in both files alike.
        QVERIFY(test::readFile(ioCsv).contains("'=HYPERLINK"));

        const QString programGpx = f.dir.filePath("program.gpx");
        f.files.answer(programGpx);
        f.messages.expect(Answer::Ok);
        page.exportGpx();
        const QString ioGpx = f.dir.filePath("io.gpx");
        run = io({"export-gpx", f.path, ioGpx});
        QCOMPARE(run.status, 0);
        // Of the two waypoints not archived, "No position" is left out and reported, and the other
        // is written.
        QCOMPARE(run.out, "1 waypoint was written to " + ioGpx +
                              ". 1 waypoint was without a position left out.\n");
        QCOMPARE(test::readFile(ioGpx), test::readFile(programGpx));

        test::ScriptedMessages messages;
        test::FixedClock clock;
        // The service gets its own messages and fixed clock but the fixture's files and formats,
        // and the lambda hands it the fixture's log.
        reports::ReportService service({messages, f.files, clock, f.formats},
                                       [&f] { return &f.log; });
        service.coverPicture = [] { return QImage(); };
        messages.expect(Answer::Ok);
        std::vector<bool> ticked;
        // Default ticks plus Waypoints; the --sections list given to the tool below must choose
        // the same sections, or the texts differ.
        for (const reports::ExportSection& s : reports::exportSections())
            ticked.push_back(s.ticked || s.title == QLatin1String("Waypoints"));
        service.exportLog(ticked);
        const QString programPdf = f.dir.filePath("program.pdf");
        // writePdf returns an empty string on success.
        QVERIFY(reports::writePdf(service.lastPreview()->document(), programPdf).isEmpty());
        service.lastPreview()->close();
        const QString ioPdf = f.dir.filePath("io.pdf");
        run = io({"export-pdf", f.path, ioPdf, "--sections",
                  "vessel info,trips,maintenance,scheduled maintenance,fuel,projects,waypoints"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        const QStringList ioLines = undated(ioPdf).split(u'\n'),
                          programLines = undated(programPdf).split(u'\n');
        // Line by line first, so a failure shows the first differing line; the counts are compared
        // after.
        for (qsizetype i = 0; i < std::min(ioLines.size(), programLines.size()); ++i)
            QCOMPARE(ioLines[i], programLines[i]);
        QCOMPARE(ioLines.size(), programLines.size());
        QCOMPARE(test::pdfInfo(ioPdf, "Pages"), test::pdfInfo(programPdf, "Pages"));
    }

    // An import adds what the page's import adds; texts too long for the log are cut only
    // when asked, and the same file again adds nothing.
    void importAsTheProgramDoes()
    {
        const QString file = QStringLiteral(HB_RECORDS_DATA "/marinas.gpx");
        IoFixture program;
        WaypointsPage page(program.context);
        page.showStep();
        program.files.answer(file);
        // The program's import is answered Yes and then Ok; its rows are the reference the tool's
        // import must match.
        program.messages.expect(Answer::Yes);
        program.messages.expect(Answer::Ok);
        page.importGpx();

        IoFixture f;
        Run run = io({"import-gpx", f.path, file});
        // Without --shorten the import is refused as a whole: status 1, and the log keeps only the
        // fixture's three waypoints.
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, "helmbook-io: " + file +
                              " was not imported, nothing was added: 1 name is longer than 25 "
                              "characters and 2 descriptions are longer than 30 characters; add "
                              "--shorten to import them shortened.\n");
        QCOMPARE(f.waypoints().size(), 3);
        run = io({"import-gpx", f.path, file, "--shorten"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, "3 waypoints were imported from " + file +
                              ". 3 texts were shortened to fit the log.\n");
        // Dates aside: the program's import is dated by its fixed clock.
        const auto undatedRows = [](QStringList rows) {
            // Keeps name, description, latitude and longitude, dropping the date in the fifth
            // field.
            for (QString& r : rows)
                r = r.section(u'|', 0, 3);
            return rows;
        };
        QCOMPARE(undatedRows(f.waypoints()), undatedRows(program.waypoints()));
        run = io({"import-gpx", f.path, file, "--shorten"});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.contains("3 waypoints already in the log"));
        // Three from the fixture and three from the first import: the second run added none.
        QCOMPARE(f.waypoints().size(), 6);
    }

    // Every failure is one line on standard error and status 1; nothing is written.
    void failuresAreOneLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        // "@dir" and "@log" are replaced in the test by the fixture's folder and log path.
        QTest::newRow("missing log") << QStringList{"check", "@dir/nope.mdb"} << "does not exist";
        QTest::newRow("not a log") << QStringList{"export-gpx", "@dir/text.mdb", "@dir/out.gpx"}
                                   << "is not a Helmbook log";
        QTest::newRow("newer log")
            << QStringList{"export-csv", "@dir/newer.mdb", "trips", "@dir/out.csv"}
            << "was made by a newer Helmbook";
        QTest::newRow("older log") << QStringList{"backup", "@dir/older.mdb", "@dir"}
                                   << "open it in Helmbook once to bring it up to date";
        QTest::newRow("no such list")
            << QStringList{"export-csv", "@log", "nowhere", "@dir/out.csv"} << "there is no list";
        QTest::newRow("no such section")
            << QStringList{"export-pdf", "@log", "@dir/out.pdf", "--sections", "trips,fish"}
            << "there is no section \"fish\"";
        QTest::newRow("folder not there")
            << QStringList{"export-pdf", "@log", "@dir/no/such/out.pdf"} << "could not be written";
        QTest::newRow("not GPX") << QStringList{"import-gpx", "@log", "@dir/text.mdb"}
                                 << "nothing was added: The file is not well-formed XML";
    }
    void failuresAreOneLine()
    {
        QFETCH(QStringList, args);
        IoFixture f;
        // Plain text with a log's suffix, used both as a file that is not a log and one that is
        // not GPX.
        test::writeFile(f.dir.filePath("text.mdb"), "just some text\n");
        // Copies of the log with the version one above and one below the shipped one.
        for (const auto& [name, version] : {std::pair{"newer.mdb", shippedVersion() + 1},
                                            std::pair{"older.mdb", shippedVersion() - 1}}) {
            QFile::copy(f.path, f.dir.filePath(name));
            LogConnection other;
            other.open(f.dir.filePath(name));
            other.exec("UPDATE BoatInfo SET Prog_Version = :v", {{":v", version}});
        }
        for (QString& a : args)
            a.replace("@dir", f.dir.path()).replace("@log", f.path);
        // Listed after the setup files exist, so the comparison after the run shows only what the
        // tool wrote.
        const QStringList before = QDir(f.dir.path()).entryList(QDir::Files);
        const Run run = io(args);
        QCOMPARE(run.status, 1);
        // One line means the message ends with exactly one newline.
        QVERIFY2(run.err.startsWith("helmbook-io: ") && run.err.count(u'\n') == 1,
                 qPrintable(run.err));
        QFETCH(QString, says);
        QVERIFY2(run.err.contains(says, Qt::CaseInsensitive), qPrintable(run.err));
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), before);
    }

    // A log the running program has open: never written, and read only with a word about it.
    void logOpenInTheProgram()
    {
        IoFixture f;
        // The test claims the program's single instance and plays the running program; openLog
        // tells the tool which log it has open.
        SingleInstance program(QStringLiteral(HELMBOOK_PROGRAM));
        QVERIFY2(program.claim(), qPrintable(program.error()));
        program.openLog = [&f] { return f.path; };
        Run run = io({"import-gpx", f.path, HB_RECORDS_DATA "/geocache.gpx"});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, "helmbook-io: Helmbook has " + f.path +
                              " open for writing: close it there (or open another log) and run "
                              "this again; nothing was changed.\n");
        // Still the fixture's three: the refused import added nothing.
        QCOMPARE(f.waypoints().size(), 3);
        // Reading is allowed: the backup runs with status 0 and only a warning on standard error.
        run = io({"backup", f.path, f.dir.path()});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, "helmbook-io: Helmbook has " + f.path +
                              " open for writing; reading what it has saved.\n");
        QVERIFY(run.out.contains(" was backed up to " + f.dir.path() + "/TestBU"));
        // Another log is the program's: this one is free.
        program.openLog = [] { return QStringLiteral("/elsewhere/Other.mdb"); };
        run = io({"import-gpx", f.path, HB_RECORDS_DATA "/geocache.gpx"});
        QCOMPARE(run.status, 0);
        // geocache.gpx adds two waypoints once the log is free, 3 to 5.
        QCOMPARE(f.waypoints().size(), 5);
    }

    void checkReportsTheLog()
    {
        IoFixture f;
        const Run run = io({"check", f.path});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.contains(
            QStringLiteral("Structure version: %1 (this Helmbook's: %1)").arg(shippedVersion())));
        QVERIFY(run.out.contains("Integrity: ok\n"));
        // Row counts are indented two spaces; Waypoints counts all three rows, archived included.
        QVERIFY(run.out.contains(QRegularExpression("\\n  Waypoints +3\\n")));
        QVERIFY(run.out.contains(QRegularExpression("\\n  TripLog +1\\n")));
    }
};

// The moc include below is needed because IoTest declares Q_OBJECT in this .cpp file.
HB_TEST_MAIN(IoTest)
#include "tst_io.moc"
