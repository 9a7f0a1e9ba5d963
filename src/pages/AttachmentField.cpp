/*
 * Puts a row's attachment on a page as a thumbnail above a button. The thumbnail follows the
 * record set: a new current row, a reload or a change to the row all redraw it from pictureName,
 * which takes the first name of the "Pics" list in list mode and the picture column otherwise. The
 * button opens the list dialog or the single dialog modally, handing it the PendingRemovals this
 * widget owns, and redraws the thumbnail once it closes. Clicking the thumbnail shows the picture
 * full size.
 */
#include "pages/AttachmentField.h"

#include "common/AppContext.h"
#include "common/Messages.h"
#include "logdb/RecordSet.h"
#include "pages/AttachmentDialog.h"
#include "pages/AttachmentListDialog.h"
#include "pages/AttachmentText.h"
#include "pages/Attachments.h"
#include "pages/CommandGuard.h"
#include "pages/PendingRemovals.h"
#include "pages/PictureWindow.h"
#include "pages/Thumbnail.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace hb {

AttachmentField::AttachmentField(AppContext& app, RecordSet& set, const QString& buttonCaption,
                                 AttachmentColumns columns, bool list, QWidget* parent)
    : QWidget(parent), m_app(app), m_set(set), m_columns(std::move(columns)), m_list(list)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_thumb = new Thumbnail(buttonCaption + QLatin1String(" thumbnail"));
    m_button = new QPushButton(buttonCaption);
    m_button->setAccessibleName(buttonCaption);
    if (list)
        m_button->setToolTip(QStringLiteral("view picture or text info.."));
    layout->addWidget(m_thumb);
    layout->addWidget(m_button);
    // The deletion queue belongs to this widget, not to a dialog, so names queued in a dialog
    // still wait for the row to be saved after that dialog is gone.
    m_removals = new PendingRemovals(app, set, this);
    auto refresh = [this] { runCommand(m_app.messages, [this] { DisplayAnyThumbNail(); }); };
    connect(&set, &RecordSet::currentChanged, this, refresh);
    connect(&set, &RecordSet::dataReset, this, refresh);
    connect(&set, &RecordSet::rowChanged, this, refresh);
    connect(m_button, &QPushButton::clicked, this, [this] { openDialog(); });
    connect(m_thumb, &Thumbnail::clicked, this,
            [this] { runCommand(m_app.messages, [this] { showFullSize(); }); });
}

QString AttachmentField::pictureName() const
{
    // With no open set or no rows there is no name; the thumbnail is cleared, and the button and
    // thumbnail clicks do nothing.
    if (!m_set.isOpen() || m_set.isEmpty())
        return {};
    if (m_list) {
        const QStringList pics = attachmentList(m_set.text(QStringLiteral("Pics")));
        return pics.isEmpty() ? QString() : pics.first();
    }
    return m_set.text(m_columns.picture);
}

void AttachmentField::DisplayAnyThumbNail()
{
    const QString name = pictureName();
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
            AttachmentListDialog dialog(m_app, m_set, *m_removals, window());
            dialog.exec();
        } else {
            AttachmentDialog dialog(m_app, m_set, m_columns, *m_removals, window());
            dialog.exec();
        }
        // The dialog's buttons write to the row directly, so the thumbnail is read again once exec
        // returns.
        DisplayAnyThumbNail();
    });
}

void AttachmentField::showFullSize()
{
    const QString name = pictureName();
    if (name.isEmpty())
        return;
    const QString path = attachmentPath(attachmentFolder(m_app.settings), name);
    PictureWindow window(this->window());
    // An empty path and a picture that will not load get the same message.
    if (path.isEmpty() || !window.showPicture(path))
        return m_app.messages.error(AttachmentText::CannotLoadPicture);
    window.exec();
}

} // namespace hb
