/*
 * Shows the reminder lines under a bold heading, with advice below and two buttons. OK accepts the
 * dialog. Print Reminders passes the same lines, titled "Reminder List", to the printer given to
 * the constructor. A null printer leaves that button disabled.
 */
#include "alerts/RemindDialog.h"

#include "common/ReportPrinter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace hb {

const QString RemindDialog::Heading = QStringLiteral(
    "The Following Items have due dates within the next week and Need Your Attention!");
const QString RemindDialog::Advice = QStringLiteral(
    "Check your general reminders, Scheduled Maintenance items or Projects that may be due! ");
const QString RemindDialog::PrintTitle = QStringLiteral("Reminder List");

// The lines are kept in m_lines so that printing uses exactly the lines listed. m_printer is used
// only when printing.
RemindDialog::RemindDialog(const QStringList& lines, ReportPrinter* printer, QWidget* parent)
    : QDialog(parent), m_lines(lines), m_printer(printer)
{
    setObjectName(QStringLiteral("RemindFrm"));
    setWindowTitle(QStringLiteral("Reminders"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(Heading);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("RemindList"));
    m_list->setAccessibleName(QStringLiteral("Reminders"));
    m_list->addItems(lines);
    m_list->setMinimumSize(520, 220);
    // The first row is selected only when there are lines, so an empty list has no current row.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    // A stretch factor of 1 gives the list all the extra height when the dialog is resized.
    layout->addWidget(m_list, 1);

    auto* advice = new QLabel(Advice);
    advice->setWordWrap(true);
    layout->addWidget(advice);

    auto* buttons = new QHBoxLayout;
    m_print = new QPushButton(QStringLiteral("Print Reminders"));
    m_print->setObjectName(QStringLiteral("PrintReminders"));
    m_print->setAccessibleName(m_print->text());
    m_print->setEnabled(printer != nullptr);
    m_ok = new QPushButton(QStringLiteral("OK"));
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setAccessibleName(m_ok->text());
    // As the default button, OK is pressed by Enter.
    m_ok->setDefault(true);
    buttons->addWidget(m_print);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_print, &QPushButton::clicked, this, &RemindDialog::printReminders);
}

void RemindDialog::printReminders()
{
    // With a null printer nothing is printed, in addition to the button being disabled.
    if (m_printer)
        m_printer->printLines(PrintTitle, m_lines);
}

} // namespace hb
