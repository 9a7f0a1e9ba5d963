/*
 * Main window that holds every page in one stacked widget and sends menu, tool bar and shortcut
 * commands to them. The constructor wires the log session, report service and page contexts, then
 * builds pages, menus, tool bar and preferences in that order. Page switches go through showPage,
 * which applies the search rule, lets the page being left save its row, and opens the log again if
 * activation cleared it. Session outcomes pass through act, which keeps the page, falls back to
 * the cover or ends the program. closeEvent runs the quit steps once.
 */
#include "app/MainWindow.h"

#include "app/CoverPage.h"
#include "app/DisplayModes.h"
#include "app/LogPages.h"
#include "app/PlaceholderPage.h"
#include "app/help/ContextHelp.h"
#include "app/help/HelpWindow.h"
#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/Formats.h"
#include "common/Messages.h"
#include "common/Shell.h"
#include "common/ThemeSwitch.h"
#include "logdb/LogSession.h"
#include "logdb/ProgStruct.h"
#include "machinery/StartingHours.h"
#include "machinery/UsageRules.h"
#include "nav/GpsPort.h"
#include "nav/TripPage.h"
#include "nav/WatchPage.h"
#include "pages/CommandGuard.h"
#include "pages/PageContext.h"
#include "pages/PageRegistry.h"
#include "pages/SearchForm.h"
#include "reports/ReportService.h"
#include "reports/ReportWindows.h"
#include "services/LogServices.h"
#include "settings/AutoBackupPanel.h"
#include "settings/Autostart.h"
#include "settings/DisplayPrefs.h"
#include "settings/IniFile.h"
#include "settings/PreferencesBackup.h"
#include "settings/PreferencesPanel.h"
#include "settings/RemindFlag.h"
#include "settings/WindowState.h"
#include "stats/SeasonStatsDialog.h"
#include "vessel/SetupPage.h"
#include "vessel/VesselSetup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace hb {

namespace {

// Shown by the watch commands when no WatchPage was built.
const QString Later = QStringLiteral("This comes in a later version of Helmbook.");

// A page that is only a widget: the cover, the setup page and the pages to come.
class WidgetPage : public HostedPage
{
public:
    // The widget is not owned here; once it is added to the stack, directly or inside a scroll
    // frame, the stack's widget tree holds it.
    explicit WidgetPage(QWidget* widget) : m_widget(widget) {}
    QWidget* widget() override { return m_widget; }

private:
    QWidget* m_widget;
};

// Takes the desktop theme's icon of that name, falling back to the style's standard pixmap when
// the theme has none, so the tool bar has icons on any desktop.
QIcon themed(const char* name, QStyle::StandardPixmap fallback)
{
    return QIcon::fromTheme(QString::fromLatin1(name),
                            QApplication::style()->standardIcon(fallback));
}

} // namespace

// The order is needed: the session must exist before the report service and the contexts take its
// connection, and DisplayModes must exist before buildMenus adds its actions.
MainWindow::MainWindow(const Services& services, IniFile& settings, const QString& dataFolder,
                       QWidget* parent)
    : QMainWindow(parent), m_s(services), m_settings(settings), m_dataFolder(dataFolder),
      m_formats(std::make_unique<Formats>())
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Helmbook"));
    // A settings file that cannot be saved, or was found damaged, is told once.
    m_settings.setProblemHandler([this](const QString& text) { m_s.messages.error(text); });
    // The session and the report service hold *m_formats by reference, so coverPageShown renews
    // the object in place rather than replacing the pointer.
    m_session = std::make_unique<LogSession>(
        LogSession::Services{m_s.messages, m_s.fileDialogs, m_s.logDialogs, m_s.busy, m_s.clock,
                             m_settings, *m_formats},
        m_dataFolder);
    // Plugs the machinery function in as the session's writer for starting hours.
    m_session->writeStartingHours = writeStartingHours;
    m_reports = std::make_unique<reports::ReportService>(
        reports::ReportService::Services{m_s.messages, m_s.fileDialogs, m_s.clock, *m_formats},
        [this]() -> LogConnection* {
            // A log that is open is used as it is: opening it again would close the pages'
            // record sets, and a row being edited with them.
            if (m_session->connection().isOpen())
                return &m_session->connection();
            // Otherwise the log is opened; when that fails, act has already moved to the cover or
            // ended the program, and the report gets no connection.
            return act(m_session->ensureOpen()) ? &m_session->connection() : nullptr;
        },
        this);
    // The export's cover shows the cover picture chosen in the preferences, else the built-in one.
    m_reports->coverPicture = [this] {
        // Before buildPages has run m_cover is null, and the built-in 720x450 picture is used.
        return m_cover ? m_cover->exportPicture()
                       : CoverPage::builtInPicture(QSize(720, 450)).toImage();
    };
    // Search dialogs from the services are used when given; otherwise the window makes and owns Qt
    // ones, and the page context below refers to whichever exists.
    if (!m_s.searchDialogs)
        m_ownSearchDialogs = std::make_unique<QtSearchDialogs>();
    m_context = std::make_unique<AppContext>(AppContext{m_s.messages, m_s.fileDialogs, m_s.clock,
                                                        m_s.shell, m_settings, *m_formats,
                                                        &m_session->connection(), m_reports.get()});
    m_logs = std::make_unique<LogServices>(m_session->connection(), m_settings, m_s.clock);
    m_pageContext = std::make_unique<PageContext>(PageContext{
        *m_context, *this, m_s.searchDialogs ? *m_s.searchDialogs : *m_ownSearchDialogs, *m_logs});
    connect(m_session.get(), &LogSession::captionChanged, this, &QWidget::setWindowTitle);
    connect(m_session.get(), &LogSession::statusMessage, this, &MainWindow::setStatusText);
    // Run through runCommand, as the menu commands are, so a failure while reading the boat record
    // is reported through the window's messages.
    connect(m_session.get(), &LogSession::logOpened, this, [this] {
        runCommand(m_s.messages, [this] {
            // The vessel name is read only when the boat record is open and has a row.
            if (m_cover && m_session->boatInfo().isOpen() && !m_session->boatInfo().isEmpty())
                m_cover->setVesselName(m_session->boatInfo().text(QStringLiteral("VesName")));
        });
    });

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("StatusPanel1"));
    // Stretch 1 lets the page's status text take the spare width; the backup line is a permanent
    // widget on the right.
    statusBar()->addWidget(m_status, 1);
    // The state of the log's backups, when it needs attention.
    m_backupLine = new QLabel;
    m_backupLine->setObjectName(QStringLiteral("BackupState"));
    m_backupLine->setAccessibleName(QStringLiteral("Backup State"));
    setTextTone(m_backupLine, TextTone::Warning);
    // Hidden until tellBackupState has something to say.
    m_backupLine->hide();
    statusBar()->addPermanentWidget(m_backupLine);
    // The lambda gives the sun check the session's current connection each time it runs.
    m_display = new DisplayModes(
        m_settings, m_s.clock, [this] { return &m_session->connection(); }, this);
    // buildMenus must come before buildToolBar, whose offerSearch call looks up the Search1
    // action, and buildPreferences needs m_setup from buildPages.
    buildPages();
    buildMenus();
    buildToolBar();
    buildPreferences();
    // Night mode and large text as last chosen, over everything built.
    m_display->applySaved();
    resize(1024, 720);
}

