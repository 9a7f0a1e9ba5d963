#pragma once

#include "nav/AutoLog.h"
#include "nav/DistanceRun.h"
#include "pages/PageContext.h"
#include "pages/PageHost.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QTimer;
class QDialog;

namespace hb {

class BusyWindow;
class GpsPort;
struct GpsSource;
class ReceiveLamp;
class TrackRecorder;

// The watch page ("Watch"): manual watch entries, and the automatic log from the GPS with the
// trip total distance and the distance made good, all written into the notes of the latest trip
// of the whole log. The page shows the auto log (AutoLog), which does the GPS work without
// widgets, and owns the program's GPS port and its set-up, and the recorder of the latest trip's
// track.
class WatchPage : public QWidget, public HostedPage, private AutoLogView
{
    Q_OBJECT
public:
    // The page on the GPS port of the program (its own port) or on a given one.
    explicit WatchPage(PageContext& context, QWidget* parent = nullptr);
    WatchPage(PageContext& context, GpsPort& port, QWidget* parent = nullptr);
    ~WatchPage() override;

    static const QString NotLatestForEntry;

    // HostedPage
    QWidget* widget() override { return this; }
    void showStep() override;

    // Options menu.
    void GPSPort1Click();
    void CommData1Click();

    // Handlers of the page's controls and timers.
    void AddToNotesClick();
    void AutoLogChkClick();
    void FixNowClick();
    void LogTimeExit();
    void LogTimeChange();
    void UoffsetChange();
    void AutoLogTimerTimer();
    void DMGTimerTimer();
    void distRunEnableClick();
    void distRunResetClick();
    void tripResetBtnClick();
    void DistRunSettingsClick();
    void distRunHrsExit();
    void distRunHrsChange();
    void captureTimedOut();
    // The clock's tick: the local time, and the entry time unless the user typed one.
    void updateClock();

    // Quitting: the auto log and distance run are switched off in the settings file.
    void programClosing() override;

    AutoLog& autoLog() { return *m_autoLog; }
    TrackRecorder& trackRecorder() { return *m_track; }
    bool autoLogOn() const { return m_autoLog->on(); }
    bool capturing() const { return m_autoLog->capturing(); }
    bool workWaiting() const { return m_autoLog->workWaiting(); }
    QStringList captureList() const { return m_autoLog->captureList(); }
    QTimer* autoLogTimer() const { return m_autoLog->autoLogTimer(); }
    QTimer* dmgTimer() const { return m_autoLog->dmgTimer(); }

    // Seams for tests: how dialogs run, which source "GPS Port Setup" chooses (none when the
    // user cancels), and whether a modal dialog is open.
    std::function<void(QDialog&)> runDialog;
    std::function<std::optional<GpsSource>(const GpsSource& current)> chooseSource;
    std::function<bool()> modalOpen;

    // The page's controls, by their names.
    QLineEdit* field(const QString& name) const;
    QCheckBox* autoLogBox() const { return m_autoLogChk; }
    QCheckBox* distRunBox() const { return m_distRun; }
    QSpinBox* logTimeBox() const { return m_logTime; }
    QSpinBox* offsetBox() const { return m_offset; }
    QSpinBox* distRunHoursBox() const { return m_distRunHrs; }
    QPushButton* button(const QString& caption) const;
    QPlainTextEdit* memo() const { return m_memo; }
    QPlainTextEdit* entryNotes() const { return m_entryNotes; }
    QTimeEdit* timeBox() const { return m_time; }
    QDateEdit* dateBox() const { return m_date; }
    void setConditions(const QString& choice);
    QLabel* enabledLamp() const { return m_enabledLamp; }
    ReceiveLamp* receiveLamp() const { return m_rxLamp; }
    bool busyShown() const;
    QString busyText() const;

private:
    WatchPage(PageContext& context, std::unique_ptr<GpsPort> port, QWidget* parent);

    void build();
    // The trip page is on the latest trip of the whole log (no cruise filter, no search).
    bool onLatestTrip() const;
    void startingTexts();
    bool informOnce(bool& on, const QString& text);

    // AutoLogView
    QString keeper() const override;
    int intervalMinutes() override;
    int utcOffset() const override;
    int distRunHours() const override;
    bool distRunChecked() const override;
    void showFix(const nmea::DecodeResult& fix) override;
    void addMemoLine(const QString& line) override;
    void clearMemo() override;
    void showBusy(const QString& text) override;
    void closeBusy() override;
    void enable(Control control, bool on) override;
    void untickAutoLog() override;
    void untickDistRun() override;
    void lightEnabledLamp(bool on) override;
    void showReceiving(bool running) override;
    bool dialogOpen() const override;

    PageContext& m_context;
    std::unique_ptr<GpsPort> m_ownPort; // the program's port, made by the page
    GpsPort& m_port;
    AutoLog* m_autoLog = nullptr;
    TrackRecorder* m_track = nullptr;

    QLineEdit* m_from;
    QLineEdit* m_to;
    QLineEdit* m_name;
    QDateEdit* m_date;
    QTimeEdit* m_time;
    QLabel* m_clock;
    QList<QLineEdit*> m_fields;
    QButtonGroup* m_conditions;
    QPlainTextEdit* m_entryNotes;
    QPlainTextEdit* m_memo;
    QSpinBox* m_logTime;
    QCheckBox* m_autoLogChk;
    QSpinBox* m_offset;
    QPushButton* m_fixNow;
    QLabel* m_enabledLamp;
    ReceiveLamp* m_rxLamp;
    QCheckBox* m_distRun;
    QSpinBox* m_distRunHrs;
    QPushButton* m_distRunReset;
    QPushButton* m_tripReset;
    BusyWindow* m_busy = nullptr;

    QTimer* m_clockTimer;
    bool m_timeTyped = false;
    QDateTime m_fixTimeShown; // when the time box last took a fix's time
    bool m_dateTyped = false;
    bool m_settingTime = false;
    bool m_switching = false;
    // Show-once switches of the informational messages.
    bool m_tellInterval = true;
    bool m_tellOffset = true;
    bool m_tellDistRunHours = true;
};

} // namespace hb
