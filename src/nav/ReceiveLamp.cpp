/*
 * Draws a round lamp beside its caption, lit for LitMs after each of a GpsPort's dataReceived
 * signals. blink restarts a single-shot timer, the lamp counts as lit while that timer runs, and
 * the timeout repaints it dark. setRunning gates blink and picks the dark colour: dim green when
 * running, the disabled window colour when not.
 */
#include "nav/ReceiveLamp.h"

#include "nav/GpsPort.h"

#include <QPainter>

namespace hb {

ReceiveLamp::ReceiveLamp(const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption)
{
    setObjectName(QStringLiteral("ReceiveLamp"));
    setAccessibleName(caption);
    setToolTip(caption);
    m_timer.setSingleShot(true);
    m_timer.setInterval(LitMs);
    // The timeout only repaints, so the lamp goes dark LitMs after the last arrival; steady data
    // keeps restarting the timer, and the lamp stays lit.
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ReceiveLamp::attach(GpsPort* port)
{
    // Drops the earlier port's connection, so only one port drives the lamp.
    disconnect(m_connection);
    m_port = port;
    if (port)
        m_connection = connect(port, &GpsPort::dataReceived, this, &ReceiveLamp::blink);
}

void ReceiveLamp::setRunning(bool running)
{
    m_running = running;
    // Stopping the timer puts out a lit lamp at once.
    if (!running)
        m_timer.stop();
    update();
}

void ReceiveLamp::blink()
{
    if (!m_running)
        return;
    m_timer.start();
    update();
}

QSize ReceiveLamp::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    // The lamp is as wide as a text line is high, followed by a space, the caption and 2 pixels of
    // margin.
    const int lamp = fm.height();
    return {lamp + fm.horizontalAdvance(u' ') + fm.horizontalAdvance(m_caption) + 2, lamp + 2};
}

void ReceiveLamp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int lamp = fontMetrics().height();
    const QRectF circle(1.5, (height() - lamp) / 2.0 + 0.5, lamp - 1.0, lamp - 1.0);
    const QColor off =
        m_running ? QColor(0, 80, 0) : palette().color(QPalette::Disabled, QPalette::Window);
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(isLit() ? QColor(0, 230, 0) : off);
    painter.drawEllipse(circle);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect text(lamp + fontMetrics().horizontalAdvance(u' '), 0, width(), height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, m_caption);
}

} // namespace hb
