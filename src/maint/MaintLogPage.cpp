/*
 * Provides the behaviour that the maintenance log pages share on top of LogPage. watchEntries
 * flags the hours and supplier boxes when the user types in them, and an event filter runs the
 * page's hoursLeft or supplierLeft step when they lose focus. saveRow runs both steps first,
 * because a save from the edit bar never moves focus out of a field. After a row is posted, any
 * expense hand-off queued with offerWhenStored is offered once.
 */
#include "maint/MaintLogPage.h"

#include "expenses/ExpenseEntryDialog.h"
#include "pages/FieldKeys.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

namespace hb {

MaintLogPage::MaintLogPage(PageContext& context, const LogPageSpec& spec, QWidget* parent)
    : LogPage(context, spec, parent)
{
    // The expense hand-off is a step of its own once the row is stored.
    connect(&query(), &RecordSet::posted, this, [this] { command([this] { offerExpense(); }); });
}

void MaintLogPage::watchEntries(QLineEdit* hours, QComboBox* supplier, QWidget* afterSupplier)
{
    m_hours = hours;
    m_supplier = supplier;
    m_afterSupplier = afterSupplier;
    // textEdited fires only on user edits, so values the page sets itself do not raise the flags.
    connect(hours, &QLineEdit::textEdited, this, [this] { m_hoursTyped = true; });
    hours->installEventFilter(this);
    connect(supplier, &QComboBox::activated, this, [this] { m_supplierTyped = true; });
    connect(supplier->lineEdit(), &QLineEdit::textEdited, this, [this] { m_supplierTyped = true; });
    supplier->installEventFilter(this);
}

bool MaintLogPage::eventFilter(QObject* watched, QEvent* event)
{
    // A focus loss that focusPassing accepts runs no step.
    if (event->type() == QEvent::FocusOut &&
        !focusPassing(static_cast<const QFocusEvent*>(event))) {
        if (watched == m_hours)
            command([this] { hoursLeft(); });
        else if (watched == m_supplier && m_supplierTyped)
            command([this] {
                supplierLeft();
                // Once the supplier check is done, focus moves on to the next field while the row
                // is still being edited.
                if (editing() && m_afterSupplier)
                    m_afterSupplier->setFocus(Qt::TabFocusReason);
            });
    }
    // Events are always passed on, so the filter never swallows the focus-out.
    return LogPage::eventFilter(watched, event);
}

bool MaintLogPage::saveRow()
{
    // The edit bar's buttons take no focus: a field still holding it is left here.
    if (editing()) {
        command([this] {
            hoursLeft();
            supplierLeft();
        });
    }
    return LogPage::saveRow();
}

void MaintLogPage::offerExpense()
{
    if (!m_handOff)
        return;
    // The hand-off is copied and cleared before the offer, so a post during the dialog cannot
    // offer it a second time.
    const ExpenseHandOff handOff = *m_handOff;
    m_handOff.reset();
    offerExpenseHandOff(context().app, handOff, this, runDialog);
}

} // namespace hb
