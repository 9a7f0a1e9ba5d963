/*
 * Checks automatic backups of a log into a backup folder: how copies are named and rotated, how a
 * failed copy leaves the folder unchanged, the warning about old backups outside the log's own
 * folder, and the settings round trip. The Folders helper builds a temporary tree with a 64 KiB
 * log and an empty target, and hands out AutoBackupSettings pointing at that target. Each test
 * passes makeAutoBackup a fixed moment, so copy names are known in advance.
 */
#include "common/FileCopy.h"
#include "settings/AutoBackup.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

using namespace hb;

namespace {

// A fixed moment lets the date and HHMM parts of each copy's name be written out in the expected
// names.
const QDateTime Now(QDate(2026, 12, 13), QTime(20, 30));

struct Folders
{
    QTemporaryDir dir;
    QString log = dir.filePath("logs/Vezeriz.mdb");
    QString target = dir.filePath("usb");
    Folders()
    {
        QDir(dir.path()).mkpath("logs");
        QDir(dir.path()).mkpath("usb");
        QFile f(log);
        f.open(QIODevice::WriteOnly);
        // This is 64 KiB of filler: every copy must match this size, and it is larger than the 16
        // KiB file-size limit set in failures, so that copy breaks off partway.
        f.write(QByteArray(64 * 1024, 'L'));
    }
    AutoBackupSettings settings(int keep = 3) const
    {
        AutoBackupSettings s;
        s.on = true;
        s.folder = target;
        s.keep = keep;
        return s;
    }
    // The list is sorted by name, so the expected list below is in name order.
    QStringList copies() const { return QDir(target).entryList(QDir::Files, QDir::Name); }
};

} // namespace

class AutoBackupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each closing adds a copy named after the log and the moment; the oldest beyond the number
    // kept go, other files and other logs' copies stay. Two closings in a minute both count.
    void rotation()
    {
        Folders f;
        // This copy belongs to another log, and rotation must leave it alone.
        QFile other(f.target + "/Other auto 2020-01-01 1200.mdb");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        // Five closings on five days with three kept: after them only days 2, 3 and 4, counted
        // from Now, remain.
        for (int i = 0; i < 5; ++i) {
            const AutoBackupResult r = makeAutoBackup(f.settings(), f.log, Now.addDays(i));
            QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
            QCOMPARE(QFile(r.path).size(), 64 * 1024);
        }
        // A sixth closing in the same minute as the fifth gets a "-2" name; keeping three then
        // drops day 2, leaving day 3, day 4 and day 4's second copy.
        const AutoBackupResult again = makeAutoBackup(f.settings(), f.log, Now.addDays(4));
        QCOMPARE(again.path, f.target + "/Vezeriz auto 2026-12-17 2030-2.mdb");
        QCOMPARE(f.copies(),
                 QStringList({"Other auto 2020-01-01 1200.mdb", "Vezeriz auto 2026-12-16 2030.mdb",
                              "Vezeriz auto 2026-12-17 2030-2.mdb",
                              "Vezeriz auto 2026-12-17 2030.mdb"}));
    }

    // A missing folder or a disk that takes no more leaves the folder as it was, with the
    // reason; a planted link under the copy's name is never written through.
    void failures()
    {
        Folders f;
        AutoBackupSettings gone = f.settings();
        gone.folder = f.dir.filePath("unplugged");
        QVERIFY(makeAutoBackup(gone, f.log, Now).error.startsWith("The backup folder"));

        // Going over RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; this call
        // comes first so that the limit shows up as a failed write instead.
        ignoreFileSizeLimitSignal();
        rlimit was{};
        getrlimit(RLIMIT_FSIZE, &was);
        rlimit small = was;
        small.rlim_cur = 16 * 1024;
        // The current limit drops to 16 KiB, below the 64 KiB log.
        setrlimit(RLIMIT_FSIZE, &small);
        const AutoBackupResult full = makeAutoBackup(f.settings(), f.log, Now);
        // The old limit is restored before any check, so the rest of the test writes freely.
        setrlimit(RLIMIT_FSIZE, &was);
        QVERIFY(full.error.startsWith("The log could not be copied to"));
        QVERIFY(full.path.isEmpty());
        // Nothing of the failed copy is left in the folder.
        QVERIFY(f.copies().isEmpty());

        const QString victim = f.dir.filePath("victim");
        QFile(victim).open(QIODevice::WriteOnly);
        // A link to another file sits under the exact name the next copy would take; the copy must
        // go to the "-2" name, and the linked file must stay empty.
        QVERIFY(QFile::link(victim, autoBackupName(f.target, f.log, Now)));
        const AutoBackupResult r = makeAutoBackup(f.settings(), f.log, Now);
        QVERIFY(r.error.isEmpty());
        QVERIFY(r.path.endsWith("-2.mdb"));
        QCOMPARE(QFile(victim).size(), 0);
    }

    // The warning about old copies looks outside the log's own folder only, at this log's
    // automatic and "Backup Log.." copies.
    void staleWarning()
    {
        Folders f;
        QCOMPARE(staleBackupWarning(f.log, newestBackupOutside(f.log, {f.target}), Now, 14),
                 QString("There is no backup of Vezeriz outside its own folder."));
        QFile inOwn(f.dir.filePath("logs/VezerizBU12012026.mdb"));
        QVERIFY(inOwn.open(QIODevice::WriteOnly));
        inOwn.close();
        // The copy in the log's own folder does not count, even when that folder is among those
        // searched.
        QVERIFY(!newestBackupOutside(f.log, {f.dir.filePath("logs"), f.target}));
        QFile manual(f.target + "/VezerizBU11012026.mdb");
        QVERIFY(manual.open(QIODevice::WriteOnly));
        manual.close();
        // The manual copy is made 20 days old by setting its modification time.
        const QDateTime made = QDateTime::currentDateTime().addDays(-20);
        QVERIFY(manual.open(QIODevice::ReadWrite));
        QVERIFY(manual.setFileTime(made, QFileDevice::FileModificationTime));
        manual.close();
        const auto newest = newestBackupOutside(f.log, {f.target});
        QVERIFY(newest);
        QCOMPARE(staleBackupWarning(f.log, newest, made.addDays(20), 14),
                 QString("The newest backup of Vezeriz outside its own folder is 20 days old."));
        // At 10 days the 14-day limit is not reached, so there is no warning.
        QVERIFY(staleBackupWarning(f.log, newest, made.addDays(10), 14).isEmpty());
        // With a limit of 0, even a missing backup gives no warning.
        QVERIFY(staleBackupWarning(f.log, std::nullopt, Now, 0).isEmpty());
    }

    void settingsRoundTrip()
    {
        QTemporaryDir dir;
        IniFile ini(dir.filePath("Helmbk.ini"));
        // A fresh settings file reads as the default-constructed settings.
        QCOMPARE(AutoBackupSettings::read(ini), AutoBackupSettings{});
        AutoBackupSettings s{true, "/media/usb", 5, 30};
        s.write(ini);
        QCOMPARE(AutoBackupSettings::read(ini), s);
        // An oversized keep count reads back as 100.
        ini.IniWrite("AutoBackup", "Keep", "5000");
        QCOMPARE(AutoBackupSettings::read(ini).keep, 100);
    }
};

QTEST_GUILESS_MAIN(AutoBackupTest)
#include "tst_autobackup.moc"
