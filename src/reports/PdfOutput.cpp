#include "reports/PdfOutput.h"

#include "common/CheckedFile.h"
#include "reports/CairoPdf.h"
#include "reports/PdfArchive.h"
#include "reports/PdfOutline.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace hb::reports {

namespace {

QPageLayout layoutOf(const QPageSize& size, const Page& page)
{
    return QPageLayout(size, page.orientation, QMarginsF(0, 0, 0, 0));
}

// Gives the next page to paint and its number in the whole document; false when none is left.
using NextPage = std::function<bool(Page& page, int& number)>;

// Paints the pages `next` gives on a paged device, each set to its page's orientation and
// freed once painted; `painted` is told each page's number and returns false to stop.
bool paintPages(const QPageSize& size, QPagedPaintDevice& device, const NextPage& next,
                const std::function<bool(int)>& painted)
{
    Page page;
    int number = 0;
    if (!next(page, number))
        return false;
    device.setPageLayout(layoutOf(size, page));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (;;) {
        // Device pixels per model unit, from the device's resolution (the page is painted
        // whole, without margins).
        const double scale = device.logicalDpiX() / UnitsPerInch;
        paintPage(painter, page, number, scale);
        if (painted && !painted(number)) {
            painter.end();
            return false;
        }
        if (!next(page, number))
            break;
        device.setPageLayout(layoutOf(size, page));
        if (!device.newPage()) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

// Pages handed from the thread that lays them out to the one that paints them, a few at a
// time so that memory stays bounded.
class PageQueue
{
public:
    static constexpr size_t Ahead = 8;

    // Waits for room; false when the painting has stopped.
    bool put(Page page, int number)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_pages.size() < Ahead || m_stopped; });
        if (m_stopped)
            return false;
        m_pages.emplace_back(std::move(page), number);
        m_changed.notify_all();
        return true;
    }
    // Waits for a page; false at the end or when cancelled.
    bool take(Page& page, int& number)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_pages.empty() || m_closed || m_cancelled; });
        if (m_cancelled || m_pages.empty())
            return false;
        page = std::move(m_pages.front().first);
        number = m_pages.front().second;
        m_pages.pop_front();
        m_changed.notify_all();
        return true;
    }
    // No more pages come; cancelled: the painting stops without them.
    void close(bool cancelled)
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
        m_cancelled = m_cancelled || cancelled;
        m_changed.notify_all();
    }
    // The painting ended: no more pages are taken.
    void stop()
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }
    std::atomic<int> painted = 0;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<Page, int>> m_pages;
    bool m_closed = false;
    bool m_cancelled = false;
    bool m_stopped = false;
};

// Called after each page handed to the PDF's thread with the pages handed and the pages
// written so far; returning false cancels.
using AfterPage = std::function<bool(int handed, int written)>;

// Writes the pages `next` gives as a PDF/A-1b file at `path`, with the bookmarks `outline`
// holds once the last page was given (`next` may add to it). Pages are laid out on this
// thread and written on one of their own, so that both go on at once. The file is written
// under a temporary name and renamed into place only when every page was written. Returns
// the error text, empty on success; `cancelled` tells whether afterPage stopped it.
QString writePdfPages(const NextPage& next, const QString& path, const QString& title,
                      const std::vector<OutlineEntry>& outline, const AfterPage& afterPage,
                      bool& cancelled)
{
    cancelled = false;
    CheckedFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorText();
    // The PDF is made in memory, completed with its metadata and bookmarks, then written out
    // whole.
    QByteArray pdf;
    PageQueue queue;
    bool ok = false;
    std::thread writer([&] {
        pthread_setname_np(pthread_self(), "hb-pdf-writer"); // as profilers and top show it
        CairoPdf cairo(pdf);
        ok = true;
        Page page;
        int number = 0;
        while (ok && queue.take(page, number)) {
            ok = cairo.addPage(page, number);
            page = {}; // freed once written
            queue.painted = queue.painted + 1;
        }
        ok = ok && cairo.finish();
        queue.stop();
    });
    int handed = 0;
    try {
        Page page;
        int number = 0;
        while (next(page, number)) {
            if (!queue.put(std::move(page), number))
                break;
            ++handed;
            if (afterPage && !afterPage(handed, queue.painted)) {
                cancelled = true;
                break;
            }
        }
    } catch (...) {
        queue.close(true);
        writer.join();
        file.discard();
        throw;
    }
    queue.close(cancelled);
    writer.join();
    if (!ok || cancelled || handed == 0) {
        file.discard();
        return QStringLiteral("The PDF file could not be completed.");
    }
    PdfUpdate update(pdf);
    addOutline(update, outline);
    addArchiveMetadata(
        pdf, update,
        {title, QStringLiteral("Helmbook"), CairoPdf::producer(), QDateTime::currentDateTime()});
    const QByteArray rest = update.finish();
    if (file.write(pdf) != pdf.size() || file.write(rest) != rest.size()) {
        const QString error = file.errorText();
        file.discard();
        return error;
    }
    if (!file.commit())
        return file.errorText();
    return {};
}

} // namespace

