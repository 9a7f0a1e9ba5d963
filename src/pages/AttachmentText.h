/*
 * Declares the shared attachment texts and file filters as extern const QStrings; their values are
 * set in the matching source file, so the header holds no text.
 */
#pragma once

#include <QString>

namespace hb {

// Texts of the attachment dialogs.
namespace AttachmentText {
extern const QString NoFolder;
extern const QString CannotLoadPicture;
extern const QString SamePicture;
extern const QString SameDocument;
extern const QString DeletePicture;
extern const QString DeletePictureAlso;
extern const QString DeleteDocumentAlso;
extern const QString CouldNotLoad;
extern const QString NotOpened;
extern const QString PictureFilter;
extern const QString DocumentFilter;
extern const QString ChangeAfterEdit;
} // namespace AttachmentText

} // namespace hb
