/*
 * Brings one chosen file into the attachment folder for a caller that records its name.
 * importAttachment checks the folder, asks for a file and keeps only its file name. It checks that
 * the name can live in the folder and calls the optional named hook. It then either asks whether
 * to link to the file already there or stores the new one through store, which copies or fits it.
 * Every failure is reported here, so the caller only tests attached() on the result.
 */
#include "pages/AttachmentImport.h"

#include "common/FileDialogs.h"
#include "common/Messages.h"
#include "pages/AttachmentText.h"
#include "pages/Attachments.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace hb {

namespace {

QString notOpened(const QString& name)
{
    return AttachmentText::NotOpened + QLatin1String("\r\n") + name;
}

QString store(const AttachmentImport& how, const QString& chosen, const QString& folder,
              const QString& name)
{
    if (how.storage == AttachmentStorage::Fitted)
        return storeFittedPicture(chosen, folder, name);
    // Documents may be large: the copy shows the wait cursor.
    const bool wait = how.kind == AttachmentKind::Document;
    // Only documents get the wait cursor, and it is restored after the copy whatever
    // copyIntoFolder returns.
    if (wait)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = copyIntoFolder(chosen, folder, name);
    if (wait)
        QGuiApplication::restoreOverrideCursor();
    return error;
}

} // namespace

ImportedAttachment importAttachment(Messages& messages, FileDialogs& fileDialogs,
                                    const QString& folder, const AttachmentImport& how)
{
    using Outcome = ImportedAttachment::Outcome;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        messages.error(AttachmentText::NoFolder);
        return {};
    }
    const bool picture = how.kind == AttachmentKind::Picture;
    const QString chosen = fileDialogs.openFile(
        picture ? QStringLiteral("Load Picture") : QStringLiteral("Load Document"),
        QDir::homePath(), picture ? AttachmentText::PictureFilter : AttachmentText::DocumentFilter);
    // A cancelled file dialog is not an error: there is no message and the outcome is NotChosen.
    if (chosen.isEmpty())
        return {.outcome = Outcome::NotChosen};
    const QString name = QFileInfo(chosen).fileName();
    // Only the last part of the chosen path is kept; a name isPlainFileName rejects is reported
    // together with that name.
    if (!isPlainFileName(name)) {
        messages.error(notOpened(name));
        return {};
    }
    const QString target = attachmentPath(folder, name);
    if (target.isEmpty()) {
        messages.error(notOpened(name));
        return {};
    }
    const bool exists = QFileInfo::exists(target);
    if (how.named)
        how.named(name, target, exists);
    // A file already in the folder is never overwritten: Yes gives Linked, No gives Declined, and
    // both carry the name.
    if (exists) {
        const bool link =
            messages.show(Messages::Kind::Warning,
                          picture ? AttachmentText::SamePicture : AttachmentText::SameDocument,
                          Messages::Buttons::YesNo) == Messages::Answer::Yes;
        return {.outcome = link ? Outcome::Linked : Outcome::Declined, .name = name};
    }
    if (const QString error = store(how, chosen, folder, name); !error.isEmpty()) {
        // copyFailed runs before the error is shown.
        if (how.copyFailed)
            how.copyFailed();
        messages.error(error);
        return {};
    }
    return {.outcome = Outcome::Copied, .name = name};
}

} // namespace hb
