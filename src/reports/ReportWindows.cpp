/*
 * Builds the three report screens that hand their choices to ReportService. The report catalogue
 * dialog shows its buttons five to a row, and the worksheet dialog shows its buttons four to a
 * row. The export page groups one check box per export section. Every button calls straight into
 * the service, which is captured by reference and must outlive these widgets. The export page
 * reads its boxes in export order and passes the ticks on only after the user confirms.
 */
#include "reports/ReportWindows.h"

#include "common/Messages.h"
#include "reports/Catalogue.h"
#include "reports/CompositeExport.h"
#include "reports/ReportService.h"
#include "reports/Worksheets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hb::reports {

namespace {

// With auto-default off, a button in a dialog does not become the default that Enter presses just
// because it has focus.
QPushButton* button(QWidget* parent, const QString& text, const QString& hint = {})
{
    auto* b = new QPushButton(text, parent);
    b->setAccessibleName(text);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

QLabel* heading(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    // Scales the label's own font, so a 10 pt font becomes 13 pt.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setAccessibleName(text);
    return l;
}

} // namespace

const QString& exportHelpText()
{
    // Built once on first call and joined with newlines, where each empty string makes a blank
    // line between paragraphs.
    static const QString text =
        QStringList{
            QStringLiteral(
                "Exporting your logs to a PDF file or a spreadsheet (XLS) file can create a "
                "large log!"),
            QStringLiteral(
                "While this is OK for viewing the log, it may create more pages than you "
                "wish to print."),
            QString(),
            QStringLiteral("This screen allows you to select which logs will be included in your "
                           "exported log.  If you plan to later print your "),
            QStringLiteral(
                "log from the PDF or XLS file, keep in mind the number of pages this will "
                "require."),
            QString(),
            QStringLiteral(
                "To export a log you MUST select at least one log by putting a check mark "
                "in the appropriate box.  Once you are "),
            QStringLiteral("satisfied with the logs that will be output, click the \"Export Logs\" "
                           "button and your new log will be formatted and"),
            QStringLiteral(
                "displayed in the preview window.  From there you may export the file to a "
                "PDF or XLS file for latter viewing or "),
            QStringLiteral("printing."),
            QString(),
            QStringLiteral(
                "The exported file is useful as a backup of your logs or for sending logs "
                "to other people.")}
            .join(u'\n');
    return text;
}

CatalogueWindow::CatalogueWindow(ReportService& service, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(" Reports Selection"));
    setAccessibleName(QStringLiteral("Reports Selection"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(this, QStringLiteral("Select The Report")));
    auto* grid = new QGridLayout;
    int i = 0;
    for (const ReportDef& report : catalogue()) {
        // The scheduled maintenance report's button carries the report's full title.
        const QString text =
            report.hint.startsWith(QLatin1String("Click to enter")) ? report.title : report.button;
        QPushButton* b = button(this, text, report.hint);
        // The object name stays the button name even when the title is shown, so the button can be
        // found by that name.
        b->setObjectName(report.button);
        connect(b, &QPushButton::clicked, this, [&service, &report] { service.runReport(report); });
        // Five to a row: for example, the seventh report (i = 6) goes to row 1, column 1.
        grid->addWidget(b, i / 5, i % 5);
        ++i;
    }
    layout->addLayout(grid);
    QPushButton* close = button(this, QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
}

WorksheetWindow::WorksheetWindow(ReportService& service, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("WorkSheet"));
    setAccessibleName(QStringLiteral("WorkSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(this, QStringLiteral("Select Worksheet To Print")));
    auto* grid = new QGridLayout;
    int i = 0;
    for (const WorksheetDef& sheet : worksheets()) {
        // A sheet may have several buttons, and all of them print that same sheet. Because `i`
        // keeps counting across sheets, the grid fills without gaps.
        for (const QString& text : sheet.buttons) {
            QPushButton* b = button(this, text, sheet.title);
            b->setObjectName(text);
            connect(b, &QPushButton::clicked, this,
                    [&service, &sheet] { service.printWorksheet(sheet); });
            grid->addWidget(b, i / 4, i % 4);
            ++i;
        }
    }
    layout->addLayout(grid);
    QPushButton* exit = button(this, QStringLiteral("Exit"));
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(exit, 0, Qt::AlignRight);
}

ExportPage::ExportPage(ReportService& service, QWidget* parent)
    : QWidget(parent), m_service(service)
{
    setAccessibleName(QStringLiteral("Export/Print Composite Logs"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(this, QStringLiteral("Export/Print Composite Logs")));
    auto* help = new QLabel(exportHelpText(), this);
    help->setObjectName(QStringLiteral("ExportHelp"));
    help->setAccessibleName(QStringLiteral("Help"));
    help->setWordWrap(true);
    help->setTextInteractionFlags(Qt::TextSelectableByMouse);
    help->setFrameShape(QFrame::StyledPanel);
    help->setMargin(8);
    layout->addWidget(help);
    auto* groups = new QHBoxLayout;
    QGroupBox* group = nullptr;
    QVBoxLayout* inGroup = nullptr;
    // A new group box starts whenever a section's group differs from the one before it. Sections
    // of one group must therefore be adjacent: groups A, A, B, A would make three boxes.
    for (const ExportSection& s : exportSections()) {
        if (!group || group->title() != s.group) {
            group = new QGroupBox(s.group, this);
            group->setAccessibleName(s.group);
            inGroup = new QVBoxLayout(group);
            groups->addWidget(group, 0, Qt::AlignTop);
        }
        auto* box = new QCheckBox(s.checkBox, group);
        box->setAccessibleName(s.checkBox);
        box->setChecked(s.ticked);
        inGroup->addWidget(box);
        m_boxes.push_back(box);
    }
    // Adds a stretch under each group's column (every vertical layout except the page's own) so
    // the boxes stay packed at the top.
    for (QVBoxLayout* l : findChildren<QVBoxLayout*>()) {
        if (l != layout)
            l->addStretch();
    }
    layout->addLayout(groups);
    QPushButton* go = button(this, QStringLiteral("Export Logs"),
                             QStringLiteral("click when ready to generate report"));
    go->setObjectName(QStringLiteral("ExportBtn"));
    connect(go, &QPushButton::clicked, this, &ExportPage::exportLogs);
    layout->addWidget(go, 0, Qt::AlignHCenter);
    layout->addStretch();
}

// Returns the first box whose caption matches, or null if none does.
QCheckBox* ExportPage::checkBox(const QString& caption) const
{
    for (QCheckBox* b : m_boxes) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

void ExportPage::exportLogs()
{
    const auto answer = m_service.messages().show(
        Messages::Kind::Information,
        QStringLiteral("Exporting to a PDF file that can be read by Adobe's Acrobat reader "
                       "program can create\r\na large log!  While this is OK for viewing the log, "
                       "it may create more pages than you wish\r\nto print.  Are you sure you "
                       "would like to export your log file now?"),
        Messages::Buttons::YesNo);
    // Any answer other than Yes cancels the export.
    if (answer != Messages::Answer::Yes)
        return;
    // The ticks follow `m_boxes`, which was filled in exportSections() order, so index i matches
    // the i-th export section.
    std::vector<bool> ticked;
    for (QCheckBox* b : m_boxes)
        ticked.push_back(b->isChecked());
    m_service.exportLog(ticked);
}

} // namespace hb::reports
