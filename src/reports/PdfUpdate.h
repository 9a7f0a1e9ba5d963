#pragma once

#include <QByteArray>
#include <QHash>

#include <optional>
#include <vector>

namespace hb::reports {

// An incremental update of a complete PDF: objects added or given anew, then appended after
// the file's bytes with their own xref section and a trailer that points back to the last
// one (/Prev); the bytes before are unchanged. Understands a classic xref table written in
// one section, as cairo and Qt write it; anything else is not valid().
class PdfUpdate
{
public:
    explicit PdfUpdate(const QByteArray& pdf);
    bool valid() const { return m_valid; }

    int root() const { return m_root; }
    // The text of object `number` between "obj" and "endobj" (its dictionary, and its stream
    // if it has one), as last written; empty when there is no such object.
    std::optional<QByteArray> object(int number) const;
    // The object a key of a dictionary text refers to ("/Pages 3 0 R").
    static std::optional<int> reference(const QByteArray& dictionary, const char* key);
    // Adds an object; returns its number.
    int add(const QByteArray& body);
    // Writes object `number` anew.
    void replace(int number, const QByteArray& body);
    const QByteArray& trailer() const { return m_trailer; }
    // Sets a key of the trailer (a reference or a value), e.g. ("/Info", "12 0 R").
    void setTrailer(const QByteArray& key, const QByteArray& value);

    // The update to append to the PDF, empty when nothing was added or replaced.
    QByteArray finish() const;

    // A PDF text string: UTF-16BE with its byte order mark, as hex.
    static QByteArray textString(const QString& text);

private:
    const QByteArray& m_pdf;
    bool m_valid = false;
    qlonglong m_previousXref = 0;
    QByteArray m_trailer;
    int m_size = 0;
    int m_root = 0;
    QHash<int, qlonglong> m_offsets;
    std::vector<std::pair<int, QByteArray>> m_objects; // in the order written
    QHash<int, size_t> m_written;                      // object number -> index in m_objects
};

} // namespace hb::reports