// The ReportService serves as the window's ReportPrinter.
ReportPrinter& MainWindow::reportPrinter()
{
    return *m_reports;
}

MainWindow::~MainWindow()
{
    // The handler captures this, so it is removed before the window goes.
    m_settings.setProblemHandler(nullptr);
    // The window state is kept when the window goes, as the user left it.
    if (m_shownOnce)
        saveWindowState(*m_prefs, setupState());
}

// Puts the preferences panel and the automatic backup panel in one column on the setup page, which
// needs m_setup from buildPages. It also keeps m_metric in step with the units preference for the
// season statistics dialog.
void MainWindow::buildPreferences()
{
    m_prefs = new PreferencesPanel(m_s.messages, m_s.fileDialogs, m_settings);
    m_autoBackup = new AutoBackupPanel(m_s.fileDialogs, m_settings);
    auto* preferences = new QWidget;
    auto* column = new QVBoxLayout(preferences);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_prefs);
    column->addWidget(m_autoBackup);
    m_setup->setPreferences(preferences);
    connect(m_prefs, &PreferencesPanel::visibilityChanged, this, &MainWindow::applyVisibility);
    connect(m_prefs, &PreferencesPanel::unitsChanged, this,
            [this](bool metric) { m_metric = metric; });
    // A new splash picture reaches the cover at once.
    connect(m_prefs, &PreferencesPanel::splashPictureChanged, this,
            [this](const QString& path) { m_cover->setPicture(path); });
    // unitsChanged reports only later changes, so the starting value is read here.
    m_metric = m_prefs->metric();
}

// Example: for DisplayKey::FuelTab with visible false, the FuelBtn tool action hides, and so does
// every page button filed under that key in m_leadButtons.
void MainWindow::applyVisibility(const QString& key, bool visible)
{
    // The tool bar buttons of the display preferences, and every button on the pages that
    // leads to the preference's page (named after its key).
    static const QHash<QString, QString> toolButtons = {
        {QLatin1String(DisplayKey::TripLogGroup), QStringLiteral("TripBtn")},
        {QLatin1String(DisplayKey::InvLogGroup), QStringLiteral("InvBtn")},
        {QLatin1String(DisplayKey::PeopleLogGroup), QStringLiteral("PeopleBtn")},
        {QLatin1String(DisplayKey::MaintTab), QStringLiteral("MaintBtn")},
        {QLatin1String(DisplayKey::FuelTab), QStringLiteral("FuelBtn")},
        {QLatin1String(DisplayKey::ProjTab), QStringLiteral("ProjBtn")},
        {QLatin1String(DisplayKey::ShopList), QStringLiteral("ShopBtn")},
        {QLatin1String(DisplayKey::Reminders), QStringLiteral("RemindBtn")},
        {QLatin1String(DisplayKey::Expense), QStringLiteral("ExpenseBtn")},
    };
    // A key outside the table gives an empty name, which no action has, so only the page buttons
    // change.
    if (QAction* tool = action(toolButtons.value(key)))
        tool->setVisible(visible);
    // Several buttons on different pages can share one key.
    for (QPushButton* button : m_leadButtons.values(key))
        button->setVisible(visible);
}

