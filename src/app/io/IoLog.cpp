/*
 * Locates the Helmbook program installed beside this command line and its data folder, asks that
 * running program which log it holds open, and opens a log for a command only after a fixed series
 * of checks. openLog checks, in order: that the file exists; whether the running program holds the
 * same file; a journal roll-back; the file's kind and read-only flag; and the log's structure
 * version against the shipped structure database. Only then does it open the connection. Every
 * refusal is a Failure of one line naming the path with native separators.
 */
#include "app/io/IoLog.h"

#include "app/SingleInstance.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "logdb/LogFiles.h"
#include "logdb/ProgStruct.h"
#include "logdb/StructureUpdate.h"
#include "settings/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace hb::io {

QString programFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("helmbook"));
}

QString programDataFolder()
{
    // When homeFolder finds no home from HOME, no data folder is given and the result is empty.
    if (homeFolder(qEnvironmentVariable("HOME"), {}).isEmpty())
        return {};
    return dataFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                      programFile());
}

QString logOpenInProgram()
{
    return SingleInstance::askOpenLog(programFile());
}

int programStructureVersion()
{
    const QString progStruct =
        QDir(shippedDataFolder()).filePath(QString::fromLatin1(ProgStructFileName));
    // A LogError from the shipped structure database becomes a Failure naming that file.
    try {
        return currentStructureVersion(progStruct);
    } catch (const LogError& e) {
        throw Failure{QStringLiteral("the program's structure database %1 cannot be read: %2")
                          .arg(QDir::toNativeSeparators(progStruct), e.text())};
    }
}

void openLog(LogConnection& log, const QString& path, Access access, QTextStream& notes)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path))
        throw Failure{QStringLiteral("%1 does not exist.").arg(shown)};
    const QString inProgram = logOpenInProgram();
    // Canonical paths make two spellings of one file, such as a link or a relative path, compare
    // equal. A vanished program log gives an empty canonical path, which never equals that of this
    // existing file.
    const bool open = !inProgram.isEmpty() && QFileInfo(inProgram).canonicalFilePath() ==
                                                  QFileInfo(path).canonicalFilePath();
    if (open && access == Access::Write)
        throw Failure{QStringLiteral("Helmbook has %1 open for writing: close it there (or open "
                                     "another log) and run this again; nothing was changed.")
                          .arg(shown)};
    if (open)
        notes << QStringLiteral("helmbook-io: Helmbook has %1 open for writing; reading what it "
                                "has saved.\n")
                     .arg(shown);

    // A write cut short by a crash is rolled back first, as the program does on opening.
    const QFileInfo file(path);
    // The roll-back is skipped when the running program holds the file, or when the file or its
    // folder is not writable.
    if (!open && file.isWritable() && QFileInfo(file.absolutePath()).isWritable()) {
        if (const QString error = settleJournal(path); !error.isEmpty())
            throw Failure{QStringLiteral("%1 cannot be read: %2.").arg(shown, error)};
    }
    const LogFileCheck check = checkLogFile(path);
    if (check.kind == LogFileCheck::Kind::Missing)
        throw Failure{QStringLiteral("%1 does not exist.").arg(shown)};
    if (check.kind == LogFileCheck::Kind::NotALog)
        throw Failure{QStringLiteral("%1 is not a Helmbook log: %2.").arg(shown, check.reason)};
    if (access == Access::Write && check.readOnly)
        throw Failure{QStringLiteral("%1 may not be written to.").arg(shown)};
    QString error;
    const int version = readLogVersion(path, &error);
    // readLogVersion's reason is added in brackets only when it gave one.
    if (version < 0)
        throw Failure{QStringLiteral("%1 is not a Helmbook log: its structure version cannot be "
                                     "read%2.")
                          .arg(shown, error.isEmpty()
                                          ? QString()
                                          : QStringLiteral(" (") + error + QStringLiteral(")"))};
    const int current = programStructureVersion();
    // Only an exact version match opens. For example, with the program at 8, a log at 9 is refused
    // as newer, and one at 7 must first be updated in the program.
    if (version > current)
        throw Failure{QStringLiteral("%1 was made by a newer Helmbook (structure version %2, this "
                                     "one knows %3).")
                          .arg(shown)
                          .arg(version)
                          .arg(current)};
    if (version < current)
        throw Failure{QStringLiteral("%1 has structure version %2, older than this Helmbook's %3: "
                                     "open it in Helmbook once to bring it up to date.")
                          .arg(shown)
                          .arg(version)
                          .arg(current)};
    try {
        // Read access always opens the connection read-only.
        log.open(path, access == Access::Write ? LogConnection::Mode::ReadWrite
                                               : LogConnection::Mode::ReadOnly);
    } catch (const LogError& e) {
        throw Failure{QStringLiteral("%1 cannot be opened: %2").arg(shown, e.text())};
    }
}

} // namespace hb::io
