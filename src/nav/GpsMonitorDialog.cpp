/*
 * Shows the raw sentences the GPS port frames while "Start" is in effect. Start arms the port's
 * monitor trap, and packet() re-arms it from inside its own slot, so every framed packet reaches
 * the dialog until Pause, close or a closed port. Packets collect in m_pending. The single-shot
 * m_showTimer flushes them into the text area and refreshes the counts line at most once every
 * ShowEveryMs, so 50 packets within 100 ms become one append. Showing the dialog disarms the
 * capture and monitor traps, and done() and the destructor disarm the monitor again.
 */
#include "nav/GpsMonitorDialog.h"

#include "nav/GpsPort.h"
#include "nav/ReceiveLamp.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace hb {

namespace {

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(caption);
    // A button that is not auto-default never becomes the dialog's default when focused, so Enter
    // does not press it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

GpsMonitorDialog::GpsMonitorDialog(GpsPort& port, QWidget* parent) : QDialog(parent), m_port(port)
{
    setWindowTitle(QStringLiteral("GPS Com Port Data"));
    setObjectName(QStringLiteral("GpsMonitorDlg"));
    setModal(true);

    const QString caption =
        QStringLiteral("Click Start button to see NMEA data. Press Pause button to pause display.");
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("MonitorLbl"));
    label->setWordWrap(true);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("NmeaTxt"));
    m_text->setAccessibleName(QStringLiteral("NMEA data"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The text area itself drops its oldest lines past MaxLines, so a long session never grows
    // without bound.
    m_text->setMaximumBlockCount(MaxLines);
    m_showTimer = new QTimer(this);
    m_showTimer->setSingleShot(true);
    // Single-shot, and started only when not already running, so a burst of input yields at most
    // one flush per interval.
    m_showTimer->setInterval(ShowEveryMs);
    connect(m_showTimer, &QTimer::timeout, this, &GpsMonitorDialog::showPending);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setMinimumSize(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 60,
                           fontMetrics().lineSpacing() * 16);

    // A sentence garbled on the wire is rejected by its checksum; the counts show how clean
    // the line is.
    m_counts = new QLabel(this);
    m_counts->setObjectName(QStringLiteral("CountsLbl"));
    showCounts();

    m_lamp = new ReceiveLamp(QStringLiteral("RxD (Port Activity)"), this);
    m_start = button(QStringLiteral("Start"), "StartBtn", this);
    m_pause = button(QStringLiteral("Pause"), "PauseBtn", this);
    m_close = button(QStringLiteral("Close"), "CloseBtn", this);
    connect(m_start, &QPushButton::clicked, this, &GpsMonitorDialog::start);
    connect(m_pause, &QPushButton::clicked, this, &GpsMonitorDialog::pause);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_port, &GpsPort::monitorPacket, this, &GpsMonitorDialog::packet);
    // Rejected sentences deliver nothing: the counts follow the data itself.
    connect(&m_port, &GpsPort::dataReceived, this, [this] {
        // This also refreshes the counts when every sentence was rejected and packet() is never
        // called.
        if (m_started && !m_showTimer->isActive())
            m_showTimer->start();
    });
    connect(&m_port, &GpsPort::closed, this, &GpsMonitorDialog::portClosed);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_lamp);
    buttons->addStretch(1);
    buttons->addWidget(m_start);
    buttons->addWidget(m_pause);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_counts);
    layout->addLayout(buttons);

    m_pause->setEnabled(false);
}

GpsMonitorDialog::~GpsMonitorDialog()
{
    m_port.disarmMonitor();
}

void GpsMonitorDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Only a show by the program resets the state.
    if (event->spontaneous())
        return;
    // A capture in progress stops here and stays stopped after the dialog closes.
    m_port.disarmCapture();
    m_port.disarmMonitor();
    m_started = false;
    m_pause->setEnabled(false);
    m_start->setEnabled(true);
    m_lamp->attach(&m_port);
    m_lamp->setRunning(true);
    // When the port is already closed, both buttons are disabled and the notice is written at
    // once.
    if (!m_port.isOpen())
        portClosed();
}

void GpsMonitorDialog::done(int result)
{
    // done() covers Close, Escape and accept alike, so the trap and the lamp are released however
    // the dialog ends.
    m_started = false;
    m_port.disarmMonitor();
    m_lamp->setRunning(false);
    m_lamp->attach(nullptr);
    QDialog::done(result);
}

void GpsMonitorDialog::start()
{
    m_start->setEnabled(false);
    m_pause->setEnabled(true);
    m_started = true;
    // Arming from outside a handler, with no other trap armed, discards what the source sent
    // before. The first line shown is therefore fresh.
    m_port.armMonitor();
}

void GpsMonitorDialog::pause()
{
    m_pause->setEnabled(false);
    m_start->setEnabled(true);
    m_started = false;
    m_port.disarmMonitor();
}

void GpsMonitorDialog::packet(const QString& text)
{
    if (!m_started)
        return;
    m_pending << text;
    // Keeps only the newest MaxLines. With 1005 pending, the first 5 are removed.
    if (m_pending.size() > MaxLines)
        m_pending.remove(0, m_pending.size() - MaxLines);
    if (!m_showTimer->isActive())
        m_showTimer->start();
    // Re-armed within the slot so the port delivers the next packet of the same read as well.
    m_port.armMonitor();
}

void GpsMonitorDialog::showPending()
{
    // The counts are refreshed on every tick, even when no lines are pending.
    showCounts();
    if (m_pending.isEmpty())
        return;
    m_text->appendPlainText(m_pending.join(u'\n'));
    m_pending.clear();
}

void GpsMonitorDialog::showCounts()
{
    const nmea::Framer::Counts& c = m_port.packetCounts();
    m_counts->setText(
        QStringLiteral("Sentences received: %1   accepted: %2   rejected (checksum): %3")
            .arg(c.received)
            .arg(c.accepted)
            .arg(c.rejected));
}

void GpsMonitorDialog::portClosed()
{
    // A hidden dialog ignores the close; the next showEvent notices the closed port instead.
    if (!isVisible())
        return;
    m_started = false;
    m_start->setEnabled(false);
    m_pause->setEnabled(false);
    m_lamp->setRunning(false);
    // The pending lines are flushed first, so the notice follows the last data received.
    showPending();
    m_text->appendPlainText(QStringLiteral("-- The GPS port is closed. --"));
}

} // namespace hb
