#include "GpsFakes.h"
#include "PageFixture.h"

#include "logdb/RecordSet.h"
#include "nav/GpsMonitorDialog.h"
#include "nav/GpsPort.h"
#include "nav/GpsSource.h"
#include "nav/GpsSourceDialog.h"
#include "nav/TrackRecorder.h"
#include "nav/TripPage.h"
#include "nav/TripRules.h"
#include "nav/WatchPage.h"
#include "pages/LookupBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>

#include <memory>

using namespace hb;
using Answer = Messages::Answer;

namespace {

// "4807.038,N" style fields for signed decimal degrees.
QByteArray nmeaLatitude(double degrees)
{
    const double a = qAbs(degrees);
    const int d = int(a);
    return QByteArray::number(d).rightJustified(2, '0') +
           QByteArray::number((a - d) * 60, 'f', 3).rightJustified(6, '0') +
           (degrees < 0 ? ",S" : ",N");
}

QByteArray nmeaLongitude(double degrees)
{
    const double a = qAbs(degrees);
    const int d = int(a);
    return QByteArray::number(d).rightJustified(3, '0') +
           QByteArray::number((a - d) * 60, 'f', 3).rightJustified(6, '0') +
           (degrees < 0 ? ",W" : ",E");
}

QByteArray sentence(const QByteArray& body)
{
    char sum = 0;
    for (char c : body)
        sum ^= c;
    return '$' + body + '*' + QByteArray::number(uchar(sum), 16).rightJustified(2, '0').toUpper() +
           "\r\n";
}

QByteArray satellites(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += sentence("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00");
    return out;
}

// A second's worth of a receiver's output with a position.
QByteArray fixSentences(double lat, double lon, const QByteArray& utc = "101500")
{
    return sentence("GPGGA," + utc + ',' + nmeaLatitude(lat) + ',' + nmeaLongitude(lon) +
                    ",1,08,0.9,5.4,M,46.9,M,,") +
           sentence("GPRMC," + utc + ",A," + nmeaLatitude(lat) + ',' + nmeaLongitude(lon) +
                    ",005.5,084.4,150626,,,A") +
           satellites(4);
}

// Runs an event loop of its own, as a message box on screen does, until `done` or `ms` passed.
void runNestedLoop(const std::function<bool()>& done, int ms)
{
    QEventLoop loop;
    const QDeadlineTimer deadline(ms);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(10);
    loop.exec();
}

GpsSource networkSource(GpsSource::Kind kind, quint16 port)
{
    GpsSource s;
    s.kind = kind;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    return s;
}

// A trip log with three trips, the trip page showing the latest, a GPS on a pseudo-terminal
// and the watch page.
struct WatchFixture : test::PageFixture
{
    TripPage trip{context};
    test::PtyGps gps;
    GpsPort port;
    WatchPage watch{context, port};

    WatchFixture()
    {
        insertAllCruises(log, QDate(2026, 1, 1));
        for (int day = 1; day <= 3; ++day)
            log.exec(
                QStringLiteral("insert into TripLog (TripDate, StartTime, TripFrom, TripTo, "
                               "Notes, CruiseNum, Archived) values (:d, :t, 'Home', 'Away', "
                               "'', 0, False)"),
                {{QStringLiteral(":d"), QDate(2026, 6, day)}, {QStringLiteral(":t"), QTime(9, 0)}});
        // The fixed clock stands still while the tests' vessel covers miles between fixes: the
        // jump check is opened wide, except in the test about jumps.
        settings.IniWrite("GPS", "MaxFixSpeed", "1000000");
        trip.showStep();
        watch.modalOpen = [this] { return modal; };
        useDevice(gps.devicePath());
        watch.showStep();
    }
    // What "GPS Port Setup" chooses.
    void useSource(const GpsSource& source)
    {
        watch.chooseSource = [source](const GpsSource&) {
            return std::optional<GpsSource>(source);
        };
    }
    void useDevice(const QString& path)
    {
        GpsSource s;
        s.device = path;
        useSource(s);
    }
    QString latestNotes()
    {
        QSqlQuery q(log.database());
        q.exec(QStringLiteral("select Notes from TripLog order by ") + TripOrder);
        QString notes;
        while (q.next())
            notes = q.value(0).toString();
        return notes;
    }
    void openPort()
    {
        messages.expect(Answer::Yes);
        watch.GPSPort1Click();
        QVERIFY(port.isOpen());
    }
    void startAutoLog(const QString& name = QStringLiteral("Ann"))
    {
        watch.field(QStringLiteral("WatchName"))->setText(name);
        watch.autoLogBox()->setChecked(true);
    }
    // Until the work the page posted has run.
    void drain() { QTRY_VERIFY(!watch.workWaiting()); }
    // Until the capture has ended and what it gave is written.
    void idle() { QTRY_VERIFY(!watch.capturing() && !watch.workWaiting()); }
    // The auto log timer fires and the receiver answers; waits for the capture to end.
    void fix(const QByteArray& bytes)
    {
        watch.AutoLogTimerTimer();
        QVERIFY(watch.capturing());
        QVERIFY(feed(bytes));
        idle();
    }
    bool modal = false;
    // How the receiver sends: the pseudo-terminal unless a test chose another source.
    std::function<bool(const QByteArray&)> feed = [this](const QByteArray& b) {
        return gps.send(b);
    };
};

} // namespace

class WatchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void autoLogRefusals()
    {
        WatchFixture f;
        f.messages.expect(Answer::Ok, QStringLiteral("You must enter a watch standers name in the "
                                                     "\"Name\" field before using this option!"));
        f.startAutoLog(QString());
        QVERIFY(!f.watch.autoLogBox()->isChecked());
        f.messages.expect(Answer::Ok, QStringLiteral("You must setup the GPS port with the Options "
                                                     "menu before using this!"));
        f.startAutoLog();
        QVERIFY(!f.watch.autoLogBox()->isChecked());
        f.openPort();
        f.trip.query().first();
        f.messages.expect(Answer::Ok, QStringLiteral("You can only use Auto Log on the most recent "
                                                     "entry in the Trip Log!"));
        f.startAutoLog();
        QVERIFY(!f.watch.autoLogBox()->isChecked());
        QVERIFY(!f.watch.autoLogOn());
        QVERIFY(!f.watch.autoLogTimer()->isActive());
        QVERIFY(f.messages.allAnswered());

        // Back from a dialog the log is opened again and the trip page has no rows until it
        // is shown, when it shows the latest trip: that counts as the latest trip.
        f.trip.query().close();
        f.startAutoLog();
        QVERIFY(f.watch.autoLogOn());
    }

    // Switched on, the first capture comes two seconds later; the fix is written into the
    // latest trip's notes, the next capture waits the interval, and the second fix carries the
    // trip total.
    void autoLogEntries()
    {
        WatchFixture f;
        f.openPort();
        f.startAutoLog();
        QVERIFY(f.watch.autoLogOn());
        QCOMPARE(f.watch.autoLogTimer()->interval(), AutoLog::FirstFixDelayMs);
        QVERIFY(f.watch.autoLogTimer()->isActive());
        QVERIFY(f.trip.autoLogRunning());
        QCOMPARE(f.watch.busyText(), QStringLiteral("Getting GPS Data"));
        QCOMPARE(f.settings.peek("AutoLogON", "IsOn"), QStringLiteral("True"));

        // What the receiver sent before the capture is never part of a fix.
        QSignalSpy received(&f.port, &GpsPort::dataReceived);
        QVERIFY(f.gps.send(fixSentences(10, 10)));
        QVERIFY(received.wait());
        f.fix(fixSentences(-33.5, 151.25) + fixSentences(-33.5, 151.25) +
              fixSentences(-33.5, 151.25) + fixSentences(-33.5, 151.25));
        const QString first = f.latestNotes();
        QCOMPARE(first,
                 QStringLiteral("Ann: 6/15/2026, 10:15 UTC, Position= 33 30.00 S 151 15.00 E, "
                                "SOG=05.5 K, CMG=084 T"));
        QCOMPARE(f.watch.memo()->toPlainText(), first);
        QVERIFY(!f.watch.busyShown());
        QCOMPARE(f.watch.autoLogTimer()->interval(), 60 * 60000);
        QVERIFY(f.watch.autoLogTimer()->isActive());
        QVERIFY(f.watch.distRunBox()->isEnabled());

        f.fix(fixSentences(-33.5 + 1.0 / 60, 151.25).repeated(4));
        const QStringList lines = f.latestNotes().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[1].endsWith(QStringLiteral(", Trip Total Distance=1.0 NM")),
                 qPrintable(lines[1]));
    }

    // A fix far from the last, faster than a vessel sails, is noted and skipped; the auto log
    // goes on and a later fix near the last one is written.
    void jumpIsSkipped()
    {
        WatchFixture f;
        f.settings.IniWrite("GPS", "MaxFixSpeed", "60");
        f.openPort();
        f.startAutoLog();
        f.fix(fixSentences(-33.5, 151.25).repeated(4));
        f.clock.set(f.clock.now().addSecs(600));
        f.fix(fixSentences(-32.5, 151.25).repeated(4)); // 60 NM in ten minutes
        QVERIFY(f.watch.autoLogOn());
        QVERIFY(f.watch.autoLogTimer()->isActive());
        QStringList lines = f.latestNotes().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(f.watch.memo()->toPlainText().contains("32 30.00 S 151 15.00 E not used: 60.0 NM"),
                 qPrintable(f.watch.memo()->toPlainText()));
        f.clock.set(f.clock.now().addSecs(600));
        f.fix(fixSentences(-33.5 + 1.0 / 60, 151.25).repeated(4));
        lines = f.latestNotes().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[1].contains("33 29.00 S"));
    }

    void burstOfTwenty()
    {
        WatchFixture f;
        f.openPort();
        f.startAutoLog();
        f.watch.AutoLogTimerTimer();
        QVERIFY(f.gps.send(QByteArray(fixSentences(1, 1).repeated(3) + satellites(1))));
        QTRY_COMPARE(f.watch.captureList().size(), 19);
        QVERIFY(f.watch.capturing());
        QVERIFY(f.port.captureArmed());
        QVERIFY(f.gps.send(satellites(1)));
        f.idle();
        QVERIFY(!f.latestNotes().isEmpty());
    }

    // A receiver tracking several systems can send twenty satellite sentences in a row: the
    // burst goes on until a position sentence comes, and only a long run without one ends the
    // auto log.
    void satelliteSentencesOnly()
    {
        WatchFixture f;
        f.openPort();
        f.startAutoLog();
        f.fix(satellites(25) + fixSentences(5, 5));
        QVERIFY(f.latestNotes().contains(QStringLiteral("Position= 05 00.00 N")));
        QVERIFY(f.watch.autoLogOn());

        // A burst without a fix pauses the auto log: the gap is noted once in the trip and
        // the watch keeper is told once; the capture is tried again every minute.
        f.fix(satellites(nmea::MaxBurst));
        QVERIFY(f.watch.autoLogOn());
        QVERIFY(f.watch.autoLogBox()->isChecked());
        QCOMPARE(f.watch.autoLogTimer()->interval(), AutoLog::PausedRetryMs);
        QVERIFY(f.watch.memo()->toPlainText().endsWith(AutoLog::NoPositionMemo));
        QVERIFY(f.latestNotes().endsWith(QStringLiteral("Ann: 6/15/2026, no GPS fix from 14:05 "
                                                        "UTC")));
        f.fix(satellites(nmea::MaxBurst));
        QCOMPARE(f.latestNotes().count(QStringLiteral("no GPS fix")), 1);
        QCOMPARE(f.watch.memo()->toPlainText().count(AutoLog::NoPositionMemo), 1);
        QCOMPARE(f.settings.peek("AutoLogON", "IsOn"), QStringLiteral("True"));
        QVERIFY(f.trip.autoLogRunning());

        // Fixes come back: the auto log goes on by itself at its interval.
        f.fix(fixSentences(5 + 1.0 / 60, 5).repeated(4));
        QVERIFY(f.latestNotes().split("\r\n").last().contains("Position= 05 01.00 N"));
        QVERIFY(f.watch.memo()->toPlainText().contains(AutoLog::ResumedMemo));
        QCOMPARE(f.watch.autoLogTimer()->interval(), 60 * 60000);
    }

    void leavingTheLatestTripCancels()
    {
        WatchFixture f;
        f.openPort();
        f.startAutoLog();
        f.watch.AutoLogTimerTimer();
        f.trip.query().prior();
        f.messages.expect(Answer::Ok, AutoLog::CanceledMessage);
        QVERIFY(f.gps.send(fixSentences(1, 1).repeated(5)));
        QTRY_VERIFY(!f.watch.autoLogOn());
        f.drain();
        QVERIFY(f.messages.allAnswered());
        QCOMPARE(f.messages.shown().size(), size_t(2)); // the port question and this one
        QVERIFY(!f.watch.autoLogBox()->isChecked());
        QCOMPARE(f.latestNotes(), QString());
    }

    // A trip being edited is never saved by a log line: the line waits for the save.
    void lineWaitsForTheTripBeingEdited()
    {
        WatchFixture f;
        f.openPort();
        f.startAutoLog();
        f.trip.button(QStringLiteral("Edit"))->click();
        test::type(f.trip.rpmBox(), QStringLiteral("1800"));
        f.fix(fixSentences(1, 1).repeated(5));
        QCOMPARE(f.latestNotes(), QString());
        QCOMPARE(f.trip.notes().queued().size(), 1);
        f.trip.button(QStringLiteral("Save"))->click();
        QTRY_VERIFY(f.latestNotes().startsWith(QStringLiteral("Ann: ")));
        QCOMPARE(f.count("select count(*) from TripLog where EngRPM = 1800"), 1);
    }

    // Ticks and captures that come while a dialog is open wait until it closes.
    void waitsForAnOpenDialog()
    {
        WatchFixture f;
        f.openPort();
        f.startAutoLog();
        f.modal = true;
        f.watch.autoLogTimer()->setInterval(1);
        QTRY_VERIFY(f.watch.workWaiting());
        QVERIFY(!f.watch.capturing());
        f.modal = false;
        QTRY_VERIFY(f.watch.capturing());
        QVERIFY(f.gps.send(fixSentences(1, 1).repeated(3)));
        f.modal = true;
        QVERIFY(f.gps.send(fixSentences(1, 1).repeated(3)));
        QTRY_VERIFY(!f.watch.capturing());
        QVERIFY(f.watch.workWaiting());
        QCOMPARE(f.latestNotes(), QString());
        f.modal = false;
        QTRY_VERIFY(!f.latestNotes().isEmpty());
    }

    // A burst that completed while a question was open is dropped when the answer started a
    // new capture: it never reads as a fix without position.
    void staleBurstIsDropped()
    {
        WatchFixture f;
        f.openPort();
        f.startAutoLog();
        f.watch.AutoLogTimerTimer();
        f.modal = true;
        QVERIFY(f.gps.send(fixSentences(1, 1).repeated(4)));
        QTRY_VERIFY(!f.watch.capturing());
        f.messages.expect(Answer::Yes);
        f.watch.button(QStringLiteral("Trip Reset"))->click();
        QVERIFY(f.watch.capturing());
        f.modal = false;
        f.drain();
        QVERIFY(f.watch.autoLogOn());
        QVERIFY(f.watch.capturing());
        QVERIFY(f.gps.send(fixSentences(2, 1).repeated(4)));
        f.idle();
        QVERIFY(f.latestNotes().contains(QStringLiteral("Position= 02 00.00 N")));
        QVERIFY(f.watch.autoLogOn());
    }

    // Every way a capture ends either resumes the auto log or switches it off in sight.
    void capturesNeverDieSilently()
    {
        WatchFixture f;
        f.openPort();
        f.startAutoLog();
        f.watch.AutoLogTimerTimer();
        f.watch.captureTimedOut();
        f.drain();
        QVERIFY(f.watch.autoLogOn()); // paused, tried again in a minute
        QVERIFY(f.watch.memo()->toPlainText().endsWith(AutoLog::NoDataMemo));
        QVERIFY(!f.watch.busyShown());

        // The monitor takes the port over during a capture; closing it starts the capture
        // again.
        f.watch.AutoLogTimerTimer();
        f.watch.runDialog = [&](QDialog& d) {
            d.show();
            QVERIFY(!f.port.captureArmed());
            auto* monitor = qobject_cast<GpsMonitorDialog*>(&d);
            QVERIFY(monitor);
            monitor->startButton()->click();
            QVERIFY(f.port.monitorArmed());
            d.reject();
        };
        f.watch.CommData1Click();
        QVERIFY(f.watch.capturing());
        QVERIFY(f.port.captureArmed());
        QVERIFY(!f.port.monitorArmed());

        // The receiver is unplugged: the auto log goes off with a message and a reason.
        f.messages.expect(Answer::Ok);
        f.gps.hangUp();
        QTRY_VERIFY(!f.port.isOpen());
        QTRY_VERIFY(!f.watch.autoLogOn());
        QVERIFY(f.watch.memo()->toPlainText().contains(AutoLog::PortClosedMemo));
        QTRY_VERIFY(f.messages.allAnswered());
        QVERIFY(f.messages.texts().last().startsWith(QStringLiteral("The GPS stopped: ")));
        QVERIFY(!f.watch.button(QStringLiteral("Trip Reset"))->isEnabled());
    }

    void tripReset()
    {
        WatchFixture f;
        f.openPort();
        f.startAutoLog();
        f.fix(fixSentences(1, 1).repeated(4));
        f.fix(fixSentences(1 + 1.0 / 60, 1).repeated(4));
        f.messages.expect(Answer::Yes, QStringLiteral("This will reset your total trip distance.  "
                                                      "Are you sure you want to do this?"));
        f.watch.button(QStringLiteral("Trip Reset"))->click();
        QCOMPARE(f.settings.peek("TripDistance", "Distance"), QStringLiteral("0"));
        QVERIFY(f.gps.send(fixSentences(2, 1).repeated(4)));
        f.idle();
        QVERIFY(!f.latestNotes().split("\r\n").last().contains(QStringLiteral("Total")));
        f.fix(fixSentences(2 + 2.0 / 60, 1).repeated(4));
        QVERIFY(f.latestNotes().endsWith(QStringLiteral("Trip Total Distance=2.0 NM")));
    }

    // Distance run: the first fix starts a period; an overdue period is completed at once.
    void distanceRun()
    {
        WatchFixture f;
        f.openPort();
        f.startAutoLog();
        f.fix(fixSentences(-10, -20).repeated(4));
        f.watch.distRunBox()->setChecked(true);
        QCOMPARE(f.watch.busyText(), QStringLiteral("Reset Dist Run"));
        QVERIFY(f.watch.dmgTimer()->isActive());
        QVERIFY(f.gps.send(fixSentences(-10, -20).repeated(4)));
        f.idle();
        QCOMPARE(f.settings.peek("DistanceRun", "NextDate"), QStringLiteral("2026-06-16"));
        QCOMPARE(f.settings.peek("DistanceRun", "Time"), QStringLiteral("14:00"));
        const QString before = f.latestNotes();

        // The program was closed overnight; two days later the first tick completes it.
        f.clock.set(QDateTime(QDate(2026, 6, 18), QTime(9, 10)));
        f.watch.DMGTimerTimer();
        QVERIFY(f.watch.capturing());
        QVERIFY(f.gps.send(fixSentences(-10 + 3.0 / 60, -20).repeated(4)));
        f.idle();
        const QString line = f.latestNotes().mid(before.size());
        QCOMPARE(line, QStringLiteral("\r\nAnn: 6/18/2026, Distance Made Good in 67 hours since "
                                      "6/15/2026 at 14:05 is: 3.0 NM"));
        // The auto log goes on.
        QVERIFY(f.watch.autoLogTimer()->isActive());
    }

    // The date on a line is the date of the time it shows: UTC plus the offset.
    void lineDateFollowsTheOffset_data()
    {
        QTest::addColumn<QDateTime>("utc");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("start");
        const QDate d(2026, 6, 15);
        QTest::newRow("+13 after noon UTC")
            << QDateTime(d, QTime(23, 30), Qt::UTC) << 13 << "Ann: 6/16/2026,  12:30 LOC, ";
        QTest::newRow("-12 just after midnight UTC")
            << QDateTime(d, QTime(0, 30), Qt::UTC) << -12 << "Ann: 6/14/2026,  12:30 LOC, ";
        QTest::newRow("UTC at midnight")
            << QDateTime(d, QTime(0, 0), Qt::UTC) << 0 << "Ann: 6/15/2026, 00:00 UTC, ";
    }
    void lineDateFollowsTheOffset()
    {
        QFETCH(QDateTime, utc);
        QFETCH(int, offset);
        QFETCH(QString, start);
        WatchFixture f;
        f.clock.set(utc.toLocalTime());
        f.watch.offsetBox()->setValue(offset);
        f.openPort();
        f.startAutoLog();
        f.fix(fixSentences(1, 1, utc.time().toString(QStringLiteral("HHmmss")).toLatin1())
                  .repeated(4));
        QVERIFY2(f.latestNotes().startsWith(start), qPrintable(f.latestNotes()));
        // The time box shows the fix's time, and the clock leaves it in view for a while.
        const QString shown =
            QRegularExpression(QStringLiteral("(\\d\\d:\\d\\d)")).match(start).captured(1);
        QCOMPARE(f.watch.timeBox()->time().toString(QStringLiteral("HH:mm")), shown);
        f.watch.updateClock();
        QCOMPARE(f.watch.timeBox()->time().toString(QStringLiteral("HH:mm")), shown);
    }

    void manualEntry()
    {
        WatchFixture f;
        QCOMPARE(f.watch.field(QStringLiteral("WatchFrom"))->text(), QStringLiteral("Home"));
        f.watch.field(QStringLiteral("WatchName"))->setText(QStringLiteral("Bob"));
        f.watch.field(QStringLiteral("CrsBarom"))->setText(QStringLiteral("1013 mb"));
        f.watch.timeBox()->setTime(QTime(9, 41));
        f.watch.updateClock(); // a typed time stays
        f.watch.button(QStringLiteral("Add To Trip Notes"))->click();
        QCOMPARE(f.latestNotes(), QStringLiteral("Bob: 6/15/2026, 09:41 LOC, Barometer: 1013 mb"));
        f.watch.button(QStringLiteral("Add To Trip Notes"))->click();
        QCOMPARE(f.latestNotes().count(QStringLiteral("\r\nBob: ")), 1);

        f.trip.query().first();
        f.messages.expect(Answer::Ok, WatchPage::NotLatestForEntry);
        f.watch.button(QStringLiteral("Add To Trip Notes"))->click();
        QVERIFY(f.messages.allAnswered());
    }

    // The entry boxes are masked: a click chooses a part of the template and typing replaces
    // it, so what is typed is what the line says.
    void entryBoxesTakeTypingOverTheirTemplate()
    {
        WatchFixture f;
        f.watch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.watch));
        f.watch.field(QStringLiteral("WatchName"))->setText(QStringLiteral("Bob"));
        const auto typeInto = [&](const char* name, const char* text) {
            QLineEdit* e = f.watch.field(QLatin1String(name));
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(6, e->height() / 2));
            QTest::keyClicks(e, QLatin1String(text));
            return e->text();
        };
        QCOMPARE(typeInto("CrsWindSpd", "15"), QStringLiteral("15"));
        QCOMPARE(typeInto("CrsWindDir", "sw"), QStringLiteral("SW"));
        QCOMPARE(typeInto("CrsHumid", "85"), QStringLiteral("85 %"));
        QCOMPARE(typeInto("CrsLatt", "4807.04s"), QStringLiteral("48 07.04 S"));
        f.watch.button(QStringLiteral("Add To Trip Notes"))->click();
        const QString line = f.latestNotes();
        QVERIFY2(line.contains(QStringLiteral("Position= 48 07.04 S")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral(", Wind= 15 SW")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral(", Humidity: 85 %")), qPrintable(line));
    }

    // "GPS Port Setup": a port the user typed for TCP or UDP is kept through a time on a
    // serial port; the kinds' own defaults follow the kind chosen.
    void portSetupKeepsATypedPort()
    {
        GpsSource tcp = networkSource(GpsSource::Kind::Tcp, 5000);
        tcp.host = QStringLiteral("plotter.local");
        GpsSourceDialog first(tcp, {QStringLiteral("/dev/ttyUSB0")});
        first.kindButton(GpsSource::Kind::Serial)->click();
        first.deviceBox()->setCurrentText(QStringLiteral("/dev/ttyUSB0"));
        const GpsSource serial = first.source();
        QCOMPARE(serial.kind, GpsSource::Kind::Serial);
        QCOMPARE(serial.effectivePort(), 0);

        GpsSourceDialog again(serial, {QStringLiteral("/dev/ttyUSB0")});
        again.kindButton(GpsSource::Kind::Udp)->click();
        QCOMPARE(again.portBox()->value(), 5000);
        QCOMPARE(again.source().effectivePort(), 5000);

        GpsSourceDialog defaults(GpsSource{}, {});
        defaults.kindButton(GpsSource::Kind::Tcp)->click();
        QCOMPARE(defaults.portBox()->value(), int(GpsSource::NmeaPort));
        defaults.kindButton(GpsSource::Kind::Gpsd)->click();
        QCOMPARE(defaults.portBox()->value(), int(GpsSource::GpsdPort));
        defaults.kindButton(GpsSource::Kind::Serial)->click();
        QCOMPARE(defaults.source().port, 0);
    }

    // A GPS that cannot be opened is reported with the reason; nothing pretends it is open.
    void failedOpen()
    {
        WatchFixture f;
        f.watch.chooseSource = [](const GpsSource&) {
            GpsSource s;
            s.device = QStringLiteral("/dev/no-such-gps");
            return std::optional<GpsSource>(s);
        };
        f.messages.expect(Answer::Yes);
        f.messages.expect(Answer::Ok);
        f.watch.GPSPort1Click();
        QVERIFY(!f.port.isOpen());
        QVERIFY(f.messages.texts().last().contains(QStringLiteral("/dev/no-such-gps")));
        QVERIFY(!f.watch.button(QStringLiteral("Trip Reset"))->isEnabled());
        // The choice is kept for the next time, when the receiver is plugged in.
        QCOMPARE(GpsSource::read(f.settings).device, QStringLiteral("/dev/no-such-gps"));
        f.watch.chooseSource = [&](const GpsSource&) {
            GpsSource s;
            s.device = f.gps.devicePath();
            return std::optional<GpsSource>(s);
        };
        f.openPort();
        QVERIFY(f.watch.button(QStringLiteral("Trip Reset"))->isEnabled());
    }

    // A watch kept past midnight writes the new day's date.
    void entryDateFollowsMidnight()
    {
        WatchFixture f;
        f.clock.set(QDateTime(QDate(2026, 6, 15), QTime(23, 58)));
        f.watch.showStep();
        f.clock.set(QDateTime(QDate(2026, 6, 16), QTime(0, 2)));
        f.watch.updateClock();
        f.watch.field(QStringLiteral("WatchName"))->setText(QStringLiteral("Bob"));
        f.watch.button(QStringLiteral("Add To Trip Notes"))->click();
        QCOMPARE(f.latestNotes(), QStringLiteral("Bob: 6/16/2026, 00:02 LOC"));
    }

    // A message a port event brought is never shown inside the device's signal: the receiver
    // going away while it is open (its event loop running) closes the port once, and the loss
    // is told once, after it.
    void goneWhileAMessageIsOpen_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("serial receiver") << false;
        QTest::newRow("NMEA over TCP") << true;
    }
    void goneWhileAMessageIsOpen()
    {
        QFETCH(bool, tcp);
        WatchFixture f;
        test::TcpNmeaServer server;
        std::function<void()> unplug = [&] { f.gps.hangUp(); };
        if (tcp) {
            f.useSource(networkSource(GpsSource::Kind::Tcp, server.port()));
            f.feed = [&](const QByteArray& b) {
                server.send(b);
                return true;
            };
            unplug = [&] { server.dropClients(); };
        }
        f.openPort();
        QVERIFY(!tcp || server.waitForClient());
        f.startAutoLog();
        f.watch.AutoLogTimerTimer();
        f.trip.query().prior(); // the next packet cancels the auto log with a message
        size_t shownMeanwhile = 0;
        f.messages.expect(Answer::Ok, AutoLog::CanceledMessage, [&] {
            unplug();
            runNestedLoop([&] { return !f.port.isOpen(); }, 5000);
            runNestedLoop([] { return false; }, 100); // what the loss posted gets its chance
            shownMeanwhile = f.messages.shown().size();
        });
        f.messages.expect(Answer::Ok);
        QVERIFY(f.feed(fixSentences(1, 1).repeated(5)));
        QTRY_VERIFY(f.messages.allAnswered());
        f.drain();
        QCOMPARE(shownMeanwhile, size_t(2)); // the port question and the cancel
        QVERIFY(!f.port.isOpen());
        const QStringList texts = f.messages.texts();
        QCOMPARE(texts.size(), 3);
        QVERIFY2(texts[2].startsWith(QStringLiteral("The GPS stopped: ")), qPrintable(texts[2]));
        QVERIFY(!texts[2].contains(QStringLiteral("Auto Log is switched off"))); // it was already
        QVERIFY(!f.watch.autoLogOn());
    }

    // An unplugged receiver closes the port with one message and switches the auto log off;
    // plugged in and chosen again it logs, without a restart.
    void unpluggedAndChosenAgain()
    {
        WatchFixture f;
        f.openPort();
        f.startAutoLog();
        f.messages.expect(Answer::Ok);
        f.gps.hangUp();
        QTRY_VERIFY(f.messages.allAnswered());
        const QString told = f.messages.texts().last();
        QVERIFY2(told.startsWith(QStringLiteral("The GPS stopped: ")), qPrintable(told));
        QVERIFY(told.contains(QStringLiteral("\r\nAuto Log is switched off.")));
        QVERIFY(!f.watch.autoLogOn());

        test::PtyGps again;
        f.useDevice(again.devicePath());
        f.feed = [&](const QByteArray& b) { return again.send(b); };
        f.openPort();
        f.startAutoLog();
        f.fix(fixSentences(3, 3).repeated(4));
        QVERIFY(f.latestNotes().contains(QStringLiteral("Position= 03 00.00 N")));
        QCOMPARE(f.messages.shown().size(), size_t(3)); // two port questions, one loss
    }

    // What a closed port left for after a dialog is dropped when the port was chosen again
    // meanwhile (and the auto log switched on again): the new auto log goes on.
    void lossOvertakenByANewPort_data()
    {
        QTest::addColumn<bool>("switchedAgain");
        QTest::newRow("port chosen again") << false;
        QTest::newRow("port chosen again, auto log off and on") << true;
    }
    void lossOvertakenByANewPort()
    {
        QFETCH(bool, switchedAgain);
        WatchFixture f;
        f.openPort();
        f.startAutoLog();
        f.watch.AutoLogTimerTimer(); // a capture is running
        f.modal = true;
        f.gps.hangUp();
        QTRY_VERIFY(!f.port.isOpen());
        QVERIFY(f.watch.workWaiting());

        test::PtyGps again;
        f.useDevice(again.devicePath());
        f.feed = [&](const QByteArray& b) { return again.send(b); };
        f.openPort();
        if (switchedAgain) {
            f.watch.autoLogBox()->setChecked(false);
            f.startAutoLog();
        }
        f.modal = false;
        f.drain();
        QVERIFY(f.watch.autoLogOn());
        QVERIFY(f.watch.autoLogTimer()->isActive());
        QCOMPARE(f.messages.shown().size(), size_t(2)); // the two port questions
        f.fix(fixSentences(2, 2).repeated(4));
        QVERIFY(f.latestNotes().contains(QStringLiteral("Position= 02 00.00 N")));
    }

    // gpsd and a TCP feed each bring a fix into the notes; gpsd is asked for NMEA and its own
    // reports between the sentences are never read as packets.
    void networkSources_data()
    {
        QTest::addColumn<bool>("gpsd");
        QTest::newRow("NMEA over TCP") << false;
        QTest::newRow("gpsd") << true;
    }
    void networkSources()
    {
        QFETCH(bool, gpsd);
        WatchFixture f;
        auto* daemon = gpsd ? new test::FakeGpsd : nullptr;
        std::unique_ptr<test::TcpNmeaServer> server(daemon ? daemon : new test::TcpNmeaServer);
        f.useSource(
            networkSource(gpsd ? GpsSource::Kind::Gpsd : GpsSource::Kind::Tcp, server->port()));
        f.feed = [&](const QByteArray& b) {
            if (daemon)
                daemon->sendJson("{\"class\":\"TPV\",\"tag\":\"$GPGGA,999999,0100.000,N,00100.000,"
                                 "E,1*\",\"mode\":3}");
            server->send(b);
            return true;
        };
        f.openPort();
        QVERIFY(server->waitForClient());
        if (daemon) {
            QCOMPARE(daemon->watches.size(), 1);
            QVERIFY(daemon->watches[0].contains(QStringLiteral("\"nmea\":true")));
        }
        f.startAutoLog();
        f.fix(fixSentences(-12.5, -38.5).repeated(4));
        QCOMPARE(f.latestNotes(), QStringLiteral("Ann: 6/15/2026, 10:15 UTC, Position= 12 30.00 S "
                                                 "038 30.00 W, SOG=05.5 K, CMG=084 T"));
        QVERIFY(!f.watch.captureList().join(u'|').contains(QStringLiteral("999999")));
    }

    // The trip total across the date line, the equator and the prime meridian is the short
    // way round; positions of 00 and 000 degrees are written as they are.
    void passageTotals_data()
    {
        QTest::addColumn<double>("lat1");
        QTest::addColumn<double>("lon1");
        QTest::addColumn<double>("lat2");
        QTest::addColumn<double>("lon2");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("total");
        QTest::newRow("south, across the date line eastward")
            << -16.5 << 179.98 << -16.5 << -179.98 << "16 30.00 S 179 58.80 W"
            << "2.3";
        QTest::newRow("north, across the date line westward")
            << 65.0 << -179.95 << 65.0 << 179.95 << "65 00.00 N 179 57.00 E"
            << "2.54";
        QTest::newRow("across the equator and Greenwich")
            << 0.01 << -0.01 << -0.01 << 0.01 << "00 00.60 S 000 00.60 E"
            << "1.7";
    }
    void passageTotals()
    {
        QFETCH(double, lat1);
        QFETCH(double, lon1);
        QFETCH(double, lat2);
        QFETCH(double, lon2);
        QFETCH(QString, position);
        QFETCH(QString, total);
        WatchFixture f;
        f.openPort();
        f.startAutoLog();
        f.fix(fixSentences(lat1, lon1).repeated(4));
        f.fix(fixSentences(lat2, lon2).repeated(4));
        const QString last = f.latestNotes().split(QStringLiteral("\r\n")).last();
        QCOMPARE(last,
                 QStringLiteral("Ann: 6/15/2026, 10:15 UTC, Position= %1, SOG=05.5 K, CMG=084 "
                                "T, Trip Total Distance=%2 NM")
                     .arg(position, total));
    }

    // A distance-run request ends with the distance run or the capture it asked for: the next
    // fix is an auto log line, never a period started or a distance made good written late.
    void distRunRequestsEnd_data()
    {
        QTest::addColumn<bool>("due"); // a distance made good is due, else a period start
        QTest::addColumn<QString>("then");
        for (const bool due : {false, true}) {
            const char* asked = due ? "distance made good due" : "period start asked";
            for (const char* then : {"Dist. Run unticked", "auto log off and on", "no data"})
                QTest::addRow("%s, %s", asked, then) << due << QString::fromLatin1(then);
        }
    }
    void distRunRequestsEnd()
    {
        QFETCH(bool, due);
        QFETCH(QString, then);
        WatchFixture f;
        f.openPort();
        f.startAutoLog();
        f.fix(fixSentences(-10, -20).repeated(4));
        f.watch.distRunBox()->setChecked(true); // no period yet: one is started
        if (due) {
            QVERIFY(f.feed(fixSentences(-10, -20).repeated(4)));
            f.idle();
            f.clock.set(QDateTime(QDate(2026, 6, 18), QTime(9, 10)));
            f.watch.DMGTimerTimer();
        }
        QVERIFY(f.watch.capturing());
        const QString period = f.settings.peek("DistanceRun", "NextDate");

        if (then == QLatin1String("Dist. Run unticked")) {
            f.watch.distRunBox()->setChecked(false);
            QVERIFY(f.feed(fixSentences(-11, -20).repeated(4))); // the capture still running
            f.idle();
        } else {
            if (then == QLatin1String("no data")) {
                f.watch.captureTimedOut();
                f.drain();
                QVERIFY(f.watch.autoLogOn()); // paused until fixes come back
            } else {
                f.watch.autoLogBox()->setChecked(false);
                f.drain();
                QVERIFY(!f.watch.autoLogOn());
                f.startAutoLog();
            }
            f.fix(fixSentences(-11, -20).repeated(4));
        }
        const QString notes = f.latestNotes();
        QVERIFY2(notes.split(QStringLiteral("\r\n"))
                     .last()
                     .contains(QStringLiteral("Position= 11 00.00 S")),
                 qPrintable(notes));
        QVERIFY(!notes.contains(QStringLiteral("Distance Made Good")));
        QCOMPARE(f.settings.peek("DistanceRun", "NextDate"), period);
    }

    // A recorded passage (a receiver at 38,400 baud sending twenty sentences each second)
    // played into the pseudo-terminal at its pace, one capture a second, gives the lines the
    // helmbook-nmea tool gives for the file.
    void replayMatchesTheTool()
    {
        const QString file = QStringLiteral(HB_NAV_DATA "/passage-38400.nmea");
        QProcess tool;
        tool.start(QStringLiteral(HB_NMEA_TOOL),
                   {QStringLiteral("--name"), QStringLiteral("Ann"), QStringLiteral("--utc-offset"),
                    QStringLiteral("-4"), file});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        // The tool dates its lines today, the page by its clock; the page adds the trip total.
        static const QRegularExpression date(QStringLiteral("^Ann: [^,]*, "));
        static const QRegularExpression total(QStringLiteral(", Trip Total Distance=[^,]* NM$"));
        QStringList expected;
        for (const QString& out :
             QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            QVERIFY2(out.startsWith(QLatin1String("FIX ")), qPrintable(out));
            expected
                << out.section(QStringLiteral(" | "), 1).replace(date, QStringLiteral("Ann: "));
        }
        QCOMPARE(expected.size(), 5);

        WatchFixture f;
        f.watch.offsetBox()->setValue(-4);
        f.openPort();
        f.startAutoLog();
        const QList<QByteArray> lines = test::readFile(file).split('\n');
        constexpr int BytesPerTick = 96, TickMs = 25; // 38,400 baud: 3,840 bytes a second
        QElapsedTimer played;
        played.start();
        for (qsizetype second = 0; second * 20 < lines.size() - 1; ++second) {
            QTest::qWait(int(qMax<qint64>(0, second * 1000 - played.elapsed())));
            f.watch.AutoLogTimerTimer();
            QVERIFY(f.watch.capturing());
            const QByteArray bytes = lines.mid(second * 20, 20).join('\n') + '\n';
            for (qsizetype at = 0; at < bytes.size(); at += BytesPerTick) {
                QVERIFY(f.gps.send(bytes.mid(at, BytesPerTick)));
                QTest::qWait(TickMs);
            }
            f.idle();
        }
        QStringList written;
        for (QString line : f.latestNotes().split(QStringLiteral("\r\n")))
            written << line.replace(date, QStringLiteral("Ann: ")).remove(total);
        QCOMPARE(written, expected);
    }

    // The monitor counts what came in: a sentence garbled on the wire is rejected by its
    // checksum and never shown.
    void monitorCountsRejectedSentences()
    {
        test::TcpNmeaServer server;
        GpsPort port;
        QVERIFY(port.open(networkSource(GpsSource::Kind::Tcp, server.port())));
        QVERIFY(server.waitForClient());
        GpsMonitorDialog monitor(port);
        monitor.show();
        monitor.startButton()->click();
        QByteArray garbled = sentence("GPGGA,120000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,,M,,");
        garbled.replace("4807", "4907"); // a digit changed on the wire
        server.send(garbled + sentence("GPDBT,12.3,f,3.7,M,2.0,F") + garbled);
        QTRY_VERIFY(monitor.countsLabel()->text().contains("rejected (checksum): 2"));
        QVERIFY(monitor.countsLabel()->text().contains("received: 3"));
        QTRY_VERIFY(monitor.textArea()->toPlainText().contains("$GPDBT"));
        QVERIFY(!monitor.textArea()->toPlainText().contains("4907"));
        monitor.reject();
        port.close();
    }

    // A source sending far more than any receiver never holds up the window: reading is bounded
    // per turn of the event loop, the monitor shows what a person can read, and Close answers
    // at once.
    void floodingSourceKeepsTheWindowResponsive()
    {
        test::TcpNmeaServer server;
        GpsPort port;
        QVERIFY(port.open(networkSource(GpsSource::Kind::Tcp, server.port())));
        QVERIFY(server.waitForClient());
        GpsMonitorDialog monitor(port);
        monitor.show();
        monitor.startButton()->click();
        const QByteArray flood = fixSentences(10, 10).repeated(4000); // about 1 MB
        QElapsedTimer elapsed;
        elapsed.start();
        qint64 longestGap = 0, last = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, elapsed.elapsed() - last);
            last = elapsed.elapsed();
        });
        tick.start(5);
        for (int i = 0; i < 8; ++i) {
            server.send(flood);
            QTest::qWait(100);
        }
        QTest::qWait(300);
        tick.stop();
        QVERIFY2(longestGap < 250, qPrintable(QString::number(longestGap)));
        QVERIFY(monitor.textArea()->document()->blockCount() <= GpsMonitorDialog::MaxLines);
        QVERIFY(monitor.textArea()->toPlainText().contains("$GPRMC"));
        QElapsedTimer closing;
        closing.start();
        monitor.reject();
        QVERIFY(closing.elapsed() < 500);
        port.close();
    }

    void intervalsOnLeaving()
    {
        WatchFixture f;
        f.watch.logTimeBox()->setValue(20);
        f.messages.expect(Answer::Ok, QStringLiteral("You MUST enter a value between 30 and 240 "
                                                     "minutes for the Time Between Entries!"));
        f.watch.LogTimeExit();
        QCOMPARE(f.watch.logTimeBox()->value(), 30);
        f.watch.distRunHoursBox()->setValue(60);
        f.messages.expect(Answer::Ok);
        f.watch.distRunHrsExit();
        QCOMPARE(f.watch.distRunHoursBox()->value(), 48);
        QVERIFY(f.messages.allAnswered());
    }

    // While the port is open the latest trip's track gets a point for each accepted fix, with
    // its speed and course; points wait for their batch and are written when the port closes.
    // A fix implying an impossible speed is not a point.
    void trackPoints()
    {
        WatchFixture f;
        f.settings.IniWrite("GPS", "MaxFixSpeed", "60");
        f.openPort();
        TrackRecorder& recorder = f.watch.trackRecorder();
        QCOMPARE(recorder.intervalSeconds(), TrackRecorder::DefaultSeconds);
        recorder.tick();
        QVERIFY(f.gps.send(fixSentences(54.5, 10.25).repeated(4)));
        QTRY_COMPARE(recorder.pending(), 1);
        f.clock.set(f.clock.now().addSecs(60));
        recorder.tick();
        QVERIFY(f.gps.send(fixSentences(20.0, 10.25, "101600").repeated(4)));
        QTest::qWait(200);
        QCOMPARE(recorder.pending(), 1);
        QCOMPARE(f.count("select count(*) from TrackPoint"), 0);
        f.port.close();
        QCOMPARE(recorder.pending(), 0);
        const qint64 latest = *f.logs.trips().latestTrip();
        const Track track = readTrack(f.log, latest);
        QCOMPARE(track.size(), size_t(1));
        QVERIFY(qAbs(track[0].latitude - 54.5) < 1e-6);
        QCOMPARE(track[0].speedKnots, 5.5);
        QCOMPARE(track[0].courseTrue, 84.0); // whole degrees, as the watch line has it
        f.settings.IniWrite("GPS", "TrackSeconds", "1");
        QCOMPARE(recorder.intervalSeconds(), TrackRecorder::MinSeconds);
    }
};

QTEST_MAIN(WatchTest)
#include "tst_watch.moc"
