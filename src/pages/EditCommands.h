#pragma once

namespace hb {

class EditBar;

// What the buttons of an edit bar do, given by the page or dialog that shows the bar: move to
// the first or the last row, add, delete or edit a row, save or cancel the row being added or
// edited.
class EditCommands
{
public:
    virtual void firstRow() = 0;
    virtual void lastRow() = 0;
    virtual void newRow() = 0;
    virtual void deleteRow() = 0;
    virtual void editRow() = 0;
    // False when the save was refused or failed (the row stays in edit).
    virtual bool saveRow() = 0;
    virtual void cancelRow() = 0;

protected:
    ~EditCommands() = default;
};

// Runs the command of each button of the bar as it is pressed.
void connectEditBar(EditBar& bar, EditCommands& commands);

} // namespace hb
