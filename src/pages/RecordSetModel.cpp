/*
 * Presents a RecordSet as a flat Qt table model whose columns come from a ListColumns list, each
 * naming a field and a display format. The constructor turns the set's reset, insert, remove, move
 * and change signals into the matching model notifications, so views stay in step. data formats
 * each cell for display by its column's format, and headerData supplies titles, with one column
 * optionally bold. exportText renders the same cells in fixed text forms instead.
 */
#include "pages/RecordSetModel.h"

#include "common/Formats.h"
#include "common/Money.h"
#include "common/RowColour.h"
#include "logdb/RecordSet.h"

#include <QFont>

namespace hb {

RecordSetModel::RecordSetModel(RecordSet& set, const Formats& formats, ListColumns columns,
                               QObject* parent)
    : QAbstractTableModel(parent), m_set(set), m_formats(formats), m_columns(std::move(columns))
{
    connect(&m_set, &RecordSet::aboutToReset, this, [this] { beginResetModel(); });
    connect(&m_set, &RecordSet::dataReset, this, [this] {
        // The field cache is cleared inside the reset, so columns are matched to fields again
        // against the set's new layout.
        m_fieldIndex.clear();
        endResetModel();
    });
    connect(&m_set, &RecordSet::aboutToInsertRow, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(&m_set, &RecordSet::rowInserted, this, [this] { endInsertRows(); });
    connect(&m_set, &RecordSet::aboutToRemoveRow, this,
            [this](int row) { beginRemoveRows({}, row, row); });
    connect(&m_set, &RecordSet::rowRemoved, this, [this] { endRemoveRows(); });
    // Moving row 2 down to row 5 passes destination 6; moving row 5 up to row 2 passes 2.
    connect(&m_set, &RecordSet::aboutToMoveRow, this, [this](int from, int to) {
        // The model counts the destination before the move.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    });
    connect(&m_set, &RecordSet::rowMoved, this, [this] { endMoveRows(); });
    connect(&m_set, &RecordSet::rowChanged, this, [this](int row) {
        // A row outside the model, or a model without columns, would give invalid indexes, so
        // nothing is emitted.
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

int RecordSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_set.recordCount();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Looks up each column's field lazily and caches the result. The cache is rebuilt when its size no
// longer matches the columns, or after a reset cleared it. A set that is closed when the cache is
// built gives -1 for every column, and those values stay until the next reset.
int RecordSetModel::fieldOf(int column) const
{
    if (m_fieldIndex.size() != m_columns.size()) {
        m_fieldIndex.resize(m_columns.size());
        for (size_t c = 0; c < m_columns.size(); ++c)
            m_fieldIndex[c] = m_set.isOpen() ? m_set.fieldIndex(m_columns[c].field) : -1;
    }
    return m_fieldIndex[size_t(column)];
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    // Colours are handled before the field lookup, so a row colour applies even to columns whose
    // field is missing.
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
        // A coloured row's text takes a colour that reads on it, whatever the palette's own.
        if (rowColour) {
            const QColor colour = rowColour(row);
            if (colour.isValid())
                return role == Qt::BackgroundRole ? colour : textColourOn(colour);
        }
        return {};
    }
    const ListColumn& column = m_columns[size_t(index.column())];
    const int field = fieldOf(index.column());
    if (field < 0)
        return {};
    // Check columns answer only the check state role and show no text.
    if (column.format == ColumnFormat::Check) {
        if (role == Qt::CheckStateRole)
            return m_set.valueAt(row, field).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const QVariant v = m_set.valueAt(row, field);
    // An empty value shows "No Entry" in DateOrNoEntry columns and nothing in all other columns.
    if (!v.isValid())
        return column.format == ColumnFormat::DateOrNoEntry ? QStringLiteral("No Entry")
                                                            : QString();
    switch (column.format) {
    case ColumnFormat::Date:
    case ColumnFormat::DateOrNoEntry:
        return m_formats.shortDate(v.toDate());
    case ColumnFormat::Number:
        return m_formats.number(v.toDouble(), column.pattern);
    case ColumnFormat::Money:
        return m_formats.money(v.toDouble());
    case ColumnFormat::PositiveMoney:
        // Zero and negative amounts show blank.
        return v.toDouble() > 0 ? m_formats.money(v.toDouble()) : QString();
    case ColumnFormat::Excerpt:
        // The display shows at most ExcerptLength characters, with whitespace runs and line breaks
        // collapsed. The tooltip breaks out to the type-based rendering below, which gives the
        // full text.
        if (role == Qt::DisplayRole)
            return v.toString().left(ExcerptLength).simplified();
        break;
    default:
        break;
    }
    // Text columns, unhandled formats and excerpt tooltips are rendered by the value's own type.
    if (v.typeId() == QMetaType::QDate)
        return m_formats.shortDate(v.toDate());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm"));
    return v.toString();
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_columns[size_t(section)].title;
    // Only the section set by setBoldColumn gets a bold font; a negative value matches no section.
    if (role == Qt::FontRole && section == m_bold) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

void RecordSetModel::setBoldColumn(int column)
{
    if (column == m_bold)
        return;
    // Both the old and the new bold column are announced, so views repaint the header that lost
    // bold as well as the one that gained it.
    const int before = m_bold;
    m_bold = column;
    if (before >= 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, before, before);
    if (m_bold >= 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, m_bold, m_bold);
}

// Unlike data, this ignores the display formats. Booleans and check columns give Yes or No, dates
// give yyyy-MM-dd, and times give HH:mm:ss.
QString RecordSetModel::exportText(int row, int column) const
{
    const int field = fieldOf(column);
    if (field < 0)
        return {};
    const QVariant v = m_set.valueAt(row, field);
    if (!v.isValid())
        return {};
    const ListColumn& c = m_columns[size_t(column)];
    if (c.format == ColumnFormat::Check || v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
        // Currency fields and money columns go through Money's fixed text. Other doubles keep up
        // to 15 significant digits, so 0.1 stays "0.1" and 1e20 gives "1e+20".
        if (m_set.columnType(field) == LogType::Currency || c.format == ColumnFormat::Money ||
            c.format == ColumnFormat::PositiveMoney)
            return Money::fromDouble(v.toDouble()).toFixedText();
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

} // namespace hb
