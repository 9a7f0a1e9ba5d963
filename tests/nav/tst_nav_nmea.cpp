/*
 * Tests the NMEA decoder, the packet framer and the fix plausibility check. The decode rows pass a
 * list of framed packets, a name, an hour offset and a date string to nmea::decode, then compare
 * the whole log line and each position field. The framing rows feed a byte stream to nmea::Framer
 * in one piece and again one byte at a time, and check both the packets and the accepted and
 * rejected counts. corruptedRecording damages a real recording, and fixChecks runs one FixCheck
 * through a sequence of fixes whose verdicts depend on the fixes before them.
 */
#include "nav/FixCheck.h"
#include "nav/Nmea.h"
#include "nav/NmeaFramer.h"

#include "TestSupport.h"

#include <QFile>
#include <QTimeZone>

#include <clocale>

using namespace hb;

namespace {

// "$<body>*hh\r\n" with the body's checksum.
QByteArray summed(const QByteArray& body)
{
    // The checksum is the XOR of every byte between '$' and '*'. For "GPDBT,2" the running XOR
    // ends at 0x5B, which is the "5b" the lower-case hex framing row uses.
    unsigned char sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    // QByteArray::number gives no leading zero, so a sum of 0x0B comes out as "b". rightJustified
    // pads it to "0b" and toUpper makes it "0B", so the result always has exactly two digits.
    return '$' + body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// Passed as the date to decode; every expected log line starts with it after the name.
const QString Today = QStringLiteral("6/15/2026");

// Ends in '*' with no checksum digits, the form in which the framer hands packets on, as the
// framing rows show.
const char* const Gga = "$GPGGA,143512.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*";
const char* const Rmc = "$GPRMC,143512.00,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*";

// The decoder never looks at the first and the last packet of a burst, so the sentences under
// test go between two packets it must skip.
QStringList burst(std::initializer_list<const char*> sentences)
{
    // The GSA and GSV packets fill the two places the decoder skips. Without them, as in the
    // "sentences only first and last" row, nothing is decoded.
    QStringList packets{QStringLiteral("$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*")};
    for (const char* s : sentences)
        packets << QString::fromUtf8(s);
    packets << QStringLiteral("$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*");
    return packets;
}

QString text(const std::optional<QString>& value)
{
    return value.value_or(QStringLiteral("<none>"));
}

} // namespace

class NmeaTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<QStringList>("packets");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("line"); // after "Skipper: 6/15/2026, "
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QString>("crsLatt"); // "<none>": not produced
        QTest::addColumn<QString>("crsLong");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("time");

        const QString none = QStringLiteral("<none>");
        auto row = [&](const char* name, const QStringList& packets, int offset, const char* line,
                       bool found, double lat, double lon, const char* crsLatt, const char* crsLong,
                       const char* speed, const char* course, const char* time) {
            // A nullptr column means the field must stay unset.
            auto orNone = [&](const char* s) { return s ? QString::fromLatin1(s) : none; };
            QTest::newRow(name) << packets << offset << QString::fromLatin1(line) << found << lat
                                << lon << orNone(crsLatt) << orNone(crsLong) << orNone(speed)
                                << orNone(course) << orNone(time);
        };

