/*
 * Defines the message texts and file dialog filters of the attachment code as namespace-scope
 * QString constants. Callers add to some of them: CouldNotLoad ends in a space before a path,
 * folder or name, and NotOpened is followed by a line break and the file's name. Because these
 * constants are initialized at startup, reading them from another file's static initializer
 * depends on an order the language leaves unspecified.
 */
#include "pages/AttachmentText.h"

namespace hb {

namespace AttachmentText {
// Shown when the folder setting is empty or does not name a directory.
const QString NoFolder = QStringLiteral(
    "You have not set the path to save the pictures and documents to!\r\n\r\n"
    "Use the menu \"Options.. Preferences\" and then click the \"Set Pic/Doc Dir\" button before "
    "trying to save a picture or document.");
// Shown as a hint in both dialogs while the row is only browsed.
const QString ChangeAfterEdit = QStringLiteral(
    "The row is not being edited: close this window and click Edit to change what is attached.");
const QString CannotLoadPicture =
    QStringLiteral("Unable to load picture!  Make sure it is still in the same location!");
const QString SamePicture =
    QStringLiteral("Another record has already been linked to a picture with this SAME name "
                   "(See Pic!)!  Do you want to link this record to that picture also?");
const QString SameDocument =
    QStringLiteral("Another record has already been linked to a document with this SAME name!  "
                   "Do you want to link this record to that document also?");
const QString DeletePicture =
    QStringLiteral("Do you want to delete this picture from your picture directory?");
// Asked after a line is removed in the list dialog, while DeletePicture is asked by the single
// dialog's Clear Pic.
const QString DeletePictureAlso = QStringLiteral("Do you want to delete the picture also?");
const QString DeleteDocumentAlso =
    QStringLiteral("Do you want to delete the document file also?\r\n\r\n"
                   "!!Note: This is not normally done, be sure you intend to do this!!");
const QString CouldNotLoad = QStringLiteral("Could not load picture at ");
const QString NotOpened = QStringLiteral("Unable to open the file!");
// The entries keep their labels; the patterns are written the way the file dialog reads them
// (separated by blanks), in both letter cases, and pictures also take PNG.
const QString PictureFilter =
    QStringLiteral("All (*.jpg *.bmp *.jpeg *.png *.JPG *.BMP *.JPEG *.PNG);;"
                   "JPEG Image File (*.jpg *.JPG *.jpeg *.JPEG);;Bitmaps (*.bmp *.BMP);;"
                   "PNG Image File (*.png *.PNG)");
// Entries are separated by ";;", and each entry's patterns sit inside its parentheses.
const QString DocumentFilter =
    QStringLiteral("All (*.txt *.doc *.pdf *.TXT *.DOC *.PDF);;Notepad text file  (*.txt *.TXT);;"
                   "Word document file (*.doc *.DOC);;Adobe Acrobat Reader file (*.pdf *.PDF)");
} // namespace AttachmentText

} // namespace hb
