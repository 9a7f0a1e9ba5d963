#include "alerts/StartupCheck.h"
#include "app/Application.h"
#include "app/CoverPage.h"
#include "app/GuardedApplication.h"
#include "app/MainWindow.h"
#include "app/SingleInstance.h"
#include "app/StartupTimer.h"
#include "common/Clock.h"
#include "common/FileCopy.h"
#include "common/QtBusyIndicator.h"
#include "common/QtFileDialogs.h"
#include "common/QtMessages.h"
#include "common/Shell.h"
#include "logdb/LogFiles.h"
#include "logdb/LogSession.h"
#include "logdb/ProgStruct.h"
#include "logdb/dialogs/QtLogDialogs.h"
#include "settings/DataFolder.h"
#include "settings/IniFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSplashScreen>
#include <QTimer>

namespace {

QPixmap splashPicture()
{
    QPixmap pixmap = hb::CoverPage::builtInPicture(QSize(480, 300));
    QPainter p(&pixmap);
    QFont f = QApplication::font();
    f.setPointSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 20, 480, 60), Qt::AlignCenter, QStringLiteral("Helmbook"));
    return pixmap;
}

} // namespace

int main(int argc, char** argv)
{
    // A file-size limit makes a write fail with its reason instead of ending the program.
    hb::ignoreFileSizeLimitSignal();
    // Without HOME the account's home folder is used; without either, dataFolder() says so.
    hb::settleHomeFolder();
    hb::GuardedApplication app(argc, argv);
    hb::configureApplication();

    // A second start of the same program brings the first one forward and ends.
    hb::SingleInstance instance(QCoreApplication::applicationFilePath());
    if (!instance.claim()) {
        if (instance.error().isEmpty())
            return 0;
        hb::QtMessages().error(instance.error());
        return 1;
    }

    QSplashScreen splash(splashPicture());
    splash.show();
    app.processEvents();

    hb::QtMessages messages;
    QString folder;
    try {
        folder = hb::dataFolder();
    } catch (const hb::SettingsError& e) {
        messages.error(e.text());
        return 1;
    }
    if (const QString error = hb::installShippedData(folder, hb::shippedDataFolder());
        !error.isEmpty()) {
        messages.error(error);
        // Without its data folder there is nothing to work with.
        if (!QFileInfo(folder).isDir())
            return 1;
    }

    hb::IniFile settings(hb::settingsFilePath(folder));
    // Pictures and documents go to the data folder's pictures folder (where the example log's
    // picture is) until the user chooses another.
    const QString pictures = QDir(folder).filePath(QLatin1String(hb::PicturesFolderName));
    if (settings.IniRead(QStringLiteral("Paths"), QStringLiteral("picDocPath"), {})
            .trimmed()
            .isEmpty() &&
        QFileInfo(pictures).isDir())
        settings.IniWrite(QStringLiteral("Paths"), QStringLiteral("picDocPath"), pictures);
    hb::QtFileDialogs files;
    // The program's own structure file is never offered as a log.
    files.setHiddenFiles({QDir(folder).filePath(QLatin1String(hb::ProgStructFileName))});
    hb::QtLogDialogs dialogs(files);
    hb::QtBusyIndicator busy;
    hb::SystemClock clock;
    hb::DesktopShell shell;
    hb::MainWindow window({messages, files, dialogs, busy, clock, shell}, settings, folder);
    dialogs.helpRequested = [&window](int) { window.showHelp(QStringLiteral("logs#wizard")); };
    // The alerts come once the event loop runs: at start, over the main window already on screen.
    window.startupAlertCheck = [&window] {
        QTimer::singleShot(0, &window,
                           [&window] { hb::runStartupAlerts(window.context(), &window); });
    };

    // The splash goes before the log is opened, so the dialogs that may come are not hidden.
    splash.close();
    if (!window.start())
        return 0; // ended while opening the log: nothing to show
    window.show();
    hb::reportStartupTime(window);
    QObject::connect(&instance, &hb::SingleInstance::raiseRequested, &window,
                     &hb::MainWindow::bringToFront);
    // helmbook-io asks before it opens a log: the log configured here, unless read-only.
    instance.openLog = [&window] {
        hb::LogSession& session = window.session();
        if (session.connection().isOpen() && session.connection().isReadOnly())
            return QString();
        return session.currentPath();
    };
    return QApplication::exec();
}
