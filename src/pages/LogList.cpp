#include "pages/LogList.h"

#include "settings/StateStore.h"

#include <QApplication>
#include <QHeaderView>
#include <QMetaMethod>
#include <QSettings>
#include <QWheelEvent>

namespace hb {

LogList::LogList(const QString& caption, QWidget* parent) : QTableView(parent)
{
    setAccessibleName(caption);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setSortingEnabled(false);
    // Tab leaves the list for the next control instead of walking its cells.
    setTabKeyNavigation(false);
    setAlternatingRowColors(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    // Columns are fitted to the rows in view and a sample around them, not to every row read:
    // a ten-year log's list is shown without measuring thousands of rows.
    horizontalHeader()->setResizeContentsPrecision(100);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &LogList::titleClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &LogList::columnResized);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (!m_showing && index.isValid())
            Q_EMIT rowClicked(index.row());
    });
}

void LogList::showCurrentRow(int row)
{
    if (!model())
        return;
    m_showing = true;
    if (row >= 0 && row < model()->rowCount()) {
        const QModelIndex index = model()->index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
    m_showing = false;
}

namespace {
QString widthsKey(const QString& key)
{
    return QStringLiteral("Lists/") + key;
}
} // namespace

void LogList::setStateKey(const QString& key)
{
    m_stateKey = key;
}

void LogList::fitColumns()
{
    if (!model() || model()->columnCount() == 0)
        return;
    m_fitting = true;
    if (!m_userWidths && !m_stateKey.isEmpty()) {
        const QByteArray saved = windowStateStore()->value(widthsKey(m_stateKey)).toByteArray();
        if (!saved.isEmpty() && horizontalHeader()->restoreState(saved))
            m_userWidths = true;
    }
    if (!m_userWidths) {
        // Titles and the rows read so far decide; a long memo does not take the whole list.
        const int widest = qMax(120, viewport()->width() / 2);
        for (int c = 0; c < model()->columnCount(); ++c) {
            resizeColumnToContents(c);
            if (columnWidth(c) > widest)
                setColumnWidth(c, widest);
        }
    }
    m_fitting = false;
}

void LogList::columnResized()
{
    if (m_fitting || m_stateKey.isEmpty() || !horizontalHeader()->isVisible() ||
        !(QApplication::mouseButtons() & Qt::LeftButton))
        return;
    // Only a width the user dragged gets here: fitting and restoring are guarded. It is kept
    // once the drag is over (saveWidths()), not at every step of it.
    m_userWidths = true;
    m_widthsDragged = true;
}

void LogList::saveWidths()
{
    if (!m_widthsDragged)
        return;
    m_widthsDragged = false;
    windowStateStore()->setValue(widthsKey(m_stateKey), horizontalHeader()->saveState());
}

void LogList::wheelEvent(QWheelEvent* event)
{
    // A list whose wheel is not taken to move rows scrolls as any list does.
    if (!m_wheelMoves || !isSignalConnected(QMetaMethod::fromSignal(&LogList::wheelStep))) {
        QTableView::wheelEvent(event);
        return;
    }
    event->accept();
    if (!isEnabled())
        return;
    m_wheelRest += event->angleDelta().y();
    while (m_wheelRest <= -120) {
        m_wheelRest += 120;
        Q_EMIT wheelStep(+1);
    }
    while (m_wheelRest >= 120) {
        m_wheelRest -= 120;
        Q_EMIT wheelStep(-1);
    }
}

} // namespace hb
