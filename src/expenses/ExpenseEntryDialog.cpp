/*
 * A modal dialog in which the user checks and saves a payment handed over by another log as a new
 * expense row. The constructor builds the form from the expense page's fields, opens an empty
 * record set and appends one row filled from the hand-off; Save collects the form into that row
 * and posts it, Cancel drops it. offerExpenseHandOff() asks first and opens the dialog only on
 * Yes.
 */
#include "expenses/ExpenseEntryDialog.h"

#include "expenses/ExpensePage.h"

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "logdb/LogError.h"
#include "logdb/RecordSet.h"
#include "pages/DateBox.h"
#include "pages/FieldBinder.h"
#include "pages/FormBuilder.h"
#include "pages/LookupBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hb {

const QString ExpenseEntryDialog::HandOffQuestion =
    QStringLiteral("Do you want to add this expense to your Expense Log?");

const Fields& ExpenseEntryDialog::fields()
{
    // The expense page's fields without the deposit (a hand-off is a payment), the category
    // captioned as the dialog has always captioned it.
    static const Fields fields = [] {
        // Built once, at the first call, and shared by every dialog after.
        Fields out;
        for (Field f : ExpensePage::fields()) {
            const QByteArray column(f.column);
            if (column == "ExpIncAmt")
                continue;
            if (column == "ExpCat")
                f.caption = "Catagory";
            out.push_back(f);
        }
        return out;
    }();
    return fields;
}

ExpenseEntryDialog::ExpenseEntryDialog(AppContext& app, const ExpenseHandOff& handOff,
                                       QWidget* parent)
    : QDialog(parent), m_app(app), m_set(std::make_unique<RecordSet>(*app.log))
{
    setObjectName(QStringLiteral("ExpenseEntryDlg"));
    setWindowTitle(QStringLiteral("Expenses"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Expense Entry"));
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    heading->setFont(big);
    layout->addWidget(heading);

    // The binder ties the form's fields to the set's current row; FormBuilder creates the widgets
    // for it in one column.
    m_binder = new FieldBinder(*m_set, QStringLiteral("Expenses"), this);
    m_binder->setFormats(app.formats);
    auto* grid = new QGridLayout;
    FormBuilder form(*grid, *m_binder, app, QStringLiteral("Expenses"));
    form.build(fields(), FormFlow::OneColumn);
    layout->addLayout(grid);
    // Lookup boxes are filled once the form exists.
    for (LookupBox* box : findChildren<LookupBox*>())
        box->refill();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_save = new QPushButton(QStringLiteral("Save"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_save->setDefault(true);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, [this] { saveExpense(); });
    // Cancel drops the expense; Escape or the window's button ask first (below).
    connect(m_cancel, &QPushButton::clicked, this, [this] { dropExpense(); });

    // The dialog's own rows: none but the one it adds.
    m_set->open(QStringLiteral("select * from Expenses where Expense_ID = -1"));
    // append() leaves the set with an unsaved row, the state reject() and dropExpense() test for.
    m_set->append();
    m_set->setValue(QStringLiteral("ExpDate"), handOff.date);
    m_set->setValue(QStringLiteral("ExpType"), handOff.payType);
    // The payee is cut to the ExpPay column's size, so a long place name still fits.
    m_set->setValue(QStringLiteral("ExpPay"),
                    handOff.payee.left(FieldBinder::columnSize("Expenses", "ExpPay")));
    // An empty memo is stored as null.
    m_set->setValue(QStringLiteral("ExpMemo"),
                    handOff.memo.isEmpty() ? QVariant() : QVariant(handOff.memo));
    m_set->setValue(QStringLiteral("ExpPayAmt"), QVariant::fromValue(handOff.amount));
    m_set->setValue(QStringLiteral("ExpCat"), handOff.category);
    // The row is filled first, then load() shows its values in the fields.
    m_binder->load();
    m_binder->setEditable(true);
    if (QWidget* first = m_binder->firstField())
        first->setFocus();
}

ExpenseEntryDialog::~ExpenseEntryDialog() = default;

bool ExpenseEntryDialog::saveExpense()
{
    // Entries still pending in lookup boxes are settled before the form is collected.
    for (LookupBox* box : findChildren<LookupBox*>())
        box->checkPending();
    // A refusal carries its text and the field at fault, which gets the focus.
    if (const auto refusal = m_binder->collect()) {
        m_app.messages.error(refusal->text);
        refusal->widget->setFocus();
        return false;
    }
    try {
        m_set->post();
    } catch (const LogError& e) {
        // The reason, and the dialog stays with what was typed.
        m_app.messages.error(e.text());
        return false;
    }
    accept();
    return true;
}

void ExpenseEntryDialog::dropExpense()
{
    if (m_set->state() != RecordSet::State::Browse)
        m_set->cancel();
    // QDialog::reject() is called directly, past the override below, so dropping never asks.
    QDialog::reject();
}

void ExpenseEntryDialog::reject()
{
    // Escape or the window's button with the expense still unsaved: it is not dropped
    // unasked. Yes saves it (a refused save keeps the dialog open with what was typed).
    if (m_set->state() != RecordSet::State::Browse &&
        m_app.messages.confirm(LogPage::leaveQuestion(ExpensePage::pageSpec().leaveName))) {
        saveExpense();
        return;
    }
    dropExpense();
}

void offerExpenseHandOff(AppContext& app, const ExpenseHandOff& handOff, QWidget* parent,
                         const std::function<void(QDialog&)>& run)
{
    // No leaves the expense log unchanged and opens nothing.
    if (!app.messages.confirm(ExpenseEntryDialog::HandOffQuestion))
        return;
    ExpenseEntryDialog dialog(app, handOff, parent);
    // A given run drives the dialog in place of the modal exec().
    if (run)
        run(dialog);
    else
        dialog.exec();
}

} // namespace hb
