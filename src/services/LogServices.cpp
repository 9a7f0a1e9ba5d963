/*
 * Forwards the contact, expense and machine-hour calls to free functions over the one log
 * connection, and owns the vessel record, trip log and fuel log built on that connection. Setting
 * a machine's hours writes a usage-log run and the trip's total inside one transaction.
 */
#include "services/LogServices.h"

#include "common/Clock.h"
#include "expenses/ExpenseBook.h"
#include "logdb/LogConnection.h"
#include "machinery/MachineHours.h"
#include "machinery/UsageRules.h"
#include "nav/TripRules.h"
#include "records/Contacts.h"

namespace hb {

// Members are built in declaration order, so m_vessel exists before m_trips and m_fuel take it by
// reference.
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

void LogServices::setMachineHours(Machine machine, double hours)
{
    // The engines are left alone here: nothing is written for them.
    if (machine == Machine::Engine1 || machine == Machine::Engine2)
        return;
    // Example: a total of 120.5 now and hours of 123 give a run of 2.5 dated today; a lower value
    // gives a negative run.
    const double difference = hours - machineHours(machine);
    if (qFuzzyIsNull(difference))
        return;
    // The run and the trip total are both written under tx, which is committed only after both
    // calls have returned.
    LogConnection::Transaction tx(m_log);
    addLengthRun(m_log, machine, m_clock.today(), difference);
    writeTripTotal(machine);
    tx.commit();
}

// An engine matches neither branch and writes nothing.
void LogServices::writeTripTotal(Machine machine)
{
    // The trip keeps the generator sets together.
    if (machine == Machine::WaterMaker)
        m_trips.writeMachineTotals(std::nullopt, wholeHours(machineHours(machine)));
    else if (machine == Machine::Generator1 || machine == Machine::Generator2)
        m_trips.writeMachineTotals(wholeHours(generatorHours(m_log, m_clock.now())), std::nullopt);
}

} // namespace hb
