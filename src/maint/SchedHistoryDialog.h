#pragma once

#include <QDialog>

class QTableWidget;

namespace hb {

class Formats;
class LogConnection;

// "Scheduled Maintenance History": the completed occurrences of one item (its description and
// component), newest first.
class SchedHistoryDialog : public QDialog
{
    Q_OBJECT
public:
    SchedHistoryDialog(LogConnection& log, const Formats& formats, const QString& description,
                       const QString& component, QWidget* parent = nullptr);
    QTableWidget* table() const { return m_table; }

private:
    QTableWidget* m_table;
};

} // namespace hb
