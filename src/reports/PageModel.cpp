#include "reports/PageModel.h"

#include "reports/LineShape.h"

#include <QFontMetricsF>
#include <QPainter>

namespace hb::reports {

QFont font(FontRole role)
{
    // Pixel sizes in model units: text measured at layout scales with the painter, so it
    // breaks into the same lines on every device. DejaVu Sans covers Greek and Cyrillic.
    const auto make = [](int tenthsOfPoint, bool bold) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(tenthsOfPoint);
        f.setBold(bold);
        f.setHintingPreference(QFont::PreferNoHinting);
        // No shaping where the script does not need it: "fi" stays two letters in the PDF's
        // text, so it can be searched and copied as typed.
        f.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferNoShaping));
        f.setKerning(false);
        return f;
    };
    // Fonts of each thread's own: a font is not shared between threads that draw text.
    thread_local const QFont fonts[] = {make(90, false), make(90, true),  make(75, false),
                                        make(90, true),  make(110, true), make(140, true),
                                        make(360, true)};
    return fonts[int(role)];
}

QSizeF pageSizeUnits(const QPageSize& size, QPageLayout::Orientation orientation)
{
    QSizeF mm = size.size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape)
        mm.transpose();
    return mm * UnitsPerMm;
}

PlacedText placeText(const Item& item, int pageNumber)
{
    thread_local const std::vector<double> ascents = [] {
        std::vector<double> a;
        for (int r = 0; r <= int(FontRole::Cover); ++r)
            a.push_back(QFontMetricsF(font(FontRole(r))).ascent());
        return a;
    }();
    PlacedText placed;
    // At whole model units, as the line was measured.
    const double baseline = std::round(item.rect.top() + ascents[size_t(item.font)]);
    double x = item.rect.left();
    if (!item.pageNumber) {
        placed.text = item.text;
        placed.glyphs = item.glyphs;
    } else {
        placed.text = item.text;
        placed.text.replace(QLatin1String("[Page#]"), QString::number(pageNumber));
        ShapedLine line = shapeLine(placed.text, item.font);
        if (item.align != Qt::AlignLeft)
            x = item.align == Qt::AlignRight ? item.rect.right() - line.width
                                             : item.rect.center().x() - line.width / 2;
        placed.glyphs = std::move(line.glyphs);
    }
    placed.origin = QPointF(std::round(x), baseline);
    return placed;
}

void paintPage(QPainter& painter, const Page& page, int pageNumber, double scale)
{
    painter.save();
    painter.scale(scale, scale);
    for (const Item& item : page.items) {
        switch (item.kind) {
        case Item::Kind::Text: {
            painter.setPen(item.color);
            const PlacedText placed = placeText(item, pageNumber);
            for (const QGlyphRun& run : placed.glyphs)
                painter.drawGlyphRun(placed.origin, run);
            break;
        }
        case Item::Kind::Line:
            painter.setPen(QPen(item.color, item.penWidth));
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case Item::Kind::Box:
            painter.setPen(item.penWidth > 0 ? QPen(item.color, item.penWidth) : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(item.rect);
            break;
        case Item::Kind::Picture:
            painter.drawImage(item.rect, item.picture);
            break;
        }
    }
    painter.restore();
}

} // namespace hb::reports
