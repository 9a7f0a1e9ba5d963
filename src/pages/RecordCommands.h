#pragma once

#include "pages/EditCommands.h"

#include <functional>

namespace hb {

class EditBar;
class FieldBinder;
class LogList;
class Messages;
class RecordSet;

// The edit commands of a dialog that edits the rows of one record set through the binder of
// its declared fields. Each command runs guarded (an error shows its text and ends it); New and
// Edit put the keyboard in the first field; Save checks the fields before the row is saved.
// Without a set (no list open yet) the commands do nothing.
class RecordCommands : public EditCommands
{
public:
    explicit RecordCommands(Messages& messages) : m_messages(messages) {}

    // The set and the binder of its fields; a row is deleted only when the user agrees to the
    // delete question.
    void setRecords(RecordSet* set, FieldBinder* binder);
    // Whether a row is being added or edited.
    bool editing() const;
    // Shows the set's state: the bar's buttons, the fields editable exactly while a row is added
    // or edited and showing the current row, and the list marking it (a new one while it is
    // typed too).
    void showState(EditBar& bar, LogList& list);
    // Runs a command guarded; false when it failed.
    bool command(const std::function<void()>& run);

    void firstRow() override;
    void lastRow() override;
    void newRow() override;
    void deleteRow() override;
    void editRow() override;
    bool saveRow() override;
    void cancelRow() override;

protected:
    ~RecordCommands() = default;

private:
    void focusFirstField();

    Messages& m_messages;
    RecordSet* m_records = nullptr;
    FieldBinder* m_fields = nullptr;
};

} // namespace hb
