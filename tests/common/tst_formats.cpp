/*
 * Checks number, date, short-date and money formatting against fixed texts. Number rows pass a
 * value and a pattern built from #, 0, comma and point through a US English Formats, so groups use
 * a comma and decimals a point; the locale test switches to German to show the separators follow
 * the locale. In the date patterns mm is the month and nn the minutes. Money is counted in whole
 * units of one ten-thousandth, so parsing, rounding and sums stay exact.
 */
#include "common/Formats.h"
#include "common/Money.h"

#include "TestSupport.h"

using namespace hb;

class FormatsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // Each row gives a name, a value, a pattern and the text that pattern must produce.
        auto row = [](const char* name, double v, const char* p, const char* e) {
            QTest::newRow(name) << v << QString::fromLatin1(p) << QString::fromLatin1(e);
        };
        row("money grouping", 1234567.891, "#,##0.00", "1,234,567.89");
        row("money zero", 0, "#,##0.00", "0.00");
        row("money negative", -12.5, "#,##0.00", "-12.50");
        // Halves round up, so 2.345 gives 2.35 rather than 2.34.
        row("money half up", 2.345, "#,##0.00", "2.35");
        // A value that rounds to zero loses its sign: -0.001 gives 0.00, not -0.00.
        row("money tiny negative", -0.001, "#,##0.00", "0.00");
        row("two decimals", 3.14159, "#0.00", "3.14");
        // 00.00 pads the whole part to two digits, and 59.996 rounds up to 60.00 with nothing
        // clipped.
        row("minutes padded", 7.038, "00.00", "07.04");
        row("minutes carry", 59.996, "00.00", "60.00");
        row("speed", 22.4, "00.0", "22.4");
        row("speed padded", 5.25, "00.0", "05.3");
        row("course", 84.4, "000", "084");
        row("course zero", 0, "000", "000");
        // In 0.0# the first decimal always shows and the second only when it isn't zero: 12.5,
        // 1,234.57 and 3.0.
        row("distance optional decimal", 12.5, "###,##0.0#", "12.5");
        row("distance two decimals", 1234.567, "###,##0.0#", "1,234.57");
        row("distance whole", 3, "###,##0.0#", "3.0");
        row("hours optional", 1234.5, "#,###.##", "1,234.5");
        row("hours whole", 12, "#,###.##", "12");
        // With no 0 before the point the whole part can vanish, so 0.25 gives .25, yet a value of
        // 0 still gives 0.
        row("hours fraction only", 0.25, "#,###.##", ".25");
        row("hours zero", 0, "#,###.##", "0");
        row("six digit hours", 123456.789, "###,###.##", "123,456.79");
        row("amount", 12345.6, "##,###.00", "12,345.60");
        row("amount below one", 0.5, "##,###.00", ".50");
        row("rate", 7.5, "###.00", "7.50");
        row("total", 0.004, "###,##0.00", "0.00");
        // Rounding can carry into a new digit and a new group: 999.995 gives 1,000.00.
        row("carry into new digit", 999.995, "#,##0.00", "1,000.00");
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        // Each row gets a fresh US English Formats, so every expected text uses comma groups and a
        // point.
        QCOMPARE(Formats(QLocale(QLocale::English, QLocale::UnitedStates)).number(value, pattern),
                 expected);
    }

    void localeSeparators()
    {
        const Formats german(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(german.number(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1.234,50"));
        // The free formatNumber, which takes no Formats, still gives comma grouping and point
        // decimals, while the German instance swaps them.
        QCOMPARE(formatNumber(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    }

    void datesAndTimes_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        const QDateTime afternoon(QDate(2026, 3, 7), QTime(14, 5, 9));
        const QDateTime midnight(QDate(2026, 12, 31), QTime(0, 30));
        // HH is the 24-hour clock and hh with am/pm the 12-hour one, so 14:05 is 02:05 pm and
        // 00:30 is 12:30 am.
        QTest::newRow("HH:nn") << afternoon << "HH:nn"
                               << "14:05";
        QTest::newRow("hh:nn am/pm afternoon") << afternoon << "hh:nn am/pm"
                                               << "02:05 pm";
        QTest::newRow("hh:nn am/pm after midnight") << midnight << "hh:nn am/pm"
                                                    << "12:30 am";
        // mm is the month here, 03 for March, and mmddyyyy runs the parts together with no
        // separators.
        QTest::newRow("mm/dd/yyyy") << afternoon << "mm/dd/yyyy"
                                    << "03/07/2026";
        QTest::newRow("mmddyyyy") << midnight << "mmddyyyy"
                                  << "12312026";
    }
    void datesAndTimes()
    {
        QFETCH(QDateTime, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(Formats().dateTime(value, pattern), expected);
    }

    void shortDateAndCurrency()
    {
        const Formats us(QLocale(QLocale::English, QLocale::UnitedStates));
        // US short dates put the month first and drop leading zeros, German ones put the day first
        // and pad it, and both parse back to the same date.
        QCOMPARE(us.shortDate(QDate(2026, 3, 7)), QStringLiteral("3/7/2026"));
        QCOMPARE(us.parseShortDate(QStringLiteral("3/7/2026")), QDate(2026, 3, 7));
        QCOMPARE(us.money(1234.5), QStringLiteral("$1,234.50"));
        const Formats german(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(german.shortDate(QDate(2026, 3, 7)), QStringLiteral("07/03/2026"));
        QCOMPARE(german.parseShortDate(QStringLiteral("07/03/2026")), QDate(2026, 3, 7));
        // An invalid date formats as empty text.
        QCOMPARE(us.shortDate(QDate()), QString());
    }

    void money()
    {
        // A unit is one ten-thousandth, so 12.35 is 123500 units and 12.345 is 123450.
        QCOMPARE(Money::fromDouble(12.35).units(), 123500);
        QCOMPARE(Money::fromDouble(12.345).units(), 123450);
        // -0.00005 is half a unit and rounds away from zero to -1.
        QCOMPARE(Money::fromDouble(-0.00005).units(), -1);
        QCOMPARE(Money::parse(QStringLiteral("12.35"))->units(), 123500);
        QCOMPARE(Money::parse(QStringLiteral("-0.0001"))->toString(), QStringLiteral("-0.0001"));
        // More than four decimals, a comma as the decimal mark and empty text all fail to parse.
        QVERIFY(!Money::parse(QStringLiteral("1.23456")));
        QVERIFY(!Money::parse(QStringLiteral("12,35")));
        QVERIFY(!Money::parse(QStringLiteral("")));
        // toString drops trailing zeros, so 30000 units is written as 3.
        QCOMPARE(Money::fromUnits(30000).toString(), QStringLiteral("3"));
        // Written out for spreadsheets: two decimals, four where the amount has them.
        QCOMPARE(Money::fromDouble(12.5).toFixedText(), QStringLiteral("12.50"));
        QCOMPARE(Money::fromDouble(-0.1).toFixedText(), QStringLiteral("-0.10"));
        // 1234567.891 has a third decimal, so four are written: 1234567.8910.
        QCOMPARE(Money::fromDouble(1234567.891).toFixedText(), QStringLiteral("1234567.8910"));
        QCOMPARE(Money::fromUnits(1).toFixedText(), QStringLiteral("0.0001"));
        Money sum;
        // Each 0.1 is exactly 1000 units, so a thousand of them sum to exactly 100 with no drift.
        for (int i = 0; i < 1000; ++i)
            sum = sum + Money::fromDouble(0.1);
        QCOMPARE(sum, Money::fromDouble(100));
    }
};

HB_TEST_MAIN(FormatsTest)
#include "tst_formats.moc"
