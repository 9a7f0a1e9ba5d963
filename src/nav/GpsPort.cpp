#include "nav/GpsPort.h"

#include <QEventLoop>
#include <QNetworkDatagram>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <cerrno>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace hb {

namespace {

// Closes a device that may be in the middle of emitting one of its own signals: it is deleted
// once control is back in the event loop.
template <typename Device> void dispose(std::unique_ptr<Device>& device, QObject* receiver)
{
    if (!device)
        return;
    Device* d = device.release();
    QObject::disconnect(d, nullptr, receiver, nullptr);
    d->close();
    d->deleteLater();
}

QString withoutFinalStop(QString text)
{
    text = text.trimmed();
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

QString gpsOpenErrorText(const GpsSource& source, const QString& reason, bool permissionDenied)
{
    QString text = QLatin1String("Could not open the GPS (") + source.describe() +
                   QLatin1String("): ") + withoutFinalStop(reason) + u'.';
    if (permissionDenied) {
        text += QLatin1String("\r\nSerial ports may only be used by members of the \"dialout\" "
                              "group: add yourself to it (sudo adduser $USER dialout), then log "
                              "out and in again.");
    }
    return text;
}

GpsPort::GpsPort(QObject* parent) : QObject(parent) {}

GpsPort::~GpsPort()
{
    // No closed() from a port being destroyed: its receivers may be gone already.
    blockSignals(true);
    close();
}

bool GpsPort::isOpen() const
{
    return m_serial || m_tcp || m_udp;
}

bool GpsPort::open(const GpsSource& source)
{
    close();
    ++m_openings;
    m_source = source;
    m_lastError.clear();
    m_framer.reset();
    m_framer.resetCounts();
    m_framerStale = false;
    m_gpsdLine = GpsdLine::Start;
    m_sinceData.invalidate();
    m_lastLineError.clear();
    if (!source.isChosen()) {
        return failOpen(source.kind == GpsSource::Kind::Serial
                            ? QStringLiteral("no serial port is chosen")
                            : QStringLiteral("no host is given"));
    }
    switch (source.kind) {
    case GpsSource::Kind::Serial:
        return openSerial();
    case GpsSource::Kind::Gpsd:
    case GpsSource::Kind::Tcp:
        return openNetwork();
    case GpsSource::Kind::Udp:
        break;
    }
    return openUdp();
}

bool GpsPort::failOpen(const QString& reason, bool permissionDenied)
{
    m_serial.reset();
    m_tcp.reset();
    m_udp.reset();
    m_lastError = gpsOpenErrorText(m_source, reason, permissionDenied);
    return false;
}

bool GpsPort::openSerial()
{
    const QString device = m_source.device.trimmed();
    m_serial = std::make_unique<QSerialPort>();
    m_serial->setPortName(device); // a full path is used as it is
    m_serial->setBaudRate(m_source.baud);
    m_serial->setDataBits(QSerialPort::Data8);
    m_serial->setParity(QSerialPort::NoParity);
    m_serial->setStopBits(QSerialPort::OneStop);
    m_serial->setFlowControl(QSerialPort::NoFlowControl);
    m_serial->setReadBufferSize(ReadBufferBytes);
    if (!m_serial->open(QIODevice::ReadOnly)) {
        // Qt also reports a port locked by another program as a permission error; the hint
        // about the group only helps when the device itself is out of reach.
        const bool denied = m_serial->error() == QSerialPort::PermissionError &&
                            ::access(QFile::encodeName(device).constData(), R_OK) != 0 &&
                            errno == EACCES;
        return failOpen(m_serial->errorString(), denied);
    }
    connect(m_serial.get(), &QSerialPort::readyRead, this, &GpsPort::readAvailable);
    connect(m_serial.get(), &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) { serialError(error); });
    return true;
}

bool GpsPort::openNetwork()
{
    m_tcp = std::make_unique<QTcpSocket>();
    m_tcp->setReadBufferSize(ReadBufferBytes);
    {
        // The connection is waited for in an event loop of its own that repaints the window but
        // takes no input, so an unreachable host never freezes the window.
        QEventLoop wait;
        QTimer timeout;
        timeout.setSingleShot(true);
        connect(&timeout, &QTimer::timeout, &wait, &QEventLoop::quit);
        connect(m_tcp.get(), &QTcpSocket::connected, &wait, &QEventLoop::quit);
        connect(m_tcp.get(), &QTcpSocket::errorOccurred, &wait, &QEventLoop::quit);
        m_tcp->connectToHost(m_source.host.trimmed(), quint16(m_source.effectivePort()));
        timeout.start(ConnectTimeoutMs);
        if (m_tcp->state() != QAbstractSocket::ConnectedState &&
            m_tcp->state() != QAbstractSocket::UnconnectedState)
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        disconnect(m_tcp.get(), nullptr, &wait, nullptr);
    }
    if (m_tcp->state() != QAbstractSocket::ConnectedState) {
        const QString reason =
            m_tcp->error() == QAbstractSocket::UnknownSocketError
                ? QStringLiteral("no answer within %1 seconds").arg(ConnectTimeoutMs / 1000)
                : m_tcp->errorString();
        m_tcp->abort();
        return failOpen(reason);
    }
    if (m_source.kind == GpsSource::Kind::Gpsd) {
        m_tcp->write(GpsdWatch);
        m_tcp->flush();
    }
    connect(m_tcp.get(), &QTcpSocket::readyRead, this, &GpsPort::readAvailable);
    connect(m_tcp.get(), &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) { socketError(error); });
    connect(m_tcp.get(), &QTcpSocket::disconnected, this,
            [this] { socketError(QAbstractSocket::RemoteHostClosedError); });
    return true;
}

