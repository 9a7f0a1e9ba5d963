// HBReminders: started at log-in by the autostart entry "Reminders at Startup.." writes. It
// reads the log Helmbook's settings name (never writing it or the settings) and, when anything
// is due, shows one desktop notification listing it, then ends. Silent, with exit code 0, when
// nothing is due, there is no log, or no notification service is on the session bus.
//
// A click on the notification opens Helmbook from the same folder. Notification services send
// the click to the connection that showed the notification, so when the service takes actions
// the notification is shown by a detached copy, "HBReminders --notify", which reads what is due
// again, shows it and waits (at most 12 hours) for the click or for the notification to close;
// the program started at log-in ends at once.

#include "reminders/DesktopNotifications.h"
#include "reminders/DueNow.h"
#include "settings/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace {

bool markup(const QDBusConnection& bus)
{
    return hb::DesktopNotifications(bus).capabilities().contains(QStringLiteral("body-markup"));
}

} // namespace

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

    if (QCoreApplication::arguments().contains(QStringLiteral("--notify"))) {
        const QStringList due = hb::dueInConfiguredLog(helmbook, QDateTime::currentDateTime());
        if (due.isEmpty())
            return 0;
        return hb::notifyAndFollow(bus, hb::notificationText(due, markup(bus)), helmbook, 12h);
    }

    hb::DesktopNotifications notifications(bus);
    if (!notifications.available())
        return 0;
    const QStringList due = hb::dueInConfiguredLog(helmbook, QDateTime::currentDateTime());
    if (due.isEmpty())
        return 0;
    const QStringList can = notifications.capabilities();
    if (can.contains(QStringLiteral("actions"))) {
        // The copy holds none of this program's input and output open: whoever started it sees
        // it end at once.
        QProcess copy;
        copy.setProgram(QCoreApplication::applicationFilePath());
        copy.setArguments({QStringLiteral("--notify")});
        copy.setStandardInputFile(QProcess::nullDevice());
        copy.setStandardOutputFile(QProcess::nullDevice());
        copy.setStandardErrorFile(QProcess::nullDevice());
        copy.startDetached();
        return 0;
    }
    notifications.notify(hb::notificationText(due, can.contains(QStringLiteral("body-markup"))),
                         false);
    return 0;
}
