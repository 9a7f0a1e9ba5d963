// Report benchmark on a log of ten busy years (the same rows as the log-opening benchmark:
// 20,000 trips with 20 MB of notes, 100,000 rows over the other logs).
//
//   QT_QPA_PLATFORM=offscreen build/bin/helmbook-bench-reports [folder]
//
// With HB_BENCH_EXPORT_ONLY=1 it stops after the export's own figures.
//
// Reports: the whole-log export with every section ticked, its rows read, then laid out and
// written to PDF page by page (wall and CPU time, pages, file size, peak memory); pdftotext
// reading that file back and the same pages printed to a PDF printer, each against the
// export's time; and the largest report (the trip log) from its query to its first page
// painted, as the preview shows it.

#include "common/Formats.h"
#include "common/Messages.h"
#include "logdb/CreateLog.h"
#include "logdb/LogConnection.h"
#include "reports/Catalogue.h"
#include "reports/CompositeExport.h"
#include "reports/PdfOutput.h"

#include "TenYearLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <ctime>

#include <sys/resource.h>

using namespace hb;
using namespace hb::reports;

namespace {

class QuietMessages : public Messages
{
public:
    Answer show(Kind, const QString& text, Buttons, const QString&) override
    {
        QTextStream(stderr) << "message: " << text << Qt::endl;
        return Answer::Ok;
    }
};

// CPU time of the process, or of the calling thread, in ms.
double cpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// CPU time (user and system) of this process or of its finished children, in ms.
double usageMs(int who)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Peak resident memory of this process, in MB.
long peakMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir tmp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    const QString path = folder + QStringLiteral("/TenYears.mdb");
    QFile::remove(path);
    CreateAccessDatabase(path);
    CreateNewTables(path);
    LogConnection log;
    log.open(path);
    insertVesselRecord(log, 60);
    log.exec(QStringLiteral("UPDATE BoatInfo SET VesName = 'Bench Mark'"));
    fillTenYears(log);
    out << "ten-year log: " << QFileInfo(path).size() / (1024 * 1024) << " MB" << Qt::endl;
    const long baseMb = peakMemoryMb();

    const Formats formats(QLocale(QLocale::English, QLocale::UnitedStates));
    const ReportEnv env = ReportEnv::forLog(log, formats, QDateTime::currentDateTime());

    // The largest report, from its query to its first page painted at screen size, as the
    // preview shows it; then the rest of it laid out, as the preview counts its pages.
    QElapsedTimer timer;
    timer.start();
    const ReportDef& trips = *findReport(QStringLiteral("Trips"));
    const Document tripDoc = prepareReport(log, trips, trips.sql, {}, env);
    const double readMs = double(timer.nsecsElapsed()) / 1e6;
    Pager pager(tripDoc);
    Page first;
    pager.next(first);
    QImage screen(1000, 800, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        paintPage(painter, first, 1, 1000 / first.size.width());
    }
    const double firstPageMs = double(timer.nsecsElapsed()) / 1e6;
    for (Page page; pager.next(page);) {
    }
    const double countMs = double(timer.nsecsElapsed()) / 1e6 - firstPageMs;
    out << "trip log report: " << pager.done() << " pages; rows read " << qRound(readMs)
        << " ms; first page shown after " << qRound(firstPageMs) << " ms; the rest laid out in "
        << qRound(countMs) << " ms" << Qt::endl;

    // The whole-log export with every section.
    QuietMessages messages;
    timer.restart();
    const double cpuStart = usageMs(RUSAGE_SELF);
    const double threadStart = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    const std::vector<bool> all(exportSections().size(), true);
    const std::optional<Document> doc = buildExport(log, all, env, env.titleBox, {}, messages);
    const double buildMs = double(timer.nsecsElapsed()) / 1e6;
    const QString pdf = folder + QStringLiteral("/TenYears.pdf");
    int pages = 0;
    const QString error = writePdf(*doc, pdf, [&pages](int done, int) {
        pages = done;
        return true;
    });
    const double totalMs = double(timer.nsecsElapsed()) / 1e6;
    if (!error.isEmpty()) {
        out << "export failed: " << error << Qt::endl;
        return 1;
    }
    out << "whole-log export: " << pages << " pages, "
        << QString::number(double(QFileInfo(pdf).size()) / (1024 * 1024), 'f', 1)
        << " MB PDF; rows read " << qRound(buildMs) << " ms, laid out and written "
        << qRound(totalMs - buildMs) << " ms, total " << qRound(totalMs) << " ms" << Qt::endl;
    const double cpu = usageMs(RUSAGE_SELF) - cpuStart;
    const double layoutCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID) - threadStart;
    out << "whole-log export CPU: " << qRound(cpu) << " ms, of which reading and laying out "
        << qRound(layoutCpu) << " ms and writing the PDF " << qRound(cpu - layoutCpu)
        << " ms (on its own thread)" << Qt::endl;
    out << "peak memory: " << peakMemoryMb() << " MB (" << baseMb << " MB after making the log)"
        << Qt::endl;

    if (qEnvironmentVariableIntValue("HB_BENCH_EXPORT_ONLY"))
        return 0;

    // The file read back: pdftotext's time against the time it took to write it.
    const double writeMs = totalMs - buildMs;
    timer.restart();
    const double childStart = usageMs(RUSAGE_CHILDREN);
    QProcess::execute(QStringLiteral("pdftotext"), {pdf, QStringLiteral("/dev/null")});
    const double readBackMs = double(timer.nsecsElapsed()) / 1e6;
    out << "pdftotext of the export: " << qRound(readBackMs) << " ms ("
        << qRound(usageMs(RUSAGE_CHILDREN) - childStart) << " ms CPU), "
        << QString::number(readBackMs / writeMs, 'f', 2) << " times the time to write it"
        << Qt::endl;

    // The same pages printed to a PDF printer, against the export's laying out and writing.
    const QString printed = folder + QStringLiteral("/TenYears-printed.pdf");
    timer.restart();
    const double printCpuStart = usageMs(RUSAGE_SELF);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    if (!printDocument(*doc, printer)) {
        out << "printing failed" << Qt::endl;
        return 1;
    }
    const double printMs = double(timer.nsecsElapsed()) / 1e6;
    out << "printed to a PDF printer: " << qRound(printMs) << " ms ("
        << qRound(usageMs(RUSAGE_SELF) - printCpuStart) << " ms CPU), "
        << QString::number(printMs / writeMs, 'f', 2) << " times the export; "
        << QFileInfo(printed).size() / (1024 * 1024) << " MB; peak memory " << peakMemoryMb()
        << " MB" << Qt::endl;
    return 0;
}
