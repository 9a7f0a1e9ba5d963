/*
 * Edits the current row's "Pics" and "Docs" columns as two ordered lists of names in the
 * attachment folder. store writes back every change to a list at once by rebuilding the whole
 * column, so the row always matches the dialog and Close only accepts. Adding goes through
 * importAttachment, which fits pictures and copies documents. Deleting drops the name from the row
 * and may queue the file in the shared PendingRemovals, which deletes nothing until the row is
 * saved. Changes are refused unless rowEditing says the row is being inserted or edited.
 */
#include "pages/AttachmentListDialog.h"

#include "common/AppContext.h"
#include "common/Messages.h"
#include "logdb/RecordSet.h"
#include "pages/AttachmentDialogParts.h"
#include "pages/AttachmentImport.h"
#include "pages/AttachmentText.h"
#include "pages/Attachments.h"
#include "pages/CommandGuard.h"
#include "pages/PendingRemovals.h"
#include "pages/PictureWindow.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace hb {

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
    // The preview box is fixed at 320 by 240, and readPicture is asked for images of that size.
    m_selected->setFixedSize(320, 240);
    m_selected->setAlignment(Qt::AlignCenter);
    // Each caption is the buddy of its widget and also becomes that widget's accessible name.
    auto caption = [](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text));
        l->setBuddy(buddy);
        buddy->setAccessibleName(l->text());
        return l;
    };
    // Grid rows: 0 holds the captions, 1 the picture list and preview, 2 the picture buttons, 3
    // the files caption, 4 the file list, 5 the file buttons and 6 the hint while the row is
    // browsed; rows 2 to 6 span both columns.
    layout->addWidget(caption("Pictures Associated with this Maintenance", m_pics), 0, 0);
    layout->addWidget(m_pics, 1, 0);
    layout->addWidget(caption("Selected Picture", m_selected), 0, 1);
    layout->addWidget(m_selected, 1, 1);
    auto* picButtons = new QHBoxLayout;
    auto* loadPic = attachmentButton("Load Pic", "LoadPicBtn", this);
    auto* delPic = attachmentButton("Delete Pic", "DelPicBtn", this);
    auto* showPic = attachmentButton("Show Pic", "ShowPicBtn", this);
    auto* up = attachmentButton("Up", "PicUpBtn", this);
    up->setToolTip(QStringLiteral("Move Selected Pic Up"));
    up->setAccessibleName(up->toolTip());
    auto* down = attachmentButton("Down", "PicDownBtn", this);
    down->setToolTip(QStringLiteral("Move Selected Pic Down"));
    down->setAccessibleName(down->toolTip());
    for (QPushButton* b : {loadPic, delPic, showPic, up, down})
        picButtons->addWidget(b);
    layout->addLayout(picButtons, 2, 0, 1, 2);
    layout->addWidget(caption("Files Associated with this Maintenance", m_docs), 3, 0);
    layout->addWidget(m_docs, 4, 0, 1, 2);
    auto* fileButtons = new QHBoxLayout;
    auto* loadFile = attachmentButton("Load File", "LoadFileBtn", this);
    auto* delFile = attachmentButton("Delete File", "DelFileBtn", this);
    auto* display = attachmentButton("Display File", "DisplayFileBtn", this);
    auto* close = attachmentButton("Close", "CloseBtn", this);
    for (QPushButton* b : {loadFile, delFile, display, close})
        fileButtons->addWidget(b);
    layout->addLayout(fileButtons, 5, 0, 1, 2);
    // The hint and the button states are decided once, here; a change of the row's state while the
    // dialog is open does not update them.
    if (!editing())
        layout->addWidget(editHint(this), 6, 0, 1, 2);

    // guarded wraps each click handler so that it runs inside runCommand with the app's messages.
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
    // Each change of the selected picture loads that picture and reports a failure.
    connect(m_pics, &QListWidget::currentRowChanged, this, [this] { showSelectedPicture(true); });

    const bool edit = editing();
    // Show Pic and Display File stay enabled while the row is browsed, since they only read.
    for (QPushButton* b : {loadPic, delPic, up, down, loadFile, delFile})
        b->setEnabled(edit);

    // Signals are held while the list fills, so selecting row 0 does not load through the handler;
    // the first picture is loaded below instead. The earlier blocking state is put back rather
    // than assumed to be off.
    const bool blocked = m_pics->blockSignals(true);
    m_pics->addItems(attachmentList(m_set.text(QStringLiteral("Pics"))));
    m_pics->setCurrentRow(m_pics->count() ? 0 : -1);
    m_pics->blockSignals(blocked);
    m_docs->addItems(attachmentList(m_set.text(QStringLiteral("Docs"))));
    m_docs->setCurrentRow(m_docs->count() ? 0 : -1);
    // On failure this message ends with the folder, where showSelectedPicture names the path.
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

