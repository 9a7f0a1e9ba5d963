/*
 * Implements the helmbook-io commands, each working on a log file named on the command line. run()
 * picks the handler by the first argument and passes the rest; a handler takes its options out
 * first with takeOption or takeFlag, checks the count of what remains with plain, opens the log
 * and writes one success line to io.out. Any failure is thrown as a Failure whose text run()
 * prints as one "helmbook-io:" line on standard error with status 1; no or unknown commands print
 * the usage with status 2. Log errors are caught in the handlers and rethrown as Failure with the
 * file name added.
 */
#include "app/io/IoCommands.h"

#include "app/CoverPage.h"
#include "app/io/IoLog.h"
#include "app/io/IoPages.h"
#include "app/io/TerminalProgress.h"
#include "common/CheckedFile.h"
#include "common/FileCopy.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "logdb/LogFiles.h"
#include "logdb/LogQuery.h"
#include "logdb/Schema.h"
#include "logdb/StructureUpdate.h"
#include "pages/Csv.h"
#include "pages/LogPage.h"
#include "records/Gpx.h"
#include "records/WaypointExport.h"
#include "records/WaypointImport.h"
#include "records/WaypointsPage.h"
#include "reports/CompositeExport.h"
#include "reports/PdfOutput.h"
#include "reports/ReportService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace hb::io {

namespace {

QString shown(const QString& path)
{
    // Paths in messages use the platform's separators.
    return QDir::toNativeSeparators(path);
}

// The arguments a command takes: `min` to `max` plain ones; options are taken out first.
QStringList plain(const QStringList& args, int min, int max, const char* command)
{
    // Example: plain(args, 2, 2, "export-pdf") with three arguments throws "export-pdf takes 2
    // arguments; ..."; with min 1 and max 2 the text says "1 to 2 arguments".
    if (args.size() < min || args.size() > max)
        throw Failure{QStringLiteral("%1 takes %2; see helmbook-io --help.")
                          .arg(QLatin1String(command),
                               min == max
                                   ? QString::number(min) + QStringLiteral(" arguments")
                                   : QStringLiteral("%1 to %2 arguments").arg(min).arg(max))};
    // The arguments come back unchanged; callers index them directly once the count is checked.
    return args;
}

// Takes `--name value` or `--name=value` out of args; empty when absent.
std::optional<QString> takeOption(QStringList& args, const QString& name)
{
    // Only the first occurrence is taken; a repeat stays in args and then counts as a plain
    // argument. Example: from ["log", "out.pdf", "--sections", "all"] it returns "all" and leaves
    // ["log", "out.pdf"].
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            // A bare name as the last argument has no value and fails.
            if (i + 1 >= args.size())
                throw Failure{QStringLiteral("%1 needs a value.").arg(name)};
            const QString value = args[i + 1];
            args.remove(i, 2);
            return value;
        }
        // "--name=" with nothing after it yields an empty value, not an absent option.
        if (args[i].startsWith(name + u'=')) {
            const QString value = args[i].mid(name.size() + 1);
            args.remove(i);
            return value;
        }
    }
    return std::nullopt;
}

bool takeFlag(QStringList& args, const QString& name)
{
    // Every copy of the flag is removed, so a repeated flag counts once.
    return args.removeAll(name) > 0;
}

void writeFile(const QString& path, const QByteArray& data)
{
    if (const QString error = CheckedFile::writeWhole(path, data); !error.isEmpty())
        throw Failure{QStringLiteral("%1 could not be written: %2").arg(shown(path), error)};
}

// The sections named (check box captions, section titles or reports, comma-separated, or
// "all"); the export page's defaults when none are.
std::vector<bool> sectionsNamed(const std::optional<QString>& names)
{
    const auto& sections = reports::exportSections();
    std::vector<bool> ticked;
    for (const reports::ExportSection& s : sections)
        ticked.push_back(!names && s.ticked);
    if (!names)
        return ticked;
    // Empty parts are skipped, so "--sections=" gives a list with nothing ticked.
    for (QString name : names->split(u',', Qt::SkipEmptyParts)) {
        name = name.trimmed();
        // "all" ticks every section and can be mixed with other names.
        if (name.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
            ticked.assign(sections.size(), true);
            continue;
        }
        bool found = false;
        for (size_t i = 0; i < sections.size(); ++i) {
            const reports::ExportSection& s = sections[i];
            // A name is matched case-insensitively against the check box caption, the title and
            // the report, and ticks every section it matches.
            for (const QString& known : {s.checkBox, s.title, s.report}) {
                if (known.compare(name, Qt::CaseInsensitive) == 0)
                    found = ticked[i] = true;
            }
        }
        // The first unknown name stops the command, listing the titles to choose from.
        if (!found) {
            QStringList known;
            for (const reports::ExportSection& s : sections)
                known << s.title;
            throw Failure{
                QStringLiteral("there is no section \"%1\"; the sections are: %2, or all.")
                    .arg(name, known.join(QStringLiteral(", ")))};
        }
    }
    return ticked;
}

} // namespace

