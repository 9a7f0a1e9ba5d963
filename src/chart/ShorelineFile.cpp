/*
 * Reads binned shoreline data from a netCDF file. open checks that the file exists and opens it,
 * then readIndex loads the bin and segment tables whole and checks every index in them against the
 * others before any point is read. pieces turns a geographic box into bin rows and columns.
 * binPieces reads one bin's points as a single range and turns them into degrees. A cache keeps
 * the result by bin number until it grows too large and is emptied.
 */
#include "chart/ShorelineFile.h"

#include <netcdf.h>

#include <QFile>

#include <algorithm>
#include <cmath>

namespace hb {

namespace {

// The variables of a binned GSHHS file, by the names the files give them.
const char* const BinMinutes = "Bin_size_in_minutes";
const char* const LonBins = "N_bins_in_360_longitude_range";
const char* const LatBins = "N_bins_in_180_degree_latitude_range";
const char* const BinFirstSeg = "Id_of_first_segment_in_a_bin";
const char* const BinSegs = "N_segments_in_a_bin";
const char* const SegInfo = "Embedded_npts_levels_exit_entry_for_a_segment";
const char* const SegFirstPoint = "Id_of_first_point_in_a_segment";
const char* const PointLon = "Relative_longitude_from_SW_corner_of_bin";
const char* const PointLat = "Relative_latitude_from_SW_corner_of_bin";

// A segment's word: its number of points above bit 9, its level in bits 6 to 8, the bin sides it
// leaves and enters by below.
int segmentPoints(int info)
{
    // A word of (40 << 9) | (2 << 6) is a segment of 40 points at level 2. readIndex refuses a
    // negative count.
    return info >> 9;
}
int segmentLevel(int info)
{
    return (info >> 6) & 7;
}

// A step of 65535 is the bin's east or north edge. In half-degree bins, 32768 is about 0.25° in.
constexpr double FullScale = 65535.0; // relative positions run from 0 to 65535 across a bin
// When this many bins are held, the whole cache is emptied at once, not one bin at a time.
constexpr int MaxCachedBins = 4096;
// Far beyond what the full resolution holds; a file claiming more (a hostile file can claim a
// billion segments in a few bytes) is refused before anything is allocated for it.
constexpr int MinBinMinutes = 6;
constexpr qint64 MaxSegments = 16'000'000;
constexpr qint64 MaxPoints = 512'000'000;
// One bin's points are read into two buffers of at most this length.
constexpr qint64 MaxBinPoints = 16'000'000;

QString ncText(int status)
{
    return QString::fromUtf8(nc_strerror(status));
}

// The length of a one-dimensional variable, or -1 when it is missing or not one-dimensional.
qint64 varLength(int ncid, const char* name, int* varId)
{
    int id = -1;
    int dims = 0;
    if (nc_inq_varid(ncid, name, &id) != NC_NOERR || nc_inq_varndims(ncid, id, &dims) != NC_NOERR ||
        dims != 1)
        return -1;
    int dim = -1;
    size_t length = 0;
    if (nc_inq_vardimid(ncid, id, &dim) != NC_NOERR ||
        nc_inq_dimlen(ncid, dim, &length) != NC_NOERR)
        return -1;
    // The id is written only when the variable has one dimension, so callers keep -1 otherwise.
    if (varId)
        *varId = id;
    return qint64(length);
}

} // namespace

// From here on the object holds the open netCDF id, and its destructor closes it.
ShorelineFile::ShorelineFile(int ncid, QString path) : m_ncid(ncid), m_path(std::move(path)) {}

ShorelineFile::~ShorelineFile()
{
    nc_close(m_ncid);
}

std::unique_ptr<ShorelineFile> ShorelineFile::open(const QString& path, QString& reason)
{
    // Tested first so that a missing file is reported as missing, not as a netCDF error.
    if (!QFile::exists(path)) {
        reason = QStringLiteral("%1 does not exist.").arg(path);
        return nullptr;
    }
    int ncid = -1;
    const int status = nc_open(QFile::encodeName(path).constData(), NC_NOWRITE, &ncid);
    if (status != NC_NOERR) {
        reason =
            QStringLiteral("%1 cannot be read as a coastline file: %2").arg(path, ncText(status));
        return nullptr;
    }
    std::unique_ptr<ShorelineFile> file(new ShorelineFile(ncid, path));
    QString why;
    // On failure the unique_ptr goes out of scope, and its destructor closes the netCDF id.
    if (!file->readIndex(why)) {
        reason = QStringLiteral("%1 is not a coastline file that can be used: %2").arg(path, why);
        return nullptr;
    }
    return file;
}

bool ShorelineFile::readIndex(QString& reason)
{
    const auto scalar = [this, &reason](const char* name, int& value) {
        int id = -1;
        if (varLength(m_ncid, name, &id) != 1 || nc_get_var_int(m_ncid, id, &value) != NC_NOERR) {
            reason = QStringLiteral("no %1").arg(QLatin1String(name));
            return false;
        }
        return true;
    };
    // The three sizes are read first, because the bin tables are checked against the count they
    // give.
    if (!scalar(BinMinutes, m_binMinutes) || !scalar(LonBins, m_lonBins) ||
        !scalar(LatBins, m_latBins))
        return false;
    // Bins must tile the world exactly: 30-minute bins need 720 by 360, and a size that does not
    // divide 360 degrees is refused. A floor of six minutes bounds the tables at 3600 by 1800
    // bins.
    if (m_binMinutes < MinBinMinutes || m_binMinutes > 180 * 60 || 360 * 60 % m_binMinutes != 0 ||
        m_lonBins != 360 * 60 / m_binMinutes || m_latBins != 180 * 60 / m_binMinutes) {
        reason = QStringLiteral("bins of %1 minutes, %2 by %3 do not cover the world")
                     .arg(m_binMinutes)
                     .arg(m_lonBins)
                     .arg(m_latBins);
        return false;
    }

    const auto array = [this, &reason](const char* name, qint64 expected,
                                       std::vector<int>& values) {
        int id = -1;
        const qint64 n = varLength(m_ncid, name, &id);
        // Checked before anything is allocated, so a file cannot make this ask for a huge vector.
        if (n > MaxSegments) {
            reason = QStringLiteral("%1 claims %2 values, more than any shoreline holds")
                         .arg(QLatin1String(name))
                         .arg(n);
            return false;
        }
        // An expected length of -1 accepts any length.
        if (n < 0 || (expected >= 0 && n != expected)) {
            reason = n < 0 ? QStringLiteral("no %1").arg(QLatin1String(name))
                           : QStringLiteral("%1 has %2 values, not %3")
                                 .arg(QLatin1String(name))
                                 .arg(n)
                                 .arg(expected);
            return false;
        }
        values.assign(size_t(n), 0);
        if (n == 0)
            return true;
        const int status = nc_get_var_int(m_ncid, id, values.data());
        if (status != NC_NOERR) {
            reason = QStringLiteral("%1: %2").arg(QLatin1String(name), ncText(status));
            return false;
        }
        return true;
    };
    const qint64 bins = qint64(m_lonBins) * m_latBins;
    // The order matters: the first-point table must be as long as the segment table read just
    // before it.
    if (!array(BinFirstSeg, bins, m_binFirstSeg) || !array(BinSegs, bins, m_binSegs) ||
        !array(SegInfo, -1, m_segInfo) ||
        !array(SegFirstPoint, qint64(m_segInfo.size()), m_segFirstPoint))
        return false;
    // Only the lengths and variable ids of the point variables are kept here; the points
    // themselves are read bin by bin.
    m_points = varLength(m_ncid, PointLon, &m_lonVar);
    if (m_points < 0 || m_points > MaxPoints ||
        varLength(m_ncid, PointLat, &m_latVar) != m_points) {
        reason = QStringLiteral("no points, too many, or not as many latitudes as longitudes");
        return false;
    }

    // Every bin's segments lie among the file's segments and every segment's points among its
    // points, so reading a bin never goes out of bounds.
    const qint64 segs = qint64(m_segInfo.size());
    for (qint64 s = 0; s < segs; ++s) {
        const qint64 first = m_segFirstPoint[size_t(s)];
        const qint64 count = segmentPoints(m_segInfo[size_t(s)]);
        // Once this holds, every point index a segment can name lies within 0 to m_points.
        if (first < 0 || count < 0 || first + count > m_points) {
            reason = QStringLiteral("segment %1 names points the file does not have").arg(s);
            return false;
        }
    }
    qint64 counted = 0;
    for (qint64 b = 0; b < bins; ++b) {
        const qint64 first = m_binFirstSeg[size_t(b)];
        const qint64 count = m_binSegs[size_t(b)];
        if (first < 0 || count < 0 || first + count > segs) {
            reason = QStringLiteral("bin %1 names segments the file does not have").arg(b);
            return false;
        }
        // Together the bins' counts may not pass the number of segments, which bounds what all the
        // bins can yield.
        counted += count;
        if (counted > segs) {
            reason = QStringLiteral("the bins name more segments than the file has");
            return false;
        }
        // A bin's points are read in one piece: from its segments' first point to their last.
        const auto [from, to] = binPointRange(int(b));
        if (to - from > MaxBinPoints) {
            reason = QStringLiteral("bin %1 spans more points than any shoreline holds").arg(b);
            return false;
        }
    }
    return true;
}

std::pair<qint64, qint64> ShorelineFile::binPointRange(int bin) const
{
    // from starts past the end and to starts at zero, so a bin without segments gives the empty
    // range m_points to m_points.
    qint64 from = m_points;
    qint64 to = 0;
    const int first = m_binFirstSeg[size_t(bin)];
    for (int s = first; s < first + m_binSegs[size_t(bin)]; ++s) {
        from = std::min<qint64>(from, m_segFirstPoint[size_t(s)]);
        // Segments starting at 90 with 8 points and at 100 with 5 give the range 90 to 105, which
        // is 15 points.
        to = std::max<qint64>(to, m_segFirstPoint[size_t(s)] + segmentPoints(m_segInfo[size_t(s)]));
    }
    return {from, std::max(from, to)};
}

const std::vector<ShorePiece>* ShorelineFile::binPieces(int bin, QString* reason)
{
    // The pointer stays good only until a later call empties the cache. pieces copies from it
    // before asking for another bin.
    if (const auto found = m_cache.find(bin); found != m_cache.end())
        return &found->second;
    if (m_cache.size() >= MaxCachedBins)
        m_cache.clear();

    std::vector<ShorePiece> pieces;
    const int firstSeg = m_binFirstSeg[size_t(bin)];
    const int segs = m_binSegs[size_t(bin)];
    // A bin without segments is cached as empty, so it is not looked at in the file again.
    if (segs > 0) {
        // A bin's segments keep their points one after the other; read them in one go.
        const auto [from, to] = binPointRange(bin);
        // The steps are unsigned 16-bit numbers kept in signed short variables: read as they
        // are stored and taken back as unsigned.
        std::vector<short> dx(size_t(to - from));
        std::vector<short> dy(dx.size());
        if (!dx.empty()) {
            const size_t start = size_t(from);
            const size_t count = dx.size();
            int status = nc_get_vara_short(m_ncid, m_lonVar, &start, &count, dx.data());
            if (status == NC_NOERR)
                status = nc_get_vara_short(m_ncid, m_latVar, &start, &count, dy.data());
            // A failed read caches nothing, so the bin is read again the next time it is asked
            // for.
            if (status != NC_NOERR) {
                if (reason)
                    *reason =
                        QStringLiteral("%1 could not be read: %2").arg(m_path, ncText(status));
                return nullptr;
            }
        }
        const double size = binDegrees();
        // Rows run south from the north pole. With 30-minute bins and 720 columns, bin 1445 is row
        // 2, column 5, which puts its west edge at 2.5° and its south edge at 88.5°.
        const int row = bin / m_lonBins;
        const int col = bin % m_lonBins;
        const double west = col * size;
        const double south = 90.0 - (row + 1) * size;
        for (int s = firstSeg; s < firstSeg + segs; ++s) {
            const int info = m_segInfo[size_t(s)];
            ShorePiece piece;
            piece.level = segmentLevel(info);
            const qint64 first = m_segFirstPoint[size_t(s)] - from;
            const int n = segmentPoints(info);
            piece.points.reserve(size_t(n));
            for (qint64 p = first; p < first + n; ++p)
                piece.points.emplace_back(west + quint16(dx[size_t(p)]) * size / FullScale,
                                          south + quint16(dy[size_t(p)]) * size / FullScale);
            // A piece of fewer than two points draws nothing, so it is dropped.
            if (piece.points.size() >= 2)
                pieces.push_back(std::move(piece));
        }
    }
    return &m_cache.emplace(bin, std::move(pieces)).first->second;
}

std::vector<ShorePiece> ShorelineFile::pieces(const GeoBox& box, int maxLevel, QString* reason)
{
    std::vector<ShorePiece> out;
    const double size = binDegrees();
    // Latitudes beyond ±90 have no bins, and an inverted box gives nothing.
    const double north = std::min(box.north, 90.0);
    const double south = std::max(box.south, -90.0);
    if (north < south || box.east < box.west)
        return out;
    // North 50° in half-degree bins is row 80. The clamp keeps 90° and -90° inside the table.
    const int firstRow = std::clamp(int((90.0 - north) / size), 0, m_latBins - 1);
    const int lastRow = std::clamp(int((90.0 - south) / size), 0, m_latBins - 1);
    // Bins are counted east from 0°: a box from -10 to 10 meets the bins of 350 to 360 shifted by
    // a turn west, and the bins of 0 to 10.
    const double span = std::min(box.east - box.west, 360.0);
    // floor puts a negative longitude in the bin to its west: west -10 in half-degree bins is
    // column -20.
    const int firstCol = int(std::floor(box.west / size));
    const int lastCol = int(std::floor((box.west + span) / size));
    for (int row = firstRow; row <= lastRow; ++row) {
        // The loop covers no more than one turn of columns, so a box 360° wide visits each bin
        // once.
        for (int c = firstCol; c <= std::min(lastCol, firstCol + m_lonBins - 1); ++c) {
            // Column -20 maps to 700 with a shift of -360°, which places those points between -10
            // and 0.
            const int col = ((c % m_lonBins) + m_lonBins) % m_lonBins;
            const double shift = (c - col) * size; // whole turns
            const auto* pieces = binPieces(row * m_lonBins + col, reason);
            // A single bin that cannot be read drops everything gathered, so the caller gets
            // nothing rather than a part.
            if (!pieces)
                return {};
            for (const ShorePiece& p : *pieces) {
                // Level 0 and every level above maxLevel are skipped.
                if (p.level < 1 || p.level > maxLevel)
                    continue;
                // The piece is copied so that the cached one keeps its unshifted longitudes.
                ShorePiece moved = p;
                if (shift != 0)
                    for (QPointF& q : moved.points)
                        q.rx() += shift;
                out.push_back(std::move(moved));
            }
        }
    }
    return out;
}

} // namespace hb
