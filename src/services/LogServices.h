#pragma once

#include "fuel/FuelLog.h"
#include "nav/TripLog.h"
#include "vessel/VesselRecord.h"

#include <QDateTime>
#include <QStringList>

#include <initializer_list>

namespace hb {

class Clock;
class IniFile;
class LogConnection;
enum class ContactKind;
struct ExpenseHandOff;

// What one log offers the others, for the open log: the trip log, the vessel record, the fuel
// log, the contacts, the expense log and the machines' hours. The main window keeps one for the run
// and hands it to every page in the page context; a page calls these instead of reading
// another log's tables.
class LogServices
{
public:
    LogServices(LogConnection& log, IniFile& settings, Clock& clock);

    TripLog& trips() { return m_trips; }
    VesselRecord& vessel() { return m_vessel; }
    FuelLog& fuel() { return m_fuel; }

    // The contacts.
    QStringList contactNames(std::initializer_list<ContactKind> kinds);
    bool hasContacts(ContactKind kind);
    qint64 addContact(ContactKind kind, const QString& name);

    // The expense log's hand-off: a payment added; its key.
    qint64 addExpense(const ExpenseHandOff& payment);

    // The hours of a machine now (a run in progress counted up to the clock's present).
    double machineHours(Machine machine);
    // Brings a generator set's or the watermaker's total to `hours` through its usage log: a
    // run of the difference dated today (the totals keep it; a later total counts it), and the
    // latest trip's total of the unit, in one transaction. Nothing when the total is already
    // that; the engines' hours are the vessel record's (vessel().writeEngineHours()).
    void setMachineHours(Machine machine, double hours);
    // Writes the latest trip's total of the unit's kind (both generator sets together, or the
    // watermaker) from the usage log.
    void writeTripTotal(Machine machine);

private:
    LogConnection& m_log;
    Clock& m_clock;
    VesselRecord m_vessel;
    TripLog m_trips;
    FuelLog m_fuel;
};

} // namespace hb
