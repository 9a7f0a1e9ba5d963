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
class UsageChart;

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
    // Whether the unit's runs could be read; a dialog that could not read them has said so and
    // is not shown.
    bool opened() const { return m_opened; }
    RecordSet& runs() { return *m_set; }
    EditBar* editBar() const { return m_bar; }
    LogList* list() const { return m_list; }
    DateBox* startDate() const;
    DateBox* stopDate() const;
    QTimeEdit* startTime() const;
    QTimeEdit* stopTime() const;
    QPushButton* onOffButton() const { return m_onOff; }
    QPushButton* markerButton() const { return m_marker; }
    QPushButton* directButton() const { return m_direct; }
    QPushButton* chartButton() const { return m_chartButton; }
    UsageChart* chart() const { return m_chart; }
    QLabel* totalLabel() const { return m_total; }
    QLabel* estimateLabel(int i) const { return m_estimate[i]; }
    // Whether the latest run has no stop yet.
    bool running() const;
    bool changesMade() const;

    // The dialog's own commands.
    void GenBtnSetChange(int set);
    void ONOFFbtn();
    void runTimDirectBtnClick();
    void takeDirectRun(const DirectRun& run);
    void MkrBtnClick();
    void RecalcBtnClick();
    void PrintBtnClick();
    void showChart(bool shown);
    // Recomputes and shows the total and the estimate; `write` also writes the latest trip's
    // total.
    void showTotals(bool write);

    void newRow() override;
    void deleteRow() override;
    void editRow() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A run's start and stop as the row held them when its edit began.
    struct RunTimes
    {
        QDate date;                // none: not started
        std::optional<int> timeSt; // HHMM
        QDate stopDate;            // none: still running
        int timeEnd = 0;           // HHMM
        bool operator==(const RunTimes&) const = default;
    };

    RecordSet::Verdict UseBeforePost();
    void UseAfterInsert();
    RecordSet::Verdict UseBeforeDelete();
    void UseWriteWithRow();
    void UseWriteWithDelete();
    bool openRuns();
    void reopenRuns();
    void followState();
    void showOnOff();
    RunTimes rowTimes() const;
    void setRowTimes(const RunTimes& times);
    void totalsFailed();
    QString markerDateText(Machine unit) const;
    const UsageTable& table() const { return usageTable(machine()); }

    AppContext& m_app;
    LogServices& m_logs;
    Unit m_unit;
    bool m_metric;
    int m_genSet = 1;
    bool m_opened = false;
    bool m_stamped = false; // the button or direct entry set the run's times
    std::optional<RunTimes> m_before;
    std::optional<DirectRun> m_directRun;
    QByteArray m_dateColumn, m_stopColumn; // the columns the date fields are declared on
    std::unique_ptr<RecordSet> m_set;
    RecordSetModel* m_model = nullptr;
    LogList* m_list;
    FieldBinder* m_binder;
    EditBar* m_bar;
    QRadioButton* m_set1 = nullptr;
    QRadioButton* m_set2 = nullptr;
    QPushButton* m_onOff;
    QPushButton* m_direct;
    QPushButton* m_marker;
    QPushButton* m_chartButton;
    UsageChart* m_chart = nullptr;
    QLabel* m_total;
    QLabel* m_estimate[3];
    QTimer* m_tick;
};

} // namespace hb
