// Auto log benchmark and crash test, with a pseudo-terminal as the GPS and the real trip and
// watch pages offscreen.
//
//   build/bench/helmbook-bench-watch [--fixes N]
//       On the ten-year log (20,000 trips, the latest with 200 KB of notes): the time from the
//       packet that completes a burst to the line saved in the latest trip's notes.
//   build/bench/helmbook-bench-watch --kill [--runs N]
//       Runs an hour of 1-minute auto logging (simulated, as fast as it goes) in a child
//       process and kills it with SIGKILL at a random moment, N times: every line the child
//       saw committed must be in the log, and the log must pass PRAGMA integrity_check.

#include "logdb/CreateLog.h"
#include "nav/GpsPort.h"
#include "nav/GpsSource.h"
#include "nav/TripPage.h"
#include "nav/TripRules.h"
#include "nav/WatchPage.h"

#include "../tests/nav/GpsFakes.h"
#include "BenchContext.h"
#include "TenYearLog.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <csignal>
#include <unistd.h>

using namespace hb;

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QByteArray sentence(const QByteArray& body)
{
    char sum = 0;
    for (char c : body)
        sum ^= c;
    return '$' + body + '*' + QByteArray::number(uchar(sum), 16).rightJustified(2, '0').toUpper() +
           "\r\n";
}

// Four seconds of a receiver's output at a position moving north a little each fix.
QByteArray burst(int fix)
{
    const QByteArray lat = QByteArray::number(4807.0 + fix * 0.5, 'f', 3);
    QByteArray bytes;
    for (int second = 0; second < 4; ++second) {
        bytes += sentence("GPGGA,101500," + lat + ",N,01131.000,E,1,08,0.9,5.4,M,46.9,M,,");
        bytes += sentence("GPRMC,101500,A," + lat + ",N,01131.000,E,005.5,084.4,150626,,,A");
        for (int i = 0; i < 4; ++i)
            bytes += sentence("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00");
    }
    return bytes;
}

// The trip page, the watch page and the GPS on a log, auto log switched on.
struct Logging
{
    Context& c;
    test::PtyGps gps;
    GpsPort port;
    TripPage trip{c.context};
    std::unique_ptr<WatchPage> watch;
    int written = 0;

    explicit Logging(Context& context) : c(context) {}

    bool start()
    {
        watch = std::make_unique<WatchPage>(c.context, port);
        trip.showStep();
        watch->setTripPage(&trip);
        watch->modalOpen = [] { return false; };
        GpsSource source;
        source.device = gps.devicePath();
        if (!port.open(source)) {
            out() << "cannot open the pseudo-terminal: " << port.lastError() << Qt::endl;
            return false;
        }
        QObject::connect(&trip.notes(), &TripNotes::written, [this] { ++written; });
        watch->showStep();
        watch->field(QStringLiteral("WatchName"))->setText(QStringLiteral("Bench"));
        watch->autoLogBox()->setChecked(true);
        return watch->autoLogOn();
    }

    // One auto log tick and the receiver's answer; false when no line came.
    bool fix(int n)
    {
        const int before = written;
        watch->AutoLogTimerTimer();
        if (!gps.send(burst(n)))
            return false;
        return QTest::qWaitFor([&] { return written > before; }, 5000);
    }
};

int benchmark(int fixes)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("bench-watch.mdb"));
    CreateAccessDatabase(path);
    CreateNewTables(path);
    Context c(tmp.path());
    c.log.open(path);
    insertVesselRecord(c.log, 60);
    insertAllCruises(c.log, QDate(2016, 1, 1));
    fillTenYears(c.log);
    c.log.exec(QStringLiteral("UPDATE TripLog SET Notes = :n WHERE Trip_ID = (SELECT max(Trip_ID) "
                              "FROM TripLog)"),
               {{QStringLiteral(":n"),
                 QStringLiteral("Ann: 6/15/2026, 10:15 UTC, Position= 48 07.04 N 011 31.00 E, "
                                "SOG=05.5 K\r\n")
                     .repeated(200 * 1024 / 72)}});

    Logging logging(c);
    // Connected before the watch page, so this runs first for every packet: the last start
    // is the packet that completes the burst.
    QElapsedTimer sinceLastPacket;
    QObject::connect(&logging.port, &GpsPort::capturePacket, [&] { sinceLastPacket.start(); });
    std::vector<double> times;
    QObject::connect(&logging.trip.notes(), &TripNotes::written,
                     [&] { times.push_back(double(sinceLastPacket.nsecsElapsed()) / 1e6); });
    if (!logging.start())
        return 1;
    for (int i = 0; i < fixes; ++i)
        if (!logging.fix(i)) {
            out() << "fix " << i << " wrote no line" << Qt::endl;
            return 1;
        }
    std::sort(times.begin(), times.end());
    out() << Qt::fixed;
    out().setRealNumberPrecision(1);
    out() << fixes << " fixes on 20,000 trips (200 KB notes): burst completed to line saved "
          << "median " << times[times.size() / 2] << " ms, worst " << times.back() << " ms"
          << Qt::endl;
    return 0;
}

