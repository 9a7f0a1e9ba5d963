/*
 * Keeps a stack of nested busy calls. Each busy(true) pushes a wait cursor and, when given a
 * message, a BusyWindow. Each busy(false) pops the newest pair, and the destructor unwinds them
 * all.
 */
#include "common/QtBusyIndicator.h"

#include <QApplication>

namespace hb {

QtBusyIndicator::~QtBusyIndicator()
{
    while (!m_busy.empty())
        busy(false);
}

void QtBusyIndicator::busy(bool on, const QString& message)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        BusyWindow* window = nullptr;
        if (!message.isEmpty()) {
            window = new BusyWindow(message, m_parent);
            window->showNow();
        }
        m_busy.emplace_back(window);
        return;
    }
    if (m_busy.empty())
        return;
    delete m_busy.back().data();
    m_busy.pop_back();
    QApplication::restoreOverrideCursor();
}

} // namespace hb
