#include "PageFixture.h"

#include "pages/DateBox.h"
#include "records/LookupEditor.h"
#include "vessel/Mmsi.h"
#include "vessel/SetupPage.h"
#include "vessel/VesselSetup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace hb;
using Answer = Messages::Answer;

namespace {

struct SetupFixture : test::PageFixture
{
    RecordSet vessel{log};
    std::unique_ptr<VesselSetup> setup;
    SetupFixture()
    {
        vessel.open("select * from BoatInfo");
        setup = std::make_unique<VesselSetup>(context, vessel, [] { return 60; });
        setup->SetupShow();
    }
};

} // namespace

class SetupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A log without a vessel record: typing is refused until "New Vessel Setup"; the record
    // saved carries the structure version and a second one is never made.
    void newVessel()
    {
        SetupFixture f;
        f.log.exec("delete from BoatInfo");
        f.vessel.requery();
        f.setup->SetupShow();
        QVERIFY(!f.setup->button("NewBtn")->isHidden());
        QVERIFY(f.setup->button("EditBtn")->isHidden());
        f.messages.expect(Answer::Ok, VesselSetup::NewWarning);
        QTest::keyClicks(f.setup->field("VesName"), "x");
        QVERIFY(f.setup->field("VesName")->text().isEmpty());

        f.setup->NewClick();
        QTest::keyClicks(f.setup->field("VesName"), "SEA ROSE");
        QTest::keyClicks(f.setup->field("EndHrs1"), "120");
        QVERIFY(f.setup->SaveClick());
        QCOMPARE(f.count("select count(*) from BoatInfo where VesName = 'SEA ROSE' and "
                         "Prog_Version = 60 and StHrs1 = 0 and EndHrs1 = 120"),
                 1);
        QVERIFY(f.setup->button("NewBtn")->isHidden());
        QVERIFY(!f.setup->button("EditBtn")->isHidden());
        f.setup->NewClick();
        QCOMPARE(f.count("select count(*) from BoatInfo"), 1);

        // Now the record exists: typing without "Edit Setup" gets the edit warning.
        f.messages.expect(Answer::Ok, VesselSetup::EditWarning);
        QTest::keyClicks(f.setup->field("Port"), "x");
        QVERIFY(f.messages.allAnswered());
    }

    // The fields that are not lines of text: power or sail, the passport's expiry, measures
    // with two decimals; copying a field while browsing is not typing into it.
    void choicesDatesAndMeasures()
    {
        SetupFixture f;
        f.log.exec("update BoatInfo set PwrSail = 1, Length = 38.5, GenMarkr = 1234.5");
        f.vessel.requery();
        f.setup->SetupShow();
        auto* pwrSail = f.setup->subPage(SubPage::VesselSetup)->findChild<QComboBox*>("PwrSail");
        auto* passExp = f.setup->subPage(SubPage::OwnerSetup)->findChild<DateBox*>("PassExp");
        QVERIFY(pwrSail && passExp);
        QCOMPARE(pwrSail->currentText(), QString("Sail"));
        QCOMPARE(f.setup->field("Length")->text(), QString("38.50"));
        QCOMPARE(f.setup->field("GenMarkr")->text(), QString("1,234.5"));
        QCOMPARE(f.setup->unitCaption("Length")->text(), QString("Ft"));
        QTest::keyClick(f.setup->field("VesName"), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(f.setup->field("VesName"), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(f.messages.allAnswered()); // no warning

        f.setup->EditClick();
        pwrSail->setCurrentIndex(0);
        passExp->setDate(QDate(2030, 4, 1));
        QVERIFY(f.setup->SaveClick());
        QCOMPARE(f.count("select count(*) from BoatInfo where PwrSail = 0 and "
                         "PassExp = '2030-04-01' and Length = 38.5"),
                 1);
    }

    // The MMSI is nine digits or nothing: anything else is refused on saving with the reason,
    // the record kept unsaved and the keyboard back in the field.
    void mmsiIsNineDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("nine digits") << "257123450"
                                     << "257123450";
        QTest::newRow("a blank before") << " 25712345"
                                        << "";
        QTest::newRow("eight digits") << "25712345"
                                      << "";
        QTest::newRow("a letter") << "25712345X"
                                  << "";
        QTest::newRow("a space inside") << "257 12345"
                                        << "";
    }
    void mmsiIsNineDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        SetupFixture f;
        f.setup->EditClick();
        QTest::keyClicks(f.setup->field("FlagState"), "Norway");
        QTest::keyClicks(f.setup->field("MMSI"), typed);
        if (stored.isEmpty()) {
            f.messages.expect(Answer::Ok, *mmsiRefusal(typed));
            QVERIFY(!f.setup->SaveClick());
            QVERIFY(f.messages.allAnswered());
            QVERIFY(f.messages.shown().back().text.contains("not 9 digits"));
            QVERIFY(f.setup->editing());
            QCOMPARE(f.count("select count(*) from BoatInfo where FlagState = 'Norway'"), 0);
            // Emptied, it saves.
            f.setup->field("MMSI")->clear();
            QVERIFY(f.setup->SaveClick());
            QCOMPARE(f.count("select count(*) from BoatInfo where FlagState = 'Norway' and "
                             "ifnull(MMSI, '') = ''"),
                     1);
            return;
        }
        QVERIFY(f.setup->SaveClick());
        QCOMPARE(f.count("select count(*) from BoatInfo where FlagState = 'Norway' and MMSI = :m",
                         {{"m", stored}}),
                 1);
    }

    // Hours once above 0 are fixed; engine 2 follows "Number Engines".
    void hoursLockAndEngines()
    {
        SetupFixture f;
        f.log.exec("update BoatInfo set EndHrs1 = 1234, StHrs2 = 0");
        f.vessel.requery();
        f.setup->EditClick();
        QVERIFY(f.setup->field("EndHrs1")->isReadOnly());
        QVERIFY(!f.setup->field("StHrs2")->isReadOnly());
        QVERIFY(!f.setup->field("VesName")->isReadOnly());
        // Hours being typed stay open to correction until saved, whatever page is shown.
        test::type(f.setup->field("StHrs2"), "12");
        f.setup->subPageShown(SubPage::VesselSetup);
        f.setup->subPageShown(SubPage::EngineSetup);
        QVERIFY(!f.setup->field("StHrs2")->isReadOnly());
        QVERIFY(f.setup->SaveClick());
        f.setup->EditClick();
        QVERIFY(f.setup->field("StHrs2")->isReadOnly());
        f.setup->CancelClick();

        f.setup->setNumberEngines("One");
        QVERIFY(f.setup->field("EndHrs2")->isHidden());
        QVERIFY(f.setup->field("Eng2Serial")->isHidden());
        f.setup->setNumberEngines("Two");
        QVERIFY(!f.setup->field("EndHrs2")->isHidden());
    }

    // Leaving an engine's starting hours fills its current hours when they are empty or 0, and
    // leaves current hours already typed alone.
    void startingHoursSeedCurrentHours()
    {
        SetupFixture f;
        f.log.exec("update BoatInfo set StHrs1 = 0, EndHrs1 = null, StHrs2 = 0, EndHrs2 = 0");
        f.vessel.requery();
        f.setup->EditClick();
        test::type(f.setup->field("EndHrs2"), "900");
        for (const char* start : {"StHrs1", "StHrs2"}) {
            test::type(f.setup->field(start), "800");
            Q_EMIT f.setup->field(start)->editingFinished();
        }
        QCOMPARE(f.setup->field("EndHrs1")->text(), QString("800"));
        QVERIFY(f.setup->SaveClick());
        QCOMPARE(f.count("select count(*) from BoatInfo where StHrs1 = 800 and EndHrs1 = 800 and "
                         "StHrs2 = 800 and EndHrs2 = 900"),
                 1);
    }

    // The tank figures are written only when they changed; a log opened for reading only is
    // shown with the figures it holds, without an error.
    void tankFiguresOnAReadOnlyLog()
    {
        test::PageFixture f;
        f.log.exec("insert into Tanks (Tank_Type, Tank_Capacity) values ('WATER', 200)");
        f.log.exec("update BoatInfo set FuelCap = 0, WtrCap = 200, EngWorkTank = 0, "
                   "GenWorkTank = 0");
        f.log.exec("create trigger KeepBoatInfo before update on BoatInfo "
                   "begin select raise(abort, 'BoatInfo written'); end");
        auto show = [&f] {
            RecordSet vessel(f.log);
            vessel.open("select * from BoatInfo");
            SetupPage page(f.context, vessel, [] { return 60; });
            page.showSubPage(SubPage::VesselSetup);
            f.host.status.clear();
            page.showStep();
            QCOMPARE(f.host.status, SetupPage::StatusText);
            QCOMPARE(page.vessel().field("WtrCap")->text(), QString("200"));
        };
        show();
        f.log.exec("drop trigger KeepBoatInfo");
        f.log.exec("update Tanks set Tank_Capacity = 250");
        f.log.close();
        f.log.open(f.path, LogConnection::Mode::ReadOnly);
        show();
        QVERIFY(f.messages.shown().empty());
    }

    // A lookup table that cannot be opened ends the program after "Can't open a table!".
    void lookupTableCannotBeOpened()
    {
        test::PageFixture f;
        f.log.exec("drop table Locations");
        RecordSet vessel(f.log);
        vessel.open("select * from BoatInfo");
        SetupPage page(f.context, vessel, [] { return 60; });
        f.messages.expect(Answer::Ok, LookupEditor::CannotOpen);
        page.showStep();
        QVERIFY(f.host.ended);
        QVERIFY(f.host.status.isEmpty());
        QVERIFY(f.messages.allAnswered());
    }

    // The lookup list chosen last is the one shown when the setup page is shown again.
    void lookupListChosenLastReopens()
    {
        SetupFixture f;
        SetupPage page(f.context, f.vessel, [] { return 60; });
        page.showStep();
        QComboBox* lists = page.lookupEditor().tableBox();
        lists->setCurrentIndex(9);
        Q_EMIT lists->activated(9);
        QCOMPARE(page.lookupEditor().currentTable(), QString("RemType"));
        page.showStep();
        QCOMPARE(page.lookupEditor().currentTable(), QString("RemType"));
    }

    // Showing the vessel sub-page brings the tank figures up to date without saving the
    // user's pending changes: "Cancel Changes" still drops them.
    void showingVesselKeepsPendingChanges()
    {
        SetupFixture f;
        f.log.exec("insert into Tanks (Tank_Type, Tank_Capacity) values ('WATER', 200)");
        f.setup->EditClick();
        QTest::keyClicks(f.setup->field("VesName"), "UNSAVED");
        f.setup->subPageShown(SubPage::VesselSetup);
        QCOMPARE(f.setup->field("WtrCap")->text(), QString("200"));
        QCOMPARE(f.count("select count(*) from BoatInfo where VesName is null"), 1);
        f.setup->CancelClick();
        QCOMPARE(f.count("select WtrCap from BoatInfo"), 200);
        QVERIFY(f.setup->field("VesName")->text().isEmpty());
        QCOMPARE(f.setup->unitCaption("WtrCap")->text(), QString("Gal"));
        QCOMPARE(f.setup->unitCaption("Length")->text(), QString("Ft"));
    }

    void clearMarkers()
    {
        SetupFixture f;
        f.log.exec("update BoatInfo set EngMarkr = 10, Eng2Markr = 20, GenMarkr = 30, "
                   "Gen2Markr = 40, WMMarkr = 50");
        f.vessel.requery();
        f.setup->SetupShow();
        f.setup->EditClick();
        QVERIFY(!f.setup->button("ClearMarkersBtn")->isEnabled());
        f.setup->ClearMarkersClick();
        QCOMPARE(f.count("select EngMarkr from BoatInfo"), 10);
        f.setup->CancelClick();
        f.setup->ClearMarkersClick();
        QCOMPARE(f.count("select count(*) from BoatInfo where EngMarkr = 0 and GenMarkr = 0 and "
                         "Gen2Markr = 0 and WMMarkr = 0 and Eng2Markr = 0"),
                 1);
    }

    // "Yes" to the leave question with a save the log refuses keeps the page and the edit.
    void leaveWithFailedSave()
    {
        SetupFixture f;
        f.setup->EditClick();
        f.vessel.setValue("BtYear", "19999"); // longer than the column
        f.messages.expect(Answer::Yes, VesselSetup::SaveQuestion);
        f.messages.expect(Answer::Ok); // the engine's error
        QVERIFY(!f.setup->leaveStep());
        QVERIFY(f.setup->editing());
        f.messages.expect(Answer::No, VesselSetup::SaveQuestion);
        QVERIFY(f.setup->leaveStep());
        QVERIFY(!f.setup->editing());
        QVERIFY(f.messages.allAnswered());
    }
};

QTEST_MAIN(SetupTest)
#include "tst_setup.moc"
