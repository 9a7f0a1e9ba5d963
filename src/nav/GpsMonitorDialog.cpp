#include "nav/GpsMonitorDialog.h"

#include "nav/GpsPort.h"

namespace hb {

GpsMonitorDialog::GpsMonitorDialog(GpsPort& port, QWidget* parent) : QDialog(parent), m_port(port)
{
    setWindowTitle(QStringLiteral("GPS Com Port Data"));
}

void GpsMonitorDialog::done(int result)
{
    m_port.disarmMonitor();
    QDialog::done(result);
}

void GpsMonitorDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
}

void GpsMonitorDialog::start() {}
void GpsMonitorDialog::pause() {}
void GpsMonitorDialog::packet(const QString&) {}
void GpsMonitorDialog::portClosed() {}

} // namespace hb
