#pragma once

#include <memory>

class QSettings;

namespace hb {

// The per-user store of the window state: QSettings' native format under "Kelvane Software" /
// "Helmbook" (on Linux $XDG_CONFIG_HOME/Kelvane Software/Helmbook.conf). Besides the keys of
// WindowState.h it keeps each list's column widths ("Lists/<page>") and where the border
// between a page's list and its form was left ("Splitters/<page>").
std::unique_ptr<QSettings> windowStateStore();

} // namespace hb