void backup(const QStringList& args, Output& io)
{
    // One or two arguments: the log and an optional folder.
    plain(args, 1, 2, "backup");
    const QString logPath = args[0];
    // A read connection holds the log still while it is copied: a write of the running
    // program waits for the copy instead of landing in the middle of it.
    LogConnection log;
    openLog(log, logPath, Access::Read, io.err);
    QString folder = args.size() > 1 ? args[1] : QString();
    // An empty folder argument falls back to the preferences; if that is empty too, the empty
    // folder goes to backupName.
    if (folder.isEmpty()) {
        SettingsCopy settings;
        folder = settings.settings().peek(QStringLiteral("Paths"), QStringLiteral("backupPath"));
    }
    // Checked before any copy so a mistyped folder fails with its own message.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        throw Failure{QStringLiteral("the backup folder %1 does not exist.").arg(shown(folder))};
    const QString target = backupName(folder, logPath, QDate::currentDate());
    QString error;
    try {
        LogConnection::Transaction still(log);
        // Reads the log inside the transaction, so the copy is made while that read is open.
        scalar(log, QStringLiteral("select count(*) from sqlite_master"));
        error = copyFileSafely(logPath, target);
    } catch (const LogError& e) {
        // A log error from the transaction or the read is reported like a failed copy.
        error = e.text();
    }
    if (!error.isEmpty())
        throw Failure{
            QStringLiteral("the backup %1 could not be written: %2").arg(shown(target), error)};
    io.out << QStringLiteral("%1 was backed up to %2.\n").arg(shown(logPath), shown(target));
}

void exportPdf(const QStringList& given, Output& io)
{
    QStringList args = given;
    // The option is taken out first so it is not counted as an argument by plain.
    const std::vector<bool> ticked = sectionsNamed(takeOption(args, QStringLiteral("--sections")));
    plain(args, 2, 2, "export-pdf");
    LogConnection log;
    openLog(log, args[0], Access::Read, io.err);
    SettingsCopy settings;
    // Collects any errors of the report layer instead of asking a user; they are checked below.
    NoOneToAsk messages;
    NoFileDialogs files;
    SystemClock clock;
    Formats formats;
    reports::ReportService service({messages, files, clock, formats}, [&log] { return &log; });
    // The cover shows the picture chosen in the preferences, as the program's export does.
    CoverPage cover;
    const QString splash =
        settings.settings().peek(QStringLiteral("Paths"), QStringLiteral("SplashPath"));
    if (!splash.isEmpty())
        cover.setPicture(splash);
    std::optional<reports::Document> doc;
    try {
        reports::ReportEnv env = reports::ReportEnv::forLog(log, formats, clock.now());
        env.pageSize = service.paperSize();
        TerminalProgress progress;
        doc = reports::buildExport(
            log, ticked, env, env.titleBox, cover.exportPicture(), messages,
            [&progress](int index, int count) {
                progress.show(QStringLiteral("Reading section %1 of %2").arg(index + 1).arg(count));
                return true;
            });
    } catch (const LogError& e) {
        throw Failure{e.text()};
    }
    // Any error collected while building stops the command before a PDF is written.
    if (!messages.errors.isEmpty())
        throw Failure{messages.errors.first() + QStringLiteral(" Nothing was written.")};
    TerminalProgress progress;
    // The callback prints the count of pages written so far.
    const QString error = reports::writePdf(*doc, args[1], [&progress](int done, int) {
        progress.show(QStringLiteral("%1 pages written").arg(done));
        return true;
    });
    progress.done();
    if (!error.isEmpty())
        throw Failure{QStringLiteral("%1 could not be written: %2").arg(shown(args[1]), error)};
    io.out << QStringLiteral("The log was exported to %1.\n").arg(shown(args[1]));
}

