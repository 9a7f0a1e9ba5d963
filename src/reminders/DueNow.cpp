#include "reminders/DueNow.h"

#include "alerts/StartupAlerts.h"
#include "common/Formats.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "logdb/LogFiles.h"
#include "settings/DataFolder.h"
#include "settings/IniFile.h"

#include <QFileInfo>

namespace hb {

QStringList dueInConfiguredLog(const QString& helmbookFile, const QDateTime& now)
{
    QString folder;
    try {
        folder = dataFolderOf(helmbookFile);
    } catch (const SettingsError&) {
        return {};
    }
    const QString ini = settingsFilePath(folder);
    if (!QFileInfo(ini).isFile())
        return {};
    IniFile settings(ini);
    const QString path = settings.peek(QStringLiteral("Paths"), QStringLiteral("DBPath")).trimmed();
    if (path.isEmpty())
        return {};
    const QString file = resolvedLogPath(path);
    if (!QFileInfo(file).isFile())
        return {};
    try {
        LogConnection log;
        log.open(file, LogConnection::Mode::ReadOnly);
        return startupAlerts(log, now, Formats());
    } catch (const LogError&) {
        return {};
    }
}

} // namespace hb
