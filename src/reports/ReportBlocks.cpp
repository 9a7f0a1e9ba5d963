/*
 * Lays out reports made of blocks, one block per row, with labelled fields set in a grid of
 * `perLine` equal cells and an optional memo under them. `layBlocks` does no layout itself: it
 * registers a frame and a band callback with the document, which calls `blockBand` for a row only
 * when that row's page is laid out. The spec is shared by every callback and the rows are reached
 * through a pointer, so both must outlive the document.
 */
#include "reports/ReportBlocks.h"

#include "reports/PageModel.h"

#include <algorithm>
#include <memory>

namespace hb::reports {

// A break carries no caption, value or visibility test; only its kind matters.
Field lineBreak()
{
    return Field{{}, {}, {}, Field::Kind::Break};
}
Field heading(const QString& text, ShownFn shown)
{
    return Field{text, {}, std::move(shown), Field::Kind::Heading};
}

Band blockBand(const BlockSpec& spec, const Ref& row, double width)
{
    Band band;
    // Each cell is an equal share of the width; with width 300 and three per line, a cell is 100
    // wide.
    const double cell = width / spec.perLine;
    // Captions take what the longest needs, up to about half a cell; a longer one wraps
    // between its words, never inside one.
    double labelWidth = 0, widestWord = 0;
    for (const Field& f : spec.fields) {
        if (f.kind != Field::Kind::Value)
            continue;
        labelWidth = std::max(labelWidth, textWidth(f.caption, FontRole::Bold) + Gap);
        for (const QString& word : f.caption.split(u' ', Qt::SkipEmptyParts))
            widestWord = std::max(widestWord, textWidth(word, FontRole::Bold) + Gap);
    }
    // With cells 100 wide, the cap is 45. A longest caption of 70 whose widest word is 50 gives a
    // label width of min(70, max(45, 50)) = 50.
    labelWidth = std::min(labelWidth, std::max(cell * 0.45, widestWord));
    double y = 0, lineH = 0;
    int slot = 0;
    // Moves down only when the line holds a slot, so a break at the start of a line adds no empty
    // line. A line is at least one normal line high, even when all its fields are hidden.
    const auto newLine = [&] {
        if (slot > 0)
            y += std::max(lineH, lineHeight(FontRole::Normal));
        slot = 0;
        lineH = 0;
    };
    for (const Field& f : spec.fields) {
        switch (f.kind) {
        case Field::Kind::Break:
            newLine();
            continue;
        case Field::Kind::Heading:
            newLine();
            // A hidden heading takes no space; a shown one has half a gap above and below it.
            if (!f.shown || f.shown(row))
                y += band.addText(0, y + Gap / 2, width, f.caption, FontRole::Caption) + Gap / 2;
            continue;
        case Field::Kind::Value:
            break;
        }
        // A full line wraps before the next field is placed.
        if (slot == spec.perLine)
            newLine();
        const double x = slot * cell;
        // A hidden field still uses its slot, so the fields after it keep their columns.
        if (!f.shown || f.shown(row)) {
            const double h1 = band.addText(x, y, labelWidth - Gap / 2, f.caption, FontRole::Bold);
            // A field with no value function shows only its caption.
            const double h2 =
                f.value ? band.addText(x + labelWidth, y, cell - labelWidth - Gap, f.value(row))
                        : 0;
            lineH = std::max({lineH, h1, h2});
        }
        ++slot;
    }
    newLine();
    if (spec.memo) {
        const QString memo = spec.memo(row);
        // The memo's caption is written only when there is a memo under it.
        if (!memo.isEmpty()) {
            if (!spec.memoCaption.isEmpty())
                y += band.addText(0, y, width, spec.memoCaption, FontRole::Bold);
            y += band.addText(0, y, width, memo);
        }
    }
    // The grey rule sits one gap below the content, and the band ends one gap below the rule.
    y += Gap;
    band.addLine(0, y, width, y, 4, Qt::gray);
    band.height = y + Gap;
    return band;
}

void layBlocks(Document& doc, const QString& title, BlockSpec blockSpec, const Rows& rows,
               const ReportEnv& env)
{
    // One shared copy of the spec serves the header, continuation and band callbacks after this
    // call returns.
    const auto spec = std::make_shared<const BlockSpec>(std::move(blockSpec));
    Frame frame;
    frame.title = title;
    frame.orientation = spec->orientation;
    frame.dateTime = env.footerDateTime();
    frame.header = [spec, env](double width, int column) {
        Band band = headerBand(width, env, spec->titleBox, column);
        // An empty header stays at zero height, with no gap added under it.
        if (band.height > 0)
            band.height += Gap;
        return band;
    };
    if (spec->continued) {
        frame.continued = [spec, rows = &rows](int index, double width) {
            Band band;
            // The summary's index is past the rows, so a page it continues onto gets no
            // continuation line.
            if (index < rows->size()) {
                band.addText(0, 0, width, spec->continued(rows->at(index)), FontRole::Bold);
                band.height += Gap;
            }
            return band;
        };
    }
    // The summary takes one index after the rows. With 5 rows and a summary there are 6 bands, and
    // index 5 is the summary.
    const int count = rows.size() + (spec->summary ? 1 : 0);
    doc.addBands(std::move(frame), count, [spec, rows = &rows](int index, double width) {
        if (index == rows->size())
            return summaryBand(width, spec->summary(*rows));
        return blockBand(*spec, rows->at(index), width);
    });
}

} // namespace hb::reports
