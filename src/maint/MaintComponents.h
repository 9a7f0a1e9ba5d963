#pragma once

#include "vessel/VesselRecord.h"

#include <QString>

#include <optional>

namespace hb {

// What a maintenance component names: the machine whose hours the work is logged at, if the log
// keeps that machine's hours. Words are whole words of the text in capitals ("STAR" is
// starboard, "STARTER" is not):
// - the tender, its outboard or a dinghy: a machine whose hours the log does not keep (none);
// - "WATERMAKER" or "WATER MAKER": the watermaker;
// - "GENERATOR", "GENSET" or "GEN SET" (tested before "ENGINE": "GENERATOR ENGINE MOUNTS" is the
//   generator): set 2 with "TWO" or "2", else set 1;
// - "ENGINE" or "ENGINES": engine 2 with "STBD", "STAR" or "STARBOARD" on a vessel with two
//   engines, else engine 1;
// - anything else: none.
struct ComponentMachine
{
    std::optional<Machine> machine;
    // A generator component that says which set it is for ("ONE", "1", "TWO" or "2").
    bool setNamed = false;
    bool operator==(const ComponentMachine&) const = default;
};
ComponentMachine componentMachine(const QString& text, bool twoEngines);

inline bool isGenerator(const std::optional<Machine>& m)
{
    return m == Machine::Generator1 || m == Machine::Generator2;
}
inline bool isEngine(const std::optional<Machine>& m)
{
    return m == Machine::Engine1 || m == Machine::Engine2;
}

// A generator component with its set written as a word: the whole word "1" becomes "ONE" and
// "2" becomes "TWO" ("GENERATOR 2 PUMP" is "GENERATOR TWO PUMP"); other text is returned as is.
QString withSetWord(const QString& text);

// When a row's hours follow its component: when the component differs from the one its hours
// were last taken for (on a new row, nothing; on a saved row, the component it was saved with).
// Tabbing through a saved row leaves its hours as they were logged.
bool hoursFollowComponent(const QString& component, const QString& hoursTakenFor);

// The generator set's total offered for a row whose hours are 0: the set's total hours (not its
// last run's length) rounded, when above 0 and different from the row's.
std::optional<int> generatorOffer(double setTotal, int rowHours);

// Typed hours set against a machine's hours in the log: a question when they differ, asked as a
// warning when they would lower the log's hours.
enum class HoursChange { Same, Raise, Lower };
HoursChange hoursChange(int typed, double logged);

} // namespace hb
