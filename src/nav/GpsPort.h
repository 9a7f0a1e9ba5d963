#pragma once

#include "nav/GpsSource.h"
#include "nav/NmeaFramer.h"

#include <QElapsedTimer>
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

// The one open GPS source and its three packet traps, "capture" (the auto log's position
// fixes), "track" (the track's points) and "monitor" (the raw-data dialog).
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
    // Counts the openings: an event queued for later can tell whether the port it came from
    // is still the one open.
    quint64 session() const { return m_openings; }
    QString lastError() const { return m_lastError; }
    // The packets framed since the source was opened (while a trap was armed): received,
    // accepted, and rejected for a checksum that did not match.
    const nmea::Framer::Counts& packetCounts() const { return m_framer.counts(); }

    // Closing the port disarms both traps.
    void armCapture();
    void disarmCapture() { m_captureArmed = false; }
    bool captureArmed() const { return m_captureArmed; }
    void armTrack();
    void disarmTrack() { m_trackArmed = false; }
    bool trackArmed() const { return m_trackArmed; }
    void armMonitor();
    void disarmMonitor() { m_monitorArmed = false; }
    bool monitorArmed() const { return m_monitorArmed; }

    // How long open() waits for a TCP or gpsd connection; the window keeps painting meanwhile.
    static constexpr int ConnectTimeoutMs = 4000;
    // At most this much is read in one turn of the event loop (or this many datagrams); the
    // rest is read in the next turn, so a source that floods never holds up the window. The
    // device keeps at most ReadBufferBytes unread; a source sending more loses bytes, as a
    // receiver's own line would.
    static constexpr qint64 ReadPerTurn = 16 * 1024;
    static constexpr int DatagramsPerTurn = 64;
    static constexpr qint64 ReadBufferBytes = 256 * 1024;
    // dataReceived() comes at most once in this time.
    static constexpr int DataSignalMs = 100;
    // The same line error is reported again only after this time.
    static constexpr int LineErrorRepeatMs = 1000;
    // What gpsd is asked for once connected: its NMEA sentences.
    static constexpr char GpsdWatch[] = "?WATCH={\"enable\":true,\"nmea\":true};\n";

Q_SIGNALS:
    void capturePacket(const QString& packet);
    void trackPacket(const QString& packet);
    void monitorPacket(const QString& packet);
    // Bytes arrived (drives the receive lamps); at most a few per second.
    void dataReceived();
    // A serial error that leaves the port open (read, parity, framing, break, overrun).
    void lineError(const QString& what);
    // The source went away by itself (receiver unplugged, connection closed by the peer).
    // Emitted once, after the port was closed (closed() comes first). Like every signal here
    // it can come from inside the device's own signal: a receiver must not open a dialog or
    // run an event loop in its slot, but post the work.
    void lost(const QString& reason);
    void closed();

private:
    // gpsd sends JSON reports and NMEA sentences, one per line; only the NMEA lines reach the
    // framer, so a "$" inside a JSON report can never start a packet.
    enum class GpsdLine { Start, Nmea, Other };

    bool openSerial();
    bool openNetwork();
    bool openUdp();
    bool failOpen(const QString& reason, bool permissionDenied = false);
    void readAvailable();
    void readUdp();
    QByteArray gpsdNmea(QByteArrayView bytes);
    void deliver(QByteArrayView bytes);
    void armed(bool wasArmed);
    bool anyArmed() const { return m_captureArmed || m_monitorArmed || m_trackArmed; }
    void discardPending();
    void serialError(int error);
    bool serialHungUp() const;
    void socketError(int error);
    void goneAway(const QString& reason);
    void noteData();
    QIODevice* stream() const;
    void readRestLater();

    GpsSource m_source;
    QString m_lastError;
    std::unique_ptr<QSerialPort> m_serial;
    std::unique_ptr<QTcpSocket> m_tcp;
    std::unique_ptr<QUdpSocket> m_udp;
    nmea::Framer m_framer;
    GpsdLine m_gpsdLine = GpsdLine::Start;
    bool m_captureArmed = false;
    bool m_monitorArmed = false;
    bool m_trackArmed = false;
    bool m_delivering = false;
    bool m_readPosted = false;  // the rest of a flood is read in the next turn
    quint64 m_openings = 0;     // sources opened (or tried) so far
    bool m_framerStale = false; // bytes were dropped since the framer was last fed
    QElapsedTimer m_sinceData;  // since the last dataReceived()
    QString m_lastLineError;
    QElapsedTimer m_sinceLineError; // since the last lineError()
};

} // namespace hb
