/*
 * Helpers shared by the attachment dialogs: a named button, the row-editing test, the edit hint
 * and opening a stored attachment. openAttachment looks for a reason not to open, checking in
 * order whether the file is outside the folder, whether it is missing and whether refusalToOpen
 * refuses it. Only when all three checks pass does it ask the shell, whose failure becomes the
 * reason. Any reason is reported with the file name.
 */
#include "pages/AttachmentDialogParts.h"

#include "common/AppContext.h"
#include "common/Messages.h"
#include "common/Shell.h"
#include "logdb/RecordSet.h"
#include "pages/AttachmentText.h"
#include "pages/Attachments.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace hb {

QPushButton* attachmentButton(const char* caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(b->text());
    return b;
}

// Only the Insert and Edit states count as editing; any other state leaves the dialogs read-only.
bool rowEditing(const RecordSet& set)
{
    return set.state() == RecordSet::State::Insert || set.state() == RecordSet::State::Edit;
}

QLabel* editHint(QWidget* parent)
{
    auto* hint = new QLabel(AttachmentText::ChangeAfterEdit, parent);
    hint->setObjectName(QStringLiteral("EditHint"));
    hint->setAccessibleName(hint->text());
    hint->setWordWrap(true);
    return hint;
}

void openAttachment(AppContext& app, const QString& name)
{
    const QString path = attachmentPath(attachmentFolder(app.settings), name);
    // why stays empty while every check passes, and that emptiness is what lets the next step run.
    QString why;
    if (path.isEmpty())
        why = QStringLiteral("not a file of the picture and document folder");
    else if (!QFileInfo::exists(path))
        why = QStringLiteral("the file is gone");
    else
        why = refusalToOpen(path);
    if (why.isEmpty() && !app.shell.openDocument(path))
        why = QStringLiteral("no program opens it");
    if (!why.isEmpty())
        app.messages.error(AttachmentText::NotOpened + QLatin1String("\r\n") + name +
                           QLatin1String(": ") + why);
}

} // namespace hb
