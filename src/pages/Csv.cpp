/*
 * Builds CSV lines and saves them: csvRecord runs each field through csvCell first, so quoting
 * applies to the apostrophe-guarded text, and writeCsvFile passes the finished bytes to
 * CheckedFile unchanged.
 */
#include "pages/Csv.h"
#include "common/CheckedFile.h"

#include <QRegularExpression>

namespace hb {

QString csvCell(const QString& text)
{
    if (text.isEmpty())
        return text;
    const QChar first = text.front();
    if (first != u'=' && first != u'+' && first != u'-' && first != u'@' && first != u'\t' &&
        first != u'\r')
        return text;
    // "-12.50" and "+3" match and stay bare; "-1e5" and "-.5" do not match and get the apostrophe.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    if (number.match(text).hasMatch())
        return text;
    return u'\'' + text;
}

QByteArray csvRecord(const QStringList& fields)
{
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            line += ',';
        QByteArray f = csvCell(fields.at(i)).toUtf8();
        if (f.contains(',') || f.contains('"') || f.contains('\n') || f.contains('\r')) {
            f.replace("\"", "\"\"");
            f = '"' + f + '"';
        }
        line += f;
    }
    line += "\r\n";
    return line;
}

QString writeCsvFile(const QString& path, const QByteArray& content)
{
    return CheckedFile::writeWhole(path, content);
}

} // namespace hb