namespace {

// Passed as the busy indicator to the preferences save and restore; Qt stacks override cursors, so
// each on must be followed by an off.
void busyCursor(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace

// The second action writes the setup page's state before the save. A result with no value leaves
// the Restore Preferences item as it was; otherwise it says whether a backup now exists to
// restore.
void MainWindow::savePrefs()
{
    const PreferencesActions actions{
        busyCursor, [this] { saveWindowState(*m_prefs, setupState()); }, {}, {}};
    if (const auto enable =
            savePreferences(m_settings, m_s.messages, preferencesBackupPath(), actions))
        action(QStringLiteral("RestorePrefs1"))->setEnabled(*enable);
}

// The third action applies the restored setup state and the fourth puts the restored splash
// picture on the cover.
void MainWindow::restorePrefs()
{
    const PreferencesActions actions{busyCursor,
                                     {},
                                     [this] { applySetupState(restoreWindowState(*m_prefs)); },
                                     [this](const QString& path) { m_cover->setPicture(path); }};
    const bool enable =
        restorePreferences(m_settings, m_s.messages, preferencesBackupPath(), actions);
    // The restored file may say otherwise about the automatic check and the reminders.
    const bool autoCheck =
        m_settings.peek(QStringLiteral("Flags"), QStringLiteral("AppCheck")) == QLatin1String("Y");
    action(QStringLiteral("AutoCheckOn1"))->setChecked(autoCheck);
    action(QStringLiteral("AutoCheckOff1"))->setChecked(!autoCheck);
    action(QStringLiteral("RemindersSU1"))->setChecked(remindersAtStartup(m_settings));
    action(QStringLiteral("RestorePrefs1"))->setEnabled(enable);
    // The automatic backup panel reads its settings again from the restored file.
    m_autoBackup->reload();
}

// Every command is made here: the action is filed by object name in m_actions for action(), and
// its handler runs inside runCommand with the window's messages. A repeated name replaces the
// earlier lookup entry, though both actions stay live.
QAction* MainWindow::makeAction(const QString& name, const QString& text, const QString& hint,
                                const QKeySequence& shortcut, std::function<void()> run)
{
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    if (!hint.isEmpty())
        a->setToolTip(hint); // not a status tip: the status bar keeps the page's text
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    connect(a, &QAction::triggered, this,
            [this, run = std::move(run)] { runCommand(m_s.messages, run); });
    m_actions.insert(name, a);
    return a;
}

// Gives null for a name never made; callers that use the result directly rely on the name having
// been made.
QAction* MainWindow::action(const QString& name) const
{
    return m_actions.value(name);
}

QString MainWindow::statusText() const
{
    return m_status->text();
}

void MainWindow::setStatusText(const QString& text)
{
    m_status->setText(text);
}

// Example: a page whose minimum height hint is above MaxPageHeight goes into a borderless,
// resizable scroll area named after the page plus "Frame". The frame is filed in m_frames so that
// showPage shows the frame and not the bare page.
QWidget* MainWindow::frameFor(Page id, QWidget* page)
{
    // A page taller than a small laptop's screen leaves (the watch page, the setup pages)
    // scrolls inside the window, so the window and its status bar fit 1280x720. Log pages
    // scroll their own forms.
    if (page->minimumSizeHint().height() <= MaxPageHeight)
        return page;
    auto* frame = new QScrollArea;
    frame->setObjectName(QString::fromLatin1(pageInfo(id).name) + QStringLiteral("Frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setWidgetResizable(true);
    frame->setWidget(page);
    m_frames.insert(id, frame);
    return frame;
}

// Pages with a factory in the registry are made from it; the rest become placeholders. Pages are
// stacked in pageTable order, filed by id as widget and as HostedPage, their buttons are recorded
// for applyVisibility, and ownership is kept in m_ownedPages.
void MainWindow::buildPages()
{
    m_stack = new QStackedWidget;
    setCentralWidget(m_stack);
    PageRegistry registry = logPageRegistry();
    // The shell's own pages: the cover, the setup page and the export page.
    registry.add(Page::Helmbk, [](PageContext&) -> std::unique_ptr<HostedPage> {
        return std::make_unique<WidgetPage>(new CoverPage);
    });
    // The setup page reads the boat record and asks for the structure version of the session's
    // program structure file when it needs it.
    registry.add(Page::Setup, [this](PageContext& context) -> std::unique_ptr<HostedPage> {
        return std::make_unique<SetupPage>(context, m_session->boatInfo(), [this] {
            return currentStructureVersion(m_session->progStructPath());
        });
    });
    registry.add(Page::ExportLog, [this](PageContext&) -> std::unique_ptr<HostedPage> {
        return std::make_unique<WidgetPage>(new reports::ExportPage(*m_reports));
    });
    for (const PageInfo& info : pageTable()) {
        std::unique_ptr<HostedPage> hosted = registry.has(info.page)
                                                 ? registry.make(info.page, *m_pageContext)
                                                 : placeholderPage(info.page, *this, m_s.messages);
        QWidget* page = hosted->widget();
        m_stack->addWidget(frameFor(info.page, page));
        m_pages.insert(info.page, page);
        m_hosted.insert(info.page, hosted.get());
        // The display preferences show and hide a page's buttons leading to their pages.
        for (const auto& [to, button] : hosted->pageButtons())
            m_leadButtons.insert(QString::fromLatin1(pageInfo(to).name), button);
        for (const auto& [key, button] : hosted->preferenceButtons())
            m_leadButtons.insert(key, button);
        // The raw pointer stored in m_hosted stays valid, since the moved unique_ptr still owns
        // the same object.
        m_ownedPages.push_back(std::move(hosted));
        // F1 on the page opens its help topic in the window's help viewer.
        offerHelpTopic(page, QString::fromLatin1(info.helpTopic),
                       [this](const QString& topic) { showHelp(topic); });
    }
    // qobject_cast gives null when the page is not of that class, so m_watch may be null; the
    // watch commands fall back to the Later message then.
    m_cover = qobject_cast<CoverPage*>(m_pages.value(Page::Helmbk));
    m_setup = qobject_cast<SetupPage*>(m_pages.value(Page::Setup));
    m_watch = qobject_cast<WatchPage*>(m_pages.value(Page::WatchMan));
    // The vessel record follows the hours the trips wrote into it.
    connect(&m_logs->trips(), &TripLog::vesselHoursWritten, this, [this] {
        RecordSet& vessel = m_session->boatInfo();
        if (vessel.isOpen() && vessel.state() == RecordSet::State::Browse)
            vessel.requery();
    });
    // The cover is shown first.
    m_stack->setCurrentWidget(m_cover);
}

void MainWindow::buildMenus()
{
    // Each call of page(p) gives a new closure that switches to p.
    auto later = [this] { m_s.messages.information(Later); };
    auto page = [this](Page p) { return [this, p] { showPage(p); }; };
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    file->addAction(makeAction(QStringLiteral("New1"), QStringLiteral("New Log.."), {},
                               QKeySequence(Qt::CTRL | Qt::Key_N), [this] { New1Click(); }));
    file->addAction(makeAction(QStringLiteral("Load1"), QStringLiteral("Open Log.."), {},
                               QKeySequence(Qt::CTRL | Qt::Key_O), [this] { Load1Click(); }));
    file->addAction(makeAction(QStringLiteral("SaveAs1"), QStringLiteral("Backup Log.."), {},
                               QKeySequence(Qt::CTRL | Qt::Key_B), [this] { backup(); }));
    file->addSeparator();
    file->addAction(makeAction(QStringLiteral("Quit1"), QStringLiteral("Quit"), {},
                               QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { Quit1Click(); }));

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    // The clipboard commands act on the focused field; spin boxes, date editors and editable
    // drop-downs hold their text in a line edit of their own.
    auto toFocus = [](const char* slot) {
        return [slot] {
            QWidget* w = QApplication::focusWidget();
            // The slot name is normalized with its parentheses, as in "copy()", before the lookup.
            if (w && w->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(
                         QByteArray(QByteArray(slot) + "()").constData())) < 0) {
                if (auto* inner = w->findChild<QLineEdit*>())
                    w = inner;
            }
            // With no focused widget nothing happens.
            if (w)
                QMetaObject::invokeMethod(w, slot);
        };
    };
    edit->addAction(makeAction(QStringLiteral("Cut1"), QStringLiteral("Cu&t"), {},
                               QKeySequence::Cut, toFocus("cut")));
    edit->addAction(makeAction(QStringLiteral("Copy1"), QStringLiteral("&Copy"), {},
                               QKeySequence::Copy, toFocus("copy")));
    edit->addAction(makeAction(QStringLiteral("Paste1"), QStringLiteral("&Paste"), {},
                               QKeySequence::Paste, toFocus("paste")));
    edit->addAction(makeAction(QStringLiteral("SelectAll1"), QStringLiteral("Select &All"), {},
                               QKeySequence::SelectAll, toFocus("selectAll")));

    QMenu* reports = bar->addMenu(QStringLiteral("&Reports"));
    reports->addAction(makeAction(QStringLiteral("SelectReport1"),
                                  QStringLiteral("Select Report.."), {},
                                  QKeySequence(Qt::CTRL | Qt::Key_R),
                                  [this] { reports::CatalogueWindow(*m_reports, this).exec(); }));
    reports->addAction(makeAction(QStringLiteral("Worksheets1"), QStringLiteral("Worksheets.."), {},
                                  QKeySequence(Qt::CTRL | Qt::Key_S),
                                  [this] { reports::WorksheetWindow(*m_reports, this).exec(); }));
    reports->addAction(makeAction(QStringLiteral("ExportLogs1"), QStringLiteral("Export Logs.."),
                                  {}, {}, page(Page::ExportLog)));
    reports->addAction(
        makeAction(QStringLiteral("SeasonStats1"), QStringLiteral("Season Statistics.."), {}, {},
                   [this] { SeasonStatsDialog(*m_context, m_metric, this).exec(); }));

    QMenu* logs = bar->addMenu(QStringLiteral("&Logs"));
    // Object names are "Logs" plus the text without spaces; for example "Scheduled Maintenance"
    // becomes "LogsScheduledMaintenance".
    const std::pair<const char*, Page> logItems[] = {
        {"Trip", Page::TripTab},           {"Fuel", Page::FuelTab},
        {"Maintenance", Page::MaintTab},   {"Scheduled Maintenance", Page::SchedMaint},
        {"Projects", Page::ProjTab},       {"Inventory", Page::InvTab},
        {"Contacts", Page::ContactTab},    {"Reminders", Page::Reminders},
        {"Shopping List", Page::ShopList}, {"Expense", Page::Expense},
    };
    for (const auto& [text, p] : logItems) {
        logs->addAction(makeAction(QStringLiteral("Logs") + QString::fromLatin1(text).remove(u' '),
                                   QString::fromLatin1(text), {}, {}, page(p)));
    }

    QMenu* wizards = bar->addMenu(QStringLiteral("&Wizards"));
    wizards->addAction(
        makeAction(QStringLiteral("CreateNewLog1"), QStringLiteral("New Log Wizard.."), {},
                   QKeySequence(Qt::CTRL | Qt::Key_W), [this] { CreateNewLog1Click(); }));
    wizards->addAction(makeAction(QStringLiteral("BackupWizard1"),
                                  QStringLiteral("Backup Log Wizard.."), {}, {},
                                  [this] { backup(); }));
    wizards->addAction(makeAction(QStringLiteral("Import1"),
                                  QStringLiteral("Import Keelnote Data.."), {}, {},
                                  [this] { importData(); }));
    wizards->addAction(makeAction(QStringLiteral("Search1"), QStringLiteral("Search.."), {}, {},
                                  [this] { searchCommand(); }));

    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    options->addAction(makeAction(QStringLiteral("Preferences1"), QStringLiteral("Preferences.."),
                                  {}, {}, [this] { showSetup(SubPage::LookupEdit); }));
    options->addAction(makeAction(QStringLiteral("Setup1"), QStringLiteral("Setup.."), {}, {},
                                  [this] { showSetup(SubPage::OwnerSetup); }));
    options->addSeparator();
    // Makes a command that calls the given WatchPage member on m_watch, or shows the Later message
    // when there is no watch page.
    const auto watch = [this, later](void (WatchPage::*handler)()) {
        return [this, later, handler] {
            if (m_watch)
                (m_watch->*handler)();
            else
                later();
        };
    };
    options->addAction(makeAction(QStringLiteral("GPSPort1"), QStringLiteral("GPS Port Setup"), {},
                                  {}, watch(&WatchPage::GPSPort1Click)));
    options->addAction(makeAction(QStringLiteral("CommData1"), QStringLiteral("Comm Data"), {}, {},
                                  watch(&WatchPage::CommData1Click)));
    options->addSeparator();
    // These three actions belong to DisplayModes and were not made by makeAction, so action() does
    // not find them.
    options->addAction(m_display->nightAction());
    options->addAction(m_display->sunAction());
    options->addAction(m_display->largeTextAction());
    options->addSeparator();
    options->addAction(makeAction(QStringLiteral("SavePrefs1"), QStringLiteral("Save Preferences"),
                                  {}, {}, [this] { savePrefs(); }));
    options->addAction(makeAction(QStringLiteral("RestorePrefs1"),
                                  QStringLiteral("Restore Preferences"), {}, {},
                                  [this] { restorePrefs(); }));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(makeAction(QStringLiteral("HelmbookHelp1"), QStringLiteral("Helmbook Help"), {},
                               QKeySequence(Qt::Key_F1), [this] {
                                   // Help is refused during a search, like a page switch.
                                   if (searchRule())
                                       showHelp(QStringLiteral("contents"));
                               }));
    help->addSeparator();
    help->addAction(makeAction(QStringLiteral("CheckUpdates1"),
                               QStringLiteral("Check For Updates.."), {}, {},
                               [this] { checkForUpdates(); }));
    QAction* on = makeAction(QStringLiteral("AutoCheckOn1"), QStringLiteral("Turn On Auto Check"),
                             {}, {}, [this] { setAutoCheck(true); });
    QAction* off =
        makeAction(QStringLiteral("AutoCheckOff1"), QStringLiteral("Turn Off Auto Check"), {}, {},
                   [this] { setAutoCheck(false); });
    // The on and off pair is kept in step by hand in setAutoCheck, restorePrefs and
    // mainWindowShown, since they are not in an action group.
    on->setCheckable(true);
    off->setCheckable(true);
    help->addAction(on);
    help->addAction(off);
    help->addSeparator();
    QAction* reminders = makeAction(
        QStringLiteral("RemindersSU1"), QStringLiteral("Reminders at Startup.."), {}, {}, [this] {
            // The check mark shows the answer from the dialog, overriding the toggle Qt made on
            // the click.
            action(QStringLiteral("RemindersSU1"))
                ->setChecked(askRemindersAtStartup(m_s.messages, m_settings));
        });
    reminders->setCheckable(true);
    help->addAction(reminders);
    help->addSeparator();
    help->addAction(makeAction(QStringLiteral("About1"), QStringLiteral("About.."), {}, {},
                               [this] { about(); }));

    // Ctrl+F and Ctrl+H open their menus.
    auto* fileKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(fileKey, &QShortcut::activated, this, [this, file] {
        // The menu opens at the bottom-left corner of its title in the menu bar, mapped to screen
        // coordinates.
        file->popup(mapToGlobal(menuBar()->actionGeometry(file->menuAction()).bottomLeft()));
    });
    auto* helpKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    connect(helpKey, &QShortcut::activated, this, [this, help] {
        help->popup(mapToGlobal(menuBar()->actionGeometry(help->menuAction()).bottomLeft()));
    });
}

void MainWindow::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Tools"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Fixed in place, and its hide entry removed from the context menu, so the tool bar cannot be
    // moved or hidden.
    m_toolBar->setMovable(false);
    m_toolBar->toggleViewAction()->setVisible(false);
    auto page = [this](Page p) { return [this, p] { showPage(p); }; };
    struct Tool
    {
        const char* name;
        const char* text;
        const char* hint;
        const char* icon;
        QStyle::StandardPixmap fallback;
        std::function<void()> run;
    };
    // Entries with a null name stand for separators.
    const std::vector<Tool> tools = {
        {"NewLogBtn", "New", "New Log", "document-new", QStyle::SP_FileIcon,
         [this] { New1Click(); }},
        {"OpenLogBtn", "Open", "Open Log", "document-open", QStyle::SP_DialogOpenButton,
         [this] { Load1Click(); }},
        {"BackupBtn", "Backup", "Backup Logs", "document-save", QStyle::SP_DialogSaveButton,
         [this] { backup(); }},
        {nullptr, nullptr, nullptr, nullptr, QStyle::SP_CustomBase, {}},
        {"TripBtn", "Trips", "Trip Log", "go-next", QStyle::SP_ArrowRight, page(Page::TripTab)},
        {"MaintBtn", "Maint.", "Maintenance Log", "preferences-system", QStyle::SP_BrowserReload,
         page(Page::MaintTab)},
        {"FuelBtn", "Fuel", "Fuel Log", "battery", QStyle::SP_DriveHDIcon, page(Page::FuelTab)},
        {"InvBtn", "Inventory", "Inventory Log", "folder", QStyle::SP_DirIcon, page(Page::InvTab)},
        {"ProjBtn", "Projects", "Project Log", "view-list-details",
         QStyle::SP_FileDialogDetailedView, page(Page::ProjTab)},
        {"PeopleBtn", "People", "People Log", "system-users", QStyle::SP_DirHomeIcon,
         page(Page::ContactTab)},
        {nullptr, nullptr, nullptr, nullptr, QStyle::SP_CustomBase, {}},
        {"ShopBtn", "Shopping", "Shopping List", "view-list-text", QStyle::SP_FileDialogListView,
         page(Page::ShopList)},
        {"RemindBtn", "Reminders", "Reminders", "appointment-new", QStyle::SP_MessageBoxInformation,
         page(Page::Reminders)},
        {"ExpenseBtn", "Expenses", "Expense Log", "accessories-calculator",
         QStyle::SP_FileDialogContentsView,
         [this] {
             // showPage leaves the Expense status text alone, so it is set here, and only when the
             // switch took place.
             showPage(Page::Expense);
             if (m_current == Page::Expense)
                 setStatusText(QString::fromLatin1(pageInfo(Page::Expense).statusText));
         }},
        {nullptr, nullptr, nullptr, nullptr, QStyle::SP_CustomBase, {}},
        {"HelpBtn", "Help", "Help!", "help-contents", QStyle::SP_DialogHelpButton,
         [this] {
             if (searchRule())
                 showHelp(QStringLiteral("contents"));
         }},
        {"UpdateBtn", "Updates", "Check For Updates", "system-software-update",
         QStyle::SP_BrowserReload, [this] { checkForUpdates(); }},
        {"HomeBtn", "Home", "Home", "go-home", QStyle::SP_DirHomeIcon,
         [this] {
             // The cover's status text is set here, and only when the switch took place.
             showPage(Page::Helmbk);
             if (m_current == Page::Helmbk)
                 setStatusText(QStringLiteral("Helmbook"));
         }},
        {"SearchBtn", "Search", "Search", "edit-find", QStyle::SP_FileDialogContentsView,
         [this] { searchCommand(); }},
        {"CancelSearchBtn", "Cancel Search", "Cancel Search", "edit-clear",
         QStyle::SP_DialogCancelButton, [this] { cancelSearchCommand(); }},
    };
    for (const Tool& t : tools) {
        if (!t.name) {
            m_toolBar->addSeparator();
            continue;
        }
        // An entry without a command gets a handler that does nothing.
        QAction* a = makeAction(
            QString::fromLatin1(t.name), QString::fromLatin1(t.text), QString::fromLatin1(t.hint),
            {}, t.run ? t.run : [] {});
        a->setIcon(themed(t.icon, t.fallback));
        m_toolBar->addAction(a);
    }
    // Offered by the pages with a search.
    offerSearch(false);
}

// The current search state is kept; only whether the page offers search changes.
void MainWindow::offerSearch(bool offered)
{
    m_searchOffered = offered;
    showSearchButtons(m_searchActive);
}

// Example: offered and searching gives a disabled Search menu item, a hidden Search button and a
// visible Cancel Search button.
void MainWindow::showSearchButtons(bool searching)
{
    action(QStringLiteral("Search1"))->setEnabled(m_searchOffered && !searching);
    action(QStringLiteral("SearchBtn"))->setVisible(m_searchOffered && !searching);
    action(QStringLiteral("CancelSearchBtn"))->setVisible(m_searchOffered && searching);
}

const QString MainWindow::SearchRuleText =
    QStringLiteral("You must select all records by clicking the \"Cancel Search\" button, on the "
                   "main button bar, before you switch to another log screen!");

// While a search is active, page switches, log commands, import and help are refused with the
// rule's message.
bool MainWindow::searchRule()
{
    if (!m_searchActive)
        return true;
    m_s.messages.error(SearchRuleText);
    return false;
}

// Used before New, Open, Backup and the wizard: the search rule first, then the current page may
// save or keep its unsaved row; a page with no HostedPage is always ready.
bool MainWindow::readyForLogCommand()
{
    if (!searchRule())
        return false;
    HostedPage* page = m_hosted.value(m_current);
    return !page || page->leaveStep();
}

void MainWindow::searchCommand()
{
    HostedPage* page = m_hosted.value(m_current);
    if (page && page->offersSearch())
        page->search();
}

// Without a page offering search, the flag alone is cleared.
void MainWindow::cancelSearchCommand()
{
    HostedPage* page = m_hosted.value(m_current);
    if (page && page->offersSearch())
        page->cancelSearch();
    else
        m_searchActive = false;
}

// An empty engine count defaults to "Two", and any value other than "One" counts as two engines;
// for example "Three" sets two engines on.
void MainWindow::applySetupState(const SetupPageState& state)
{
    const QString engines =
        state.numberEngines.isEmpty() ? QStringLiteral("Two") : state.numberEngines;
    m_setup->vessel().setNumberEngines(engines);
    m_logs->vessel().setTwoEngines(engines != QLatin1String("One"));
    m_setup->setLookupTable(state.lookupTable);
}

SetupPageState MainWindow::setupState() const
{
    return {m_setup->vessel().numberEngines(), m_setup->lookupTable()};
}

// The sub-page is chosen only when the switch to the setup page took place.
void MainWindow::showSetup(SubPage sub)
{
    showPage(Page::Setup);
    if (m_current == Page::Setup)
        m_setup->showSubPage(sub);
}

void MainWindow::showPage(Page page)
{
    // Once the program is ending, no page is shown.
    if (m_ending)
        return;
    if (!searchRule())
        return;
    // The page left asks about its unsaved row first: opening the log again closes every
    // record set.
    if (HostedPage* from = m_hosted.value(m_current); from && !from->leaveStep())
        return;
    // Every page shown works on the open log; after the window was re-activated it is opened
    // again first.
    if (m_started && !m_session->isLogOpen() && !OpenDataBase())
        return;
    // Opening can end the program through act and endProgram, which sets m_ending, so the check is
    // made again.
    if (m_ending)
        return;
    m_current = page;
    // A page in a scroll frame is shown through its frame.
    m_stack->setCurrentWidget(m_frames.value(page, m_pages.value(page)));
    const PageInfo& info = pageInfo(page);
    // An empty status text leaves the bar as it is; the cover and the Expense page set theirs from
    // their tool buttons.
    if (page != Page::Helmbk && page != Page::Expense && *info.statusText)
        setStatusText(QString::fromLatin1(info.statusText));
    if (page == Page::Helmbk)
        coverPageShown();
    HostedPage* to = m_hosted.value(page);
    offerSearch(to && to->offersSearch());
    // A page takes its data only while a log is open.
    if (to && m_session->connection().isOpen())
        to->showStep();
    Q_EMIT pageShown(page);
}

// Returns false when the session asked to end while the cover was opening the log, so startup can
// stop.
bool MainWindow::start()
{
    m_started = true;
    m_current = Page::Helmbk;
    m_stack->setCurrentWidget(m_cover);
    coverPageShown();
    return !m_session->endRequested();
}

void MainWindow::tellLeftRunning()
{
    // A generator or watermaker run without a stop for more than a day was most likely
    // stopped without the log being told: said once per log and run of the program.
    const QString path = m_session->connection().path();
    // The set is keyed by log path, so each log is checked once per run of the program.
    if (m_leftRunningTold.contains(path))
        return;
    m_leftRunningTold.insert(path);
    const QStringList lines =
        leftRunningLines(m_session->connection(), m_s.clock.now(),
                         [this](const QDate& day) { return m_formats->shortDate(day); });
    if (!lines.isEmpty())
        m_s.messages.information(lines.join(QStringLiteral("\r\n")));
}

void MainWindow::coverPageShown()
{
    // The locale formats are taken afresh each time (the user may have changed them).
    *m_formats = Formats();
    // When the log cannot be opened the checks are skipped.
    if (!m_session->isLogOpen() && !OpenDataBase())
        return;
    tellLeftRunning();
    checkAlertsOnce();
}

void MainWindow::checkAlertsOnce()
{
    // The log is opened again whenever the window is re-activated: the log checked last is not
    // checked again until another log has been opened in between.
    const QString path = m_session->connection().path();
    // Skipped when no check is set, when the reminder flag is off, or when the same log was
    // checked last. Example: open A (checked), re-activate A (skipped), open B (checked), back to
    // A (checked again).
    if (!startupAlertCheck || path == m_alertsCheckedFor || !readRemindFlag(m_settings))
        return;
    m_alertsCheckedFor = path;
    startupAlertCheck();
}

// Runs once, on the first show: the settings' setup state, splash picture, update check, reminder
// flag and backup counter are applied, then the backup state is told.
void MainWindow::mainWindowShown()
{
    // The setup state is applied before setStartupDone is called on the preferences panel.
    applySetupState(restoreWindowState(*m_prefs));
    m_prefs->setStartupDone();
    action(QStringLiteral("RestorePrefs1"))
        ->setEnabled(preferencesBackupExists(preferencesBackupPath()));
    const QString splash =
        m_settings.IniRead(QStringLiteral("Paths"), QStringLiteral("SplashPath"), {});
    if (!splash.isEmpty())
        m_cover->setPicture(splash); // a picture that cannot be loaded leaves the built-in one
    const bool autoCheck = m_settings.IniRead(QStringLiteral("Flags"), QStringLiteral("AppCheck"),
                                              QStringLiteral("N")) == QLatin1String("Y");
    action(QStringLiteral("AutoCheckOn1"))->setChecked(autoCheck);
    action(QStringLiteral("AutoCheckOff1"))->setChecked(!autoCheck);
    // With the automatic check on, the update notice is shown at each start.
    if (autoCheck)
        checkForUpdates();
    action(QStringLiteral("RemindersSU1"))->setChecked(remindersAtStartup(m_settings));
    // A missing or non-numeric count gives 0.
    m_runCount =
        m_settings
            .IniRead(QStringLiteral("Backup"), QStringLiteral("runCount"), QStringLiteral("0"))
            .toInt();
    tellBackupState();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        mainWindowShown();
    }
}

// Activation changes before the first show are ignored.
void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Back from a dialog or another program: the next page shown opens the log again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_shownOnce)
        m_session->clearLogOpen();
}

