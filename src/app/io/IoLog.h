#pragma once

#include <QString>

class QTextStream;

namespace hb {
class LogConnection;
}

namespace hb::io {

// A command's failure: one line, said on standard error before the program ends non-zero.
struct Failure
{
    QString text;
};

enum class Access { Read, Write };

// Opens `path` for a command. It must be a Helmbook log of this program's structure version.
// A log the running Helmbook has open for writing is refused for writing, and for reading it
// is opened with a note on `notes`. Reading opens the log read-only. Throws Failure.
void openLog(LogConnection& log, const QString& path, Access access, QTextStream& notes);

// The program this command line works for: helmbook, installed beside it.
QString programFile();
// That program's data folder (its settings file); empty when there is no documents folder.
QString programDataFolder();

// The log the running Helmbook (installed beside this program) has open for writing; empty
// when none runs or it has none.
QString logOpenInProgram();

// The structure version the program brings logs to (its shipped ProgStruct.mdb).
int programStructureVersion();

} // namespace hb::io