        // 4807.038 is 48° 7.038', so 48 + 7.038/60 = 48.1173; 01131.000 gives 11 + 31/60 =
        // 11.5167. The log prints minutes to two places ("07.04"), speed 022.4 as "22.4 K" and
        // course 084.4 as "084 T".
        row("worked example", burst({Gga, Rmc}), 0,
            "14:35 UTC, Position= 48 07.04 N 011 31.00 E, SOG=22.4 K, CMG=084 T", true, 48.1173,
            11.5167, "48 07.04 N", "011 31.00 E", "22.4 K", "084 T", "14:35");
        // With an offset, the time is shifted and marked LOC instead of UTC, and the line gains a
        // leading space: 14:35 - 5 h = 09:35.
        row("worked example, offset -5", burst({Gga, Rmc}), -5,
            " 09:35 LOC, Position= 48 07.04 N 011 31.00 E, SOG=22.4 K, CMG=084 T", true, 48.1173,
            11.5167, "48 07.04 N", "011 31.00 E", "22.4 K", "084 T", "09:35");
        // The hour wraps forward past midnight: 23:59 + 3 = 02:59. A time of four digits, without
        // seconds, is accepted.
        row("hour 23, offset +3", burst({"$GPGGA,2359,4807.038,N,01131.000,E,1,*"}), 3,
            " 02:59 LOC, Position= 48 07.04 N 011 31.00 E", true, 48.1173, 11.5167, "48 07.04 N",
            "011 31.00 E", nullptr, nullptr, "02:59");
        // The hour wraps backward: 01:02 - 5 = 20:02.
        row("hour 01, offset -5", burst({"$GPGGA,010203,4807.038,N,01131.000,E,1,*"}), -5,
            " 20:02 LOC, Position= 48 07.04 N 011 31.00 E", true, 48.1173, 11.5167, "48 07.04 N",
            "011 31.00 E", nullptr, nullptr, "20:02");
        row("sentences only first and last",
            QStringList{QString::fromLatin1(Gga), QString::fromLatin1(Rmc)}, 0, "", false, 0, 0,
            nullptr, nullptr, nullptr, nullptr, nullptr);
        // The first GGA gives the time but no position, and the complete GGA after it adds no
        // position either.
        row("first of two GGA decides", burst({"$GPGGA,143512,,,,,0,00,,,M,,M,,*", Gga}), 0,
            "14:35 UTC, ", false, 0, 0, nullptr, nullptr, nullptr, nullptr, "14:35");
        // An RMC with status V still supplies the position, but its time 10:10 does not replace
        // the GGA's. A speed of 0.0 prints as "00.0 K" and the empty course gives no CMG.
        row("GGA without fix, RMC position",
            burst({"$GPGGA,143512.00,,,,,0,00,,,M,,M,,*", "$GPRMC,101010,V,4807.038,N,01131.000,E,"
                                                          "0.0,,230394,,*"}),
            0, "14:35 UTC, Position= 48 07.04 N 011 31.00 E, SOG=00.0 K", true, 48.1173, 11.5167,
            "48 07.04 N", "011 31.00 E", "00.0 K", nullptr, "14:35");
        // The talker letters are not checked: GN and II sentences decode, and DBT feet print as
        // "40.2Feet".
        row("any talker", burst({"$GNGGA,143512,4807.038,N,01131.000,E,1,*", "$IIDBT,40.2,f,*"}), 0,
            "14:35 UTC, Position= 48 07.04 N 011 31.00 E, Depth: 40.2Feet", true, 48.1173, 11.5167,
            "48 07.04 N", "011 31.00 E", nullptr, nullptr, "14:35");
        // 33 + 52.128/60 = 33.8688, negated for S; 151 + 12.558/60 = 151.2093, negated for W.
        row("south and west are negative", burst({"$GPGGA,0000,3352.128,S,15112.558,W,1,*"}), 0,
            "00:00 UTC, Position= 33 52.13 S 151 12.56 W", true, -33.8688, -151.2093, "33 52.13 S",
            "151 12.56 W", nullptr, nullptr, "00:00");
        // 59.996' rounds to 60.00 at two places, so the printed degree goes up to 48 00.00. The
        // stored value stays 47 + 59.996/60 = 47.99993.
        row("minutes round up into the degree", burst({"$GPGGA,1200,4759.996,N,17959.999,W,1,*"}),
            0, "12:00 UTC, Position= 48 00.00 N 180 00.00 W", true, 47.99993, -179.99998,
            "48 00.00 N", "180 00.00 W", nullptr, nullptr, "12:00");
        // 90° 0.06' is past the pole, so nothing of the position is written.
        row("latitude over 90", burst({"$GPGGA,1200,9000.060,N,01131.000,E,1,*"}), 0, "12:00 UTC, ",
            false, 0, 0, nullptr, nullptr, nullptr, nullptr, "12:00");
        // The latitude is valid and already written when the longitude, 180° 0.6', fails. crsLatt
        // is set and crsLong is not, and no position is found.
        row("longitude over 180", burst({"$GPGGA,1200,4807.038,N,18000.600,E,1,*"}), 0,
            "12:00 UTC, Position= 48 07.04 N ", false, 0, 0, "48 07.04 N", nullptr, nullptr,
            nullptr, "12:00");
        // Sixty minutes are out of range, as are three latitude degree digits in the next row.
        row("sixty minutes", burst({"$GPGGA,1200,4860.000,N,01131.000,E,1,*"}), 0, "12:00 UTC, ",
            false, 0, 0, nullptr, nullptr, nullptr, nullptr, "12:00");
        row("three-digit latitude degrees", burst({"$GPGGA,1200,12345.67,N,01131.000,E,1,*"}), 0,
            "12:00 UTC, ", false, 0, 0, nullptr, nullptr, nullptr, nullptr, "12:00");
        // A lower-case hemisphere stops the GGA's position after its first number. The RMC then
        // writes a complete Position, so the line holds both.
        row("lower-case hemisphere, then RMC",
            burst({"$GPGGA,143512,4807.038,n,01131.000,e,1,*", Rmc}), 0,
            "14:35 UTC, Position= 48 07.04 Position= 48 07.04 N 011 31.00 E, SOG=22.4 K, CMG=084 T",
            true, 48.1173, 11.5167, "48 07.04 N", "011 31.00 E", "22.4 K", "084 T", "14:35");
        // The hemisphere field runs into the '*', is not taken, and the longitude stays
        // unfinished.
        row("field before * is unusable", burst({"$GPGGA,143512,4807.038,N,01131.000,E*"}), 0,
            "14:35 UTC, Position= 48 07.04 N 011 31.00 ", false, 0, 0, "48 07.04 N", nullptr,
            nullptr, nullptr, "14:35");
        // 24:60 is not a time, so the line's time comes from the RMC while the position still
        // comes from the GGA.
        row("bad GGA time, RMC gives it", burst({"$GPGGA,2460,4807.038,N,01131.000,E,1,*", Rmc}), 0,
            "14:35 UTC, Position= 48 07.04 N 011 31.00 E, SOG=22.4 K, CMG=084 T", true, 48.1173,
            11.5167, "48 07.04 N", "011 31.00 E", "22.4 K", "084 T", "14:35");
        // Arabic-Indic digits in the time make the whole GGA unusable, leaving an empty line.
        row("non-ASCII digits are not digits",
            burst({"$GPGGA,1435\u0662\u0662,4807.038,N,01131.000,E,1,*"}), 0, "", false, 0, 0,
            nullptr, nullptr, nullptr, nullptr, nullptr);
        // The position and the line's time come from the GLL; the RMC adds only speed and course.
        // entryTime takes the RMC's 14:35, though the line keeps 22:54.
        row("GLL and RMC, time written once",
            burst({"$GPGLL,4916.45,N,12311.12,W,225444,A,*", Rmc}), 0,
            "22:54 UTC, Position= 49 16.45 N 123 11.12 W, SOG=22.4 K, CMG=084 T", true, 49.27417,
            -123.18533, "49 16.45 N", "123 11.12 W", "22.4 K", "084 T", "14:35");
        row("GLL after GGA time only",
            burst({"$GPGGA,225444,,,,,0,*", "$GPGLL,4916.45,N,12311.12,W,225444,A,*"}), 0,
            "22:54 UTC, Position= 49 16.45 N 123 11.12 W", true, 49.27417, -123.18533, "49 16.45 N",
            "123 11.12 W", nullptr, nullptr, "22:54");
        // Without a status field, the time is the last field before '*' and the GLL is not used.
        row("GLL time as last field", burst({"$GPGLL,4916.45,N,12311.12,W,225444*"}), 0, "", false,
            0, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
        row("RMC empty speed, course kept",
            burst({"$GPRMC,143512,A,4807.038,N,01131.000,E,,084.4,230394,,*"}), 0,
            "14:35 UTC, Position= 48 07.04 N 011 31.00 E, CMG=084 T", true, 48.1173, 11.5167,
            "48 07.04 N", "011 31.00 E", nullptr, "084 T", "14:35");
        // The RMC's course "x" is unusable, so the VTG's true course 054.7 fills it, rounded to
        // "055 T".
        row("VTG fills in what RMC lacked",
            burst({"$GPRMC,143512,A,4807.038,N,01131.000,E,5.5,x,230394,,*",
                   "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A*"}),
            0, "14:35 UTC, Position= 48 07.04 N 011 31.00 E, SOG=05.5 K, CMG=055 T", true, 48.1173,
            11.5167, "48 07.04 N", "011 31.00 E", "05.5 K", "055 T", "14:35");
        // With the true course empty, the magnetic 034.4 is used and marked "M".
        row("VTG magnetic course", burst({Gga, "$GPVTG,,T,034.4,M,005.5,N,010.2,K*"}), 0,
            "14:35 UTC, Position= 48 07.04 N 011 31.00 E, SOG=05.5 K, CMG=034 M", true, 48.1173,
            11.5167, "48 07.04 N", "011 31.00 E", "05.5 K", "034 M", "14:35");
        row("VTG ignored after full RMC", burst({Gga, Rmc, "$GPVTG,1,T,2,M,3,N,4,K*"}), 0,
            "14:35 UTC, Position= 48 07.04 N 011 31.00 E, SOG=22.4 K, CMG=084 T", true, 48.1173,
            11.5167, "48 07.04 N", "011 31.00 E", "22.4 K", "084 T", "14:35");
        // An active RMB writes cross-track, waypoint IDs, position, range and bearing, in that
        // order, before the depth.
        row("RMB active, DBT",
            burst({Gga, "$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V*",
                   "$SDDBT,12.3,f,3.7,M,2.0,F*"}),
            0,
            "14:35 UTC, Position= 48 07.04 N 011 31.00 E, CTX=0.66L, LastWP_ID=003, "
            "NextWP_ID=004 Next WP Position= 49 17.24 N 123 09.57 W, Next WP Range=001.3, "
            "Next WP Bearing=052.5, Depth: 12.3Feet",
            true, 48.1173, 11.5167, "48 07.04 N", "011 31.00 E", nullptr, nullptr, "14:35");
        row("RMB void", burst({Gga, "$GPRMB,V,0.66,L,003,004,4917.24,N,12309.57,W,1,2,3,V*"}), 0,
            "14:35 UTC, Position= 48 07.04 N 011 31.00 E", true, 48.1173, 11.5167, "48 07.04 N",
            "011 31.00 E", nullptr, nullptr, "14:35");
        // RMB and DBT add nothing until a position has been found.
        row("RMB and DBT need a position",
            burst({"$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,1,2,3,V*", "$SDDBT,12.3,f,*"}), 0,
            "", false, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
        // Proprietary and AIS packets, empty strings, lone markers and a bare "$GPGGA" add nothing
        // around the one good GGA.
        row("hostile packets ignored",
            burst({"$PGRME,15.0,M,45.0,M,25.0,M*", "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*",
                   "", "$", "*", Gga, "$GPGGA"}),
            0, "14:35 UTC, Position= 48 07.04 N 011 31.00 E", true, 48.1173, 11.5167, "48 07.04 N",
            "011 31.00 E", nullptr, nullptr, "14:35");
    }

    void decode()
    {
        QFETCH(QStringList, packets);
        QFETCH(int, offset);
        QFETCH(QString, line);
        QFETCH(bool, found);
        QFETCH(double, lat);
        QFETCH(double, lon);

        const nmea::DecodeResult r =
            nmea::decode(packets, QStringLiteral("Skipper"), offset, Today);
        // The whole line is compared, so the order, spacing and rounding of every field count.
        QCOMPARE(r.logLine, QStringLiteral("Skipper: 6/15/2026, ") + line);
        QCOMPARE(r.positionFound, found);
        if (found) {
            // Compared within 1e-4 degrees, since the expected values are rounded to four or five
            // places.
            QVERIFY2(std::abs(r.latitude - lat) < 1e-4, qPrintable(QString::number(r.latitude)));
            QVERIFY2(std::abs(r.longitude - lon) < 1e-4, qPrintable(QString::number(r.longitude)));
        }
        QTEST(text(r.crsLatt), "crsLatt");
        QTEST(text(r.crsLong), "crsLong");
        QTEST(text(r.boatSpd), "speed");
        QTEST(text(r.boatCourse), "course");
        // entryTime is compared to the minute.
        QTEST(r.entryTime ? r.entryTime->toString(QStringLiteral("HH:mm"))
                          : QStringLiteral("<none>"),
              "time");
    }

    // Numbers in sentences always use "." whatever the process locale says.
    void decodeUnderGermanLocale()
    {
        // Both the C and Qt locales are saved so they can be put back.
        const QByteArray oldC = std::setlocale(LC_ALL, nullptr);
        const QLocale oldQt;
        std::setlocale(LC_ALL, "de_DE.UTF-8"); // may be missing; the Qt default still counts
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const nmea::DecodeResult r = nmea::decode(
            burst({"$GPGLL,4916.45,N,12311.12,W,225444,A,*",
                   "$GPRMC,225444,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E*"}),
            QStringLiteral("GPS"), 0, Today);
        // Restored before any check, because a failing QVERIFY returns at once and would leave the
        // German locale behind for the tests after it.
        std::setlocale(LC_ALL, oldC.constData());
        QLocale::setDefault(oldQt);

        QVERIFY(r.positionFound);
        // Compared exactly: the decoded degree must be the same double as 49 + 16.45/60.
        QCOMPARE(r.latitude, 49 + 16.45 / 60);
        QCOMPARE(r.longitude, -(123 + 11.12 / 60));
        // RMC speed 000.5 prints as "00.5 K" and course 054.7 rounds to "055 T".
        QCOMPARE(r.logLine, QStringLiteral("GPS: 6/15/2026, 22:54 UTC, Position= 49 16.45 N 123 "
                                           "11.12 W, SOG=00.5 K, CMG=055 T"));
    }

    void framing_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QStringList>("packets");
        QTest::addColumn<int>("rejected");

        // "$GPTXT," is 7 characters, plus 112 x's and the '*', giving 120, the longest packet that
        // passes.
        const QByteArray long120 = "$GPTXT," + QByteArray(112, 'x') + '*';
        QTest::newRow("garbage between, checksums checked")
            << QByteArray("noise" + summed("GPGGA,1,2") + "\xff\xfe junk*" + summed("GPRMC,3"))
            << QStringList{"$GPGGA,1,2*", "$GPRMC,3*"} << 0;
        // A checksum that does not match is the one drop counted as rejected; the next packet
        // still passes.
        QTest::newRow("a wrong checksum drops the packet")
            << QByteArray("$GPGGA,1,2*4F\r\n" + summed("GPRMC,3")) << QStringList{"$GPRMC,3*"} << 1;
        QTest::newRow("lower-case hex")
            << QByteArray("$GPDBT,2*5b\r\n") << QStringList{"$GPDBT,2*"} << 0;
        // A '$' right after a '*' begins the next packet.
        QTest::newRow("no checksum is accepted")
            << QByteArray("$GPRMC,3*\r\n$GPDBT,1*$GPDBT,2*\r\n")
            << QStringList{"$GPRMC,3*", "$GPDBT,1*", "$GPDBT,2*"} << 0;
        QTest::newRow("half a checksum is rejected")
            << QByteArray("$GPRMC,3*0\r\n$GPDBT,1*\r\n") << QStringList{"$GPDBT,1*"} << 1;
        QTest::newRow("$ restarts the packet")
            << QByteArray("$GPGGA,143512,48$GPRMC,1*\r\n") << QStringList{"$GPRMC,1*"} << 0;
        QTest::newRow("120 characters pass")
            << QByteArray(long120 + "\r\n") << QStringList{QString::fromLatin1(long120)} << 0;
        // One more character makes 121. The packet and its tail up to the next '$' vanish without
        // counting as rejected.
        QTest::newRow("121 characters dropped with their tail")
            << QByteArray("$GPTXT,y" + QByteArray(112, 'x') + "*tail*$GPDBT,1*\r\n")
            << QStringList{"$GPDBT,1*"} << 0;
        // The explicit length 22 keeps the embedded NUL and the bytes after it in the array.
        QTest::newRow("NUL inside drops the packet")
            << QByteArray("$GPGGA,1\0,2*$GPDBT,1*\r", 22) << QStringList{"$GPDBT,1*"} << 0;
        // After the line end, "2*" is loose text and is skipped.
        QTest::newRow("a line end ends a sentence without a star")
            << QByteArray("$GPGLL,1\r\n2*$GPDBT,1*\r") << QStringList{"$GPGLL,1*", "$GPDBT,1*"}
            << 0;
        QTest::newRow("NUL outside is ignored")
            << QByteArray("\0\0$GPDBT,1*\0", 12) << QStringList{"$GPDBT,1*"} << 0;
        QTest::newRow("no star: a sentence without checksum")
            << QByteArray("$GPGGA,1,2\r\n") << QStringList{"$GPGGA,1,2*"} << 0;
        QTest::newRow("AIS and other starts ignored")
            << QByteArray("!AIVDM,1,1,,A,13u?etP,0*5C\r\n$PGRME,1*\r\n") << QStringList{"$PGRME,1*"}
            << 0;
    }

