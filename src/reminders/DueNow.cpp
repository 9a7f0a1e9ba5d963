/*
 * Reads what is due from the log that Helmbook's settings name. It finds the data folder, then
 * DBPath in its settings file, then opens the log read-only, then asks three alert sources, each
 * given `now`.
 */
#include "reminders/DueNow.h"

#include "alerts/StartupAlerts.h"
#include "common/Formats.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "logdb/LogFiles.h"
#include "settings/DataFolder.h"
#include "settings/IniFile.h"

#include <QFileInfo>

#include <functional>

namespace hb {

QStringList dueInConfiguredLog(const QString& helmbookFile, const QDateTime& now)
{
    // Any step that finds nothing, or fails, gives an empty list rather than an error.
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
    LogConnection log;
    try {
        log.open(file, LogConnection::Mode::ReadOnly);
    } catch (const LogError&) {
        return {};
    }
    // A log of an older structure that Helmbook has not brought up to date yet may lack what
    // one source reads: the others are still told.
    const Formats formats;
    QStringList due;
    // A LogError from one source drops only that source's items; the others still add theirs, in
    // the order reminders, scheduled maintenance, projects.
    const auto add = [&due](const std::function<QStringList()>& source) {
        try {
            due += source();
        } catch (const LogError&) {
        }
    };
    add([&] { return reminderAlerts(log, now.date(), formats); });
    add([&] { return schedMaintAlerts(log, now, formats); });
    add([&] { return projectAlerts(log, now.date(), formats); });
    return due;
}

} // namespace hb
