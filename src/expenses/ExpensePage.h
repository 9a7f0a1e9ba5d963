#pragma once

#include "expenses/ExpenseBalance.h"
#include "pages/LogPage.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace hb {

// The expense log ("Expense/Income Register"): a cash book of payments and deposits with the
// ending balance over a span of years and what each category came to over it.
class ExpensePage : public LogPage
{
    Q_OBJECT
public:
    explicit ExpensePage(PageContext& context, QWidget* parent = nullptr);

    static const LogPageSpec& pageSpec();
    static const Fields& fields();
    static const QString BalanceError;

    QComboBox* spanBox() const { return m_span; }
    QLabel* balanceLabel() const { return m_balance; }
    QTableWidget* categoryTable() const { return m_categories; }
    // Shows the balance and the categories of the chosen span.
    void SumQueryColumn();
    // The balance as the label shows it: the currency symbol and "###,##0.00".
    QString balanceText(Money balance) const;

protected:
    Selection normalSelection() const override;
    Selection showAllSelection(bool all) const override;
    void pageShown() override;

private:
    void ExpenseShow();
    void ExpQueryAfterInsert();
    void ExpQueryAfterPost();

    QComboBox* m_span;
    QLabel* m_balance;
    QTableWidget* m_categories;
};

} // namespace hb
