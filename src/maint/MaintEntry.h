#pragma once

#include "maint/MaintComponents.h"

#include <QString>

class QComboBox;

namespace hb {

class LogServices;
class Messages;

// What the maintenance pages' entries share: the machine's hours typed on a row written back
// to the log after a question, and a supplier typed that is not listed added to the contacts.
namespace maintentry {

extern const QString NoSetWarning;
extern const QString EngineHoursQuestion;
extern const QString GeneratorHoursQuestion;
extern const QString AddSupplierQuestion;
extern const QString NameOnlyNote;

// The supplier box's entries: the suppliers, then the service providers; the text typed stays.
void fillSuppliers(QComboBox* box, LogServices& logs, bool logOpen);

// Hours typed on a row of a component that names a machine: when they differ from the log's,
// asks (as a warning when they would lower the log's hours) and on Yes writes them as the
// engine's current hours or the set's total through its usage log.
void writeBackHours(Messages& messages, LogServices& logs, const ComponentMachine& component,
                    int typed);

// A supplier typed that is not listed: asks to add it to the suppliers, tells that only the
// name is added, adds it and lists it. A listed name typed in other letters takes the list's
// spelling. An error of the log is shown.
void checkSupplier(Messages& messages, LogServices& logs, QComboBox* box);

} // namespace maintentry
} // namespace hb