// Clears only the minimized bit, so a maximized window comes back maximized.
void MainWindow::bringToFront()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// The help window is made when first needed, kept as a child of the window and reused.
void MainWindow::showHelp(const QString& topic)
{
    if (!m_help)
        m_help = new HelpWindow(HelpWindow::defaultHelpFolder(), this);
    if (topic.isEmpty() || topic == QLatin1String("contents"))
        m_help->showContents();
    else
        m_help->showTopic(topic);
}

void MainWindow::importData()
{
    if (!searchRule())
        return;
    // The import program is looked for beside the running program.
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ImportData"));
    if (!QFileInfo(program).isExecutable()) {
        m_s.messages.error(
            QStringLiteral("The import program \"ImportData\" is not installed in %1.")
                .arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())));
        return;
    }
    // A program that exists but does not start gets its own message.
    if (!m_s.shell.startProgram(program, {}))
        m_s.messages.error(
            QStringLiteral("The import program \"%1\" could not be started.").arg(program));
}

void MainWindow::checkForUpdates()
{
    m_s.messages.information(QStringLiteral(
        "Helmbook updates come with your system's package manager: update your system the usual "
        "way (for example with \"Software Updates\" or \"apt upgrade\") to get the newest "
        "Helmbook."));
}

// The date of the change is written with the flag, in the short date format.
void MainWindow::setAutoCheck(bool on)
{
    m_settings.IniWrite(QStringLiteral("Flags"), QStringLiteral("AppCheck"),
                        on ? QStringLiteral("Y") : QStringLiteral("N"));
    m_settings.IniWrite(QStringLiteral("AppDate"), QStringLiteral("Date"),
                        m_formats->shortDate(m_s.clock.today()));
    action(QStringLiteral("AutoCheckOn1"))->setChecked(on);
    action(QStringLiteral("AutoCheckOff1"))->setChecked(!on);
}

