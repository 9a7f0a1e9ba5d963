#pragma once

#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace hb {

struct AppContext;

// The start-up alert check on the open log: when anything is due, the "Reminders" dialog is
// shown (by `runDialog`, modally when none is given). Returns the lines found; a log that cannot
// be read shows its error and finds none.
QStringList runStartupAlerts(AppContext& app, QWidget* parent,
                             const std::function<void(QDialog&)>& runDialog = {});

} // namespace hb
