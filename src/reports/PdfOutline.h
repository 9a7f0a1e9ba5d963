#pragma once

#include "reports/PdfUpdate.h"

#include <QString>

namespace hb::reports {

// A bookmark: its title and the page it opens (0-based).
struct OutlineEntry
{
    QString title;
    int page = 0;
};

// Adds bookmarks to an update of a complete PDF: the outline objects, and the catalog anew
// naming them. False, with nothing added, when the PDF has an outline already or a page tree
// this does not understand (only a flat one is).
bool addOutline(PdfUpdate& update, const std::vector<OutlineEntry>& entries);

// The PDF with bookmarks added as an incremental update; the PDF as it was when there are no
// entries or its structure is not one this understands.
QByteArray withOutline(const QByteArray& pdf, const std::vector<OutlineEntry>& entries);

} // namespace hb::reports
