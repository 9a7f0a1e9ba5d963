/*
 * Reads just enough of a finished PDF to extend it incrementally. The constructor finds the last
 * trailer and its classic xref table and records where each in-use object starts. object() reads
 * text from those offsets, or from bodies already queued by add and replace. finish() serializes
 * the queued objects after the original bytes, with a new xref section and a trailer carrying
 * /Prev. The update keeps a reference to the PDF bytes, so they must outlive it and stay unchanged
 * until finish, whose offsets are computed from their size.
 */
#include "reports/PdfUpdate.h"

#include <QRegularExpression>

#include <algorithm>

namespace hb::reports {

namespace {

// Where each object starts, from a classic cross-reference table at `at`.
std::optional<QHash<int, qlonglong>> readXref(const QByteArray& pdf, qlonglong at)
{
    QHash<int, qlonglong> offsets;
    // If no newline follows `at`, indexOf gives -1, pos becomes 0 and the loop is skipped, giving
    // nullopt.
    qsizetype pos = pdf.indexOf('\n', at) + 1; // past "xref"
    while (pos > 0 && pos < pdf.size()) {
        const qsizetype lineEnd = pdf.indexOf('\n', pos);
        if (lineEnd < 0)
            return std::nullopt;
        // Each subsection opens with a "first count" header line; the trailer keyword ends the
        // table.
        const QList<QByteArray> head = pdf.mid(pos, lineEnd - pos).trimmed().split(' ');
        if (head.value(0) == "trailer")
            return offsets;
        bool okFirst = false, okCount = false;
        const int first = head.value(0).toInt(&okFirst);
        const int count = head.value(1).toInt(&okCount);
        if (head.size() != 2 || !okFirst || !okCount || count < 0)
            return std::nullopt;
        pos = lineEnd + 1;
        offsets.reserve(offsets.size() + count);
        // Entries are fixed 20-byte records: 10-digit offset, space, 5-digit generation, space, a
        // type flag at byte 17, and a two-byte line end. Only in-use 'n' entries are kept; free
        // 'f' entries only advance the number.
        for (int i = 0; i < count; ++i, pos += 20) {
            // The bytes up to and including the flag must be present.
            if (pos + 18 > pdf.size())
                return std::nullopt;
            if (pdf.at(pos + 17) == 'n')
                offsets.insert(first + i, pdf.mid(pos, 10).toLongLong());
        }
    }
    // Running off the end without reaching "trailer" counts as malformed.
    return std::nullopt;
}

QByteArray xrefEntry(qlonglong offset)
{
    // Pads to the fixed record, e.g. offset 1234 gives "0000001234 00000 n\r\n"; every object
    // written here has generation 0.
    return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n\r\n";
}

} // namespace

PdfUpdate::PdfUpdate(const QByteArray& pdf) : m_pdf(pdf)
{
    // The last trailer and the xref it follows.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    // Both are searched from the end, so the last trailer is used; a trailer after startxref means
    // a layout this class doesn't read.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    if (startxref < 0 || trailerAt < 0 || trailerAt > startxref)
        return;
    bool ok = false;
    // The number after the 9-character keyword is read from at most 24 bytes, first line only.
    m_previousXref =
        pdf.mid(startxref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    // The offset must land exactly on an "xref" keyword.
    if (!ok || pdf.indexOf("xref", m_previousXref) != m_previousXref)
        return; // a cross-reference stream: not handled
    m_trailer = pdf.mid(trailerAt + 7, startxref - trailerAt - 7).trimmed();
    static const QRegularExpression sizeForm(QStringLiteral("/Size\\s+(\\d+)"));
    const QRegularExpressionMatch size = sizeForm.match(QString::fromLatin1(m_trailer));
    const std::optional<int> root = reference(m_trailer, "/Root");
    // A trailer with /Prev means more than one xref section, which readXref would not follow;
    // /Size, /Root and the dictionary brackets are all required.
    if (!size.hasMatch() || !root || m_trailer.contains("/Prev") || !m_trailer.startsWith("<<") ||
        !m_trailer.endsWith(">>"))
        return;
    // m_size is the next free object number, which add hands out and grows.
    m_size = size.captured(1).toInt();
    m_root = *root;
    std::optional<QHash<int, qlonglong>> offsets = readXref(pdf, m_previousXref);
    if (!offsets)
        return;
    m_offsets = std::move(*offsets);
    // m_valid is set only once every step has parsed.
    m_valid = true;
}

std::optional<QByteArray> PdfUpdate::object(int number) const
{
    // Bodies queued in this update take precedence, so a replaced catalog reads back in its new
    // form.
    const auto written = m_written.constFind(number);
    if (written != m_written.cend())
        return m_objects[*written].second;
    const auto it = m_offsets.constFind(number);
    if (it == m_offsets.cend())
        return std::nullopt;
    const QByteArray head = QByteArray::number(number) + " 0 obj";
    // The offset must land on "N 0 obj" for this very number; any other generation or a stray
    // offset gives nullopt.
    if (m_pdf.mid(*it, head.size()) != head)
        return std::nullopt;
    const qsizetype end = m_pdf.indexOf("endobj", *it);
    if (end < 0)
        return std::nullopt;
    // The trimmed text between header and "endobj", e.g. "<< /Type /Catalog /Pages 3 0 R >>".
    return m_pdf.mid(*it + head.size(), end - *it - head.size()).trimmed();
}

std::optional<int> PdfUpdate::reference(const QByteArray& dictionary, const char* key)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+)\\s+0\\s+R"));
    qsizetype at = dictionary.indexOf(key);
    // The key itself, not a longer name it begins ("/W" in "/Widths").
    while (at >= 0) {
        const qsizetype after = at + qstrlen(key);
        // A key at the very end of the text is also passed over, since no value could follow it.
        if (after < dictionary.size() && !QChar(dictionary.at(after)).isLetterOrNumber())
            break;
        at = dictionary.indexOf(key, after);
    }
    if (at < 0)
        return std::nullopt;
    // Only the 32 bytes after the key are examined, and only a generation-0 reference directly
    // after it matches; a direct value such as "/Pages << ... >>" gives nullopt.
    const QRegularExpressionMatch m =
        form.match(QString::fromLatin1(dictionary.mid(at + qstrlen(key), 32)));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

int PdfUpdate::add(const QByteArray& body)
{
    // New objects take the trailer's /Size as their number and raise it, so finish writes the
    // larger /Size.
    const int number = m_size++;
    replace(number, body);
    return number;
}

void PdfUpdate::replace(int number, const QByteArray& body)
{
    // Replacing an object twice overwrites its queued body, keeping one entry at its first
    // position.
    const auto it = m_written.constFind(number);
    if (it != m_written.cend()) {
        m_objects[*it].second = body;
        return;
    }
    m_written.insert(number, m_objects.size());
    m_objects.emplace_back(number, body);
}

void PdfUpdate::setTrailer(const QByteArray& key, const QByteArray& value)
{
    static const QRegularExpression valueForm(QStringLiteral("^\\s*(\\d+\\s+0\\s+R|\\([^)]*\\))"));
    const qsizetype at = m_trailer.indexOf(QByteArray(key + ' '));
    // Only a value that is a reference or a parenthesised literal is swapped in place, e.g. "/Info
    // 5 0 R" with ("/Info", "12 0 R") becomes "/Info 12 0 R"; otherwise the pair is added before
    // the closing '>>'.
    if (at >= 0) {
        const QRegularExpressionMatch m =
            valueForm.match(QString::fromLatin1(m_trailer.mid(at + key.size())));
        if (m.hasMatch()) {
            m_trailer.replace(at, key.size() + m.capturedLength(), QByteArray(key + ' ' + value));
            return;
        }
    }
    m_trailer.chop(2); // ">>"
    m_trailer = m_trailer.trimmed() + ' ' + key + ' ' + value + " >>";
}

QByteArray PdfUpdate::finish() const
{
    // An invalid parse has no xref to chain to, and an update with no objects would add nothing.
    if (!m_valid || m_objects.empty())
        return {};
    // A newline goes first when the file lacks one, so the first object starts a line; the offsets
    // include it.
    QByteArray update = m_pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
    std::vector<std::pair<int, qlonglong>> offsets;
    for (const auto& [number, body] : m_objects) {
        // Offsets are absolute in the final file: the original size plus the bytes appended before
        // this object.
        offsets.emplace_back(number, m_pdf.size() + update.size());
        update += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    // Sorting by number lets consecutive numbers share one subsection.
    std::sort(offsets.begin(), offsets.end());
    // The cross-reference section: a subsection for each run of consecutive numbers.
    const qlonglong xrefAt = m_pdf.size() + update.size();
    update += "xref\n";
    // E.g. objects 5, 20, 21 and 22 give subsections "5 1" and "20 3".
    for (size_t i = 0; i < offsets.size();) {
        size_t end = i + 1;
        while (end < offsets.size() && offsets[end].first == offsets[end - 1].first + 1)
            ++end;
        update += QByteArray::number(offsets[i].first) + ' ' + QByteArray::number(end - i) + '\n';
        for (; i < end; ++i)
            update += xrefEntry(offsets[i].second);
    }
    static const QRegularExpression sizeForm(QStringLiteral("/Size\\s+\\d+"));
    QString trailer = QString::fromLatin1(m_trailer);
    // /Size becomes the count after add; /Prev points at the original xref and startxref at the
    // new one.
    trailer.replace(sizeForm, QStringLiteral("/Size %1").arg(m_size));
    trailer.chop(2);
    update += "trailer\n" + trailer.trimmed().toLatin1() + " /Prev " +
              QByteArray::number(m_previousXref) + " >>\nstartxref\n" + QByteArray::number(xrefAt) +
              "\n%%EOF\n";
    return update;
}

QByteArray PdfUpdate::textString(const QString& text)
{
    // Each UTF-16 code unit is written high byte first after the FE FF mark, e.g. "A" becomes
    // <FEFF0041>; hex keeps parentheses and backslashes out of string syntax.
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

} // namespace hb::reports
