/*
 * Shows a document page by page in a scrollable view, with export to PDF and printing. The page
 * count is not known up front: a zero-interval timer runs countSlice, which lays out pages with
 * m_counter in slices of about 20 ms and keeps each page's Pager mark. Jumps ahead count
 * synchronously as far as they need. showPage lays out only the page asked for, seeking a fresh
 * Pager to its stored mark. PageView paints that page at the scale the zoom gives, and the page
 * box, count label and section list read the marks collected so far.
 */
#include "reports/PreviewDialog.h"

#include "common/FileDialogs.h"
#include "common/Messages.h"
#include "common/SaveTarget.h"
#include "reports/PdfOutput.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace hb::reports {

class PreviewDialog::PageView : public QWidget
{
public:
    explicit PageView(PreviewDialog& owner) : QWidget(nullptr), m_owner(owner)
    {
        setAccessibleName(QStringLiteral("Page"));
    }
    // Screen pixels per model unit at the current zoom.
    double scale() const
    {
        const Page& page = m_owner.m_shown;
        double zoom = m_owner.m_zoom;
        // Whole Page fits both sides into the viewport less a 20-pixel margin; e.g. a viewport of
        // 820 by 620 and a page of 800 by 1000 units give min(1.0, 0.6) = 0.6.
        if (zoom == WholePage) {
            const QSize avail = m_owner.m_scroll->viewport()->size() - QSize(20, 20);
            return std::max(0.05, std::min(avail.width() / page.size.width(),
                                           avail.height() / page.size.height()));
        }
        // Page Width fits the width alone; the 0.05 floor keeps a tiny viewport from giving a zero
        // or negative scale.
        if (zoom <= 0) {
            const int avail = m_owner.m_scroll->viewport()->width() - 20;
            return std::max(0.05, avail / page.size.width());
        }
        // A percentage zoom is relative to real size on this screen: at 1.0, one inch of model
        // becomes logicalDpiX pixels.
        return zoom * logicalDpiX() / UnitsPerInch;
    }
    void relayout()
    {
        const Page& page = m_owner.m_shown;
        const QSizeF s = page.size * scale();
        // The extra pixel makes up for int() dropping the fraction of the scaled size.
        setFixedSize(int(s.width()) + 1, int(s.height()) + 1);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.fillRect(rect(), Qt::white);
        // The page is painted with its 1-based number.
        const int index = m_owner.m_page;
        paintPage(painter, m_owner.m_shown, index + 1, scale());
    }

private:
    PreviewDialog& m_owner;
};

