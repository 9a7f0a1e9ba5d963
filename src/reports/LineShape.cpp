/*
 * Turns single lines of report text into glyph runs with measured widths. Text whose characters
 * map one to one onto glyphs of the font itself is placed directly from raw-font advances, with no
 * text layout; any other text goes through QTextLayout. shapeLine caches short lines per thread
 * and font role. ShapedParagraph shapes a whole paragraph once, so that line breaking can take
 * each line as a slice of its glyphs and can ask for the width of runs of letters that must not
 * break.
 */
#include "reports/LineShape.h"

#include <QHash>
#include <QRawFont>
#include <QTextLayout>

namespace hb::reports {

namespace {

// A text whose glyphs are its characters' glyphs in the font itself, one after another, as
// Qt lays out such text in report fonts (no shaping, no kerning): no marks, controls, tabs,
// surrogates or right-to-left letters, and every character in the font.
bool plainText(const QString& text, const QList<quint32>& glyphs)
{
    // A count mismatch means some character does not map to exactly one glyph, so slicing glyphs
    // by character index would go wrong.
    if (glyphs.size() != text.size())
        return false;
    // Only left-to-right and neutral bidi classes are accepted; anything that could reorder the
    // line is sent to QTextLayout.
    const auto leftToRight = [](QChar c) {
        switch (c.direction()) {
        case QChar::DirL:
        case QChar::DirWS:
        case QChar::DirON:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
            return true;
        default:
            return false;
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // Glyph 0 is the font's missing glyph, so the text needs another font. C0 controls and DEL
        // are rejected as well.
        if (glyphs[i] == 0 || u < 0x20 || u == 0x7F)
            return false;
        if (u < 0x7F)
            continue; // printable ASCII
        // C1 controls, the soft hyphen, combining marks, surrogates and every right-to-left or
        // otherwise unlisted direction are rejected.
        if (u < 0xA0 || u == 0xAD || c.isMark() || c.isSurrogate() || !leftToRight(c))
            return false;
    }
    return true;
}

const QRawFont& rawFont(FontRole role)
{
    // One raw font per role, built once per thread; the vector's index follows FontRole's order up
    // to Cover.
    thread_local const std::vector<QRawFont> fonts = [] {
        std::vector<QRawFont> all;
        for (int r = 0; r <= int(FontRole::Cover); ++r)
            all.push_back(QRawFont::fromFont(font(FontRole(r))));
        return all;
    }();
    return fonts[size_t(role)];
}

// Glyphs one after another from 0, with the width they take.
ShapedLine placed(const QRawFont& font, const quint32* glyphs, const QPointF* advances,
                  qsizetype count)
{
    ShapedLine shaped;
    QList<QPointF> positions;
    positions.reserve(count);
    // Each position is the running sum of the advances before it: advances 50, 30, 40 give x = 0,
    // 50, 80 and width 120.
    double x = 0;
    for (qsizetype i = 0; i < count; ++i) {
        positions.append(QPointF(x, 0));
        x += advances[i].x();
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(QList<quint32>(glyphs, glyphs + count));
    run.setPositions(positions);
    shaped.glyphs.append(run);
    shaped.width = x;
    return shaped;
}

ShapedLine shapeUncached(const QString& text, FontRole role)
{
    if (text.isEmpty())
        return {};
    const ShapedParagraph paragraph(text, role);
    if (paragraph.plain())
        return paragraph.line(0, int(text.size()));
    // Anything else as Qt lays it out: fallback fonts, marks, right-to-left text.
    QTextLayout layout(text, font(role));
    layout.beginLayout();
    const QTextLine line = layout.createLine(); // laid out on one line by endLayout()
    layout.endLayout();
    // The width is the natural width of the text, not the width of the line.
    return {glyphsFrom(line, 0, int(text.size())), line.naturalTextWidth()};
}

} // namespace

ShapedLine shapeLine(const QString& text, FontRole role)
{
    // Texts longer than 40 characters are shaped every time and never cached.
    if (text.size() > 40)
        return shapeUncached(text, role);
    thread_local std::vector<QHash<QString, ShapedLine>> known(size_t(FontRole::Cover) + 1);
    QHash<QString, ShapedLine>& lines = known[size_t(role)];
    const auto it = lines.constFind(text);
    if (it != lines.constEnd())
        return *it;
    // Each role's cache is emptied all at once when it passes 50000 entries. This bounds memory,
    // at the cost of shaping again.
    if (lines.size() > 50000)
        lines.clear();
    return *lines.insert(text, shapeUncached(text, role));
}

ShapedParagraph::ShapedParagraph(const QString& text, FontRole role) : m_font(rawFont(role))
{
    // Advances and prefix sums are filled only for plain text; otherwise they stay empty and
    // unbreakableWidth returns 0.
    m_glyphs = m_font.glyphIndexesForString(text);
    m_plain = plainText(text, m_glyphs);
    if (!m_plain)
        return;
    m_advances = m_font.advancesForGlyphIndexes(m_glyphs);
    const qsizetype n = text.size();
    m_before.resize(size_t(n) + 1);
    for (qsizetype i = 0; i < n; ++i)
        m_before[size_t(i) + 1] = m_before[size_t(i)] + m_advances[i].x();
    m_runEnd.resize(size_t(n) + 1);
    m_runEnd[size_t(n)] = int(n);
    // This is filled from the end. A letter or digit ends where the next character's run ends, and
    // any other character ends at itself. For "ab c" this gives 2,2,2,4,4, so the width at 0 is
    // that of "ab" and the width at 2 is 0.
    for (qsizetype i = n - 1; i >= 0; --i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        bool alphabetic = false;
        if (u < 0x80) {
            // OR-ing with 0x20 folds ASCII capitals to lower case.
            alphabetic = (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z');
        } else if (c.isLetterOrNumber()) {
            const QChar::Script script = c.script();
            alphabetic = script == QChar::Script_Latin || script == QChar::Script_Greek ||
                         script == QChar::Script_Cyrillic || script == QChar::Script_Common;
        }
        m_runEnd[size_t(i)] = alphabetic ? m_runEnd[size_t(i) + 1] : int(i);
    }
}

double ShapedParagraph::unbreakableWidth(int from) const
{
    // A character outside any run, or from equal to the text's length, gives 0 as well.
    if (!m_plain || from < 0 || size_t(from) >= m_runEnd.size())
        return 0;
    return m_before[size_t(m_runEnd[size_t(from)])] - m_before[size_t(from)];
}

ShapedLine ShapedParagraph::line(int from, int length) const
{
    if (length <= 0)
        return {};
    // Precondition: plain() is true and from..from+length lies inside the paragraph's text, since
    // the pointers are not checked.
    return placed(m_font, m_glyphs.constData() + from, m_advances.constData() + from, length);
}

QList<QGlyphRun> glyphsFrom(const QTextLine& line, int from, int length)
{
    QList<QGlyphRun> runs = line.glyphRuns(from, length);
    // The origin is the line's left edge on its baseline; subtracting it makes the runs start at 0
    // on the baseline, as ShapedLine expects.
    const QPointF origin(line.x(), line.y() + line.ascent());
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p -= origin;
        run.setPositions(positions);
    }
    return runs;
}

} // namespace hb::reports
