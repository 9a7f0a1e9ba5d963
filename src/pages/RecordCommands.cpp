/*
 * Carries out the record navigation and edit commands on a RecordSet, each through runCommand so
 * that a failure becomes a message. It also keeps the EditBar, the field binder and the LogList in
 * step with the set's state. setRecords supplies the set and binder; while the set is null every
 * command returns early.
 */
#include "pages/RecordCommands.h"

#include "common/Messages.h"
#include "logdb/RecordSet.h"
#include "pages/CommandGuard.h"
#include "pages/EditBar.h"
#include "pages/FieldBinder.h"
#include "pages/LogList.h"
#include "pages/LogPage.h"

#include <QWidget>

namespace hb {

void RecordCommands::setRecords(RecordSet* set, FieldBinder* binder)
{
    m_records = set;
    m_fields = binder;
    if (!set)
        return;
    // The set calls this before it deletes a row. The row goes only when the warning is answered
    // Yes; any other answer aborts the delete.
    set->beforeDelete = [this](RecordSet&) {
        return m_messages.show(Messages::Kind::Warning, LogPage::DeleteQuestion,
                               Messages::Buttons::YesNo) == Messages::Answer::Yes
                   ? RecordSet::Proceed
                   : RecordSet::Abort;
    };
}

bool RecordCommands::editing() const
{
    return m_records && (m_records->state() == RecordSet::State::Insert ||
                         m_records->state() == RecordSet::State::Edit);
}

bool RecordCommands::command(const std::function<void()>& run)
{
    return runCommand(m_messages, run);
}

void RecordCommands::showState(EditBar& bar, LogList& list)
{
    const bool edit = editing();
    if (m_records) {
        bar.follow(*m_records);
    } else {
        bar.setEditing(false);
        bar.setRowsPresent(false);
    }
    if (m_fields) {
        // setEditable runs only on a real change. load runs every time, so the fields always show
        // the current row.
        if (m_fields->editable() != edit)
            m_fields->setEditable(edit);
        m_fields->load();
    }
    // recNo counts from 1 while the list counts rows from 0, so current record 3 marks list row 2.
    // A closed or empty set marks no row, passing -1.
    const bool row = m_records && m_records->isOpen() && !m_records->isEmpty();
    list.showCurrentRow(row ? m_records->recNo() - 1 : -1);
}

void RecordCommands::focusFirstField()
{
    if (QWidget* first = editing() ? m_fields->firstField() : nullptr)
        first->setFocus();
}

void RecordCommands::firstRow()
{
    if (m_records)
        command([this] { m_records->first(); });
}

void RecordCommands::lastRow()
{
    if (m_records)
        command([this] { m_records->last(); });
}

void RecordCommands::newRow()
{
    if (!m_records)
        return;
    command([this] { m_records->append(); });
    // This runs even when append failed. The focus then moves only if the set did enter an editing
    // state.
    focusFirstField();
}

void RecordCommands::deleteRow()
{
    if (m_records && !m_records->isEmpty())
        command([this] { m_records->remove(); });
}

void RecordCommands::editRow()
{
    if (!m_records || m_records->isEmpty())
        return;
    command([this] { m_records->edit(); });
    focusFirstField();
}

bool RecordCommands::saveRow()
{
    if (!editing())
        return true;
    command([this] {
        // A refused field stops the save before post: its message shows, the keyboard goes to that
        // field, and the row stays in editing.
        if (const std::optional<FieldBinder::Refusal> refused = m_fields->collect()) {
            m_messages.error(refused->text);
            refused->widget->setFocus();
            return;
        }
        m_records->post();
    });
    // The result is read from the state after the attempt. It is true only when the row left
    // editing, so a refusal or a failed post gives false.
    return !editing();
}

void RecordCommands::cancelRow()
{
    if (editing())
        command([this] { m_records->cancel(); });
}

} // namespace hb
