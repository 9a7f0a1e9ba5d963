#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace hb {

class ReportPrinter;

// The "Reminders" dialog of the start-up alerts: what is due, one line each, with "OK" and
// "Print Reminders" (the lines as the "Reminder List").
class RemindDialog : public QDialog
{
    Q_OBJECT
public:
    RemindDialog(const QStringList& lines, ReportPrinter* printer, QWidget* parent = nullptr);

    static const QString Heading;
    static const QString Advice;
    static const QString PrintTitle;

    QListWidget* list() const { return m_list; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* printButton() const { return m_print; }
    const QStringList& lines() const { return m_lines; }

private:
    void printReminders();

    QStringList m_lines;
    ReportPrinter* m_printer;
    QListWidget* m_list;
    QPushButton* m_ok;
    QPushButton* m_print;
};

} // namespace hb
