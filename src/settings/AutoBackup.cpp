/*
 * Makes and prunes the automatic copies of a log, finds the newest copy kept outside the log's
 * folder, and keeps these settings and the last failure in the settings file's "AutoBackup"
 * section. makeAutoBackup names the copy with autoBackupName and copies the log through
 * copyFileIfAbsent. It then lists this log's copies with autoCopies and removes the first ones
 * beyond keep. newestBackupOutside reuses autoCopies together with the manual-copy pattern, and
 * staleBackupWarning turns its answer into text.
 */
#include "settings/AutoBackup.h"

#include "common/FileCopy.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace hb {

namespace {

const QString Section = QStringLiteral("AutoBackup");
const QString StampFormat = QStringLiteral("yyyy-MM-dd HHmm");

// completeBaseName drops only the last suffix: "Boat.main.mdb" gives "Boat.main".
QString logName(const QString& logPath)
{
    return QFileInfo(logPath).completeBaseName();
}

// This log's automatic copies in `folder`, oldest first.
QStringList autoCopies(const QString& folder, const QString& logPath)
{
    // The log name is escaped so that dots or brackets in it match literally; the optional "-n"
    // also catches the numbered copies made within the same minute.
    const QRegularExpression name(
        QLatin1Char('^') + QRegularExpression::escape(logName(logPath)) +
        QStringLiteral(" auto \\d{4}-\\d{2}-\\d{2} \\d{4}(-\\d+)?\\.mdb$"));
    QStringList copies;
    // QDir::Name sorts the entries by file name; the stamp's fixed-width fields make that follow
    // the minute the copy was made.
    for (const QFileInfo& f :
         QDir(folder).entryInfoList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name)) {
        if (name.match(f.fileName()).hasMatch())
            copies << f.filePath();
    }
    return copies;
}

// Text that is not an integer gives fallback, and an integer is clamped: "250" with 1 to 100 gives
// 100, and "abc" gives fallback.
int bounded(const QString& text, int low, int high, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::clamp(v, low, high) : fallback;
}

} // namespace

AutoBackupSettings AutoBackupSettings::read(IniFile& settings)
{
    AutoBackupSettings s;
    // Only "True", in any case, turns the backup on; IniRead writes "False" back when the key is
    // empty.
    s.on = settings.IniRead(Section, QStringLiteral("On"), QStringLiteral("False"))
               .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    s.folder = settings.IniRead(Section, QStringLiteral("Folder"), QString()).trimmed();
    // A missing Keep reads as an empty default, which bounded turns into DefaultKeep.
    s.keep =
        bounded(settings.IniRead(Section, QStringLiteral("Keep"), QString()), 1, 100, DefaultKeep);
    s.warnDays = bounded(settings.IniRead(Section, QStringLiteral("WarnDays"), QString()), 0, 365,
                         DefaultWarnDays);
    return s;
}

void AutoBackupSettings::write(IniFile& settings) const
{
    // While the batch is open, IniWrite only marks the file dirty, so the four keys are saved
    // together.
    const IniFile::Batch batch(settings);
    settings.IniWrite(Section, QStringLiteral("On"),
                      on ? QStringLiteral("True") : QStringLiteral("False"));
    settings.IniWrite(Section, QStringLiteral("Folder"), folder);
    settings.IniWrite(Section, QStringLiteral("Keep"), QString::number(keep));
    settings.IniWrite(Section, QStringLiteral("WarnDays"), QString::number(warnDays));
}

QString autoBackupName(const QString& folder, const QString& logPath, const QDateTime& at)
{
    return QDir(folder).filePath(logName(logPath) + QStringLiteral(" auto ") +
                                 at.toString(StampFormat) + QStringLiteral(".mdb"));
}

