#pragma once

#include "nav/DistanceRun.h"
#include "pages/PageContext.h"
#include "pages/PageHost.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <deque>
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
namespace nmea {
struct DecodeResult;
}

// The watch page ("Watch"): manual watch entries, the automatic log from the GPS, the trip
// total distance and the distance made good, all written into the notes of the latest trip of
// the whole log through the trip page's note appender. It also owns what the GPS does for the
// log: the port set-up, the captures of bursts of packets and what a decoded fix becomes.
//
// Timer ticks, completed captures and port events never act inside the signal that brings
// them: their work is posted to the event loop, and waits while a modal dialog is open, so a
// message is never shown inside a device's signal and never on top of another dialog. Work
// from a port event is dropped when, by the time it runs, the port was opened again or the
// auto log was switched on again since.
class WatchPage : public QWidget, public HostedPage
{
    Q_OBJECT
public:
    // The page on the GPS port of the program (its own port) or on a given one.
    explicit WatchPage(PageContext& context, QWidget* parent = nullptr);
    WatchPage(PageContext& context, GpsPort& port, QWidget* parent = nullptr);
    ~WatchPage() override;

    // A burst is decoded once it holds this many packets and a position sentence, or, when
    // the receiver sends no position sentence (a long run of satellite sentences), once it
    // holds MaxBurst packets.
    static constexpr int BurstSize = 20;
    static constexpr int MaxBurst = 60;
    // A capture that receives nothing for this long ends as a fix without position.
    static constexpr int CaptureTimeoutMs = 30000;
    static constexpr int FirstFixDelayMs = 2000;
    static constexpr int DistRunTickMs = 60000;

    // Message texts.
    static const QString CanceledMessage;
    static const QString NotLatestForEntry;
    static const QString NoPositionMemo;
    static const QString NoDataMemo;
    static const QString PortClosedMemo;
    static const QString NoFixMemo;
    // The busy window's texts.
    static const QString GettingGpsData;
    static const QString ResettingDistRun;
    static const QString CalculatingDistRun;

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

    bool autoLogOn() const { return m_autoLogOn; }
    bool capturing() const { return m_capturing; }
    // Posted work has yet to run (it waits for the event loop or a dialog).
    bool workWaiting() const { return !m_deferred.empty() || m_jobRunning; }
    QStringList captureList() const { return m_capture; }
    QTimer* autoLogTimer() const { return m_autoLogTimer; }
    QTimer* dmgTimer() const { return m_dmgTimer; }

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
    enum class Request { AutoLog, FixNow, TripReset, DistRunStart, DistRunDue };

    void build();
    // The trip page is on the latest trip of the whole log (no cruise filter, no search).
    bool onLatestTrip() const;
    void startingTexts();
    void startCapture();
    void CommPortPacket(const QString& packet);
    bool burstComplete() const;
    void finishCapture(const QStringList& burst);
    void dispatchFix(const nmea::DecodeResult& fix);
    void noPosition(const QString& memoLine);
    void closingStep();
    void cancelAutoLog();
    void switchOff();
    void switchOffDistRun();
    bool writeLine(const QString& line);
    // A modal dialog or a log operation's busy window is open.
    bool dialogOpen() const;
    void portClosed();
    void portLost(const QString& reason);
    void lineError(const QString& what);
    void showBusy(const QString& text);
    void closeBusy();
    int intervalMs();
    int distRunHours() const;
    bool informOnce(bool& on, const QString& text);
    QString keeper() const;
    // Runs `work` from the event loop once no modal dialog is open and earlier work is done.
    void whenFree(std::function<void()> work);
    // Ends the distance run's requests for a fix.
    void dropDistRunRequests();
    void runDeferred();
    // Where a port event came from: the port's opening and the auto log's switching on.
    struct Origin
    {
        quint64 session;
        quint64 autoLogRun;
    };
    Origin origin() const;
    bool stale(const Origin& o) const;
    void lightEnabledLamp(bool on);

    WatchPage(PageContext& context, std::unique_ptr<GpsPort> port, QWidget* parent);

    PageContext& m_context;
    std::unique_ptr<GpsPort> m_ownPort; // the program's port, made by the page
    GpsPort& m_port;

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
    QTimer* m_autoLogTimer;
    QTimer* m_dmgTimer;
    QTimer* m_captureWatchdog;
    QTimer* m_deferTimer;
    std::deque<std::function<void()>> m_deferred;
    bool m_runPosted = false;  // runDeferred() is posted to the event loop
    bool m_jobRunning = false; // posted work is running (and may show a message)

    bool m_autoLogOn = false;
    bool m_capturing = false;
    QStringList m_capture;
    bool m_tripResetPending = false;
    bool m_distRunStartPending = false;
    bool m_dmgDue = false;
    bool m_timeTyped = false;
    QDateTime m_fixTimeShown; // when the time box last took a fix's time
    bool m_dateTyped = false;
    bool m_autoLogTickWaiting = false;
    bool m_dmgTickWaiting = false;
    quint64 m_captureId = 0;
    quint64 m_autoLogRun = 0; // times the auto log was switched on
    // The last closing of the port switched the auto log off (for the message on a loss).
    bool m_closeEndedAutoLog = false;
    bool m_settingTime = false;
    bool m_switching = false;
    // Show-once switches of the informational messages.
    bool m_tellInterval = true;
    bool m_tellOffset = true;
    bool m_tellDistRunHours = true;
};

} // namespace hb
