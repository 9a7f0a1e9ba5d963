/*
 * Shows and edits the picture and optional document of a RecordSet's current row, through the
 * column names held in AttachmentColumns. The constructor builds the picture box and the file row,
 * then enables the changing buttons only while the row is being inserted or edited, and each
 * handler checks that state again. Files come in through importAttachment into the attachment
 * folder, and their names go into the row with setValue or leave it with setNull. A picture the
 * user agrees to delete is queued in PendingRemovals. After each change, showRowPicture and
 * showDocument redraw the dialog from the row's current values.
 */
#include "pages/AttachmentDialog.h"

#include "common/AppContext.h"
#include "common/Messages.h"
#include "logdb/RecordSet.h"
#include "pages/AttachmentDialogParts.h"
#include "pages/AttachmentImport.h"
#include "pages/AttachmentText.h"
#include "pages/Attachments.h"
#include "pages/CommandGuard.h"
#include "pages/PendingRemovals.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace hb {

AttachmentDialog::AttachmentDialog(AppContext& app, RecordSet& set, AttachmentColumns columns,
                                   PendingRemovals& removals, QWidget* parent)
    : QDialog(parent), m_app(app), m_set(set), m_columns(std::move(columns)), m_removals(removals)
{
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
    auto* load = attachmentButton("Load New", "LoadPicBtn", this);
    auto* clearPic = attachmentButton("Clear Pic", "ClearPicBtn", this);
    picButtons->addWidget(load);
    picButtons->addWidget(clearPic);
    picLayout->addLayout(picButtons);
    layout->addWidget(picGroup);

    auto* fileGroup = new QGroupBox(QStringLiteral("File"));
    auto* fileLayout = new QHBoxLayout(fileGroup);
    m_docName = new QLabel;
    m_docName->setAccessibleName(QStringLiteral("Document"));
    auto* newFile = attachmentButton("New", "NewFileBtn", this);
    auto* clearFile = attachmentButton("Clear File", "ClearFileBtn", this);
    auto* display = attachmentButton("Display", "DisplayBtn", this);
    fileLayout->addWidget(m_docName, 1);
    fileLayout->addWidget(newFile);
    fileLayout->addWidget(clearFile);
    fileLayout->addWidget(display);
    layout->addWidget(fileGroup);
    // The hint appears only when the row is not being edited, which is when the load and clear
    // buttons below are disabled.
    if (!editing())
        layout->addWidget(editHint(this));
    auto* close = attachmentButton("Close", "CloseBtn", this);
    layout->addWidget(close, 0, Qt::AlignRight);

    // Wraps a member handler so that every click runs it through runCommand with the program's
    // messages; Close is connected straight to accept instead.
    auto guarded = [this](void (AttachmentDialog::*f)()) {
        return [this, f] { runCommand(m_app.messages, [this, f] { (this->*f)(); }); };
    };
    connect(load, &QPushButton::clicked, this, guarded(&AttachmentDialog::LoadPicClick));
    connect(clearPic, &QPushButton::clicked, this, guarded(&AttachmentDialog::ClearPicClick));
    connect(newFile, &QPushButton::clicked, this, guarded(&AttachmentDialog::NewFileClick));
    connect(clearFile, &QPushButton::clicked, this, guarded(&AttachmentDialog::ClearFileClick));
    connect(display, &QPushButton::clicked, this, guarded(&AttachmentDialog::DisplayClick));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    const bool edit = editing();
    load->setEnabled(edit);
    clearPic->setEnabled(edit);
    // New and Clear File need both a document column and an editable row, while Display is enabled
    // by showDocument from whether a name is stored, so a document can be opened while only
    // viewing.
    const bool hasDoc = !m_columns.document.isEmpty();
    newFile->setEnabled(hasDoc && edit);
    clearFile->setEnabled(hasDoc && edit);
    // At opening, a stored picture that cannot be read is reported (true), unlike the redraws
    // after a load.
    showRowPicture(true);
    showDocument();
}

