/*
 * Implements the attachment pieces of a page and how they work together. AttachmentField shows a
 * Thumbnail of the row's picture. It opens AttachmentDialog, for one picture column and an
 * optional document column, or AttachmentListDialog, for the "Pics" and "Docs" lists. Both dialogs
 * write names into the row at once and hand file deletions to the PendingRemovals the field owns.
 * That queue deletes files only when the record set posts the row, skips any file a row still
 * names, and forgets everything when the edit is cancelled. PictureWindow shows one picture within
 * the screen; the unnamed-namespace helpers build the buttons, hints and messages the dialogs
 * share.
 */
#include "pages/AttachmentWidgets.h"

#include "common/AppContext.h"
#include "common/FileDialogs.h"
#include "common/Messages.h"
#include "common/Shell.h"
#include "logdb/RecordSet.h"
#include "pages/Attachments.h"
#include "pages/CommandGuard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace hb {

namespace AttachmentText {
const QString NoFolder = QStringLiteral(
    "You have not set the path to save the pictures and documents to!\r\n\r\n"
    "Use the menu \"Options.. Preferences\" and then click the \"Set Pic/Doc Dir\" button before "
    "trying to save a picture or document.");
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
const QString DeletePictureAlso = QStringLiteral("Do you want to delete the picture also?");
const QString DeleteDocumentAlso =
    QStringLiteral("Do you want to delete the document file also?\r\n\r\n"
                   "!!Note: This is not normally done, be sure you intend to do this!!");
// A prefix: callers append a path, a folder or a list entry.
const QString CouldNotLoad = QStringLiteral("Could not load picture at ");
const QString NotOpened = QStringLiteral("Unable to open the file!");
// The entries keep their labels; the patterns are written the way the file dialog reads them
// (separated by blanks), in both letter cases, and pictures also take PNG.
const QString PictureFilter =
    QStringLiteral("All (*.jpg *.bmp *.jpeg *.png *.JPG *.BMP *.JPEG *.PNG);;"
                   "JPEG Image File (*.jpg *.JPG *.jpeg *.JPEG);;Bitmaps (*.bmp *.BMP);;"
                   "PNG Image File (*.png *.PNG)");
const QString DocumentFilter =
    QStringLiteral("All (*.txt *.doc *.pdf *.TXT *.DOC *.PDF);;Notepad text file  (*.txt *.TXT);;"
                   "Word document file (*.doc *.DOC);;Adobe Acrobat Reader file (*.pdf *.PDF)");
} // namespace AttachmentText

namespace {

// Both the thumbnail label's fixed size and the size asked of the thumbnail cache.
const QSize ThumbSize(160, 120);

// The object name is how AttachmentDialog::button finds a button later, so "DisplayBtn" must stay
// as it is given at creation.
QPushButton* makeButton(const char* caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // The accessible name is the caption as it is shown.
    b->setAccessibleName(b->text());
    return b;
}

// Insert and Edit count as editing; any other state of the set is browsing, which greys the
// buttons that change attachments.
bool rowEditing(const RecordSet& set)
{
    return set.state() == RecordSet::State::Insert || set.state() == RecordSet::State::Edit;
}

// Says why the buttons that change the attachments are greyed while the row is browsed.
QLabel* editHint(QWidget* parent)
{
    auto* hint = new QLabel(AttachmentText::ChangeAfterEdit, parent);
    hint->setObjectName(QStringLiteral("EditHint"));
    hint->setAccessibleName(hint->text());
    // Word wrap lets the long hint fit the dialog's width.
    hint->setWordWrap(true);
    return hint;
}

// Opens a document of the folder with the desktop's program, after checking it is one.
void openInFolder(AppContext& app, const QString& name)
{
    // The first reason found is reported: a name outside the folder, a missing file,
    // refusalToOpen's text, and only then a shell that fails to open it.
    const QString path = attachmentPath(attachmentFolder(app.settings), name);
    QString why;
    if (path.isEmpty())
        why = QStringLiteral("not a file of the picture and document folder");
    else if (!QFileInfo::exists(path))
        why = QStringLiteral("the file is gone");
    else
        why = refusalToOpen(path);
    // The shell is asked only when no earlier reason was found.
    if (why.isEmpty() && !app.shell.openDocument(path))
        why = QStringLiteral("no program opens it");
    // Example: "notes.txt" no longer in the folder gives NotOpened, a line break, then "notes.txt:
    // the file is gone".
    if (!why.isEmpty())
        app.messages.error(AttachmentText::NotOpened + QLatin1String("\r\n") + name +
                           QLatin1String(": ") + why);
}

// The chosen file's name, or empty after a message when it cannot be a name in the folder.
QString nameOf(AppContext& app, const QString& chosen)
{
    // Only the last part of the chosen path is kept; the file lands in the folder under that name.
    const QString name = QFileInfo(chosen).fileName();
    if (!isPlainFileName(name)) {
        app.messages.error(AttachmentText::NotOpened + QLatin1String("\r\n") + name);
        return {};
    }
    return name;
}

} // namespace

