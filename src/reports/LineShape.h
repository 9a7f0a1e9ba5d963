#pragma once

#include "reports/PageModel.h"

#include <QTextLine>

namespace hb::reports {

// One line of text in a report font, measured once: its glyphs, placed from 0 on the
// baseline, and its width in model units. What is laid out is drawn with these glyphs, so
// nothing measures the line again.
struct ShapedLine
{
    QList<QGlyphRun> glyphs;
    double width = 0;
};

// Shapes one line of text (no line breaks in it). Short texts repeat (captions, dates,
// places) and are shaped once per thread.
ShapedLine shapeLine(const QString& text, FontRole role);

// A paragraph shaped once, before it is broken into lines: each line's glyphs are then a
// slice of the paragraph's. Only for text whose characters are each one glyph of the font
// itself; else plain() is false and lines take their glyphs from the text layout.
class ShapedParagraph
{
public:
    ShapedParagraph(const QString& text, FontRole role);
    bool plain() const { return m_plain; }
    // The line of characters from..from+length.
    ShapedLine line(int from, int length) const;
    // The width of the letters and digits (of alphabets that never break between them) that
    // start at `from`: a line can break nowhere inside them.
    double unbreakableWidth(int from) const;

private:
    QRawFont m_font;
    QList<quint32> m_glyphs;
    QList<QPointF> m_advances;
    std::vector<double> m_before; // advances before each character
    std::vector<int> m_runEnd;    // where each character's run of letters and digits ends
    bool m_plain = false;
};

// The glyphs of a line laid out by QTextLayout, moved so that they start at 0 on the baseline.
QList<QGlyphRun> glyphsFrom(const QTextLine& line, int from, int length);

} // namespace hb::reports
