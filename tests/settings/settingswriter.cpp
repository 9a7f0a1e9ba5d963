// Test helper: writes one setting into a settings file, so a test can kill the write at an
// exact system call.
//
//   hb_settingswriter <settings file> <log path>

#include "settings/IniFile.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    hb::IniFile settings(args.at(1));
    settings.IniWrite(QStringLiteral("Paths"), QStringLiteral("DBPath"), args.at(2));
    return settings.lastError().isEmpty() ? 0 : 1;
}
