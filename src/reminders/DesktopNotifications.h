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

// Waits for what becomes of notification `id`: a click ("default" action) starts `program`;
// the notification closing, the service leaving the bus or `limit` passing ends the wait.
// Returns the program's exit code: 0, or 1 when `program` could not be started.
int followNotification(QDBusConnection bus, uint id, const QString& program,
                       std::chrono::milliseconds limit);

} // namespace hb
