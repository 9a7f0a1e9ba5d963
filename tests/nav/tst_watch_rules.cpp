/*
 * Checks the rules behind a watch-log entry and the distance-run bookkeeping. It covers how a
 * field's leading number is read, which filled fields reach the one-line entry, the clamps on the
 * log interval and run hours, the text form of stored numbers, and the trip and distance-made-good
 * legs and schedule kept in an ini file. Each Settings gives a test its own empty ini file in a
 * temporary directory. The trip and schedule tests build their state through successive calls on
 * that file, so the order of their steps is part of what they check.
 */
#include "TestSupport.h"

#include "common/Formats.h"
#include "nav/DistanceRun.h"
#include "nav/WatchEntry.h"
#include "settings/IniFile.h"

#include <QTemporaryDir>

using namespace hb;
namespace dist = hb::distance;

// Registers WatchFields with the meta-type system so whole field sets can be a QTest data column
// in entryLine_data.
Q_DECLARE_METATYPE(hb::WatchFields)

namespace {

// The fields as a new watch page shows them, with a name.
WatchFields startingFields()
{
    WatchFields f;
    f.name = QStringLiteral("Ann");
    f.latitude = QStringLiteral("00 00.0 N");
    f.longitude = QStringLiteral("000 00.0 W");
    f.speed = QStringLiteral("00.0 Kts");
    f.course = QStringLiteral("000 M");
    // Every value here is the page's untouched placeholder, and entryLine_data expects each
    // placeholder to leave its part out of the line. Each row then changes only the fields it is
    // about.
    f.windSpeed = f.windSpeed2 = f.waveHeight = f.waveHeight2 = QStringLiteral("00");
    f.windDirection = f.waveDirection = QStringLiteral("N");
    f.clouds = f.humidity = QStringLiteral("000 %");
    f.barometer = QStringLiteral("0000 hg");
    return f;
}

// Members are built in declaration order, so dir exists before ini takes a path inside it. They
// are destroyed in reverse, so ini goes before the directory is removed.
struct Settings
{
    QTemporaryDir dir;
    IniFile ini{dir.filePath(QStringLiteral("Helmbk.ini"))};
};

} // namespace

class WatchRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        // The number is read from the start of the text up to the first character that cannot
        // extend it. A text with no leading digit, such as "N" or an empty one, gives 0.
        QTest::newRow("unit after") << "12.5 Kts" << 12.5;
        QTest::newRow("zeros") << "000 M" << 0.0;
        QTest::newRow("letter") << "N" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // Reading stops at the second point, so "1.2.3" gives 1.2 rather than failing.
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("barometer") << "1013 mb" << 1013.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(hb::leadingNumber(text), number);
    }

    void entryLine_data()
    {
        QTest::addColumn<WatchFields>("fields");
        QTest::addColumn<QString>("line");
        // The head is name, date, time and "LOC". entryLine passes this same date and time, so
        // every expected line starts with it.
        const QString head = QStringLiteral("Ann: 6/15/2026, 14:05 LOC");

        WatchFields f = startingFields();
        QTest::newRow("nothing filled") << f << head;

        f = startingFields();
        f.barometer = QStringLiteral("1013 mb");
        QTest::newRow("barometer only") << f << head + ", Barometer: 1013 mb";

        f = startingFields();
        f.windDirection = QStringLiteral("NE");
        // A direction with a wind speed still at "00" adds no Wind part: the speed decides whether
        // the wind was filled.
        QTest::newRow("wind 00 with a direction") << f << head;

        f = startingFields();
        f.windSpeed = QStringLiteral("10");
        f.windSpeed2 = QStringLiteral("15");
        f.windDirection = QStringLiteral("SW");
        f.waveHeight = QStringLiteral("03");
        f.waveDirection = QStringLiteral("W");
        // Two wind speeds are joined with "to". With waveHeight2 left at "00", the sea shows the
        // single height "03".
        QTest::newRow("wind range, single sea") << f << head + ", Wind= 10 to 15 SW, Sea= 03 W";

        f = startingFields();
        f.conditions = QStringLiteral("Sunny");
        // "Sunny" is written as "Sunny-Clear" and takes no cloud percent, unlike the cloudy rows
        // below.
        QTest::newRow("sunny") << f << head + ", Cond- Sunny-Clear";

        f = startingFields();
        f.conditions = QStringLiteral("Cloudy");
        f.clouds = QStringLiteral("080 %");
        QTest::newRow("cloudy adds percent") << f << head + ", Cond- Cloudy 080 %";

        f = startingFields();
        f.conditions = QStringLiteral("Prtly Cldy");
        f.clouds = QStringLiteral("040 %");
        // The short choice "Prtly Cldy" is spelled out in the line, and the cloud percent follows
        // it.
        QTest::newRow("partly cloudy") << f << head + ", Cond- Partly Cloudy 040 %";

        f = startingFields();
        f.latitude = QStringLiteral("00 30.0 S");
        // The latitude differs from the placeholder only in its minutes and hemisphere, and that
        // is enough to write the whole position, longitude placeholder included.
        QTest::newRow("near the equator keeps its position")
            << f << head + ", Position= 00 30.0 S, 000 00.0 W";

        f = startingFields();
        f.speed = QStringLiteral("06.5 Kts");
        // A speed other than the placeholder adds both SOG and CMG. The course is written even at
        // "000 M", since due north is a real course.
        QTest::newRow("heading north") << f << head + ", SOG=06.5 Kts, CMG=000 M";

        // 80 characters glued, 81 on a new line.
        f = startingFields();
        // The head here is 25 characters, so the notes are 55 x's and head plus notes is exactly
        // 80. The notes are glued on with no separator.
        f.notes = QString(80 - head.size(), u'x');
        QTest::newRow("comment fits 80") << f << head + f.notes;
        f.notes += u'x';
        // One character more, 81 in all, puts the notes on a new line after CR LF.
        QTest::newRow("comment makes 81") << f << head + "\r\n" + f.notes;

        f = startingFields();
        // Bare LF and bare CR inside the notes each come out as CR LF.
        f.notes = QStringLiteral("Reefed.\nShook it out.\rSecond reef");
        QTest::newRow("comment lines end CR LF")
            << f << head + "Reefed.\r\nShook it out.\r\nSecond reef";
    }
    void entryLine()
    {
        QFETCH(WatchFields, fields);
        QFETCH(QString, line);
        QCOMPARE(watchEntryLine(fields, QStringLiteral("6/15/2026"), QStringLiteral("14:05")),
                 line);
    }

    void bounds()
    {
        bool changed = false;
        // The log interval is clamped to 30..240. Here 20 becomes 30 and 300 becomes 240, and
        // changed reports the clamp.
        QCOMPARE(boundedLogInterval(20, &changed), 30);
        QVERIFY(changed);
        QCOMPARE(boundedLogInterval(300, &changed), 240);
        // An in-range 60 comes back as is and sets changed back to false after the earlier true,
        // so the flag is written on every call.
        QCOMPARE(boundedLogInterval(60, &changed), 60);
        QVERIFY(!changed);
        // Run hours are clamped to 1..48, so 60 gives 48 and 0 gives 1.
        QCOMPARE(boundedDistRunHours(60, &changed), 48);
        QCOMPARE(boundedDistRunHours(0, &changed), 1);
    }

    void storedNumbers()
    {
        // The long value keeps 15 significant digits: -0.123456789012345678 rounds to
        // -0.123456789012346.
        QCOMPARE(dist::numberText(0.5), QStringLiteral("0.5"));
        QCOMPARE(dist::numberText(-0.123456789012345678), QStringLiteral("-0.123456789012346"));
        QCOMPARE(dist::readNumber(QStringLiteral("-0.5")), std::optional<double>(-0.5));
        // readNumber refuses non-finite texts, empty and blank texts and letters alike. A stored
        // NaN or INF therefore reads as missing.
        for (const char* bad : {"NaN", "INF", "-INF", "", " ", "abc"})
            QVERIFY2(!dist::readNumber(QString::fromLatin1(bad)), bad);
        // The expected texts group thousands and round to at most two decimals while keeping at
        // least one: 2.456 gives "2.46" and 0.004 gives "0.0".
        QCOMPARE(dist::milesText(1234.5), QStringLiteral("1,234.5"));
        QCOMPARE(dist::milesText(0.004), QStringLiteral("0.0"));
        QCOMPARE(dist::milesText(2.456), QStringLiteral("2.46"));
    }

    void tripDistance()
    {
        Settings s;
        const dist::Position a{-33.5, 151.0}; // south: a real start, not a missing one
        // One arc-minute of latitude is one nautical mile, so b lies 1 NM north of a.
        const dist::Position b{-33.5 + 1.0 / 60, 151.0};
        // The first fix only stores the start and returns no total.
        QVERIFY(!dist::tripDistanceStep(s.ini, a, false)); // the first fix starts the chain
        // Each later fix adds its leg to the running total: a to b is 1.0 NM.
        const auto total = dist::tripDistanceStep(s.ini, b, false);
        QVERIFY(total);
        QVERIFY(qAbs(*total - 1.0) < 0.01);
        const auto again = dist::tripDistanceStep(s.ini, a, false);
        // Back from b to a gives about 2.0 in total. The tolerance doubles because two legs each
        // carry the rounding.
        QVERIFY(qAbs(*again - 2.0) < 0.02);
        // A reset: the fix writes no total; the next leg counts from it.
        QVERIFY(!dist::tripDistanceStep(s.ini, b, true));
        QCOMPARE(s.ini.peek(dist::TripSection, QStringLiteral("Distance")), QStringLiteral("0"));
        QVERIFY(qAbs(*dist::tripDistanceStep(s.ini, a, false) - 1.0) < 0.01);
        // A stored start that is not a number reads as missing, never as NaN in a line.
        s.ini.IniWrite(dist::TripSection, QStringLiteral("StartLat"), QStringLiteral("NaN"));
        // With the start latitude unreadable, the step starts a new chain instead of returning a
        // total.
        QVERIFY(!dist::tripDistanceStep(s.ini, a, false));
        // Across the date line the leg is the short way round.
        QVERIFY(!dist::tripDistanceStep(s.ini, {0, 179.99}, true));
        // At the equator, 179.99 to -179.99 is 0.02 degrees, or 1.2 NM, so anything under 1.3
        // proves the short way was taken.
        QVERIFY(*dist::tripDistanceStep(s.ini, {0, -179.99}, false) < 1.3);
    }

    void schedule_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("hours");
        QTest::addColumn<QDateTime>("end");
        const QDate d(2026, 6, 15);
        // The end is start plus hours, cut to the whole hour. 10:15 plus 24 h gives 10:15 the next
        // day, which becomes 10:00. 20:40 plus 30 h gives 02:40 two days on, which becomes 02:00.
        QTest::newRow("24 h from 10:15")
            << QDateTime(d, QTime(10, 15)) << 24 << QDateTime(d.addDays(1), QTime(10, 0));
        QTest::newRow("30 h from 20:40")
            << QDateTime(d, QTime(20, 40)) << 30 << QDateTime(d.addDays(2), QTime(2, 0));
    }
    void schedule()
    {
        QFETCH(QDateTime, start);
        QFETCH(int, hours);
        QFETCH(QDateTime, end);
        Settings s;
        const Formats formats{QLocale(QLocale::English, QLocale::UnitedStates)};
        dist::startPeriod(s.ini, start, hours, {10, 10});
        QCOMPARE(dist::scheduledEnd(s.ini, formats), std::optional<QDateTime>(end));
        // The stored Time is the end's hour with minutes fixed at 00.
        QCOMPARE(s.ini.peek(dist::RunSection, QStringLiteral("Time")),
                 end.time().toString(QStringLiteral("HH:00")));
        // isDue compares the whole date and time: one minute before the end is not due, and the
        // end itself is.
        QVERIFY(!dist::isDue(s.ini, formats, end.addSecs(-60)));
        QVERIFY(dist::isDue(s.ini, formats, end));
        // Overdue by days, and at an hour earlier than the scheduled one: due at once.
        QVERIFY(dist::isDue(s.ini, formats, QDateTime(end.date().addDays(2), QTime(0, 30))));
    }

    void scheduleTexts()
    {
        Settings s;
        const Formats us{QLocale(QLocale::English, QLocale::UnitedStates)};
        const Formats de{QLocale(QLocale::German, QLocale::Germany)};
        // With nothing stored, there is no scheduled end.
        QVERIFY(!dist::scheduledEnd(s.ini, us));
        s.ini.IniWrite(dist::RunSection, QStringLiteral("NextDate"), QStringLiteral(" "));
        s.ini.IniWrite(dist::RunSection, QStringLiteral("Time"), QStringLiteral(" "));
        // Entries holding only a blank also read as no end.
        QVERIFY(!dist::scheduledEnd(s.ini, us));
        // An older file's short date is still read; what is written survives a change of
        // the desktop's date format.
        s.ini.IniWrite(dist::RunSection, QStringLiteral("NextDate"), QStringLiteral("6/16/2026"));
        s.ini.IniWrite(dist::RunSection, QStringLiteral("Time"), QStringLiteral("10:00"));
        QCOMPARE(dist::scheduledEnd(s.ini, us),
                 std::optional<QDateTime>(QDateTime(QDate(2026, 6, 16), QTime(10, 0))));
        // After startPeriod rewrites the schedule, German and US formats read the same end. The
        // written date therefore does not depend on the locale.
        dist::startPeriod(s.ini, QDateTime(QDate(2026, 6, 15), QTime(10, 15)), 24, {1, 1});
        QCOMPARE(dist::scheduledEnd(s.ini, de), dist::scheduledEnd(s.ini, us));
        // The date text is shown in the format passed in, here US M/d/yyyy.
        QCOMPARE(dist::scheduledDateText(s.ini, us), QStringLiteral("6/16/2026"));
        QCOMPARE(dist::settingsMessage(s.ini, us),
                 QStringLiteral("Distance Run or DMG is currently OFF.  The next DMG calculation "
                                "will be performed at 6/16/2026 at 10:00 hours.  If this date and "
                                "time are in the past, DMG will be calculated when Distance Run "
                                "is activated!"));
    }

    void distanceMadeGood()
    {
        Settings s;
        const Formats formats{QLocale(QLocale::English, QLocale::UnitedStates)};
        const QDateTime start(QDate(2026, 6, 15), QTime(10, 15));
        const QDateTime now(QDate(2026, 6, 16), QTime(10, 20));
        // No period started yet: a new one starts and nothing is written.
        QVERIFY(!dist::distanceMadeGood(s.ini, formats, start, 24, {-10, -20}, "Ann"));
        // A day and five minutes later, one arc-minute further north: the line reports 1.0 NM and
        // names the period's start.
        const auto line =
            dist::distanceMadeGood(s.ini, formats, now, 24, {-10 + 1.0 / 60, -20}, "Ann");
        QCOMPARE(line, std::optional<QString>(QStringLiteral(
                           "Ann: 6/16/2026, Distance Made Good in 24 hours since 6/15/2026 at "
                           "10:15 is: 1.0 NM")));
        // Writing the line also starts the next period from now: 10:20 on 6/16 plus 24 h, cut to
        // the hour, is 10:00 on 6/17.
        QCOMPARE(dist::scheduledEnd(s.ini, formats),
                 std::optional<QDateTime>(QDateTime(QDate(2026, 6, 17), QTime(10, 0))));
    }
};

HB_TEST_MAIN(WatchRulesTest)
#include "tst_watch_rules.moc"
