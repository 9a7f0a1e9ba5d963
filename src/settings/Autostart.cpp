/*
 * Turns the reminders program's start at login on or off by writing or removing a desktop entry in
 * the autostart folder under the generic configuration location, and records the answer as the
 * "RemindSU" flag. askRemindersAtStartup asks the question and changes the entry, and only then
 * writes the flag. When the file change fails, it reports the error and returns the flag as it
 * was.
 */
#include "settings/Autostart.h"

#include "common/CheckedFile.h"
#include "common/Messages.h"
#include "settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace hb {

namespace {

const QString FlagsSection = QStringLiteral("Flags");
const QString RemindSUKey = QStringLiteral("RemindSU");

// The folder is created first, since the autostart folder need not exist yet.
bool writeEntry(const QString& path, const QString& text, QString& error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (const QString why = createFolder(folder); !why.isEmpty()) {
        error = QStringLiteral("Could not create the folder %1: %2.")
                    .arg(QDir::toNativeSeparators(folder), why);
        return false;
    }
    if (const QString why = CheckedFile::writeWhole(path, text.toUtf8()); !why.isEmpty()) {
        error = QStringLiteral("Could not write %1: %2").arg(path, why);
        return false;
    }
    return true;
}

bool removeEntry(const QString& path, QString& error)
{
    QFile file(path);
    // A file that is already missing counts as removed.
    if (!file.exists() || file.remove())
        return true;
    error = QStringLiteral("Could not remove %1: %2").arg(path, file.errorString());
    return false;
}

} // namespace

QString autostartEntryPath()
{
    // On Linux the generic configuration location is usually ~/.config.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1String("/autostart/") + QLatin1String(RemindersProgramName) +
           QLatin1String(".desktop");
}

QString remindersProgramPath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QLatin1String(RemindersProgramName));
}

// Two layers of escaping: first the Exec quoting rules (a backslash before " ` $ and \, and %
// doubled), then the escaping of a string value (backslash doubled, newline, return and tab
// written as escapes). Example: the program a$b is written as "a\\$b", quotes included.
QString desktopExecArgument(const QString& program)
{
    QString quoted = QStringLiteral("\"");
    for (QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        else if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';

    QString value;
    for (QChar c : quoted) {
        if (c == u'\\')
            value += QLatin1String("\\\\");
        else if (c == u'\n')
            value += QLatin1String("\\n");
        else if (c == u'\r')
            value += QLatin1String("\\r");
        else if (c == u'\t')
            value += QLatin1String("\\t");
        else
            value += c;
    }
    return value;
}

QString autostartEntryText(const QString& program)
{
    return QLatin1String("[Desktop Entry]\n"
                         "Type=Application\n"
                         "Name=HBReminders\n"
                         "Comment=Shows the Helmbook reminders that are due\n"
                         "Exec=") +
           desktopExecArgument(program) +
           QLatin1String("\n"
                         "Terminal=false\n"
                         "X-GNOME-Autostart-enabled=true\n");
}

bool remindersAtStartup(IniFile& settings)
{
    // Only exactly "Y" counts as yes; an empty value is read as "N" and written back.
    return settings.IniRead(FlagsSection, RemindSUKey, QStringLiteral("N")) == QLatin1String("Y");
}

bool askRemindersAtStartup(Messages& messages, IniFile& settings)
{
    const bool yes =
        messages.show(Messages::Kind::Information, QLatin1String(StartupRemindersQuestion),
                      Messages::Buttons::YesNo,
                      QLatin1String(StartupRemindersTitle)) == Messages::Answer::Yes;
    const QString path = autostartEntryPath();
    QString error;
    // A yes writes the entry and a no removes it; either failure fills error.
    if (yes ? !writeEntry(path, autostartEntryText(remindersProgramPath()), error)
            : !removeEntry(path, error)) {
        messages.error(error);
        // The stored flag is returned unchanged, so the answer is not recorded when the file could
        // not be changed.
        return remindersAtStartup(settings);
    }
    // The flag is written only after the entry was written or removed.
    settings.IniWrite(FlagsSection, RemindSUKey, yes ? QStringLiteral("Y") : QStringLiteral("N"));
    return yes;
}

} // namespace hb