// --- PictureWindow ---------------------------------------------------------------------------

PictureWindow::PictureWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PicForm"));
    setWindowTitle(QStringLiteral("Picture"));
    auto* layout = new QVBoxLayout(this);
    m_picture = new QLabel;
    m_picture->setAccessibleName(QStringLiteral("Picture"));
    m_picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_picture);
    // The pixmap is released as soon as the dialog finishes, before the object itself is
    // destroyed.
    connect(this, &QDialog::finished, this, [this] { m_picture->clear(); });
}

bool PictureWindow::showPicture(const QString& path)
{
    // The bound is 1600 by 1200, cut to 90% of the primary screen's available area: an area of
    // 1920 by 1080 gives 1728 by 972, so the bound becomes 1600 by 972.
    QSize bound(1600, 1200);
    if (const QScreen* screen = QApplication::primaryScreen())
        bound = bound.boundedTo(screen->availableSize() * 0.9);
    const QImage image = readPicture(path, bound);
    // A picture that cannot be read returns false and leaves the label as it was.
    if (image.isNull())
        return false;
    m_picture->setPixmap(QPixmap::fromImage(image));
    return true;
}

// --- Thumbnail -------------------------------------------------------------------------------

Thumbnail::Thumbnail(const QString& caption, QWidget* parent) : QLabel(parent)
{
    setAccessibleName(caption);
    // The label is fixed at ThumbSize, so the page layout does not change with the picture.
    setFixedSize(ThumbSize);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
}

bool Thumbnail::showFile(const QString& path)
{
    // The path is kept even when the load fails or the label is cleared.
    m_path = path;
    if (path.isEmpty()) {
        clear();
        // An empty path is not a failure: it means there is nothing to show.
        return true;
    }
    // Images come through the shared ThumbnailCache at ThumbSize.
    const QImage image = ThumbnailCache::shared().thumbnail(path, ThumbSize);
    if (image.isNull()) {
        clear();
        return false;
    }
    setPixmap(QPixmap::fromImage(image));
    return true;
}

void Thumbnail::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs first; only the release of the left button emits clicked.
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

// --- PendingRemovals -------------------------------------------------------------------------

PendingRemovals::PendingRemovals(AppContext& app, RecordSet& set, QObject* parent)
    : QObject(parent), m_app(app)
{
    // Saving the row carries out the queued deletions, while cancelling its edit forgets them and
    // leaves every file in place.
    connect(&set, &RecordSet::posted, this, &PendingRemovals::rowSaved);
    connect(&set, &RecordSet::cancelled, this, [this] { m_names.clear(); });
}

void PendingRemovals::add(const QString& name)
{
    // A name that is already queued is not queued again, so it is tried once per save.
    if (!m_names.contains(name))
        m_names << name;
}

void PendingRemovals::rowSaved()
{
    // The queue is taken and emptied before any file is touched; without a log the names are
    // dropped and no file is deleted.
    const QStringList names = std::exchange(m_names, {});
    if (names.isEmpty() || !m_app.log)
        return;
    const QString folder = attachmentFolder(m_app.settings);
    for (const QString& name : names) {
        // A name that maps outside the folder, a file already gone or a name some row still uses
        // is skipped without a message.
        const QString path = attachmentPath(folder, name);
        // Another row may use the same file: it stays for that row.
        if (path.isEmpty() || !QFileInfo(path).isFile() || attachmentUses(*m_app.log, name) > 0)
            continue;
        // Each file that cannot be removed gets its own error, and the rest are still tried.
        if (!QFile::remove(path))
            m_app.messages.show(Messages::Kind::Error, QStringLiteral("Unable to delete the file!"),
                                Messages::Buttons::Ok, QStringLiteral("Delete File Error"));
    }
}

