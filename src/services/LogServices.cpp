#include "services/LogServices.h"

#include "common/Clock.h"
#include "expenses/ExpenseBook.h"
#include "machinery/MachineHours.h"
#include "records/Contacts.h"

namespace hb {

LogServices::LogServices(LogConnection& log, IniFile& settings, Clock& clock)
    : m_log(log), m_clock(clock), m_vessel(log, settings), m_trips(log, m_vessel),
      m_fuel(log, m_vessel)
{}

QStringList LogServices::contactNames(std::initializer_list<ContactKind> kinds)
{
    return hb::contactNames(m_log, kinds);
}

bool LogServices::hasContacts(ContactKind kind)
{
    return hb::hasContacts(m_log, kind);
}

qint64 LogServices::addContact(ContactKind kind, const QString& name)
{
    return hb::addContact(m_log, kind, name);
}

qint64 LogServices::addExpense(const ExpenseHandOff& payment)
{
    return hb::addExpense(m_log, payment);
}

double LogServices::machineHours(Machine machine)
{
    return hb::machineHours(m_log, machine, m_clock.now());
}

} // namespace hb
