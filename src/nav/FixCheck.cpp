#include "nav/FixCheck.h"

#include "nav/GreatCircle.h"

#include <algorithm>
#include <cmath>

namespace hb::nmea {

void FixCheck::forget()
{
    m_lastAt.reset();
    m_jumps = 0;
}

FixCheck::Verdict FixCheck::check(const DecodeResult& fix, const QDateTime& at)
{
    if (!fix.positionFound)
        return Verdict::NoPosition;
    if (fix.fixVoid)
        return Verdict::Void;
    if (fix.latitude == 0 && fix.longitude == 0)
        return Verdict::NoPosition;
    m_jumpNm = 0;
    if (m_lastAt) {
        m_jumpNm = hb::nav::greatCircleNmDegrees(m_lastLat, m_lastLon, fix.latitude, fix.longitude);
        // At least a minute apart: fixes seconds apart wander by more than a vessel moves.
        const double hours = std::max<qint64>(m_lastAt->secsTo(at), 60) / 3600.0;
        if (std::isfinite(m_jumpNm) && m_jumpNm / hours > m_maxKnots && ++m_jumps < JumpsBelieved)
            return Verdict::Jump;
    }
    m_jumps = 0;
    m_lastAt = at;
    m_lastLat = fix.latitude;
    m_lastLon = fix.longitude;
    return Verdict::Use;
}

} // namespace hb::nmea
