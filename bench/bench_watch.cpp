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
//   build/bench/helmbook-bench-watch --steady [--minutes N]
//       A receiver in a child process sends ten sentences a second at 38,400 baud into a
//       pseudo-terminal for N minutes (default 5; 60 for the full hour) while the watch page is
//       shown with the port open and the auto log on. The memory (RSS) and the CPU time of
//       this process are sampled: it reports the memory growth after a warm-up and the CPU
//       used while idle, as a share of one core.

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
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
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

    // On `device`, or on this object's pseudo-terminal when none is given.
    bool start(const QString& device = {}, int baud = GpsSource::DefaultBaud)
    {
        watch = std::make_unique<WatchPage>(c.context, port);
        trip.showStep();
        watch->modalOpen = [] { return false; };
        GpsSource source;
        source.device = device.isEmpty() ? gps.devicePath() : device;
        source.baud = baud;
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
        // An event loop as the program runs it: QTest::qWaitFor sleeps 10 ms between its
        // passes, which would count as latency.
        QEventLoop loop;
        const QMetaObject::Connection done =
            QObject::connect(&trip.notes(), &TripNotes::written, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        if (written == before)
            loop.exec();
        QObject::disconnect(done);
        return written > before;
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

// A log with one trip and no notes.
void smallLog(const QString& path)
{
    CreateAccessDatabase(path);
    CreateNewTables(path);
    LogConnection log;
    log.open(path);
    insertVesselRecord(log, 60);
    insertAllCruises(log, QDate(2016, 1, 1));
    log.exec(QStringLiteral("INSERT INTO TripLog (TripDate, StartTime, TripFrom, TripTo, "
                            "Archived) VALUES ('2026-06-15', '08:00:00', 'A', 'B', 0)"));
}

int killTest(int runs, const QString& self)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("kill.mdb"));
    smallLog(path);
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

// One second of a receiver's output: ten sentences, a position among them.
QList<QByteArray> oneSecond(int second)
{
    const QByteArray utc =
        QTime(0, 0).addSecs(second % 86400).toString(QStringLiteral("HHmmss")).toLatin1();
    const QByteArray lat = QByteArray::number(4807.0 + (second % 600) * 0.001, 'f', 3);
    return {
        sentence("GPRMC," + utc + ",A," + lat + ",N,01131.000,E,005.5,084.4,150626,,,A"),
        sentence("GPVTG,084.4,T,,M,005.5,N,010.2,K,A"),
        sentence("GPGGA," + utc + ',' + lat + ",N,01131.000,E,1,08,0.9,5.4,M,46.9,M,,"),
        sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"),
        sentence("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00"),
        sentence("GPGSV,3,2,11,14,25,170,00,16,57,208,39,18,67,296,40,19,40,246,00"),
        sentence("GPGSV,3,3,11,22,42,067,42,24,14,311,43,27,05,244,00"),
        sentence("GPGLL," + lat + ",N,01131.000,E," + utc + ",A,A"),
        sentence("GPGST," + utc + ",12,1.4,0.9,45,1.2,1.1,2.2"),
        sentence("GPZDA," + utc + ",15,06,2026,00,00"),
    };
}

// The receiver (a child process): prints its pseudo-terminal's far end, then sends a sentence
// every 100 ms until it is killed.
int receiver()
{
    test::PtyGps gps;
    if (!gps.isValid())
        return 1;
    out() << gps.devicePath() << Qt::endl;
    int sent = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const int second = sent / 10;
        gps.send(oneSecond(second).at(sent % 10));
        ++sent;
    });
    tick.start(100);
    return QCoreApplication::exec();
}

struct Usage
{
    double seconds = 0; // wall time since the start
    double cpu = 0;     // user and system time of this process
    qint64 rssKiB = 0;
};

Usage usageNow(const QElapsedTimer& since)
{
    Usage u;
    u.seconds = double(since.nsecsElapsed()) / 1e9;
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    u.cpu = double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
            double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                u.rssKiB = line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return u;
}

int steady(int minutes, const QString& self)
{
    QProcess gps;
    gps.start(self, {QStringLiteral("--receiver")});
    if (!gps.waitForStarted() || !gps.waitForReadyRead(5000)) {
        out() << "the receiver did not start" << Qt::endl;
        return 1;
    }
    const QString device = QString::fromLocal8Bit(gps.readLine()).trimmed();
    // Only the child this run started is ended, by its own process id.
    const auto endReceiver = [&] {
        gps.kill();
        gps.waitForFinished();
    };

    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("steady.mdb"));
    smallLog(path);
    Context c(tmp.path());
    c.log.open(path);
    Logging logging(c);
    if (!logging.start(device, GpsSource::FastBaud)) {
        endReceiver();
        return 1;
    }
    logging.watch->logTimeBox()->setValue(30);
    logging.watch->resize(1000, 700);
    logging.watch->show();

    const qint64 runMs = qint64(minutes) * 60000;
    const qint64 warmUpMs = std::min<qint64>(30000, runMs / 10);
    QElapsedTimer since;
    since.start();
    Usage first, last, peak;
    bool warm = false;
    QEventLoop loop;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        const Usage u = usageNow(since);
        if (!warm && u.seconds * 1000 >= warmUpMs) {
            warm = true;
            first = peak = u;
        }
        if (warm) {
            peak.rssKiB = std::max(peak.rssKiB, u.rssKiB);
            last = u;
        }
        if (since.elapsed() >= runMs)
            loop.quit();
    });
    sample.start(1000);
    QTimer report;
    QObject::connect(&report, &QTimer::timeout, [&] {
        out() << "  " << qRound(last.seconds) << " s: RSS " << last.rssKiB << " KiB, CPU "
              << QString::number(last.cpu, 'f', 2) << " s, lines written " << logging.written
              << Qt::endl;
    });
    report.start(60000);
    loop.exec();
    const bool receiverRan = gps.state() == QProcess::Running;
    endReceiver();

    const double span = last.seconds - first.seconds;
    const double cpuShare = span > 0 ? 100.0 * (last.cpu - first.cpu) / span : 0;
    out() << minutes << " min with the receiver sending 10 sentences/s at 38,400 baud into a "
          << "pseudo-terminal, the watch page shown, auto log on (auto log lines written: "
          << logging.written << ")" << (receiverRan ? "" : "; THE RECEIVER STOPPED") << Qt::endl;
    out() << "memory (RSS): " << first.rssKiB << " KiB after " << warmUpMs / 1000 << " s warm-up, "
          << last.rssKiB << " KiB at the end, peak " << peak.rssKiB << " KiB: growth "
          << (last.rssKiB - first.rssKiB) << " KiB" << Qt::endl;
    out() << "CPU while idle: " << QString::number(last.cpu - first.cpu, 'f', 2) << " s in "
          << QString::number(span, 'f', 0) << " s = " << QString::number(cpuShare, 'f', 2)
          << " % of one core" << Qt::endl;
    return receiverRan && logging.written > 0 ? 0 : 1;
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
    if (args.contains(QStringLiteral("--receiver")))
        return receiver();
    if (args.contains(QStringLiteral("--steady")))
        return steady(intArgument(args, QStringLiteral("--minutes"), 5), args.first());
    if (args.contains(QStringLiteral("--child")))
        return child(args.value(args.indexOf(QStringLiteral("--child")) + 1));
    if (args.contains(QStringLiteral("--kill")))
        return killTest(intArgument(args, QStringLiteral("--runs"), 20), args.first());
    return benchmark(intArgument(args, QStringLiteral("--fixes"), 20));
}
