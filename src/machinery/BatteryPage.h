#pragma once

#include "pages/LogPage.h"

class QComboBox;
class QLineEdit;
class QTimeEdit;

namespace hb {

class DateBox;

// The battery log: voltage readings of the battery banks, when each bank was last charged and
// for how long; the list can be narrowed to one bank.
class BatteryPage : public LogPage
{
    Q_OBJECT
public:
    explicit BatteryPage(PageContext& context, QWidget* parent = nullptr);

    static const LogPageSpec& pageSpec();
    static const Fields& fields();

    DateBox* readDateBox() const;
    QTimeEdit* readTimeBox() const;
    QLineEdit* voltageBox() const;
    DateBox* chargeDateBox() const;
    QLineEdit* chargeHoursBox() const;
    QComboBox* bankBox() const;
    QComboBox* typeBox() const;
    QComboBox* narrowBox() const { return m_narrow; }

protected:
    void pageShown() override;
    void editingChanged(bool editing) override;

private:
    void BatteryShow();
    void BattQueryAfterInsert();
    void BattQueryAfterEdit();
    RecordSet::Verdict BattQueryBeforePost();
    void BattQueryAfterPost();
    void BankSelectClick(int item);
    void DBBattTypeChange(const QString& type);

    QComboBox* m_narrow;
    QString m_rememberedType; // the type last chosen, the default of the next reading
};

} // namespace hb