AutoBackupResult makeAutoBackup(const AutoBackupSettings& settings, const QString& logPath,
                                const QDateTime& now)
{
    AutoBackupResult r;
    if (settings.folder.isEmpty()) {
        r.error = QStringLiteral("No folder is chosen for the automatic backup.");
        return r;
    }
    const QFileInfo folder(settings.folder);
    if (!folder.isDir()) {
        r.error = QStringLiteral("The backup folder %1 is not there (is the drive connected?).")
                      .arg(QDir::toNativeSeparators(settings.folder));
        return r;
    }
    // Absolute paths are compared, so a log lying in the backup folder under the very name the
    // copy would take is caught before it is copied onto itself.
    if (QFileInfo(logPath).absoluteFilePath() ==
        QFileInfo(autoBackupName(settings.folder, logPath, now)).absoluteFilePath()) {
        r.error = QStringLiteral("The log cannot be its own backup.");
        return r;
    }
    // Two closings in one minute: the second copy takes a number.
    QString target = autoBackupName(settings.folder, logPath, now);
    // When "<name> auto <stamp>.mdb" exists, "<stamp>-2.mdb" is tried, then "-3" and so on;
    // isSymLink also catches a dangling link, for which exists() is false.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = autoBackupName(settings.folder, logPath, now).chopped(4) + u'-' +
                 QString::number(n) + QStringLiteral(".mdb");
    // Any text the copy returns is the reason; nothing is pruned then.
    if (const QString error = copyFileIfAbsent(logPath, target); !error.isEmpty()) {
        r.error = QStringLiteral("The log could not be copied to %1: %2")
                      .arg(QDir::toNativeSeparators(settings.folder), error);
        return r;
    }
    r.path = target;
    QStringList copies = autoCopies(settings.folder, logPath);
    // The new copy is never deleted, but it is still taken off the list so the count goes down; a
    // removal that fails is simply left out of removed.
    while (copies.size() > settings.keep) {
        const QString oldest = copies.takeFirst();
        if (oldest != target && QFile::remove(oldest))
            r.removed << oldest;
    }
    return r;
}

std::optional<QDateTime> newestBackupOutside(const QString& logPath, const QStringList& folders)
{
    const QString own = QFileInfo(logPath).absolutePath();
    // "Backup Log.." names its copies after the log's name up to its first dot.
    const QRegularExpression manual(QLatin1Char('^') +
                                    QRegularExpression::escape(QFileInfo(logPath).baseName()) +
                                    QStringLiteral("BU\\d{8}\\.mdb$"));
    std::optional<QDateTime> newest;
    for (const QString& folder : folders) {
        // Empty entries are skipped, and so is the log's own folder, compared by absolute path.
        if (folder.trimmed().isEmpty() || QFileInfo(folder).absoluteFilePath() == own)
            continue;
        QStringList copies = autoCopies(folder, logPath);
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files)) {
            if (manual.match(f.fileName()).hasMatch())
                copies << f.filePath();
        }
        for (const QString& c : copies) {
            // The file's modification time is used, not the stamp in its name.
            const QDateTime at = QFileInfo(c).lastModified();
            if (!newest || at > *newest)
                newest = at;
        }
    }
    return newest;
}

QString staleBackupWarning(const QString& logPath, const std::optional<QDateTime>& newest,
                           const QDateTime& now, int warnDays)
{
    // A warnDays of zero or less turns the warning off.
    if (warnDays <= 0)
        return {};
    const QString name = logName(logPath);
    if (!newest)
        return QStringLiteral("There is no backup of %1 outside its own folder.").arg(name);
    // With a warnDays of 14, a copy 14 days old gives no warning, and one 15 days old does.
    const qint64 days = newest->daysTo(now);
    if (days <= warnDays)
        return {};
    return QStringLiteral("The newest backup of %1 outside its own folder is %2 days old.")
        .arg(name)
        .arg(days);
}

// Kept under the key "LastError", which lastAutoBackupError reads back.
void rememberAutoBackupError(IniFile& settings, const QString& error)
{
    settings.IniWrite(Section, QStringLiteral("LastError"), error);
}

QString lastAutoBackupError(IniFile& settings)
{
    return settings.IniRead(Section, QStringLiteral("LastError"), QString());
}

} // namespace hb
