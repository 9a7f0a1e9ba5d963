#pragma once

#include "reminders/NotificationText.h"

#include <QDBusConnection>

#include <chrono>
#include <optional>

namespace hb {

// The freedesktop notification service on the session bus.
inline constexpr char NotificationService[] = "org.freedesktop.Notifications";
inline constexpr char NotificationPath[] = "/org/freedesktop/Notifications";
inline constexpr char NotificationInterface[] = "org.freedesktop.Notifications";
// The action a click on the notification itself invokes.
inline constexpr char DefaultAction[] = "default";

class DesktopNotifications
{
public:
    explicit DesktopNotifications(QDBusConnection bus);

    // Whether a notification service runs on the bus, or the bus can start one.
    bool available();
    // What the service can do ("actions", "body-markup", ...); none when it does not answer.
    QStringList capabilities();
    // Shows one notification from "Helmbook"; `openAction` adds the "default" action (a click
    // opens Helmbook). The notification's id, or none when the service refused or did not
    // answer in time.
    std::optional<uint> notify(const NotificationText& text, bool openAction);

private:
    QDBusConnection m_bus;
};

// Shows the notification with the "default" action and waits for what becomes of it: a click
// starts `program`; the notification closing, the service leaving the bus, the session bus
// going away or `limit` passing ends the wait. Servers send the notification's signals to the
// connection that sent it, so the process that shows it is the one that waits. Returns the
// process's exit code: 0, or 1 when `program` could not be started.
int notifyAndFollow(QDBusConnection bus, const NotificationText& text, const QString& program,
                    std::chrono::milliseconds limit);

} // namespace hb