QPushButton* AttachmentDialog::button(const char* name) const
{
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

bool AttachmentDialog::editing() const
{
    return rowEditing(m_set);
}

void AttachmentDialog::showRowPicture(bool reportFailure)
{
    // Cleared first, so an empty name or an unreadable file leaves the box blank rather than
    // showing the previous picture.
    m_picture->clear();
    const QString name = m_set.text(m_columns.picture);
    if (name.isEmpty())
        return;
    // An empty path from attachmentPath is treated like an unreadable file: no image, and a
    // message only when reportFailure is set.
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
    // On a page without a document column, the name stays empty and Display stays disabled.
    const QString name = m_columns.document.isEmpty() ? QString() : m_set.text(m_columns.document);
    m_docName->setText(name);
    button("DisplayBtn")->setEnabled(!name.isEmpty());
}

void AttachmentDialog::LoadPicClick()
{
    if (!editing())
        return;
    // Cameras reuse names: the file already there is shown before linking to it.
    const auto showExisting = [this](const QString&, const QString& target, bool exists) {
        // The callback gets the target path and whether a file already exists there, and reads the
        // picture scaled to the box's size.
        if (exists)
            m_picture->setPixmap(QPixmap::fromImage(readPicture(target, m_picture->size())));
    };
    const ImportedAttachment imported =
        importAttachment(m_app.messages, m_app.fileDialogs, attachmentFolder(m_app.settings),
                         {.kind = AttachmentKind::Picture,
                          .storage = AttachmentStorage::Copy,
                          .named = showExisting});
    // Linked and Copied store the new name; Declined only redraws the row's existing picture;
    // Failed and NotChosen leave the row and the box as they are. Only Copied reports a picture
    // that cannot be read.
    switch (imported.outcome) {
    case ImportedAttachment::Outcome::Linked:
        m_set.setValue(m_columns.picture, imported.name);
        showRowPicture(false);
        break;
    case ImportedAttachment::Outcome::Declined:
        showRowPicture(false);
        break;
    case ImportedAttachment::Outcome::Copied:
        m_set.setValue(m_columns.picture, imported.name);
        showRowPicture(true);
        break;
    case ImportedAttachment::Outcome::Failed:
    case ImportedAttachment::Outcome::NotChosen:
        break;
    }
}

void AttachmentDialog::ClearPicClick()
{
    if (!editing())
        return;
    const QString name = m_set.text(m_columns.picture);
    // The question is asked only when a name is stored. The column is cleared whatever the answer;
    // a No keeps the file off the removal queue.
    if (!name.isEmpty() &&
        m_app.messages.show(Messages::Kind::Confirmation, AttachmentText::DeletePicture,
                            Messages::Buttons::YesNo) == Messages::Answer::Yes)
        m_removals.add(name); // once the row is saved, and only when no row uses it
    m_set.setNull(m_columns.picture);
    m_picture->clear();
}

void AttachmentDialog::NewFileClick()
{
    if (!editing() || m_columns.document.isEmpty())
        return;
    const ImportedAttachment imported = importAttachment(
        m_app.messages, m_app.fileDialogs, attachmentFolder(m_app.settings),
        {.kind = AttachmentKind::Document,
         .storage = AttachmentStorage::Copy,
         .named = [this](const QString& name, const QString&, bool) { m_docName->setText(name); },
         .copyFailed = [this] { showDocument(); }});
    switch (imported.outcome) {
    case ImportedAttachment::Outcome::NotChosen:
        m_docName->clear();
        button("DisplayBtn")->setEnabled(false);
        break;
    case ImportedAttachment::Outcome::Linked:
    case ImportedAttachment::Outcome::Copied:
        m_set.setValue(m_columns.document, imported.name);
        showDocument();
        break;
    case ImportedAttachment::Outcome::Declined:
        showDocument();
        break;
    case ImportedAttachment::Outcome::Failed:
        break;
    }
}

void AttachmentDialog::ClearFileClick()
{
    if (!editing() || m_columns.document.isEmpty())
        return;
    m_set.setNull(m_columns.document);
    showDocument();
}

void AttachmentDialog::DisplayClick()
{
    // Unlike the other handlers, Display does not need editing, so an attachment can be viewed on
    // a saved row.
    if (m_columns.document.isEmpty())
        return;
    const QString name = m_set.text(m_columns.document);
    if (!name.isEmpty())
        openAttachment(m_app, name);
}

} // namespace hb