void MainWindow::about()
{
    m_s.messages.show(Messages::Kind::Information,
                      QStringLiteral("Helmbook %1\r\nThe logbook of your vessel.")
                          .arg(QCoreApplication::applicationVersion()),
                      Messages::Buttons::Ok, QStringLiteral("About Helmbook"));
}

// A backup that is done sets the run counter back to 0; the outcome is passed to act either way.
void MainWindow::backup()
{
    if (!readyForLogCommand())
        return;
    const LogSession::BackupResult result = m_session->backUp();
    if (result.done)
        m_runCount = 0;
    act(result.outcome);
}

void MainWindow::New1Click()
{
    if (readyForLogCommand())
        showAnotherLog(m_session->create());
}

void MainWindow::Load1Click()
{
    if (readyForLogCommand())
        showAnotherLog(m_session->switchLog());
}

void MainWindow::CreateNewLog1Click()
{
    if (readyForLogCommand())
        showAnotherLog(m_session->createWithWizard());
}

// Example: opening another log from the Fuel page shows the Fuel page again with the new log's
// data; a cancelled switch leaves the page as it was.
void MainWindow::showAnotherLog(LogOutcome outcome)
{
    // The page shown takes the other log as when it is shown: its lists, drop-downs and
    // figures are the new log's, not left over from the one closed.
    if (act(outcome) && outcome == LogOutcome::Opened)
        showPage(m_current);
}