QString writePdf(const Document& document, const QString& path, const PageProgress& progress)
{
    if (document.parts.empty())
        return QStringLiteral("The report has no pages.");
    std::vector<OutlineEntry> outline;
    Pager pager(document);
    const auto next = [&](Page& page, int& number) {
        if (!pager.next(page))
            return false;
        // A section's bookmark opens the first page of its part.
        const Pager::Mark& mark = pager.mark();
        if (mark.first && size_t(mark.part) < document.parts.size() &&
            !document.parts[size_t(mark.part)].section.isEmpty())
            outline.push_back({document.parts[size_t(mark.part)].section, pager.done() - 1});
        number = pager.done();
        return true;
    };
    bool cancelled = false;
    const QString error = writePdfPages(
        next, path, document.title, outline,
        progress ? AfterPage([&progress](int, int written) { return progress(written, 0); })
                 : AfterPage(),
        cancelled);
    if (error.isEmpty()) {
        if (progress)
            progress(pager.done(), pager.done());
        return {};
    }
    if (cancelled || error == QLatin1String("The PDF file could not be completed."))
        return progress ? QStringLiteral("The export was cancelled or could not be completed.")
                        : error;
    return error;
}

bool printDocument(const Document& document, QPrinter& printer, const PageProgress& progress)
{
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int to = printer.toPage() > 0 ? printer.toPage() : 0;
    if (to > 0 && from > to)
        return false;
    printer.setFullPage(true);
    // A printer that cannot make copies itself (a PDF file) gets each copy painted: the whole
    // range again when collated, each page again when not.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const bool collate = printer.collateCopies();
    auto pager = std::make_unique<Pager>(document);
    int copy = 1;
    const auto nextInRange = [&](Page& page, int& number) {
        do {
            if ((to > 0 && pager->done() >= to) || !pager->next(page))
                return false;
        } while (pager->done() < from); // pages before the range are laid out, not painted
        number = pager->done();
        return true;
    };
    Page last;
    int lastNumber = 0, given = 0;
    const auto next = [&](Page& page, int& number) {
        if (!collate && given > 0 && given < copies) {
            page = last;
            number = lastNumber;
            ++given;
            return true;
        }
        if (nextInRange(page, number)) {
            if (!collate && copies > 1) {
                last = page;
                lastNumber = number;
                given = 1;
            }
            return true;
        }
        if (collate && copy < copies) {
            ++copy;
            pager = std::make_unique<Pager>(document);
            return nextInRange(page, number);
        }
        return false;
    };
    const int total = to > 0 ? (to - from + 1) * copies : 0;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // A printer that writes a PDF file gets the file "Export PDF" writes for these pages.
        bool cancelled = false;
        return writePdfPages(
                   next, printer.outputFileName(),
                   printer.docName().isEmpty() ? document.title : printer.docName(), {},
                   [&](int handed, int) { return !progress || progress(handed, total); }, cancelled)
            .isEmpty();
    }
    int painted = 0;
    return paintPages(document.pageSize, printer, next, [&](int) {
        if (!progress || progress(++painted, total))
            return true;
        printer.abort(); // the job is dropped, not sent half printed
        return false;
    });
}

} // namespace hb::reports
