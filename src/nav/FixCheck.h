#pragma once

#include "nav/Nmea.h"

#include <QDateTime>

#include <optional>

namespace hb {
class IniFile;
}

namespace hb::nmea {

// The highest speed a fix may imply, in knots: `[GPS] MaxFixSpeed` when it is a number above 0,
// else FixCheck::DefaultMaxKnots.
double maxFixKnots(IniFile& settings);

// Whether a decoded fix may be used: a fix whose receiver says it is void, one at exactly
// 0° 0° (what a receiver without a fix sends as a position), and one implying a speed no
// vessel makes since the last fix used are not.
class FixCheck
{
public:
    static constexpr double DefaultMaxKnots = 60;
    // A jump seen this many times in a row is believed: the fix before it was the wrong one.
    static constexpr int JumpsBelieved = 3;

    enum class Verdict { Use, Void, NoPosition, Jump };

    explicit FixCheck(double maxKnots = DefaultMaxKnots) : m_maxKnots(maxKnots) {}
    void setMaxKnots(double knots) { m_maxKnots = knots; }

    // The verdict on a fix taken at `at`; a fix used becomes the one later fixes are measured
    // from.
    Verdict check(const DecodeResult& fix, const QDateTime& at);
    // The distance in nautical miles from the last fix used, of the last fix checked.
    double lastJumpNm() const { return m_jumpNm; }

private:
    double m_maxKnots;
    std::optional<QDateTime> m_lastAt;
    double m_lastLat = 0, m_lastLon = 0;
    int m_jumps = 0;                     // jumps in a row that agree with each other
    double m_jumpLat = 0, m_jumpLon = 0; // the last jump
    QDateTime m_jumpAt;
    double m_jumpNm = 0;
};

} // namespace hb::nmea
