#include "common/RowColour.h"

#include <algorithm>
#include <cmath>

namespace hb {

namespace {

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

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

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor textColourOn(const QColor& background)
{
    const QColor black(Qt::black), white(Qt::white);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

} // namespace hb
