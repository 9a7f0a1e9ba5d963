/*
 * Collects the names of attachment files a row gave up during an edit. It deletes them from the
 * attachment folder once the record set posts the row, and forgets them when the edit is
 * cancelled. The set's posted and cancelled signals drive both outcomes; add only queues names.
 */
#include "pages/PendingRemovals.h"

#include "common/AppContext.h"
#include "common/Messages.h"
#include "logdb/RecordSet.h"
#include "pages/Attachments.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace hb {

PendingRemovals::PendingRemovals(AppContext& app, RecordSet& set, QObject* parent)
    : QObject(parent), m_app(app)
{
    // Only the set passed here acts on the queue: names are deleted or dropped when this set posts
    // or cancels.
    connect(&set, &RecordSet::posted, this, &PendingRemovals::rowSaved);
    connect(&set, &RecordSet::cancelled, this, [this] { m_names.clear(); });
}

void PendingRemovals::add(const QString& name)
{
    // A name is queued once; adding it again while it is pending changes nothing.
    if (!m_names.contains(name))
        m_names << name;
}

void PendingRemovals::rowSaved()
{
    // The queue is emptied before any file is touched, so a failure below or a later save never
    // acts on the same names twice.
    const QStringList names = std::exchange(m_names, {});
    // Without an open log no row can be checked for further use, so the names are dropped and
    // nothing is deleted.
    if (names.isEmpty() || !m_app.log)
        return;
    const QString folder = attachmentFolder(m_app.settings);
    for (const QString& name : names) {
        const QString path = attachmentPath(folder, name);
        // Another row may use the same file: it stays for that row.
        if (path.isEmpty() || !QFileInfo(path).isFile() || attachmentUses(*m_app.log, name) > 0)
            continue;
        // A file that cannot be removed is reported, and the loop goes on with the remaining
        // names.
        if (!QFile::remove(path))
            m_app.messages.show(Messages::Kind::Error, QStringLiteral("Unable to delete the file!"),
                                Messages::Buttons::Ok, QStringLiteral("Delete File Error"));
    }
}

} // namespace hb
