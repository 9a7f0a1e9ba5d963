/*
 * Declares the "Maintenance Pics & Docs" dialog. Its click methods are public and can be called
 * without their buttons; each one checks the row's state itself. pictures(), files() and
 * selectedPicture() expose the two lists and the preview label. The context, record set and
 * removal queue are held by reference and must outlive the dialog.
 */
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;

namespace hb {

struct AppContext;
class PendingRemovals;
class RecordSet;

// The dialog "Maintenance Pics & Docs": the row's lists of pictures and documents.
class AttachmentListDialog : public QDialog
{
    Q_OBJECT
public:
    AttachmentListDialog(AppContext& app, RecordSet& set, PendingRemovals& removals,
                         QWidget* parent = nullptr);

    void LoadPicClick();
    void DeletePicClick();
    void ShowPicClick();
    // A step of -1 moves the selected picture up and 1 moves it down; a move past either end does
    // nothing.
    void MovePic(int step);
    void LoadFileClick();
    void DeleteFileClick();
    void DisplayFileClick();
    QListWidget* pictures() const { return m_pics; }
    QListWidget* files() const { return m_docs; }
    QLabel* selectedPicture() const { return m_selected; }

private:
    bool editing() const;
    void showSelectedPicture(bool reportFailure);
    void store(const QString& column, QListWidget* list);

    AppContext& m_app;
    RecordSet& m_set;
    PendingRemovals& m_removals;
    QListWidget* m_pics;
    QListWidget* m_docs;
    QLabel* m_selected;
};

} // namespace hb
