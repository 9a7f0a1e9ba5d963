/*
 * Battery log page. Static specs describe its list columns, searches and form fields, and the
 * constructor builds the form from them. It also adds a combo box that narrows the list to one
 * bank. Record-set hooks fill in defaults for a new reading and offer today as the charge date
 * when editing an uncharged reading. Before each save they drop an unused charge date and derive
 * `BankTxt` from the bank number, and after each save they reload. The battery type the user last
 * chose becomes the default for the next new reading until the page is shown again.
 */
#include "machinery/BatteryPage.h"

#include "common/Clock.h"
#include "machinery/BatteryRules.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "pages/FormBuilder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

namespace hb {

namespace {

// Display pattern shared by the voltage and charge-hours columns and fields.
const char* const Number = "00.00";
// One or two digits, the point and two digits, typed over the template.
const char* const NumberMask = "09.99";

// One choice per bank, in `batteryBanks` order. Each choice is captioned with the bank's caption
// and carries the bank's number.
std::vector<FieldChoice> bankChoices()
{
    std::vector<FieldChoice> choices;
    for (const BatteryBank& bank : batteryBanks())
        choices.push_back({QString::fromLatin1(bank.caption), bank.number});
    return choices;
}

// One choice per battery type, built from the type's text alone.
std::vector<FieldChoice> typeChoices()
{
    std::vector<FieldChoice> choices;
    for (const QString& type : batteryTypes())
        choices.push_back({type});
    return choices;
}

// The log keeps a reading's time as "02:05 pm".
const FieldCodec ReadingTime{
    [](const QVariant& stored) {
        // Stored text that doesn't parse to a valid time shows as an empty variant. Clearing the
        // box writes back a null rather than text.
        const QTime t = readingTime(stored.toString());
        return t.isValid() ? QVariant(t) : QVariant();
    },
    [](const QVariant& shown) {
        return shown.isValid() ? QVariant(readingTimeText(shown.toTime())) : QVariant();
    },
};

} // namespace

const LogPageSpec& BatteryPage::pageSpec()
{
    // Built once, on the first call, and shared by every battery page. The list shows `BankTxt`,
    // the text derived before each save, rather than the bank number.
    static const LogPageSpec spec{
        .page = Page::Battery,
        .title = QStringLiteral("Battery Log"),
        .leaveName = QStringLiteral("Batt"),
        .table = QStringLiteral("Battery"),
        .listCaption = QStringLiteral("List of Readings"),
        .columns = {{QStringLiteral("ReadDt"), QStringLiteral("Date Read"), ColumnFormat::Date},
                    {QStringLiteral("BankTxt"), QStringLiteral("BankTxt")},
                    {QStringLiteral("ReadTime"), QStringLiteral("Time Read")},
                    {QStringLiteral("ReadVolt"), QStringLiteral("Voltage"), ColumnFormat::Number,
                     QString::fromLatin1(Number)},
                    {QStringLiteral("ChargeDt"), QStringLiteral("Charge Date"), ColumnFormat::Date},
                    {QStringLiteral("ChargeHrs"), QStringLiteral("Charge Hours"),
                     ColumnFormat::Number, QString::fromLatin1(Number)},
                    {QStringLiteral("BattType"), QStringLiteral("Batt Type")}},
        .search = SearchSpec{nullptr,
                             {{"Reading Dates", "ReadDt"}, {"Charging Dates", "ChargeDt"}},
                             {{"Battery Type", "BattType"}, {"Battery Bank", "BankTxt"}}},
        .searchBase = {QStringLiteral("Battery"), QStringLiteral("Archived = False"), {}, 0, {}},
        .report = QStringLiteral("Battery"),
        .order = QString::fromLatin1(listings::Battery.order),
        .archiveCaption = QStringLiteral("Archive Current Entry?"),
    };
    return spec;
}

const Fields& BatteryPage::fields()
{
    // Function-local static: `bankChoices` and `typeChoices` run only on the first call, so the
    // form keeps the bank and type lists as they were then.
    static const Fields fields{
        {.column = "ReadDt", .caption = "Date Read", .kind = FieldKind::Date},
        // A reading kept without a time keeps none unless the user sets one.
        {.column = "ReadTime",
         .caption = "Time Read",
         .kind = FieldKind::Time,
         .write = WriteWhen::Changed,
         .codec = ReadingTime},
        {.column = "ReadVolt",
         .caption = "Voltage",
         .kind = FieldKind::Decimal,
         .pattern = Number,
         .mask = NumberMask,
         .maxLength = 5},
        {.column = "ChargeDt", .caption = "Charge Date", .kind = FieldKind::Date},
        {.column = "ChargeHrs",
         .caption = "Charge Hours",
         .kind = FieldKind::Decimal,
         .hint = "charging hours to bring the bank to float",
         .pattern = Number,
         .mask = NumberMask,
         .maxLength = 5},
        {.column = "BattBank",
         .caption = "Battery Bank",
         .kind = FieldKind::Choice,
         .choices = bankChoices()},
        {.column = "BattType",
         .caption = "Battery Type",
         .kind = FieldKind::Choice,
         .choices = typeChoices()},
    };
    return fields;
}

BatteryPage::BatteryPage(PageContext& context, QWidget* parent)
    : LogPage(context, pageSpec(), parent)
{
    buildForm(fields());

    // Item 0 is "All Banks" and item i is the i-th bank's entry. `BankSelectClick` uses the item
    // index itself as the `BattBank` value to filter on.
    m_narrow = new QComboBox;
    m_narrow->addItem(QStringLiteral("All Banks"));
    for (const BatteryBank& bank : batteryBanks())
        m_narrow->addItem(QString::fromLatin1(bank.narrowItem));
    m_narrow->setObjectName(QStringLiteral("BankSelect"));
    // Placed on the first free row below the form built from `fields()`.
    const int row = form().nextRow();
    details()->addWidget(captionFor(QStringLiteral("Narrow Display"), m_narrow), row, 0);
    details()->addWidget(m_narrow, row, 1);
    // `activated` fires only on a user's choice, so the `setCurrentIndex` in `BatteryShow` resets
    // the combo without reloading the list.
    connect(m_narrow, &QComboBox::activated, this,
            [this](int item) { command([this, item] { BankSelectClick(item); }); });
    // `textActivated` fires only when the user picks a type, so a type loaded from a record is
    // never remembered.
    connect(typeBox(), &QComboBox::textActivated, this,
            [this](const QString& type) { DBBattTypeChange(type); });

    addPageButton(QStringLiteral("Trip Log"), Page::TripTab);

    RecordSet& q = query();
    q.afterInsert = [this](RecordSet&) { BattQueryAfterInsert(); };
    q.afterEdit = [this](RecordSet&) { BattQueryAfterEdit(); };
    q.beforePost = [this](RecordSet&) { return BattQueryBeforePost(); };
    q.afterPost = [this](RecordSet&) { BattQueryAfterPost(); };
}

void BatteryPage::pageShown()
{
    BatteryShow();
}

void BatteryPage::BatteryShow()
{
    // Forgets the remembered type and puts the filter back to "All Banks". No reload happens
    // because `activated` is not emitted.
    m_rememberedType.clear();
    m_narrow->setCurrentIndex(0);
}

void BatteryPage::editingChanged(bool editing)
{
    // Narrowing reloads the list: not while a reading is added or edited.
    m_narrow->setEnabled(!editing && !searchShown());
}

void BatteryPage::BattQueryAfterInsert()
{
    RecordSet& q = query();
    const QDateTime now = clock().now();
    // A new reading starts on the first bank, and on the remembered type or "Wet" if none is
    // remembered. The reading time is taken to the minute: at 14:05:37 it is built from `QTime(14,
    // 5)` before being formatted.
    q.setValue(QStringLiteral("BattBank"), batteryBanks().front().number);
    q.setValue(QStringLiteral("BattType"),
               m_rememberedType.isEmpty() ? QStringLiteral("Wet") : m_rememberedType);
    q.setValue(QStringLiteral("ReadDt"), now.date());
    q.setValue(QStringLiteral("ReadTime"),
               readingTimeText(QTime(now.time().hour(), now.time().minute())));
    // Today is offered as the charge date, but `BattQueryBeforePost` takes it back if no charge
    // hours are entered.
    q.setValue(QStringLiteral("ChargeDt"), now.date());
    q.setValue(QStringLiteral("ReadVolt"), 0.0);
    q.setValue(QStringLiteral("ChargeHrs"), 0.0);
}

void BatteryPage::BattQueryAfterEdit()
{
    // A reading never charged offers today as its charge date, as a new reading does.
    if (query().date(QStringLiteral("ChargeDt")).isNull())
        query().setValue(QStringLiteral("ChargeDt"), clock().today());
}

RecordSet::Verdict BatteryPage::BattQueryBeforePost()
{
    RecordSet& q = query();
    // The charge date is kept only for a reading that was charged.
    if (q.number(QStringLiteral("ChargeHrs")) <= 0)
        q.setValue(QStringLiteral("ChargeDt"), q.savedValue(QStringLiteral("ChargeDt")));
    // A null bank counts as bank 0. An empty code from `bankCode` is stored as null, not as an
    // empty string.
    const int bank =
        q.isNull(QStringLiteral("BattBank")) ? 0 : q.integer(QStringLiteral("BattBank"));
    const QString code = bankCode(bank);
    q.setValue(QStringLiteral("BankTxt"), code.isEmpty() ? QVariant() : QVariant(code));
    return RecordSet::Proceed;
}

void BatteryPage::BattQueryAfterPost()
{
    // Reloads the record set after every save.
    query().requery();
}

void BatteryPage::BankSelectClick(int item)
{
    // Ignored while a reading is added or edited. `editingChanged` also disables the combo box
    // then.
    if (editing())
        return;
    // For example, item 0 lists every reading, and item 2 lists only rows with `BattBank = 2`.
    // Both are ordered by reading date.
    if (item <= 0) {
        reopen({QStringLiteral("select * from Battery order by ReadDt"), {}});
    } else {
        reopen({QStringLiteral("select * from Battery where BattBank = :bank order by ReadDt"),
                {{QStringLiteral(":bank"), item}}});
    }
}

void BatteryPage::DBBattTypeChange(const QString& type)
{
    m_rememberedType = type;
}

} // namespace hb
