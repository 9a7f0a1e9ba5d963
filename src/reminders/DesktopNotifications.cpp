/*
 * Talks to the freedesktop notification service on the session bus: checks that it runs or can be
 * started, asks its capabilities and shows notifications, each call blocking for at most three
 * seconds. notifyAndFollow also waits for the outcome. Follower hears the service's ActionInvoked
 * and NotificationClosed signals and matches them to the id Notify returned. It starts the program
 * on a click of the default action and quits the event loop that notifyAndFollow runs.
 */
#include "reminders/DesktopNotifications.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QProcess>
#include <QTimer>

namespace hb {

namespace {

// A login must not wait on a service that hangs.
constexpr int CallTimeoutMs = 3000;

QDBusMessage call(const QString& method)
{
    return QDBusMessage::createMethodCall(QLatin1String(NotificationService),
                                          QLatin1String(NotificationPath),
                                          QLatin1String(NotificationInterface), method);
}

// Receives the service's signals about the notification shown.
class Follower : public QObject
{
    Q_OBJECT
public:
    explicit Follower(QString program) : m_program(std::move(program)) {}
    std::optional<uint> id; // none until the service has answered
    int result = 0;

public Q_SLOTS:
    void actionInvoked(uint about, const QString& action)
    {
        // An id that is still empty never equals `about`, so signals that arrive before Notify
        // answers are ignored; other notifications' ids and other actions are ignored too.
        if (about != id || action != QLatin1String(DefaultAction))
            return;
        // The program is started with no arguments and not waited for; a failed start makes the
        // exit code 1.
        if (!QProcess::startDetached(m_program, {}))
            result = 1;
        QCoreApplication::quit();
    }
    void closed(uint about, uint /*reason*/)
    {
        // Closing for any reason (expired, dismissed or closed by a call) ends the wait.
        if (about == id)
            QCoreApplication::quit();
    }

private:
    QString m_program;
};

} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus) : m_bus(std::move(bus)) {}

bool DesktopNotifications::available()
{
    if (!m_bus.isConnected())
        return false;
    QDBusConnectionInterface* names = m_bus.interface();
    if (!names)
        return false;
    const QString service = QLatin1String(NotificationService);
    // A service already on the bus answers at once. Otherwise the bus daemon is asked whether it
    // can start one by activation, and a failed or late answer counts as none.
    if (names->isServiceRegistered(service))
        return true;
    const QDBusReply<QStringList> activatable =
        m_bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                  QStringLiteral("/org/freedesktop/DBus"),
                                                  QStringLiteral("org.freedesktop.DBus"),
                                                  QStringLiteral("ListActivatableNames")),
                   QDBus::Block, CallTimeoutMs);
    return activatable.isValid() && activatable.value().contains(service);
}

QStringList DesktopNotifications::capabilities()
{
    const QDBusReply<QStringList> reply =
        m_bus.call(call(QStringLiteral("GetCapabilities")), QDBus::Block, CallTimeoutMs);
    return reply.isValid() ? reply.value() : QStringList();
}

std::optional<uint> DesktopNotifications::notify(const NotificationText& text, bool openAction)
{
    QDBusMessage message = call(QStringLiteral("Notify"));
    const QStringList actions =
        openAction ? QStringList{QLatin1String(DefaultAction), QStringLiteral("Open Helmbook")}
                   : QStringList();
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("helmbook")},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))}};
    // Notify's arguments, in order: application name; 0, to replace no earlier notification; icon;
    // summary; body; actions as key and label pairs; hints with normal urgency; and -1, which
    // leaves the timeout to the server.
    message << QStringLiteral("Helmbook") << uint(0) << QStringLiteral("helmbook") << text.summary
            << text.body << actions << hints << int(-1);
    const QDBusReply<uint> reply = m_bus.call(message, QDBus::Block, CallTimeoutMs);
    if (!reply.isValid())
        return std::nullopt;
    return reply.value();
}

int notifyAndFollow(QDBusConnection bus, const NotificationText& text, const QString& program,
                    std::chrono::milliseconds limit)
{
    // Listening before the notification is shown, so that no answer about it is missed.
    Follower follower(program);
    const QString service = QLatin1String(NotificationService);
    const QString path = QLatin1String(NotificationPath);
    const QString interface = QLatin1String(NotificationInterface);
    // Both signals must be connected; without them a click could not be followed.
    const bool listening =
        bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), &follower,
                    SLOT(actionInvoked(uint, QString))) &&
        bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), &follower,
                    SLOT(closed(uint, uint)));
    // The session ending (the bus going away) or the service leaving it ends the wait too.
    bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), qApp,
                SLOT(quit()));
    QDBusServiceWatcher gone(service, bus, QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&gone, &QDBusServiceWatcher::serviceUnregistered, qApp,
                     &QCoreApplication::quit);
    // The default action is offered only when its click can be heard.
    follower.id = DesktopNotifications(bus).notify(text, listening);
    // When the notification was refused, got no answer, or cannot be heard, this returns 0 at once
    // without waiting.
    if (!follower.id || !listening)
        return 0;
    QTimer::singleShot(limit, qApp, &QCoreApplication::quit);
    // Runs until the first of the quits connected above: a click, a close, the service leaving,
    // the bus going away, or the limit passing.
    QCoreApplication::exec();
    return follower.result;
}

} // namespace hb

#include "DesktopNotifications.moc"
