#include "logdb/LogError.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <sys/statvfs.h>

namespace hb {

namespace {

// Why a log file could not be written. The engine reports only "disk I/O error" (its idea of
// the system's error number is often that of a later call), so the usual causes are looked at
// directly: the process's file-size limit and the room left on the log's disk.
QString writeFailureReason(const QString& path, int systemError, const QString& engine)
{
    if (!path.isEmpty()) {
        const QFileInfo file(path);
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
            qint64(limit.rlim_cur) <= file.size() + (1 << 20))
            return QString::fromLocal8Bit(std::strerror(EFBIG));
        struct statvfs disk
        {
        };
        if (::statvfs(QFile::encodeName(file.absolutePath()).constData(), &disk) == 0 &&
            quint64(disk.f_bavail) * disk.f_frsize < (1u << 20))
            return QString::fromLocal8Bit(std::strerror(ENOSPC));
    }
    if (systemError != 0)
        return QString::fromLocal8Bit(std::strerror(systemError));
    return engine;
}

} // namespace

LogError LogError::fromText(const QString& text, const QString& path, int systemError)
{
    // The engine's own words for a write that failed.
    if (text != QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR)) &&
        text != QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)))
        return LogError(text);
    const QString reason = writeFailureReason(path, systemError, text);
    return LogError(QStringLiteral("The log could not be updated (%1). It is kept as it was: "
                                   "what was being saved is still there to save again once the "
                                   "disk has room.")
                        .arg(reason),
                    Kind::CannotWrite, reason);
}

LogError LogError::fromEngine(sqlite3* db, const QString& fallbackText)
{
    if (!db)
        return fromText(fallbackText, {});
    const int code = sqlite3_extended_errcode(db) & 0xff;
    QString text = fallbackText.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db)) : fallbackText;
    // The code may already have been reset by the caller's driver; its message stays.
    if (code == SQLITE_IOERR || code == SQLITE_FULL)
        text = QString::fromUtf8(sqlite3_errstr(code));
    const char* name = sqlite3_db_filename(db, "main");
    return fromText(text, name ? QString::fromUtf8(name) : QString(), sqlite3_system_errno(db));
}

} // namespace hb
