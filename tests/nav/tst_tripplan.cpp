/*
 * Checks the trip planner's rules and its page: the figures for each leg, the departure each new
 * leg is proposed from the one before, refusals that name the faulty field, fuel warnings against
 * tank capacity less reserve, and GPX route export and import. The pure functions are driven
 * through QTest data rows built with the leg helper. PlanFixture puts a TripPlanPage on a real log
 * that has a tank capacity and a destinations list. Page tests type into named fields, press the
 * page's buttons, and read the result labels and TripPlan rows, answering each expected message in
 * order. They expect a fixed "today" and "now", which come from the fixture.
 */
#include "PageFixture.h"

#include "nav/TripPlanLegs.h"
#include "nav/TripPlanPage.h"
#include "nav/TripPlanRoute.h"
#include "nav/TripPlanRules.h"
#include "pages/DateBox.h"
#include "pages/LookupBox.h"
#include "records/Gpx.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimeEdit>

using namespace hb;
using Answer = Messages::Answer;

// Registers PlanLeg with the meta-type system so QTest::addColumn and QFETCH can carry whole legs
// through data rows.
Q_DECLARE_METATYPE(hb::PlanLeg)

namespace {

// Builds a leg that passes legRefusal: the origin and destination are non-blank, and the generator
// figures and lay days default to zero, so each row only states what it tests.
PlanLeg leg(double distance, double speed, double fuelUse, const QDate& date, const QTime& time,
            double genUse = 0, double genHours = 0, double layDays = 0)
{
    PlanLeg l;
    l.origin = QStringLiteral("A");
    l.destination = QStringLiteral("B");
    l.distance = distance;
    l.speed = speed;
    l.fuelUse = fuelUse;
    l.departDate = date;
    l.departTime = time;
    l.genUse = genUse;
    l.genHours = genHours;
    l.layDays = layDays;
    return l;
}

// The planner page on a real log, with the vessel's tanks holding 100 gallons.
struct PlanFixture : test::PageFixture
{
    // Constructed with the base fixture's context before the constructor body runs, so the log
    // updates below land after the page exists; showStep then reloads the page from them.
    TripPlanPage page{context};
    PlanFixture()
    {
        // This capacity is what the page's fuel warning compares the passage's 114 against in
        // passageOnThePage.
        log.exec("update BoatInfo set FuelCap = 100");
        // The place names the Origin and Destination lookup boxes offer.
        log.exec("INSERT INTO CrsLocation (CrsLocation) VALUES ('SOLOMONS'), ('OXFORD'), "
                 "('ANNAPOLIS'), ('ST MICHAELS'), ('ROCK HALL')");
        page.showStep();
    }
    QPushButton* button(const char* name) { return page.findChild<QPushButton*>(name); }
    QLineEdit* box(const char* column) { return page.field<QLineEdit>(column); }
    // setCurrentText alone does not emit textEdited or set the modified flag, which Qt reserves
    // for user edits, so both are raised here so that the page reacts as it would to typing.
    void typePlace(const char* column, const QString& text)
    {
        auto* place = page.field<LookupBox>(column);
        QVERIFY(place);
        place->setCurrentText(text);
        place->lineEdit()->setModified(true);
        place->lineEdit()->textEdited(text);
    }
    // A leg typed as the user does: New, the destination and figures, then Save.
    void addLeg(const QString& to, const QString& distance, const QString& speed,
                const QString& fuelUse, const QString& layDays = QStringLiteral("0"),
                const QString& from = {})
    {
        button("New")->click();
        QVERIFY(page.editing());
        // An empty from keeps the origin the page proposed, which is where the previous leg ended.
        if (!from.isEmpty())
            typePlace("Origin", from);
        typePlace("Destination", to);
        test::type(box("Distance"), distance);
        test::type(box("Speed"), speed);
        test::type(box("FuelUse"), fuelUse);
        test::type(box("LayDays"), layDays);
        button("Save")->click();
        QVERIFY(!page.editing());
    }
    // Returns the whole label text, caption included, so a blank figure reads as the caption
    // alone.
    QString shown(const char* caption) { return page.result(QString::fromLatin1(caption))->text(); }
};

} // namespace

class TripPlanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void legFigures_data()
    {
        QTest::addColumn<PlanLeg>("leg");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("engineFuel");
        QTest::addColumn<double>("generatorFuel");
        QTest::addColumn<QDateTime>("arrival");
        const QDate june1(2026, 6, 1);
        // 60 nm / 6 kn = 10 h; 10 h × 3 = 30 of engine fuel; 08:00 + 10 h = 18:00.
        QTest::newRow("60 nm at 6 kn, 3 an hour") << leg(60, 6, 3, june1, QTime(8, 0)) << 10.0
                                                  << 30.0 << 0.0 << QDateTime(june1, QTime(18, 0));
        // The generator runs 4 h a day at 1.5 an hour, which is 6. With no lay days it still
        // counts one day, the day of the leg.
        QTest::newRow("generator, no lay days: one day")
            << leg(60, 6, 3, june1, QTime(8, 0), 1.5, 4, 0) << 10.0 << 30.0 << 6.0
            << QDateTime(june1, QTime(18, 0));
        // Two lay days give 2 × 6 = 12, which shows the day count is the lay days when there are
        // any.
        QTest::newRow("generator, two lay days")
            << leg(60, 6, 3, june1, QTime(8, 0), 1.5, 4, 2) << 10.0 << 30.0 << 12.0
            << QDateTime(june1, QTime(18, 0));
        // 0.5 lay days still yields 6 = one day, so a fractional day rounds up to a whole day.
        QTest::newRow("half a lay day counts as one day")
            << leg(60, 6, 3, june1, QTime(8, 0), 1.5, 4, 0.5) << 10.0 << 30.0 << 6.0
            << QDateTime(june1, QTime(18, 0));
        QTest::newRow("generator hours 0: no generator fuel")
            << leg(60, 6, 3, june1, QTime(8, 0), 1.5, 0, 2) << 10.0 << 30.0 << 0.0
            << QDateTime(june1, QTime(18, 0));
        // 42 / 7 = 6 h, so 09:30 + 6 h = 15:30; a fuel use of 0 is accepted and gives no fuel.
        QTest::newRow("under sail: no fuel use") << leg(42, 7, 0, june1, QTime(9, 30)) << 6.0 << 0.0
                                                 << 0.0 << QDateTime(june1, QTime(15, 30));
        // 500 / 6.25 = 80 h and 80 × 2 = 160. 10:00 + 80 h is three days and eight hours later, at
        // 18:00.
        QTest::newRow("multi-day passage")
            << leg(500, 6.25, 2, june1, QTime(10, 0)) << 80.0 << 160.0 << 0.0
            << QDateTime(QDate(2026, 6, 4), QTime(18, 0));
        // 36 / 6 = 6 h from 18:00 lands exactly on 00:00 and rolls the date to the next day.
        QTest::newRow("arrival at midnight") << leg(36, 6, 1, june1, QTime(18, 0)) << 6.0 << 6.0
                                             << 0.0 << QDateTime(QDate(2026, 6, 2), QTime(0, 0));
        // 10 / 7 h is about 85.7 minutes; the expected 13:26 is 86 minutes after noon, so the
        // arrival is rounded to the nearest minute, not cut down to 13:25.
        QTest::newRow("whole minutes: 10 nm at 7 kn")
            << leg(10, 7, 0, june1, QTime(12, 0)) << 10.0 / 7 << 0.0 << 0.0
            << QDateTime(june1, QTime(13, 26));
        // The expected 10:30 is departure plus exactly ten hours of wall clock, so an hour a local
        // zone may skip that night must not move the arrival.
        QTest::newRow("across the night summer time begins")
            << leg(60, 6, 0, QDate(2026, 3, 29), QTime(0, 30)) << 10.0 << 0.0 << 0.0
            << QDateTime(QDate(2026, 3, 29), QTime(10, 30));
    }
    void legFigures()
    {
        QFETCH(PlanLeg, leg);
        QFETCH(double, hours);
        QFETCH(double, engineFuel);
        QFETCH(double, generatorFuel);
        QFETCH(QDateTime, arrival);
        const std::optional<LegFigures> f = hb::legFigures(leg);
        QVERIFY(f);
        // The rows' hours and fuel are exact binary results, so exact QCOMPARE is used rather than
        // a tolerance.
        QCOMPARE(f->hours, hours);
        QCOMPARE(f->engineFuel, engineFuel);
        QCOMPARE(f->generatorFuel, generatorFuel);
        QCOMPARE(f->legFuel(), engineFuel + generatorFuel);
        // Date and time are compared apart so the check is on wall-clock values, not on the
        // instant a QDateTime compare would use.
        QCOMPARE(f->arrival.date(), arrival.date());
        QCOMPARE(f->arrival.time(), arrival.time());
    }

    void noFiguresWithoutDistanceOrSpeed()
    {
        // A zero distance, then a zero speed, each gives no figures at all rather than zero or
        // infinite hours.
        QVERIFY(!hb::legFigures(leg(0, 6, 3, QDate(2026, 6, 1), QTime(8, 0))));
        QVERIFY(!hb::legFigures(leg(60, 0, 3, QDate(2026, 6, 1), QTime(8, 0))));
    }

    void nextLegChainsFromTheArrival_data()
    {
        QTest::addColumn<PlanLeg>("last");
        QTest::addColumn<QDate>("departs");
        const QDate june1(2026, 6, 1);
        // 30 / 6 = 5 h, arriving 14:00 on day one. The next departure is the arrival day plus two
        // lay days plus one, which is day four.
        QTest::newRow("same day, 2 lay days: 4 June")
            << leg(30, 6, 3, june1, QTime(9, 0), 0, 0, 2) << QDate(2026, 6, 4);
        QTest::newRow("same day, no lay days: next day")
            << leg(30, 6, 3, june1, QTime(9, 0)) << QDate(2026, 6, 2);
        // 120 / 6 = 20 h from 18:00 arrives at 14:00 on the next day, so the next leg leaves the
        // day after that: the arrival date counts, not the departure date.
        QTest::newRow("overnight passage leaves after arriving")
            << leg(120, 6, 3, june1, QTime(18, 0)) << QDate(2026, 6, 3);
        // With 1.5 lay days the departure comes one lay day plus one after arrival, so only whole
        // lay days add to the date here.
        QTest::newRow("fractional lay days: whole days count")
            << leg(30, 6, 3, june1, QTime(9, 0), 0, 0, 1.5) << QDate(2026, 6, 3);
        // Arrives 80 h later at 18:00 on day four, and one lay day plus one more gives day six.
        QTest::newRow("three-day passage, 1 lay day")
            << leg(500, 6.25, 2, june1, QTime(10, 0), 0, 0, 1) << QDate(2026, 6, 6);
    }
    void nextLegChainsFromTheArrival()
    {
        QFETCH(PlanLeg, last);
        QFETCH(QDate, departs);
        last.leg = 3;
        last.destination = QStringLiteral("OXFORD");
        last.destinationAt = PlanPlace{38.69, -76.17};
        // The today and now passed in are far off and odd on purpose: when a last leg exists, its
        // arrival and departure time are used instead.
        const PlanLeg next = nextLeg(last, QDate(2030, 1, 1), QTime(7, 7));
        QCOMPARE(next.leg, 4);
        QCOMPARE(next.origin, QStringLiteral("OXFORD"));
        // The new leg starts at the last leg's destination position as well as its name, and the
        // destination is left for the user to fill in.
        QVERIFY(next.originAt == last.destinationAt);
        QVERIFY(next.destination.isEmpty());
        QVERIFY(!next.destinationAt);
        QCOMPARE(next.departDate, departs);
        QCOMPARE(next.departTime, last.departTime);
        QCOMPARE(next.speed, last.speed);
        QCOMPARE(next.fuelUse, last.fuelUse);
    }

    void firstLegLeavesNow()
    {
        // With no previous leg, the first leg takes the date and time given, cut to whole minutes:
        // 14:05:33 becomes 14:05.
        const PlanLeg first = nextLeg(std::nullopt, QDate(2026, 6, 15), QTime(14, 5, 33));
        QCOMPARE(first.leg, 1);
        QVERIFY(first.origin.isEmpty());
        QCOMPARE(first.departDate, QDate(2026, 6, 15));
        QCOMPARE(first.departTime, QTime(14, 5));
        QCOMPARE(first.distance, 0.0);
    }

    void refusalNamesTheField_data()
    {
        QTest::addColumn<PlanLeg>("leg");
        QTest::addColumn<QString>("field");
        // Each row changes one field of a leg that passes, so the field the refusal names is the
        // only thing that can have caused it.
        const PlanLeg good = leg(30, 6, 3, QDate(2026, 6, 1), QTime(9, 0));
        PlanLeg l = good;
        l.origin.clear();
        QTest::newRow("origin") << l << "Origin";
        l = good;
        // Spaces alone count as a missing destination.
        l.destination = QStringLiteral("  ");
        QTest::newRow("destination") << l << "Destination";
        l = good;
        l.distance = 0;
        QTest::newRow("distance") << l << "Distance";
        l = good;
        l.speed = 0;
        QTest::newRow("speed") << l << "Speed";
        l = good;
        l.layDays = -1;
        QTest::newRow("negative lay days") << l << "LayDays";
        l = good;
        // 25 generator hours is more than a day holds.
        l.genHours = 25;
        QTest::newRow("more than a day's hours") << l << "GenHours";
        l = good;
        // 1e20 / 0.0001 is 1e24 hours, far past a year under way, and the refusal names Distance.
        l.distance = 1e20;
        l.speed = 0.0001;
        QTest::newRow("more than a year under way") << l << "Distance";
        l = good;
        l.fuelUse = 0;
        // The empty field expected here means no refusal at all.
        QTest::newRow("a sailing leg is fine") << l << "";
    }
    void refusalNamesTheField()
    {
        QFETCH(PlanLeg, leg);
        QFETCH(QString, field);
        const std::optional<LegRefusal> r = legRefusal(leg);
        // A null QString and the empty "" column compare equal, so "no refusal" matches the empty
        // field.
        QCOMPARE(r ? r->field : QString(), field);
        if (r)
            QVERIFY(!r->text.isEmpty());
    }

    void fuelWarningAgainstCapacityLessReserve()
    {
        const QDate d(2026, 6, 1);
        std::vector<PlanLeg> legs{leg(60, 6, 3, d, QTime(8, 0)), leg(60, 6, 6, d, QTime(8, 0))};
        legs[1].leg = 2;
        // Leg 1 is 10 h × 3 = 30 and leg 2 is 10 h × 6 = 60, which makes 90 in total, and leg 2 is
        // the thirstiest.
        const PlanTotals t = planTotals(legs); // 30 and 60
        const Formats us(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(t.fuel, 90.0);
        QCOMPARE(t.thirstiestLeg, 2);
        // A capacity of 0 means unknown, so there is no warning.
        QVERIFY(fuelWarning(t, 0, 0, "Gal", us).isEmpty()); // capacity unknown
        // 100 less 5 leaves 95, which holds both the passage of 90 and the thirstiest leg of 60.
        QVERIFY(fuelWarning(t, 100, 5, "Gal", us).isEmpty());
        // 100 less 20 leaves 80: the leg of 60 fits but the passage of 90 does not.
        QVERIFY(fuelWarning(t, 100, 20, "Gal", us).contains("the passage needs 90.00 Gal"));
        // 100 less 50 leaves 50, which is short for both; the leg message is chosen, so the
        // single-leg check wins over the passage check.
        QCOMPARE(fuelWarning(t, 100, 50, "Gal", us),
                 "Fuel warning: leg 2 needs 60.00 Gal, more than the 100.00 Gal the tanks hold "
                 "less the 50.00 Gal reserve.");
        QCOMPARE(fuelWarning(t, 80, 0, "Gal", us),
                 "Fuel warning: the passage needs 90.00 Gal, more than the 80.00 Gal the tanks "
                 "hold: plan a fuel stop.");
    }

    void routeRoundTripValidatesAsGpx11()
    {
        // The GPX 1.1 schema check needs libxml2's xmllint on PATH; without it the test is skipped
        // rather than failed.
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        if (xmllint.isEmpty())
            QSKIP("xmllint (libxml2-utils) is not installed");
        const QDate d(2026, 6, 1);
        std::vector<PlanLeg> legs(3, leg(1, 6, 3, d, QTime(8, 0)));
        const PlanPlace solomons{38.3232, -76.4521}, oxford{38.6901, -76.1722},
            annapolis{38.9784, -76.4922}, bay{37.0, 179.9999999};
        legs[0] = {1, "SOLOMONS", "OXFORD", 0, 3, 6, d, QTime(8, 0), 0, 0, 0, solomons, oxford};
        legs[1] = {2, "OXFORD", "ANNAPOLIS", 0, 3, 6, d, QTime(8, 0), 0, 0, 0, oxford, annapolis};
        // The angle brackets and ampersand in the name test XML escaping both in the file and
        // back.
        legs[2] = {3, "ANNAPOLIS", "FAR <&> AWAY", 0,  3, 6, d, QTime(8, 0), 0,
                   0, 0,           annapolis,      bay};
        // A fourth leg without an origin position is counted in legsWithoutPosition rather than
        // producing a bad route point.
        PlanLeg unknown = legs[2];
        unknown.leg = 4;
        unknown.originAt.reset();
        legs.push_back(unknown);
        const PlanRoute route = routeOfPlan(legs);
        QCOMPARE(route.legsWithoutPosition, 1);
        QCOMPARE(route.route.points.size(), size_t(4));

        QTemporaryDir dir;
        const QString path = dir.filePath("plan.gpx");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Written with no tracks and this single route.
        out.write(writeGpx({}, {route.route}));
        out.close();
        QProcess lint;
        lint.start(xmllint,
                   {"--noout", "--schema", QStringLiteral(HB_NAV_DATA "/gpx-1.1.xsd"), path});
        QVERIFY(lint.waitForFinished());
        QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());

        QFile in(path);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const GpxRead read = readGpx(in.readAll());
        QVERIFY(read.error.isEmpty());
        QCOMPARE(read.routeList.size(), size_t(1));
        QCOMPARE(read.routeList[0].name, QStringLiteral("SOLOMONS to FAR <&> AWAY"));
        // The seconds in 08:00:12 are dropped, as the departTime check below shows.
        const RouteImport back = legsOfRoute(read, std::nullopt, {6, 3, 0, 0}, d, QTime(8, 0, 12));
        QVERIFY(back.problem.isEmpty());
        QCOMPARE(back.legs.size(), size_t(3));
        QCOMPARE(back.legs[0].leg, 1);
        QCOMPARE(back.legs[0].origin, QStringLiteral("SOLOMONS"));
        QCOMPARE(back.legs[2].destination, QStringLiteral("FAR <&> AWAY"));
        // 180 E goes out as -180, as GPX requires, and comes back at the same place.
        QCOMPARE(back.legs[2].destinationAt->longitude, -180.0);
        // Distances are rebuilt from the positions with the same great-circle function, so they
        // match exactly.
        QCOMPARE(back.legs[0].distance, distanceBetween(solomons, oxford));
        QVERIFY(back.legs[0].distance > 25 && back.legs[0].distance < 26);
        QCOMPARE(back.legs[0].departDate, d);
        QCOMPARE(back.legs[0].departTime, QTime(8, 0));
        // Later legs chain their departure from the leg before, just as nextLeg does.
        QCOMPARE(back.legs[1].departDate, nextDepartureDate(back.legs[0]));
    }

    // A plotter's file: its route is read beside its track, and a point out of range refuses
    // the file with the reason.
    void routeOfAPlotterFile()
    {
        // Changing this one latitude to 93 makes it out of range, and the whole file is then
        // refused with no routes kept.
        QFile file(QStringLiteral(HB_RECORDS_DATA "/route-only.gpx"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        const GpxRead read = readGpx(data);
        QVERIFY(read.error.isEmpty());
        QCOMPARE(read.routeList.size(), size_t(1));
        QCOMPARE(read.routeList[0].name, QStringLiteral("To the islands"));
        const RouteImport legs =
            legsOfRoute(read, std::nullopt, {5, 1, 0, 0}, QDate(2026, 6, 1), QTime(9, 0));
        QCOMPARE(legs.legs.size(), size_t(1));
        QCOMPARE(legs.legs[0].origin, QStringLiteral("START"));
        QCOMPARE(legs.legs[0].destination, QStringLiteral("FRIOUL"));
        QByteArray bad = data;
        bad.replace("lat=\"43.280\"", "lat=\"93.280\"");
        QVERIFY(readGpx(bad).error.startsWith("A route point's position is out of range"));
        QVERIFY(readGpx(bad).routeList.empty());
    }

    void routeGoesOnFromThePlan()
    {
        GpxRead file;
        file.routeList.push_back({"Bay",
                                  {{38.69, -76.17, "Oxford", {}, {}},
                                   {38.69, -76.17, "Oxford again", {}, {}},
                                   {38.98, -76.49, "Annapolis", {}, {}}}});
        // 20 / 5 = 4 h from 09:00 arrives at 13:00 with no lay days, so the imported leg departs
        // the next day. The today passed in is ignored.
        PlanLeg last = leg(20, 5, 2, QDate(2026, 6, 1), QTime(9, 0));
        last.leg = 2;
        last.destination = QStringLiteral("OXFORD");
        // The route starts where the plan ends, so it chains as leg 3 from OXFORD. The repeated
        // Oxford point leaves one point counted as passed over and a single leg.
        RouteImport done = legsOfRoute(file, last, {5, 2, 0, 0}, QDate(2030, 1, 1), QTime());
        QVERIFY(done.problem.isEmpty());
        QCOMPARE(done.passedOver, 1);
        QCOMPARE(done.legs.size(), size_t(1));
        QCOMPARE(done.legs[0].leg, 3);
        QCOMPARE(done.legs[0].origin, QStringLiteral("OXFORD"));
        QCOMPARE(done.legs[0].departDate, QDate(2026, 6, 2));
        // A route elsewhere needs the position of the plan's end to get there.
        last.destination = QStringLiteral("SOLOMONS");
        done = legsOfRoute(file, last, {5, 2, 0, 0}, QDate(2030, 1, 1), QTime());
        QVERIFY(done.problem.contains("SOLOMONS"));
        QVERIFY(done.legs.empty());
        // An empty file with no plan is also refused with a problem.
        QVERIFY(!legsOfRoute({}, std::nullopt, {5, 2, 0, 0}, {}, {}).problem.isEmpty());
    }

    // A four-leg passage typed in on the page: figures, totals, chained departures, the
    // refusals and clearing the plan.
    void passageOnThePage()
    {
        PlanFixture f;
        // With no legs there is nothing to clear, so New Trip Plan is disabled.
        QVERIFY(!f.button("New Trip Plan")->isEnabled());
        QCOMPARE(f.shown("Fuel Total Usage: "), QStringLiteral("Fuel Total Usage: "));

        // Leg 1 leaves today at the time now, from nowhere yet.
        f.button("New")->click();
        QCOMPARE(f.box("Leg")->text(), QStringLiteral("1"));
        QVERIFY(f.page.field<LookupBox>("Origin")->currentText().isEmpty());
        QCOMPARE(f.page.field<DateBox>("DepDate")->dateOrNone(), QDate(2026, 6, 15));
        QCOMPARE(f.page.field<QTimeEdit>("DepTime")->time(), QTime(14, 5));
        // The leg number is not typed into.
        QVERIFY(f.box("Leg")->isReadOnly());
        // A leg without a speed is refused with the field named, and stays as typed.
        f.typePlace("Origin", "SOLOMONS");
        f.typePlace("Destination", "OXFORD");
        test::type(f.box("Distance"), "60");
        test::type(f.box("FuelUse"), "3");
        test::type(f.box("Speed"), "0");
        // Speed 0 is refused with this text, and the page stays in editing with the typed figures
        // kept.
        f.messages.expect(Answer::Ok, "Please enter a speed above 0 for this leg.");
        f.button("Save")->click();
        QVERIFY(f.page.editing());
        QCOMPARE(f.box("Distance")->text(), QStringLiteral("60"));
        test::type(f.box("Speed"), "6");
        f.page.field<QTimeEdit>("DepTime")->setTime(QTime(8, 0));
        test::type(f.box("GenUse"), "1.5");
        test::type(f.box("GenHours"), "4");
        test::type(f.box("LayDays"), "2");
        f.button("Save")->click();
        QVERIFY(!f.page.editing());
        // The fuel is 10 h × 3 = 30 for the engine plus 1.5 × 4 × 2 lay days = 12 for the
        // generator, which makes 42.
        QCOMPARE(f.count("select count(*) from TripPlan where Leg = 1 and LegFuel = 42"), 1);
        QCOMPARE(f.shown("Leg Arrival Date: "), QStringLiteral("Leg Arrival Date: 6/15/2026"));
        QCOMPARE(f.shown("Leg Arrival Time: "), QStringLiteral("Leg Arrival Time: 18:00:00"));
        QCOMPARE(f.shown("Fuel Usage for Leg: "), QStringLiteral("Fuel Usage for Leg: 42.00"));

        // Leg 2, under sail, from where leg 1 ended, leaves after the two lay days.
        f.button("New")->click();
        QCOMPARE(f.box("Leg")->text(), QStringLiteral("2"));
        QCOMPARE(f.page.field<LookupBox>("Origin")->currentText(), QStringLiteral("OXFORD"));
        // Arrival is 18:00 on the first day; two lay days plus one put the departure three days
        // on, at leg 1's 08:00.
        QCOMPARE(f.page.field<DateBox>("DepDate")->dateOrNone(), QDate(2026, 6, 18));
        QCOMPARE(f.page.field<QTimeEdit>("DepTime")->time(), QTime(8, 0));
        // The figures are the proposed leg's at once, not the last leg's.
        QCOMPARE(f.shown("Leg Arrival Date: "), QStringLiteral("Leg Arrival Date: 6/18/2026"));
        f.typePlace("Destination", "ST MICHAELS");
        test::type(f.box("Distance"), "35");
        test::type(f.box("Speed"), "7");
        test::type(f.box("FuelUse"), "0");
        test::type(f.box("GenUse"), "0");
        test::type(f.box("LayDays"), "0");
        f.button("Save")->click();
        // GenHours was not typed for leg 2; its 4 was carried over from leg 1 by the proposed leg.
        QVERIFY(!f.page.editing());
        // Generator figures set to 0 are written.
        QCOMPARE(f.count("select count(*) from TripPlan where Leg = 2 and GenUse = 0 and "
                         "GenHours = 4 and LegFuel = 0"),
                 1);

        // An overnight leg 3, arriving at 04:00 on 20 June, and a leg 4 that leaves the day
        // after it arrives.
        f.addLeg("ANNAPOLIS", "120", "6", "3");
        QCOMPARE(f.shown("Leg Arrival Time: "), QStringLiteral("Leg Arrival Time: 04:00:00"));
        f.button("New")->click();
        // Leg 3 arrives at 04:00 and leg 4 leaves the following day, not the day of arrival.
        QCOMPARE(f.page.field<DateBox>("DepDate")->dateOrNone(), QDate(2026, 6, 21));
        f.typePlace("Destination", "ROCK HALL");
        test::type(f.box("Distance"), "24");
        test::type(f.box("Speed"), "6");
        test::type(f.box("FuelUse"), "3");
        f.button("Save")->click();
        QVERIFY(!f.page.editing());

        QCOMPARE(f.count("select count(*) from TripPlan"), 4);
        // The distance is 60 + 35 + 120 + 24 = 239. The fuel is 42 + 0 + 60 + 24 / 6 × 3 = 114.
        // Leg 4 runs from 08:00 for 4 h, giving 12:00.
        QCOMPARE(f.shown("Total Distance: "), QStringLiteral("Total Distance: 239.00"));
        QCOMPARE(f.shown("Fuel Total Usage: "), QStringLiteral("Fuel Total Usage: 114.00"));
        QCOMPARE(f.shown("Origin: "), QStringLiteral("Origin: SOLOMONS"));
        QCOMPARE(f.shown("Final Destination: "), QStringLiteral("Final Destination: ROCK HALL"));
        QCOMPARE(f.shown("Final Arrival Date: "), QStringLiteral("Final Arrival Date: 6/21/2026"));
        QCOMPARE(f.shown("Final Arrival Time: "), QStringLiteral("Final Arrival Time: 12:00:00"));
        // 114 of fuel is more than the 100 the tanks hold.
        QVERIFY(f.page.fuelWarningLabel()->text().contains("the passage needs 114.00 Gal"));
        // reserveEdited is called directly because setText does not emit editing signals; it
        // stores the reserve in the settings.
        f.page.reserveBox()->setText("10");
        f.page.reserveEdited();
        QCOMPARE(f.settings.peek(TripPlanPage::ReserveSection, TripPlanPage::ReserveKey), "10");

        // Only the last leg is edited or deleted.
        f.page.firstRow();
        QCOMPARE(f.shown("Leg Arrival Time: "), QStringLiteral("Leg Arrival Time: 18:00:00"));
        f.messages.expect(Answer::Ok, TripPlanPage::EditLastOnly);
        f.button("Edit")->click();
        QVERIFY(!f.page.editing());
        f.messages.expect(Answer::Ok, TripPlanPage::DeleteLastOnly);
        f.button("Delete")->click();
        QCOMPARE(f.count("select count(*) from TripPlan"), 4);
        f.page.lastRow();
        f.button("Edit")->click();
        QVERIFY(f.page.editing());
        test::type(f.box("Speed"), "4");
        f.button("Save")->click();
        // At speed 4 the 24 nm take 6 h, so leg 4 now arrives at 14:00.
        QCOMPARE(f.shown("Final Arrival Time: "), QStringLiteral("Final Arrival Time: 14:00:00"));

        // Clearing asks first, then deletes every row, also one of no number.
        f.log.exec("insert into TripPlan (Leg, Origin) values (0, 'OLD')");
        f.messages.expect(Answer::No, TripPlanPage::ClearQuestion);
        f.button("New Trip Plan")->click();
        QCOMPARE(f.count("select count(*) from TripPlan"), 5);
        f.messages.expect(Answer::Yes, TripPlanPage::ClearQuestion);
        f.button("New Trip Plan")->click();
        QCOMPARE(f.count("select count(*) from TripPlan"), 0);
        QVERIFY(!f.button("New Trip Plan")->isEnabled());
        QCOMPARE(f.shown("Total Distance: "), QStringLiteral("Total Distance: "));
        // The empty plan shows what its first leg starts from.
        QCOMPARE(f.box("Leg")->text(), QStringLiteral("1"));
        QCOMPARE(f.box("Distance")->text(), QStringLiteral("0"));
        QCOMPARE(f.page.field<DateBox>("DepDate")->dateOrNone(), QDate(2026, 6, 15));
        QVERIFY(f.messages.allAnswered());
    }

    // A leg between two waypoints takes their great-circle distance; the plan goes out as a
    // route and comes back in as legs.
    void waypointsAndRoutesOnThePage()
    {
        PlanFixture f;
        f.log.exec("insert into Waypoints (WPName, WPLatt, WPLong, Archived) values "
                   "('Solomons', '38 19.39 N', '076 27.13 W', 0), "
                   "('Oxford', '38 41.41 N', '076 10.33 W', 0)");
        f.page.showStep();
        f.button("New")->click();
        QCOMPARE(f.page.fromWaypointBox()->count(), 2);
        QVERIFY(f.page.fromWaypointBox()->isEnabled());
        f.page.waypointChosen(true, f.page.fromWaypointBox()->findText("Solomons"));
        f.page.waypointChosen(false, f.page.toWaypointBox()->findText("Oxford"));
        QCOMPARE(f.page.field<LookupBox>("Origin")->currentText(), QStringLiteral("SOLOMONS"));
        // The waypoints' degree-and-minute strings, turned into signed decimal degrees, give the
        // distance the page must show; west longitudes are negative.
        const double nm = distanceBetween({38 + 19.39 / 60, -(76 + 27.13 / 60)},
                                          {38 + 41.41 / 60, -(76 + 10.33 / 60)});
        QCOMPARE(f.box("Distance")->text(), QString::number(nm));
        test::type(f.box("Speed"), "6");
        f.button("Save")->click();
        QVERIFY(!f.page.editing());
        QCOMPARE(f.count("select count(*) from TripPlan where OrigLat > 38.3 and DestLong < -76"),
                 1);

        const QString gpx = f.dir.filePath("plan.gpx");
        f.files.answer(gpx);
        f.messages.expect(Answer::Ok, QStringLiteral("A route of 2 points was written to %1.")
                                          .arg(QDir::toNativeSeparators(gpx)));
        f.button("Export GPX Route..")->click();

        // Imported back, the route goes on from where the plan ends: the same two points
        // make no new leg, so a route on to the Rhode River is added instead.
        QFile more(f.dir.filePath("more.gpx"));
        QVERIFY(more.open(QIODevice::WriteOnly));
        more.write(writeGpx(
            {},
            {{"On", {{38.69, -76.17, "Oxford", {}, {}}, {38.88, -76.53, "Rhode River", {}, {}}}}}));
        more.close();
        f.files.answer(more.fileName());
        // This stands in for the figures dialog and keeps the proposed speed while setting a fuel
        // use of 0.
        f.page.askRouteFigures = [](const RouteFigures& proposed) {
            RouteFigures r = proposed;
            r.fuelUse = 0; // under sail
            return std::optional<RouteFigures>(r);
        };
        f.messages.expect(Answer::Ok);
        f.button("Import GPX Route..")->click();
        // The imported leg chains as leg 2 from OXFORD, takes speed 6 from the last leg and writes
        // no fuel.
        QCOMPARE(f.count("select count(*) from TripPlan where Leg = 2 and Origin = 'OXFORD' "
                         "and Destination = 'RHODE RIVER' and Speed = 6 and LegFuel = 0"),
                 1);
        // The imported places join the destinations list, once each.
        QCOMPARE(f.count("select count(*) from CrsLocation where CrsLocation = 'RHODE RIVER'"), 1);
        QCOMPARE(f.count("select count(*) from CrsLocation where CrsLocation = 'OXFORD'"), 1);
        QVERIFY(f.messages.allAnswered());
    }
};

QTEST_MAIN(TripPlanTest)
#include "tst_tripplan.moc"
