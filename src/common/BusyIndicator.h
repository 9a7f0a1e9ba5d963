#pragma once

#include <QString>

namespace hb {

// The busy cursor, with a small message window when a message is given ("Copying Lookup
// Tables", "Backing Up Log"), while a long operation keeps the program busy. Calls nest: each
// busy(true) is matched by a busy(false).
class BusyIndicator
{
public:
    virtual ~BusyIndicator() = default;
    virtual void busy(bool on, const QString& message = {}) = 0;
};

// Keeps the indicator up for a scope.
class BusyScope
{
public:
    explicit BusyScope(BusyIndicator& indicator, const QString& message = {})
        : m_indicator(indicator)
    {
        m_indicator.busy(true, message);
    }
    ~BusyScope() { m_indicator.busy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyIndicator& m_indicator;
};

} // namespace hb