bool MainWindow::OpenDataBase()
{
    return act(m_session->open());
}

// Opened and Unchanged keep the current page and return true; ShowCover and EndProgram return
// false so that callers stop.
bool MainWindow::act(LogOutcome outcome)
{
    switch (outcome) {
    case LogOutcome::Opened:
    case LogOutcome::Unchanged:
        return true;
    case LogOutcome::ShowCover:
        // The cover page is shown and the search command withdrawn; with the log closed, the
        // next page asked for opens it again.
        m_current = Page::Helmbk;
        // The stack is set directly, not through showPage, so no leave step or log opening runs.
        m_stack->setCurrentWidget(m_cover);
        offerSearch(false);
        Q_EMIT pageShown(Page::Helmbk);
        return false;
    case LogOutcome::EndProgram:
        endProgram();
        return false;
    }
    // Any other value counts as a failure.
    return false;
}

void MainWindow::autoBackupOnClose(const QString& logPath)
{
    const AutoBackupSettings backup = AutoBackupSettings::read(m_settings);
    // Nothing is done when automatic backup is off, when no log was open at closing, or when the
    // log file is gone.
    if (!backup.on || logPath.isEmpty() || !QFileInfo(logPath).isFile())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const AutoBackupResult done = makeAutoBackup(backup, logPath, m_s.clock.now());
    QApplication::restoreOverrideCursor();
    // A failure never holds up the closing: it is told at the next start.
    rememberAutoBackupError(m_settings, done.error);
}

