#pragma once

#include "expenses/ExpenseBook.h"
#include "maint/MaintComponents.h"
#include "maint/MaintLogPage.h"
#include "maint/SchedRules.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <map>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QDialog;
class QLabel;
class QRadioButton;

namespace hb {

class AttachmentField;
class DateBox;
class LookupBox;

// Scheduled maintenance: work done again and again by a machine's hours, by days or by both.
// Each open item carries when it is next due; the list colours items coming due and overdue.
// Completing an item with "Auto Reschedule" keeps the completed row as history and opens its
// next occurrence in the same transaction. "History" lists an item's completed occurrences.
class SchedMaintPage : public MaintLogPage
{
    Q_OBJECT
public:
    explicit SchedMaintPage(PageContext& context, QWidget* parent = nullptr);

    static const LogPageSpec& pageSpec();
    static const Fields& fields();
    static const QString ZeroMessage;
    static const QString NotScheduledMessage;
    static const QString StopQuestion;
    static const QString BothWarning;
    static const QString NotCompletedText;
    static const QString HoursUnreadWarning;
    // "Would you like to use the current ending hours\r\n     for Engine N of <hours> from the
    // Trip Log?"
    static QString engineOfferQuestion(int engine, int hours);
    // "Due in about N days at your pace"
    static QString paceText(int days);

    DateBox* dateBox() const;
    LookupBox* descriptionBox() const;
    LookupBox* componentBox() const;
    QLineEdit* hoursBox() const { return field<QLineEdit>("Sched_EngHrs"); }
    QComboBox* supplierBox() const { return field<QComboBox>("Sched_Supplier"); }
    QLineEdit* partNumberBox() const { return field<QLineEdit>("Sched_PartNo"); }
    QCheckBox* completedBox() const;
    QCheckBox* autoBox() const;
    QRadioButton* typeButton(IntervalType type) const;
    QLabel* notCompletedLabel() const { return m_notCompleted; }
    QLabel* paceLabel() const { return m_pace; }
    AttachmentField* attachments() const { return m_attachments; }
    QPushButton* historyButton() const { return m_history; }

    // The history of the item shown: its completed occurrences, newest first.
    void Button1Click();

protected:
    Selection normalSelection() const override;
    Selection showAllSelection(bool all) const override;
    void pageShown() override;
    void showCurrent() override;
    void editingChanged(bool editing) override;
    void listRestored() override;
    void hoursLeft() override { DBSchedMaintEngHrsExit(); }
    void supplierLeft() override { SchedMaintSupplierExit(); }

private:
    void SchedMaintShow();
    void SchedMaintQryAfterInsert();
    void SchedMaintQryAfterEdit();
    RecordSet::Verdict SchedMaintQryBeforePost();
    void SchedMaintQryAfterPost();
    void SchedMaintQryAfterCancel();
    void SchedSystemDropDwnExit(const QString& component);
    void DBSchedMaintEngHrsExit();
    void DBIntRadioBtChange(IntervalType type);
    void DBSchedMaintDoneClick();
    void SchedMaintSupplierExit();
    QColor SchedMaintDBGridDrawColumnCell(int row) const;
    // Computes the row's next due from what the page shows; false (after the zero message when
    // `tell`) when an interval the type uses is 0.
    bool CalcNxtSchdMaint(bool tell = true);
    void writeSuccessor();
    void applyFieldRules();
    void showIntervalType();
    void showCompletion();
    void showPace();

    IntervalType intervalType() const;
    ComponentMachine component() const;
    int rowInt(const char* column) const;
    void setRowValue(const char* column, const QVariant& value);
    // The date the next due counts from: the completion date shown once completed, else today.
    QDate maintenanceDate() const;

    QWidget* m_typeBox;
    QButtonGroup* m_types;
    QLabel* m_dateCaption = nullptr;
    QLabel* m_notCompleted;
    QLabel* m_pace;
    QPushButton* m_history;
    AttachmentField* m_attachments;
    HoursNow m_hoursNow;
    std::map<Machine, double> m_paceCache; // hours per day, per machine, for this showing
    bool m_inserting = false;
    bool m_completeBefore = false; // the row was completed when its edit began
    bool m_reschedule = false;     // the save completes the item: its next occurrence follows
    qint64 m_successor = 0;        // the next occurrence just written
    QString m_hoursTakenFor;
    std::optional<Money> m_costBefore;
};

} // namespace hb
