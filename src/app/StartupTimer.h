#pragma once

class QWidget;

namespace hb {

// With HELMBOOK_STARTUP_TIMER set in the environment, prints on stderr the time from the start
// of the process to the main window first on screen ("helmbook: main window shown after 412.3
// ms"), for measuring start-up; without it, does nothing. Called once the window is shown.
void reportStartupTime(QWidget& window);

} // namespace hb
