/*
 * Turns a row's due state into a background colour for the theme in use, and picks a readable text
 * colour for a background by contrast ratio.
 */
#include "common/RowColour.h"

#include "common/Theme.h"

#include <algorithm>
#include <cmath>

namespace hb {

QColor colourOf(RowColour colour)
{
    // At night the same colours, dim: a bright row would blind the eye at the chart table.
    if (currentTheme() == Theme::Night) {
        switch (colour) {
        case RowColour::Yellow:
            return QColor(70, 50, 0);
        case RowColour::Red:
            return QColor(95, 0, 0);
        case RowColour::Aqua:
            return QColor(0, 40, 40);
        case RowColour::None:
            break;
        }
        return {};
    }
    switch (colour) {
    case RowColour::Yellow:
        return QColor(255, 255, 0);
    case RowColour::Red:
        return QColor(255, 0, 0);
    case RowColour::Aqua:
        return QColor(0, 255, 255);
    case RowColour::None:
        break;
    }
    return {};
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Lighter over darker, each plus 0.05: black on white gives 1.05 / 0.05 = 21, a colour on
    // itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor textColourOn(const QColor& background)
{
    if (currentTheme() == Theme::Night)
        return QColor(235, 70, 70);
    const QColor black(Qt::black), white(Qt::white);
    // Yellow (255, 255, 0) has luminance 0.9278: black gives 0.9778 / 0.05 ≈ 19.6, white 1.05 /
    // 0.9778 ≈ 1.07, so black is chosen.
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

} // namespace hb
