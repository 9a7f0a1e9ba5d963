#pragma once

#include "reports/Layout.h"

#include <QStringList>

namespace hb::reports {

// A plain list printed as it is: the title on the first page, one entry per line (a long entry
// goes on over the next lines), the page number in each page's footer; A4 upright, 10 mm
// margins.
Document lineListDocument(const QString& title, const QStringList& lines);

} // namespace hb::reports