bool GpsPort::openUdp()
{
    m_udp = std::make_unique<QUdpSocket>();
    if (!m_udp->bind(QHostAddress::Any, quint16(m_source.effectivePort()),
                     QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
        return failOpen(m_udp->errorString());
    connect(m_udp.get(), &QUdpSocket::readyRead, this, &GpsPort::readUdp);
    return true;
}

void GpsPort::close()
{
    if (!isOpen())
        return;
    m_captureArmed = false;
    m_monitorArmed = false;
    m_trackArmed = false;
    dispose(m_serial, this);
    dispose(m_tcp, this);
    dispose(m_udp, this);
    m_framer.reset();
    m_framerStale = false;
    Q_EMIT closed();
}

QIODevice* GpsPort::stream() const
{
    if (m_serial)
        return m_serial.get();
    return m_tcp.get();
}

void GpsPort::readAvailable()
{
    QIODevice* device = stream();
    if (!device)
        return;
    QByteArray bytes = device->read(ReadPerTurn);
    if (bytes.isEmpty())
        return;
    if (device->bytesAvailable() > 0)
        readRestLater();
    noteData();
    if (m_tcp && m_source.kind == GpsSource::Kind::Gpsd)
        bytes = gpsdNmea(bytes);
    deliver(bytes);
}

void GpsPort::readUdp()
{
    for (int n = 0; m_udp && m_udp->hasPendingDatagrams(); ++n) {
        if (n == DatagramsPerTurn) {
            readRestLater();
            return;
        }
        const QNetworkDatagram datagram = m_udp->receiveDatagram();
        noteData();
        deliver(datagram.data());
    }
}

void GpsPort::readRestLater()
{
    if (std::exchange(m_readPosted, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_readPosted = false;
        if (m_udp)
            readUdp();
        else
            readAvailable();
    });
}

QByteArray GpsPort::gpsdNmea(QByteArrayView bytes)
{
    QByteArray nmea;
    for (const char c : bytes) {
        if (m_gpsdLine == GpsdLine::Start)
            m_gpsdLine = (c == '$' || c == '!') ? GpsdLine::Nmea : GpsdLine::Other;
        if (m_gpsdLine == GpsdLine::Nmea)
            nmea.append(c);
        if (c == '\n')
            m_gpsdLine = GpsdLine::Start;
    }
    return nmea;
}

void GpsPort::deliver(QByteArrayView bytes)
{
    if (!anyArmed()) {
        m_framerStale = true;
        return;
    }
    const QStringList packets = m_framer.feed(bytes);
    const bool wasDelivering = m_delivering;
    m_delivering = true;
    for (const QString& packet : packets) {
        // Each armed trap gets this packet and is disarmed before its handler runs; a handler
        // that re-arms gets the next one.
        const bool toMonitor = m_monitorArmed;
        const bool toCapture = m_captureArmed;
        const bool toTrack = m_trackArmed;
        if (!toMonitor && !toCapture && !toTrack)
            break;
        m_monitorArmed = false;
        m_captureArmed = false;
        m_trackArmed = false;
        if (toMonitor)
            Q_EMIT monitorPacket(packet);
        if (toCapture)
            Q_EMIT capturePacket(packet);
        if (toTrack)
            Q_EMIT trackPacket(packet);
    }
    m_delivering = wasDelivering;
}

void GpsPort::armCapture()
{
    armed(anyArmed());
    m_captureArmed = true;
}

void GpsPort::armTrack()
{
    armed(anyArmed());
    m_trackArmed = true;
}

void GpsPort::armMonitor()
{
    armed(anyArmed());
    m_monitorArmed = true;
}

// A trap is about to be armed. Arming from outside a handler starts on fresh data: what the
// source sent before is discarded, and so is a packet begun before bytes were dropped.
void GpsPort::armed(bool wasArmed)
{
    if (!wasArmed && !m_delivering)
        discardPending();
    if (m_framerStale) {
        m_framer.reset();
        m_framerStale = false;
    }
}

void GpsPort::discardPending()
{
    if (m_serial) {
        m_serial->clear(QSerialPort::Input); // what the system holds, and Qt's buffer
        m_framerStale = true;
    } else if (m_tcp) {
        // What Qt has read, then what the system holds (no waiting).
        readAvailable();
        if (m_tcp && m_tcp->state() == QAbstractSocket::ConnectedState)
            m_tcp->waitForReadyRead(0);
    } else if (m_udp) {
        while (m_udp->hasPendingDatagrams())
            m_udp->readDatagram(nullptr, 0);
        m_framerStale = true;
    }
}

// How a receiver going away shows: a USB adapter unplugged is reported as a resource error,
// or (by the Qt 6 serial port, and for a pseudo-terminal whose other end closed) as read
// errors that repeat for as long as the port stays open, since the system then reports the
// device as hung up: readable, with nothing to read. Such a read error closes the port;
// other errors leave it open and are reported as line errors, at most once a second.
void GpsPort::serialError(int error)
{
    if (!m_serial)
        return;
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
        return;
    if (error == QSerialPort::ResourceError || serialHungUp()) {
        goneAway(QLatin1String("The GPS receiver (") + m_source.describe() +
                 QLatin1String(") is gone: it was unplugged or switched off. The GPS port is "
                               "closed."));
        return;
    }
    const QString what = m_serial->errorString();
    if (what == m_lastLineError && m_sinceLineError.isValid() &&
        m_sinceLineError.elapsed() < LineErrorRepeatMs)
        return;
    m_lastLineError = what;
    m_sinceLineError.start();
    Q_EMIT lineError(what);
}

bool GpsPort::serialHungUp() const
{
    pollfd p{};
    p.fd = int(m_serial->handle());
    p.events = POLLIN;
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void GpsPort::socketError(int error)
{
    if (!m_tcp || error == QAbstractSocket::SocketTimeoutError)
        return;
    const QString why = error == QAbstractSocket::RemoteHostClosedError
                            ? QStringLiteral("the other side closed the connection")
                            : withoutFinalStop(m_tcp->errorString());
    goneAway(QLatin1String("The GPS source (") + m_source.describe() +
             QLatin1String(") is gone: ") + why + QLatin1String(". The GPS port is closed."));
}

void GpsPort::goneAway(const QString& reason)
{
    if (!isOpen())
        return;
    // Closed first: errors the dying device still reports find the port closed, so one loss
    // is reported once.
    close();
    Q_EMIT lost(reason);
}

void GpsPort::noteData()
{
    if (m_sinceData.isValid() && m_sinceData.elapsed() < DataSignalMs)
        return;
    m_sinceData.start();
    Q_EMIT dataReceived();
}

} // namespace hb
