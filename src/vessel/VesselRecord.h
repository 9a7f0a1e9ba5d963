#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace hb {

class IniFile;
class LogConnection;

// The machines whose hours the log keeps.
enum class Machine { Engine1, Engine2, Generator1, Generator2, WaterMaker };

// Engine hours as the vessel record keeps them: the first trip's starting hours and the latest
// trip's ending hours of each engine.
struct VesselHours
{
    int st1 = 0, st2 = 0, end1 = 0, end2 = 0;
    bool operator==(const VesselHours&) const = default;
};

// The vessel record's tank figures.
struct VesselTanks
{
    int fuelCapacity = 0;      // FuelCap
    int waterCapacity = 0;     // WtrCap
    int hotWater = 0;          // HtWtr
    int engineWorkTank = 0;    // EngWorkTank: fuel in the engines' working tanks
    int generatorWorkTank = 0; // GenWorkTank
};

// The engine hours the vessel record holds; none without a vessel record.
std::optional<VesselHours> readEngineHours(LogConnection& log);
// Writes the tank figures the tanks list adds up; false when the record already held them.
bool writeTankFigures(LogConnection& log, int fuelCapacity, int waterCapacity, int engineWorkTank,
                      int generatorWorkTank);

// What other logs read and write in the vessel record, without a page: the markers from which
// fuel used and water made are estimated (the hours in the record; the engine marker's date in
// the record too, the others' dates in the settings file), the machines' rates, the engine hours,
// the tank figures and the unit words. Every write is one statement; a refused one throws LogError.
class VesselRecord
{
public:
    VesselRecord(LogConnection& log, IniFile& settings) : m_log(log), m_settings(settings) {}

    // The marker hours of a machine; 0 when none is set.
    double marker(Machine machine) const;
    // The marker's date as the settings keep it (the user's short date); empty when never
    // set. The engines' date is the log's own: engineMarkerDate().
    QString markerDate(Machine machine) const;
    // The engine fuel marker's date, kept in the log beside its hours so that each vessel's
    // log has its own; invalid when never set.
    QDate engineMarkerDate() const;
    // Sets a generator or watermaker marker's hours, leaving its date (a deleted run puts the
    // marker back to 0); the engines' markers are set together, by setEngineMarkers().
    void setMarker(Machine machine, double hours);
    // Both engines' markers at once, with their date in one statement; the date also goes
    // into the settings file as `dateText` (the user's short date), where older versions of
    // the program read it.
    void setEngineMarkers(double engine1, double engine2, const QDate& date,
                          const QString& dateText);
    // The day of a generator set's or the watermaker's marker as the log keeps it; none when
    // not set since the log keeps it (markerDate() then has the settings' text).
    std::optional<QDate> markerDay(Machine machine) const;
    // Sets a generator set's or the watermaker's marker on a day in one statement; the settings
    // keep the day too, as `shown` (the user's short date).
    void setMarkerOn(Machine machine, double hours, const QDate& day, const QString& shown);
    // "Clear All Markers": both engines', the generators' and the watermaker's markers to 0; the
    // dates stay.
    void clearMarkers();

    // Fuel per hour of the engines together and of each generator set; water per hour of the
    // watermaker. Engine 2 shares the engines' rate.
    double rate(Machine machine) const;

    // The engine hours the record holds; none without a vessel record.
    std::optional<VesselHours> engineHours() const;
    // Writes the engine hours; false when the record already held them.
    bool writeEngineHours(const VesselHours& hours);
    // A second engine is one with ending hours above 0.
    bool hasSecondEngine() const;
    // Whether the vessel setup says the vessel has two engines ("Number Engines"); the window
    // state keeps it between runs.
    bool twoEngines() const { return m_twoEngines; }
    void setTwoEngines(bool two) { m_twoEngines = two; }

    // The tank figures, as the tanks list last wrote them.
    VesselTanks tanks() const;

    // The record's settings column and key names of a machine's marker.
    static QString markerColumn(Machine machine);
    static QString markerDateKey(Machine machine);
    static QString markerDayColumn(Machine machine); // empty for the engines

    // The fuel unit of new rows ("Lit" or "Gal") and the word of the estimates.
    static QString fuelUnit(bool metric);

private:
    double number(const QString& column) const;

    LogConnection& m_log;
    IniFile& m_settings;
    bool m_twoEngines = true;
};

} // namespace hb
