#pragma once

#include "chart/GeoBox.h"

#include <QString>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hb {

// One piece of shoreline: a closed island or lake lying within one bin of the file, or a part of
// a longer shore that ends on the bin's edges (the neighbour bin goes on with it).
struct ShorePiece
{
    int level = 1; // 1 land and sea, 2 lake, 3 island in a lake, 4 pond in such an island
    GeoLine points;
};

// A binned GSHHS shoreline file as GMT's Debian packages install them (binned_GSHHS_c.nc …
// binned_GSHHS_f.nc): the world cut into square bins, each holding the pieces of shoreline within
// it as points relative to the bin's south-west corner, read with the netCDF library.
//
// Everything the file says about where things are (bins, segments, points) is checked when it is
// opened, so a damaged or hostile file is refused with a reason instead of being read out of
// bounds. Points of the bins asked for are read when first asked for and then kept.
class ShorelineFile
{
public:
    ~ShorelineFile();
    ShorelineFile(const ShorelineFile&) = delete;
    ShorelineFile& operator=(const ShorelineFile&) = delete;

    // The file at `path`, or none with `reason` saying why it cannot be used.
    static std::unique_ptr<ShorelineFile> open(const QString& path, QString& reason);

    double binDegrees() const { return m_binMinutes / 60.0; }
    int segments() const { return int(m_segInfo.size()); }

    // The pieces of levels 1 to `maxLevel` in the bins that meet the box, with longitudes shifted
    // by whole turns into the box's range (so a box across 180° gets both sides). Points of a
    // piece may lie outside the box, up to the edge of its bin. Empty, with `reason` set, when
    // the file could not be read.
    std::vector<ShorePiece> pieces(const GeoBox& box, int maxLevel, QString* reason = nullptr);

private:
    ShorelineFile(int ncid, QString path);
    bool readIndex(QString& reason);
    // The points a bin's segments take in the file, first to one past the last.
    std::pair<qint64, qint64> binPointRange(int bin) const;
    const std::vector<ShorePiece>* binPieces(int bin, QString* reason);

    int m_ncid = -1;
    QString m_path;
    int m_binMinutes = 0;
    int m_lonBins = 0;
    int m_latBins = 0;
    qint64 m_points = 0;
    int m_lonVar = -1;
    int m_latVar = -1;
    std::vector<int> m_binFirstSeg;
    std::vector<int> m_binSegs;
    std::vector<int> m_segInfo;
    std::vector<int> m_segFirstPoint;
    std::unordered_map<int, std::vector<ShorePiece>> m_cache;
};

} // namespace hb
