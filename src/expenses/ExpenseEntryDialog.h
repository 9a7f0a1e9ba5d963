#pragma once

#include "expenses/ExpenseBook.h"
#include "pages/Field.h"

#include <QDialog>

#include <functional>
#include <memory>

class QPushButton;

namespace hb {

struct AppContext;
class FieldBinder;
class RecordSet;

// The dialog "Expenses" ("Expense Entry") a log opens after it saved a cost: a new expense row
// filled from the hand-off, which the user changes and saves, or cancels. A save the log
// refuses keeps the dialog open and says why.
class ExpenseEntryDialog : public QDialog
{
    Q_OBJECT
public:
    ExpenseEntryDialog(AppContext& app, const ExpenseHandOff& handOff, QWidget* parent = nullptr);
    ~ExpenseEntryDialog() override;

    static const Fields& fields();
    static const QString HandOffQuestion;

    RecordSet& expense() { return *m_set; }
    FieldBinder& binder() { return *m_binder; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    // Saves the expense and closes; false (the dialog stays) when the save was refused.
    bool saveExpense();
    // Drops the new expense and closes.
    void reject() override;
    // "Cancel": the expense is dropped without a question.
    void dropExpense();

private:
    AppContext& m_app;
    std::unique_ptr<RecordSet> m_set;
    FieldBinder* m_binder;
    QPushButton* m_save;
    QPushButton* m_cancel;
};

// Asks whether a cost just saved goes into the expense log and, on Yes, opens the entry dialog
// on it: `run` shows the dialog (a test's stand-in), none shows it modally.
void offerExpenseHandOff(AppContext& app, const ExpenseHandOff& handOff, QWidget* parent,
                         const std::function<void(QDialog&)>& run = {});

} // namespace hb
