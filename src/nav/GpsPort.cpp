#include "nav/GpsPort.h"

#include <QSerialPort>
#include <QTcpSocket>
#include <QUdpSocket>

namespace hb {

QString gpsOpenErrorText(const GpsSource&, const QString& reason, bool)
{
    return reason;
}

GpsPort::GpsPort(QObject* parent) : QObject(parent) {}

GpsPort::~GpsPort() = default;

bool GpsPort::open(const GpsSource& source)
{
    m_source = source;
    m_lastError = QStringLiteral("not built yet");
    return false;
}

void GpsPort::close() {}

bool GpsPort::isOpen() const
{
    return false;
}

void GpsPort::armCapture()
{
    m_captureArmed = true;
}

void GpsPort::armMonitor()
{
    m_monitorArmed = true;
}

} // namespace hb
