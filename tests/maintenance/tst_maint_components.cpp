/*
 * Checks the rules that map a maintenance component's text to a machine and tell whether a set was
 * named. It also checks when the hours follow a component edited in a row, which generator total
 * is offered, and how typed hours compare with stored ones. All are plain functions called with
 * literal inputs, so no log, page or fixture is involved.
 */
#include "maint/MaintComponents.h"

#include <QTest>

using namespace hb;

namespace {

// -1: no machine.
int machineCode(const ComponentMachine& c)
{
    // An absent machine becomes -1, so each data row can hold the expected machine as a plain int.
    return c.machine ? int(*c.machine) : -1;
}

} // namespace

class MaintComponentsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void components_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("twin");
        QTest::addColumn<int>("machine");
        QTest::addColumn<bool>("setNamed");
        const int none = -1, e1 = int(Machine::Engine1), e2 = int(Machine::Engine2),
                  g1 = int(Machine::Generator1), g2 = int(Machine::Generator2),
                  wm = int(Machine::WaterMaker);
        QTest::newRow("engine") << "MAIN ENGINE" << true << e1 << false;
        QTest::newRow("lower case") << "port engine oil" << true << e1 << false;
        // STBD, STAR and STARBOARD choose engine 2 only when the twin flag is set; with one
        // engine, STBD gives engine 1.
        QTest::newRow("stbd on a twin") << "STBD ENGINE" << true << e2 << false;
        QTest::newRow("star on a twin") << "ENGINE STAR" << true << e2 << false;
        QTest::newRow("starboard on a twin") << "STARBOARD ENGINE" << true << e2 << false;
        QTest::newRow("stbd, one engine") << "STBD ENGINE" << false << e1 << false;
        // Words are matched whole. STARTER is not STAR, ENGINEROOM is not ENGINE, and TWOWAY is
        // not TWO; punctuation such as "-" separates words.
        QTest::newRow("starter is not star") << "ENGINE STARTER" << true << e1 << false;
        QTest::newRow("punctuation") << "ENGINE-STBD" << true << e2 << false;
        QTest::newRow("engine inside a word") << "ENGINEROOM FAN" << true << none << false;
        QTest::newRow("generator") << "GENERATOR IMPELLER" << false << g1 << false;
        QTest::newRow("generator one") << "GENERATOR ONE" << false << g1 << true;
        QTest::newRow("generator two") << "GENERATOR TWO" << false << g2 << true;
        QTest::newRow("generator 2") << "GENERATOR 2 PUMP" << false << g2 << true;
        QTest::newRow("two inside a word") << "GENERATOR TWOWAY VALVE" << false << g1 << false;
        // Generator and water maker win over a later ENGINE. Tender and dinghy engines map to no
        // machine, and GEN alone maps to none.
        QTest::newRow("generator before engine")
            << "GENERATOR ENGINE MOUNTS" << true << g1 << false;
        QTest::newRow("stbd generator") << "STBD GENERATOR" << true << g1 << false;
        QTest::newRow("gen set") << "GEN SET" << false << g1 << false;
        QTest::newRow("gen set two") << "GEN SET TWO" << false << g2 << true;
        QTest::newRow("genset") << "GENSET 1 BELT" << false << g1 << true;
        QTest::newRow("gen alone") << "GEN" << false << none << false;
        QTest::newRow("watermaker") << "WATERMAKER MEMBRANE" << false << wm << false;
        QTest::newRow("water maker engine") << "WATER MAKER ENGINE" << false << wm << false;
        QTest::newRow("tender outboard") << "TENDER OUTBOARD ENGINE" << true << none << false;
        QTest::newRow("dinghy") << "DINGHY ENGINE" << true << none << false;
        QTest::newRow("other") << "WINDLASS" << true << none << false;
        QTest::newRow("empty") << "" << true << none << false;
    }
    void components()
    {
        QFETCH(QString, text);
        QFETCH(bool, twin);
        QFETCH(int, machine);
        QFETCH(bool, setNamed);
        const ComponentMachine c = componentMachine(text, twin);
        QCOMPARE(machineCode(c), machine);
        QCOMPARE(c.setNamed, setNamed);
    }

    // Hours follow a component that changed during the edit, not one tabbed through.
    void hoursFollow()
    {
        // Two empty texts do not follow. A change of only case or a trailing space counts as
        // unchanged, so a component tabbed through keeps its saved hours.
        QVERIFY(!hoursFollowComponent(QString(), QString()));
        QVERIFY(hoursFollowComponent(QStringLiteral("MAIN ENGINE"), QString()));
        QVERIFY(
            !hoursFollowComponent(QStringLiteral("main engine "), QStringLiteral("MAIN ENGINE")));
        QVERIFY(hoursFollowComponent(QStringLiteral("GENERATOR"), QStringLiteral("MAIN ENGINE")));
    }

    // The set's total is offered rounded (halves to even, as the trip keeps it), not when it is
    // nothing or what the row already holds.
    void offersAndChanges()
    {
        // The offer rounds halves to even, so 1502.5 gives 1502. A total that rounds to 0, or
        // equals the row's hours, offers nothing.
        QCOMPARE(generatorOffer(1502.4, 0), std::optional<int>(1502));
        QCOMPARE(generatorOffer(1502.5, 0), std::optional<int>(1502));
        QCOMPARE(generatorOffer(0.4, 0), std::nullopt);
        QCOMPARE(generatorOffer(1502, 1502), std::nullopt);

        // 120 against 120.2 counts as Same, so a fraction of an hour asks nothing; only a real
        // rise or fall does.
        QCOMPARE(hoursChange(120, 120.2), HoursChange::Same);
        QCOMPARE(hoursChange(121, 120), HoursChange::Raise);
        QCOMPARE(hoursChange(90, 120), HoursChange::Lower);
    }
};

// Needs no widgets, so QTEST_GUILESS_MAIN runs it with a QCoreApplication.
QTEST_GUILESS_MAIN(MaintComponentsTest)
#include "tst_maint_components.moc"
