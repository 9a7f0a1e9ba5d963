#pragma once

#include "chart/ShorelineFile.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace hb {

// The GSHHG shorelines installed in a folder (GMT's Debian packages put them in
// /usr/share/gmt-gshhg: gmt-gshhg-low the crude, low and intermediate resolutions,
// gmt-gshhg-high and gmt-gshhg-full the finer ones), and the one to draw at a scale: the
// coarsest whose detail is still finer than a few pixels, so a wide view stays quick and a close
// one gets the finest installed.
class Coastline
{
public:
    // Resolutions from crude to full, with the size of the smallest detail each keeps.
    enum class Resolution { Crude, Low, Intermediate, High, Full };
    static constexpr int Resolutions = 5;

    explicit Coastline(QString folder = defaultFolder());
    ~Coastline();

    // HELMBOOK_GSHHG_DIR when set, else /usr/share/gmt-gshhg.
    static QString defaultFolder();
    static QString fileName(Resolution r);
    static double detailKm(Resolution r);

    // Whether any resolution is installed; when none is, why (to show on the view).
    bool available() const;
    QString unavailableReason() const { return m_reason; }
    bool installed(Resolution r) const;

    // The resolution to draw at `kmPerPixel`; none when nothing is installed.
    std::optional<Resolution> resolutionFor(double kmPerPixel) const;

    // The shoreline pieces (levels 1 and 2: coasts and lakes) in the box at that resolution.
    // A file that cannot be read gives no pieces and says why in `reason`; it is not asked again.
    std::vector<ShorePiece> shoreline(const GeoBox& box, Resolution r, QString* reason = nullptr);

private:
    QString m_folder;
    QString m_reason;
    std::array<bool, Resolutions> m_installed{};
    std::array<std::unique_ptr<ShorelineFile>, Resolutions> m_files;
    std::array<QString, Resolutions> m_failed;
};

} // namespace hb
