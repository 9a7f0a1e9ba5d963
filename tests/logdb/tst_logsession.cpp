/*
 * Tests for the log session and the file-name and install helpers it uses. Each slot builds a
 * Fixture: scripted message, file, dialog and busy services, a clock fixed at 31 Dec 2016 18:00,
 * US English formats and a fresh data folder. It then drives the session through open, create,
 * switchLog or a backup, and reopens the files afterwards with count, digest and structureOf to
 * check what is on disk. Scripted answers are queued with expect or answer before the call that
 * uses them, in the order the session asks. The crash tests run helper programs in processes of
 * their own and kill them part-way.
 */
#include "ScriptedLogDialogs.h"
#include "TestSupport.h"

#include "common/FileCopy.h"
#include "common/Formats.h"
#include "logdb/AggQuery.h"
#include "logdb/CreateLog.h"
#include "logdb/LogError.h"
#include "logdb/LogFiles.h"
#include "logdb/LogMessages.h"
#include "logdb/LogSession.h"
#include "logdb/ProgStruct.h"
#include "machinery/StartingHours.h"
#include "settings/IniFile.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

using namespace hb;
using Answer = Messages::Answer;

namespace {

// Returns an empty array when the file cannot be opened. A SHA-256 digest is never empty, so two
// missing files compare equal but a missing file never equals an existing one, as the "no such
// file" row relies on.
QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Opens the log read-only, so checking a file never writes to it or leaves a journal. The query
// must name its result column "n", as every call here does with "as n".
qint64 count(const QString& path, const QString& sql)
{
    LogConnection log;
    log.open(path, LogConnection::Mode::ReadOnly);
    return AggQuery(log, sql).integer(QStringLiteral("n"));
}

// Builds a log of an older structure from its SQL script.
void makeOldLog(const QString& path)
{
    // The script is split into statements at ";\n". Within each statement, lines starting with
    // "--" are dropped, and a piece left blank is skipped. For example, "-- v47\nCREATE TABLE
    // T(a);\n" yields the single statement "CREATE TABLE T(a)\n". A last statement without a
    // trailing ";\n" is still run.
    QFile script(QStringLiteral(HB_TEST_DATA "/log-v47.sql"));
    QVERIFY(script.open(QIODevice::ReadOnly));
    // An empty string from CreateAccessDatabase means the file was made.
    QCOMPARE(CreateAccessDatabase(path), QString());
    LogConnection log;
    log.open(path);
    for (const QString& statement :
         QString::fromUtf8(script.readAll()).split(QStringLiteral(";\n"))) {
        QString sql;
        for (const QString& line : statement.split(u'\n')) {
            if (!line.startsWith(QLatin1String("--")))
                sql += line + u'\n';
        }
        if (!sql.trimmed().isEmpty())
            log.exec(sql);
    }
}

// The tables of a log with their columns, and its indexes, in a form that compares equal for
// equal structures.
QStringList structureOf(const QString& path)
{
    LogConnection log;
    log.open(path, LogConnection::Mode::ReadOnly);
    QStringList out;
    // sqlite_sequence is left out, so only the log's own tables are compared.
    for (const QString& table : log.tableNames()) {
        if (table != QLatin1String("sqlite_sequence"))
            out << table + QLatin1String(": ") +
                       log.catalogueColumns(table).join(QLatin1String(", "));
    }
    QSqlQuery indexes(log.database());
    // Indexes SQLite makes for UNIQUE or PRIMARY KEY constraints have no SQL text, so only
    // explicitly created indexes are listed here. Their columns are already covered by the table
    // lines.
    indexes.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS "
                                "NOT NULL"));
    while (indexes.next())
        out << indexes.value(0).toString();
    // Sorting makes the result independent of the order in which the engine lists tables and
    // indexes.
    out.sort();
    return out;
}

// A settings file naming the log to open (and the backup folder).
QString settingsFor(const QString& path, const QString& log, const QString& backups = {})
{
    // With no backup folder given, the key is written as "backupPath=" with an empty value.
    test::writeFile(path,
                    QString("[Paths]\nDBPath=%1\nbackupPath=%2\n").arg(log, backups).toUtf8());
    return path;
}

// Reads the session runner's output up to a line, or until it ends; the lines read.
QStringList readUntil(QProcess& runner, const QByteArray& line)
{
    QStringList lines;
    // The loop keeps going while the process runs or lines are still buffered, so lines printed
    // just before exit are not lost. Each wait gives up after 30 s without output. Callers test
    // endsWith(line) to see whether the line came or the output ended first.
    while (runner.state() == QProcess::Running || runner.canReadLine()) {
        if (!runner.canReadLine() && !runner.waitForReadyRead(30000))
            break;
        while (runner.canReadLine()) {
            // trimmed() drops the line ending, so the comparison holds for "\n" and "\r\n" alike.
            const QByteArray read = runner.readLine().trimmed();
            lines << QString::fromUtf8(read);
            if (read == line)
                return lines;
        }
    }
    return lines;
}

// A data folder with the shipped files, a settings file and a session on them.
struct Fixture
{
    // Removed with the fixture, together with the data folder, the settings file and any logs a
    // test makes in it.
    QTemporaryDir dir;
    QString data = dir.filePath(QStringLiteral("data"));
    test::ScriptedMessages messages;
    test::ScriptedFileDialogs files;
    test::ScriptedLogDialogs dialogs;
    test::ScriptedBusy busy;
    test::FixedClock clock{QDateTime(QDate(2016, 12, 31), QTime(18, 0))};
    Formats formats{QLocale(QLocale::English, QLocale::UnitedStates)};
    // The settings file lies beside the data folder, not in it, so the install check of the data
    // folder's files never sees it.
    IniFile settings{dir.filePath(QStringLiteral("Helmbk.ini"))};
    // Built only once the shipped data is in place, in the constructor.
    std::unique_ptr<LogSession> session;

    Fixture()
    {
        const QString error = installShippedData(data, QStringLiteral(HELMBOOK_SHARE_DIR));
        // A fixture without its shipped data would make every later check meaningless, so the
        // whole run stops here.
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
        session = std::make_unique<LogSession>(
            LogSession::Services{messages, files, dialogs, busy, clock, settings, formats}, data);
        // The session's writeStartingHours hook is set to the function of that name from the
        // machinery header included above.
        session->writeStartingHours = writeStartingHours;
    }
    QString file(const QString& name) const { return dir.filePath(name); }
    QString example() const { return data + QStringLiteral("/Example.mdb"); }
    // Reads the log path the session has stored under [Paths], which is how tests see which log is
    // configured after a call.
    QString dbPath() { return settings.peek(QStringLiteral("Paths"), QStringLiteral("DBPath")); }
};

