#pragma once

#include <QString>

#include <functional>

namespace hb {

class FileDialogs;
class Messages;

// What a file brought into the picture and document folder is: it sets the file dialog's
// caption and filter and the question asked when the folder already holds a file of its name.
enum class AttachmentKind { Picture, Document };

// How the chosen file is stored in the folder: copied as it is, or as a fitted picture.
enum class AttachmentStorage { Copy, Fitted };

struct AttachmentImport
{
    AttachmentKind kind = AttachmentKind::Picture;
    AttachmentStorage storage = AttachmentStorage::Copy;
    // Once the chosen file has its name in the folder, before the question or the copy;
    // `exists` tells whether the folder already holds a file of that name.
    std::function<void(const QString& name, const QString& target, bool exists)> named = {};
    // After a failed copy, before its message.
    std::function<void()> copyFailed = {};
};

struct ImportedAttachment
{
    enum class Outcome {
        Failed,    // no folder, a name the folder cannot hold or a failed copy: told already
        NotChosen, // the file dialog was cancelled
        Declined,  // the folder holds the name and the user would not link to that file
        Linked,    // the folder holds the name and the user links to that file
        Copied,    // the file was stored in the folder
    };
    Outcome outcome = Outcome::Failed;
    QString name = {};

    bool attached() const { return outcome == Outcome::Linked || outcome == Outcome::Copied; }
};

// Brings a file into `folder`: checks the folder, lets the user choose the file, names it,
// asks when the name is taken and copies or fits it. Every failure is told to the user.
ImportedAttachment importAttachment(Messages& messages, FileDialogs& fileDialogs,
                                    const QString& folder, const AttachmentImport& how);

} // namespace hb
