#include "PageFixture.h"

#include "expenses/ExpenseEntryDialog.h"
#include "fuel/FuelEconomyChart.h"
#include "fuel/FuelLog.h"
#include "fuel/FuelPage.h"
#include "fuel/FuelRules.h"
#include "machinery/TanksDialog.h"
#include "pages/AttachmentDialog.h"
#include "pages/AttachmentField.h"
#include "pages/DateBox.h"
#include "pages/EditBar.h"
#include "pages/FieldBinder.h"
#include "pages/LookupBox.h"
#include "pages/Thumbnail.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace hb;
using Answer = Messages::Answer;

namespace {

// The fuel page shown on a log whose vessel's engine has run 100 hours.
struct FuelFixture : test::PageFixture
{
    FuelPage page{context};
    FuelFixture()
    {
        log.exec("update BoatInfo set EndHrs1 = 100");
        page.showStep();
    }
    QPushButton* button(const char* name) { return page.findChild<QPushButton*>(name); }
    // A stop typed in as the user does: New, then the fields, then Save.
    void addStop(const QDate& date, const QString& hours, const QString& amount, bool full,
                 const QString& cost = {}, const QString& usedByEngine = {})
    {
        button("New")->click();
        page.dateBox()->setDate(date);
        test::type(page.hoursBox(), hours);
        test::type(page.amountBox(), amount);
        if (!cost.isEmpty())
            test::type(page.costBox(), cost);
        if (!usedByEngine.isEmpty())
            test::type(page.usedByEngineBox(), usedByEngine);
        page.binder().widget<QCheckBox>("IsFull")->setChecked(full);
        button("Save")->click();
        QVERIFY(!page.editing());
    }
};

} // namespace

class FuelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void economy_data()
    {
        QTest::addColumn<int>("previousHours");
        QTest::addColumn<bool>("previousFull");
        QTest::addColumn<int>("hours");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("full");
        QTest::addColumn<double>("used");
        QTest::addColumn<double>("economy"); // -1: none
        QTest::newRow("full to full") << 100 << true << 110 << 50.0 << true << 0.0 << 5.0;
        QTest::newRow("used by engine") << 100 << true << 110 << 50.0 << true << 30.0 << 3.0;
        QTest::newRow("rounded") << 100 << true << 103 << 10.0 << true << 0.0 << 3.33;
        QTest::newRow("half up") << 0 << true << 8 << 0.5 << true << 0.0 << 0.06;
        QTest::newRow("previous not full") << 100 << false << 110 << 50.0 << true << 0.0 << -1.0;
        QTest::newRow("this not full") << 100 << true << 110 << 50.0 << false << 0.0 << -1.0;
        QTest::newRow("same hours") << 110 << true << 110 << 50.0 << true << 0.0 << -1.0;
        QTest::newRow("hours lower") << 120 << true << 110 << 50.0 << true << 0.0 << -1.0;
        QTest::newRow("nothing taken on") << 100 << true << 110 << 0.0 << true << 0.0 << -1.0;
    }
    void economy()
    {
        QFETCH(int, previousHours);
        QFETCH(bool, previousFull);
        QFETCH(int, hours);
        QFETCH(double, amount);
        QFETCH(bool, full);
        QFETCH(double, used);
        QFETCH(double, economy);
        const auto e = fuelEconomy({previousHours, previousFull}, {hours, amount, full, used});
        QCOMPARE(e.value_or(-1.0), economy);
    }

    void estimate_data()
    {
        QTest::addColumn<double>("current1");
        QTest::addColumn<double>("latest1");
        QTest::addColumn<double>("marker1");
        QTest::addColumn<bool>("dated");
        QTest::addColumn<bool>("second");
        QTest::addColumn<double>("used"); // -1: hidden
        QTest::newRow("one engine") << 110.0 << 110.0 << 100.0 << true << false << 40.0;
        // Twin engines: half the rate each, both engines' hours since their markers.
        QTest::newRow("two engines") << 110.0 << 110.0 << 100.0 << true << true << 30.0;
        QTest::newRow("more than the tank") << 112.0 << 112.0 << 100.0 << true << false << 48.0;
        QTest::newRow("not the latest trip") << 105.0 << 110.0 << 100.0 << true << false << -1.0;
        QTest::newRow("marker never set") << 110.0 << 110.0 << 100.0 << false << false << -1.0;
        QTest::newRow("marker cleared") << 110.0 << 110.0 << 0.0 << true << false << -1.0;
        QTest::newRow("meter replaced") << 20.0 << 20.0 << 100.0 << true << false << -1.0;
    }
    void estimate()
    {
        QFETCH(double, current1);
        QFETCH(double, latest1);
        QFETCH(double, marker1);
        QFETCH(bool, dated);
        QFETCH(bool, second);
        QFETCH(double, used);
        EstimateInput in;
        in.current1 = current1;
        in.latest1 = latest1;
        in.marker1 = marker1;
        in.current2 = 55;
        in.marker2 = 50;
        in.markerDate = dated ? QDate(2026, 6, 1) : QDate();
        in.secondEngine = second;
        in.rate = 4;
        in.workTank = 35;
        const auto e = engineFuelEstimate(in);
        QCOMPARE(e ? e->used : -1.0, used);
        if (e) {
            QCOMPARE(e->remain, 35 - used); // negative when more was used than the tank held
            QCOMPARE(e->since, QDate(2026, 6, 1));
        }
    }

    // The stop before a stop is the one before it in the log's order (date, hours, key),
    // whatever the list shows, and for a stop entered late.
    void previousFillInTheLogsOrder()
    {
        test::PageFixture f;
        auto add = [&](const QString& date, int hours, bool full) {
            f.log.exec("insert into Fuel (fuelDate, EngHrs, IsFull, Archived) values (:d, :h, "
                       ":f, :a)",
                       {{":d", date}, {":h", hours}, {":f", full}, {":a", hours == 50}});
        };
        add("2026-06-10", 120, true);
        add("2026-06-01", 100, false);
        add("2026-06-01", 90, true);
        add("2026-05-01", 50, true); // archived: still the stop before
        FuelLog& fuel = f.logs.fuel();
        QCOMPARE(fuel.previousFill(QDate(2026, 6, 20), 130, {}), (PreviousFill{120, true}));
        // Entered late, between two stops.
        QCOMPARE(fuel.previousFill(QDate(2026, 6, 5), 110, {}), (PreviousFill{100, false}));
        // The same day: by hours.
        QCOMPARE(fuel.previousFill(QDate(2026, 6, 1), 100, 2), (PreviousFill{90, true}));
        QCOMPARE(fuel.previousFill(QDate(2026, 6, 1), 90, 3), (PreviousFill{50, true}));
        QCOMPARE(fuel.previousFill(QDate(2026, 5, 1), 50, 4), PreviousFill{});
        QCOMPARE(fuel.latestStop().toInt(), 1);
    }

    // A season of stops typed in: the economy between fills to the top, the gallons per hour,
    // "Total Used by Engine" for one stop only, and a stop entered late.
    void economyOnThePage()
    {
        FuelFixture f;
        // A new stop: today, the vessel's hours, the unit of the preference; Cancel keeps none.
        f.button("New")->click();
        QCOMPARE(f.page.dateBox()->date(), QDate(2026, 6, 15));
        QCOMPARE(f.page.unitBox()->currentText(), QString("Gal"));
        QCOMPARE(f.page.hoursBox()->text(), QString("100"));
        f.button("Cancel")->click();
        f.host.metricUnits = true;
        f.button("New")->click();
        QCOMPARE(f.page.unitBox()->currentText(), QString("Lit"));
        f.button("Cancel")->click();
        f.host.metricUnits = false;
        QCOMPARE(f.count("select count(*) from Fuel"), 0);

        f.addStop(QDate(2026, 5, 1), "100", "40", true);
        QCOMPARE(f.count("select count(*) from Fuel where Econ = 0"), 1); // first: none
        f.addStop(QDate(2026, 5, 10), "110", "50", true);
        QCOMPARE(f.page.econBox()->text(), QString("5.00"));
        QCOMPARE(f.page.gallonsPerHourBox()->text(), QString("5.00"));
        // The engines used less than was taken on: for this stop only.
        f.addStop(QDate(2026, 5, 20), "120", "50", true, {}, "30");
        QCOMPARE(f.page.econBox()->text(), QString("3.00"));
        f.addStop(QDate(2026, 5, 30), "130", "40", true);
        QCOMPARE(f.page.econBox()->text(), QString("4.00"));
        // Not full: no economy, and none for the stop after it.
        f.addStop(QDate(2026, 6, 5), "140", "20", false);
        f.addStop(QDate(2026, 6, 10), "150", "45", true);
        QCOMPARE(f.count("select count(*) from Fuel where EngHrs in (140, 150) and Econ = 0"), 2);
        // Entered late, between 130 and 140 hours: from the fill at 130 hours.
        f.addStop(QDate(2026, 6, 1), "135", "10", true);
        QCOMPARE(f.count("select count(*) from Fuel where EngHrs = 135 and Econ = 2"), 1);
        // A litre stop shows its gallons per hour.
        f.addStop(QDate(2026, 6, 20), "160", "50", true);
        QVERIFY(f.page.query().locate("EngHrs", 160));
        f.page.findChild<QPushButton*>("Edit")->click();
        f.page.unitBox()->setCurrentIndex(0);
        f.messages.expect(Answer::Ok, FuelPage::UnitChangeMessage);
        Q_EMIT f.page.unitBox()->activated(0);
        f.button("Save")->click();
        QVERIFY(f.messages.allAnswered());
        QCOMPARE(f.count("select count(*) from Fuel where EngHrs = 160 and AmtUnit = 'Lit' and "
                         "Econ = 5"),
                 1);
        QVERIFY(f.page.query().locate("EngHrs", 160));
        QCOMPARE(f.page.gallonsPerHourBox()->text(), QString("1.32"));

        // The economy over time, in the log's order, in gallons: the litre stop converted.
        bool converted = false;
        const auto points = f.logs.fuel().economyOverTime(false, &converted);
        QVERIFY(converted);
        QCOMPARE(int(points.size()), 5);
        QCOMPARE(points[1].average, 4.0);
        QCOMPARE(points[3].date, QDate(2026, 6, 1));
        QCOMPARE(points[4].economy, 5 / 3.78);
        // In litres the gallon stops are the converted ones.
        QCOMPARE(f.logs.fuel().economyOverTime(true, &converted)[0].economy, 5 * 3.78);
        QVERIFY(converted);
        f.log.exec("update Fuel set AmtUnit = 'Gal'");
        f.logs.fuel().economyOverTime(false, &converted);
        QVERIFY(!converted);
        QCOMPARE(f.page.economyChart()->pointCount(), 5);
        QVERIFY(f.page.economyChart()->title().contains("Lit stops converted to Gal"));
    }

    // With the keyboard: New puts it in the date; Enter goes from field to field and saves
    // nothing; "Total Used by Engine" takes digits and the point only.
    void keyboard()
    {
        FuelFixture f;
        f.page.show();
        f.page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.page));
        f.button("New")->click();
        QCOMPARE(QApplication::focusWidget(), f.page.dateBox());
        QTest::keyClicks(QApplication::focusWidget(), "06012026");
        QCOMPARE(f.page.dateBox()->date(), QDate(2026, 6, 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.page.hoursBox());
        QTest::keyClick(f.page.hoursBox(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.page.amountBox());
        QVERIFY(f.page.editing());
        QCOMPARE(f.count("select count(*) from Fuel"), 0);
        f.page.usedByEngineBox()->setFocus();
        f.page.usedByEngineBox()->selectAll();
        QTest::keyClicks(f.page.usedByEngineBox(), "1a2.5x");
        QCOMPARE(f.page.usedByEngineBox()->text(), QString("12.5"));
        f.button("Cancel")->click();
        QVERIFY(!f.page.editing());
        QCOMPARE(f.count("select count(*) from Fuel"), 0);
    }

    // The economy is typed and shown in the user's decimal form.
    void decimalComma()
    {
        test::PageFixture f;
        const QLocale german(QLocale::German, QLocale::Germany);
        f.formats = Formats(german);
        QLocale::setDefault(german);
        FuelPage page(f.context);
        page.showStep();
        for (auto [hours, amount] : {std::pair{"100", "40"}, std::pair{"104", "10,5"}}) {
            page.findChild<QPushButton*>("New")->click();
            test::type(page.hoursBox(), hours);
            test::type(page.amountBox(), amount);
            page.binder().widget<QCheckBox>("IsFull")->setChecked(true);
            page.findChild<QPushButton*>("Save")->click();
            QVERIFY(!page.editing());
        }
        QCOMPARE(page.econBox()->text(), QString("2,63"));
        QCOMPARE(f.count("select count(*) from Fuel where Econ = 2.63"), 1);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // A cost is offered to the expense log when it is entered, not again on a later edit.
    void expenseHandOff()
    {
        FuelFixture f;
        f.log.exec("insert into City (Name) values ('MYSTIC')");
        f.page.showStep();
        int dialogs = 0;
        f.page.runDialog = [&](QDialog& d) {
            ++dialogs;
            auto& entry = dynamic_cast<ExpenseEntryDialog&>(d);
            QCOMPARE(entry.windowTitle(), QString("Expenses"));
            QCOMPARE(entry.binder().widget<DateBox>("ExpDate")->text(), QString("6/15/2026"));
            auto* type = entry.binder().widget<QComboBox>("ExpType");
            QCOMPARE(type->currentText(), QString("CASH"));
            QCOMPARE(entry.binder().widget<QComboBox>("ExpCat")->currentText(), QString("FUEL"));
            QCOMPARE(entry.binder().widget<QLineEdit>("ExpPay")->text(), QString("MYSTIC"));
            QCOMPARE(entry.binder().widget<QLineEdit>("ExpPayAmt")->text(), QString("123.45"));
            // The type box takes what the expense's column holds.
            QCOMPARE(type->lineEdit()->maxLength(), 10);
            entry.saveButton()->click();
            QVERIFY(!entry.isVisible());
        };
        // No cost: no question.
        f.addStop(QDate(2026, 6, 1), "100", "40", true);
        QVERIFY(f.messages.shown().empty());
        f.messages.expect(Answer::Yes, ExpenseEntryDialog::HandOffQuestion);
        f.button("New")->click();
        test::type(f.page.amountBox(), "50");
        test::type(f.page.costBox(), "123.45");
        f.page.locationBox()->setCurrentText("MYSTIC");
        f.button("Save")->click();
        QCOMPARE(dialogs, 1);
        QCOMPARE(f.count("select count(*) from Expenses where ExpCat = 'FUEL' and ExpType = "
                         "'CASH' and ExpPay = 'MYSTIC' and ExpPayAmt = 1234500 and ExpDate = "
                         "'2026-06-15'"),
                 1);
        // An edit that leaves the cost: nothing offered again.
        f.button("Edit")->click();
        test::type(f.page.amountBox(), "55");
        f.button("Save")->click();
        QCOMPARE(dialogs, 1);
        // A changed cost is offered; No adds nothing.
        f.button("Edit")->click();
        test::type(f.page.costBox(), "130");
        f.messages.expect(Answer::No, ExpenseEntryDialog::HandOffQuestion);
        f.button("Save")->click();
        QVERIFY(f.messages.allAnswered());
        QCOMPARE(dialogs, 1);
        QCOMPARE(f.count("select count(*) from Expenses"), 1);
    }

    // A save the log refuses keeps the dialog open with the reason; Cancel then adds nothing.
    void refusedHandOffSave()
    {
        test::PageFixture f;
        ExpenseEntryDialog dialog(
            f.app, fuelHandOff(QDate(2026, 6, 1), "MYSTIC", Money::fromUnits(500000)));
        dialog.show();
        // The log refuses the row: its table is not there any more.
        f.log.exec("alter table Expenses rename to Gone");
        f.messages.expect(Answer::Ok);
        QVERIFY(!dialog.saveExpense());
        QVERIFY(f.messages.allAnswered());
        QVERIFY(f.messages.texts().join("").contains("Expenses"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.binder().widget<QLineEdit>("ExpPay")->text(), QString("MYSTIC"));
        dialog.cancelButton()->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(f.count("select count(*) from Gone"), 0);
    }

    // "Set Marker" on the latest stop: its hours and date, the second engine's hours now.
    void setMarker()
    {
        FuelFixture f;
        f.log.exec("update BoatInfo set EndHrs2 = 95");
        f.addStop(QDate(2026, 6, 1), "100", "40", true);
        f.addStop(QDate(2026, 6, 10), "110", "40", true);
        QVERIFY(f.page.setMarkerButton()->isEnabled());
        f.page.query().first();
        QVERIFY(!f.page.setMarkerButton()->isEnabled()); // not an older stop
        f.page.query().last();
        f.messages.expect(Answer::No, "The current Fuel Stop engine hours (110) will\r\nbe used in "
                                      "future Trip Log fuel consumption calculations.\r\nIs this "
                                      "OK?");
        f.page.setMarkerButton()->click();
        QCOMPARE(f.logs.vessel().marker(Machine::Engine1), 0.0);
        f.messages.expect(Answer::Yes);
        f.page.setMarkerButton()->click();
        QCOMPARE(f.logs.vessel().marker(Machine::Engine1), 110.0);
        QCOMPARE(f.logs.vessel().marker(Machine::Engine2), 95.0);
        QCOMPARE(f.logs.vessel().engineMarkerDate(), QDate(2026, 6, 10));
        QCOMPARE(f.settings.IniRead("MarkerDates", "EngMkrDate", {}), QString("6/10/2026"));
        // One engine: engine 2's marker follows engine 1's, as its hours do.
        f.logs.vessel().setTwoEngines(false);
        f.messages.expect(Answer::Yes);
        f.page.setMarkerButton()->click();
        QCOMPARE(f.logs.vessel().marker(Machine::Engine2), 110.0);
    }

    // The marker's date is the open log's: another vessel's log has none of its own.
    void markerDateAfterALogSwitch()
    {
        test::PageFixture f;
        f.log.exec("update BoatInfo set EngMarkr = 0");
        f.logs.vessel().setEngineMarkers(110, 0, QDate(2026, 6, 10), "6/10/2026");
        const QString other = f.dir.filePath("Other.mdb");
        QCOMPARE(CreateAccessDatabase(other), QString());
        CreateNewTables(other);
        f.log.close();
        f.log.open(other);
        insertVesselRecord(f.log, 60);
        f.log.exec("update BoatInfo set EngMarkr = 50, EngFuelUse = 1, EndHrs1 = 60");
        f.log.exec("insert into TripLog (TripDate, EngHrsFin, Archived) values ('2026-06-01', 60, "
                   "0)");
        QVERIFY(!f.logs.vessel().engineMarkerDate().isValid());
        QVERIFY(!f.logs.fuel().estimate(60, 0)); // hidden, not counted from the other date
    }

    // "Fuel Dist." opens the tanks in level mode while a stop is edited; the vessel's working
    // tank follows.
    void fuelDistribution()
    {
        FuelFixture f;
        f.log.exec("insert into Tanks (Tank_Name, Tank_Type, Tank_Capacity, Tank_Level, "
                   "Tank_EngWork) values ('MAIN', 'FUEL', 200, 50, 1)");
        QVERIFY(!f.page.fuelDistButton()->isEnabled());
        f.button("New")->click();
        QVERIFY(f.page.fuelDistButton()->isEnabled());
        f.page.runDialog = [&](QDialog& d) {
            auto& tanks = dynamic_cast<TanksDialog&>(d);
            QVERIFY(tanks.editBar()->button(EditBar::New)->isHidden());
            // Nor does the caption name what is not there.
            QCOMPARE(tanks.editBar()->findChild<QLabel*>("EditBarCaption")->text(),
                     QString("First  Prior  Next  Last   Edit   Save  Cancel"));
            tanks.editRow();
            tanks.levelField()->setText("180");
            QVERIFY(tanks.saveTank());
        };
        f.page.fuelDistButton()->click();
        QCOMPARE(f.logs.vessel().tanks().engineWorkTank, 180);
        QCOMPARE(f.logs.vessel().tanks().fuelCapacity, 200);
    }

    // "Doc or Pic" on a stop: a picture and a PDF receipt copied into the folder, the thumbnail
    // shown, the receipt handed to the desktop's program.
    void pictureAndReceipt()
    {
        FuelFixture f;
        const QString folder = f.dir.filePath("pics");
        QDir().mkpath(folder);
        f.settings.IniWrite("Paths", "picDocPath", folder);
        QTemporaryDir outside;
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QVERIFY(photo.save(outside.filePath("pump.png")));
        QFile receipt(outside.filePath("receipt.pdf"));
        QVERIFY(receipt.open(QIODevice::WriteOnly));
        receipt.write("%PDF-1.4\n%%EOF\n");
        receipt.close();

        f.addStop(QDate(2026, 6, 1), "100", "40", true);
        f.button("Edit")->click();
        {
            AttachmentDialog dialog(f.app, f.page.query(), {"FuelPic", "FuelDoc"},
                                    f.page.attachment()->removals());
            f.files.answer(outside.filePath("pump.png"));
            dialog.LoadPicClick();
            f.files.answer(outside.filePath("receipt.pdf"));
            dialog.NewFileClick();
        }
        f.button("Save")->click();
        QCOMPARE(f.count("select count(*) from Fuel where FuelPic = 'pump.png' and FuelDoc = "
                         "'receipt.pdf'"),
                 1);
        QVERIFY(QFile::exists(folder + "/pump.png"));
        QVERIFY(QFile::exists(folder + "/receipt.pdf"));
        QVERIFY(!f.page.attachment()->thumbnail()->pixmap().isNull());
        AttachmentDialog shown(f.app, f.page.query(), {"FuelPic", "FuelDoc"},
                               f.page.attachment()->removals());
        shown.DisplayClick();
        QCOMPARE(f.shell.opened.value(0), folder + "/receipt.pdf");
    }

    void calculator()
    {
        FuelFixture f;
        f.page.findChild<QPushButton*>("Calculator")->click();
        QCOMPARE(f.shell.started.value(0), QString("gnome-calculator"));
        // None on this computer: it says so.
        f.shell.result = false;
        f.messages.expect(Answer::Ok, LogPage::NoCalculator);
        f.page.findChild<QPushButton*>("Calculator")->click();
        QVERIFY(f.messages.allAnswered());
    }
};

QTEST_MAIN(FuelTest)
#include "tst_fuel.moc"
