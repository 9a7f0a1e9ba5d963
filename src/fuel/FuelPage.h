#pragma once

#include "expenses/ExpenseBook.h"
#include "pages/DateBox.h"
#include "pages/LogPage.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <optional>

class QDialog;

namespace hb {

class AttachmentField;
class FuelEconomyChart;

// The fuel log: one row per fuel stop with its date, engine hours, place, amount and unit,
// cost, whether the tanks were filled to the top, notes, a picture and a document. Between two
// fills to the top it works out the engines' fuel per hour; it sets the engine fuel marker the
// trip page's estimate counts from, and offers each new cost to the expense log.
class FuelPage : public LogPage
{
    Q_OBJECT
public:
    explicit FuelPage(PageContext& context, QWidget* parent = nullptr);

    static const LogPageSpec& pageSpec();
    static const Fields& fields();
    static const QString UnitChangeMessage;

    // Runs the page's dialogs (tests drive them instead of showing them).
    std::function<void(QDialog&)> runDialog;

    DateBox* dateBox() const { return field<DateBox>("fuelDate"); }
    QLineEdit* hoursBox() const { return field<QLineEdit>("EngHrs"); }
    QComboBox* locationBox() const { return field<QComboBox>("Location"); }
    QLineEdit* amountBox() const { return field<QLineEdit>("Amount"); }
    QComboBox* unitBox() const { return field<QComboBox>("AmtUnit"); }
    QLineEdit* costBox() const { return field<QLineEdit>("Cost"); }
    QLineEdit* econBox() const { return field<QLineEdit>("Econ"); }
    QLineEdit* usedByEngineBox() const { return m_engUse; }
    QLineEdit* gallonsPerHourBox() const { return m_galPhr; }
    QPushButton* setMarkerButton() const { return m_setMarker; }
    QPushButton* fuelDistButton() const { return m_fuelDist; }
    AttachmentField* attachment() const { return m_attachment; }
    FuelEconomyChart* economyChart() const { return m_chart; }

    void SetMkrBtnClick();
    void fuelDistBtnClick();

protected:
    void pageShown() override;
    void showCurrent() override;
    void editingChanged(bool editing) override;

private:
    void FuelTabShow();
    void FuelQueryAfterInsert();
    void FuelQueryAfterEdit();
    RecordSet::Verdict FuelQueryBeforePost();
    void FuelQueryAfterPost();
    void DBFuelRadio1Change();
    // The hand-off of a cost just saved, once the save is done.
    void offerExpense();
    void showGallonsPerHour();
    void followLatest();
    void showEconomyChart();

    QLineEdit* m_engUse;
    QLineEdit* m_galPhr;
    QPushButton* m_setMarker;
    QPushButton* m_fuelDist;
    AttachmentField* m_attachment;
    FuelEconomyChart* m_chart;
    bool m_inserting = false;
    std::optional<Money> m_costBefore; // the cost when the edit began; none for a new stop
    std::optional<ExpenseHandOff> m_handOff;
    QString m_unitBefore;
};

} // namespace hb
