/*
 * Checks the sun calculations against known cases. isNightAt is run over a table of UTC times and
 * positions: both sides of a London summer sunrise and sunset, midnight sun and polar night at
 * Tromsø, a southern summer noon, and a point near the date line. sunElevation is checked once, at
 * London's solar noon on the longest day.
 */
#include "nav/SunPosition.h"

#include <QTest>

using namespace hb::nav;

class SunTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nightOrDay_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<bool>("night");
        // Every time is built in UTC, so the table gives the same results whatever the machine's
        // own zone.
        const auto utc = [](int y, int mo, int d, int h, int mi) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
        };
        // London's sun rises at about 03:43 and sets at about 20:21 UTC on 21 June.
        QTest::newRow("London before sunrise") << utc(2026, 6, 21, 3, 30) << 51.5 << -0.13 << true;
        QTest::newRow("London after sunrise") << utc(2026, 6, 21, 4, 0) << 51.5 << -0.13 << false;
        QTest::newRow("London before sunset") << utc(2026, 6, 21, 20, 10) << 51.5 << -0.13 << false;
        QTest::newRow("London after sunset") << utc(2026, 6, 21, 20, 35) << 51.5 << -0.13 << true;
        QTest::newRow("midnight sun at Tromsø")
            << utc(2026, 6, 21, 0, 0) << 69.65 << 18.96 << false;
        QTest::newRow("polar night at Tromsø")
            << utc(2026, 12, 21, 11, 0) << 69.65 << 18.96 << true;
        QTest::newRow("Sydney's summer noon")
            << utc(2026, 12, 21, 2, 0) << -33.87 << 151.21 << false;
        // At 178° E local solar time runs about 11 h 52 min (178 / 15 hours) ahead of UTC, so
        // 12:00 UTC is near 23:52 there: night.
        QTest::newRow("across the date line") << utc(2026, 3, 20, 12, 0) << -17.7 << 178.0 << true;
    }

    void nightOrDay()
    {
        QFETCH(QDateTime, when);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(bool, night);
        QCOMPARE(isNightAt(when, lat, lon), night);
    }

    // The sun's height at London's solar noon on the longest day: 90 - 51.5 + 23.44 degrees.
    void noonElevation()
    {
        const double e =
            sunElevation(QDateTime(QDate(2026, 6, 21), QTime(12, 2), Qt::UTC), 51.5, -0.13);
        // The tolerance of 0.3 degrees covers the difference between the simple noon formula above
        // and the computed position.
        QVERIFY2(qAbs(e - 61.94) < 0.3, qPrintable(QString::number(e)));
    }
};

QTEST_GUILESS_MAIN(SunTest)
#include "tst_sun.moc"
