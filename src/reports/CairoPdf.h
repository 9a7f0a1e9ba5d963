#pragma once

#include "reports/PageModel.h"

#include <QByteArray>

#include <memory>

namespace hb::reports {

// Writes pages of the page model as PDF 1.4 through cairo's PDF surface: text as runs of
// glyphs (one text command per line, not per glyph) in embedded font subsets, lines, boxes
// and pictures, all opaque. The bytes are appended to `out` as they are made.
class CairoPdf
{
public:
    explicit CairoPdf(QByteArray& out);
    ~CairoPdf();
    CairoPdf(const CairoPdf&) = delete;
    CairoPdf& operator=(const CairoPdf&) = delete;

    // Draws one page; pageNumber is its number in the whole document. False once cairo failed.
    bool addPage(const Page& page, int pageNumber);
    // Ends the file; false when cairo failed. Pages say no transparency group (cairo names
    // one on every page, which nothing here needs and PDF/A-1 refuses).
    bool finish();

    // What wrote the file, for its metadata ("cairo 1.16.0").
    static QString producer();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace hb::reports
