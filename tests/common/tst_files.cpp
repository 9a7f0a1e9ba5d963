#include "common/CheckedFile.h"
#include "common/FileCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace hb;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeRaw(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A limit on the size of files this process writes, as a full disk gives it: writes past it
// fail with "File too large".
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ignoreFileSizeLimitSignal();
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old;
};

QStringList hiddenFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class FilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A write that cannot be finished leaves the old file whole, no temporary file, and the
    // reason; one that can replaces it.
    void checkedFileIsWholeOrNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Helmbk.ini");
        writeRaw(path, "[Paths]\nDBPath=/home/pat/Boat.mdb\n");
        const QByteArray bigger(4096, 'x');
        {
            FileSizeLimit limit(1024);
            QCOMPARE(CheckedFile::writeWhole(path, bigger), QString("File too large"));
        }
        QCOMPARE(readAll(path), QByteArray("[Paths]\nDBPath=/home/pat/Boat.mdb\n"));
        QCOMPARE(hiddenFiles(dir.path()), QStringList{"Helmbk.ini"});

        QCOMPARE(CheckedFile::writeWhole(path, bigger), QString());
        QCOMPARE(readAll(path), bigger);
        QCOMPARE(hiddenFiles(dir.path()), QStringList{"Helmbk.ini"});

        // Dropped unfinished: nothing changes.
        {
            CheckedFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("half");
        }
        QCOMPARE(readAll(path), bigger);
        QCOMPARE(hiddenFiles(dir.path()), QStringList{"Helmbk.ini"});

        // A link under the name is replaced, the file it points to never written.
        const QString elsewhere = dir.filePath("elsewhere");
        writeRaw(elsewhere, "not ours");
        const QString link = dir.filePath("linked.csv");
        QVERIFY(QFile::link(elsewhere, link));
        QCOMPARE(CheckedFile::writeWhole(link, "a,b\r\n"), QString());
        QCOMPARE(readAll(elsewhere), QByteArray("not ours"));
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(readAll(link), QByteArray("a,b\r\n"));
    }

    // Temporary files of Helmbook's naming that nobody holds are removed; one a running write
    // holds, and files of any other naming or kind, stay.
    void staleTemporariesAreRemoved()
    {
        QTemporaryDir dir;
        const QString killed = dir.filePath(".Boat.mdb.helmbook-k1ll3d");
        const QString journal = killed + "-journal";
        const QString oldSettings = dir.filePath("Helmbk.ini.a1b2c3");
        const QString running = dir.filePath(".Boat.mdb.helmbook-w0rk1n");
        const QString foreign = dir.filePath(".Boat.mdb.Xy12Zq"); // rsync's naming
        const QString fifo = dir.filePath(".Boat.pdf.helmbook-f1f0f1");
        for (const QString& p : {killed, journal, oldSettings, running, foreign})
            writeRaw(p, "part");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX), 0);

        QCOMPARE(removeStaleTemporaries(dir.path()), 3);
        QCOMPARE(hiddenFiles(dir.path()),
                 QStringList({".Boat.mdb.Xy12Zq", ".Boat.mdb.helmbook-w0rk1n",
                              ".Boat.pdf.helmbook-f1f0f1"}));
        ::close(held);
        // The next write to the folder finds it free.
        QCOMPARE(CheckedFile::writeWhole(dir.filePath("Boat.csv"), "x"), QString());
        QVERIFY(!QFileInfo::exists(running));
    }

    void regularFiles()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("photo.jpg");
        writeRaw(file, "jpeg");
        const QString link = dir.filePath("link.jpg");
        QVERIFY(QFile::link(file, link));
        const QString fifo = dir.filePath("pipe.jpg");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(isRegularFile(file));
        QVERIFY(isRegularFile(link));
        QVERIFY(!isRegularFile(fifo));
        QVERIFY(!isRegularFile(dir.path()));
        QVERIFY(!isRegularFile(dir.filePath("missing.jpg")));
        // Copying from a FIFO is refused at once instead of waiting for a writer.
        QVERIFY(!copyFileSafely(fifo, dir.filePath("copy.jpg")).isEmpty());
        QVERIFY(!QFileInfo::exists(dir.filePath("copy.jpg")));
    }

    void foldersSayWhyTheyCannotBeMade()
    {
        QTemporaryDir dir;
        writeRaw(dir.filePath("file"), "x");
        QCOMPARE(createFolder(dir.filePath("a/b/c")), QString());
        QVERIFY(QFileInfo(dir.filePath("a/b/c")).isDir());
        QCOMPARE(createFolder(dir.filePath("a/b/c")), QString());
        QVERIFY(createFolder(dir.filePath("file/sub")).contains("Not a directory"));
    }
};

QTEST_GUILESS_MAIN(FilesTest)
#include "tst_files.moc"
