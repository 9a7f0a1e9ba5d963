#pragma once

#include "pages/AttachmentColumns.h"

#include <QWidget>

class QPushButton;

namespace hb {

struct AppContext;
class PendingRemovals;
class RecordSet;
class Thumbnail;

// What a page declares for a row's attachment: a thumbnail following the current row and a
// button (its caption the page's: "Pic", "Photo", "Doc or Pic") opening "Documents &
// Pictures", or for lists "Docs and Pics" opening "Maintenance Pics & Docs".
class AttachmentField : public QWidget
{
    Q_OBJECT
public:
    // `columns.picture` empty with `list` true: the row's "Pics" and "Docs" lists.
    AttachmentField(AppContext& app, RecordSet& set, const QString& buttonCaption,
                    AttachmentColumns columns, bool list = false, QWidget* parent = nullptr);

    // DisplayAnyThumbNail: the current row's (first) picture, or nothing.
    void DisplayAnyThumbNail();
    void openDialog();
    void showFullSize();
    Thumbnail* thumbnail() const { return m_thumb; }
    QPushButton* button() const { return m_button; }
    PendingRemovals& removals() { return *m_removals; }
    QString pictureName() const;

private:
    AppContext& m_app;
    RecordSet& m_set;
    AttachmentColumns m_columns;
    bool m_list;
    Thumbnail* m_thumb;
    QPushButton* m_button;
    PendingRemovals* m_removals;
};

} // namespace hb
