/*
 * Unit tests for the scheduled maintenance rules: interval type codes, the next due hours and
 * date, how due an item is and whether it alerts, lead times, and the days left at a running pace.
 * Two helpers build the HoursNow and SchedItem values the rows feed in. The next and due slots are
 * data-driven, each reading the table its _data companion declares. A fixed Today keeps every date
 * result the same from run to run.
 */
#include "maint/SchedRules.h"

#include <QTest>

using namespace hb;

namespace {

// The reference day for every due computation; the due rows give their dates as offsets from it.
const QDate Today(2026, 6, 10);

// Fills the five machine hour slots, the last always 0. twoEngines is set only when engine2 > 0,
// so in "starboard of a single engine" a STBD ENGINE item due at 500 is overdue on the first
// engine's 500 hours.
HoursNow hours(double engine1, double engine2 = 0, double gen1 = 0, double gen2 = 0)
{
    HoursNow h;
    h.hours = {engine1, engine2, gen1, gen2, 0.0};
    h.twoEngines = engine2 > 0;
    return h;
}

// Description is always OIL CHANGE and the hour interval defaults to 100; lead hours and days keep
// their SchedItem defaults.
SchedItem item(const char* component, IntervalType type, std::optional<int> nextHours,
               std::optional<QDate> nextDate, int hourInterval = 100)
{
    SchedItem i;
    i.description = QStringLiteral("OIL CHANGE");
    i.component = QString::fromLatin1(component);
    i.type = type;
    i.hourInterval = hourInterval;
    i.nextHours = nextHours;
    i.nextDate = nextDate;
    return i;
}

} // namespace

// Registering both structs lets QTest carry them as typed columns in due_data.
Q_DECLARE_METATYPE(hb::SchedItem)
Q_DECLARE_METATYPE(hb::HoursNow)

class SchedRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each listed type survives a trip through its code; parsing also accepts a lowercase code
    // with spaces around it, and a null string gives no type.
    void codes()
    {
        for (const IntervalTypeInfo& t : intervalTypes())
            QCOMPARE(intervalTypeFromCode(intervalCode(t.type)), t.type);
        QCOMPARE(intervalTypeFromCode(QStringLiteral(" b ")), IntervalType::Both);
        QCOMPARE(intervalTypeFromCode(QString()), std::nullopt);
    }

    // Each row gives the interval type, current hours, both intervals, the start date and the
    // expected result; e.g. "days": 1 March plus 180 calendar days is 28 August 2026.
    void next_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("hourInterval");
        QTest::addColumn<int>("dayInterval");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("hours");     // -1: none
        QTest::addColumn<QDate>("date");    // invalid: none
        QTest::addColumn<bool>("computed"); // false: the zero message
        // The enum values are stored as ints so they fit the int column and are cast back in
        // next().
        const int h = int(IntervalType::Hours), d = int(IntervalType::Days),
                  b = int(IntervalType::Both);
        const QDate march1(2026, 3, 1);
        QTest::newRow("hours") << h << 480 << 100 << 0 << march1 << 580 << QDate() << true;
        QTest::newRow("hours, completed at 585")
            << h << 585 << 100 << 0 << march1 << 685 << QDate() << true;
        QTest::newRow("a new engine at 0 hours")
            << h << 0 << 50 << 0 << march1 << 50 << QDate() << true;
        // A zero interval for the chosen type gives no result even when the other interval is set,
        // which the page reports with its zero message.
        QTest::newRow("no hour interval")
            << h << 480 << 0 << 30 << march1 << -1 << QDate() << false;
        QTest::newRow("days") << d << 0 << 0 << 180 << march1 << -1 << QDate(2026, 8, 28) << true;
        QTest::newRow("no day interval")
            << d << 480 << 100 << 0 << march1 << -1 << QDate() << false;
        // Dates move by plain day counts: 29 Feb 2028 + 365 is 28 Feb 2029, and 31 Jan 2026 + 30
        // is 2 March, since February 2026 has 28 days.
        QTest::newRow("29 February plus a year")
            << d << 0 << 0 << 365 << QDate(2028, 2, 29) << -1 << QDate(2029, 2, 28) << true;
        QTest::newRow("month end")
            << d << 0 << 0 << 30 << QDate(2026, 1, 31) << -1 << QDate(2026, 3, 2) << true;
        // Both adds each interval: 900 + 250 = 1150 hours and 1 March 2026 + 365 = 1 March 2027; a
        // zero day interval cancels the whole result.
        QTest::newRow("both") << b << 900 << 250 << 365 << march1 << 1150 << QDate(2027, 3, 1)
                              << true;
        QTest::newRow("both without days")
            << b << 900 << 250 << 0 << march1 << -1 << QDate() << false;
    }

    void next()
    {
        QFETCH(int, type);
        QFETCH(int, current);
        QFETCH(int, hourInterval);
        QFETCH(int, dayInterval);
        QFETCH(QDate, from);
        QFETCH(int, hours);
        QFETCH(QDate, date);
        QFETCH(bool, computed);
        const std::optional<NextDue> n =
            nextDue(IntervalType(type), current, hourInterval, dayInterval, from);
        // computed says whether nextDue returned anything; the values are checked only when it
        // did.
        QCOMPARE(n.has_value(), computed);
        if (!n)
            return;
        QCOMPARE(n->hours.value_or(-1), hours);
        QCOMPARE(n->date.value_or(QDate()), date);
    }

    // Each row gives the item, the hours now, the expected level and whether it alerts by hours
    // and by date. The rows show Soon at 15 hours short but not 21, and at 5 days but not 7, while
    // a date alert needs two days or less.
    void due_data()
    {
        QTest::addColumn<SchedItem>("item");
        QTest::addColumn<HoursNow>("now");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("byHours");
        QTest::addColumn<bool>("byDate");
        const int none = int(DueLevel::None), soon = int(DueLevel::Soon),
                  over = int(DueLevel::Overdue);
        const auto H = IntervalType::Hours, D = IntervalType::Days, B = IntervalType::Both;
        QTest::newRow("engine 15 hours short")
            << item("MAIN ENGINE", H, 1000, {}) << hours(985) << soon << false << false;
        QTest::newRow("engine 21 hours short")
            << item("MAIN ENGINE", H, 1000, {}) << hours(979) << none << false << false;
        QTest::newRow("engine at its hours")
            << item("MAIN ENGINE", H, 1000, {}) << hours(1000) << over << true << false;
        QTest::newRow("second engine's own hours")
            << item("STBD ENGINE", H, 500, {}) << hours(600, 450) << none << false << false;
        QTest::newRow("starboard of a single engine")
            << item("STBD ENGINE", H, 500, {}) << hours(500) << over << true << false;
        // Generator set 2 at 299.6 hours already counts as reaching its 300.
        QTest::newRow("generator set 2") << item("GENERATOR TWO", H, 300, {})
                                         << hours(0, 0, 900, 299.6) << over << true << false;
        QTest::newRow("negative interval never due")
            << item("MAIN ENGINE", H, 100, {}, -1) << hours(985) << none << false << false;
        // A negative interval suppresses alerts by date too, though the item is still shown
        // overdue on its due day.
        QTest::newRow("negative interval never alerts by date")
            << item("HULL", D, {}, Today, -1) << hours(0) << over << false << false;
        QTest::newRow("no machine's hours")
            << item("WATER PUMP", H, 10, {}) << hours(985) << none << false << false;
        QTest::newRow("due in 5 days")
            << item("HULL", D, {}, Today.addDays(5)) << hours(0) << soon << false << false;
        QTest::newRow("due in 7 days")
            << item("HULL", D, {}, Today.addDays(7)) << hours(0) << none << false << false;
        QTest::newRow("due in 3 days, not yet alerted")
            << item("HULL", D, {}, Today.addDays(3)) << hours(0) << soon << false << false;
        QTest::newRow("due the day after tomorrow")
            << item("HULL", D, {}, Today.addDays(2)) << hours(0) << soon << false << true;
        QTest::newRow("due today")
            << item("HULL", D, {}, Today) << hours(0) << over << false << true;
        QTest::newRow("no date is never due")
            << item("HULL", D, {}, std::nullopt) << hours(0) << none << false << false;
        // The level is the worse of the hours and date levels, each alert flag judged on its own.
        QTest::newRow("both: overdue by date, hours near")
            << item("MAIN ENGINE", B, 1000, Today.addDays(-1)) << hours(990) << over << false
            << true;
        QTest::newRow("both: due by hours, not by date")
            << item("MAIN ENGINE", B, 1000, Today.addDays(60)) << hours(1001) << over << true
            << false;
        QTest::newRow("both, generator: two alerts")
            << item("GENERATOR ONE", B, 300, Today) << hours(0, 0, 300) << over << true << true;
        // A days item ignores its next hours even when the engine is past them.
        QTest::newRow("days item ignores hours") << item("MAIN ENGINE", D, 10, Today.addDays(60))
                                                 << hours(985) << none << false << false;
    }

    void due()
    {
        QFETCH(SchedItem, item);
        QFETCH(HoursNow, now);
        QFETCH(int, level);
        QFETCH(bool, byHours);
        QFETCH(bool, byDate);
        const ItemDue d = itemDue(item, now, Today);
        QCOMPARE(int(d.level()), level);
        QCOMPARE(d.alertByHours, byHours);
        QCOMPARE(d.alertByDate, byDate);
    }

    void leadTimes()
    {
        SchedItem i = item("MAIN ENGINE", IntervalType::Both, 1000, Today.addDays(10));
        QCOMPARE(itemDue(i, hours(950), Today).level(), DueLevel::None);
        i.leadHours = 50;
        // With the defaults, 50 hours short and 10 days out is not due; leadHours 50 makes the
        // hours Soon, and leadDays 14 makes the date Soon at 10 days.
        QCOMPARE(itemDue(i, hours(950), Today).byHours, DueLevel::Soon);
        i.leadDays = 14;
        QCOMPARE(itemDue(i, hours(0), Today).byDate, DueLevel::Soon);
    }

    void pace()
    {
        // (1000 - 950) / 2.0 = 25 days; 0.5 hours left still gives 1 day; none once the hours are
        // reached or the pace is 0.
        QCOMPARE(daysAtPace(1000, 950, 2.0), 25);
        QCOMPARE(daysAtPace(1000, 999.5, 2.0), 1);
        QCOMPARE(daysAtPace(1000, 1000, 2.0), std::nullopt);
        QCOMPARE(daysAtPace(1000, 950, 0), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(SchedRulesTest)
#include "tst_sched_rules.moc"