// The child: an hour of fixes into the log in `folder`, reporting each line once committed.
int child(const QString& folder)
{
    Context c(folder);
    c.log.open(folder + QStringLiteral("/kill.mdb"));
    Logging logging(c);
    if (!logging.start())
        return 1;
    for (int i = 0; i < 60; ++i) {
        if (!logging.fix(i))
            return 1;
        out() << "written " << logging.written << Qt::endl;
    }
    return 0;
}

int killTest(int runs, const QString& self)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("kill.mdb"));
    CreateAccessDatabase(path);
    CreateNewTables(path);
    {
        Context c(tmp.path());
        c.log.open(path);
        insertVesselRecord(c.log, 60);
        insertAllCruises(c.log, QDate(2016, 1, 1));
        c.log.exec(QStringLiteral("INSERT INTO TripLog (TripDate, StartTime, TripFrom, TripTo, "
                                  "Archived) VALUES ('2026-06-15', '08:00:00', 'A', 'B', 0)"));
    }
    int lost = 0, damaged = 0;
    qint64 committedBefore = 0;
    for (int run = 0; run < runs; ++run) {
        QProcess process;
        process.start(self, {QStringLiteral("--child"), tmp.path()});
        if (!process.waitForStarted())
            return 1;
        // Killed after a random number of lines and a random moment into the next one.
        const int target = QRandomGenerator::global()->bounded(0, 60);
        const int delayUs = QRandomGenerator::global()->bounded(0, 8000);
        QByteArray seen;
        int reported = 0;
        const auto readReports = [&] {
            seen += process.readAllStandardOutput();
            for (const QByteArray& line : seen.split('\n'))
                if (line.startsWith("written "))
                    reported = std::max(reported, line.mid(8).toInt());
        };
        while (reported < target && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(1000);
            readReports();
        }
        ::usleep(useconds_t(delayUs));
        const bool killed = process.state() != QProcess::NotRunning;
        if (killed)
            ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished();
        readReports();

        LogConnection log;
        log.open(path);
        QSqlQuery q(log.database());
        q.exec(QStringLiteral("PRAGMA integrity_check"));
        const bool ok = q.next() && q.value(0).toString() == QLatin1String("ok");
        q.exec(QStringLiteral("SELECT Notes FROM TripLog"));
        const qint64 lines = q.next() ? q.value(0).toString().count(QStringLiteral("Bench: ")) : 0;
        const bool kept = lines >= committedBefore + reported;
        out() << "run " << run + 1 << ": " << (killed ? "killed" : "ended") << " after line "
              << target << " + " << delayUs << " us, " << reported << " lines reported, " << lines
              << " in the log, integrity " << (ok ? "ok" : "FAILED") << (kept ? "" : ", LINES LOST")
              << Qt::endl;
        lost += kept ? 0 : 1;
        damaged += ok ? 0 : 1;
        committedBefore = lines;
    }
    out() << runs << " runs: " << lost << " lost lines, " << damaged << " damaged logs" << Qt::endl;
    return lost + damaged == 0 ? 0 : 1;
}

int intArgument(const QStringList& args, const QString& name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--child")))
        return child(args.value(args.indexOf(QStringLiteral("--child")) + 1));
    if (args.contains(QStringLiteral("--kill")))
        return killTest(intArgument(args, QStringLiteral("--runs"), 20), args.first());
    return benchmark(intArgument(args, QStringLiteral("--fixes"), 20));
}
