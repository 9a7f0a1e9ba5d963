#pragma once

#include "expenses/ExpenseBook.h"
#include "pages/LogPage.h"

#include <functional>
#include <optional>

class QComboBox;
class QDialog;
class QLineEdit;

namespace hb {

// What the maintenance logs' pages share: the hours box and the supplier box run the page's
// step when they are left after typing (and when a save leaves them by the edit bar, whose
// buttons take no focus), a new supplier moves on to the field after it, and a cost is offered
// to the expense log once the row is stored.
class MaintLogPage : public LogPage
{
    Q_OBJECT
public:
    MaintLogPage(PageContext& context, const LogPageSpec& spec, QWidget* parent = nullptr);

    // Runs the page's dialogs (tests drive them instead of showing them).
    std::function<void(QDialog&)> runDialog;

    bool saveRow() override;

protected:
    // After the form is built: the boxes watched and the field after the supplier.
    void watchEntries(QLineEdit* hours, QComboBox* supplier, QWidget* afterSupplier);
    // The page's steps when the hours or a supplier were typed and are left.
    virtual void hoursLeft() = 0;
    virtual void supplierLeft() = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The cost to offer the expense log once the row is stored; none offers nothing.
    void offerWhenStored(std::optional<ExpenseHandOff> handOff) { m_handOff = std::move(handOff); }

    bool m_hoursTyped = false;    // hours typed since they were last checked
    bool m_supplierTyped = false; // a supplier typed or chosen since it was last checked

private:
    void offerExpense();

    QLineEdit* m_hours = nullptr;
    QComboBox* m_supplier = nullptr;
    QWidget* m_afterSupplier = nullptr;
    std::optional<ExpenseHandOff> m_handOff;
};

} // namespace hb
