#pragma once

#include <QByteArray>
#include <QStringList>

namespace hb {

// One CSV record (RFC 4180): fields with a comma, a double quote or a line break are quoted,
// double quotes doubled; lines end with CR LF. UTF-8. Text that a spreadsheet would take for a
// formula (starting with "=", "+", "-", "@", a tab or a carriage return) is written with a
// leading apostrophe so that it stays text; a plain number ("-12.50") stays a number.
QByteArray csvRecord(const QStringList& fields);

// The cell as written into a record, before quoting.
QString csvCell(const QString& text);

// Writes a CSV file through a temporary file, replacing `path` only when it is complete.
// Returns an empty string or the reason it failed.
QString writeCsvFile(const QString& path, const QByteArray& content);

} // namespace hb
