/*
 * Turns report requests into preview windows. Reports, worksheets, line lists and the whole-log
 * export each become a `Document`, and `show` hands that document to a new `PreviewDialog`.
 * Requests that read the log first get it through `openLog`, which reports an error when none is
 * open. Errors from the log are shown as messages and no preview opens. The paper size and the
 * suggested PDF path are worked out here for every document.
 */
#include "reports/ReportService.h"

#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "reports/Catalogue.h"
#include "reports/CompositeExport.h"
#include "reports/LineList.h"
#include "reports/PreviewDialog.h"
#include "reports/Worksheets.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QStandardPaths>

namespace hb::reports {

namespace {

// The busy cursor for the time of a scope.
struct BusyCursor
{
    // Each set is paired with a restore in the destructor, so the cursor comes back even when
    // preparation throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

ReportService::ReportService(const Services& services, std::function<LogConnection*()> log,
                             QWidget* parent)
    : QObject(parent), m_s(services), m_log(std::move(log)), m_parent(parent)
{}

// An explicit paper size wins. Next comes the default printer's own page size when it is valid;
// otherwise the locale decides, Letter for the US imperial system and A4 for everything else.
QPageSize ReportService::paperSize() const
{
    if (m_paper)
        return *m_paper;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        return printer.defaultPageSize();
    return m_s.formats.locale().measurementSystem() == QLocale::ImperialUSSystem
               ? QPageSize(QPageSize::Letter)
               : QPageSize(QPageSize::A4);
}

// Reports the error itself. Callers only have to return on null, which happens when there is no
// getter, the getter gives null, or the log is closed.
LogConnection* ReportService::openLog()
{
    LogConnection* log = m_log ? m_log() : nullptr;
    if (!log || !log->isOpen()) {
        m_s.messages.error(QStringLiteral("No log is open."));
        return nullptr;
    }
    return log;
}

PreviewDialog* ReportService::lastPreview() const
{
    return m_preview.data();
}

// The file is named after the open log, so "trip.log.db" gives "trip.log.pdf". With no open log
// the title is used, and "Helmbook" is used when the title is empty too.
QString ReportService::suggestedPdf(const QString& title) const
{
    const QString folder = exportFolder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : exportFolder;
    LogConnection* log = m_log ? m_log() : nullptr;
    QString name = log && log->isOpen() ? QFileInfo(log->path()).completeBaseName() : title;
    if (name.isEmpty())
        name = QStringLiteral("Helmbook");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

PreviewDialog* ReportService::show(Document document)
{
    const QString suggested = suggestedPdf(document.title);
    // The dialog shares ownership of the document, which it lays out page by page long after this
    // returns.
    auto* preview = new PreviewDialog(std::make_shared<const Document>(std::move(document)),
                                      m_s.messages, m_s.fileDialogs, m_parent);
    preview->exportPath = suggested;
    // The dialog deletes itself when closed, and `show` returns at once without waiting for it.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowModality(Qt::ApplicationModal);
    preview->show();
    // Shown over another dialog (the start-up reminders), it takes the keyboard: Escape closes it.
    preview->raise();
    preview->activateWindow();
    m_preview = preview;
    return preview;
}

void ReportService::printReport(const QString& report, const QString& sql,
                                const QVariantMap& params)
{
    const ReportDef* def = findReport(report);
    if (!def) {
        m_s.messages.error(QStringLiteral("There is no report named \"%1\".").arg(report));
        return;
    }
    LogConnection* log = openLog();
    if (!log)
        return;
    // No preview opens when preparing the report fails with a log error.
    try {
        BusyCursor busy;
        ReportEnv env = ReportEnv::forLog(*log, m_s.formats, m_s.clock.now());
        env.pageSize = paperSize();
        Document doc = prepareReport(*log, *def, sql, params, env);
        show(std::move(doc));
    } catch (const LogError& e) {
        m_s.messages.error(e.text());
    }
}

void ReportService::printLines(const QString& title, const QStringList& lines)
{
    show(lineListDocument(title, lines));
}

void ReportService::runReport(const ReportDef& report)
{
    // The report's button caption is the name looked up again by `printReport`, with no
    // parameters.
    printReport(report.button, report.sql, {});
}

void ReportService::printWorksheet(const WorksheetDef& sheet)
{
    show(prepareWorksheet(sheet, paperSize()));
}

void ReportService::exportLog(const std::vector<bool>& ticked)
{
    LogConnection* log = openLog();
    if (!log)
        return;
    std::optional<Document> doc;
    try {
        ReportEnv env = ReportEnv::forLog(*log, m_s.formats, m_s.clock.now());
        env.pageSize = paperSize();
        // The range is the number of export sections, and the dialog appears only if the work
        // lasts longer than half a second.
        QProgressDialog progress(QStringLiteral("Preparing the log.."), QStringLiteral("Cancel"), 0,
                                 int(exportSections().size()), m_parent);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(500);
        BusyCursor busy;
        // A null image stands for no cover picture when none is supplied. The callback returns
        // false once Cancel is pressed.
        doc = buildExport(*log, ticked, env, env.titleBox, coverPicture ? coverPicture() : QImage(),
                          m_s.messages, [&progress](int index, int) {
                              progress.setValue(index);
                              return !progress.wasCanceled();
                          });
    } catch (const LogError& e) {
        m_s.messages.error(e.text());
        return;
    }
    // Without a document, nothing is shown and no further message is given.
    if (!doc)
        return;
    // This notice is shown before the preview opens.
    m_s.messages.information(
        QStringLiteral("    Your log is ready for printing, viewing or exporting to a PDF "
                       "file.\r\nIn the next print dialog, click the Export To PDF icon at the "
                       "top left of\r\n       the screen to export your log to a PDF file of your "
                       "choice."));
    show(std::move(*doc));
}

} // namespace hb::reports