void exportCsv(const QStringList& args, Output& io)
{
    plain(args, 3, 3, "export-csv");
    // The page name is checked before the log is opened, so a wrong name fails without reading the
    // file.
    const std::optional<Page> page = listPageNamed(args[1]);
    if (!page)
        throw Failure{QStringLiteral("there is no list \"%1\"; the lists are: %2.")
                          .arg(args[1], listPageNames().join(QStringLiteral(", ")))};
    LogConnection log;
    openLog(log, args[0], Access::Read, io.err);
    PageOnLog list(log, *page);
    const QByteArray csv = list.page().listCsv();
    if (const QString error = writeCsvFile(args[2], csv); !error.isEmpty())
        throw Failure{QStringLiteral("%1 could not be written: %2").arg(shown(args[2]), error)};
    // The row count comes from the page's query after the file is written.
    const int rows = list.page().query().recordCount();
    io.out << QStringLiteral("%1 written to %2.\n")
                  .arg(counted(rows, QStringLiteral("row was"), QStringLiteral("rows were")),
                       shown(args[2]));
}

void exportGpx(const QStringList& args, Output& io)
{
    plain(args, 2, 2, "export-gpx");
    LogConnection log;
    openLog(log, args[0], Access::Read, io.err);
    PageOnLog waypoints(log, Page::Waypoints);
    // Reads the waypoints through the same page query the program uses.
    const WaypointExport done = waypointsToExport(waypoints.page().query());
    writeFile(args[1], writeGpx(done.waypoints));
    io.out << exportSummary(done, shown(args[1])) << u'\n';
}

void importGpx(const QStringList& given, Output& io)
{
    QStringList args = given;
    // Without --shorten, a file holding texts longer than the log keeps is refused whole.
    const bool shorten = takeFlag(args, QStringLiteral("--shorten"));
    plain(args, 2, 2, "import-gpx");
    const QString name = shown(args[1]);
    QFile file(args[1]);
    if (!isRegularFile(args[1]))
        throw Failure{QStringLiteral("%1 could not be read: it is not a file").arg(name)};
    if (!file.open(QIODevice::ReadOnly))
        throw Failure{QStringLiteral("%1 could not be read: %2").arg(name, file.errorString())};
    // One byte more than the limit is read, so an oversize file arrives with more than GpxMaxBytes
    // bytes.
    const GpxRead read = readGpx(file.read(GpxMaxBytes + 1));
    // The file is read and checked before the log is opened for writing.
    if (!read.error.isEmpty())
        throw Failure{
            QStringLiteral("%1 was not imported, nothing was added: %2").arg(name, read.error)};
    LogConnection log;
    openLog(log, args[0], Access::Write, io.err);
    try {
        const WaypointImport plan = planWaypointImport(log, read);
        // The plan is checked before anything is added, so a refusal leaves the log as it was.
        if (plan.shortened() && !shorten)
            throw Failure{QStringLiteral("%1 was not imported, nothing was added: %2; add "
                                         "--shorten to import them shortened.")
                              .arg(name, longTexts(plan))};
        SystemClock clock;
        addWaypoints(log, plan, clock.today());
        io.out << importSummary(plan, name) << u'\n';
    } catch (const LogError& e) {
        // Log errors from planning or adding become a Failure naming the file.
        throw Failure{
            QStringLiteral("%1 was not imported, nothing was added: %2").arg(name, e.text())};
    }
}

