/*
 * Runs one prepared statement directly on the SQLite handle beneath the log's Qt connection. The
 * constructor prepares exactly one statement. bind and bindAt first turn each value into its
 * stored form, then bind it as an integer, real, text or null. step advances row by row, and the
 * column readers return the current row either as a QVariant or by kind without one. Every engine
 * error goes through fail, which throws a LogError built from the handle's message.
 */
#include "logdb/SqliteStatement.h"

#include "logdb/LogError.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace hb {

namespace {

sqlite3* handleOf(LogConnection& connection)
{
    if (!connection.isOpen())
        throw LogError(QStringLiteral("No log is open."));
    // The driver's handle is a QVariant. The type name is compared before the cast, so a handle of
    // any other kind is refused rather than read as a sqlite3 pointer.
    const QVariant handle = connection.database().driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(handle.constData());
    throw LogError(QStringLiteral("The log connection has no SQLite handle."));
}

} // namespace

SqliteStatement::SqliteStatement(LogConnection& connection, const QString& sql)
    : m_db(handleOf(connection))
{
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    // sqlite3_prepare_v2 compiles only up to the end of the first statement and points tail at the
    // rest. The byte length is passed so that no terminator is needed.
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, &tail) != SQLITE_OK)
        fail();
    // Text holding only whitespace or comments prepares without error but yields no statement, so
    // it is refused here.
    if (!m_stmt)
        throw LogError(QStringLiteral("The statement is empty."));
    // Anything but whitespace after the first statement would be silently ignored, so it is
    // refused. The statement is finalized and cleared here because a destructor never runs when
    // its constructor throws.
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw LogError(QStringLiteral("Unable to execute multiple statements at a time"));
    }
}

SqliteStatement::~SqliteStatement()
{
    // sqlite3_finalize on a null statement does nothing.
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::fail() const
{
    throw LogError::fromEngine(m_db);
}

void SqliteStatement::bind(const Params& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        // Each name is looked up with its colon, so "trip" and ":trip" both reach ":trip". A name
        // the statement lacks throws instead of being skipped.
        const QByteArray name = (it.key().startsWith(u':') ? it.key() : u':' + it.key()).toUtf8();
        const int index = sqlite3_bind_parameter_index(m_stmt, name.constData());
        if (index == 0)
            throw LogError(QStringLiteral("Parameter %1 is not in the statement.")
                               .arg(QString::fromUtf8(name)));
        bindAt(index, it.value());
    }
}

void SqliteStatement::bindAt(int index, const QVariant& raw)
{
    // toStorage gives the value its stored form first. The switch then picks the binding by the
    // QVariant type that results.
    const QVariant value = LogConnection::toStorage(raw);
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(m_stmt, index, qint64(value.toULongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        // Bytes are bound as UTF-8 text, not as a blob, matching value(), which reads text back as
        // bytes. SQLITE_TRANSIENT makes SQLite copy them before the local array ends.
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_text64(m_stmt, index, bytes.constData(), quint64(bytes.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        default: {
            const QByteArray bytes = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, bytes.constData(), quint64(bytes.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        fail();
}

// SQLITE_ROW gives true and SQLITE_DONE gives false. Any other code, such as a busy or constraint
// error, throws through fail.
bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail();
}

void SqliteStatement::reset()
{
    // sqlite3_reset rewinds without clearing bindings.
    sqlite3_reset(m_stmt);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString SqliteStatement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

QString SqliteStatement::tableName(int i) const
{
    const char* t = sqlite3_column_table_name(m_stmt, i);
    return t ? QString::fromUtf8(t) : QString();
}

QString SqliteStatement::originName(int i) const
{
    const char* o = sqlite3_column_origin_name(m_stmt, i);
    return o ? QString::fromUtf8(o) : QString();
}

// The type is asked first because sqlite3_column_text would convert an integer or real into text.
// Text and blobs are copied into a QByteArray, so the value outlives the next step.
QVariant SqliteStatement::value(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, i);
    case SQLITE_NULL:
        return {};
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
        return QByteArray(text, sqlite3_column_bytes(m_stmt, i));
    }
    }
}

SqliteStatement::Kind SqliteStatement::kind(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Real;
    case SQLITE_NULL:
        return Kind::Null;
    default:
        return Kind::Text;
    }
}

qint64 SqliteStatement::integer(int i) const
{
    return sqlite3_column_int64(m_stmt, i);
}

double SqliteStatement::real(int i) const
{
    return sqlite3_column_double(m_stmt, i);
}

QByteArrayView SqliteStatement::text(int i) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    // The view points into SQLite's own memory rather than a copy.
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, i));
}

int SqliteStatement::bytes(int i) const
{
    // Non-text values report 0 rather than asking for bytes, which would convert them to text.
    return sqlite3_column_type(m_stmt, i) == SQLITE_TEXT ? sqlite3_column_bytes(m_stmt, i) : 0;
}

// Both this and changes() are per connection, so they report the latest work of any statement on
// the log's handle.
qint64 SqliteStatement::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int SqliteStatement::changes() const
{
    return sqlite3_changes(m_db);
}

} // namespace hb
