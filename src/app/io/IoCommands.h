#pragma once

#include <QStringList>

class QTextStream;

namespace hb::io {

// Where a command writes: its result on `out`, notes and progress on `err`.
struct Output
{
    QTextStream& out;
    QTextStream& err;
};

// The commands of helmbook-io, each given its own arguments (after the command's name). Each
// writes files through a temporary name renamed into place, and throws Failure (IoLog.h) with
// one line when it cannot do its work.
void backup(const QStringList& args, Output& io);
void exportPdf(const QStringList& args, Output& io);
void exportCsv(const QStringList& args, Output& io);
void exportGpx(const QStringList& args, Output& io);
void importGpx(const QStringList& args, Output& io);
void check(const QStringList& args, Output& io);

// Runs `args` (the command and its arguments): 0 when done, 1 on a failure (said in one line
// on `err`), 2 when the command line is not understood (with the usage).
int run(const QStringList& args, Output& io);

// How to call it.
QString usage();

} // namespace hb::io
