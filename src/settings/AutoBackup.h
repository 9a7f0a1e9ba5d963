#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace hb {

class IniFile;

// The automatic backup made when a log is closed: a copy in a folder the user picked (a USB
// stick, a network share, a synced folder), named after the log and the moment, the last
// `keep` copies kept. Kept in the settings file, section "AutoBackup".
struct AutoBackupSettings
{
    static constexpr int DefaultKeep = 10;
    static constexpr int DefaultWarnDays = 14;

    bool on = false;
    QString folder;
    int keep = DefaultKeep;         // 1 to 100
    int warnDays = DefaultWarnDays; // 0: never warn

    // Missing or garbled values read as their defaults.
    static AutoBackupSettings read(IniFile& settings);
    void write(IniFile& settings) const;
    bool operator==(const AutoBackupSettings&) const = default;
};

// "<log name> auto <yyyy-MM-dd HHmm>.mdb" in `folder`; names sort in time order.
QString autoBackupName(const QString& folder, const QString& logPath, const QDateTime& at);

struct AutoBackupResult
{
    QString path;        // the copy made; empty when none was
    QString error;       // why no copy was made
    QStringList removed; // older copies removed to keep the last `keep`
};

// Copies the log (closed) into the folder through the crash-safe copy (a temporary name, the
// data on the disk, then the rename; a link under the name is replaced, never followed), then
// removes the oldest of this log's automatic copies beyond `keep`. A missing folder, a full
// disk or a copy that cannot be made leaves the folder as it was and gives the reason.
AutoBackupResult makeAutoBackup(const AutoBackupSettings& settings, const QString& logPath,
                                const QDateTime& now);

// When the newest copy of the log outside the log's own folder was made: this log's automatic
// copies and "Backup Log.." copies in the given folders; none when there is none.
std::optional<QDateTime> newestBackupOutside(const QString& logPath, const QStringList& folders);

// The warning when that copy is older than `warnDays` (or there is none): empty when it is not.
QString staleBackupWarning(const QString& logPath, const std::optional<QDateTime>& newest,
                           const QDateTime& now, int warnDays);

// The last automatic backup's failure, kept until one succeeds, so that it is told at the next
// start instead of holding up the closing.
void rememberAutoBackupError(IniFile& settings, const QString& error);
QString lastAutoBackupError(IniFile& settings);

} // namespace hb
