#pragma once

#include "common/Messages.h"

class QWidget;

namespace hb {

// Message boxes on screen.
class QtMessages : public Messages
{
public:
    explicit QtMessages(QWidget* parent = nullptr) : m_parent(parent) {}
    Answer show(Kind kind, const QString& text, Buttons buttons, const QString& title) override;

    // "\r\n" (and a lone "\r") as a line break for display.
    static QString displayText(const QString& text);

private:
    QWidget* m_parent;
};

} // namespace hb
