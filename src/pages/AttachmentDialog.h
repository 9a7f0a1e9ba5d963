/*
 * Declares the dialog that shows and changes the picture and document of a RecordSet's current
 * row. It holds references to the app context, the record set and the pending removals, and these
 * must outlive it. It keeps its own copy of the column names, and its click handlers are public so
 * they can be called directly.
 */
#pragma once

#include "pages/AttachmentColumns.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace hb {

struct AppContext;
class PendingRemovals;
class RecordSet;

// The dialog "Documents & Pictures" on the page's current row.
class AttachmentDialog : public QDialog
{
    Q_OBJECT
public:
    AttachmentDialog(AppContext& app, RecordSet& set, AttachmentColumns columns,
                     PendingRemovals& removals, QWidget* parent = nullptr);

    void LoadPicClick();
    void ClearPicClick();
    void NewFileClick();
    void ClearFileClick();
    void DisplayClick();
    QLabel* picture() const { return m_picture; }
    QLabel* documentName() const { return m_docName; }
    QPushButton* button(const char* name) const;

private:
    bool editing() const;
    void showRowPicture(bool reportFailure);
    void showDocument();

    AppContext& m_app;
    RecordSet& m_set;
    AttachmentColumns m_columns;
    PendingRemovals& m_removals;
    QLabel* m_picture;
    QLabel* m_docName;
};

} // namespace hb
