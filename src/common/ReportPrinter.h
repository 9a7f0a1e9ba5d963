#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace hb {

// Prints one of the log's reports on the rows a page has chosen, or a plain list. The pages call
// it from their "Print" buttons with their current selection; the report library implements it and
// the main window hands it to the pages through the context.
class ReportPrinter
{
public:
    virtual ~ReportPrinter() = default;
    // report: the report's name in the catalogue ("Waypoints", "Battery", "Projects", ...);
    // sql and params: the select statement the page's list was read with, values bound.
    virtual void printReport(const QString& report, const QString& sql,
                             const QVariantMap& params) = 0;
    // Prints a plain list under a title, one entry per line, with the page number in the
    // footer, on A4 paper with 10 mm margins.
    virtual void printLines(const QString& title, const QStringList& lines) = 0;
};

} // namespace hb
