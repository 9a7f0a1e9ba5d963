#pragma once

// Stand-ins for a GPS in tests: a pseudo-terminal playing a serial receiver, a TCP server
// sending NMEA as a multiplexer does, and a small gpsd. All live on this machine only.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace hb::test {

// A pseudo-terminal pair: the far end (devicePath()) is opened as the GPS's serial device, the
// test writes the receiver's sentences to the near end. Raw mode, so no line discipline
// changes a byte.
class PtyGps
{
public:
    PtyGps()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_master < 0)
            return;
        if (grantpt(m_master) != 0 || unlockpt(m_master) != 0 || !ptsname(m_master)) {
            hangUp();
            return;
        }
        m_path = QString::fromLocal8Bit(ptsname(m_master));
        // Kept open for the pair's life, so the far end never counts as unused.
        m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios raw{};
        if (m_slave < 0 || tcgetattr(m_slave, &raw) != 0) {
            hangUp();
            return;
        }
        cfmakeraw(&raw);
        tcsetattr(m_slave, TCSANOW, &raw);
    }
    ~PtyGps() { hangUp(); }
    PtyGps(const PtyGps&) = delete;
    PtyGps& operator=(const PtyGps&) = delete;

    bool isValid() const { return m_master >= 0; }
    QString devicePath() const { return m_path; }

    // Writes every byte; while the far end's buffer is full the event loop runs so the reader
    // can catch up. False after hangUp() or when nothing is read for five seconds.
    bool send(QByteArrayView bytes)
    {
        QDeadlineTimer deadline(5000);
        while (!bytes.isEmpty() && m_master >= 0) {
            const ssize_t n = ::write(m_master, bytes.data(), size_t(bytes.size()));
            if (n > 0) {
                bytes = bytes.sliced(n);
                deadline.setRemainingTime(5000);
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                return false;
            } else if (deadline.hasExpired()) {
                return false;
            } else {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
        }
        return bytes.isEmpty();
    }

    // What an unplugged USB receiver looks like to the reader: the near end goes away.
    void hangUp()
    {
        if (m_slave >= 0)
            ::close(m_slave);
        if (m_master >= 0)
            ::close(m_master);
        m_slave = m_master = -1;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};

// A TCP server on 127.0.0.1 sending NMEA to every connected client, as multiplexers, Signal K
// servers and chart plotters do.
class TcpNmeaServer
{
public:
    TcpNmeaServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* client = m_server.nextPendingConnection())
                accepted(client);
        });
    }
    virtual ~TcpNmeaServer() = default;

    quint16 port() const { return m_server.serverPort(); }
    int clientCount() const { return int(clients().size()); }
    // Runs the event loop until a client is connected (and, for gpsd, has asked for data).
    bool waitForClient(int ms = 5000)
    {
        return QTest::qWaitFor([this] { return clientCount() > 0; }, ms);
    }
    // Sends to every client, handing the bytes to the system at once.
    void send(const QByteArray& bytes)
    {
        for (QTcpSocket* client : clients()) {
            client->write(bytes);
            client->flush();
        }
    }
    // The server side closes every connection.
    void dropClients()
    {
        for (QTcpSocket* client : clients()) {
            client->disconnectFromHost();
            client->deleteLater();
        }
        m_clients.clear();
    }
    void stopListening() { m_server.close(); }

protected:
    virtual void accepted(QTcpSocket* client) { m_clients << client; }

    QList<QTcpSocket*> clients() const
    {
        QList<QTcpSocket*> open;
        for (const QPointer<QTcpSocket>& c : m_clients) {
            if (c && c->state() == QAbstractSocket::ConnectedState)
                open << c.data();
        }
        return open;
    }

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_clients; // those that receive send()
};

// A small gpsd: a client counts once it has sent its "?WATCH=" line, which is answered with a
// VERSION report and a WATCH report as gpsd does; send() then reaches it. sendJson() sends a
// report (a line of JSON) between the sentences.
class FakeGpsd : public TcpNmeaServer
{
public:
    static constexpr char Version[] =
        "{\"class\":\"VERSION\",\"release\":\"3.22\",\"rev\":\"3.22\",\"proto_major\":3,"
        "\"proto_minor\":14}\r\n";

    // The WATCH lines clients sent, as received.
    QStringList watches;

    void sendJson(const QByteArray& line) { send(line + "\r\n"); }

protected:
    void accepted(QTcpSocket* client) override
    {
        client->write(Version);
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
            while (client->canReadLine()) {
                const QByteArray line = client->readLine();
                if (!line.startsWith("?WATCH="))
                    continue;
                watches << QString::fromLatin1(line);
                client->write("{\"class\":\"DEVICES\",\"devices\":[{\"class\":\"DEVICE\","
                              "\"path\":\"/dev/ttyUSB0\",\"driver\":\"NMEA0183\"}]}\r\n"
                              "{\"class\":\"WATCH\",\"enable\":true,\"json\":false,\"nmea\":true}"
                              "\r\n");
                client->flush();
                m_clients << client;
            }
        });
    }
};

} // namespace hb::test
