/*
 * Builds an A4 upright document with one band per list entry; the frame repeats the title, and no
 * footer date is printed.
 */
#include "reports/LineList.h"

namespace hb::reports {

Document lineListDocument(const QString& title, const QStringList& lines)
{
    Document doc;
    doc.title = title;
    doc.pageSize = QPageSize(QPageSize::A4);
    Frame frame;
    frame.title = title;
    frame.orientation = QPageLayout::Portrait;
    frame.footerDateTime = false;
    // The list is copied into the lambda because the band function is called again whenever pages
    // are laid out anew.
    doc.addBands(std::move(frame), int(lines.size()), [lines](int index, double width) {
        Band band;
        band.addText(0, 0, width, lines.at(index));
        return band;
    });
    return doc;
}

} // namespace hb::reports
