#pragma once

#include "common/BusyIndicator.h"
#include "common/BusyWindow.h"

#include <QPointer>

#include <vector>

class QWidget;

namespace hb {

// The busy cursor on screen, with the busy window over `parent` when a message is given.
class QtBusyIndicator : public BusyIndicator
{
public:
    explicit QtBusyIndicator(QWidget* parent = nullptr) : m_parent(parent) {}
    ~QtBusyIndicator() override;

    void busy(bool on, const QString& message = {}) override;

private:
    QWidget* m_parent;
    std::vector<QPointer<BusyWindow>> m_busy; // one per busy(true); none without a message
};

} // namespace hb
