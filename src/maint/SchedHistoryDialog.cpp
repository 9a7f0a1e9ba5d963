/*
 * Shows the completed occurrences of one scheduled maintenance item, matched by description and
 * component, in a read-only table. The Columns array sets both the select list and the table's
 * columns, in the same order, so the column index c reads value c of each row. shownText turns
 * each stored value into display text according to its Shown kind, and numbers and money are
 * right-aligned.
 */
#include "maint/SchedHistoryDialog.h"

#include "common/Formats.h"
#include "common/Money.h"
#include "logdb/LogQuery.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hb {

namespace {

// Sets how a stored value is shown; Number and Text both show the value as stored.
enum class Shown { Text, Date, Money, Number };

struct HistoryColumn
{
    const char* column;
    const char* title;
    Shown shown;
};

// The order here is both the order of the select list and the order of the table columns.
const HistoryColumn Columns[] = {
    {"Sched_MaintDT", "Maint Date", Shown::Date},
    {"Sched_Description", "Maintenance", Shown::Text},
    {"Sched_VesselSys", "Vessel System", Shown::Text},
    {"Sched_NxtDate", "Nxt Sched. Date", Shown::Date},
    {"Sched_NxtHrs", "Nxt. Sched. Hrs", Shown::Number},
    {"Sched_Cost", "Cost", Shown::Money},
    {"Sched_IntervalType", "Interval Type", Shown::Text},
    {"Sched_MaintInt", "Hours Interval", Shown::Number},
    {"Sched_DateInterval", "Date Interval", Shown::Number},
    {"Sched_Supplier", "Supplier", Shown::Text},
    {"Sched_PartNo", "Part No", Shown::Text},
    {"Sched_EngHrs", "Engine Hours", Shown::Number},
};

// A null value shows as an empty cell, whatever its kind.
QString shownText(const QVariant& v, Shown shown, const Formats& formats)
{
    if (v.isNull())
        return {};
    switch (shown) {
    case Shown::Date:
        // Only the first ten characters, the yyyy-MM-dd part of a stored date-time, are parsed;
        // text that does not parse gives an invalid date.
        return formats.shortDate(QDate::fromString(v.toString().left(10), Qt::ISODate));
    case Shown::Money:
        // Money is stored as whole units and converted back here for display.
        return formats.money(Money::fromUnits(v.toLongLong()).toDouble());
    case Shown::Number:
    case Shown::Text:
        break;
    }
    return v.toString();
}

} // namespace

SchedHistoryDialog::SchedHistoryDialog(LogConnection& log, const Formats& formats,
                                       const QString& description, const QString& component,
                                       QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Scheduled Maintenance History"));
    QStringList columns, titles;
    for (const HistoryColumn& c : Columns) {
        columns << QString::fromLatin1(c.column);
        titles << QString::fromLatin1(c.title);
    }
    // "is" rather than "=" lets a null description or component match rows whose value is also
    // null. Sched_ID desc orders the rows completed on the same date.
    const auto rows = selectRows(
        log,
        QStringLiteral("select %1 from SchedMaint where Sched_MaintComplete = 1 and "
                       "Sched_Description is :description and Sched_VesselSys is :component "
                       "order by Sched_MaintDT desc, Sched_ID desc")
            .arg(columns.join(QStringLiteral(", "))),
        {{QStringLiteral(":description"), description}, {QStringLiteral(":component"), component}});

    // The table is sized up front: one row per result and one column per entry in Columns.
    m_table = new QTableWidget(int(rows.size()), int(std::size(Columns)));
    m_table->setAccessibleName(windowTitle());
    m_table->setHorizontalHeaderLabels(titles);
    // The table is read-only and selects whole rows.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    // rows[r].at(c) relies on the select list following the order of Columns.
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < int(std::size(Columns)); ++c) {
            auto* item =
                new QTableWidgetItem(shownText(rows[size_t(r)].at(c), Columns[c].shown, formats));
            // Numbers and money are right-aligned, so their digits line up.
            if (Columns[c].shown == Shown::Number || Columns[c].shown == Shown::Money)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(r, c, item);
        }
    }
    m_table->resizeColumnsToContents();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(buttons);
    // A starting size for the dialog, which the user can still change.
    resize(900, 360);
}

} // namespace hb
