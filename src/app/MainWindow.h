#pragma once

#include "logdb/LogSession.h"
#include "pages/PageHost.h"
#include "pages/Pages.h"
#include "settings/WindowState.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>

#include <functional>
#include <memory>

class QAction;
class QPushButton;
class QLabel;
class QStackedWidget;
class QToolBar;

namespace hb {

class AutoBackupPanel;

class BusyIndicator;
class Clock;
class CoverPage;
class SetupPage;
class TripPage;
class WatchPage;
class LogServices;
class FileDialogs;
class HelpWindow;
class PreferencesPanel;
class Formats;
class IniFile;
class LogDialogs;
class LogSession;
class Messages;
class Shell;
class SearchDialogs;
class PageRegistry;
struct AppContext;
struct PageContext;
class ReportPrinter;
namespace reports {
class ReportService;
}

// The main window: the page area without tabs, the menu, the tool bar and the status bar. It
// owns the log session for the whole run and calls its operations from the menus. It hosts the
// pages: it owns the search-active flag and moves between pages by the search rule, the leave
// step of the page left, opening the log when needed, and the show step of the page shown.
// Every command runs guarded: an error ends the command with its text shown.
class MainWindow : public QMainWindow, public PageHost
{
    Q_OBJECT
public:
    struct Services
    {
        Messages& messages;
        FileDialogs& fileDialogs;
        LogDialogs& logDialogs;
        BusyIndicator& busy;
        Clock& clock;
        Shell& shell;
        SearchDialogs* searchDialogs = nullptr; // none: the search window on screen
    };

    MainWindow(const Services& services, IniFile& settings, const QString& dataFolder,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    LogSession& session() { return *m_session; }
    const Formats& formats() const { return *m_formats; }
    // Prints the pages' reports; the pages get it through their context.
    ReportPrinter& reportPrinter();

    // The cover page's first show: the locale formats, the log, the start-up alerts. False
    // when the program was ended on the way (no log to work on).
    bool start();

    // PageHost
    bool searchActive() const override { return m_searchActive; }
    void setSearchActive(bool active) override { m_searchActive = active; }
    void showSearchButtons(bool searching) override;
    void setStatusText(const QString& text) override;
    void showPage(Page page) override;
    bool metric() const override { return m_metric; }
    // Ends the program without the quit steps (no log to work on).
    void endProgram() override;

    void showSetup(SubPage sub);
    Page currentPage() const { return m_current; }
    QWidget* pageWidget(Page page) const { return m_pages.value(page); }
    HostedPage* hostedPage(Page page) const { return m_hosted.value(page); }
    // The search rule: while a search is active, says so and returns false.
    bool searchRule();
    static const QString SearchRuleText;
    // The context every page gets.
    AppContext& context() { return *m_context; }
    // Actions by object name ("New1", "Quit1", "TripBtn", ...), for the window's own wiring
    // and for tests.
    QAction* action(const QString& name) const;
    QString statusText() const;
    PreferencesPanel& preferences() { return *m_prefs; }
    AutoBackupPanel& autoBackup() { return *m_autoBackup; }
    QLabel* backupLine() const { return m_backupLine; }
    class DisplayModes& displayModes() { return *m_display; }

    // The start-up alerts: run when the cover page is shown with the reminder check on, once
    // for each log opened (coming back to the cover page does not run them again).
    std::function<void()> startupAlertCheck;
    // Whether the program ends when the window closes (tests keep their process).
    bool quitOnClose = true;

    // Handlers of the log commands.
    void New1Click();
    void Load1Click();
    void CreateNewLog1Click();
    void Quit1Click();
    // The backup command; a backup that counts as done starts the quit count again.
    void backup();
    void bringToFront();
    // Opens the help window at a topic ("logs", "logs#wizard"); "contents" for its contents.
    void showHelp(const QString& topic);

Q_SIGNALS:
    void pageShown(hb::Page page);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPages();
    QWidget* frameFor(Page id, QWidget* page);
    // The tallest page shown without a scrolling frame.
    static constexpr int MaxPageHeight = 480;
    void buildMenus();
    void buildToolBar();
    QAction* makeAction(const QString& name, const QString& text, const QString& hint,
                        const QKeySequence& shortcut, std::function<void()> run);
    void coverPageShown();
    void tellLeftRunning();
    // Copies the closed log to the automatic backup folder when that is on; a failure is kept
    // for the next start.
    void autoBackupOnClose(const QString& logPath);
    // At start-up: the last automatic backup's failure, or the newest copy outside the log's
    // folder being old, in the status bar and a message.
    void tellBackupState();
    void checkAlertsOnce();
    void showAnotherLog(LogOutcome outcome);
    // Opens the log and acts on the outcome; false when no log is open after it.
    bool OpenDataBase();
    // Acts on what a log operation left to do: shows the cover page or ends the program.
    // True when the pages may go on working on the log.
    bool act(LogOutcome outcome);
    void mainWindowShown();
    void importData();
    void checkForUpdates();
    void setAutoCheck(bool on);
    void about();
    // Runs before a command that closes or copies the log: the search rule and the leave step.
    bool readyForLogCommand();
    void offerSearch(bool offered);
    void searchCommand();
    void cancelSearchCommand();
    void buildPreferences();
    // The number of engines and the lookup editor's table from the window state, and back.
    void applySetupState(const SetupPageState& state);
    SetupPageState setupState() const;
    void applyVisibility(const QString& key, bool visible);
    void savePrefs();
    void restorePrefs();

    Services m_s;
    IniFile& m_settings;
    QString m_dataFolder;
    std::unique_ptr<Formats> m_formats;
    std::unique_ptr<LogSession> m_session;
    std::unique_ptr<reports::ReportService> m_reports;
    QStackedWidget* m_stack = nullptr;
    CoverPage* m_cover = nullptr;
    SetupPage* m_setup = nullptr;
    QHash<Page, QWidget*> m_pages;
    QHash<Page, QWidget*> m_frames; // the scrolling frames of tall pages
    QHash<Page, HostedPage*> m_hosted;
    std::unique_ptr<LogServices> m_logs; // outlives the pages that use it
    std::vector<std::unique_ptr<HostedPage>> m_ownedPages;
    std::unique_ptr<SearchDialogs> m_ownSearchDialogs;
    std::unique_ptr<AppContext> m_context;
    QSet<QString> m_leftRunningTold; // logs whose runs left running were told of
    QString m_alertsCheckedFor;      // the log the start-up alerts ran on last
    std::unique_ptr<PageContext> m_pageContext;
    QMultiHash<QString, QPushButton*> m_leadButtons; // by the page they lead to
    bool m_searchActive = false;
    bool m_searchOffered = false;
    QHash<QString, QAction*> m_actions;
    QToolBar* m_toolBar = nullptr;
    HelpWindow* m_help = nullptr;
    PreferencesPanel* m_prefs = nullptr;
    AutoBackupPanel* m_autoBackup = nullptr;
    class DisplayModes* m_display = nullptr;
    QLabel* m_backupLine = nullptr;
    WatchPage* m_watch = nullptr;
    bool m_metric = false; // the distance-units flag
    QLabel* m_status = nullptr;
    Page m_current = Page::Helmbk;
    int m_runCount = 0;
    bool m_started = false;
    bool m_shownOnce = false;
    bool m_ending = false;
    bool m_quitDone = false;
};

} // namespace hb
