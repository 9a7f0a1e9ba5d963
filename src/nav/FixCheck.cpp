#include "nav/FixCheck.h"

#include "settings/IniFile.h"

#include "nav/GreatCircle.h"

#include <algorithm>
#include <cmath>

namespace hb::nmea {

double maxFixKnots(IniFile& settings)
{
    bool ok = false;
    const double knots =
        settings.IniRead(QStringLiteral("GPS"), QStringLiteral("MaxFixSpeed"), QString())
            .toDouble(&ok);
    return ok && knots > 0 ? knots : FixCheck::DefaultMaxKnots;
}

namespace {

// Knots from one place and time to another; at least a minute apart, as fixes seconds apart
// wander by more than a vessel moves.
double knotsBetween(double lat1, double lon1, const QDateTime& at1, double lat2, double lon2,
                    const QDateTime& at2, double* nm = nullptr)
{
    const double miles = hb::nav::greatCircleNmDegrees(lat1, lon1, lat2, lon2);
    if (nm)
        *nm = miles;
    return miles / (std::max<qint64>(at1.secsTo(at2), 60) / 3600.0);
}

} // namespace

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
        const double knots = knotsBetween(m_lastLat, m_lastLon, *m_lastAt, fix.latitude,
                                          fix.longitude, at, &m_jumpNm);
        if (std::isfinite(knots) && knots > m_maxKnots) {
            // Jumps count towards belief only while they agree with each other: scattered
            // fixes are never believed.
            const bool agrees =
                m_jumps > 0 && !(knotsBetween(m_jumpLat, m_jumpLon, m_jumpAt, fix.latitude,
                                              fix.longitude, at) > m_maxKnots);
            m_jumps = agrees ? m_jumps + 1 : 1;
            m_jumpLat = fix.latitude;
            m_jumpLon = fix.longitude;
            m_jumpAt = at;
            if (m_jumps < JumpsBelieved)
                return Verdict::Jump;
        }
    }
    m_jumps = 0;
    m_lastAt = at;
    m_lastLat = fix.latitude;
    m_lastLon = fix.longitude;
    return Verdict::Use;
}

} // namespace hb::nmea
