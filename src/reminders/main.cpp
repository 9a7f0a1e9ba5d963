// HBReminders: started at log-in by the autostart entry "Reminders at Startup.." writes. It
// reads the log Helmbook's settings name (never writing it or the settings) and, when anything
// is due, shows one desktop notification listing it, then ends. When the notification service
// takes actions, a detached copy started as "HBReminders --follow <id>" waits (at most 12 hours)
// for a click on the notification, which starts Helmbook from the same folder, or for it to
// close. Silent, with exit code 0, when nothing is due, there is no log, or no notification
// service is on the session bus.

#include "reminders/DesktopNotifications.h"
#include "reminders/DueNow.h"
#include "settings/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

int main(int argc, char** argv)
{
    using namespace std::chrono_literals;
    hb::settleHomeFolder();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("HBReminders"));
    const QString helmbook =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("helmbook"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return 0;

    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--follow")) {
        bool ok = false;
        const uint id = args.at(2).toUInt(&ok);
        return ok ? hb::followNotification(bus, id, helmbook, 12h) : 2;
    }

    hb::DesktopNotifications notifications(bus);
    if (!notifications.available())
        return 0;
    const QStringList due = hb::dueInConfiguredLog(helmbook, QDateTime::currentDateTime());
    if (due.isEmpty())
        return 0;
    const QStringList can = notifications.capabilities();
    const bool actions = can.contains(QStringLiteral("actions"));
    const std::optional<uint> id = notifications.notify(
        hb::notificationText(due, can.contains(QStringLiteral("body-markup"))), actions);
    if (id && actions)
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--follow"), QString::number(*id)});
    return 0;
}