// Collects up to two lines, the last automatic backup failure and a warning that the newest backup
// is too old; they join with spaces in the status bar and with line breaks in a message.
void MainWindow::tellBackupState()
{
    const AutoBackupSettings backup = AutoBackupSettings::read(m_settings);
    QStringList lines;
    if (const QString failed = lastAutoBackupError(m_settings); !failed.isEmpty())
        lines << QStringLiteral("The automatic backup when the log was last closed failed: ") +
                     failed;
    const QString logPath =
        m_settings.IniRead(QStringLiteral("Paths"), QStringLiteral("DBPath"), QString());
    if (backup.on && !logPath.isEmpty()) {
        // The newest backup is looked for in both the automatic backup folder and the manual
        // backup path.
        const QStringList folders = {
            backup.folder,
            m_settings.IniRead(QStringLiteral("Paths"), QStringLiteral("backupPath"), QString())};
        const QString stale = staleBackupWarning(logPath, newestBackupOutside(logPath, folders),
                                                 m_s.clock.now(), backup.warnDays);
        if (!stale.isEmpty())
            lines << stale;
    }
    m_backupLine->setText(lines.join(u' '));
    m_backupLine->setVisible(!lines.isEmpty());
    if (!lines.isEmpty())
        m_s.messages.information(lines.join(QStringLiteral("\r\n")));
}

