/*
 * Reads and writes the single BoatInfo row of the log, plus the marker date texts kept in the
 * settings file's MarkerDates section. Switch helpers map a Machine to column or key names, which
 * are spliced into SQL text, while values go as bound parameters. The engine markers keep their
 * date in EngMkrDate. Generator and watermaker markers keep theirs in their own day columns. Both
 * kinds also write the user's date text to the settings. Reads take one row with "limit 1".
 * Updates carry no row key and act on every BoatInfo row.
 */
#include "vessel/VesselRecord.h"

#include "logdb/LogConnection.h"
#include "logdb/LogQuery.h"
#include "settings/IniFile.h"

namespace hb {

namespace {

// Settings section holding each marker's date as the user's short-date text.
const QString MarkerDates = QStringLiteral("MarkerDates");

} // namespace

// A value outside the enum falls out of the switch and gives an empty name.
QString VesselRecord::markerColumn(Machine machine)
{
    switch (machine) {
    case Machine::Engine1:
        return QStringLiteral("EngMarkr");
    case Machine::Engine2:
        return QStringLiteral("Eng2Markr");
    case Machine::Generator1:
        return QStringLiteral("GenMarkr");
    case Machine::Generator2:
        return QStringLiteral("Gen2Markr");
    case Machine::WaterMaker:
        return QStringLiteral("WMMarkr");
    }
    return {};
}

// Both engines map to one key, since setEngineMarkers writes a single date for the pair.
QString VesselRecord::markerDateKey(Machine machine)
{
    switch (machine) {
    case Machine::Engine1:
    case Machine::Engine2:
        return QStringLiteral("EngMkrDate");
    case Machine::Generator1:
        return QStringLiteral("GenMkrDt");
    case Machine::Generator2:
        return QStringLiteral("Gen2MkrDt");
    case Machine::WaterMaker:
        return QStringLiteral("WMMkrDt");
    }
    return {};
}

QString VesselRecord::fuelUnit(bool metric)
{
    return metric ? QStringLiteral("Lit") : QStringLiteral("Gal");
}

double VesselRecord::number(const QString& column) const
{
    // Column names come from this class only, never from the user.
    return scalar(m_log, QStringLiteral("select %1 from BoatInfo limit 1").arg(column)).toDouble();
}

double VesselRecord::marker(Machine machine) const
{
    return number(markerColumn(machine));
}

QString VesselRecord::markerDate(Machine machine) const
{
    // Without a stored key the empty default comes back.
    return m_settings.IniRead(MarkerDates, markerDateKey(machine), QString());
}

void VesselRecord::setMarker(Machine machine, double hours)
{
    // Only the hours column changes; any day column and the settings text keep their values.
    m_log.exec(QStringLiteral("update BoatInfo set %1 = :hours").arg(markerColumn(machine)),
               {{QStringLiteral(":hours"), hours}});
}

// Only the generator sets and the watermaker have a day column; the engines' default gives an
// empty name.
QString VesselRecord::markerDayColumn(Machine machine)
{
    switch (machine) {
    case Machine::Generator1:
        return QStringLiteral("GenMkrDate");
    case Machine::Generator2:
        return QStringLiteral("Gen2MkrDate");
    case Machine::WaterMaker:
        return QStringLiteral("WMMkrDate");
    default:
        return {};
    }
}

std::optional<QDate> VesselRecord::markerDay(Machine machine) const
{
    const QString column = markerDayColumn(machine);
    // No day column (the engines) means no query is made.
    if (column.isEmpty())
        return std::nullopt;
    const QVariant day =
        scalar(m_log, QStringLiteral("select %1 from BoatInfo limit 1").arg(column));
    if (day.isNull())
        return std::nullopt;
    return day.toDate();
}

void VesselRecord::setMarkerOn(Machine machine, double hours, const QDate& day,
                               const QString& shown)
{
    // Meant for the generator sets and the watermaker: the hours and day change together in one
    // statement.
    m_log.exec(QStringLiteral("update BoatInfo set %1 = :hours, %2 = :day")
                   .arg(markerColumn(machine), markerDayColumn(machine)),
               {{QStringLiteral(":hours"), hours}, {QStringLiteral(":day"), day}});
    // The settings file is written only after the log statement returns, so a refused statement
    // leaves the old text there.
    m_settings.IniWrite(MarkerDates, markerDateKey(machine), shown);
}

QDate VesselRecord::engineMarkerDate() const
{
    const QVariant stored =
        scalar(m_log, QStringLiteral("select EngMkrDate from BoatInfo limit 1"));
    // left(10) keeps the ISO yyyy-MM-dd part of the stored text and drops any time after it.
    // Unparsable text gives an invalid date, just like NULL.
    return stored.isNull() ? QDate() : QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

void VesselRecord::setEngineMarkers(double engine1, double engine2, const QDate& date,
                                    const QString& dateText)
{
    m_log.exec(
        QStringLiteral("update BoatInfo set EngMarkr = :one, Eng2Markr = :two, EngMkrDate = :date"),
        {{QStringLiteral(":one"), engine1},
         {QStringLiteral(":two"), engine2},
         {QStringLiteral(":date"), date.isValid() ? QVariant(date) : QVariant()}});
    // Engine1's key is the engines' shared key, so this text serves both engines.
    m_settings.IniWrite(MarkerDates, markerDateKey(Machine::Engine1), dateText);
}

void VesselRecord::clearMarkers()
{
    // Only the hours change; EngMkrDate, the day columns and the settings texts stay.
    m_log.exec(QStringLiteral("update BoatInfo set EngMarkr = 0, Eng2Markr = 0, GenMarkr = 0, "
                              "Gen2Markr = 0, WMMarkr = 0"));
}

double VesselRecord::rate(Machine machine) const
{
    switch (machine) {
    case Machine::Engine1:
    case Machine::Engine2:
        // Both engines read the same EngFuelUse column.
        return number(QStringLiteral("EngFuelUse"));
    case Machine::Generator1:
        return number(QStringLiteral("GenFuelUse"));
    case Machine::Generator2:
        return number(QStringLiteral("Gen2FuelUse"));
    case Machine::WaterMaker:
        // WMGal holds water made per hour, not fuel.
        return number(QStringLiteral("WMGal"));
    }
    return 0;
}

std::optional<VesselHours> readEngineHours(LogConnection& log)
{
    const auto row = selectFirst(
        log, QStringLiteral("select StHrs1, StHrs2, EndHrs1, EndHrs2 from BoatInfo limit 1"));
    // An empty BoatInfo table gives no row and so no hours.
    if (!row)
        return std::nullopt;
    // Fields follow the select's order: StHrs1, StHrs2, EndHrs1, EndHrs2.
    return VesselHours{row->at(0).toInt(), row->at(1).toInt(), row->at(2).toInt(),
                       row->at(3).toInt()};
}

// "is not" compares NULL as a value, so a NULL column still differs from a number and gets
// written. With the record at 100, 50, 10, 5 and the same four arguments, no row matches, exec
// reports 0 and the result is false.
bool writeTankFigures(LogConnection& log, int fuelCapacity, int waterCapacity, int engineWorkTank,
                      int generatorWorkTank)
{
    // Figures already right are not written again (the statement matches no row).
    return log.exec(QStringLiteral("update BoatInfo set FuelCap = :fuel, WtrCap = :water, "
                                   "EngWorkTank = :eng, GenWorkTank = :gen where FuelCap is not "
                                   ":fuel or WtrCap is not :water or EngWorkTank is not :eng or "
                                   "GenWorkTank is not :gen"),
                    {{QStringLiteral("fuel"), fuelCapacity},
                     {QStringLiteral("water"), waterCapacity},
                     {QStringLiteral("eng"), engineWorkTank},
                     {QStringLiteral("gen"), generatorWorkTank}}) > 0;
}

std::optional<VesselHours> VesselRecord::engineHours() const
{
    return readEngineHours(m_log);
}

// Returns true only when some row changed. For example, hours of 1200, 0, 1350, 0 already stored
// give false.
bool VesselRecord::writeEngineHours(const VesselHours& h)
{
    // Hours that are already right are not written again: no write, nothing to read back.
    return m_log.exec(QStringLiteral("update BoatInfo set StHrs1 = :st1, StHrs2 = :st2, "
                                     "EndHrs1 = :end1, EndHrs2 = :end2 where StHrs1 is not :st1 "
                                     "or StHrs2 is not :st2 or EndHrs1 is not :end1 or "
                                     "EndHrs2 is not :end2"),
                      {{QStringLiteral(":st1"), h.st1},
                       {QStringLiteral(":st2"), h.st2},
                       {QStringLiteral(":end1"), h.end1},
                       {QStringLiteral(":end2"), h.end2}}) > 0;
}

bool VesselRecord::hasSecondEngine() const
{
    // Reads the stored hours only; it does not look at the Number Engines choice held in
    // m_twoEngines.
    return number(QStringLiteral("EndHrs2")) > 0;
}

VesselTanks VesselRecord::tanks() const
{
    const auto row =
        selectFirst(m_log, QStringLiteral("select FuelCap, WtrCap, HtWtr, EngWorkTank, "
                                          "GenWorkTank from BoatInfo limit 1"));
    // With no row, every figure is 0.
    if (!row)
        return {};
    return VesselTanks{row->at(0).toInt(), row->at(1).toInt(), row->at(2).toInt(),
                       row->at(3).toInt(), row->at(4).toInt()};
}

} // namespace hb
