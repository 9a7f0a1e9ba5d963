#pragma once

#include "reports/ReportBands.h"

#include <QPageLayout>

namespace hb::reports {

// Blocks: labelled fields in a grid, one block per row.

struct Field
{
    enum class Kind { Value, Break, Heading };
    Field(QString c, ValueFn v, ShownFn s = {}, Kind k = Kind::Value)
        : caption(std::move(c)), value(std::move(v)), shown(std::move(s)), kind(k)
    {}
    QString caption;
    ValueFn value;
    ShownFn shown;
    Kind kind = Kind::Value;
};
// Ends the line of fields.
Field lineBreak();
// A caption over the fields that follow, on a line of its own.
Field heading(const QString& text, ShownFn shown = {});

struct BlockSpec
{
    int perLine = 3;
    std::vector<Field> fields;
    QString memoCaption;
    ValueFn memo;
    // Names the row at the top of a page its block goes on to ("Trip of ..."); none when empty.
    ValueFn continued;
    bool titleBox = true;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    SummaryFn summary;
};

// The block of one row.
Band blockBand(const BlockSpec& spec, const Ref& row, double width);

// Rows are laid out when their pages are: `rows` must be kept by the document.
void layBlocks(Document& doc, const QString& title, BlockSpec blockSpec, const Rows& rows,
               const ReportEnv& env);

} // namespace hb::reports
