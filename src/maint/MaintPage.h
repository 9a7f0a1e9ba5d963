#pragma once

#include "expenses/ExpenseBook.h"
#include "maint/MaintComponents.h"
#include "pages/DateBox.h"
#include "pages/LogPage.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <optional>

class QDialog;

namespace hb {

class AttachmentField;
class LookupBox;

// The maintenance log: what was done to the vessel, when, to which component, at what hours, by
// which supplier, at what cost, with notes and lists of pictures and documents. The component
// names the machine whose hours the row takes; hours typed that differ from the log's may be
// written back to the vessel's engine hours or a generator set's total after a question. A new
// supplier can be added to the contacts, and a cost entered is offered to the expense log.
class MaintPage : public LogPage
{
    Q_OBJECT
public:
    explicit MaintPage(PageContext& context, QWidget* parent = nullptr);

    static const LogPageSpec& pageSpec();
    static const Fields& fields();
    static const QString NoSetWarning;
    static const QString EngineHoursQuestion;
    static const QString GeneratorHoursQuestion;
    static const QString AddSupplierQuestion;
    static const QString NameOnlyNote;
    // "Would you like to use the total generator\r\nhours of <hours> from the Generator Log?"
    static QString generatorOfferQuestion(int hours);

    // Runs the page's dialogs (tests drive them instead of showing them).
    std::function<void(QDialog&)> runDialog;

    DateBox* dateBox() const { return field<DateBox>("MaintDT"); }
    LookupBox* descriptionBox() const;
    LookupBox* componentBox() const;
    QLineEdit* hoursBox() const { return field<QLineEdit>("EngHrs"); }
    QLineEdit* costBox() const { return field<QLineEdit>("Cost"); }
    QComboBox* supplierBox() const { return field<QComboBox>("Maint_Supplier"); }
    QLineEdit* partNumberBox() const { return field<QLineEdit>("Maint_PartNo"); }
    AttachmentField* attachments() const { return m_attachments; }

    bool saveRow() override;

protected:
    void pageShown() override;
    void showCurrent() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MaintTabShow();
    void MaintQueryAfterInsert();
    void MaintQueryAfterEdit();
    RecordSet::Verdict MaintQueryBeforePost();
    void MaintQueryAfterPost();
    void SystemDropDwnExit(const QString& component);
    void DBMaintEngHrsExit();
    void MaintSupplierExit();
    void fillSuppliers();
    ComponentMachine component() const;
    int rowHours();
    void setRowHours(int hours);
    void offerExpense();

    AttachmentField* m_attachments;
    bool m_inserting = false;
    QString m_hoursTakenFor;           // the component the row's hours were last taken for
    bool m_hoursTyped = false;         // hours typed since they were last checked
    bool m_supplierTyped = false;      // a supplier typed or chosen since it was last checked
    std::optional<Money> m_costBefore; // the cost when the edit began; none for a new row
    std::optional<ExpenseHandOff> m_handOff;
};

} // namespace hb
