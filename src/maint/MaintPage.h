#pragma once

#include "expenses/ExpenseBook.h"
#include "maint/MaintComponents.h"
#include "maint/MaintLogPage.h"
#include "pages/DateBox.h"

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
class MaintPage : public MaintLogPage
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

    DateBox* dateBox() const { return field<DateBox>("MaintDT"); }
    LookupBox* descriptionBox() const;
    LookupBox* componentBox() const;
    QLineEdit* hoursBox() const { return field<QLineEdit>("EngHrs"); }
    QLineEdit* costBox() const { return field<QLineEdit>("Cost"); }
    QComboBox* supplierBox() const { return field<QComboBox>("Maint_Supplier"); }
    QLineEdit* partNumberBox() const { return field<QLineEdit>("Maint_PartNo"); }
    AttachmentField* attachments() const { return m_attachments; }

protected:
    void pageShown() override;
    void showCurrent() override;
    void hoursLeft() override { DBMaintEngHrsExit(); }
    void supplierLeft() override { MaintSupplierExit(); }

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

    AttachmentField* m_attachments;
    bool m_inserting = false;
    QString m_hoursTakenFor;           // the component the row's hours were last taken for
    std::optional<Money> m_costBefore; // the cost when the edit began; none for a new row
};

} // namespace hb
