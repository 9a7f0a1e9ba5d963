#pragma once

// A desktop notification service on a session bus of its own, for trying HBReminders without
// the desktop's: the bus daemon is started with a configuration of its own and ended with the
// object; the service records every notification it is asked to show.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace hb::test {

class FakeNotifications : public QDBusVirtualObject
{
public:
    struct Shown
    {
        QString app;
        QString summary;
        QString body;
        QStringList actions;
        qint64 atNs = 0; // when it came, on `clock`
    };
    QStringList caps{QStringLiteral("body")};
    std::vector<Shown> shown;
    QElapsedTimer clock;
    // Called with each Notify call once it is answered, and the id it was given.
    std::function<void(const QDBusMessage&, uint)> onNotify;

    FakeNotifications() { clock.start(); }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        const QString member = message.member();
        if (member == QLatin1String("GetCapabilities"))
            return bus.send(message.createReply(QVariant(caps)));
        if (member == QLatin1String("Notify")) {
            const QList<QVariant> a = message.arguments();
            shown.push_back({a.value(0).toString(), a.value(3).toString(), a.value(4).toString(),
                             a.value(5).toStringList(), clock.nsecsElapsed()});
            const uint id = uint(40 + shown.size());
            const bool sent = bus.send(message.createReply(QVariant::fromValue(id)));
            if (onNotify)
                onNotify(message, id);
            return sent;
        }
        if (member == QLatin1String("CloseNotification"))
            return bus.send(message.createReply());
        return false;
    }
};

struct PrivateBus
{
    QTemporaryDir dir;
    QProcess daemon;
    QString address;
    static constexpr const char* Connection = "hb-fake-notifications";

    PrivateBus()
    {
        const QString config = dir.filePath(QStringLiteral("session.conf"));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("the bus configuration could not be written");
        f.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                "<busconfig><type>session</type><listen>unix:path=" +
                dir.filePath(QStringLiteral("bus")).toUtf8() +
                "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow "
                "send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow "
                "own=\"*\"/></policy></busconfig>\n");
        f.close();
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                      QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted() || !daemon.waitForReadyRead(5000))
            qFatal("dbus-daemon did not start");
        address = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(QLatin1String(Connection));
        daemon.kill();
        daemon.waitForFinished();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Puts the fake service on the bus; its calls are answered while the caller's event loop
    // runs.
    QDBusConnection serve(FakeNotifications& fake)
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, QLatin1String(Connection));
        if (!bus.registerService(QStringLiteral("org.freedesktop.Notifications")) ||
            !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &fake))
            qFatal("the fake notification service could not be registered");
        return bus;
    }
};

} // namespace hb::test