// --- AttachmentDialog ------------------------------------------------------------------------

AttachmentDialog::AttachmentDialog(AppContext& app, RecordSet& set, AttachmentColumns columns,
                                   PendingRemovals& removals, QWidget* parent)
    : QDialog(parent), m_app(app), m_set(set), m_columns(std::move(columns)), m_removals(removals)
{
    // Builds a picture group with a fixed 320 by 240 box and its buttons, a file group with the
    // document's name and its buttons, the hint while browsed, and Close.
    setObjectName(QStringLiteral("DocPicForm"));
    setWindowTitle(QStringLiteral("Documents & Pictures"));
    auto* layout = new QVBoxLayout(this);
    auto* picGroup = new QGroupBox(QStringLiteral("Picture"));
    auto* picLayout = new QVBoxLayout(picGroup);
    m_picture = new QLabel;
    m_picture->setAccessibleName(QStringLiteral("Picture"));
    m_picture->setFixedSize(320, 240);
    m_picture->setAlignment(Qt::AlignCenter);
    picLayout->addWidget(m_picture);
    auto* picButtons = new QHBoxLayout;
    auto* load = makeButton("Load New", "LoadPicBtn", this);
    auto* clearPic = makeButton("Clear Pic", "ClearPicBtn", this);
    picButtons->addWidget(load);
    picButtons->addWidget(clearPic);
    picLayout->addLayout(picButtons);
    layout->addWidget(picGroup);

    auto* fileGroup = new QGroupBox(QStringLiteral("File"));
    auto* fileLayout = new QHBoxLayout(fileGroup);
    m_docName = new QLabel;
    m_docName->setAccessibleName(QStringLiteral("Document"));
    auto* newFile = makeButton("New", "NewFileBtn", this);
    auto* clearFile = makeButton("Clear File", "ClearFileBtn", this);
    auto* display = makeButton("Display", "DisplayBtn", this);
    // The name label takes the stretch, which keeps the buttons at their own size.
    fileLayout->addWidget(m_docName, 1);
    fileLayout->addWidget(newFile);
    fileLayout->addWidget(clearFile);
    fileLayout->addWidget(display);
    layout->addWidget(fileGroup);
    if (!editing())
        layout->addWidget(editHint(this));
    auto* close = makeButton("Close", "CloseBtn", this);
    layout->addWidget(close, 0, Qt::AlignRight);

    // guarded takes a member function of this dialog and runs it inside runCommand with the app's
    // messages.
    auto guarded = [this](void (AttachmentDialog::*f)()) {
        return [this, f] { runCommand(m_app.messages, [this, f] { (this->*f)(); }); };
    };
    connect(load, &QPushButton::clicked, this, guarded(&AttachmentDialog::LoadPicClick));
    connect(clearPic, &QPushButton::clicked, this, guarded(&AttachmentDialog::ClearPicClick));
    connect(newFile, &QPushButton::clicked, this, guarded(&AttachmentDialog::NewFileClick));
    connect(clearFile, &QPushButton::clicked, this, guarded(&AttachmentDialog::ClearFileClick));
    connect(display, &QPushButton::clicked, this, guarded(&AttachmentDialog::DisplayClick));
    // Close only accepts, because each button has already written its change to the row.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    const bool edit = editing();
    load->setEnabled(edit);
    clearPic->setEnabled(edit);
    // Without a document column, the file buttons that change the row stay greyed even while
    // editing; showDocument sets Display.
    const bool hasDoc = !m_columns.document.isEmpty();
    newFile->setEnabled(hasDoc && edit);
    clearFile->setEnabled(hasDoc && edit);
    // Opening the dialog reports a picture that cannot be loaded; the redraws after a link are
    // quiet.
    showRowPicture(true);
    showDocument();
}

QPushButton* AttachmentDialog::button(const char* name) const
{
    // findChild searches the children by the object name that makeButton gave; a name no button
    // has gives null.
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

bool AttachmentDialog::editing() const
{
    return rowEditing(m_set);
}

// Returns empty after the NoFolder message when the setting is empty or not a directory, so
// callers only test for empty.
QString AttachmentDialog::folderOrMessage()
{
    const QString folder = attachmentFolder(m_app.settings);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_app.messages.error(AttachmentText::NoFolder);
        return {};
    }
    return folder;
}