// A copy of the example log at `path` whose writer was killed in the middle of adding 25
// fuel stops: a journal to roll back. `before` is its count of fuel stops before.
void crashInTheMiddleOfAWrite(Fixture& f, const QString& path, qint64& before)
{
    QVERIFY(QFile::copy(f.example(), path));
    // QFile::copy keeps the source's permissions, and the shipped file may not be writable. The
    // copy is made writable so the writer can change it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    before = count(path, "select count(*) as n from Fuel");
    QProcess writer;
    // The writer is given the log path and the count of fuel stops to add.
    writer.start(QStringLiteral(HB_CRASHWRITER), {path, "25"});
    QVERIFY(writer.waitForStarted());
    QVERIFY(writer.waitForReadyRead(60000));
    // The writer announces "ready" before it is killed. Waiting for that line makes sure the kill
    // falls inside the write, not before it starts.
    QCOMPARE(writer.readLine().trimmed(), QByteArray("ready"));
    writer.kill(); // in the middle of the write
    QVERIFY(writer.waitForFinished());
    // A non-empty journal proves the kill left an unfinished transaction behind. Later checks
    // expect before + 25 fuel stops once the log is opened or backed up.
    QVERIFY(QFileInfo(path + "-journal").size() > 0);
}

// The Prog_Version a new or updated log must carry. Several SQL checks below spell 58 out
// literally, and version 60 is used as "newer", so these change together.
const int CurrentVersion = 58;

} // namespace

class LogSessionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileNames()
    {
        // The extension test is case-sensitive: only a lowercase ".mdb" ending counts, so
        // "LOG.MDB" gains another ".mdb".
        QCOMPARE(withMdbExtension("log"), QString("log.mdb"));
        QCOMPARE(withMdbExtension("log.mdb"), QString("log.mdb"));
        QCOMPARE(withMdbExtension("LOG.MDB"), QString("LOG.MDB.mdb"));
        QCOMPARE(withMdbExtension("my.log"), QString("my.log.mdb"));
        // The display name drops the folder and everything from the first dot, so
        // "Vezeriz.2016.mdb" gives "Vezeriz".
        QCOMPARE(logDisplayName("/boats/Vezeriz.2016.mdb"), QString("Vezeriz"));
        QCOMPARE(updateBackupName("/boats/Vezeriz.mdb", 3),
                 QString("/boats/Vezeriz-DBVersion3_BU.mdb"));
        const QDate day(2016, 12, 31);
        // A dated backup is folder + log name + "BU" + month, day and four-digit year + ".mdb". A
        // trailing slash on the folder is not doubled.
        QCOMPARE(backupName("/backups", "/boats/Vezeriz.mdb", day),
                 QString("/backups/VezerizBU12312016.mdb"));
        QCOMPARE(backupName("/backups/", "/boats/Vezeriz.mdb", day),
                 QString("/backups/VezerizBU12312016.mdb"));
        // An empty backup folder means the folder of the log itself.
        QCOMPARE(backupName("", "/boats/Vezeriz.mdb", day),
                 QString("/boats/VezerizBU12312016.mdb"));
        // Month and day are zero-padded: 2 Jan 2017 gives "01022017". The root folder "/" does not
        // become "//".
        QCOMPARE(backupName("/", "/boats/Vezeriz.mdb", QDate(2017, 1, 2)),
                 QString("/VezerizBU01022017.mdb"));
    }

    void firstStartAdoptsTheExampleLog()
    {
        Fixture f;
        // With nothing configured yet, the session takes the installed example log and writes its
        // path and the data folder as the backup folder into the settings.
        QCOMPARE(f.session->open(), LogOutcome::Opened);
        QVERIFY(f.session->isLogOpen());
        QCOMPARE(f.dbPath(), f.example());
        QCOMPARE(f.settings.peek("Paths", "backupPath"), f.data + "/");
        QCOMPARE(f.session->caption(), QString("Helmbook - Example"));
        QCOMPARE(f.session->boatInfo().integer("Prog_Version"), CurrentVersion);
        QCOMPARE(f.session->boatInfo().text("VesName"), QString("Example"));
        // The example log has 6 payment types.
        QCOMPARE(count(f.example(), "select count(*) as n from Exp_PayTypes"), 6);
        // Opening the same log again is fine.
        QCOMPARE(f.session->open(), LogOutcome::Opened);
        // The first start asks nothing and warns of nothing.
        QVERIFY(f.messages.shown().empty());

        // The structure database gone while the program runs: it ends.
        QFile::remove(f.data + "/ProgStruct.mdb");
        // With the structure database gone, opening cannot go on: it shows NoProgStruct and asks
        // the program to end.
        f.messages.expect(Answer::Ok, logmsg::NoProgStruct);
        QCOMPARE(f.session->open(), LogOutcome::EndProgram);
        QVERIFY(f.session->endRequested());
    }

    // The structure file is never taken for a log: not as a new log's name, not to open.
    void structureFileIsNeverALog()
    {
        Fixture f;
        QCOMPARE(f.session->open(), LogOutcome::Opened);
        const QString own = f.data + "/ProgStruct.mdb";
        const QByteArray before = digest(own);
        // "N" under NLW skips the new-log information dialog, so the only scripted steps are the
        // lookup question, the file name and the refusal.
        f.settings.IniWrite("ShowWarn", "NLW", "N");
        f.messages.expect(Answer::No); // keep the lookup lists?
        // Typed without its extension: the ".mdb" the session adds must still be recognised as the
        // structure file.
        f.files.answer(f.data + "/ProgStruct");
        f.messages.expect(Answer::Ok);
        QCOMPARE(f.session->create(), LogOutcome::Unchanged);
        QVERIFY(f.messages.shown().back().text.contains("Helmbook's own structure file"));
        f.files.answer(own);
        f.messages.expect(Answer::Ok);
        QCOMPARE(f.session->switchLog(), LogOutcome::Unchanged);
        QVERIFY(f.messages.shown().back().text.contains("Helmbook's own structure file"));
        QVERIFY(f.messages.allAnswered());
        // Neither refusal may have written to the structure file.
        QCOMPARE(digest(own), before);
        QVERIFY(f.session->isLogOpen());
    }

    void shippedFilesAreInstalledWhenMissing_data()
    {
        QTest::addColumn<QString>("before"); // what is in the data folder's place
        // Only the parent folder exists; the data folder itself must be made.
        QTest::newRow("no folder yet") << "";
        QTest::newRow("empty folder (a first start killed half-way)") << "folder";
        QTest::newRow("the user's own example log") << "own example";
        QTest::newRow("a file where the folder should be") << "file";
        QTest::newRow("a log saved over the structure file") << "replaced structure";
        // Hidden temporary files and their journals, as killed writes leave them; after the
        // install they must be gone.
        QTest::newRow("what killed writes left") << "leftovers";
    }
    void shippedFilesAreInstalledWhenMissing()
    {
        QFETCH(QString, before);
        QTemporaryDir dir;
        const QString data = dir.filePath("Kelvane Software/helmbook");
        const QString shipped = QStringLiteral(HELMBOOK_SHARE_DIR);
        // The parent is always made first, so each row varies only what is in the data folder's
        // own place.
        QDir().mkpath(dir.filePath("Kelvane Software"));
        if (before == "folder" || before == "own example")
            QVERIFY(QDir().mkpath(data));
        if (before == "own example")
            test::writeFile(data + "/Example.mdb", "the user's log");
        if (before == "file")
            test::writeFile(data, "notes");
        if (before == "replaced structure") {
            QVERIFY(QDir().mkpath(data));
            // The example log copied under the structure file's name. The install must put the
            // shipped structure file back, which the digest check below confirms.
            QVERIFY(QFile::copy(shipped + "/Example.mdb", data + "/ProgStruct.mdb"));
        }
        if (before == "leftovers") {
            QVERIFY(QDir().mkpath(data));
            for (const char* name : {"/.Example.mdb.helmbook-k1ll3d",
                                     "/.Example.mdb.helmbook-k1ll3d-journal", "/Helmbk.ini.q1w2e3"})
                test::writeFile(data + name, "half written");
        }

        const QString error = installShippedData(data, shipped);
        // A plain file where the folder should be is neither removed nor written: the install
        // returns a message naming the folder and changes nothing.
        if (before == "file") {
            QCOMPARE(error, QString("The folder \"%1\" cannot be created: a file of that name is "
                                    "in the way. Move or rename that file, then start Helmbook "
                                    "again.")
                                .arg(data));
            QCOMPARE(test::readFile(data), QByteArray("notes"));
            return;
        }
        QCOMPARE(error, QString());
        QCOMPARE(digest(data + "/ProgStruct.mdb"), digest(shipped + "/ProgStruct.mdb"));
        // A file the user has under the name stays as it is.
        QCOMPARE(test::readFile(data + "/Example.mdb"),
                 before == "own example" ? QByteArray("the user's log")
                                         : test::readFile(shipped + "/Example.mdb"));
        // With hidden files included, exactly these two files may remain, so every leftover of a
        // killed write has been removed. Only files are listed, so the pictures are checked on
        // their own below.
        QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"Example.mdb", "ProgStruct.mdb"}));
        QCOMPARE(digest(data + "/" + ExamplePictureFileName),
                 digest(shipped + "/" + ExamplePictureFileName));
    }

    // The example log is the first thing a new user sees: a consistent season with a row on
    // every page, the vessel's hours those of its latest trip, capitals where the program
    // stores capitals, and the picture its latest trip names.
    void exampleLogIsConsistent()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Example.mdb");
        // Works on a copy, so opening the log can never change the shipped file.
        QVERIFY(QFile::copy(QStringLiteral(HELMBOOK_SHARE_DIR "/Example.mdb"), path));
        LogConnection log;
        log.open(path);
        const auto number = [&](const char* sql) {
            return AggQuery(log, QString::fromLatin1(sql)).number(QStringLiteral("n"));
        };
        // Each entry is put after "from", so a where clause can ride along. Cruise 0 is left out
        // because it is the "All Cruises" row every log has, which says nothing about the
        // example's own cruises.
        for (const char* table :
             {"TripLog", "Cruises where CruiseNum > 0", "TripGuests", "TripCrews", "Waypoints",
              "Battery", "Project", "ShopList", "Tanks", "Fuel", "Maint", "SchedMaint", "Expenses"})
            QVERIFY2(
                number(qPrintable(
                    QStringLiteral("select count(*) as n from %1").arg(QLatin1String(table)))) > 0,
                table);
        // Every inventory kind from 1 to 6 and every contact kind from 1 to 5 must have at least
        // one row.
        for (int kind = 1; kind <= 6; ++kind)
            QVERIFY(number(qPrintable(
                        QStringLiteral("select count(*) as n from Inventory where InvType = %1")
                            .arg(kind))) > 0);
        for (int kind = 1; kind <= 5; ++kind)
            QVERIFY(number(qPrintable(
                        QStringLiteral("select count(*) as n from Contact where ContType = %1")
                            .arg(kind))) > 0);
        // The vessel's end hours must equal the finish engine hours of the trip that sorts last by
        // date, then start time.
        QCOMPARE(number("select EndHrs1 as n from BoatInfo"),
                 number("select EngHrsFin as n from TripLog order by TripDate desc, StartTime "
                        "desc limit 1"));
        // number() returns a floating-point value, hence the comparison with 0.0. Any tank with a
        // lowercase letter in name, location or filler location makes the count non-zero.
        QCOMPARE(number("select count(*) as n from Tanks where Tank_Name <> upper(Tank_Name) or "
                        "Tank_Loc <> upper(Tank_Loc) or Tank_FillerLoc <> upper(Tank_FillerLoc)"),
                 0.0);
        const QString picture =
            AggQuery(log, QStringLiteral("select TripPic as n from TripLog where TripPic <> ''"))
                .text(QStringLiteral("n"));
        // The picture a trip names must exist in the shipped pictures folder.
        QVERIFY(QFileInfo::exists(QStringLiteral(HELMBOOK_SHARE_DIR "/") +
                                  QLatin1String(PicturesFolderName) + u'/' + picture));
    }

    void missingLogs()
    {
        // No configured log and no example: the missing-log dialog, then the blank-log
        // question; Yes creates a blank example log and opens it.
        Fixture f;
        QFile::remove(f.example());
        // No configured log and no example: after the missing-log dialog, Yes to the blank-log
        // question makes a blank log at the example's path.
        f.messages.expect(Answer::Yes, logmsg::BlankLogQuestion);
        QCOMPARE(f.session->open(), LogOutcome::Opened);
        QCOMPARE(f.dialogs.shown, QStringList{"missingLog"});
        // The blank log has the current version and zero starting hours.
        QCOMPARE(count(f.example(),
                       "select count(*) as n from BoatInfo where Prog_Version = 58 and StHrs1 = 0"),
                 1);
        // Its "All Cruises" row has number 0 and begins on the fixed clock's date.
        QCOMPARE(count(f.example(),
                       "select count(*) as n from Cruises where CruiseName = 'All Cruises' "
                       "and CruiseNum = 0 and BegDate = '2016-12-31'"),
                 1);

        // A log chosen in the dialog is configured and opened; No to the question ends.
        Fixture g;
        QFile::remove(g.example());
        // The log f has just made serves as the log picked in g's missing-log dialog.
        g.dialogs.missingLogAnswer = f.example();
        QCOMPARE(g.session->open(), LogOutcome::Opened);
        QCOMPARE(g.dbPath(), f.example());
        Fixture h;
        QFile::remove(h.example());
        h.messages.expect(Answer::No, logmsg::BlankLogQuestion);
        QCOMPARE(h.session->open(), LogOutcome::EndProgram);
        QVERIFY(h.session->endRequested());
        // No ends the program, and no blank log is written.
        QVERIFY(!QFile::exists(h.example()));
    }

    void newLogHasItsFirstRows_data()
    {
        QTest::addColumn<bool>("keepLookups");
        QTest::newRow("fresh lookup lists") << false;
        QTest::newRow("lookup lists carried over") << true;
    }
    void newLogHasItsFirstRows()
    {
        QFETCH(bool, keepLookups);
        Fixture f;
        QCOMPARE(f.session->open(), LogOutcome::Opened);
        f.messages.expect(keepLookups ? Answer::Yes : Answer::No, logmsg::KeepLookups);
        // The name is given without ".mdb"; the session adds it, so the new log is Seabird.mdb.
        f.files.answer(f.file("Seabird")); // no ending typed
        f.messages.expect(Answer::Yes, logmsg::StartingHoursQuestion);
        // The third value is left empty; only the first hours and the last (250) are checked
        // below, in GenUse and WMUse.
        f.dialogs.hoursAnswer =
            LogDialogs::StartingHours{QDate(2016, 12, 30), 1500, std::nullopt, 250};
        f.session->create();
        const QString path = f.file("Seabird.mdb");
        QCOMPARE(f.dbPath(), path);
        QVERIFY(f.session->isLogOpen());
        QCOMPARE(f.session->caption(), QString("Helmbook - Seabird"));
        // The information dialog comes first because NLW is not set, then the starting-hours
        // dialog after Yes to the question.
        QCOMPARE(f.dialogs.shown, QStringList({"newLogInformation", "startingHours"}));
        QCOMPARE(count(path, "select count(*) as n from BoatInfo where Prog_Version = 58"), 1);
        QCOMPARE(count(path, "select count(*) as n from BoatInfo"), 1);
        QCOMPARE(count(path, "select count(*) as n from Cruises where CruiseName = 'All Cruises'"),
                 1);
        QCOMPARE(count(path, "select count(*) as n from TripLog"), 0);
        QCOMPARE(count(path, "select count(*) as n from GenUse where GenSet = 1 and TotTime = 1500 "
                             "and TimeSt = 1200 and GenDt = '2016-12-30'"),
                 1);
        QCOMPARE(count(path, "select count(*) as n from WMUse where TotTime = 250"), 1);
        const char* carried[] = {"ExpCat",  "InvCatagory", "InvSystems",  "MaintItems",
                                 "RemType", "Systems",     "Exp_PayTypes"};
        // With Yes, each lookup table has exactly the example's row count; with No, each is empty.
        for (const char* table : carried) {
            const qint64 source = count(f.example(), QString("select count(*) as n from ") + table);
            QCOMPARE(count(path, QString("select count(*) as n from ") + table),
                     keepLookups ? source : 0);
        }
        if (keepLookups) {
            // A known category arrives in the new log with its stored upper case.
            QCOMPARE(count(path, "select count(*) as n from ExpCat where ExpCat = 'INSURANCE'"), 1);
            // The busy notice appears only when lookup tables are copied.
            QCOMPARE(f.busy.busyMessages, QStringList{"Copying Lookup Tables"});
        }
        // These tables are never carried over, whatever the answer.
        for (const char* table : {"City", "Locations", "CrsLocation"})
            QCOMPARE(count(path, QString("select count(*) as n from ") + table), 0);
        // Every busy start was matched by an end, so no busy state is left after create().
        QCOMPARE(f.busy.busyDepth, 0);

        // "Don't Show This Again" was not ticked: the information comes again.
        QVERIFY(f.settings.peek("ShowWarn", "NLW").isEmpty());
    }

    void newLogReplacesOnlyWhenConfirmed()
    {
        Fixture f;
        QCOMPARE(f.session->open(), LogOutcome::Opened);
        const QString other = f.file("Other.mdb");
        // A second log with a known digest, used as an existing target that must survive a
        // refusal.
        QVERIFY(QFile::copy(f.example(), other));
        const QByteArray before = digest(other);

        // The wizard onto an existing log: No keeps it untouched.
        f.messages.expect(Answer::Ok, logmsg::WizardIntro);
        // The second field is "Load Log After Completion"; it is on here and off in the last part
        // of this test.
        f.dialogs.wizardAnswer = LogDialogs::WizardChoice{other, true, false, false};
        // The answer to the replace question; No must leave the target byte-identical and the
        // configuration unchanged.
        f.messages.expect(Answer::No);
        f.session->createWithWizard();
        QCOMPARE(digest(other), before);
        QCOMPARE(f.dbPath(), f.example());

        // "New Log.." onto the log that is open now, keeping its lookup lists: they are copied,
        // then the log is closed and replaced.
        f.dialogs.newLogDontShow = true;
        // Counted before create(), so the comparison shows the lookup rows were read out of the
        // open log before it was replaced.
        const qint64 categories = count(f.example(), "select count(*) as n from ExpCat");
        f.messages.expect(Answer::Yes, logmsg::KeepLookups);
        f.files.answer(f.example());
        f.messages.expect(Answer::Yes); // replace it
        f.messages.expect(Answer::No, logmsg::StartingHoursQuestion);
        f.session->create();
        QCOMPARE(f.settings.peek("ShowWarn", "NLW"), QString("N"));
        QVERIFY(f.session->isLogOpen());
        // The replaced example is a new log: no trips, one vessel record, but the old categories.
        QCOMPARE(count(f.example(), "select count(*) as n from TripLog"), 0);
        QCOMPARE(count(f.example(), "select count(*) as n from BoatInfo"), 1);
        QCOMPARE(count(f.example(), "select count(*) as n from ExpCat"), categories);
        QVERIFY(f.messages.allAnswered());

        // The wizard without "Load Log After Completion" keeps the open log configured.
        f.messages.expect(Answer::Ok, logmsg::WizardIntro);
        const QString made = f.file("Made");
        f.dialogs.wizardAnswer = LogDialogs::WizardChoice{made, false, false, false};
        f.session->createWithWizard();
        // The wizard adds the extension to the chosen name.
        QVERIFY(QFile::exists(made + ".mdb"));
        QCOMPARE(f.dbPath(), f.example());
        QVERIFY(f.session->isLogOpen());
        // No file whose name still contains "XXXX" is left in the folder, so no temporary file of
        // the build survives.
        QVERIFY(
            !QDir(f.dir.path()).entryList(QDir::Hidden | QDir::Files).join(' ').contains("XXXX"));
    }

    void killedNewLogLeavesTheOldLogOrAWholeNewOne()
    {
        // "New Log.." onto an existing log, with the lookup lists kept, in a process of its own
        // that is killed (SIGKILL) at points spread over the build; afterwards the target is
        // the old log or a whole new one, nothing in between.
        Fixture f;
        const QString target = f.file("Target.mdb");
        QVERIFY(QFile::copy(f.example(), target));
        // The copy is made writable, as the shipped file may not be.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        {
            LogConnection old;
            old.open(target);
            old.exec("UPDATE BoatInfo SET VesName = 'Old boat'");
        }
        const QByteArray oldLog = digest(target);
        const QString pristine = f.file("pristine.mdb");
        // A pristine copy restores the target before each killed run.
        QVERIFY(QFile::copy(target, pristine));
        const QStringList structure = structureOf(f.example());
        const char* lookups[] = {"ExpCat",  "InvCatagory", "InvSystems",  "MaintItems",
                                 "RemType", "Systems",     "Exp_PayTypes"};

        // A whole new log has the example's exact structure, one version-58 vessel record with no
        // name, one "All Cruises" row, and the example's lookup rows, because the runner answers
        // Yes to keeping them.
        auto isWholeNewLog = [&] {
            if (structureOf(target) != structure ||
                count(target, "select count(*) as n from BoatInfo where Prog_Version = 58 and "
                              "VesName is null") != 1 ||
                count(target, "select count(*) as n from BoatInfo") != 1 ||
                count(target, "select count(*) as n from Cruises where CruiseName = "
                              "'All Cruises'") != 1)
                return false;
            for (const char* table : lookups) {
                const QString sql = QString("select count(*) as n from ") + table;
                if (count(target, sql) != count(f.example(), sql))
                    return false;
            }
            return true;
        };
        auto run = [&](int killAfterMs, const QString& settings) {
            QProcess runner;
            // The runner answers every question Yes and prints "replacing" when asked whether to
            // replace the target.
            runner.start(QStringLiteral(HB_SESSIONRUNNER), {"newlog", f.data, settings, target});
            QVERIFY(runner.waitForStarted());
            // Timing starts only after the replace question, so every kill falls after the
            // confirmation, while the old log is being replaced.
            QVERIFY(readUntil(runner, "replacing").endsWith("replacing"));
            // A negative delay means "let it finish". The run must then reach "created" and exit
            // with 0; the runner's other codes mean bad arguments, a log that would not open, or a
            // requested end.
            if (killAfterMs >= 0) {
                QTest::qSleep(killAfterMs);
                runner.kill();
                QVERIFY(runner.waitForFinished());
            } else {
                QVERIFY(readUntil(runner, "created").endsWith("created"));
                runner.closeWriteChannel();
                QVERIFY(runner.waitForFinished(30000));
                QCOMPARE(runner.exitCode(), 0);
            }
        };

        // Not killed: how long the build takes, and a whole new log.
        QElapsedTimer clock;
        clock.start();
        run(-1, settingsFor(f.file("whole.ini"), f.example()));
        // The span covers process start to exit. Delays of i * span / 16 for i from 0 to 19 run
        // past the span: with a span of 800 ms, they are 0, 50, ... 950 ms, so the last few kills
        // come after the build has ended.
        const int span = int(clock.elapsed());
        QVERIFY(isWholeNewLog());

        int oldKept = 0, newMade = 0;
        for (int i = 0; i < 20; ++i) {
            QFile::remove(target);
            QVERIFY(QFile::copy(pristine, target));
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
            // A fresh settings file for every run, naming the example as the configured log.
            run(i * span / 16, settingsFor(f.file(QString("run%1.ini").arg(i)), f.example()));
            // The old log counts as kept only if its bytes are unchanged and no journal is waiting
            // beside it. Anything that is neither this nor a whole new log fails the test.
            if (digest(target) == oldLog && !QFile::exists(target + "-journal"))
                ++oldKept;
            else if (isWholeNewLog())
                ++newMade;
            else
                QFAIL(qPrintable(
                    QString("killed after %1 ms: the target is neither").arg(i * span / 16)));
        }
        // Only reported: the test does not demand that either outcome occurs.
        qInfo("build %d ms; old log kept %d times, whole new log %d times", span, oldKept, newMade);

        // Files left by killed builds are no logs a dialog offers, and the next build clears them.
        QStringList logs = QDir(f.dir.path()).entryList({"*.mdb"}, QDir::Files | QDir::Hidden);
        logs.sort();
        QCOMPARE(logs, QStringList({"Target.mdb", "pristine.mdb"}));
        run(-1, settingsFor(f.file("last.ini"), f.example()));
        QVERIFY(isWholeNewLog());
        // One finished build removes the hidden ".Target.mdb" leftovers of the killed ones.
        QCOMPARE(QDir(f.dir.path()).entryList({".Target.mdb*"}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    void openLogRefusesWhatIsNotALog_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << "text";
        // Nothing is written at this path, so its digest is empty before and after.
        QTest::newRow("no such file") << "missing";
        QTest::newRow("log of a newer Helmbook") << "newer";
    }
    void openLogRefusesWhatIsNotALog()
    {
        // The file is refused with a message naming it, and the log that was open stays open.
        QFETCH(QString, kind);
        Fixture f;
        QCOMPARE(f.session->open(), LogOutcome::Opened);
        const QString path = f.file("Chosen.mdb");
        if (kind == "text") {
            test::writeFile(path, "Day 1: left Falmouth at dawn.\n");
        } else if (kind == "newer") {
            QVERIFY(QFile::copy(f.example(), path));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            LogConnection log;
            log.open(path);
            log.exec("UPDATE BoatInfo SET Prog_Version = 60");
        }
        const QByteArray before = digest(path);
        // Go on, and don't show the warning again, so the only message left is the refusal.
        f.dialogs.openWarningAnswer = {true, true};
        f.files.answer(path);
        f.messages.expect(Answer::Ok);
        QCOMPARE(f.session->switchLog(), LogOutcome::Unchanged);
        // Exactly one message, quoting the refused path.
        QCOMPARE(f.messages.shown().size(), size_t(1));
        QVERIFY2(f.messages.shown().front().text.contains("\"" + path + "\""),
                 qPrintable(f.messages.shown().front().text));
        QVERIFY(!f.session->endRequested());
        QVERIFY(f.session->isLogOpen());
        QCOMPARE(f.session->caption(), QString("Helmbook - Example"));
        QCOMPARE(f.dbPath(), f.example());
        QCOMPARE(digest(path), before);
    }

    void openingAnotherLog()
    {
        Fixture f;
        QCOMPARE(f.session->open(), LogOutcome::Opened);
        const QString other = f.file("Second.mdb");
        QVERIFY(QFile::copy(f.example(), other));
        // Cancel in the warning stops; "Don't Show This Again" is remembered anyway.
        f.dialogs.openWarningAnswer = {false, true};
        QCOMPARE(f.session->switchLog(), LogOutcome::Unchanged);
        QCOMPARE(f.dbPath(), f.example());
        QCOMPARE(f.settings.peek("ShowWarn", "OLW"), QString("N"));
        // Given without its extension; Second.mdb is opened.
        f.files.answer(f.file("Second"));
        QSignalSpy status(f.session.get(), &LogSession::statusMessage);
        // The warning is not shown a second time, since OLW is now "N". Switching reports
        // ShowCover and emits one status message.
        QCOMPARE(f.session->switchLog(), LogOutcome::ShowCover); // the other log is open
        QVERIFY(f.session->isLogOpen());
        QCOMPARE(f.dialogs.shown, QStringList{"openLogWarning"});
        QCOMPARE(f.dbPath(), other);
        QCOMPARE(f.session->caption(), QString("Helmbook - Second"));
        QCOMPARE(status.count(), 1);
    }

    void oldLogIsUpdatedAndBackedUp()
    {
        Fixture f;
        const QString path = f.file("Vezeriz.mdb");
        // A version-47 log built from its script. Its digest is taken before the session sees it.
        makeOldLog(path);
        const QByteArray original = digest(path);
        f.settings.IniWrite("Paths", "DBPath", path);
        // The update dialog is answered "perform"; the backup warning comes before the update
        // runs.
        f.dialogs.updateAnswers = {true};
        f.messages.expect(Answer::Ok, logmsg::BackupWarning);
        QCOMPARE(f.session->open(), LogOutcome::Opened);
        QVERIFY(f.dialogs.updateDescription.startsWith("The vessel record keeps its flag state"));

        const QString backup = f.file("Vezeriz-DBVersion47_BU.mdb");
        // The update backup is named with the old version and is byte-identical to the log before
        // its update.
        QCOMPARE(digest(backup), original);
        QCOMPARE(f.session->boatInfo().integer("Prog_Version"), CurrentVersion);
        // Closed first, so the checks below read the committed file through connections of their
        // own.
        f.session->closeLog();
        // Exactly the tables, columns and indexes of a new log, and the rows kept.
        QCOMPARE(structureOf(path), structureOf(f.example()));
        // Rows of the old log survive the update with their values.
        QCOMPARE(count(path, "select count(*) as n from Maint where Pics = 'oil1.jpg|oil2.jpg' and "
                             "Maint_ID = 1"),
                 1);
        QCOMPARE(
            count(path,
                  "select count(*) as n from Maint where Pics = 'anode.jpg' and Cost = 120000"),
            1);
        QCOMPARE(count(path, "select count(*) as n from Maint where Pics is null"), 1);
        QCOMPARE(count(path, "select count(*) as n from SchedMaint where Pics = 'sched-oil.jpg'"),
                 1);
        // Both generator-use rows of the old log are kept.
        QCOMPARE(count(path, "select count(*) as n from GenUse where GenSet = 1"), 2);
        QCOMPARE(count(path, "select count(*) as n from Exp_PayTypes"), 6);
        QCOMPARE(count(path,
                       "select count(*) as n from TripLog where Notes = 'Light airs, motored in.'"),
                 1);
        // Expense amounts to the cent, none lost, none turned into 0.
        QCOMPARE(count(path, "select count(*) as n from Expenses where ExpPayAmt = 199900 and "
                             "ExpIncAmt is null"),
                 1);
        QCOMPARE(count(path, "select count(*) as n from Expenses where ExpPayAmt = 3000"), 1);
        QCOMPARE(count(path, "select count(*) as n from Expenses where ExpIncAmt = 12345678900"),
                 1);
        QCOMPARE(count(path, "select count(*) as n from BoatInfo where EngMkrDate is null"), 1);
        // The hours columns once of 16 bits take a liveaboard generator's hours.
        {
            LogConnection log;
            log.open(path);
            // Values above 32767, the largest signed 16-bit number, must now be stored and read
            // back.
            log.exec("update TripLog set GenTotHrs = 40000, WMTotHrs = 33000");
            log.exec("update Maint set EngHrs = 35000");
            log.exec("update SchedMaint set Sched_NxtHrs = 36000, Sched_EngHrs = 35500");
        }
        QCOMPARE(count(path, "select count(*) as n from TripLog where GenTotHrs = 40000"), 1);
    }

    void refusedOrFailedUpdates_data()
    {
        // The extra step is added to the structure script as version 59, so the old log needs one
        // more step than the shipped structure provides.
        QTest::addColumn<QString>("extraStep"); // appended to the script as version 59
        QTest::addColumn<bool>("perform");
        QTest::addColumn<QString>("message");
        QTest::newRow("skipped") << "" << false << "";
        QTest::newRow("failing statement")
            << "statement: ALTER TABLE Nowhere ADD COLUMN x TEXT" << true
            << QString(logmsg::UpdateFailedHead) + "\"no such table: Nowhere\"" +
                   logmsg::UpdateFailedTail;
        QTest::newRow("column already there")
            << "statement: ALTER TABLE TripLog ADD COLUMN Notes TEXT" << true
            << QString(logmsg::UnknownUpdateError);
        QTest::newRow("bad row value") << "insert: RemType RemType AsInteger many" << true
                                       << QString(logmsg::UnknownUpdateError);
    }
    void refusedOrFailedUpdates()
    {
        QFETCH(QString, extraStep);
        QFETCH(bool, perform);
        QFETCH(QString, message);
        Fixture f;
        if (!extraStep.isEmpty()) {
            QFile script(QStringLiteral(HB_SOURCE_DIR "/data/structure.txt"));
            QVERIFY(script.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(script.readAll()) +
                                 "\nversion 59: A step that fails\n" + extraStep + "\n";
            // The structure database is removed and rebuilt from the script with the extra step,
            // so the session sees version 59 as current.
            QFile::remove(f.data + "/ProgStruct.mdb");
            writeStructureDatabase(f.data + "/ProgStruct.mdb", parseStructureScript(text));
        }
        const QString path = f.file("Old.mdb");
        makeOldLog(path);
        const QByteArray original = digest(path);
        f.settings.IniWrite("Paths", "DBPath", path);
        if (perform) {
            f.dialogs.updateAnswers = {true};
            f.messages.expect(Answer::Ok, logmsg::BackupWarning);
            f.messages.expect(Answer::Ok, message);
        } else {
            // Skip, No: the dialog stays; Skip, Yes: the program ends.
            f.dialogs.updateAnswers = {false, false};
            f.messages.expect(Answer::No, logmsg::SkipQuestion);
            f.messages.expect(Answer::Yes, logmsg::SkipQuestion);
        }
        // Each row ends the program, and the configured log reverts to the example.
        QCOMPARE(f.session->open(), LogOutcome::EndProgram);
        QVERIFY(f.messages.allAnswered());
        QVERIFY(f.session->endRequested());
        QCOMPARE(f.dbPath(), f.example());
        // A failed update leaves the log exactly as it was; its backup was made first.
        QCOMPARE(digest(path), original);
        // The backup is made only when the update is performed. A failed update still leaves its
        // backup but the log unchanged.
        QCOMPARE(QFile::exists(f.file("Old-DBVersion47_BU.mdb")), perform);
    }

    void badFilesAreLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: made by the test itself
        QTest::addColumn<QString>("kind");
        // Each "not a log" row gives two messages: one naming the file, then the version-read
        // error. The newer log gives one message.
        QTest::newRow("text file") << QByteArray("Day 1: left Falmouth at dawn.\n") << "not a log";
        QTest::newRow("zero bytes") << QByteArray() << "not a log";
        QTest::newRow("truncated log") << QByteArray("truncate") << "not a log";
        QTest::newRow("other database") << QByteArray("other") << "not a log";
        QTest::newRow("newer structure") << QByteArray("newer") << "newer";
    }
    void badFilesAreLeftAlone()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, kind);
        Fixture f;
        const QString path = f.file("Bad.mdb");
        if (content == "truncate") {
            QFile log(f.example());
            QVERIFY(log.open(QIODevice::ReadOnly));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // The first half of the example's bytes, so the file starts like a log but is cut off.
            out.write(log.read(log.size() / 2));
        } else if (content == "other" || content == "newer") {
            QVERIFY(QFile::copy(f.example(), path));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            LogConnection log;
            log.open(path);
            if (content == "other") {
                // Clearing the application id and dropping the vessel table makes it a database
                // that is not a log.
                log.exec("PRAGMA application_id = 0");
                log.exec("DROP TABLE BoatInfo");
            } else {
                log.exec("UPDATE BoatInfo SET Prog_Version = 60");
            }
        } else {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        const QByteArray before = digest(path);
        // Configured directly, so open() meets the bad file first, without any dialog.
        f.settings.IniWrite("Paths", "DBPath", path);
        if (kind == "newer") {
            f.messages.expect(Answer::Ok);
        } else {
            f.messages.expect(Answer::Ok);
            f.messages.expect(Answer::Ok, logmsg::versionReadError());
        }
        QCOMPARE(f.session->open(), LogOutcome::EndProgram);
        QVERIFY2(f.messages.shown().front().text.contains(path),
                 qPrintable(f.messages.shown().front().text));
        QVERIFY(f.session->endRequested());
        QCOMPARE(f.dbPath(), f.example());
        // The refused file is not written, and no journal is created beside it.
        QCOMPARE(digest(path), before);
        QVERIFY(!QFile::exists(path + "-journal"));
    }

    void readOnlyLogOpensForReading()
    {
        Fixture f;
        const QString path = f.file("Archive.mdb");
        QVERIFY(QFile::copy(f.example(), path));
        // The file itself is writable; read-only comes only from the isWritable hook below.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = digest(path);
        // Every path is reported as not writable, so the session opens the log read-only.
        f.session->isWritable = [](const QString&) { return false; };
        f.settings.IniWrite("Paths", "DBPath", path);
        f.messages.expect(Answer::Ok);
        QCOMPARE(f.session->open(), LogOutcome::Opened);
        QVERIFY(f.messages.shown().front().text.contains("read-only"));
        // Both edits through the session and raw statements on its connection raise LogError.
        QVERIFY_THROWS_EXCEPTION(LogError, f.session->boatInfo().edit());
        QVERIFY_THROWS_EXCEPTION(LogError,
                                 f.session->connection().exec("UPDATE BoatInfo SET VesName = 'x'"));
        f.session->closeLog();
        // Opening and closing read-only did not change a byte.
        QCOMPARE(digest(path), before);
    }

    void backupOfferAndCommand()
    {
        Fixture f;
        QCOMPARE(f.session->open(), LogOutcome::Opened);
        const QString backups = f.file("backups");
        QDir().mkpath(backups);
        f.settings.IniWrite("Paths", "backupPath", backups + "/");
        const QString name = backups + "/ExampleBU12312016.mdb";
        // The question quotes the full backup name, built from the log's name and the clock's
        // date.
        const QString question = QString(logmsg::BackupQuestion1) + name + logmsg::BackupQuestion2;

        // A non-zero run count, to see that a done backup resets it to 0.
        f.settings.IniWrite("Backup", "runCount", "5");
        f.messages.expect(Answer::Yes, question);
        f.session->backUp();
        QCOMPARE(digest(name), digest(f.example()));
        QCOMPARE(f.settings.peek("Backup", "runCount"), QString("0"));
        QVERIFY(f.session->isLogOpen());
        QCOMPARE(f.busy.busyMessages, QStringList{"Backing Up Log"});

        // The same day again: the overwrite question; No writes nothing and is not done.
        f.settings.IniWrite("Backup", "runCount", "5");
        f.messages.expect(Answer::Yes, question);
        f.messages.expect(Answer::No, QString(logmsg::BackupExists1) + name +
                                          logmsg::BackupExists2 + logmsg::BackupExists3);
        f.session->backUp();
        // Refusing to overwrite does not count as done: the run count stays at 5, and the folder
        // still holds one file.
        QCOMPARE(f.settings.peek("Backup", "runCount"), QString("5"));
        QVERIFY(f.session->isLogOpen());
        QVERIFY(QDir(backups).entryList(QDir::Files | QDir::Hidden).size() == 1);

        // No backup folder: the log's own folder.
        f.settings.IniWrite("Paths", "backupPath", "");
        f.messages.expect(Answer::Yes, QString(logmsg::BackupQuestion1) + f.data +
                                           "/ExampleBU12312016.mdb" + logmsg::BackupQuestion2);
        f.session->backUp();
        QVERIFY(QFile::exists(f.data + "/ExampleBU12312016.mdb"));
    }

    void backupsReplaceLinksNotTheirTargets()
    {
        // Links planted at both backup names point at a file outside: the backups replace the
        // links, and the file they pointed to is never written.
        Fixture f;
        QCOMPARE(f.session->open(), LogOutcome::Opened);
        const QString victim = f.file("victim.txt");
        test::writeFile(victim, "precious");
        const QString backups = f.file("backups");
        QDir().mkpath(backups);
        // Given without a trailing slash; the "/" is added when the name is built.
        f.settings.IniWrite("Paths", "backupPath", backups);
        const QString name = backups + "/ExampleBU12312016.mdb";
        // QFile::link makes a symbolic link here. The existing name brings up the overwrite
        // question as well.
        QVERIFY(QFile::link(victim, name));
        f.messages.expect(Answer::Yes); // back up now?
        f.messages.expect(Answer::Yes); // overwrite the one of today?
        f.session->backUp();
        QCOMPARE(test::readFile(victim), QByteArray("precious"));
        // The link itself is replaced by a regular file holding the backup.
        QVERIFY(!QFileInfo(name).isSymLink());
        QCOMPARE(digest(name), digest(f.example()));

        const QString old = f.file("Vezeriz.mdb");
        makeOldLog(old);
        const QByteArray original = digest(old);
        const QString updateBackup = f.file("Vezeriz-DBVersion47_BU.mdb");
        // The same check for the backup made before an update: the link at its name is replaced,
        // and the file it points to keeps its text.
        QVERIFY(QFile::link(victim, updateBackup));
        f.settings.IniWrite("Paths", "DBPath", old);
        f.dialogs.updateAnswers = {true};
        f.messages.expect(Answer::Ok, logmsg::BackupWarning);
        QCOMPARE(f.session->open(), LogOutcome::Opened);
        QCOMPARE(test::readFile(victim), QByteArray("precious"));
        QVERIFY(!QFileInfo(updateBackup).isSymLink());
        QCOMPARE(digest(updateBackup), original);
    }

    void backupBeyondTheFileSizeLimitIsReported()
    {
        // A backup run under a file-size limit smaller than the log: the backup error says what
        // failed and why, the process carries on, and no file is left behind.
        Fixture f;
        const QString backups = f.file("backups");
        QDir().mkpath(backups);
        // The example must be larger than the 64 KiB limit, or the backup would not fail.
        QVERIFY(QFileInfo(f.example()).size() > 65536);
        const QString settings = settingsFor(f.file("limit.ini"), f.example(), backups);
        QProcess runner;
        // prlimit runs the runner with a file-size limit. The runner ignores the file-size signal,
        // so the copy fails with "File too large" instead of killing it.
        runner.start("prlimit", {"--fsize=65536", QStringLiteral(HB_SESSIONRUNNER), "backup",
                                 f.data, settings});
        QVERIFY(runner.waitForFinished(30000));
        QCOMPARE(runner.exitStatus(), QProcess::NormalExit);
        // Exit code 0: the runner carried on after the failure, and no end was requested.
        QCOMPARE(runner.exitCode(), 0);
        const QString output = QString::fromUtf8(runner.readAllStandardOutput());
        // The runner prints the message's CR LF breaks as a literal "\n", so the expected text is
        // the failure head, "\n", then the backup path and the system error.
        QVERIFY2(output.contains(QString("message: ") + logmsg::BackupFailed + "\\n" + backups +
                                 "/ExampleBU12312016.mdb: File too large"),
                 qPrintable(output));
        // The half-written backup is not left behind.
        QCOMPARE(QDir(backups).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void everyNinthQuitOffersABackup()
    {
        Fixture f;
        QCOMPARE(f.session->open(), LogOutcome::Opened);
        // The count is passed in and the new count returned, so the caller keeps it between quits.
        int counter = 0;
        for (int quit = 1; quit <= 8; ++quit)
            counter = f.session->countQuitForBackup(counter);
        // Eight quits only count up; nothing is offered yet.
        QCOMPARE(counter, 8);
        QVERIFY(f.messages.shown().empty());
        f.messages.expect(Answer::No); // refusing counts as done: the count starts again
        // The ninth quit brings the offer.
        counter = f.session->countQuitForBackup(counter);
        QCOMPARE(counter, 0);
        // The reset is stored in the settings too.
        QCOMPARE(f.settings.peek("Backup", "runCount"), QString("0"));
        for (int quit = 1; quit <= 8; ++quit)
            counter = f.session->countQuitForBackup(counter);
        f.messages.expect(Answer::Yes);
        counter = f.session->countQuitForBackup(counter);
        QCOMPARE(counter, 0);
        // The backup goes to the backup folder stored at the first start, the data folder, named
        // with the clock's date.
        QVERIFY(QFile::exists(f.data + "/ExampleBU12312016.mdb"));
        QVERIFY(f.messages.allAnswered());
    }

    // A log that cannot be written (here a file-size limit below its size) is kept: no blank
    // log is offered, the configured log stays, and the reason is told; it opens once it can be
    // written, and a write that fails says why.
    void logThatCannotBeWrittenIsKept()
    {
        Fixture f;
        const QString path = f.file("Full.mdb");
        qint64 before = 0;
        // A copy with an unfinished write, so opening it must write to roll the journal back.
        crashInTheMiddleOfAWrite(f, path, before);
        f.settings.IniWrite("Paths", "DBPath", path);

        // Without this, going past the limit below would end the whole test process instead of
        // failing the write.
        ignoreFileSizeLimitSignal();
        rlimit old;
        getrlimit(RLIMIT_FSIZE, &old);
        const auto limitTo = [&old](rlim_t bytes) {
            rlimit limit = old;
            limit.rlim_cur = bytes;
            setrlimit(RLIMIT_FSIZE, &limit);
        };
        // 16 KiB is below the log's size, so the rollback cannot write the file.
        limitTo(16384);
        f.messages.expect(Answer::Ok);
        const LogOutcome limited = f.session->open();
        // The old limit is restored right away, before any check: a failed QCOMPARE returns from
        // the test, and a limit left in place would break the tests after it.
        setrlimit(RLIMIT_FSIZE, &old);
        // ShowCover, not EndProgram. The message gives the system's reason, no blank log is
        // offered, and the path stays configured.
        QCOMPARE(limited, LogOutcome::ShowCover);
        QVERIFY2(f.messages.shown().back().text.contains("File too large"),
                 qPrintable(f.messages.shown().back().text));
        QVERIFY(f.dialogs.shown.isEmpty()); // no blank log offered
        QCOMPARE(f.dbPath(), path);
        QVERIFY(!f.session->endRequested());

        // Without the limit, the same log opens and the unfinished write is rolled back.
        QCOMPARE(f.session->open(), LogOutcome::Opened);
        QCOMPARE(AggQuery(f.session->connection(), "select count(*) as n from Fuel").integer("n"),
                 before + 25);
        limitTo(16384);
        try {
            // A value of 100000 characters cannot fit under 16 KiB.
            f.session->connection().exec(
                "insert into Fuel (Location, Notes) values ('Falmouth', :notes)",
                {{":notes", QString(100000, u'n')}});
            // The limit is restored in both branches before QFAIL or QVERIFY, since either returns
            // at once.
            setrlimit(RLIMIT_FSIZE, &old);
            QFAIL("a write past the limit");
        } catch (const LogError& e) {
            setrlimit(RLIMIT_FSIZE, &old);
            // The failure is reported as a write that could not be done, with the system's reason
            // in its text.
            QVERIFY(e.cannotWrite());
            QVERIFY2(e.text().contains("File too large"), qPrintable(e.text()));
        }
        QVERIFY(f.messages.allAnswered());
    }

    void backupAfterACrashHoldsTheCommittedRows_data()
    {
        // Without opening first, backupOffer alone must deal with the journal the crash left.
        QTest::addColumn<bool>("openFirst");
        QTest::addColumn<bool>("throughLink"); // the configured log is a link to the file
        QTest::newRow("backup") << false << false;
        QTest::newRow("opened, then backed up") << true << false;
        QTest::newRow("opened through a link, then backed up") << true << true;
    }
    void backupAfterACrashHoldsTheCommittedRows()
    {
        QFETCH(bool, openFirst);
        QFETCH(bool, throughLink);
        Fixture f;
        const QString path = f.file("Crashed.mdb");
        qint64 before = 0;
        crashInTheMiddleOfAWrite(f, path, before);

        QString configured = path;
        if (throughLink) {
            // The link's own folder cannot be written: only the file's folder can hold the
            // journal the engine rolls back.
            QVERIFY(QDir().mkpath(f.file("links")));
            configured = f.file("links/Crashed.mdb");
            QVERIFY(QFile::link(path, configured));
            QFile::setPermissions(f.file("links"), QFile::ReadOwner | QFile::ExeOwner);
        }
        f.settings.IniWrite("Paths", "DBPath", configured);
        if (openFirst) {
            // The log opens: the unfinished write is rolled back.
            QCOMPARE(f.session->open(), LogOutcome::Opened);
            QCOMPARE(
                AggQuery(f.session->connection(), "select count(*) as n from Fuel").integer("n"),
                before + 25);
            // Opened through the link or not, the log is writable, not opened read-only.
            QVERIFY(!f.session->connection().isReadOnly());
        }
        f.settings.IniWrite("Paths", "backupPath", f.file("b"));
        QDir().mkpath(f.file("b"));
        f.messages.expect(Answer::Yes);
        // backupOffer returns true once the backup is made after the Yes.
        QVERIFY(f.session->backupOffer());
        const QString backup = f.file("b/CrashedBU12312016.mdb");
        // The journal is gone from beside the file.
        QVERIFY(!QFile::exists(path + "-journal"));
        LogConnection copy;
        copy.open(backup, LogConnection::Mode::ReadOnly);
        QSqlQuery check(copy.database());
        // The backup is an intact database holding the committed fuel stops and none of the rows
        // marked 'unfinished'.
        QVERIFY(check.exec("PRAGMA integrity_check") && check.next());
        QCOMPARE(check.value(0).toString(), QString("ok"));
        QCOMPARE(AggQuery(copy, "select count(*) as n from Fuel").integer("n"), before + 25);
        QCOMPARE(AggQuery(copy, "select count(*) as n from Fuel where Location = 'unfinished'")
                     .integer("n"),
                 0);
    }
};

HB_TEST_MAIN(LogSessionTest)
#include "tst_logsession.moc"
