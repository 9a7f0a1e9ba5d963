/*
 * Turns a line in chart units into screen polylines clipped to a rectangle, and drops points that
 * fall in the pixel already drawn. sides gives each point a bit code against the rectangle, and
 * clipSegment cuts a crossing segment by the Liang-Barsky method. pixelPath walks the points in
 * order. It grows one part while the line stays in view and closes that part when the line leaves.
 */
#include "chart/PixelPath.h"

#include <cmath>

namespace hb {

namespace {

// The bits combine, so a point above and left of the rectangle is Left | Top.
enum Side { Inside = 0, Left = 1, Right = 2, Top = 4, Bottom = 8 };

int sides(const QPointF& p, const QRectF& r)
{
    return (p.x() < r.left()    ? Left
            : p.x() > r.right() ? Right
                                : Inside) |
           (p.y() < r.top()      ? Top
            : p.y() > r.bottom() ? Bottom
                                 : Inside);
}

// The segment a-b cut to the rectangle (Liang-Barsky); false when none of it lies inside.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& r)
{
    double t0 = 0;
    double t1 = 1;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this edge is either wholly beyond it (q below zero) or never cut
        // by it.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        // Entering edges (p below zero) raise the start and leaving edges lower the end. For a
        // segment from x -10 to 10 across a left edge at 0, t0 becomes 0.5.
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = start + QPointF(dx, dy) * t0;
    b = start + QPointF(dx, dy) * t1;
    return true;
}

bool samePixel(const QPointF& a, const QPointF& b)
{
    // Pixels are whole-number cells, so 10.2 and 10.9 share one pixel while 10.9 and 11.1 do not.
    return std::floor(a.x()) == std::floor(b.x()) && std::floor(a.y()) == std::floor(b.y());
}

} // namespace

std::vector<QPolygonF> pixelPath(const std::vector<QPointF>& units, const ChartFrame& frame,
                                 const QRectF& clip)
{
    std::vector<QPolygonF> parts;
    if (units.empty())
        return parts;
    QPolygonF part;
    QPointF skipped; // the last point left out of the part for sharing a pixel
    bool pending = false;
    // Ending a part puts back the last skipped point, so the part ends where the line does. A lone
    // point is kept only when the whole line is that one point.
    const auto close = [&] {
        if (pending)
            part << skipped;
        if (part.size() >= 2)
            parts.push_back(part);
        else if (part.size() == 1 && units.size() == 1)
            parts.push_back(part);
        part.clear();
        pending = false;
    };
    QPointF prev = frame.toScreen(units.front());
    int prevSides = sides(prev, clip);
    if (units.size() == 1 && prevSides == Inside)
        part << prev;
    for (size_t i = 1; i < units.size(); ++i) {
        const QPointF cur = frame.toScreen(units[i]);
        const int curSides = sides(cur, clip);
        if ((prevSides & curSides) != 0) {
            close(); // both ends beyond the same edge: nothing of it shows
        } else if (prevSides == Inside && curSides == Inside) {
            if (part.isEmpty())
                part << prev;
            // The test is against the last point kept, not the previous point. Points at x 10.2,
            // 10.6, 10.9 and 11.3 keep 10.2 and 11.3, while 10.9 waits as the skipped point.
            if (samePixel(part.back(), cur)) {
                skipped = cur;
                pending = true;
            } else {
                part << cur;
                pending = false;
            }
        } else {
            QPointF a = prev;
            QPointF b = cur;
            if (clipSegment(a, b, clip)) {
                // A line coming in from outside starts a new part at the edge.
                if (prevSides != Inside)
                    close();
                if (part.isEmpty())
                    part << a;
                else if (pending)
                    part << prev; // the part leaves the view from where the line really is
                pending = false;
                part << b;
                // A line leaving ends the part at the edge; it is not joined to where the line
                // comes back in.
                if (curSides != Inside)
                    close();
            } else {
                close();
            }
        }
        prev = cur;
        prevSides = curSides;
    }
    close();
    return parts;
}

} // namespace hb