void AttachmentDialog::showRowPicture(bool reportFailure)
{
    // Cleared first, so an empty name or a failed load leaves the box empty.
    m_picture->clear();
    const QString name = m_set.text(m_columns.picture);
    if (name.isEmpty())
        return;
    const QString path = attachmentPath(attachmentFolder(m_app.settings), name);
    // Fitted whole into the picture box, as the list dialog does: a larger picture would be
    // shown cut to the box's middle.
    const QImage image = path.isEmpty() ? QImage() : readPicture(path, m_picture->size());
    if (image.isNull()) {
        if (reportFailure)
            m_app.messages.error(AttachmentText::CannotLoadPicture);
        return;
    }
    m_picture->setPixmap(QPixmap::fromImage(image));
}

void AttachmentDialog::showDocument()
{
    // An empty document column means there is no name, which also greys Display.
    const QString name = m_columns.document.isEmpty() ? QString() : m_set.text(m_columns.document);
    m_docName->setText(name);
    button("DisplayBtn")->setEnabled(!name.isEmpty());
}

void AttachmentDialog::LoadPicClick()
{
    if (!editing())
        return;
    const QString folder = folderOrMessage();
    if (folder.isEmpty())
        return;
    // The file dialog starts in the home folder with the picture filter.
    const QString chosen = m_app.fileDialogs.openFile(
        QStringLiteral("Load Picture"), QDir::homePath(), AttachmentText::PictureFilter);
    if (chosen.isEmpty())
        return;
    const QString name = nameOf(m_app, chosen);
    if (name.isEmpty())
        return;
    const QString target = attachmentPath(folder, name);
    if (target.isEmpty())
        return m_app.messages.error(AttachmentText::NotOpened + QLatin1String("\r\n") + name);
    // Yes stores the existing name in the row. Either answer ends by quietly redrawing the row's
    // own picture, so No puts back what was shown before.
    if (QFileInfo::exists(target)) {
        // Cameras reuse names: show the file already there before linking to it.
        const QImage there = readPicture(target, m_picture->size());
        m_picture->setPixmap(QPixmap::fromImage(there));
        if (m_app.messages.show(Messages::Kind::Warning, AttachmentText::SamePicture,
                                Messages::Buttons::YesNo) == Messages::Answer::Yes)
            m_set.setValue(m_columns.picture, name);
        showRowPicture(false);
        return;
    }
    // A new file is copied as it is, not fitted, and the row gets the name only after the copy
    // succeeds.
    if (const QString error = copyIntoFolder(chosen, folder, name); !error.isEmpty())
        return m_app.messages.error(error);
    m_set.setValue(m_columns.picture, name);
    showRowPicture(true);
}

void AttachmentDialog::ClearPicClick()
{
    if (!editing())
        return;
    // The question is asked only when the row names a picture.
    const QString name = m_set.text(m_columns.picture);
    if (!name.isEmpty() &&
        m_app.messages.show(Messages::Kind::Confirmation, AttachmentText::DeletePicture,
                            Messages::Buttons::YesNo) == Messages::Answer::Yes)
        m_removals.add(name); // once the row is saved, and only when no row uses it
    // The column and the box are cleared whatever the answer was.
    m_set.setNull(m_columns.picture);
    m_picture->clear();
}

void AttachmentDialog::NewFileClick()
{
    // Needs a document column as well as a row being edited.
    if (!editing() || m_columns.document.isEmpty())
        return;
    const QString folder = folderOrMessage();
    if (folder.isEmpty())
        return;
    const QString chosen = m_app.fileDialogs.openFile(
        QStringLiteral("Load Document"), QDir::homePath(), AttachmentText::DocumentFilter);
    if (chosen.isEmpty()) {
        m_docName->clear();
        button("DisplayBtn")->setEnabled(false);
        return;
    }
    const QString name = nameOf(m_app, chosen);
    if (name.isEmpty())
        return;
    const QString target = attachmentPath(folder, name);
    if (target.isEmpty())
        return m_app.messages.error(AttachmentText::NotOpened + QLatin1String("\r\n") + name);
    // The label shows the chosen name during the question; showDocument then sets it back to what
    // the row holds, so answering No shows the previous name again.
    m_docName->setText(name);
    if (QFileInfo::exists(target)) {
        if (m_app.messages.show(Messages::Kind::Warning, AttachmentText::SameDocument,
                                Messages::Buttons::YesNo) == Messages::Answer::Yes)
            m_set.setValue(m_columns.document, name);
        showDocument();
        return;
    }
    // The wait cursor covers only the copy and is restored before any message.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = copyIntoFolder(chosen, folder, name);
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) {
        // After a failed copy the label is set back from the row before the error is shown.
        showDocument();
        return m_app.messages.error(error);
    }
    m_set.setValue(m_columns.document, name);
    showDocument();
}

