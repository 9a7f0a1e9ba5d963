/*
 * Sets up the expense log page on top of LogPage. pageSpec() describes the list, search and
 * report, and fields() describes the form. The constructor adds a span choice, a bold
 * ending-balance label and a read-only table of per-category totals under the form. The query's
 * insert, post and delete hooks keep the date default and the totals current. SumQueryColumn()
 * reads the totals from the log for the chosen span, not from the listed rows. Both selections
 * give the same list because the show-all box is hidden.
 */
#include "expenses/ExpensePage.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "common/ThemeSwitch.h"
#include "logdb/LogError.h"
#include "logdb/LogListing.h"
#include "pages/FieldBinder.h"
#include "pages/FormBuilder.h"
#include "pages/LookupBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace hb {

// Shown as a warning when the category totals cannot be read; the label and table then keep their
// last contents.
const QString ExpensePage::BalanceError =
    QStringLiteral("Was not able to calculate the ending balance due to an error!");

const LogPageSpec& ExpensePage::pageSpec()
{
    // Built on first call and shared by every instance afterwards; the search base takes every row
    // with a positive Expense_ID, and the order comes from listings::Expenses, the listing
    // normalSelection() also reads.
    static const LogPageSpec spec{
        .page = Page::Expense,
        .title = QStringLiteral("Expense/Income Register"),
        .leaveName = QStringLiteral("Expense"),
        .table = QStringLiteral("Expenses"),
        .listCaption = QStringLiteral("Expenses"),
        .columns = {{QStringLiteral("ExpDate"), QStringLiteral("Date"), ColumnFormat::Date},
                    {QStringLiteral("ExpType"), QStringLiteral("Type")},
                    {QStringLiteral("ExpPay"), QStringLiteral("Payee/Payor")},
                    {QStringLiteral("ExpPayAmt"), QStringLiteral("Expense Amt"),
                     ColumnFormat::Money},
                    {QStringLiteral("ExpIncAmt"), QStringLiteral("Income Amt"),
                     ColumnFormat::PositiveMoney},
                    {QStringLiteral("ExpCat"), QStringLiteral("Catagory")},
                    {QStringLiteral("ExpMemo"), QStringLiteral("Memo")}},
        .search =
            SearchSpec{nullptr,
                       {{"Expense Dates", "ExpDate"}},
                       {{"Type", "ExpType"}, {"Payee/Payor", "ExpPay"}, {"Catagory", "ExpCat"}}},
        .searchBase = {QStringLiteral("Expenses"), QStringLiteral("Expense_ID>0"), {}, 0, {}},
        .report = QStringLiteral("Expense"),
        .order = QString::fromLatin1(listings::Expenses.order),
    };
    return spec;
}

const Fields& ExpensePage::fields()
{
    // Each entry maps an Expenses column to a caption and an editor kind; the two Lookup fields
    // draw their choices from the named table and column.
    static const Fields fields{
        {.column = "ExpDate", .caption = "Date", .kind = FieldKind::Date},
        {.column = "ExpType",
         .caption = "Type",
         .kind = FieldKind::Lookup,
         .lookupTable = "Exp_PayTypes",
         .lookupColumn = "PayType"},
        {.column = "ExpPay", .caption = "Payee/Payor"},
        {.column = "ExpPayAmt", .caption = "Payment", .kind = FieldKind::Money},
        {.column = "ExpIncAmt", .caption = "Deposit", .kind = FieldKind::Money},
        {.column = "ExpCat",
         .caption = "Category",
         .kind = FieldKind::Lookup,
         .lookupTable = "ExpCat",
         .lookupColumn = "ExpCat"},
        {.column = "ExpMemo", .caption = "Memo"},
    };
    return fields;
}

