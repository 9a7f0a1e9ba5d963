#pragma once

#include "logdb/RecordSet.h"
#include "machinery/UsageRules.h"
#include "pages/RecordCommands.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QTimer;

namespace hb {

struct AppContext;
class DateBox;
class EditBar;
class FieldBinder;
class LogList;
class LogServices;
class RecordSetModel;

// The "Usage Log" of the generator sets or of the watermaker: the runs of one unit, a
// Start/Stop button stamping a run's start and stop with the clock, a run typed as its length
// ("Direct Entry"), the unit's total hours (a run in progress counted up to now) written into
// the latest trip, the marker and the estimate from it, and the unit's report.
class UsageDialog : public QDialog, public RecordCommands
{
    Q_OBJECT
public:
    enum class Unit { Generator, WaterMaker };
    UsageDialog(AppContext& app, LogServices& logs, Unit unit, bool metric,
                QWidget* parent = nullptr);
    ~UsageDialog() override;

    Machine machine() const;
    RecordSet& runs() { return *m_set; }
    EditBar* editBar() const { return m_bar; }
    LogList* list() const { return m_list; }
    DateBox* startDate() const { return m_startDate; }
    DateBox* stopDate() const { return m_stopDate; }
    QTimeEdit* startTime() const { return m_startTime; }
    QTimeEdit* stopTime() const { return m_stopTime; }
    QPushButton* onOffButton() const { return m_onOff; }
    QPushButton* markerButton() const { return m_marker; }
    QPushButton* directButton() const { return m_direct; }
    QLabel* totalLabel() const { return m_total; }
    QLabel* estimateLabel(int i) const { return m_estimate[i]; }
    // Whether the latest run has no stop yet.
    bool running() const;
    bool changesMade() const { return m_changes; }

    // The dialog's own commands.
    void GenBtnSetChange(int set);
    void ONOFFbtn();
    void runTimDirectBtnClick();
    void takeDirectRun(const DirectRun& run);
    void MkrBtnClick();
    void RecalcBtnClick();
    void PrintBtnClick();
    // Recomputes and shows the total and the estimate; `write` also writes the latest trip's
    // total.
    void showTotals(bool write);

    void newRow() override;
    void deleteRow() override;
    void editRow() override;
    void reject() override;

private:
    RecordSet::Verdict UseBeforePost();
    void UseAfterInsert();
    RecordSet::Verdict UseBeforeDelete();
    void UseWriteWithRow();
    void UseWriteWithDelete();
    void openRuns();
    void followState();
    void loadPickers();
    void pickerChanged();
    void writeTripTotal();
    QString markerDateText(Machine unit) const;
    QString list_sql() const;

    AppContext& m_app;
    LogServices& m_logs;
    Unit m_unit;
    bool m_metric;
    int m_genSet = 1;
    bool m_changes = false;
    bool m_loading = false;
    std::optional<double> m_directHours;
    UsageTable m_t;
    std::unique_ptr<RecordSet> m_set;
    RecordSetModel* m_model = nullptr;
    LogList* m_list;
    FieldBinder* m_binder;
    EditBar* m_bar;
    DateBox* m_startDate;
    DateBox* m_stopDate;
    QTimeEdit* m_startTime;
    QTimeEdit* m_stopTime;
    QRadioButton* m_set1 = nullptr;
    QRadioButton* m_set2 = nullptr;
    QPushButton* m_onOff;
    QPushButton* m_direct;
    QPushButton* m_marker;
    QLabel* m_total;
    QLabel* m_estimate[3];
    QTimer* m_tick;
};

} // namespace hb
