/*
 * Lays a table of rows into a document. Each column gets a share of the page width in proportion
 * to its weight. The page header repeats the title box, the optional preface and heading, and the
 * column captions over a rule. Each row becomes its own band of cells, followed by an optional
 * subline and memo. The spec is moved into a shared pointer so the header and row callbacks, which
 * run later as pages are laid out, read one copy. Rows are captured only by address, and a set
 * summary function adds one extra band after the last row.
 */
#include "reports/ReportTable.h"

#include "reports/PageModel.h"

#include <algorithm>
#include <memory>

namespace hb::reports {

namespace {

// Splits `width` into one (x, cell width) span per column in weight proportion, taking Gap off
// each cell's right side. For example, weights 10 and 8 on a width of 180 give a total of 18, so
// the spans are (0, 100 - Gap) and (100, 80 - Gap).
std::vector<std::pair<double, double>> spans(const TableSpec& spec, double width)
{
    double total = 0;
    for (const Column& c : spec.columns)
        total += c.weight;
    std::vector<std::pair<double, double>> out;
    double x = 0;
    for (const Column& c : spec.columns) {
        const double w = width * c.weight / total;
        out.emplace_back(x, w - Gap);
        x += w;
    }
    return out;
}

} // namespace

void layTable(Document& doc, const QString& title, TableSpec tableSpec, const Rows& rows,
              const ReportEnv& env)
{
    // Shared so that both callbacks below keep the spec alive after layTable returns.
    const auto spec = std::make_shared<const TableSpec>(std::move(tableSpec));
    Frame frame;
    frame.title = title;
    frame.orientation = spec->orientation;
    frame.columns = spec->perPage;
    frame.dateTime = env.footerDateTime();
    frame.header = [spec, env](double width, int column) {
        Band band = headerBand(width, env, spec->titleBox, column);
        double y = band.height;
        if (spec->preface) {
            const Band preface = spec->preface(width);
            // Preface items are built from their own top, so each is shifted down by the height
            // already used by the title box.
            for (Item item : preface.items) {
                item.rect.translate(0, y);
                band.items.push_back(std::move(item));
            }
            y += preface.height;
        }
        if (!spec->heading.isEmpty())
            y += band.addText(0, y, width, spec->heading, FontRole::Heading);
        // The caption row is as tall as its tallest caption, so a wrapped caption stays above the
        // rule.
        double h = 0;
        const auto cells = spans(*spec, width);
        for (size_t i = 0; i < cells.size(); ++i) {
            const Column& c = spec->columns[i];
            h = std::max(h, band.addText(cells[i].first, y, cells[i].second, c.caption,
                                         FontRole::Caption, c.align));
        }
        y += h + Gap / 2;
        band.addLine(0, y, width, y, 8);
        band.height = y + Gap;
        return band;
    };
    // The summary, when set, counts as one more band after the rows.
    const int count = rows.size() + (spec->summary ? 1 : 0);
    // Only the address of `rows` is captured, so the rows must outlive the document's layout.
    doc.addBands(std::move(frame), count, [spec, rows = &rows](int index, double width) {
        const auto cells = spans(*spec, width);
        // This index is reached only when a summary is set, because only then does `count` exceed
        // the row count.
        if (index == rows->size())
            return summaryBand(width, spec->summary(*rows), cells);
        const Ref row = rows->at(index);
        Band band;
        // Starts at one normal line, so a row whose cells are all empty still takes a line.
        double h = lineHeight(FontRole::Normal);
        for (size_t c = 0; c < spec->columns.size(); ++c) {
            const Column& col = spec->columns[c];
            h = std::max(h, band.addText(cells[c].first, 0, cells[c].second, col.value(row),
                                         FontRole::Normal, col.align));
        }
        double y = h;
        if (spec->subline)
            y += band.addText(0, y, width, spec->subline(row));
        if (spec->memo)
            y += band.addText(Gap * 2, y, width - Gap * 2, spec->memo(row));
        y += Gap / 2;
        // The grey separator is drawn only when the row has a subline or memo under its cells.
        if (spec->memo || spec->subline)
            band.addLine(0, y, width, y, 2, Qt::gray);
        band.height = y + Gap / 2;
        return band;
    });
}

} // namespace hb::reports
