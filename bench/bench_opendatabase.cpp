// Log-opening benchmark: a log of ten busy years (100,000 rows spread over the logs, 20 MB of
// trip notes).
//
//   build/bench/helmbook-bench-opendatabase [folder]
//
// Reports, in one run: OpenDataBase (structure check, every page's record set, the vessel
// record) against a raw forward-only query walk over the same selects, as a ratio; and the
// time of a backup copy against `dd bs=1M conv=fsync` of the same file (both synced to disk),
// each the median of three.

#include "common/BusyIndicator.h"
#include "common/Clock.h"
#include "common/FileDialogs.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "logdb/CreateLog.h"
#include "logdb/LogFiles.h"
#include "logdb/LogSession.h"
#include "logdb/ProgStruct.h"
#include "settings/AutoBackup.h"
#include "settings/IniFile.h"

#include "TenYearLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace hb;

namespace {

// Every question is answered Yes; anything else shown is reported.
class YesMessages : public Messages
{
public:
    // Any Yes/No question gets Yes, and any other message gets Ok and is also printed to stderr,
    // so warnings raised while the session opens or backs up show up in the run's output.
    Answer show(Kind, const QString& text, Buttons buttons, const QString&) override
    {
        if (buttons != Buttons::YesNo)
            QTextStream(stderr) << "message: " << text << Qt::endl;
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
};

// Each dialog returns an empty string at once, so no step of the run waits on a file or folder
// choice.
class NoFiles : public FileDialogs
{
public:
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
};

// Every log dialog answers at once: there is no missing-log path, the new-log and wizard prompts
// return false or nothing, and a structure update is accepted without calling the given function.
class QuietDialogs : public LogDialogs
{
public:
    QString missingLog() override { return {}; }
    bool newLogInformation() override { return false; }
    OpenWarning openLogWarning() override { return {true, false}; }
    std::optional<WizardChoice> newLogWizard() override { return std::nullopt; }
    bool structureUpdate(const QString&, const std::function<bool()>&) override { return true; }
    std::optional<StartingHours> startingHours(const QDate&) override { return std::nullopt; }
};

// Calls to the busy indicator do nothing, so no time is spent drawing progress.
class NoBusy : public BusyIndicator
{
public:
    void busy(bool, const QString&) override {}
};

// The selects the log pages open, most of them over the rows not archived.
const char* const PageSelects[] = {
    "select * from TripLog where Archived = False order by TripDate, StartTime",
    "select * from Fuel where Archived = False order by fuelDate",
    "select * from Tanks",
    "select * from Maint where Archived = False order by MaintDT",
    "select * from Project where Archived = False order by GoalDT",
    "select * from Contact where ContType = 1 and Archived = False",
    "select * from Inventory where InvType = 1 and Archived = False",
    "select * from Waypoints where Archived = False",
    "select * from Battery where Archived = False order by ReadDt",
    "select * from ShopList",
    "select * from GenUse order by GenDt, TimeSt",
    "select * from WMUse order by WMDt, TimeSt",
    "select * from Cruises",
    "select * from Remind where Archived = False order by RemDate",
    "select * from SchedMaint where Sched_Archived = False order by Sched_NxtDate",
    "select * from TripPlan order by Leg",
    "select * from Expenses order by ExpDate",
};

} // namespace

int main(int argc, char** argv)
{
    // Qt SQL connections and QProcess need an application object, even without a GUI.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir tmp;
    // With no folder argument the work goes into a temporary folder, which is removed when tmp is
    // destroyed at the end of main; a folder that is given keeps its files.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    const QString data = folder + QStringLiteral("/bench-data");
    // The last run's data is wiped first so installShippedData starts from an empty folder; a
    // non-empty string it returns is an error and ends the run with exit code 1.
    QDir(data).removeRecursively();
    if (const QString error = installShippedData(data, shippedDataFolder()); !error.isEmpty()) {
        out << error << Qt::endl;
        return 1;
    }
    const QString path = data + QStringLiteral("/TenYears.mdb");
    // The empty database is made first, then the tables are added to it.
    CreateAccessDatabase(path);
    CreateNewTables(path);
    {
        // This connection only lives inside the braces, so it is destroyed before the session
        // below opens the same file.
        LogConnection log;
        log.open(path);
        // The vessel record is stamped with the structure version read from the shipped
        // ProgStruct.mdb in the data folder.
        insertVesselRecord(log, currentStructureVersion(data + QStringLiteral("/ProgStruct.mdb")));
        fillTenYears(log);
    }
    // Integer division truncates, so a 20.9 MB log prints as 20 MB.
    out << "ten-year log: " << QFileInfo(path).size() / (1024 * 1024) << " MB" << Qt::endl;

    YesMessages messages;
    NoFiles files;
    QuietDialogs dialogs;
    NoBusy busy;
    SystemClock clock;
    const Formats formats;
    // The session reads DBPath and backupPath from this ini file, so both must be written before
    // the session is built.
    IniFile settings(data + QStringLiteral("/Helmbk.ini"));
    settings.IniWrite(QStringLiteral("Paths"), QStringLiteral("DBPath"), path);
    settings.IniWrite(QStringLiteral("Paths"), QStringLiteral("backupPath"), folder);
    LogSession session({messages, files, dialogs, busy, clock, settings, formats}, data);
    std::vector<std::unique_ptr<RecordSet>> pages;
    // The RecordSets are held by unique_ptr, so each set stays at one address when the vector
    // grows; that matters because every opener lambda keeps a raw pointer to its set.
    for (const char* sql : PageSelects) {
        pages.push_back(std::make_unique<RecordSet>(session.connection()));
        RecordSet* set = pages.back().get();
        // The opener only stores the work; each set runs its select when the session opens the
        // log.
        session.addOpener([set, sql](LogConnection&) { set->open(QString::fromLatin1(sql)); });
    }
    // Warm the file cache.
    session.open();

    QElapsedTimer timer;
    timer.start();
    qint64 rawRows = 0;
    {
        // The raw walk uses a connection of its own, and that connection is closed at the brace
        // before the timed session opens.
        LogConnection raw;
        raw.open(path);
        for (const char* sql : PageSelects) {
            QSqlQuery q(raw.database());
            // Forward-only keeps the query from caching rows it has passed, so the walk measures
            // reading alone.
            q.setForwardOnly(true);
            q.exec(QString::fromLatin1(sql));
            const int columns = q.record().count();
            while (q.next()) {
                for (int c = 0; c < columns; ++c)
                    q.value(c);
                ++rawRows;
            }
        }
    }
    // The raw walk is timed once, while the open below takes the best of three.
    const double rawMs = double(timer.nsecsElapsed()) / 1e6;

    // The huge start value means the first run always replaces it, so openMs ends as the minimum
    // of the three runs, matching the "best of 3" label.
    double openMs = 1e18;
    for (int run = 0; run < 3; ++run) {
        timer.restart();
        // clearLogOpen runs inside the timed span, so its cost counts toward openMs.
        session.clearLogOpen();
        session.open();
        openMs = std::min(openMs, double(timer.nsecsElapsed()) / 1e6);
    }
    // The rows are counted from the record sets after the last open, so the output can set them
    // beside rawRows from the raw walk.
    qint64 rows = 0;
    for (const auto& p : pages)
        rows += p->recordCount();

    // The backup against a byte copy that also reaches the disk, each the median of three.
    const QString backup = backupName(folder, path, clock.today());
    const QString ddTarget = folder + QStringLiteral("/dd-copy.mdb");
    std::vector<double> backups, dds, autos;
    AutoBackupSettings automatic;
    automatic.on = true;
    automatic.folder = folder + QStringLiteral("/auto");
    // The automatic backup keeps 2 copies, while three runs write into the folder.
    automatic.keep = 2;
    QDir().mkpath(automatic.folder);
    // The log is closed before the copies, so the backup, the automatic copy and dd all read the
    // file with no session holding it.
    session.closeLog();
    for (int run = 0; run < 3; ++run) {
        QFile::remove(backup);
        timer.restart();
        session.backupOffer();
        backups.push_back(double(timer.nsecsElapsed()) / 1e6);
        // The automatic copy made when the log is closed, into a folder of its own.
        timer.restart();
        // Each run passes a timestamp one day later (run 0, 1, 2 days ahead), so each automatic
        // copy gets a time of its own.
        makeAutoBackup(automatic, path, QDateTime::currentDateTime().addDays(run));
        autos.push_back(double(timer.nsecsElapsed()) / 1e6);
        QFile::remove(ddTarget);
        timer.restart();
        // QProcess::execute blocks until dd exits, so the time covers the whole copy; conv=fsync
        // makes dd flush to disk before it exits, and status=none silences its transfer report. dd
        // must be on the PATH, and its exit code is not checked.
        QProcess::execute(QStringLiteral("dd"),
                          {QStringLiteral("if=") + path, QStringLiteral("of=") + ddTarget,
                           QStringLiteral("bs=1M"), QStringLiteral("conv=fsync"),
                           QStringLiteral("status=none")});
        dds.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // With three sorted samples, element 1 is the median; for example 40, 55 and 90 ms give 55.
    std::sort(backups.begin(), backups.end());
    std::sort(dds.begin(), dds.end());
    std::sort(autos.begin(), autos.end());
    const double autoMs = autos[1];
    QDir(automatic.folder).removeRecursively();
    const double backupMs = backups[1];
    const double ddMs = dds[1];
    QFile::remove(ddTarget);
    QFile::remove(backup);

    // Times print with one decimal and ratios with two, so the precision is switched back and
    // forth before each line.
    out << Qt::fixed;
    out.setRealNumberPrecision(1);
    out << "rows in page selects: " << rows << " (raw walk " << rawRows << ")" << Qt::endl;
    out << "raw query walk:       " << rawMs << " ms" << Qt::endl;
    out << "OpenDataBase:         " << openMs << " ms (best of 3)" << Qt::endl;
    out.setRealNumberPrecision(2);
    out << "ratio open/raw:       " << openMs / rawMs << Qt::endl;
    out.setRealNumberPrecision(1);
    out << "backup copy:          " << backupMs << " ms" << Qt::endl;
    out << "dd bs=1M conv=fsync:  " << ddMs << " ms" << Qt::endl;
    out.setRealNumberPrecision(2);
    out << "ratio backup/dd:      " << backupMs / ddMs << Qt::endl;
    out.setRealNumberPrecision(1);
    out << "automatic backup:     " << autoMs << " ms" << Qt::endl;
    out.setRealNumberPrecision(2);
    out << "ratio automatic/dd:   " << autoMs / ddMs << Qt::endl;
    return 0;
}
