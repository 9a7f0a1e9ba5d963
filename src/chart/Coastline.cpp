/*
 * Finds which of the five binned GSHHG shoreline files lie in a folder, picks a resolution for a
 * map scale, and reads the shore pieces within a box. Installed files are noted once, at
 * construction. shoreline opens each file on first use and keeps it open; after a failure it
 * remembers the reason and does not retry that resolution.
 */
#include "chart/Coastline.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace hb {

namespace {

// One letter per resolution, in the same order as DetailKm; index 0 gives binned_GSHHS_c.nc.
const char Letters[] = "clihf";
// The smallest detail each resolution keeps, from GSHHG's own description.
constexpr std::array<double, Coastline::Resolutions> DetailKm{25.0, 5.0, 1.0, 0.2, 0.04};
// A resolution is fine enough while its detail is at most this many pixels.
constexpr double DetailPixels = 3.0;

} // namespace

Coastline::Coastline(QString folder) : m_folder(std::move(folder))
{
    for (int r = 0; r < Resolutions; ++r)
        m_installed[size_t(r)] = QFile::exists(QDir(m_folder).filePath(fileName(Resolution(r))));
    if (!available())
        m_reason = QStringLiteral("No coastline is installed in %1 (the Debian package "
                                  "gmt-gshhg-low gives one).")
                       .arg(m_folder);
}

Coastline::~Coastline() = default;

QString Coastline::defaultFolder()
{
    const QString set = qEnvironmentVariable("HELMBOOK_GSHHG_DIR");
    return set.isEmpty() ? QStringLiteral("/usr/share/gmt-gshhg") : set;
}

QString Coastline::fileName(Resolution r)
{
    return QStringLiteral("binned_GSHHS_%1.nc").arg(QLatin1Char(Letters[int(r)]));
}

double Coastline::detailKm(Resolution r)
{
    return DetailKm[size_t(r)];
}

bool Coastline::available() const
{
    return std::any_of(m_installed.begin(), m_installed.end(), [](bool b) { return b; });
}

bool Coastline::installed(Resolution r) const
{
    return m_installed[size_t(r)];
}

std::optional<Coastline::Resolution> Coastline::resolutionFor(double kmPerPixel) const
{
    std::optional<Resolution> chosen;
    for (int r = 0; r < Resolutions; ++r) {
        if (!m_installed[size_t(r)])
            continue;
        chosen = Resolution(r);
        // The loop walks from the coarsest installed resolution and stops at the first fine
        // enough. For example, at 1 km per pixel the limit is 3 km, so 25 and 5 are passed over
        // and 1.0 is taken if installed. When none is fine enough, the finest installed one is
        // kept.
        if (DetailKm[size_t(r)] <= DetailPixels * kmPerPixel)
            break;
    }
    return chosen;
}

std::vector<ShorePiece> Coastline::shoreline(const GeoBox& box, Resolution r, QString* reason)
{
    const size_t i = size_t(r);
    if (!m_installed[i])
        return {};
    if (!m_failed[i].isEmpty()) {
        if (reason)
            *reason = m_failed[i];
        return {};
    }
    if (!m_files[i]) {
        m_files[i] = ShorelineFile::open(QDir(m_folder).filePath(fileName(r)), m_failed[i]);
        if (!m_files[i]) {
            if (reason)
                *reason = m_failed[i];
            return {};
        }
    }
    QString why;
    std::vector<ShorePiece> pieces = m_files[i]->pieces(box, 2, &why);
    // A non-empty reason closes the file and is kept, so later calls for this resolution return
    // nothing at once; the pieces that came back are still returned.
    if (!why.isEmpty()) {
        m_failed[i] = why;
        m_files[i].reset();
        if (reason)
            *reason = why;
    }
    return pieces;
}

} // namespace hb
