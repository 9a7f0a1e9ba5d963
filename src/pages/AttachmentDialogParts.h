#pragma once

class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace hb {

struct AppContext;
class RecordSet;

// Pieces the two attachment dialogs share.

// A push button with its object name; its caption is its accessible name.
QPushButton* attachmentButton(const char* caption, const char* name, QWidget* parent);

// Whether the row is being inserted or edited, so that its attachments may change.
bool rowEditing(const RecordSet& set);

// Says why the buttons that change the attachments are greyed while the row is browsed.
QLabel* editHint(QWidget* parent);

// Opens a document of the folder with the desktop's program, after checking it is one.
void openAttachment(AppContext& app, const QString& name);

} // namespace hb
