/*
 * Tank rules. Totals the fuel and water capacities, and the levels of the fuel tanks marked as
 * engine or genset working tanks. It refuses totals that don't fit a 16-bit field, and writes the
 * totals to the vessel record. If an open vessel record set is passed, it is brought into line
 * with the new totals. `levelFits` checks a level against its tank's capacity.
 */
#include "machinery/TankRules.h"

#include "logdb/LogConnection.h"
#include "logdb/RecordSet.h"
#include "vessel/VesselRecord.h"

namespace hb {

const QString TankSumsTooLarge =
    QStringLiteral("The tanks add up to more than the vessel record can hold (32767). The "
                   "vessel's fuel and water figures were left as they were.");
const QString LevelOutOfRange = QStringLiteral(
    "You can't enter a value less than zero or larger than the total tank capacity!");

QStringList tankTypes()
{
    return {QStringLiteral("FUEL"), QStringLiteral("WATER"), QStringLiteral("HOLDING")};
}

std::optional<TankFigures> tankFigures(const std::vector<Tank>& tanks)
{
    // Sums are kept in 64 bits so they can't overflow before the range check. For example, three
    // 15000 fuel tanks total 45000, which is above 32767, so the result is `nullopt` and nothing
    // is written.
    qint64 fuel = 0, water = 0, eng = 0, gen = 0;
    for (const Tank& t : tanks) {
        // Types are compared exactly. HOLDING tanks, and any other text, add to no total.
        if (t.type == QLatin1String("FUEL")) {
            fuel += t.capacity;
            // A fuel tank marked as working for both the engines and the genset adds its level to
            // both totals.
            if (t.engineWorking)
                eng += t.level;
            if (t.gensetWorking)
                gen += t.level;
        } else if (t.type == QLatin1String("WATER")) {
            water += t.capacity;
        }
    }
    for (const qint64 v : {fuel, water, eng, gen}) {
        if (v < -32768 || v > 32767)
            return std::nullopt;
    }
    return TankFigures{int(fuel), int(water), int(eng), int(gen)};
}

bool levelFits(int level, int capacity)
{
    // With capacity 200, levels 0 and 200 fit while -1 and 201 don't. With a negative capacity, no
    // level fits.
    return level >= 0 && level <= capacity;
}

QString recomputeTankFigures(LogConnection& log, RecordSet* vessel)
{
    RecordSet rows(log);
    rows.open(QStringLiteral("select * from Tanks"));
    std::vector<Tank> tanks;
    // Null columns are read through `QVariant` conversion, so they become 0, false or empty text.
    for (int r = 0; r < rows.recordCount(); ++r) {
        tanks.push_back({rows.valueAt(r, QStringLiteral("Tank_Type")).toString(),
                         rows.valueAt(r, QStringLiteral("Tank_Capacity")).toInt(),
                         rows.valueAt(r, QStringLiteral("Tank_Level")).toInt(),
                         rows.valueAt(r, QStringLiteral("Tank_EngWork")).toBool(),
                         rows.valueAt(r, QStringLiteral("Tank_GenWork")).toBool()});
    }
    const std::optional<TankFigures> f = tankFigures(tanks);
    if (!f)
        return TankSumsTooLarge;
    // Figures already right are not written again: showing the vessel page then writes
    // nothing.
    const bool changed =
        writeTankFigures(log, f->fuelCap, f->wtrCap, f->engWorkTank, f->genWorkTank);
    // A vessel row being edited or inserted gets the new figures set on it, so its pending save
    // carries them. A browsing row is reloaded only when the figures were actually written. With
    // no vessel record set, only the database is updated.
    if (vessel && vessel->isOpen()) {
        if (vessel->state() == RecordSet::State::Edit ||
            vessel->state() == RecordSet::State::Insert) {
            vessel->setValue(QStringLiteral("FuelCap"), f->fuelCap);
            vessel->setValue(QStringLiteral("WtrCap"), f->wtrCap);
            vessel->setValue(QStringLiteral("EngWorkTank"), f->engWorkTank);
            vessel->setValue(QStringLiteral("GenWorkTank"), f->genWorkTank);
        } else if (vessel->state() == RecordSet::State::Browse && changed) {
            vessel->requery();
        }
    }
    return {};
}

} // namespace hb
