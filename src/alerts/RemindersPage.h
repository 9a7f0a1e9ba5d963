#pragma once

#include "pages/DateBox.h"
#include "pages/LogPage.h"

#include <QCheckBox>
#include <QLineEdit>

namespace hb {

class LookupBox;

// The reminder log: dated reminders (payments, calls, renewals), coloured by how close they are,
// optionally recurring every so many days. Completing a recurring reminder adds the next one,
// an interval after its due date, and by default deletes the completed one: both in the same
// transaction as the completion, so a write that fails leaves the log as it was.
class RemindersPage : public LogPage
{
    Q_OBJECT
public:
    explicit RemindersPage(PageContext& context, QWidget* parent = nullptr);

    static const LogPageSpec& pageSpec();
    static const Fields& fields();
    static const QString ZeroIntervalError;

    DateBox* dueBox() const { return field<DateBox>("RemDate"); }
    LookupBox* typeBox() const;
    QLineEdit* itemBox() const { return field<QLineEdit>("RemItem"); }
    QLineEdit* intervalBox() const { return field<QLineEdit>("Rem_DateInt"); }
    QCheckBox* completedBox() const { return field<QCheckBox>("Rem_Complete"); }
    QCheckBox* autoBox() const { return field<QCheckBox>("Rem_Auto"); }
    DateBox* nextDateBox() const { return field<DateBox>("Rem_NxtDate"); }
    DateBox* doneBox() const { return field<DateBox>("Rem_DateDone"); }
    QCheckBox* deleteCurrentBox() const { return m_deleteCurrent; }

protected:
    void pageShown() override;
    void editingChanged(bool editing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RemindersShow();
    void RemindQryAfterInsert();
    void RemindQryAfterEdit();
    RecordSet::Verdict RemindQryBeforePost();
    void RemindQryWriteWithRow();
    void RemindQryAfterPost();
    void RemindQryAfterCancel();
    void DBRemDayIntExit();
    void DBRemDoneCheckClick();
    void DBRemindAutoCheckClick();
    // Both "Completed" and "Auto Reschedule" ticked while a row is added or edited.
    bool recurringDone() const;
    // The interval may be typed only while both boxes are ticked.
    void followBoxes();
    // "Date Done" as "Completed" says.
    void followDone(bool done);
    int interval() const;
    void showNextDate();

    QCheckBox* m_deleteCurrent;
    bool m_wasComplete = false; // the row was saved completed before this edit
    bool m_reschedule = false;  // this save completes a recurring reminder
    QVariant m_successor;       // the key of the reminder the last save added
};

} // namespace hb
