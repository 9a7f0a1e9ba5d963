#pragma once

#include <QStringList>

namespace hb {

// The desktop notification of what is due: a summary and a body with one line per item, the
// first few items only when there are many.
struct NotificationText
{
    QString summary;
    QString body;
    bool operator==(const NotificationText&) const = default;
};

inline constexpr int NotifiedLines = 8;

// `markup`: the notification service reads the body as simple markup, so "&", "<" and ">" of
// the items are escaped.
NotificationText notificationText(const QStringList& lines, bool markup);

} // namespace hb