// An emptied list sets the column to NULL rather than to empty text; otherwise attachmentListText
// joins the names in list order.
void AttachmentListDialog::store(const QString& column, QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    if (names.isEmpty())
        m_set.setNull(column);
    else
        m_set.setValue(column, attachmentListText(names));
}

void AttachmentListDialog::showSelectedPicture(bool reportFailure)
{
    // Cleared first, so a missing item or a failed load leaves the box empty instead of showing
    // the previous picture.
    m_selected->clear();
    const QListWidgetItem* item = m_pics->currentItem();
    if (!item)
        return;
    const QString folder = attachmentFolder(m_app.settings);
    const QString path = attachmentPath(folder, item->text());
    const QImage image = path.isEmpty() ? QImage() : readPicture(path, m_selected->size());
    if (image.isNull()) {
        // The message names the path, or the list entry when no path came from it.
        if (reportFailure)
            m_app.messages.error(AttachmentText::CouldNotLoad +
                                 (path.isEmpty() ? item->text() : path));
        return;
    }
    m_selected->setPixmap(QPixmap::fromImage(image));
}

void AttachmentListDialog::LoadPicClick()
{
    // The edit check is repeated because the method is public and may be called while its button
    // is greyed.
    if (!editing())
        return;
    const ImportedAttachment imported =
        importAttachment(m_app.messages, m_app.fileDialogs, attachmentFolder(m_app.settings),
                         {.kind = AttachmentKind::Picture, .storage = AttachmentStorage::Fitted});
    // Failed, NotChosen and Declined leave both the list and the row as they were.
    if (!imported.attached())
        return;
    // There is no check against the list, so linking a name that is already listed adds a second
    // line for it.
    m_pics->addItem(imported.name);
    store(QStringLiteral("Pics"), m_pics);
    // Selecting the new last line fires currentRowChanged, which loads the new picture into the
    // preview.
    m_pics->setCurrentRow(m_pics->count() - 1);
}

void AttachmentListDialog::DeletePicClick()
{
    if (!editing() || !m_pics->currentItem())
        return;
    const QString name = m_pics->currentItem()->text();
    delete m_pics->takeItem(m_pics->currentRow());
    // The row loses the name before the question is asked, so answering No only keeps the file.
    store(QStringLiteral("Pics"), m_pics);
    m_pics->setCurrentRow(m_pics->count() ? 0 : -1);
    // A quiet redraw; when the list is now empty it clears the preview.
    showSelectedPicture(false);
    // Only queued: the file goes once the row is saved, and only if no row still names it.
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
    // The window deletes itself when closed, and open() returns at once instead of running a local
    // event loop.
    auto* window = new PictureWindow(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (path.isEmpty() || !window->showPicture(path)) {
        // The window was never shown, so it is deleted here.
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
    // Example: with three lines and the third selected, Down gives to = 3, which is not below the
    // count, so nothing moves; Up on the first line gives -1.
    if (from < 0 || to < 0 || to >= m_pics->count())
        return;
    QListWidgetItem* item = m_pics->takeItem(from);
    // The same item is taken out and put back at its new row, then selected so that the preview
    // follows it.
    m_pics->insertItem(to, item);
    m_pics->setCurrentRow(to);
    // The order matters beyond this dialog: the first picture is the one the page's thumbnail
    // shows.
    store(QStringLiteral("Pics"), m_pics);
}

void AttachmentListDialog::LoadFileClick()
{
    if (!editing())
        return;
    // Documents are copied unchanged, under the wait cursor that importAttachment shows for them.
    const ImportedAttachment imported =
        importAttachment(m_app.messages, m_app.fileDialogs, attachmentFolder(m_app.settings),
                         {.kind = AttachmentKind::Document, .storage = AttachmentStorage::Copy});
    if (!imported.attached())
        return;
    m_docs->addItem(imported.name);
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
    // The question is asked only when the name maps to an existing regular file in the folder.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    if (m_app.messages.show(Messages::Kind::Warning, AttachmentText::DeleteDocumentAlso,
                            Messages::Buttons::YesNo) == Messages::Answer::Yes)
        m_removals.add(name);
}

void AttachmentListDialog::DisplayFileClick()
{
    // Works while the row is browsed; openAttachment checks the name and reports why a file cannot
    // be opened.
    if (const QListWidgetItem* item = m_docs->currentItem())
        openAttachment(m_app, item->text());
}

} // namespace hb
