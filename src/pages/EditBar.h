#pragma once

#include <QWidget>

class QPushButton;
class QLabel;

namespace hb {

class RecordSet;

// The edit bar of a log page: first row, last row, New, Delete, Edit, Save and Cancel, with
// their one caption line under the bar. A dialog's navigator also shows the previous and the
// next row (setStepButtons()). While a row is added or edited only Save and Cancel show.
class EditBar : public QWidget
{
    Q_OBJECT
public:
    enum Button { First, Last, New, Delete, Edit, Save, Cancel };
    explicit EditBar(QWidget* parent = nullptr);

    void setEditing(bool editing);
    bool editing() const { return m_editing; }
    // Whether rows may be changed (New, Delete, Edit); moving stays possible.
    void setChangesAllowed(bool allowed);
    // Whether there is a current row to delete or edit.
    void setRowsPresent(bool present);
    // Follows a record set: editing while a row is added or edited, rows present while the set
    // is open and holds any.
    void follow(const RecordSet& set);
    QPushButton* button(Button b) const { return m_buttons[b]; }
    // Shows "Prior" and "Next" between First and Last.
    void setStepButtons(bool shown);
    // Leaves a button out of the bar and its caption for good (a dialog that adds no rows).
    void setOffered(Button b, bool offered);
    QPushButton* priorButton() const { return m_prior; }
    QPushButton* nextButton() const { return m_next; }

Q_SIGNALS:
    void clicked(hb::EditBar::Button button);
    // "Prior" (-1) or "Next" (+1) pressed.
    void stepClicked(int step);

private:
    void update();

    QPushButton* m_buttons[7];
    QPushButton* m_prior;
    QPushButton* m_next;
    QLabel* m_caption;
    bool m_steps = false;
    bool m_offered[7] = {true, true, true, true, true, true, true};
    bool m_editing = false;
    bool m_changesAllowed = true;
    bool m_rowsPresent = true;
};

} // namespace hb