// Goes through closeEvent, which runs the quit steps.
void MainWindow::Quit1Click()
{
    close();
}

void MainWindow::endProgram()
{
    // The log could not be opened or updated: end without the quit steps of a normal quit.
    m_ending = true;
    // When the window is hidden there is nothing to close, so quitting is queued, but only after
    // start() and when quitOnClose is set.
    if (isVisible())
        close();
    else if (quitOnClose && m_started)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // An unsaved row is asked about before the program ends; a save that fails keeps it open.
    if (!m_quitDone && !m_ending) {
        HostedPage* page = m_hosted.value(m_current);
        if (page && !page->leaveStep()) {
            event->ignore();
            return;
        }
    }
    // m_quitDone keeps the quit steps to one run even when close is called again.
    if (!m_quitDone) {
        m_quitDone = true;
        // A program that is ending does not count the run toward the backup reminder.
        if (!m_ending)
            m_runCount = m_session->countQuitForBackup(m_runCount);
        // The auto log and the distance run are off for the next start, and the GPS closed.
        for (HostedPage* page : std::as_const(m_hosted))
            page->programClosing();
        // The path is taken before closeLog, and is empty when no log was open, which skips the
        // automatic backup.
        const QString logPath =
            m_session->connection().isOpen() ? m_session->connection().path() : QString();
        m_session->closeLog();
        // The automatic backup runs after closeLog, with the log no longer open here.
        autoBackupOnClose(logPath);
    }
    event->accept();
    // The quit is queued so that this close event finishes first.
    if (quitOnClose)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace hb