void check(const QStringList& args, Output& io)
{
    plain(args, 1, 1, "check");
    const QString path = args[0];
    // The check only reads: a write a crash cut short must be rolled back by a program that may
    // write the log first.
    if (QFileInfo(resolvedLogPath(path) + QLatin1String("-journal")).size() > 0)
        throw Failure{
            QStringLiteral("%1 has a write that a crash or a full disk cut short: open it "
                           "in Helmbook once to roll that back, then check it; nothing "
                           "was changed.")
                .arg(shown(path))};
    const LogFileCheck file = checkLogFile(path);
    if (file.kind == LogFileCheck::Kind::Missing)
        throw Failure{QStringLiteral("%1 does not exist.").arg(shown(path))};
    if (file.kind == LogFileCheck::Kind::NotALog)
        throw Failure{
            QStringLiteral("%1 is not a Helmbook log: %2.").arg(shown(path), file.reason)};
    // Only a warning on standard error: the check goes on with what is saved.
    const QString inProgram = logOpenInProgram();
    if (!inProgram.isEmpty() &&
        QFileInfo(inProgram).canonicalFilePath() == QFileInfo(path).canonicalFilePath())
        io.err << QStringLiteral("helmbook-io: Helmbook has %1 open for writing; reading what it "
                                 "has saved.\n")
                      .arg(shown(path));
    QString versionError;
    // Read before the connection is opened; a negative result is printed as unreadable.
    const int version = readLogVersion(path, &versionError);
    LogConnection log;
    try {
        // Opened read-only, so the check never writes the log.
        log.open(path, LogConnection::Mode::ReadOnly);
    } catch (const LogError& e) {
        throw Failure{QStringLiteral("%1 cannot be opened: %2").arg(shown(path), e.text())};
    }
    io.out << QStringLiteral("Log: %1\n").arg(shown(QFileInfo(path).absoluteFilePath()));
    io.out << QStringLiteral("Structure version: %1 (this Helmbook's: %2)\n")
                  .arg(version < 0 ? QStringLiteral("unreadable") : QString::number(version))
                  .arg(programStructureVersion());
    QStringList problems;
    try {
        // SQLite's integrity check gives at most 20 problem rows, or one row "ok".
        for (const QVariantList& row :
             selectRows(log, QStringLiteral("PRAGMA integrity_check(20)")))
            problems << row.value(0).toString();
    } catch (const LogError& e) {
        problems = {e.text()};
    }
    // Intact only when the single row is "ok"; an error from the check itself counts as a problem.
    const bool intact = problems == QStringList{QStringLiteral("ok")};
    io.out << QStringLiteral("Integrity: %1\n")
                  .arg(intact ? QStringLiteral("ok") : problems.join(QStringLiteral("; ")));
    io.out << QStringLiteral("Rows:\n");
    const QStringList present = log.tableNames();
    for (const TableDef& table : logTables()) {
        const QString name = QString::fromLatin1(table.name);
        // Tables are looked for by name regardless of case; a missing one is listed and not
        // counted.
        if (!present.contains(name, Qt::CaseInsensitive)) {
            io.out << QStringLiteral("  %1 missing\n").arg(name);
            continue;
        }
        // The name is one of the program's own table names, never text from the file.
        const QVariant n = scalar(log, QStringLiteral("select count(*) from ") + name);
        // A field width of -12 pads the name on the right, lining up the counts.
        io.out << QStringLiteral("  %1 %2\n").arg(name, -12).arg(n.toLongLong());
    }
    // The report is written out before a failure line goes to standard error.
    io.out.flush();
    if (!intact)
        throw Failure{
            QStringLiteral("%1 failed the integrity check: %2").arg(shown(path), problems.first())};
}

QString usage()
{
    return QStringLiteral(
        "Usage: helmbook-io COMMAND ARGUMENTS\n"
        "  backup LOG [DIR]             copy LOG to DIR/<log>BU<mmddyyyy>.mdb (DIR: the backup\n"
        "                               folder of the preferences, else LOG's folder)\n"
        "  export-pdf LOG OUT.pdf [--sections A,B,...|all]\n"
        "                               the exported log (default: the basic logs)\n"
        "  export-csv LOG PAGE OUT.csv  a page's list as its \"Export list as CSV..\" writes it\n"
        "  export-gpx LOG OUT.gpx       the waypoints as \"Export GPX..\" writes them\n"
        "  import-gpx LOG IN.gpx [--shorten]\n"
        "                               add a GPX file's waypoints (--shorten: cut texts longer\n"
        "                               than the log keeps)\n"
        "  check LOG                    structure version, integrity and row counts\n"
        "Exit status: 0 done, 1 failed (one line on standard error), 2 not understood.\n");
}

int run(const QStringList& args, Output& io)
{
    using Command = void (*)(const QStringList&, Output&);
    const std::pair<const char*, Command> commands[] = {
        {"backup", backup},        {"export-pdf", exportPdf}, {"export-csv", exportCsv},
        {"export-gpx", exportGpx}, {"import-gpx", importGpx}, {"check", check}};
    // No arguments print the usage on standard error with status 2; --help or -h as the first
    // argument prints it on standard output with status 0.
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        (args.isEmpty() ? io.err : io.out) << usage();
        return args.isEmpty() ? 2 : 0;
    }
    for (const auto& [name, command] : commands) {
        if (args[0] != QLatin1String(name))
            continue;
        try {
            // The handler gets the arguments after the command name.
            command(args.mid(1), io);
            io.out.flush();
            return 0;
        } catch (const Failure& f) {
            // Standard output is flushed first so what the command printed comes before the error
            // line.
            io.out.flush();
            io.err << QStringLiteral("helmbook-io: ") << f.text << u'\n';
            io.err.flush();
            return 1;
        }
    }
    // An unknown command gets its name, then the usage, and status 2.
    io.err << QStringLiteral("helmbook-io: there is no command \"%1\".\n").arg(args[0]) << usage();
    return 2;
}

} // namespace hb::io
