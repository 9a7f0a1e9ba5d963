#pragma once

#include "nav/GpsSource.h"
#include "nav/NmeaFramer.h"

#include <QObject>
#include <QString>

#include <memory>

class QIODevice;
class QSerialPort;
class QTcpSocket;
class QUdpSocket;

namespace hb {

// The message for a source that could not be opened: the source, the reason and, when the
// system refused access, the hint to join the "dialout" group.
QString gpsOpenErrorText(const GpsSource& source, const QString& reason, bool permissionDenied);

// The one open GPS source and its two packet traps, "capture" (the position fixes) and
// "monitor" (the raw-data dialog).
//
// Each trap, when armed, delivers the next framed packet ("$" up to and including "*", the
// checksum not included) to its signal and disarms itself. Bytes arriving while no trap is
// armed are read and dropped, so nothing piles up and a capture always starts on fresh data.
// Arming resets the framer, so a half packet from before the arming is never delivered.
// When one read completes several packets, the next is delivered only if the handler re-armed
// the trap in its slot; the rest are dropped.
class GpsPort : public QObject
{
    Q_OBJECT
public:
    explicit GpsPort(QObject* parent = nullptr);
    ~GpsPort() override;

    // Closes any open source first. False: nothing is open and lastError() says why. TCP and
    // gpsd wait a few seconds for the connection, so a refused or unreachable host is
    // reported here.
    bool open(const GpsSource& source);
    // No-op when closed; otherwise closes and emits closed().
    void close();
    bool isOpen() const;
    // The source last opened (or tried).
    GpsSource source() const { return m_source; }
    QString lastError() const { return m_lastError; }

    void armCapture();
    void disarmCapture() { m_captureArmed = false; }
    bool captureArmed() const { return m_captureArmed; }
    void armMonitor();
    void disarmMonitor() { m_monitorArmed = false; }
    bool monitorArmed() const { return m_monitorArmed; }

    // How long open() waits for a TCP or gpsd connection.
    static constexpr int ConnectTimeoutMs = 4000;

Q_SIGNALS:
    void capturePacket(const QString& packet);
    void monitorPacket(const QString& packet);
    // Bytes arrived (drives the receive lamps); at most a few per second.
    void dataReceived();
    // A serial error that leaves the port open (read, parity, framing, break, overrun).
    void lineError(const QString& what);
    // The source went away by itself (receiver unplugged, connection closed by the peer).
    // Emitted once; the port is then closed and closed() follows.
    void lost(const QString& reason);
    void closed();

private:
    bool openSerial();
    bool openNetwork();
    bool openUdp();
    void readSerialOrTcp();
    void readGpsd();
    void readUdp();
    void feed(QByteArrayView bytes);
    void drop();
    void goneAway(const QString& reason);
    void noteData();

    GpsSource m_source;
    QString m_lastError;
    std::unique_ptr<QSerialPort> m_serial;
    std::unique_ptr<QTcpSocket> m_tcp;
    std::unique_ptr<QUdpSocket> m_udp;
    nmea::Framer m_framer;
    QByteArray m_gpsdLine; // gpsd: the line read so far
    bool m_captureArmed = false;
    bool m_monitorArmed = false;
    bool m_closing = false;
    qint64 m_lastDataSignal = -1; // ms since m_clock started, of the last dataReceived()
};

} // namespace hb
