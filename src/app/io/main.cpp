// helmbook-io: backups, exports and imports of a log from a script, with the program's own
// code, without a window.

#include "app/Application.h"
#include "app/io/IoCommands.h"
#include "common/FileCopy.h"
#include "settings/DataFolder.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// What the toolkit would say on its own (a missing runtime folder, a font) is not for a
// script's log: the commands say what matters in their own lines.
void quietToolkit(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "helmbook-io: %s\n", qPrintable(text));
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietToolkit);
    hb::ignoreFileSizeLimitSignal();
    hb::settleHomeFolder();
    // Pages and reports are laid out as on screen, but nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    hb::configureApplication();
    QTextStream out(stdout), err(stderr);
    hb::io::Output io{out, err};
    return hb::io::run(QCoreApplication::arguments().mid(1), io);
}
