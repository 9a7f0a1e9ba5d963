#pragma once

#include "reports/PdfUpdate.h"

#include <QDateTime>
#include <QString>

namespace hb::reports {

struct ArchiveInfo
{
    QString title;
    QString creator;
    QString producer;
    QDateTime created;
};

// Adds what makes a PDF with embedded fonts, opaque colours and no transparency a PDF/A-1b
// file: a document information dictionary and the same in XMP metadata naming the part and
// conformance, an sRGB output intent, and a CIDSet for each embedded CID TrueType font subset
// (every CID up to the highest its widths name), and a file identifier where the trailer has
// none. False when the PDF's catalog is not found.
bool addArchiveMetadata(const QByteArray& pdf, PdfUpdate& update, const ArchiveInfo& info);

} // namespace hb::reports