void AttachmentDialog::ClearFileClick()
{
    if (!editing() || m_columns.document.isEmpty())
        return;
    // Clearing the document only empties the column; unlike Clear Pic, it offers no deletion of
    // the file.
    m_set.setNull(m_columns.document);
    showDocument();
}

void AttachmentDialog::DisplayClick()
{
    // Display works while the row is browsed, since it only reads the row; openInFolder reports
    // every reason a file does not open.
    if (m_columns.document.isEmpty())
        return;
    const QString name = m_set.text(m_columns.document);
    if (!name.isEmpty())
        openInFolder(m_app, name);
}

// --- AttachmentListDialog --------------------------------------------------------------------

AttachmentListDialog::AttachmentListDialog(AppContext& app, RecordSet& set,
                                           PendingRemovals& removals, QWidget* parent)
    : QDialog(parent), m_app(app), m_set(set), m_removals(removals)
{
    setObjectName(QStringLiteral("MaintPicForm"));
    setWindowTitle(QStringLiteral("Maintenance Pics & Docs"));
    auto* layout = new QGridLayout(this);
    m_pics = new QListWidget;
    m_pics->setObjectName(QStringLiteral("PicList"));
    m_docs = new QListWidget;
    m_docs->setObjectName(QStringLiteral("DocList"));
    m_selected = new QLabel;
    // The preview has the same 320 by 240 size as the single dialog's picture box.
    m_selected->setFixedSize(320, 240);
    m_selected->setAlignment(Qt::AlignCenter);
    auto caption = [](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text));
        l->setBuddy(buddy);
        buddy->setAccessibleName(l->text());
        return l;
    };
    layout->addWidget(caption("Pictures Associated with this Maintenance", m_pics), 0, 0);
    layout->addWidget(m_pics, 1, 0);
    layout->addWidget(caption("Selected Picture", m_selected), 0, 1);
    layout->addWidget(m_selected, 1, 1);
    auto* picButtons = new QHBoxLayout;
    auto* loadPic = makeButton("Load Pic", "LoadPicBtn", this);
    auto* delPic = makeButton("Delete Pic", "DelPicBtn", this);
    auto* showPic = makeButton("Show Pic", "ShowPicBtn", this);
    auto* up = makeButton("Up", "PicUpBtn", this);
    up->setToolTip(QStringLiteral("Move Selected Pic Up"));
    up->setAccessibleName(up->toolTip());
    auto* down = makeButton("Down", "PicDownBtn", this);
    down->setToolTip(QStringLiteral("Move Selected Pic Down"));
    down->setAccessibleName(down->toolTip());
    for (QPushButton* b : {loadPic, delPic, showPic, up, down})
        picButtons->addWidget(b);
    layout->addLayout(picButtons, 2, 0, 1, 2);
    layout->addWidget(caption("Files Associated with this Maintenance", m_docs), 3, 0);
    layout->addWidget(m_docs, 4, 0, 1, 2);
    auto* fileButtons = new QHBoxLayout;
    auto* loadFile = makeButton("Load File", "LoadFileBtn", this);
    auto* delFile = makeButton("Delete File", "DelFileBtn", this);
    auto* display = makeButton("Display File", "DisplayFileBtn", this);
    auto* close = makeButton("Close", "CloseBtn", this);
    for (QPushButton* b : {loadFile, delFile, display, close})
        fileButtons->addWidget(b);
    layout->addLayout(fileButtons, 5, 0, 1, 2);
    if (!editing())
        layout->addWidget(editHint(this), 6, 0, 1, 2);

    // This guarded accepts any callable, here lambdas, because Up and Down need an argument.
    auto guarded = [this](auto f) {
        return [this, f] { runCommand(m_app.messages, [this, f] { f(); }); };
    };
    connect(loadPic, &QPushButton::clicked, this, guarded([this] { LoadPicClick(); }));
    connect(delPic, &QPushButton::clicked, this, guarded([this] { DeletePicClick(); }));
    connect(showPic, &QPushButton::clicked, this, guarded([this] { ShowPicClick(); }));
    connect(up, &QPushButton::clicked, this, guarded([this] { MovePic(-1); }));
    connect(down, &QPushButton::clicked, this, guarded([this] { MovePic(1); }));
    connect(loadFile, &QPushButton::clicked, this, guarded([this] { LoadFileClick(); }));
    connect(delFile, &QPushButton::clicked, this, guarded([this] { DeleteFileClick(); }));
    connect(display, &QPushButton::clicked, this, guarded([this] { DisplayFileClick(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Connected before the lists are filled; the blocking below keeps that first fill from calling
    // it.
    connect(m_pics, &QListWidget::currentRowChanged, this, [this] { showSelectedPicture(true); });

    const bool edit = editing();
    for (QPushButton* b : {loadPic, delPic, up, down, loadFile, delFile})
        b->setEnabled(edit);

    // blockSignals returns the previous state, which is restored once the first row is selected.
    const bool blocked = m_pics->blockSignals(true);
    m_pics->addItems(attachmentList(m_set.text(QStringLiteral("Pics"))));
    m_pics->setCurrentRow(m_pics->count() ? 0 : -1);
    m_pics->blockSignals(blocked);
    m_docs->addItems(attachmentList(m_set.text(QStringLiteral("Docs"))));
    // The file list has no handler, so its selection needs no blocking.
    m_docs->setCurrentRow(m_docs->count() ? 0 : -1);
    // Only the first picture is loaded here, because the blocked signal did not load it.
    if (m_pics->count()) {
        const QString folder = attachmentFolder(m_app.settings);
        const QString path = attachmentPath(folder, m_pics->item(0)->text());
        const QImage image = path.isEmpty() ? QImage() : readPicture(path, m_selected->size());
        if (image.isNull())
            m_app.messages.error(AttachmentText::CouldNotLoad + folder);
        else
            m_selected->setPixmap(QPixmap::fromImage(image));
    }
}

bool AttachmentListDialog::editing() const
{
    return rowEditing(m_set);
}

QString AttachmentListDialog::folderOrMessage()
{
    // The same check as the single dialog's: empty after the NoFolder message.
    const QString folder = attachmentFolder(m_app.settings);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_app.messages.error(AttachmentText::NoFolder);
        return {};
    }
    return folder;
}

void AttachmentListDialog::store(const QString& column, QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    // Example: lines "a.jpg" and "b.jpg" give attachmentListText of both, in that order; no lines
    // give NULL.
    if (names.isEmpty())
        m_set.setNull(column);
    else
        m_set.setValue(column, attachmentListText(names));
}

void AttachmentListDialog::showSelectedPicture(bool reportFailure)
{
    m_selected->clear();
    const QListWidgetItem* item = m_pics->currentItem();
    if (!item)
        return;
    const QString folder = attachmentFolder(m_app.settings);
    const QString path = attachmentPath(folder, item->text());
    // An empty path skips the read and counts as a failed load.
    const QImage image = path.isEmpty() ? QImage() : readPicture(path, m_selected->size());
    if (image.isNull()) {
        if (reportFailure)
            m_app.messages.error(AttachmentText::CouldNotLoad +
                                 (path.isEmpty() ? item->text() : path));
        return;
    }
    m_selected->setPixmap(QPixmap::fromImage(image));
}

void AttachmentListDialog::LoadPicClick()
{
    if (!editing())
        return;
    // The folder is checked before the file dialog opens, so no file is chosen for a folder that
    // cannot take it.
    const QString folder = folderOrMessage();
    if (folder.isEmpty())
        return;
    const QString chosen = m_app.fileDialogs.openFile(
        QStringLiteral("Load Picture"), QDir::homePath(), AttachmentText::PictureFilter);
    if (chosen.isEmpty())
        return;
    const QString name = nameOf(m_app, chosen);
    if (name.isEmpty())
        return;
    const QString target = attachmentPath(folder, name);
    if (target.isEmpty())
        return m_app.messages.error(AttachmentText::NotOpened + QLatin1String("\r\n") + name);
    // A name already in the folder is linked only on Yes, and nothing is copied over it.
    if (QFileInfo::exists(target)) {
        if (m_app.messages.show(Messages::Kind::Warning, AttachmentText::SamePicture,
                                Messages::Buttons::YesNo) != Messages::Answer::Yes)
            return;
    } else if (const QString error = storeFittedPicture(chosen, folder, name); !error.isEmpty()) {
        // A non-empty result from storeFittedPicture is shown, and the list is left unchanged.
        return m_app.messages.error(error);
    }
    // Reached for a linked or a newly stored name; the name is added even if the list already
    // holds it.
    m_pics->addItem(name);
    store(QStringLiteral("Pics"), m_pics);
    // Selecting the new line loads it into the preview through currentRowChanged.
    m_pics->setCurrentRow(m_pics->count() - 1);
}

void AttachmentListDialog::DeletePicClick()
{
    if (!editing() || !m_pics->currentItem())
        return;
    const QString name = m_pics->currentItem()->text();
    // takeItem detaches the item and delete frees it; the row is written before the question.
    delete m_pics->takeItem(m_pics->currentRow());
    store(QStringLiteral("Pics"), m_pics);
    m_pics->setCurrentRow(m_pics->count() ? 0 : -1);
    // A quiet redraw; an emptied list leaves the box blank.
    showSelectedPicture(false);
    if (m_app.messages.show(Messages::Kind::Confirmation, AttachmentText::DeletePictureAlso,
                            Messages::Buttons::YesNo) == Messages::Answer::Yes)
        m_removals.add(name);
}

void AttachmentListDialog::ShowPicClick()
{
    const QListWidgetItem* item = m_pics->currentItem();
    if (!item)
        return;
    const QString path = attachmentPath(attachmentFolder(m_app.settings), item->text());
    auto* window = new PictureWindow(this);
    // The window frees itself when closed; when loading fails it was never shown and is deleted
    // here, and the error names the path or the entry.
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (path.isEmpty() || !window->showPicture(path)) {
        delete window;
        return m_app.messages.error(AttachmentText::CouldNotLoad +
                                    (path.isEmpty() ? item->text() : path));
    }
    window->open();
}

void AttachmentListDialog::MovePic(int step)
{
    if (!editing())
        return;
    const int from = m_pics->currentRow();
    const int to = from + step;
    // from must be a selected row and to must lie within 0 to count minus 1; Up on row 0 gives to
    // = -1 and returns.
    if (from < 0 || to < 0 || to >= m_pics->count())
        return;
    QListWidgetItem* item = m_pics->takeItem(from);
    m_pics->insertItem(to, item);
    m_pics->setCurrentRow(to);
    // The order is stored after the move, so the row's first picture follows Up and Down.
    store(QStringLiteral("Pics"), m_pics);
}

void AttachmentListDialog::LoadFileClick()
{
    if (!editing())
        return;
    const QString folder = folderOrMessage();
    if (folder.isEmpty())
        return;
    const QString chosen = m_app.fileDialogs.openFile(
        QStringLiteral("Load Document"), QDir::homePath(), AttachmentText::DocumentFilter);
    if (chosen.isEmpty())
        return;
    const QString name = nameOf(m_app, chosen);
    if (name.isEmpty())
        return;
    const QString target = attachmentPath(folder, name);
    if (target.isEmpty())
        return m_app.messages.error(AttachmentText::NotOpened + QLatin1String("\r\n") + name);
    // An existing document name is linked only on Yes; otherwise nothing changes.
    if (QFileInfo::exists(target)) {
        if (m_app.messages.show(Messages::Kind::Warning, AttachmentText::SameDocument,
                                Messages::Buttons::YesNo) != Messages::Answer::Yes)
            return;
    } else {
        // The copy runs under the wait cursor, and an error leaves the list unchanged.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString error = copyIntoFolder(chosen, folder, name);
        QApplication::restoreOverrideCursor();
        if (!error.isEmpty())
            return m_app.messages.error(error);
    }
    m_docs->addItem(name);
    store(QStringLiteral("Docs"), m_docs);
    m_docs->setCurrentRow(m_docs->count() - 1);
}

void AttachmentListDialog::DeleteFileClick()
{
    if (!editing() || !m_docs->currentItem())
        return;
    const QString name = m_docs->currentItem()->text();
    // The line goes even when its file is already gone.
    delete m_docs->takeItem(m_docs->currentRow());
    store(QStringLiteral("Docs"), m_docs);
    m_docs->setCurrentRow(m_docs->count() ? 0 : -1);
    const QString path = attachmentPath(attachmentFolder(m_app.settings), name);
    // No question is asked when the name maps outside the folder or the file is already gone.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // A warning rather than a confirmation, matching a text that says deleting documents is not
    // normally done.
    if (m_app.messages.show(Messages::Kind::Warning, AttachmentText::DeleteDocumentAlso,
                            Messages::Buttons::YesNo) == Messages::Answer::Yes)
        m_removals.add(name);
}

void AttachmentListDialog::DisplayFileClick()
{
    // Opens the selected document through openInFolder, which also works while the row is browsed.
    if (const QListWidgetItem* item = m_docs->currentItem())
        openInFolder(m_app, item->text());
}

// --- AttachmentField -------------------------------------------------------------------------

AttachmentField::AttachmentField(AppContext& app, RecordSet& set, const QString& buttonCaption,
                                 AttachmentColumns columns, bool list, QWidget* parent)
    : QWidget(parent), m_app(app), m_set(set), m_columns(std::move(columns)), m_list(list)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The thumbnail's accessible name adds " thumbnail" to the caption, so "Pic" gives "Pic
    // thumbnail".
    m_thumb = new Thumbnail(buttonCaption + QLatin1String(" thumbnail"));
    m_button = new QPushButton(buttonCaption);
    m_button->setAccessibleName(buttonCaption);
    if (list)
        m_button->setToolTip(QStringLiteral("view picture or text info.."));
    layout->addWidget(m_thumb);
    layout->addWidget(m_button);
    m_removals = new PendingRemovals(app, set, this);
    // The three set signals share one refresh run inside runCommand: a new current row, a reload
    // and a change to the row all redraw the thumbnail.
    auto refresh = [this] { runCommand(m_app.messages, [this] { DisplayAnyThumbNail(); }); };
    connect(&set, &RecordSet::currentChanged, this, refresh);
    connect(&set, &RecordSet::dataReset, this, refresh);
    connect(&set, &RecordSet::rowChanged, this, refresh);
    // openDialog wraps its own work in runCommand, so the click needs no wrapper here.
    connect(m_button, &QPushButton::clicked, this, [this] { openDialog(); });
    connect(m_thumb, &Thumbnail::clicked, this,
            [this] { runCommand(m_app.messages, [this] { showFullSize(); }); });
}

QString AttachmentField::pictureName() const
{
    if (!m_set.isOpen() || m_set.isEmpty())
        return {};
    if (m_list) {
        // In list mode the first entry of "Pics" is the thumbnail, which is why reordering in the
        // list dialog changes it.
        const QStringList pics = attachmentList(m_set.text(QStringLiteral("Pics")));
        return pics.isEmpty() ? QString() : pics.first();
    }
    return m_set.text(m_columns.picture);
}

void AttachmentField::DisplayAnyThumbNail()
{
    const QString name = pictureName();
    // No name means showFile gets an empty path, which clears the thumbnail.
    if (name.isEmpty())
        return void(m_thumb->showFile({}));
    // Any failure to load leaves the thumbnail empty without a message.
    m_thumb->showFile(attachmentPath(attachmentFolder(m_app.settings), name));
}

void AttachmentField::openDialog()
{
    runCommand(m_app.messages, [this] {
        if (!m_set.isOpen() || m_set.isEmpty())
            return;
        if (m_list) {
            // Both dialogs are built on the stack with the top-level window as their parent and
            // run modally, so they live only during exec.
            AttachmentListDialog dialog(m_app, m_set, *m_removals, window());
            dialog.exec();
        } else {
            AttachmentDialog dialog(m_app, m_set, m_columns, *m_removals, window());
            dialog.exec();
        }
        // Redrawn after either dialog closes, since its buttons change the row directly.
        DisplayAnyThumbNail();
    });
}

void AttachmentField::showFullSize()
{
    const QString name = pictureName();
    if (name.isEmpty())
        return;
    const QString path = attachmentPath(attachmentFolder(m_app.settings), name);
    // A modal window on the stack, freed when this method returns.
    PictureWindow window(this->window());
    if (path.isEmpty() || !window.showPicture(path))
        return m_app.messages.error(AttachmentText::CannotLoadPicture);
    window.exec();
}

} // namespace hb
