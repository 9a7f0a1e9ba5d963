#pragma once

#include "reports/ReportBands.h"

#include <QPageLayout>

namespace hb::reports {

// Tables: one line of cells per row, captions in the page header.

struct Column
{
    Column(QString c, double w, ValueFn v, Qt::AlignmentFlag a = Qt::AlignLeft)
        : caption(std::move(c)), weight(w), value(std::move(v)), align(a)
    {}
    QString caption;
    double weight;
    ValueFn value;
    Qt::AlignmentFlag align = Qt::AlignLeft;
};

struct TableSpec
{
    QString heading; // over the captions
    std::vector<Column> columns;
    ValueFn memo;    // full width under the row's cells
    ValueFn subline; // a second line under the cells ("Supplier: ...")
    int perPage = 1; // data columns side by side on a page
    bool titleBox = true;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    SummaryFn summary;
    // Printed in each page's header between the title box and the heading (may be empty).
    std::function<Band(double width)> preface;
};

// Rows are laid out when their pages are: `rows` must be kept by the document.
void layTable(Document& doc, const QString& title, TableSpec tableSpec, const Rows& rows,
              const ReportEnv& env);

} // namespace hb::reports
