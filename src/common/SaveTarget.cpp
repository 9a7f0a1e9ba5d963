#include "common/SaveTarget.h"

#include "common/FileDialogs.h"
#include "common/Messages.h"

#include <QDir>
#include <QFileInfo>

namespace hb {

QString chooseSaveTarget(FileDialogs& dialogs, Messages& messages, const QString& caption,
                         const QString& start, const QString& filter, const QString& suffix)
{
    QString path = dialogs.saveFile(caption, start, filter);
    if (path.isEmpty())
        return {};
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    // The dialog does not ask itself: the suffix may have been added after it closed.
    if (QFileInfo::exists(path) &&
        !messages.confirm(QStringLiteral("%1 already exists.\r\nDo you want to replace it?")
                              .arg(QDir::toNativeSeparators(path))))
        return {};
    return path;
}

} // namespace hb
