#pragma once

#include "common/Money.h"
#include "reports/Catalogue.h"
#include "reports/Layout.h"
#include "reports/ReportData.h"

#include <functional>
#include <utility>
#include <vector>

namespace hb::reports {

// The pieces every report layout is written with: value functions of a row, the space between
// parts, the page header and the summary under the rows.

using Ref = Rows::Ref;
using ValueFn = std::function<QString(const Ref&)>;
using ShownFn = std::function<bool(const Ref&)>;

constexpr double Gap = 2 * UnitsPerMm;

struct SummaryLine
{
    SummaryLine(QString c, QString v, int col = -1)
        : caption(std::move(c)), value(std::move(v)), column(col)
    {}
    QString caption;
    QString value;
    int column = -1; // the value under this column of a table; -1 after the caption
};
using SummaryFn = std::function<std::vector<SummaryLine>(const Rows&)>;

// The page header: the title box, then a heading and captions (may be empty).
Band headerBand(double width, const ReportEnv& env, bool titleBox, int column);

// The summary band under a report's rows; column spans place values under table columns.
Band summaryBand(double width, const std::vector<SummaryLine>& lines,
                 const std::vector<std::pair<double, double>>& columnSpans = {});

// A summary of one line: the caption and the number of rows.
SummaryFn countOf(const QString& caption);

// The sums of a column over the rows.
Money sumMoney(const Rows& rows, const char* column);
double sumNumber(const Rows& rows, const char* column);

} // namespace hb::reports
