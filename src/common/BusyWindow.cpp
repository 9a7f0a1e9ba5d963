/*
 * Builds a small frameless, always-on-top tool frame that holds one bold centred label. It then
 * places the frame over the parent's top-level window, or on a screen, and shows it. showNow also
 * runs pending paint events, so the window appears before the caller's long work blocks the event
 * loop.
 */
#include "common/BusyWindow.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace hb {

BusyWindow::BusyWindow(const QString& message, QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("BusyWindow"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);

    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("BusyMessage"));
    // Plain text, so a message with markup characters is shown exactly as typed.
    label->setTextFormat(Qt::PlainText);
    label->setText(message);
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);

    // Margins scale with the font: a 16-pixel line height gives 32 pixels left and right, and 16
    // above and below.
    const int margin = label->fontMetrics().height();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin * 2, margin, margin * 2, margin);
    layout->addWidget(label);
    setMinimumWidth(label->fontMetrics().averageCharWidth() * 36);
}

void BusyWindow::showNow()
{
    showCentred();
    // The caller goes on working without returning to the event loop: let the window appear
    // and paint now, without taking user input meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BusyWindow::showCentred()
{
    // Sizes the frame to its layout first, so that rect() below is the real size to centre.
    adjustSize();
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = over && over->isVisible()
                           ? over->frameGeometry()
                           : (over ? over->screen() : screen())->availableGeometry();
    QRect frame = rect();
    frame.moveCenter(area.center());
    move(frame.topLeft());
    show();
    raise();
}

} // namespace hb
