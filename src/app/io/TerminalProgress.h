#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

namespace hb::io {

// Progress of long work on standard error, on one line rewritten in place, only when standard
// error is a terminal (a script's log stays clean), at most a few times a second.
class TerminalProgress
{
public:
    TerminalProgress();
    ~TerminalProgress();
    void show(const QString& text);
    // Ends the line; called by the destructor too.
    void done();

private:
    bool m_terminal;
    bool m_shown = false;
    QElapsedTimer m_clock;
};

} // namespace hb::io
