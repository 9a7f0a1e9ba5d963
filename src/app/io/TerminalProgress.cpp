/*
 * Draws progress on a single rewritten line of standard error, only on a terminal, at most once
 * every 250 ms.
 */
#include "app/io/TerminalProgress.h"

#include <unistd.h>

namespace hb::io {

TerminalProgress::TerminalProgress() : m_terminal(::isatty(STDERR_FILENO) == 1)
{
    m_clock.start();
}

TerminalProgress::~TerminalProgress()
{
    done();
}

void TerminalProgress::show(const QString& text)
{
    // The first text always shows. Texts that come sooner than 250 ms after the last one are
    // dropped, not queued.
    if (!m_terminal || (m_shown && m_clock.elapsed() < 250))
        return;
    m_clock.restart();
    // \r returns to the line's start and \033[K clears what is left of the longer old text.
    std::fprintf(stderr, "\r%s\033[K", qPrintable(text));
    std::fflush(stderr);
    m_shown = true;
}

void TerminalProgress::done()
{
    if (m_shown) {
        std::fputc('\n', stderr);
        m_shown = false;
    }
}

} // namespace hb::io
