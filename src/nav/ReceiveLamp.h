#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace hb {

class GpsPort;

// A small round lamp with its caption that lights while data arrives from the GPS: each
// arrival keeps it lit for LitMs.
class ReceiveLamp : public QWidget
{
    Q_OBJECT
public:
    static constexpr int LitMs = 150;

    explicit ReceiveLamp(const QString& caption, QWidget* parent = nullptr);

    // Follows port->dataReceived(); nullptr detaches.
    void attach(GpsPort* port);
    // Off and ignoring data when not running.
    void setRunning(bool running);
    bool isRunning() const { return m_running; }
    bool isLit() const { return m_timer.isActive(); }
    // What a data arrival does.
    void blink();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QPointer<GpsPort> m_port;
    QMetaObject::Connection m_connection;
    QTimer m_timer;
    bool m_running = false;
};

} // namespace hb
