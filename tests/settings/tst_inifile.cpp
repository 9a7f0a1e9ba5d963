/*
 * Checks the IniFile settings store and the helpers that find the home and data folders. IniFile
 * is built on a path: IniRead returns a value or writes the default, IniWrite saves, peek reads
 * without writing, and a Batch holds saves back until its last object ends. The tests check the
 * exact bytes written, lookups that ignore case, damaged and single-byte encoded files, and
 * changes made by another process. They also check that failed or killed writes keep the old file
 * and report one problem through the handler, running the settingswriter helper under strace to
 * kill it at a chosen system call.
 */
#include "common/CheckedFile.h"
#include "common/FileCopy.h"
#include "settings/DataFolder.h"
#include "settings/IniFile.h"

#include "TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>

using namespace hb;

class IniFileTest : public QObject
{
    Q_OBJECT
private:
    // All slots of the object share one folder; each slot uses its own file name, so none reads
    // another's file.
    QTemporaryDir m_dir;
    QString file(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private Q_SLOTS:
    void readWritesTheDefaultOnce()
    {
        const QString path = file("defaults.ini");
        IniFile ini(path);
        // A missing key returns the default and stores it at once, as the file's bytes show: a
        // section line, key=value and LF line ends.
        QCOMPARE(ini.IniRead("Paths", "DBPath", "/logs/Example.mdb"), QString("/logs/Example.mdb"));
        QCOMPARE(test::readFile(path), QByteArray("[Paths]\nDBPath=/logs/Example.mdb\n"));
        // Stored now: another default does not replace it.
        QCOMPARE(ini.IniRead("Paths", "DBPath", "other"), QString("/logs/Example.mdb"));
        // A second reader of the same file sees it.
        QCOMPARE(IniFile(path).IniRead("Paths", "DBPath", "x"), QString("/logs/Example.mdb"));
    }

    void sectionsAndKeysIgnoreCase()
    {
        const QString path = file("case.ini");
        IniFile ini(path);
        ini.IniWrite("Flags", "TurnBkOn", "Y");
        // The differently cased names reach the same entry; the stored spelling stays the first
        // one, now with the new value.
        ini.IniWrite("flags", "turnBkOn", "N");
        QCOMPARE(ini.IniRead("FLAGS", "TURNBKON", "?"), QString("N"));
        QCOMPARE(test::readFile(path), QByteArray("[Flags]\nTurnBkOn=N\n"));
    }

    // A batch replaces the file once, when its last key is written; reads see the keys before.
    void batchSavesOnce()
    {
        const QString path = file("batch.ini");
        IniFile ini(path);
        ini.IniWrite("TripDistance", "Distance", "0");
        {
            // Saves wait while any Batch lives: the inner one ending does not save, since the file
            // still holds the first value below.
            const IniFile::Batch batch(ini);
            ini.IniWrite("TripDistance", "StartLat", "-0.5");
            {
                const IniFile::Batch inner(ini);
                ini.IniWrite("TripDistance", "Distance", "1.5");
            }
            // peek sees the value held in memory before it reaches the file.
            QCOMPARE(ini.peek("TripDistance", "Distance"), QString("1.5"));
            QCOMPARE(test::readFile(path), QByteArray("[TripDistance]\nDistance=0\n"));
        }
        // One save at the end writes both keys, with the new key after the existing one.
        QCOMPARE(test::readFile(path), QByteArray("[TripDistance]\nDistance=1.5\nStartLat=-0.5\n"));
    }

    void emptyValueCountsAsMissing()
    {
        const QString path = file("empty.ini");
        // The input has CRLF line ends, a comment, an empty value, spaces around a key and its
        // value, and a blank line between sections.
        test::writeFile(path, "; kept comment\r\n[DistanceRun]\r\nNextDate=\r\nTime =  14:00 "
                              "\r\n\r\n[Other]\r\nA=1\r\n");
        IniFile ini(path);
        // The spaces around key and value are dropped: "Time =  14:00 " reads as 14:00.
        QCOMPARE(ini.IniRead("DistanceRun", "Time", "x"), QString("14:00"));
        // NextDate is empty, so it counts as missing: the default comes back and is written.
        QCOMPARE(ini.IniRead("DistanceRun", "NextDate", " "), QString(" "));
        QCOMPARE(ini.IniRead("DistanceRun", "NextDate", " "), QString(" ")); // a blank reads empty
        ini.IniWrite("DistanceRun", "DoDistRun", "False");
        // The file is rewritten with LF line ends. The comment and the blank line stay, NextDate
        // keeps the written blank and Time loses its spaces. The new key goes at the end of its
        // section, before the blank line.
        QCOMPARE(test::readFile(path),
                 QByteArray("; kept comment\n[DistanceRun]\nNextDate= \nTime=14:00\n"
                            "DoDistRun=False\n\n[Other]\nA=1\n"));
    }

    void lineBreaksStayInsideTheValue()
    {
        const QString path = file("breaks.ini");
        IniFile ini(path);
        // The value carries a CR, an LF, a section line, a key line and a percent sign.
        const QString sneaky = QStringLiteral("a\r\n[Paths]\nDBPath=/evil.mdb 100%");
        ini.IniWrite("Notes", "Text", sneaky);
        // A later write to the real Paths section must stay apart from the text inside the value.
        ini.IniWrite("Paths", "DBPath", "/good.mdb");
        IniFile again(path);
        // A second reader gets the value back whole, and the file still has only the two sections
        // and a single key under Notes.
        QCOMPARE(again.IniRead("Notes", "Text", ""), sneaky);
        QCOMPARE(again.IniRead("Paths", "DBPath", ""), QString("/good.mdb"));
        QCOMPARE(again.sections(), QStringList({"Notes", "Paths"}));
        QCOMPARE(again.keys("Notes"), QStringList({"Text"}));
    }

    void damagedFilesAreKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The length is given explicitly so that the NUL bytes after the text stay in the data.
        QTest::newRow("binary") << QByteArray("[Paths]\nDBPath=/a.mdb\n\0\x01\x02garbage", 30);
        QTest::newRow("not ini text") << QByteArray("PK\x03\x04 this is a zip file\n");
        // A key with no section above it also makes the file damaged.
        QTest::newRow("key before any section") << QByteArray("DBPath=/a.mdb\n");
    }
    void damagedFilesAreKept()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath("Helmbk.ini");
        test::writeFile(path, content);
        IniFile ini(path);
        // A damaged file yields no values, not even from its readable first lines.
        QCOMPARE(ini.peek("Paths", "DBPath"), QString());
        QVERIFY(ini.damaged());
        // Reading gives the default and writes it, but the damaged file survives beside it.
        QCOMPARE(ini.IniRead("Paths", "DBPath", "/b.mdb"), QString("/b.mdb"));
        // The damaged bytes are kept unchanged beside the file under a .damaged name, and the new
        // file holds only the default.
        QCOMPARE(test::readFile(path + ".damaged"), content);
        QCOMPARE(test::readFile(path), QByteArray("[Paths]\nDBPath=/b.mdb\n"));
        // Moving the damaged file aside is not itself an error.
        QVERIFY(ini.lastError().isEmpty());
    }

    void legacyCodePageIsRead()
    {
        const QString path = file("latin1.ini");
        // A lone byte that is not valid UTF-8 is expected to read as the character encoded by the
        // UTF-8 pair below, so files in the older single-byte code page still read.
        test::writeFile(path, "[Vessel]\r\nName=Mar\xed"
                              "a\r\n");
        IniFile ini(path);
        QCOMPARE(ini.IniRead("Vessel", "Name", ""), QString::fromUtf8("Mar\xc3\xad"
                                                                      "a"));
    }

    void writesOfOtherProgramsAreSeen()
    {
        const QString path = file("shared.ini");
        IniFile ini(path);
        ini.IniWrite("Flags", "RemindSU", "N");
        // If both writes fell within one time step, the first object could not tell that the file
        // had changed.
        QTest::qWait(20); // a later modification time
        // A second IniFile stands for another program writing the same file.
        IniFile(path).IniWrite("Flags", "RemindSU", "Yes");
        // peek on the first object rereads the changed file instead of giving its own "N".
        QCOMPARE(ini.peek("Flags", "RemindSU"), QString("Yes"));
    }

    void failedWriteIsReported()
    {
        // The folder is missing, so the save fails and lastError says so.
        IniFile ini(file("no-such-folder/Helmbk.ini"));
        ini.IniWrite("Flags", "AppCheck", "Y");
        QVERIFY(!ini.lastError().isEmpty());
        // Kept for the session, and saved with the next write once the folder is there.
        QCOMPARE(ini.IniRead("Flags", "AppCheck", "N"), QString("Y"));
        QVERIFY(QDir().mkpath(file("no-such-folder")));
        // Once the folder exists, the next write saves every key held, AppCheck included, and
        // clears lastError.
        ini.IniWrite("Flags", "RemindSU", "N");
        QVERIFY(ini.lastError().isEmpty());
        QCOMPARE(IniFile(file("no-such-folder/Helmbk.ini")).peek("Flags", "AppCheck"),
                 QString("Y"));
    }

    // A full disk (here a file-size limit) leaves the settings file as it was, and says why.
    void fullDiskKeepsTheFile()
    {
        const QString path = file("Helmbk.ini");
        IniFile ini(path);
        ini.IniWrite("Paths", "DBPath", "/home/pat/Boat.mdb");
        const QByteArray before = test::readFile(path);
        QString told;
        // The handler keeps the latest message so that the reason can be checked.
        ini.setProblemHandler([&told](const QString& text) { told = text; });
        {
            ignoreFileSizeLimitSignal();
            rlimit old;
            getrlimit(RLIMIT_FSIZE, &old);
            rlimit limit = old;
            // The limit is the file's current size, so any save that makes the file longer fails.
            limit.rlim_cur = rlim_t(before.size());
            setrlimit(RLIMIT_FSIZE, &limit);
            // A 200-character value makes the file longer than the limit.
            ini.IniWrite("Paths", "picDocPath", QString(200, u'p'));
            // The limit is restored before the checks, so a failed check does not leave it set.
            setrlimit(RLIMIT_FSIZE, &old);
        }
        QCOMPARE(test::readFile(path), before);
        // "File too large" is the system's text for EFBIG, the error a write over the limit gets.
        QVERIFY2(told.contains("File too large"), qPrintable(told));
        // Saves go through a hidden temporary file beside the settings file; none may be left
        // after the failure.
        QVERIFY(QDir(file("")).entryList({".Helmbk.ini.*"}, QDir::Files | QDir::Hidden).isEmpty());
        // Kept and saved once the disk has room again.
        ini.IniWrite("Flags", "AppCheck", "N");
        QCOMPARE(IniFile(path).peek("Paths", "picDocPath"), QString(200, u'p'));
    }

    // A write killed at its flush to the disk or at its rename leaves the old file whole; what
    // it left behind is removed by the next start. Killed by strace at the exact system call.
    void killedWriteLeavesTheOldFile_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("at the flush") << "fsync";
        QTest::newRow("at the rename") << "rename";
    }
    void killedWriteLeavesTheOldFile()
    {
        QFETCH(QString, call);
        if (QStandardPaths::findExecutable("strace").isEmpty())
            QSKIP("strace is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath("Helmbk.ini");
        IniFile(path).IniWrite("Paths", "DBPath", "/home/pat/Old.mdb");
        const QByteArray before = test::readFile(path);
        QProcess writer;
        // -f follows child processes, -o /dev/null throws the trace away, and the inject rule
        // sends SIGKILL at the first call of the chosen kind.
        writer.start("strace", {"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + call, "-e",
                                "inject=" + call + ":signal=KILL:when=1",
                                QStringLiteral(HB_SETTINGSWRITER), path, "/home/pat/New.mdb"});
        QVERIFY(writer.waitForFinished(30000));
        // strace ends as its traced program did: killed.
        if (writer.exitStatus() != QProcess::CrashExit && writer.exitCode() != 128 + 9)
            QSKIP("strace cannot trace here");
        // The old file is still byte for byte what it was.
        QCOMPARE(test::readFile(path), before);
        // The killed write leaves exactly one temporary file under the hidden helmbook- prefix.
        QCOMPARE(QDir(dir.path())
                     .entryList({".Helmbk.ini.helmbook-*"}, QDir::Files | QDir::Hidden)
                     .size(),
                 1);
        // The start-up clean-up removes that one temporary file and reports the count.
        QCOMPARE(removeStaleTemporaries(dir.path()), 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Helmbk.ini"});
        // Run again without strace, the same write now goes through.
        QProcess again;
        again.start(QStringLiteral(HB_SETTINGSWRITER), {path, "/home/pat/New.mdb"});
        QVERIFY(again.waitForFinished(30000));
        QCOMPARE(IniFile(path).peek("Paths", "DBPath"), QString("/home/pat/New.mdb"));
    }

    void problemsAreToldOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("told"); // what the one message must name
        // Each row names what the single message must contain; in the damaged case the file names
        // appear in quotes.
        QTest::newRow("folder gone") << "gone" << QStringList{"cannot be saved", "Helmbk.ini"};
        QTest::newRow("folder is a file")
            << "file" << QStringList{"cannot be saved", "Helmbk.ini", "Not a directory"};
        QTest::newRow("settings file cannot be read")
            << "unreadable" << QStringList{"cannot be read", "Helmbk.ini"};
        QTest::newRow("damaged file moved aside")
            << "damaged" << QStringList{"moved aside", "Helmbk.ini\"", "Helmbk.ini.damaged\""};
    }
    void problemsAreToldOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, told);
        QTemporaryDir dir;
        QString folder = dir.filePath("data");
        if (kind == "file") {
            // A plain file where the folder should be makes every save fail with ENOTDIR.
            test::writeFile(folder, "not a folder");
        } else if (kind != "gone") {
            QVERIFY(QDir().mkpath(folder));
        }
        const QString path = folder + "/Helmbk.ini";
        if (kind == "unreadable")
            QVERIFY(QDir().mkpath(path)); // a folder under the file's name
        if (kind == "damaged")
            test::writeFile(path, QByteArray("\0\1garbage", 9));
        IniFile ini(path);
        QStringList messages;
        // Read before anyone listens: told as soon as a handler is set.
        QCOMPARE(ini.IniRead("Backup", "runCount", "0"), QString("0"));
        ini.setProblemHandler([&](const QString& text) { messages << text; });
        // Three writes, each meeting the same problem, still give only one message.
        for (int i = 1; i <= 3; ++i)
            ini.IniWrite("Backup", "runCount", QString::number(i));
        QCOMPARE(messages.size(), 1);
        for (const QString& part : told)
            QVERIFY2(messages.front().contains(part), qPrintable(messages.front()));
        // The value is kept in memory even while saves fail.
        QCOMPARE(ini.peek("Backup", "runCount"), QString("3"));
        if (kind != "gone")
            return;
        // Saved again, then lost again: a new problem is told again.
        QVERIFY(QDir().mkpath(folder));
        // This save succeeds, so the earlier problem is over.
        ini.IniWrite("Backup", "runCount", "4");
        QVERIFY(ini.lastError().isEmpty());
        QVERIFY(QDir(folder).removeRecursively());
        // Both writes fail again; as a new problem this adds one more message, not two.
        ini.IniWrite("Backup", "runCount", "5");
        ini.IniWrite("Backup", "runCount", "6");
        QCOMPARE(messages.size(), 2);
    }

    void homeFolder_data()
    {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("home");
        const QString existing = test::home().path();
        // HOME is used when it names an existing folder other than the root. A set HOME that names
        // no folder gives no home, even when the account's home exists. With HOME unset, the
        // account's home is used under the same rules.
        QTest::newRow("HOME set") << existing << "/home/skipper" << existing;
        QTest::newRow("HOME names no folder") << "/nonexistent" << existing << "";
        QTest::newRow("HOME unset: the account's") << "" << existing << existing;
        QTest::newRow("HOME unset, account home missing") << ""
                                                          << "/nonexistent"
                                                          << "";
        QTest::newRow("HOME unset, no account home") << ""
                                                     << ""
                                                     << "";
        QTest::newRow("HOME is the root") << "/" << existing << "";
        QTest::newRow("account home is the root") << ""
                                                  << "/"
                                                  << "";
    }
    void homeFolder()
    {
        QFETCH(QString, environment);
        QFETCH(QString, account);
        QFETCH(QString, home);
        QCOMPARE(hb::homeFolder(environment, account), home);
    }

    void noHomeFolder()
    {
        // Without HOME the account's home folder is taken; with no home at all the documents
        // folder is missing, never "/Documents".
        const QByteArray saved = qgetenv("HOME");
        // With HOME unset, the no-argument dataFolder finds no documents folder and throws.
        qunsetenv("HOME");
        try {
            hb::dataFolder();
            QFAIL("a data folder without a home folder");
        } catch (const SettingsError& e) {
            QCOMPARE(e.text(), QString("Could not find MyDocuments folder location."));
        }
        // Whether the account's home folder exists decides the outcome: settleHomeFolder reports
        // success and sets HOME to that folder only if it exists.
        const bool accountHasHome = QFileInfo(accountHomeFolder()).isDir();
        QCOMPARE(settleHomeFolder(), accountHasHome);
        QCOMPARE(qEnvironmentVariable("HOME"), accountHasHome ? accountHomeFolder() : QString());
        // HOME is restored for the slots that follow.
        qputenv("HOME", saved);
    }

    void dataFolder()
    {
        // The data folder is the documents folder, then a fixed vendor folder, then the program's
        // base name.
        QCOMPARE(hb::dataFolder("/home/skipper/Documents", "/usr/bin/helmbook"),
                 QString("/home/skipper/Documents/Kelvane Software/helmbook"));
        // A trailing slash on the documents folder gives no doubled slash, and the .exe suffix is
        // dropped.
        QCOMPARE(hb::dataFolder("/home/skipper/Documents/", "/opt/hb/Helmbk.exe"),
                 QString("/home/skipper/Documents/Kelvane Software/Helmbk"));
        // Everything from the first dot on is cut from the name.
        QCOMPARE(programBaseName("/opt/hb/helmbook.bin.old"), QString("helmbook"));
        try {
            // An empty documents folder throws with the same text as a missing home.
            hb::dataFolder("", "/usr/bin/helmbook");
            QFAIL("no error without a documents folder");
        } catch (const SettingsError& e) {
            QCOMPARE(e.text(), QString("Could not find MyDocuments folder location."));
        }
        // Without arguments, the test home's documents folder and this test program's own name are
        // used.
        QCOMPARE(hb::dataFolder(), test::home().documents() + "/Kelvane Software/tst_inifile");
    }
};

HB_TEST_MAIN(IniFileTest)
#include "tst_inifile.moc"
