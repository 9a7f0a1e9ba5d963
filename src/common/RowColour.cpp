#include "common/RowColour.h"

namespace hb {

QColor colourOf(RowColour colour)
{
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

QColor textColourOn(const QColor& background)
{
    // Relative luminance (sRGB weights); pure red is dark enough for white text.
    const double luminance =
        0.2126 * background.redF() + 0.7152 * background.greenF() + 0.0722 * background.blueF();
    return luminance > 0.45 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace hb
