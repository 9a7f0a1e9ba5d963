#pragma once

#include "pages/DateBox.h"
#include "pages/LogPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimeEdit>

namespace hb {

// The battery log: voltage readings of the battery banks, when each bank was last charged and
// for how long; the list can be narrowed to one bank.
class BatteryPage : public LogPage
{
    Q_OBJECT
public:
    explicit BatteryPage(PageContext& context, QWidget* parent = nullptr);

    static const LogPageSpec& pageSpec();
    static const Fields& fields();

    DateBox* readDateBox() const { return field<DateBox>("ReadDt"); }
    QTimeEdit* readTimeBox() const { return field<QTimeEdit>("ReadTime"); }
    QLineEdit* voltageBox() const { return field<QLineEdit>("ReadVolt"); }
    DateBox* chargeDateBox() const { return field<DateBox>("ChargeDt"); }
    QLineEdit* chargeHoursBox() const { return field<QLineEdit>("ChargeHrs"); }
    QComboBox* bankBox() const { return field<QComboBox>("BattBank"); }
    QComboBox* typeBox() const { return field<QComboBox>("BattType"); }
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
