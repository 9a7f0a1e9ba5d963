/*
 * Checks how page fields turn typed text into stored values and stored values back into text, for
 * each field kind and in US and German locales. It also checks when each write policy lets a field
 * be saved and how FormBuilder and FieldBinder tie widgets to a RecordSet on a real log. The
 * table-driven tests call fieldValue, fieldText and writesOnSave directly. boundForm drives one
 * binder through browsing, appending and editing, each step following the order setEditable, load,
 * typing, collect, then post on the set. The last two tests cover typing into a fully selected
 * date or time box and how LogList handles a wheel turn.
 */
#include "PageFixture.h"

#include "common/Money.h"
#include "logdb/RecordSet.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "pages/FieldValues.h"
#include "pages/FormBuilder.h"
#include "pages/LogList.h"

#include <QScrollBar>
#include <QStandardItemModel>
#include <QWheelEvent>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

using namespace hb;

// Registers the two enums with the meta-type system so they can be carried in QVariant and test
// data.
Q_DECLARE_METATYPE(hb::FieldKind)
Q_DECLARE_METATYPE(hb::LogType)

namespace {

// US English reads a point as the decimal mark and dates as M/d/yyyy. German reads a comma as the
// decimal mark and the point as grouping.
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

// The test's fields over the battery table: a date, a time, two decimals, a choice.
const Fields& batteryFields()
{
    // The fields are built once and kept for the whole run. ChargeHrs is written only when
    // changed, and BankTxt only on insert. BattType's choices carry only captions, while
    // BattBank's carry numbers; boundForm checks what each of these stores.
    static const Fields fields{
        {.column = "ReadDt", .caption = "Date Read", .kind = FieldKind::Date},
        {.column = "ReadVolt",
         .caption = "Voltage",
         .kind = FieldKind::Decimal,
         .pattern = "00.00"},
        {.column = "ChargeHrs",
         .caption = "Charge Hours",
         .kind = FieldKind::Decimal,
         .write = WriteWhen::Changed},
        {.column = "BankTxt",
         .caption = "Bank",
         .kind = FieldKind::Text,
         .write = WriteWhen::OnInsert},
        {.column = "BattType",
         .caption = "Type",
         .kind = FieldKind::Choice,
         .choices = {{"Wet"}, {"AGM"}}},
        {.column = "BattBank",
         .caption = "Bank number",
         .kind = FieldKind::Choice,
         .choices = {{"House", 1}, {"Start", 2}}},
    };
    return fields;
}

} // namespace

class FieldsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // What typed text means for each kind, in two locales.
    void reading_data()
    {
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<QLocale>("locale");
        // An int, so -1 can stand for no known column type. reading maps it to std::nullopt.
        QTest::addColumn<int>("column"); // a LogType, -1 unknown
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored"); // invalid: none; "!" refused
        // A text value that no real row expects, used to mark rows whose input must be refused.
        const QVariant refused = QStringLiteral("!");
        const int unknown = -1;
        QTest::newRow("decimal") << FieldKind::Decimal << English << unknown << "12.65"
                                 << QVariant(12.65);
        QTest::newRow("decimal, German comma")
            << FieldKind::Decimal << German << unknown << "12,65" << QVariant(12.65);
        QTest::newRow("decimal, German grouping")
            << FieldKind::Decimal << German << unknown << "1.234,5" << QVariant(1234.5);
        // "12.5" is not valid German grouping, since a group needs three digits, so the point is
        // read as the decimal mark.
        QTest::newRow("decimal, a point meant as one in German")
            << FieldKind::Decimal << German << unknown << "12.5" << QVariant(12.5);
        QTest::newRow("decimal, grouping in English")
            << FieldKind::Decimal << English << unknown << "1,234.5" << QVariant(1234.5);
        // A group of two digits after the comma is refused rather than read as 123.5.
        QTest::newRow("decimal, bad grouping")
            << FieldKind::Decimal << English << unknown << "1,23.5" << refused;
        QTest::newRow("decimal, empty is none")
            << FieldKind::Decimal << English << unknown << "" << QVariant();
        QTest::newRow("decimal, letters")
            << FieldKind::Decimal << English << unknown << "12a" << refused;
        QTest::newRow("whole number")
            << FieldKind::WholeNumber << English << unknown << "-12" << QVariant(qlonglong(-12));
        QTest::newRow("whole number, decimals")
            << FieldKind::WholeNumber << English << unknown << "1.5" << refused;
        // Engine hours follow the column type: a Float column keeps decimals, while an Integer
        // column stores a qlonglong and refuses a fraction.
        QTest::newRow("hours on a float column keep decimals")
            << FieldKind::EngineHours << English << int(LogType::Float) << "1199.5"
            << QVariant(1199.5);
        QTest::newRow("hours on a whole column, decimals refused")
            << FieldKind::EngineHours << English << int(LogType::Integer) << "1199.5" << refused;
        QTest::newRow("hours on a whole column")
            << FieldKind::EngineHours << English << int(LogType::Integer) << "1199"
            << QVariant(qlonglong(1199));
        QTest::newRow("hours, German") << FieldKind::EngineHours << German << int(LogType::Float)
                                       << "1199,5" << QVariant(1199.5);
        // Money is stored in ten-thousandths: 1,234.56 is 12,345,600 units and 12.35 is 123,500. A
        // currency symbol may come before or after the number.
        QTest::newRow("money") << FieldKind::Money << English << int(LogType::Currency)
                               << "1,234.56" << QVariant::fromValue(Money::fromUnits(12345600));
        QTest::newRow("money with its symbol")
            << FieldKind::Money << English << int(LogType::Currency) << "$ 12.35"
            << QVariant::fromValue(Money::fromUnits(123500));
        QTest::newRow("money, German")
            << FieldKind::Money << German << int(LogType::Currency) << "12,35 €"
            << QVariant::fromValue(Money::fromUnits(123500));
        QTest::newRow("money, ten-thousandths")
            << FieldKind::Money << English << int(LogType::Currency) << "0.0001"
            << QVariant::fromValue(Money::fromUnits(1));
        // A fifth decimal place cannot be stored in ten-thousandths, so it is refused rather than
        // rounded.
        QTest::newRow("money, too many decimals")
            << FieldKind::Money << English << int(LogType::Currency) << "0.00001" << refused;
        // Hhmm is stored as hours times 100 plus minutes: 09:30 and "930" both give 930. Minute 60
        // is refused.
        QTest::newRow("hhmm") << FieldKind::Hhmm << English << unknown << "09:30" << QVariant(930);
        QTest::newRow("hhmm, digits only")
            << FieldKind::Hhmm << English << unknown << "930" << QVariant(930);
        QTest::newRow("hhmm, no such minute")
            << FieldKind::Hhmm << English << unknown << "09:60" << refused;
        QTest::newRow("hhmm, empty") << FieldKind::Hhmm << English << unknown << "" << QVariant();
        // A position is normalised: two-digit latitude degrees or three-digit longitude degrees,
        // minutes with two decimals and a capital hemisphere letter. "11 31 e" becomes "011 31.00
        // E".
        QTest::newRow("latitude, straight through")
            << FieldKind::Latitude << English << unknown << "4807.04s" << QVariant("48 07.04 S");
        QTest::newRow("longitude, as shown")
            << FieldKind::Longitude << English << unknown << "11 31 e" << QVariant("011 31.00 E");
        // A latitude must end in N or S, so E is refused.
        QTest::newRow("latitude, wrong letter")
            << FieldKind::Latitude << English << unknown << "48 07.04 E" << refused;
        QTest::newRow("date, US order") << FieldKind::Date << English << unknown << "12/31/2028"
                                        << QVariant(QDate(2028, 12, 31));
        QTest::newRow("date, German order") << FieldKind::Date << German << unknown << "31/12/2028"
                                            << QVariant(QDate(2028, 12, 31));
        // Text is stored exactly as typed, spaces included.
        QTest::newRow("text kept as typed")
            << FieldKind::Text << English << unknown << " a b " << QVariant(" a b ");
    }
    void reading()
    {
        QFETCH(FieldKind, kind);
        QFETCH(QLocale, locale);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        const Formats formats(locale);
        const Field field{.column = "C", .caption = "Caption", .kind = kind};
        const std::optional<LogType> type =
            column < 0 ? std::nullopt : std::optional<LogType>(LogType(column));
        const std::optional<QVariant> got = fieldValue(field, typed, formats, type);
        // A refused input must give no value, and the field must have a refusal message to show.
        if (stored == QVariant(QStringLiteral("!"))) {
            QVERIFY2(!got, qPrintable(got ? got->toString() : QString()));
            QVERIFY(!refusalText(field, type).isEmpty());
            return;
        }
        QVERIFY(got);
        QCOMPARE(*got, stored);
    }

    // How each kind shows a stored value.
    void showing_data()
    {
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        // The pattern pads with zeros, so 0.0 shows as "00.00". No value shows as empty text.
        QTest::newRow("decimal with its pattern")
            << FieldKind::Decimal << "00.00" << false << QVariant(0.0) << "00.00";
        QTest::newRow("decimal, none")
            << FieldKind::Decimal << "00.00" << false << QVariant() << "";
        QTest::newRow("hours keep their decimals")
            << FieldKind::EngineHours << "" << true << QVariant(1181.5) << "1181.5";
        // Money shows its symbol and grouping while browsing. While typing it shows the plain
        // number with at least two decimals, and ten-thousandths survive.
        QTest::newRow("money while browsing")
            << FieldKind::Money << "" << false << QVariant(1234.5) << "$ 1,234.50";
        QTest::newRow("money while typing")
            << FieldKind::Money << "" << true << QVariant(1234.5) << "1234.50";
        QTest::newRow("money, ten-thousandths kept")
            << FieldKind::Money << "" << true << QVariant(0.0001) << "0.0001";
        QTest::newRow("hhmm") << FieldKind::Hhmm << "" << false << QVariant(930) << "09:30";
        // A stored 0 is taken as no time and shows empty.
        QTest::newRow("hhmm, 0 is no time") << FieldKind::Hhmm << "" << false << QVariant(0) << "";
        QTest::newRow("date") << FieldKind::Date << "" << false << QVariant(QDate(2026, 6, 15))
                              << "6/15/2026";
        // The 1899-12-30 zero date and the 1980-01-01 floor both show as no date. 1980-01-02 is
        // the first date shown.
        QTest::newRow("the zero date is none")
            << FieldKind::Date << "" << false << QVariant(QDate(1899, 12, 30)) << "";
        QTest::newRow("the floor is none")
            << FieldKind::Date << "" << false << QVariant(QDate(1980, 1, 1)) << "";
        QTest::newRow("the day after the floor")
            << FieldKind::Date << "" << false << QVariant(QDate(1980, 1, 2)) << "1/2/1980";
        // The Shown kind formats with its pattern: 1234.56 with #,##0.0 gives "1,234.6".
        QTest::newRow("shown with a pattern")
            << FieldKind::Shown << "#,##0.0" << false << QVariant(1234.56) << "1,234.6";
    }
    void showing()
    {
        QFETCH(FieldKind, kind);
        QFETCH(QString, pattern);
        QFETCH(bool, editing);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        // field keeps only a pointer into p's bytes, so p must outlive every use of field. An
        // empty pattern is passed as nullptr.
        const QByteArray p = pattern.toLatin1();
        const Field field{.column = "C",
                          .caption = "Caption",
                          .kind = kind,
                          .pattern = pattern.isEmpty() ? nullptr : p.constData()};
        QCOMPARE(fieldText(field, value, Formats(English), editing), shown);
    }

    void writePolicy_data()
    {
        QTest::addColumn<int>("when");
        QTest::addColumn<bool>("inserting");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("writes");
        // Always writes an untouched field. Changed writes only a changed field, even while
        // inserting. OnInsert writes only while inserting, even when changed during an edit.
        QTest::newRow("always, untouched") << int(WriteWhen::Always) << false << false << true;
        QTest::newRow("when changed, untouched")
            << int(WriteWhen::Changed) << true << false << false;
        QTest::newRow("when changed, changed") << int(WriteWhen::Changed) << false << true << true;
        QTest::newRow("on insert, editing") << int(WriteWhen::OnInsert) << false << true << false;
        QTest::newRow("on insert, adding") << int(WriteWhen::OnInsert) << true << false << true;
    }
    void writePolicy()
    {
        QFETCH(int, when);
        QFETCH(bool, inserting);
        QFETCH(bool, changed);
        QFETCH(bool, writes);
        QCOMPARE(writesOnSave(WriteWhen(when), inserting, changed), writes);
    }

    // The form and the binder on a real log: captions as buddies and names, what is typed goes
    // into the row, a field that holds no value stops the save, the policies hold.
    void boundForm()
    {
        test::PageFixture f;
        RecordSet set(f.log);
        set.open(QStringLiteral("select * from Battery"));
        QWidget form;
        auto* grid = new QGridLayout(&form);
        // The binder gets the page's formats before the builder creates its widgets through it.
        FieldBinder binder(set, QStringLiteral("Battery"));
        binder.setFormats(f.formats);
        FormBuilder builder(*grid, binder, f.app, QStringLiteral("Battery"));
        builder.build(batteryFields());
        form.show();

        // Widgets are looked up by column name, which is also their object name. The caption
        // becomes the accessible name.
        auto* volt = binder.widget<QLineEdit>(QStringLiteral("ReadVolt"));
        QVERIFY(volt);
        QCOMPARE(volt->objectName(), QStringLiteral("ReadVolt"));
        QCOMPARE(volt->accessibleName(), QStringLiteral("Voltage"));
        bool labelled = false;
        // The caption label is found by its text and must point at the edit as its buddy.
        for (QLabel* l : form.findChildren<QLabel*>())
            labelled |= l->text() == QLatin1String("Voltage") && l->buddy() == volt;
        QVERIFY(labelled);
        // Browsing: nothing can be typed, and it looks so.
        QVERIFY(volt->isReadOnly());
        // A read-only edit is painted with the window colour, so it does not look typeable.
        QVERIFY(volt->palette().color(QPalette::Base) == volt->palette().color(QPalette::Window));

        // A new row holding 0.0 lets load show the pattern's zero text.
        set.append();
        set.setValue(QStringLiteral("ReadVolt"), 0.0);
        binder.setEditable(true);
        binder.load();
        QVERIFY(!volt->isReadOnly());
        QCOMPARE(volt->text(), QStringLiteral("00.00"));
        // The first field is the read date, the first entry in batteryFields.
        QCOMPARE(binder.firstField(), binder.widget(QStringLiteral("ReadDt")));
        // Typed text goes into the row as soon as it is a value.
        test::type(volt, QStringLiteral("12.6"));
        // Each keystroke that leaves a valid value writes it straight into the set's row, before
        // any collect.
        QCOMPARE(set.number(QStringLiteral("ReadVolt")), 12.6);
        // A choice stores its value, or its caption.
        binder.widget<QComboBox>(QStringLiteral("BattBank"))->setCurrentIndex(1);
        QCOMPARE(set.integer(QStringLiteral("BattBank")), 2);
        binder.widget<QComboBox>(QStringLiteral("BattType"))->setCurrentIndex(1);
        QCOMPARE(set.text(QStringLiteral("BattType")), QStringLiteral("AGM"));
        // What is not a number stops the save, naming the field.
        test::type(volt, QStringLiteral("12..6"));
        // collect returns the first refusal, with the offending widget and a message naming its
        // caption.
        std::optional<FieldBinder::Refusal> refused = binder.collect();
        QVERIFY(refused);
        QCOMPARE(refused->widget, volt);
        QVERIFY(refused->text.contains(QLatin1String("Voltage")));
        test::type(volt, QStringLiteral("12.7"));
        test::type(binder.widget(QStringLiteral("BankTxt")), QStringLiteral("House"));
        QVERIFY(!binder.collect());
        set.post();
        // The saved row holds BankTxt because the row was inserted. ChargeHrs stays null because
        // it is written only when changed and was never touched.
        QCOMPARE(f.count("select count(*) from Battery where ReadVolt = 12.7 and BankTxt = 'House' "
                         "and BattBank = 2 and BattType = 'AGM' and ChargeHrs is null"),
                 1);

        // Editing: an on-insert field cannot be typed into; the read date can go back to none.
        set.edit();
        binder.setEditable(true);
        binder.load();
        // In an edit, the on-insert BankTxt is read-only.
        QVERIFY(binder.widget<QLineEdit>(QStringLiteral("BankTxt"))->isReadOnly());
        auto* date = binder.widget<DateBox>(QStringLiteral("ReadDt"));
        date->setDateOrNone(QDate(2026, 6, 1));
        QVERIFY(!binder.collect());
        set.post();
        // The date is stored in ISO form.
        QCOMPARE(f.count("select count(*) from Battery where ReadDt = '2026-06-01'"), 1);
        binder.setEditable(false);
        binder.load();
        // Reloading in browse mode shows the saved date again.
        QCOMPARE(date->dateOrNone(), QDate(2026, 6, 1));
    }

    // A date or time typed over the whole selection (Ctrl+A) is taken as typed.
    void typingOverTheWholeSelection()
    {
        DateBox date(QStringLiteral("Date"));
        date.setDisplayPattern(QStringLiteral("M/d/yyyy"));
        date.setDateOrNone(QDate(2026, 12, 13));
        QTimeEdit time;
        time.setDisplayFormat(QStringLiteral("HH:mm"));
        time.setTime(QTime(18, 5));
        // The time box gets the select-part-on-click behaviour used by the pages.
        selectPartOnClick(&time);
        // Each box is shown, exposed, focused and fully selected. Focus then moves back to the box
        // being typed into, with its whole text selected again.
        for (QAbstractSpinBox* box : std::initializer_list<QAbstractSpinBox*>{&date, &time}) {
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box));
            box->setFocus();
            box->selectAll();
        }
        date.setFocus();
        date.selectAll();
        // The typed text replaces the whole date 12/13/2026 instead of editing one part of it.
        QTest::keyClicks(&date, QStringLiteral("6/1/2026"));
        QCOMPARE(date.dateOrNone(), QDate(2026, 6, 1));
        time.setFocus();
        time.selectAll();
        // Four digits fill the hour and then the minutes, so "0800" gives 08:00.
        QTest::keyClicks(&time, QStringLiteral("0800"));
        QCOMPARE(time.time(), QTime(8, 0));
    }

    // A list whose wheel does not move the current row scrolls with it instead of ignoring it.
    void wheelScrollsListsThatDoNotMoveRows()
    {
        // Two hundred rows are enough for the 200-pixel-high list to scroll.
        QStandardItemModel model(200, 2);
        for (const bool moves : {false, true}) {
            LogList list(QStringLiteral("List"));
            list.setModel(&model);
            // With wheel moves on, the wheel steps the current row and emits wheelStep. With it
            // off, the wheel scrolls the view.
            list.setWheelMoves(moves);
            int steps = 0;
            QObject::connect(&list, &LogList::wheelStep, [&steps] { ++steps; });
            list.resize(300, 200);
            list.show();
            QVERIFY(QTest::qWaitForWindowExposed(&list));
            // An angle delta of -360 is three notches of 120 units each, downward, so three row
            // steps are expected.
            QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -360),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list.viewport(), &event);
            // The scroll bar moves only when the wheel does not move rows, and steps are counted
            // only when it does.
            QCOMPARE(list.verticalScrollBar()->value() > 0, !moves);
            QCOMPARE(steps, moves ? 3 : 0);
        }
    }
};

HB_TEST_MAIN(FieldsTest)
#include "tst_fields.moc"
