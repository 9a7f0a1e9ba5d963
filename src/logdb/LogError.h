#pragma once

#include <QString>

#include <exception>

struct sqlite3;

namespace hb {

// A failing log operation. `text()` is the database engine's own message where there is one.
// A log that could not be written (a full disk, a file-size limit, a failing device) says so
// with the system's reason, and is marked: the log itself is fine and is kept.
class LogError : public std::exception
{
public:
    enum class Kind { Other, CannotWrite };

    explicit LogError(QString text, Kind kind = Kind::Other, QString reason = {})
        : m_text(std::move(text)), m_utf8(m_text.toUtf8()), m_kind(kind),
          m_reason(std::move(reason))
    {}
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }
    Kind kind() const { return m_kind; }
    bool cannotWrite() const { return m_kind == Kind::CannotWrite; }
    // Why, in a few words: the system's reason for a log that could not be written ("File too
    // large", "No space left on device"), else the text.
    QString reason() const { return m_reason.isEmpty() ? m_text : m_reason; }

    // The engine's last error on a connection; one that could not write says why.
    static LogError fromEngine(sqlite3* db, const QString& fallbackText = {});
    // The engine's text of a failure on the log at `path`.
    static LogError fromText(const QString& text, const QString& path, int systemError = 0);

private:
    QString m_text;
    QByteArray m_utf8;
    Kind m_kind;
    QString m_reason;
};

} // namespace hb
