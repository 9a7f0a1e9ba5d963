/*
 * Writes files atomically: data goes to a locked, hidden temporary file beside the target. Only
 * after every write, the fsync and the close succeed is that file renamed over the target and the
 * folder flushed. The first error stays in m_error, so later writes and commit fail with it, and
 * any failure unlinks the temporary. Before each new temporary is made, files of the same naming
 * that no process holds locked are deleted.
 */
#include "common/CheckedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace hb {

namespace {

const QLatin1String TemporaryMark(".helmbook-");

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Flushes the folder's entries, so that a rename survives a power loss; failures are ignored
// (not every file system can).
void syncFolder(const QString& folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool isStale(const QByteArray& path)
{
    struct stat st;
    // lstat does not follow links, so a link, a non-regular file or another user's file is never
    // counted stale.
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
        return false;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    // A write in progress holds the lock; a killed one left none.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

} // namespace

int removeStaleTemporaries(const QString& folder)
{
    const QDir dir(folder);
    int removed = 0;
    const QString sixAny(6, u'?'); // what mkostemp puts in place of "XXXXXX"
    // Hidden is needed because every temporary's name starts with a dot.
    const QStringList names =
        dir.entryList({QStringLiteral(".*") + TemporaryMark + sixAny,
                       QStringLiteral(".*") + TemporaryMark + sixAny + QStringLiteral("-journal"),
                       QStringLiteral("Helmbk.ini.") + sixAny},
                      QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        if (isStale(path) && ::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

QString createFolder(const QString& path)
{
    std::error_code error;
    std::filesystem::create_directories(
        std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    // An error with the folder present anyway, for example one made meanwhile by another process,
    // still counts as success.
    if (error && !QFileInfo(path).isDir())
        return QString::fromLocal8Bit(error.message().c_str());
    return {};
}

int createTemporaryBeside(const QString& target, QByteArray& name, QString& error)
{
    const QFileInfo info(target);
    removeStaleTemporaries(info.absolutePath());
    name = QFile::encodeName(info.absolutePath() + QLatin1String("/.") + info.fileName() +
                             TemporaryMark + QLatin1String("XXXXXX"));
    // mkostemp replaces the trailing XXXXXX in name's buffer in place, so name ends up holding the
    // real path.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = systemError(errno);
        name.clear();
        return -1;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    // A new file gets the permissions any new file of the user gets (mkostemp makes it 0600).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return fd;
}

CheckedFile::CheckedFile(const QString& path, QObject* parent) : QIODevice(parent), m_path(path) {}

CheckedFile::~CheckedFile()
{
    discard();
}

bool CheckedFile::open(OpenMode mode)
{
    // Any ReadOnly bit rejects the call, so ReadWrite is refused as well as ReadOnly; a second
    // open is refused too.
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly)) {
        m_error = QStringLiteral("The file can only be written once, from the start.");
        return false;
    }
    m_error.clear();
    m_fd = createTemporaryBeside(m_path, m_temp, m_error);
    if (m_fd < 0)
        return false;
    // Unbuffered makes each write() reach writeData at once, so errors are latched before commit
    // runs.
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 CheckedFile::readData(char*, qint64)
{
    return -1;
}

qint64 CheckedFile::writeData(const char* data, qint64 size)
{
    // Once an error is latched, every further write fails, so a partly failed stream can never be
    // committed.
    if (m_fd < 0 || !m_error.isEmpty())
        return -1;
    qint64 left = size;
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_error = systemError(errno);
            setErrorString(m_error);
            return -1;
        }
        data += n;
        left -= n;
    }
    return size;
}

bool CheckedFile::commit()
{
    if (m_fd < 0) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("The file was not opened.");
        return false;
    }
    if (m_error.isEmpty() && ::fsync(m_fd) != 0)
        m_error = systemError(errno);
    // The descriptor is closed even after an error, and only the first error text is kept.
    if (::close(m_fd) != 0 && m_error.isEmpty())
        m_error = systemError(errno);
    m_fd = -1;
    QIODevice::close();
    // rename(2) replaces the directory entry: a link under the name is replaced, not followed.
    if (m_error.isEmpty() &&
        ::rename(m_temp.constData(), QFile::encodeName(m_path).constData()) != 0)
        m_error = systemError(errno);
    if (!m_error.isEmpty()) {
        ::unlink(m_temp.constData());
        m_temp.clear();
        setErrorString(m_error);
        return false;
    }
    // Cleared after the rename so that the destructor's discard cannot unlink the file now under
    // the target's name.
    m_temp.clear();
    syncFolder(QFileInfo(m_path).absolutePath());
    return true;
}

// Can be called repeatedly: each step checks its own state and resets it, so the destructor after
// a commit does nothing.
void CheckedFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.isEmpty()) {
        ::unlink(m_temp.constData());
        m_temp.clear();
    }
    if (isOpen())
        QIODevice::close();
}

QString CheckedFile::writeWhole(const QString& path, const QByteArray& data)
{
    CheckedFile file(path);
    if (!file.open(WriteOnly))
        return file.errorText();
    // A short write count, or a failed commit with no recorded text, falls back to a generic
    // message.
    if (file.write(data) != data.size() || !file.commit())
        return file.errorText().isEmpty() ? QStringLiteral("The file could not be written.")
                                          : file.errorText();
    return {};
}

} // namespace hb
