#pragma once

#include <QString>

namespace hb {

class FileDialogs;
class Messages;

// The file a command writes to: asks with the save dialog (starting at `start`, a folder or a
// suggested file), adds `suffix` (".pdf") when the chosen name lacks it, and asks before
// replacing a file that is already there. Empty when the user cancelled or said No.
QString chooseSaveTarget(FileDialogs& dialogs, Messages& messages, const QString& caption,
                         const QString& start, const QString& filter, const QString& suffix);

} // namespace hb