namespace {

QToolButton* toolButton(QWidget* parent, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setAccessibleName(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

PreviewDialog::PreviewDialog(std::shared_ptr<const Document> document, Messages& messages,
                             FileDialogs& fileDialogs, QWidget* parent)
    : QDialog(parent), m_doc(std::move(document)), m_messages(messages), m_fileDialogs(fileDialogs)
{
    setWindowTitle(QStringLiteral("Preview - ") + m_doc->title);
    setAccessibleName(QStringLiteral("Preview"));
    setSizeGripEnabled(true);

    auto* bar = new QHBoxLayout;
    QToolButton* exportBtn = toolButton(this, QStringLiteral("Export PDF"),
                                        QStringLiteral("Export the report to a PDF file"));
    exportBtn->setObjectName(QStringLiteral("ExportPdf"));
    QToolButton* printBtn =
        toolButton(this, QStringLiteral("Print"), QStringLiteral("Print the report"));
    printBtn->setObjectName(QStringLiteral("Print"));
    QToolButton* first = toolButton(this, QStringLiteral("First"), QStringLiteral("First page"));
    QToolButton* prior = toolButton(this, QStringLiteral("Prior"), QStringLiteral("Previous page"));
    QToolButton* next = toolButton(this, QStringLiteral("Next"), QStringLiteral("Next page"));
    QToolButton* last = toolButton(this, QStringLiteral("Last"), QStringLiteral("Last page"));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setRange(1, 1);
    m_pageBox->setAccessibleName(QStringLiteral("Page number"));
    m_pageCount = new QLabel(this);
    m_pageCount->setObjectName(QStringLiteral("PageCount"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setAccessibleName(QStringLiteral("Zoom"));
    // Each item's data is its zoom: 0 for Page Width, WholePage for Whole Page, and a factor for
    // percentages (1.25 for 125%); setZoom finds the item again by this value.
    m_zoomBox->addItem(QStringLiteral("Page Width"), 0.0);
    m_zoomBox->addItem(QStringLiteral("Whole Page"), WholePage);
    for (int z : {50, 75, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    bar->addWidget(exportBtn);
    bar->addWidget(printBtn);
    bar->addSpacing(12);
    bar->addWidget(first);
    bar->addWidget(prior);
    bar->addWidget(m_pageBox);
    bar->addWidget(m_pageCount);
    bar->addWidget(next);
    bar->addWidget(last);
    bar->addSpacing(12);
    bar->addWidget(m_zoomBox);
    // m_sectionParts lists the parts that have a section title, and m_sectionPages holds each
    // one's first page index, -1 until counting reaches it.
    for (size_t i = 0; i < m_doc->parts.size(); ++i) {
        if (!m_doc->parts[i].section.isEmpty())
            m_sectionParts.push_back(int(i));
    }
    m_sectionPages.assign(m_sectionParts.size(), -1);
    if (!m_sectionParts.empty()) {
        m_sections = new QComboBox(this);
        m_sections->setAccessibleName(QStringLiteral("Sections"));
        m_sections->addItem(QStringLiteral("Go to section.."), -1);
        for (size_t i = 0; i < m_sectionParts.size(); ++i)
            m_sections->addItem(m_doc->parts[size_t(m_sectionParts[i])].section, int(i));
        bar->addWidget(m_sections);
        // Choosing a section counts pages until its first page turns up or the document ends, then
        // shows it; the placeholder item carries -1 and does nothing.
        connect(m_sections, &QComboBox::activated, this, [this](int i) {
            const int section = m_sections->itemData(i).toInt();
            if (section < 0)
                return;
            while (m_sectionPages[size_t(section)] < 0 && countOne()) {
            }
            if (m_sectionPages[size_t(section)] >= 0)
                showPage(m_sectionPages[size_t(section)]);
        });
    }
    bar->addStretch();
    QPushButton* close = new QPushButton(QStringLiteral("Close"), this);
    close->setAccessibleName(QStringLiteral("Close"));
    bar->addWidget(close);

    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_view = new PageView(*this);
    m_scroll->setWidget(m_view);
    // "Page Width" follows the window: the page is sized again whenever the viewport is.
    m_scroll->viewport()->installEventFilter(this);
    // PageDown and PageUp turn pages wherever the keyboard is, and so does the wheel at the
    // page's bottom or top edge.
    m_scroll->installEventFilter(this);
    m_scroll->verticalScrollBar()->installEventFilter(this);
    m_view->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    resize(1000, 760);

    connect(exportBtn, &QToolButton::clicked, this, &PreviewDialog::exportPdf);
    connect(printBtn, &QToolButton::clicked, this, &PreviewDialog::print);
    connect(first, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(prior, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(last, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    // The spin box is 1-based while pages are 0-based.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int i) { setZoom(m_zoomBox->itemData(i).toDouble()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // m_counter is used only for counting; showPage never moves it.
    m_counter = std::make_unique<Pager>(*m_doc);
    m_slices = new QTimer(this);
    m_slices->setInterval(0);
    connect(m_slices, &QTimer::timeout, this, &PreviewDialog::countSlice);
    // showPage(0) counts the first page, and m_counted is already set only when the document
    // yields no page, so the timer runs only while pages may remain.
    showPage(0);
    if (!m_counted)
        m_slices->start();
}

PreviewDialog::~PreviewDialog() = default;

bool PreviewDialog::countOne()
{
    // Stays false once counting has ended, so every loop over it stops.
    if (m_counted)
        return false;
    Page page;
    // The first failed next ends counting for good: the timer stops and the count label loses its
    // '+'.
    if (!m_counter->next(page)) {
        m_counted = true;
        m_slices->stop();
        updateControls();
        return false;
    }
    const Pager::Mark& mark = m_counter->mark();
    // A section's first page is the first one counted whose mark names its part; later pages of
    // that part leave it as it is.
    for (size_t i = 0; i < m_sectionParts.size(); ++i) {
        if (m_sectionParts[i] == mark.part && m_sectionPages[i] < 0)
            m_sectionPages[i] = int(m_marks.size());
    }
    // m_marks[i] is the mark of page index i, which showPage seeks to.
    m_marks.push_back(mark);
    return true;
}

bool PreviewDialog::countTo(int index)
{
    // False when the document ends before page index `index` exists.
    while (int(m_marks.size()) <= index) {
        if (!countOne())
            return false;
    }
    return true;
}

int PreviewDialog::pageCount()
{
    // Counts every remaining page at once under a wait cursor, for callers that need the last page
    // or the full count.
    if (!m_counted) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        while (countOne()) {
        }
        QApplication::restoreOverrideCursor();
    }
    return int(m_marks.size());
}

void PreviewDialog::countSlice()
{
    // A slice short enough to keep the window responsive.
    QElapsedTimer slice;
    slice.start();
    // Each timer tick counts for about 20 ms, then refreshes the controls so the count label
    // grows.
    while (slice.elapsed() < 20 && countOne()) {
    }
    updateControls();
}

void PreviewDialog::showPage(int page)
{
    // Past the end, the last counted page is shown; only a document with no pages shows nothing.
    // E.g. with 12 pages, index 40 counts all 12 and shows index 11, and -1 shows index 0.
    if (!countTo(std::max(0, page)) && m_marks.empty())
        return;
    m_page = std::clamp(page, 0, int(m_marks.size()) - 1);
    // A fresh Pager lays out just this page into m_shown, so no page depends on which pages were
    // viewed before it.
    Pager pager(*m_doc);
    pager.seek(m_marks[size_t(m_page)], m_page);
    pager.next(m_shown);
    updateControls();
    m_view->relayout();
    // Each page shown starts scrolled to its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Zooms of 0 or below fit the viewport, so the view is resized whenever the viewport is.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoom <= 0)
        m_view->relayout();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Page keys are caught in the scroll area, its scroll bar and the view before they scroll,
        // so they always turn pages.
        if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            turnPage(key == Qt::Key_PageDown ? 1 : -1);
            return true;
        }
    }
    // The wheel turns a page only once scrolling can go no further that way: down at the bottom
    // gives the next page, up at the top the previous one, and otherwise it scrolls as usual.
    if (event->type() == QEvent::Wheel && watched != m_pageBox && watched != m_zoomBox) {
        const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
        QScrollBar* bar = m_scroll->verticalScrollBar();
        if (dy < 0 && bar->value() >= bar->maximum()) {
            turnPage(1);
            return true;
        }
        if (dy > 0 && bar->value() <= bar->minimum()) {
            turnPage(-1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PreviewDialog::keyPressEvent(QKeyEvent* event)
{
    // Page keys that reach the dialog outside the filtered widgets turn pages as well.
    if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) {
        turnPage(event->key() == Qt::Key_PageDown ? 1 : -1);
        return;
    }
    QDialog::keyPressEvent(event);
}

void PreviewDialog::turnPage(int step)
{
    // The bottom jump happens only when the page changed, so Prior on the first page keeps the
    // scroll position.
    const int from = m_page;
    showPage(m_page + step);
    // Going back through a tall page starts at its bottom, as scrolling up would.
    if (step < 0 && m_page != from)
        m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
}

void PreviewDialog::setZoom(double zoom)
{
    m_zoom = zoom;
    // Keeps the combo box in step when the zoom is set from elsewhere; a value not in the list
    // leaves the box unchanged.
    const int i = m_zoomBox->findData(zoom);
    if (i >= 0)
        m_zoomBox->setCurrentIndex(i);
    m_view->relayout();
}

void PreviewDialog::updateControls()
{
    // Signals are blocked so that setting the range and value here doesn't call showPage again.
    const QSignalBlocker block(m_pageBox);
    const int known = int(m_marks.size());
    // While pages are still being counted, any page number may be asked for.
    m_pageBox->setRange(1, m_counted ? std::max(1, known) : std::numeric_limits<int>::max());
    m_pageBox->setValue(m_page + 1);
    // The '+' says more pages may follow, e.g. "of 40+" while counting and "of 57" once done.
    m_pageCount->setText(m_counted ? QStringLiteral("of %1").arg(known)
                                   : QStringLiteral("of %1+").arg(known));
}

void PreviewDialog::exportPdf()
{
    const QString path =
        chooseSaveTarget(m_fileDialogs, m_messages, QStringLiteral("Export To PDF"), exportPath,
                         QStringLiteral("PDF file (*.pdf)"), QStringLiteral(".pdf"));
    if (path.isEmpty())
        return;
    // The maximum is the page count when known and 0 (a busy bar) otherwise; writePdf passes a
    // total of 0 while writing and the full count only in its final call.
    QProgressDialog progress(QStringLiteral("Exporting to PDF.."), QStringLiteral("Cancel"), 0,
                             m_counted ? int(m_marks.size()) : 0, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = writePdf(*m_doc, path, [&progress](int done, int total) {
        if (total > 0)
            progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    QApplication::restoreOverrideCursor();
    // A cancelled export shows no error, since writePdf leaves the target file as it was.
    if (!error.isEmpty() && !progress.wasCanceled())
        m_messages.error(QStringLiteral("The PDF file could not be written:\r\n") + path +
                         QStringLiteral("\r\n") + error);
}

void PreviewDialog::print()
{
    // HighResolution gives the printer's own resolution, from which the page painting takes its
    // scale.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_doc->title);
    QPrintDialog dialog(&printer, this);
    // Pages not counted yet are not waited for: any page number may be asked for.
    dialog.setMinMax(1, m_counted ? pageCount() : std::numeric_limits<int>::max() / 2);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printPages(printer);
}

bool PreviewDialog::printPages(QPrinter& printer)
{
    // The pages to paint, copies included where the printer does not make them itself; while
    // the document's pages are still being counted the progress shows no total.
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage();
    // With a known count, an open or too-high end is capped at the last page, e.g. toPage 0 with
    // 30 pages gives 30; while counting, 0 stays 0 and the total is unknown.
    if (m_counted)
        to = to > 0 ? std::min(to, int(m_marks.size())) : int(m_marks.size());
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    // E.g. pages 3 to 7 with 2 painted copies give a total of 10.
    const int total = to > 0 ? std::max(1, (to - from + 1) * copies) : 0;
    QProgressDialog progress(QStringLiteral("Printing.."), QStringLiteral("Cancel"), 0, total,
                             this);
    progress.setAccessibleName(QStringLiteral("Printing"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    QElapsedTimer clock;
    clock.start();
    // With a total the bar follows the pages done, and setValue keeps the dialog responsive.
    // Without one, setValue is never called, so the dialog is shown after half a second and events
    // are processed here to let Cancel be pressed.
    const bool ok = printDocument(*m_doc, printer, [&](int done, int) {
        if (total > 0) {
            progress.setValue(std::min(done, total));
        } else {
            if (!progress.isVisible() && clock.elapsed() > 500)
                progress.show();
            QCoreApplication::processEvents();
        }
        return !progress.wasCanceled();
    });
    // A cancelled job is not reported as a failure.
    if (!ok && !progress.wasCanceled())
        m_messages.error(QStringLiteral("The report could not be printed."));
    return ok;
}

} // namespace hb::reports
