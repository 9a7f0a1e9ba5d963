/*
 * Holds the helpers that the maintenance pages share for their hours box and their supplier box.
 * fillSuppliers rebuilds the supplier list from the contacts and keeps whatever was typed.
 * writeBackHours compares typed hours with the log's hours, asks before changing them, and writes
 * them to the vessel's engine hours or to a generator's total. checkSupplier matches a typed name
 * against the list, or offers to add it as a supplier contact. Both box helpers block the box's
 * signals while they change it, so the pages' handlers do not react to those changes.
 */
#include "maint/MaintEntry.h"

#include "common/Messages.h"
#include "logdb/LogError.h"
#include "records/Contacts.h"
#include "services/LogServices.h"

#include <QComboBox>

namespace hb::maintentry {

// The message texts are defined once here; MaintPage copies them into its own static members.
const QString NoSetWarning = QStringLiteral(
    "There is no indication in the Component field as to what generator this is for!\r\nThe "
    "program will assume that this is for Generator ONE unless you change it.");
const QString EngineHoursQuestion = QStringLiteral(
    "You have changed the engine ending  hours from that in the database!\r\n     Are you sure you "
    "want to do this as it will impact your trip log?\r\n\r\n      If you are unsure click No and "
    "read the help file for this field.");
const QString GeneratorHoursQuestion = QStringLiteral(
    "You have changed the ending hours for this generator from that in the database!\r\n   This "
    "change will impact your generator log, are you sure you want to do this?\r\n\r\n           "
    "     If you are unsure, click No and read the help file for this field!");
const QString AddSupplierQuestion =
    QStringLiteral("Do you want to add this supplier the Supplier log?");
const QString NameOnlyNote =
    QStringLiteral("Note that only their name will be added!  You will need to access the "
                   "Supplier Log later and add the rest of the information.");

void fillSuppliers(QComboBox* box, LogServices& logs, bool logOpen)
{
    // clear() also empties the edit text, so the typed text is saved here and put back at the end.
    const QString text = box->currentText();
    // blockSignals returns the earlier state, and restoring that state rather than unblocking
    // keeps any block set by a caller.
    const bool blocked = box->blockSignals(true);
    box->clear();
    // With the log closed the list stays empty, but the typed text is still put back.
    if (logOpen)
        box->addItems(logs.contactNames({ContactKind::Suppliers, ContactKind::Services}));
    box->setEditText(text);
    box->blockSignals(blocked);
}

namespace {

// True on Yes; a question that would lower the log's hours is asked as a warning.
bool askHoursChange(Messages& messages, const QString& question, int typed, double logged)
{
    // Equal hours ask nothing and write nothing.
    switch (hoursChange(typed, logged)) {
    case HoursChange::Same:
        return false;
    case HoursChange::Raise:
        return messages.confirm(question);
    case HoursChange::Lower:
        // Lowering the log's hours undoes what later trips or runs counted: a warning.
        return messages.show(Messages::Kind::Warning, question, Messages::Buttons::YesNo) ==
               Messages::Answer::Yes;
    }
    // Reached only if hoursChange returns something other than the three cases handled above.
    return false;
}

} // namespace

void writeBackHours(Messages& messages, LogServices& logs, const ComponentMachine& component,
                    int typed)
{
    // Engines go through the vessel record's engine hours, and generators go through the
    // machine-hours calls; any other machine writes nothing.
    if (isEngine(component.machine)) {
        std::optional<VesselHours> hours = logs.vessel().engineHours();
        // With no engine hours record, nothing is asked and nothing is written.
        if (!hours)
            return;
        // This is a reference into the optional's record, so the assignment below changes the
        // record that writeEngineHours stores. Engine2 takes end2 and any other engine takes end1.
        int& current = component.machine == Machine::Engine2 ? hours->end2 : hours->end1;
        if (!askHoursChange(messages, EngineHoursQuestion, typed, current))
            return;
        current = typed;
        logs.vessel().writeEngineHours(*hours);
    } else if (isGenerator(component.machine)) {
        if (askHoursChange(messages, GeneratorHoursQuestion, typed,
                           logs.machineHours(*component.machine)))
            logs.setMachineHours(*component.machine, typed);
    }
}

void checkSupplier(Messages& messages, LogServices& logs, QComboBox* box)
{
    // Trimming makes " Acme " match a listed "Acme", and a name of only spaces ends the check.
    const QString name = box->currentText().trimmed();
    if (name.isEmpty())
        return;
    // MatchFixedString ignores case, so a typed "acme" selects the listed "Acme", and the box then
    // shows the list's spelling.
    if (const int listed = box->findText(name, Qt::MatchFixedString); listed >= 0) {
        box->setCurrentIndex(listed);
        return;
    }
    // On No, the typed name stays in the box without being listed or stored.
    if (!messages.confirm(AddSupplierQuestion))
        return;
    messages.information(NameOnlyNote);
    // If the store fails, the error is shown and the box is left unchanged, so only stored names
    // are listed.
    try {
        logs.addContact(ContactKind::Suppliers, name);
    } catch (const LogError& e) {
        messages.error(e.text());
        return;
    }
    // The box's signals are blocked so that adding and showing the new name is not taken as fresh
    // typing.
    const bool blocked = box->blockSignals(true);
    box->addItem(name);
    box->setEditText(name);
    box->blockSignals(blocked);
}

} // namespace hb::maintentry
