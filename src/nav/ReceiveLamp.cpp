#include "nav/ReceiveLamp.h"

#include "nav/GpsPort.h"

namespace hb {

ReceiveLamp::ReceiveLamp(const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption)
{
    setAccessibleName(caption);
}

void ReceiveLamp::attach(GpsPort* port)
{
    m_port = port;
}

void ReceiveLamp::setRunning(bool running)
{
    m_running = running;
}

void ReceiveLamp::blink() {}

QSize ReceiveLamp::sizeHint() const
{
    return {};
}

void ReceiveLamp::paintEvent(QPaintEvent*) {}

} // namespace hb