    void framing()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QStringList, packets);
        QFETCH(int, rejected);

        // received must equal accepted plus rejected, so packets dropped for length or NUL count
        // in neither.
        nmea::Framer whole;
        QCOMPARE(whole.feed(stream), packets);
        QCOMPARE(whole.counts().accepted, quint64(packets.size()));
        QCOMPARE(whole.counts().rejected, quint64(rejected));
        QCOMPARE(whole.counts().received, quint64(packets.size() + rejected));

        // The same packets when the bytes trickle in one at a time.
        nmea::Framer trickle;
        QStringList got;
        for (char c : stream)
            got << trickle.feed(QByteArrayView(&c, 1));
        QCOMPARE(got, packets);

        // Without checks every packet passes at its "*", and a sentence without one is dropped.
        nmea::Framer unchecked(false);
        // A packet missing from the stream as written ended at a line end and had its '*' added by
        // the framer. The unchecked framer drops those but passes rejected ones. In the line-end
        // row, 2 + 0 - 1 = 1 packet remains.
        const qsizetype starless =
            std::count_if(packets.begin(), packets.end(),
                          [&](const QString& p) { return !stream.contains(p.toLatin1()); });
        QCOMPARE(unchecked.feed(stream).size(), packets.size() + rejected - starless);
    }

    // A real receiver's recording with characters corrupted on the wire: every corrupted
    // sentence is rejected and no position that reaches the decoder differs from the
    // recording's.
    void corruptedRecording()
    {
        // HB_NAV_DATA is the directory of the recorded data files.
        QFile file(QStringLiteral(HB_NAV_DATA "/passage-38400.nmea"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray clean = file.readAll();
        nmea::Framer reference;
        const QStringList original = reference.feed(clean);
        // The recording must be clean and long enough for five damaged sentences to be a small
        // part of it.
        QVERIFY(reference.counts().rejected == 0 && original.size() >= 100);

        QByteArray corrupted = clean;
        int damaged = 0;
        for (qsizetype at = 0; damaged < 5;) {
            // Searching from at + 1 moves past the previous hit, so each GGA is damaged once.
            at = corrupted.indexOf("GGA,", at + 1);
            if (at < 0)
                break;
            // A latitude digit changed (3301.5000 becomes 3901.5000): hundreds of miles away.
            const qsizetype digit = corrupted.indexOf(',', at + 4) + 2;
            // The comma after "GGA," ends the time field. Two bytes on is the second latitude
            // digit, and a '9' becomes '8', so the byte always changes and its checksum always
            // fails.
            corrupted[digit] = corrupted[digit] == '9' ? '8' : '9';
            ++damaged;
        }
        QCOMPARE(damaged, 5);
        nmea::Framer framer;
        const QStringList passed = framer.feed(corrupted);
        // Each damaged sentence must be caught by its checksum, and no other packet may be lost.
        QCOMPARE(framer.counts().rejected, quint64(5));
        QCOMPARE(passed.size(), original.size() - 5);
        // Every packet that passed must appear in the clean recording.
        for (const QString& packet : passed)
            QVERIFY2(original.contains(packet), qPrintable(packet));
    }

    // A fix is used only when its receiver calls it valid, it is not at 0° 0°, and it is not
    // farther from the last fix used than 60 knots make in the time between.
    void fixChecks()
    {
        using V = nmea::FixCheck::Verdict;
        auto fix = [](const char* sentence) {
            // The sentence sits between two GPTXT packets that decode skips.
            return nmea::decode({"$GPTXT,1*", QString::fromLatin1(sentence), "$GPTXT,2*"}, "GPS", 0,
                                "6/15/2026");
        };
        // The check gets its clock from the minutes in each case, not from the sentence's own
        // time.
        const QDateTime t0(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC);
        struct Case
        {
            const char* sentence;
            int minutes;
            V verdict;
        };
        const Case cases[] = {
            {"$GPGGA,120000,4807.000,N,01131.000,E,1,08,0.9,5,M,,M,,*", 0, V::Use},
            {"$GPGGA,120100,4807.000,N,01131.000,E,0,00,,,M,,M,,*", 1, V::Void},
            {"$GPRMC,120100,V,4807.000,N,01131.000,E,0.0,0.0,150626,,*", 1, V::Void},
            {"$GPGLL,4807.000,N,01131.000,E,120100,V*", 1, V::Void},
            {"$GPGGA,120100,0000.000,N,00000.000,E,1,08,0.9,5,M,,M,,*", 1, V::NoPosition},
            // 6 NM in 10 minutes is 36 knots; 60 NM in 10 minutes is not sailed.
            {"$GPRMC,121000,A,4813.000,N,01131.000,E,6.0,0.0,150626,,*", 10, V::Use},
            {"$GPRMC,122000,A,4913.000,N,01131.000,E,6.0,0.0,150626,,*", 20, V::Jump},
            {"$GPRMC,122100,A,4814.000,N,01131.000,E,6.0,0.0,150626,,*", 21, V::Use},
            // A jump seen three times in a row is believed.
            {"$GPRMC,123000,A,5014.000,N,01131.000,E,6.0,0.0,150626,,*", 30, V::Jump},
            {"$GPRMC,123100,A,5014.000,N,01131.000,E,6.0,0.0,150626,,*", 31, V::Jump},
            {"$GPRMC,123200,A,5014.000,N,01131.000,E,6.0,0.0,150626,,*", 32, V::Use},
            // Scattered far-off fixes are never believed.
            {"$GPRMC,124000,A,4014.000,N,01131.000,E,6.0,0.0,150626,,*", 40, V::Jump},
            {"$GPRMC,124100,A,6014.000,N,01131.000,E,6.0,0.0,150626,,*", 41, V::Jump},
            {"$GPRMC,124200,A,3014.000,N,01131.000,E,6.0,0.0,150626,,*", 42, V::Jump},
            {"$GPRMC,124300,A,5015.000,N,01131.000,E,6.0,0.0,150626,,*", 43, V::Use},
        };
        // One FixCheck runs through all cases in order, keeping the last fix used and the run of
        // jumps. Reordering the cases changes the verdicts; for example, 5015 N is used at minute
        // 43 only because 5014 N was accepted at minute 32.
        nmea::FixCheck check;
        for (const Case& c : cases)
            QVERIFY2(check.check(fix(c.sentence), t0.addSecs(c.minutes * 60)) == c.verdict,
                     c.sentence);
    }

    void framingReset()
    {
        nmea::Framer f;
        QVERIFY(f.feed("$GPGGA,1,").isEmpty());
        // reset() drops the unfinished "$GPGGA,1,", so the "2*" after it is loose text rather than
        // the end of that packet.
        f.reset();
        QCOMPARE(f.feed("2*$GPDBT,1*\r\n"), QStringList{"$GPDBT,1*"});
    }
};

HB_TEST_MAIN(NmeaTest)
#include "tst_nav_nmea.moc"
