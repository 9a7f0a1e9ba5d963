#include "reports/ReportBands.h"

#include "reports/PageModel.h"

#include <algorithm>

namespace hb::reports {

Band headerBand(double width, const ReportEnv& env, bool titleBox, int column)
{
    Band band;
    if (titleBox && !env.titleBox.isEmpty()) {
        // The box stands over the first column only; the others keep its height so that
        // their captions line up with the first column's.
        const double h = lineHeight(FontRole::Heading) + 2 * Gap;
        if (column == 0) {
            const double w = std::min(width, textWidth(env.titleBox, FontRole::Heading) + 4 * Gap);
            band.addBox(QRectF(0, 0, w, h), QColor(), 6);
            band.addText(2 * Gap, Gap, w - 4 * Gap, env.titleBox, FontRole::Heading);
        }
        band.height = h + Gap;
    }
    return band;
}

Band summaryBand(double width, const std::vector<SummaryLine>& lines,
                 const std::vector<std::pair<double, double>>& columnSpans)
{
    Band band;
    if (lines.empty())
        return band;
    double y = Gap;
    band.addLine(0, y, width, y, 8);
    y += Gap;
    for (const SummaryLine& line : lines) {
        double h = 0;
        if (line.column >= 0 && size_t(line.column) < columnSpans.size()) {
            // Under its column, right-aligned; a total wider than the column grows leftwards.
            const auto [x, w] = columnSpans[size_t(line.column)];
            const double vw = std::max(w, textWidth(line.value, FontRole::Bold) + 1);
            const double vx = std::max(0.0, x + w - vw);
            // The caption goes in first, so that a PDF's text reads it before its value.
            const double ch =
                band.addText(0, y, vx - Gap, line.caption, FontRole::Bold, Qt::AlignRight);
            h = std::max(ch, band.addText(vx, y, vw, line.value, FontRole::Bold, Qt::AlignRight));
        } else {
            const double cw = textWidth(line.caption, FontRole::Bold) + Gap;
            const double ch = band.addText(0, y, cw, line.caption, FontRole::Bold);
            h = std::max(ch,
                         band.addText(cw + Gap, y, width - cw - Gap, line.value, FontRole::Bold));
        }
        y += std::max(h, lineHeight(FontRole::Bold));
    }
    band.grow(y);
    return band;
}

SummaryFn countOf(const QString& caption)
{
    return [caption](const Rows& rows) {
        return std::vector<SummaryLine>{{caption, QString::number(rows.size())}};
    };
}

Money sumMoney(const Rows& rows, const char* column)
{
    Money total;
    for (int i = 0; i < rows.size(); ++i)
        total = total + rows.at(i).money(QLatin1String(column));
    return total;
}

double sumNumber(const Rows& rows, const char* column)
{
    double total = 0;
    for (int i = 0; i < rows.size(); ++i)
        total += rows.at(i).number(QLatin1String(column));
    return total;
}

} // namespace hb::reports
