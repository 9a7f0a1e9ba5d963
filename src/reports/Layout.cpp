/*
 * Turns a Document into pages. A Band is a set of positioned items (shaped text lines, lines,
 * boxes) whose height grows to reach its lowest item. A Document is a list of parts: fixed pages,
 * or band sequences drawn inside a Frame (columns, orientation, title, header, continuation line,
 * footer). Pager walks the parts in order and asks each band part for its bands by index. It feeds
 * them into columns and pages, cutting a band between items where it does not fit. Each page
 * records a Mark so seek can resume there, and layOutAll drains next() into a list.
 */
#include "reports/Layout.h"

#include "reports/LineShape.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace hb::reports {

namespace {

// One broken line: its trimmed text and its glyphs and width.
struct ShapedText
{
    QString text;
    ShapedLine line;
};

const QFontMetricsF& metrics(FontRole role)
{
    // Built once per thread, for every role from 0 to Cover; indexing by role requires the roles
    // to be consecutive, with Cover last.
    thread_local const std::vector<QFontMetricsF> all = [] {
        std::vector<QFontMetricsF> m;
        for (int r = 0; r <= int(FontRole::Cover); ++r)
            m.emplace_back(font(FontRole(r)));
        return m;
    }();
    return all[size_t(role)];
}

// Lines of one paragraph that fit `width`, with their glyphs and widths.
std::vector<ShapedText> breakParagraph(const QString& text, double width, FontRole role)
{
    // A long text is broken straight away: it hardly ever fits one line.
    if (text.size() <= 300) {
        // A short paragraph that fits is returned whole, without running QTextLayout.
        ShapedLine whole = shapeLine(text, role);
        if (whole.width <= width)
            return {{text, std::move(whole)}};
    }
    std::vector<ShapedText> lines;
    // Qt's layout breaks the lines; their glyphs are taken from the paragraph shaped once.
    const ShapedParagraph shaped(text, role);
    QTextLayout layout(text, font(role));
    QTextOption option;
    layout.beginLayout();
    // Lines are made until QTextLayout has no more text; start is where the next line begins,
    // including the trailing spaces of the last.
    for (int start = 0;;) {
        // A line that starts with a word wider than itself is broken anywhere: what Qt's
        // layout comes to after first laying the whole word out on the line, which takes as
        // long as the word (a long word took as many times as it has lines).
        option.setWrapMode(shaped.unbreakableWidth(start) > width
                               ? QTextOption::WrapAnywhere
                               : QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        start = line.textStart() + line.textLength();
        int length = line.textLength();
        // Trailing spaces are dropped from the stored text and glyphs: a line "ab  " keeps length
        // 2.
        while (length > 0 && text.at(line.textStart() + length - 1).isSpace())
            --length;
        // Plain paragraphs take glyphs from the one shaping pass; others take them from the
        // QTextLine itself.
        ShapedLine glyphs = shaped.plain() ? shaped.line(line.textStart(), length)
                                           : ShapedLine{glyphsFrom(line, line.textStart(), length),
                                                        line.naturalTextWidth()};
        // As wide as Qt's layout measured it (a last glyph reaching past its advance counts).
        glyphs.width = line.naturalTextWidth();
        lines.push_back({text.mid(line.textStart(), length), std::move(glyphs)});
    }
    layout.endLayout();
    return lines;
}

// Space kept between the body's lowest line and the footer.
constexpr double FooterGap = 4 * UnitsPerMm;

} // namespace

double lineHeight(FontRole role)
{
    return metrics(role).lineSpacing();
}

double textWidth(const QString& text, FontRole role)
{
    return shapeLine(text, role).width;
}

double Band::addText(double x, double y, double width, const QString& text, FontRole role,
                     Qt::AlignmentFlag align)
{
    // Empty text adds nothing and reports a height of 0.
    if (text.isEmpty())
        return 0;
    QString normal = text;
    // CRLF and lone CR become LF, and trailing newlines are dropped. "a\r\nb\r\n" thus becomes two
    // lines, with no blank one after.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    while (normal.endsWith(u'\n'))
        normal.chop(1);
    const double step = lineHeight(role);
    double top = y;
    for (const QString& paragraph : normal.split(u'\n')) {
        // A blank paragraph yields one empty line: no item is made, but top still moves down one
        // step.
        for (ShapedText& line : breakParagraph(paragraph, width, role)) {
            if (!line.text.isEmpty()) {
                // Placed where its alignment puts it, so it is drawn as it is.
                const double w = line.line.width;
                const double left = align == Qt::AlignRight     ? x + width - w
                                    : align == Qt::AlignHCenter ? x + (width - w) / 2
                                                                : x;
                Item item;
                item.font = role;
                item.rect = QRectF(left, top, w, step);
                item.text = std::move(line.text);
                item.glyphs = std::move(line.line.glyphs);
                items.push_back(std::move(item));
            }
            top += step;
        }
    }
    grow(top);
    // Returns the height used: three lines of step 5 give 15.
    return top - y;
}

void Band::addLine(double x1, double y1, double x2, double y2, double pen, QColor color)
{
    Item item;
    item.kind = Item::Kind::Line;
    // A rect built from two points may be unnormalized when the points run upward or leftward.
    // Paging code therefore normalizes before reading top and bottom.
    item.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    item.penWidth = pen;
    item.color = color;
    items.push_back(std::move(item));
    // The band grows to the lower end of the line.
    grow(std::max(y1, y2));
}

void Band::addBox(const QRectF& rect, QColor fill, double pen)
{
    Item item;
    item.kind = Item::Kind::Box;
    item.rect = rect;
    item.fill = fill;
    item.penWidth = pen;
    items.push_back(std::move(item));
    grow(rect.bottom());
}

const Rows& Document::keep(Rows rows)
{
    // Each Rows lives in its own shared allocation, so references returned earlier stay valid as
    // m_rows grows.
    m_rows.push_back(std::make_shared<const Rows>(std::move(rows)));
    return *m_rows.back();
}

void Document::addBands(Frame frame, int bands, std::function<Band(int, double)> band)
{
    Part part;
    part.frame = std::move(frame);
    part.bands = bands;
    part.band = std::move(band);
    parts.push_back(std::move(part));
}

void Document::addPage(Page page, QString section)
{
    Part part;
    part.page = std::move(page);
    part.section = std::move(section);
    parts.push_back(std::move(part));
}

QStringList Document::sectionTitles() const
{
    QStringList titles;
    for (const Part& part : parts) {
        if (!part.section.isEmpty())
            titles << part.section;
    }
    return titles;
}

Pager::Pager(const Document& document) : m_doc(document) {}

// Usable width is split evenly after the margins and gutters. With two columns: (page width −
// 2·Margin − Gutter) / 2. A frame with zero columns counts as one.
double Pager::columnWidth(const QPageSize& paper, const Frame& frame)
{
    const int columns = std::max(1, frame.columns);
    return (pageSizeUnits(paper, frame.orientation).width() - 2 * Margin - (columns - 1) * Gutter) /
           columns;
}

double Pager::columnLeft(const QPageSize& paper, const Frame& frame, int column)
{
    return Margin + column * (columnWidth(paper, frame) + Gutter);
}

// The width between the margins, covering all columns and gutters.
double Pager::fullWidth() const
{
    const int columns = std::max(1, m_frame->columns);
    return columns * columnWidth() + (columns - 1) * Gutter;
}

// The body stops above the footer line and its gap.
double Pager::bottomLimit() const
{
    return m_page->page.size.height() - Margin - lineHeight(FontRole::Small) - FooterGap;
}

// A new part starts with no page, at band 0, with its title still owed.
void Pager::beginPart()
{
    m_frame = &m_doc.parts[size_t(m_part)].frame;
    m_first = true;
    m_band = 0;
    m_page.reset();
}

// Pages are queued in m_ready, and parts are consumed until one is ready. m_band == -1 means the
// current part has not begun.
bool Pager::next(Page& page)
{
    while (m_ready.empty()) {
        if (m_part >= int(m_doc.parts.size()))
            return false;
        const Part& part = m_doc.parts[size_t(m_part)];
        if (part.page) {
            // A fixed page goes out as is, with a Mark at band 0 and offset 0.
            m_ready.push_back({*part.page, Mark{m_part, 0, 0, true}});
            ++m_part;
            m_band = -1;
            continue;
        }
        if (m_band < 0)
            beginPart();
        // One band is fed per pass, since feeding may finish pages and the loop stops as soon as
        // one is queued.
        if (m_band < part.bands) {
            m_feeding = m_band++;
            feed(part.band(m_feeding, columnWidth()), 0);
            continue;
        }
        // The part's end: a report without rows still prints its frame.
        m_feeding = part.bands;
        m_offset = 0;
        // A part whose bands made no page still gets one page, so its title and header print.
        if (!m_page && m_first)
            startPage();
        if (m_page)
            finishPage();
        ++m_part;
        m_band = -1;
    }
    // The Mark of the page handed out is kept so the caller can seek back to it.
    m_mark = m_ready.front().mark;
    page = std::move(m_ready.front().page);
    m_ready.pop_front();
    ++m_done;
    return true;
}

// Rebuilds Pager state from a page's Mark. The band in progress is laid out again and only what
// lay at or below the page's offset is kept, shifted up. pageIndex becomes the count of pages
// done.
void Pager::seek(const Mark& mark, int pageIndex)
{
    m_ready.clear();
    m_page.reset();
    m_part = mark.part;
    m_band = -1;
    m_done = pageIndex;
    if (m_part >= int(m_doc.parts.size()))
        return;
    const Part& part = m_doc.parts[size_t(m_part)];
    if (part.page)
        return;
    beginPart();
    m_first = mark.first;
    // A Mark past the last band was made at the part's end, so only the closing page remains.
    if (mark.band >= part.bands) {
        m_band = part.bands;
        return;
    }
    m_feeding = mark.band;
    m_band = mark.band + 1;
    Band band = part.band(mark.band, columnWidth());
    if (mark.offset > 0) {
        // What is left of the band after the earlier pages took their share.
        Band rest;
        for (Item& item : band.items) {
            // The 0.01 tolerance matches the split in feed, so each item lands on the same page as
            // before.
            if (item.rect.normalized().top() >= mark.offset - 0.01) {
                item.rect.translate(0, -mark.offset);
                rest.items.push_back(std::move(item));
            }
        }
        rest.height = band.height - mark.offset;
        band = std::move(rest);
    }
    feed(std::move(band), mark.offset);
}

void Pager::startPage()
{
    m_page.emplace();
    // The Mark lets seek rebuild this page from the part, band and offset in progress.
    m_page->mark = Mark{m_part, m_feeding, m_offset, m_first};
    Page& page = m_page->page;
    page.orientation = m_frame->orientation;
    page.size = pageSizeUnits(m_doc.pageSize, m_frame->orientation);
    m_column = 0;
    m_y = Margin;
    const double width = fullWidth();
    // The title banner is grey with centred white text and 3 mm below it, printed only on the
    // part's first page.
    if (m_first && !m_frame->title.isEmpty()) {
        Band title;
        const double h = lineHeight(FontRole::Title) * 1.5;
        title.addBox(QRectF(0, 0, width, h), QColor(0x70, 0x70, 0x70));
        title.addText(0, (h - lineHeight(FontRole::Title)) / 2, width, m_frame->title,
                      FontRole::Title, Qt::AlignHCenter);
        for (Item& item : title.items) {
            if (item.kind == Item::Kind::Text)
                item.color = Qt::white;
        }
        title.height += 3 * UnitsPerMm;
        place(title, m_y);
        m_y += title.height;
    }
    m_first = false;
    if (m_frame->header) {
        double tallest = 0;
        // Each column gets its own header, and the body starts below the tallest.
        for (int c = 0; c < std::max(1, m_frame->columns); ++c) {
            m_column = c;
            const Band header = m_frame->header(columnWidth(), c);
            place(header, m_y);
            tallest = std::max(tallest, header.height);
        }
        m_column = 0;
        m_y += tallest;
    }
    // A page that resumes partway through a band gets the frame's continuation line.
    if (m_offset > 0 && m_frame->continued) {
        const Band line = m_frame->continued(m_feeding, fullWidth());
        place(line, m_y);
        m_y += line.height;
    }
    m_bodyTop = m_y;
}

void Pager::finishPage()
{
    Page& page = m_page->page;
    const double top = page.size.height() - Margin - lineHeight(FontRole::Small);
    const double width = fullWidth();
    // A rule down each gutter keeps the columns' rows apart.
    for (int c = 1; c < std::max(1, m_frame->columns); ++c) {
        const double x = columnLeft(m_doc.pageSize, *m_frame, c) - Gutter / 2;
        Item rule;
        rule.kind = Item::Kind::Line;
        rule.rect = QRectF(QPointF(x, m_bodyTop), QPointF(x, bottomLimit()));
        rule.penWidth = 2;
        rule.color = Qt::gray;
        page.items.push_back(std::move(rule));
    }
    Band footer;
    // The date and time take the footer's left half, and the page number the right half.
    if (m_frame->footerDateTime)
        footer.addText(0, 0, width / 2, m_frame->dateTime, FontRole::Small);
    // The page number's width is known only when drawn: it is aligned then.
    Item number;
    number.font = FontRole::Small;
    number.align = Qt::AlignRight;
    number.pageNumber = true;
    number.rect = QRectF(width / 2, 0, width / 2, lineHeight(FontRole::Small));
    number.text = QStringLiteral("Page [Page#]");
    footer.items.push_back(std::move(number));
    m_column = 0;
    place(footer, top);
    m_ready.push_back(std::move(*m_page));
    m_page.reset();
}

void Pager::place(const Band& band, double top)
{
    std::vector<Item>& items = m_page->page.items;
    // Items are shifted right to the current column's left edge and down to top.
    const QPointF offset(columnLeft(m_doc.pageSize, *m_frame, m_column), top);
    for (const Item& item : band.items) {
        items.push_back(item);
        items.back().rect.translate(offset);
    }
}

namespace {

// The lowest y at or above `limit` that cuts through no item, or 0 when there is none.
double cutBefore(const Band& band, double limit)
{
    // Candidates are the tops and bottoms of items that do not reach below limit.
    std::vector<double> candidates;
    for (const Item& item : band.items) {
        const QRectF r = item.rect.normalized();
        if (r.bottom() <= limit)
            candidates.push_back(r.bottom());
        if (r.top() <= limit)
            candidates.push_back(r.top());
    }
    // The highest candidate is tried first, to keep as much as fits. Items [0,5], [5,10] and
    // [8,20] with limit 12 give 10 and 8 (both cut an item), then 5, which is clear.
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    for (double y : candidates) {
        // At 0 or above it, nothing can be cut off ahead of the band's first item.
        if (y <= 0)
            break;
        const bool clear = std::none_of(band.items.begin(), band.items.end(), [y](const Item& i) {
            const QRectF r = i.rect.normalized();
            return r.top() < y - 0.01 && r.bottom() > y + 0.01;
        });
        if (clear)
            return y;
    }
    return 0;
}

} // namespace

// offset is how far into the band this feed starts, with 0 for a whole band; it reaches the Mark
// and the continuation line through m_offset.
void Pager::feed(Band band, double offset)
{
    m_offset = offset;
    const int columns = std::max(1, m_frame->columns);
    for (;;) {
        if (!m_page)
            startPage();
        const double available = bottomLimit() - m_y;
        if (band.height <= available) {
            place(band, m_y);
            m_y += band.height;
            return;
        }
        // A band that fits a fresh body moves whole rather than being cut, unless the body is
        // already empty.
        const double fresh = bottomLimit() - m_bodyTop;
        const bool atTop = m_y <= m_bodyTop + 0.01;
        if (!atTop && band.height <= fresh) {
            // Fits a fresh column or page whole: move it there.
            if (m_column + 1 < columns) {
                ++m_column;
                m_y = m_bodyTop;
            } else {
                finishPage();
            }
            continue;
        }
        double cut = cutBefore(band, available);
        // With nothing to cut before the limit, the band moves to a new page. If the page body is
        // already empty, the whole band is placed and may overrun the bottom.
        if (cut <= 0) {
            if (!atTop) {
                finishPage();
                continue;
            }
            // One item taller than a whole page: it goes on a page of its own.
            cut = band.height;
        }
        Band top, rest;
        for (Item& item : band.items) {
            // Items starting above the cut stay on this page; the rest move up by the cut, so the
            // rest begins at 0.
            if (item.rect.normalized().top() < cut - 0.01) {
                top.items.push_back(std::move(item));
            } else {
                item.rect.translate(0, -cut);
                rest.items.push_back(std::move(item));
            }
        }
        top.height = cut;
        rest.height = band.height - cut;
        place(top, m_y);
        if (rest.items.empty())
            return;
        // The offset grows by each cut, so the next page's Mark and continuation line give the
        // true position within the band.
        m_offset += cut;
        if (m_column + 1 < columns) {
            ++m_column;
            m_y = m_bodyTop;
        } else {
            finishPage();
        }
        band = std::move(rest);
    }
}

std::vector<Page> layOutAll(const Document& document)
{
    std::vector<Page> pages;
    Pager pager(document);
    Page page;
    // next() keeps filling page until the Pager runs out of parts.
    while (pager.next(page))
        pages.push_back(std::move(page));
    return pages;
}

} // namespace hb::reports
