/*
 * Routes each EditBar button to the matching EditCommands call through one lambda connected to the
 * bar's clicked signal.
 */
#include "pages/EditCommands.h"

#include "pages/EditBar.h"

namespace hb {

void connectEditBar(EditBar& bar, EditCommands& commands)
{
    // The lambda holds the commands by reference, so they must outlive the bar; the bar as context
    // ends the connection when it is destroyed. The result of saveRow is ignored here.
    QObject::connect(&bar, &EditBar::clicked, &bar, [&commands](EditBar::Button b) {
        switch (b) {
        case EditBar::First:
            commands.firstRow();
            break;
        case EditBar::Last:
            commands.lastRow();
            break;
        case EditBar::New:
            commands.newRow();
            break;
        case EditBar::Delete:
            commands.deleteRow();
            break;
        case EditBar::Edit:
            commands.editRow();
            break;
        case EditBar::Save:
            commands.saveRow();
            break;
        case EditBar::Cancel:
            commands.cancelRow();
            break;
        }
    });
}

} // namespace hb
