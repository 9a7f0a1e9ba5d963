#pragma once

#include <QDateTime>
#include <QStringList>

namespace hb {

// What is due in the log Helmbook's settings name, read without writing anything: the settings
// file of Helmbook's data folder (`helmbookFile` is the program, for its folder's name) is only
// read, and the log is opened read-only. None when there are no settings, no log, or the log
// cannot be read; a source the log cannot answer (an older structure) is left out.
QStringList dueInConfiguredLog(const QString& helmbookFile, const QDateTime& now);

} // namespace hb