ExpensePage::ExpensePage(PageContext& context, QWidget* parent)
    : LogPage(context, pageSpec(), parent)
{
    buildForm(fields());
    showAllBox().hide(); // no archive: every expense is listed

    QGridLayout* g = details();
    int row = form().nextRow();
    m_span = new QComboBox;
    m_span->setObjectName(QStringLiteral("BalanceSpan"));
    // Each item keeps its BalanceSpan as integer data, which SumQueryColumn() casts back, so
    // nothing there depends on the item order.
    for (const SpanEntry& entry : balanceSpans())
        m_span->addItem(QString::fromLatin1(entry.caption), int(entry.span));
    m_span->setCurrentIndex(1); // "This Year"
    g->addWidget(captionFor(QStringLiteral("Show Balance For"), m_span), row, 0);
    g->addWidget(m_span, row, 1);
    auto* endCaption = new QLabel(QStringLiteral("Ending Balance:"));
    m_balance = new QLabel;
    m_balance->setObjectName(QStringLiteral("EndingBalance"));
    m_balance->setAccessibleName(QStringLiteral("Ending Balance"));
    QFont bold = m_balance->font();
    bold.setBold(true);
    m_balance->setFont(bold);
    g->addWidget(endCaption, row, 2);
    g->addWidget(m_balance, row, 3);
    // Three columns, with rows set on each summing; editing is off because every figure is
    // derived.
    m_categories = new QTableWidget(0, 3);
    m_categories->setObjectName(QStringLiteral("CategoryTotals"));
    m_categories->setAccessibleName(QStringLiteral("Expenses by Category"));
    m_categories->setHorizontalHeaderLabels(
        {QStringLiteral("Category"), QStringLiteral("Payments"), QStringLiteral("Deposits")});
    m_categories->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_categories->verticalHeader()->hide();
    m_categories->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Capped at nine line heights so a long category list scrolls inside the table instead of
    // stretching the form.
    m_categories->setMaximumHeight(m_categories->fontMetrics().lineSpacing() * 9);
    g->addWidget(m_categories, row + 1, 0, 1, 4);
    // Picking a span recomputes at once, run through command() like the page's other actions.
    connect(m_span, &QComboBox::activated, this, [this] { command([this] { SumQueryColumn(); }); });

    addCalculatorButton();

    RecordSet& q = query();
    // New rows start at the clock's date; saving re-sums and requeries; deleting only re-sums.
    q.afterInsert = [this](RecordSet&) { ExpQueryAfterInsert(); };
    q.afterPost = [this](RecordSet&) { ExpQueryAfterPost(); };
    q.afterDelete = [this](RecordSet&) { SumQueryColumn(); };
}

Selection ExpensePage::normalSelection() const
{
    // Archive::Included: nothing is filtered out.
    return {listingSql(listings::Expenses, Archive::Included), {}};
}

Selection ExpensePage::showAllSelection(bool) const
{
    // The flag is ignored: with the show-all box hidden there is only one list.
    return normalSelection();
}

void ExpensePage::pageShown()
{
    ExpenseShow();
}

void ExpensePage::ExpenseShow()
{
    // The page's show step has filled the drop-downs already.
    binder().load();
    // Totals first, then the cursor goes to the last row of the list.
    SumQueryColumn();
    query().last();
}

void ExpensePage::ExpQueryAfterInsert()
{
    query().setValue(QStringLiteral("ExpDate"), clock().today());
}

void ExpensePage::ExpQueryAfterPost()
{
    SumQueryColumn();
    query().requery();
}

QString ExpensePage::balanceText(Money balance) const
{
    // Formats the magnitude and puts the sign before the currency symbol, so -12.5 reads as a
    // minus, the symbol, then 12.50 in the pattern, and the number formatter never sees a negative
    // value.
    const bool negative = balance < Money();
    const Money size = negative ? Money() - balance : balance;
    return (negative ? QStringLiteral("-") : QString()) + formats().currencySymbol() +
           formats().number(size.toDouble(), QStringLiteral("###,##0.00"));
}

void ExpensePage::SumQueryColumn()
{
    LogConnection* log = context().app.log;
    // Without an open log there is nothing to sum; the label and table stay as they were.
    if (!log || !log->isOpen())
        return;
    // The span's first and last dates are worked out from the page clock's today.
    const auto span = spanDates(BalanceSpan(m_span->currentData().toInt()), clock().today());
    Balance balance;
    std::vector<CategoryTotal> totals;
    try {
        // The balance is the categories' sums added up: one pass over the rows.
        totals = categoryTotals(*log, span);
        for (const CategoryTotal& t : totals)
            balance = {balance.payments + t.payments, balance.income + t.income};
    } catch (const LogError&) {
        // The label keeps what it showed.
        context().app.messages.show(Messages::Kind::Warning, BalanceError, Messages::Buttons::Ok,
                                    QStringLiteral(" "));
        return;
    }
    const Money sum = balance.balance();
    m_balance->setText(balanceText(sum));
    // A negative ending balance gets the warning tone, zero or more the good tone.
    setTextTone(m_balance, sum < Money() ? TextTone::Warning : TextTone::Good);
    // The row count follows the number of categories, dropping rows left from a longer earlier
    // span; setItem replaces any item already in a cell.
    m_categories->setRowCount(int(totals.size()));
    for (int r = 0; r < int(totals.size()); ++r) {
        const CategoryTotal& t = totals[size_t(r)];
        m_categories->setItem(r, 0, new QTableWidgetItem(t.category));
        // Column 1 gets payments and column 2 deposits, each formatted like the balance and
        // right-aligned.
        for (auto [column, amount] : {std::pair{1, t.payments}, std::pair{2, t.income}}) {
            auto* item = new QTableWidgetItem(balanceText(amount));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_categories->setItem(r, column, item);
        }
    }
}

} // namespace hb
