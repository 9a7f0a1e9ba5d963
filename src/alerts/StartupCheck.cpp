/*
 * Runs the start-up alert queries on the app's log and, when any line comes back, shows the
 * Reminders dialog with those lines.
 */
#include "alerts/StartupCheck.h"

#include "alerts/RemindDialog.h"
#include "alerts/StartupAlerts.h"
#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Messages.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"

namespace hb {

QStringList runStartupAlerts(AppContext& app, QWidget* parent,
                             const std::function<void(QDialog&)>& runDialog)
{
    // No log, or a closed one, gives no alerts and no message.
    if (!app.log || !app.log->isOpen())
        return {};
    QStringList lines;
    try {
        lines = startupAlerts(*app.log, app.clock.now(), app.formats);
    } catch (const LogError& e) {
        app.messages.error(e.text());
        return {};
    }
    if (lines.isEmpty())
        return lines;
    RemindDialog dialog(lines, app.reports, parent);
    // runDialog lets the caller show the dialog its own way instead of exec().
    if (runDialog)
        runDialog(dialog);
    else
        dialog.exec();
    return lines;
}

} // namespace hb
