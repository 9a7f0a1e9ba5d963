#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace hb {

class GpsPort;
class ReceiveLamp;

// "GPS Com Port Data": the raw sentences from the GPS, shown while "Start" is in effect.
// Showing it stops a capture in progress; the capture stays disarmed after it closes.
class GpsMonitorDialog : public QDialog
{
    Q_OBJECT
public:
    // Lines kept in the text area; older ones are dropped.
    static constexpr int MaxLines = 1000;
    // The sentences that came in are shown together at most this often, and of a flood only
    // the last MaxLines: what a person can read, at the cost of nothing else.
    static constexpr int ShowEveryMs = 100;

    explicit GpsMonitorDialog(GpsPort& port, QWidget* parent = nullptr);
    ~GpsMonitorDialog() override;

    QPushButton* startButton() const { return m_start; }
    QPushButton* pauseButton() const { return m_pause; }
    QPlainTextEdit* textArea() const { return m_text; }
    QLabel* countsLabel() const { return m_counts; }
    ReceiveLamp* lamp() const { return m_lamp; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void start();
    void pause();
    void packet(const QString& text);
    void portClosed();
    void showPending();
    void showCounts();

    GpsPort& m_port;
    QPushButton* m_start = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_close = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_counts = nullptr;
    ReceiveLamp* m_lamp = nullptr;
    bool m_started = false; // "Start" pressed and not paused since
    QStringList m_pending;  // come in since they were last shown
    QTimer* m_showTimer = nullptr;
};

} // namespace hb
