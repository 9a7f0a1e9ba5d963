/*
 * The summary counts every item. The body shows at most NotifiedLines of them and then a count of
 * the rest, so 12 items show 8 lines and then "and 4 more".
 */
#include "reminders/NotificationText.h"

namespace hb {

NotificationText notificationText(const QStringList& lines, bool markup)
{
    NotificationText text;
    text.summary = lines.size() == 1
                       ? QStringLiteral("Helmbook: 1 item needs your attention")
                       : QStringLiteral("Helmbook: %1 items need your attention").arg(lines.size());
    QStringList shown = lines.mid(0, NotifiedLines);
    if (markup) {
        // Only the items are escaped; the added count line has nothing to escape.
        for (QString& line : shown)
            line = line.toHtmlEscaped();
    }
    if (lines.size() > NotifiedLines)
        shown << QStringLiteral("and %1 more").arg(lines.size() - NotifiedLines);
    text.body = shown.join(u'\n');
    return text;
}

} // namespace hb
