/*
 * Keeps in memory the rows of one SQL statement on the log connection, with a current row, and
 * moves between the Browse, Insert, Edit and Inactive states. Reading a statement also checks
 * whether all its columns come from one table that has a counter column. Only such a set can write
 * back: inserts, updates and deletes go to that table by the counter key, and its long memo texts
 * are left unread until a row is used. Views follow the set through its reset, row and current
 * signals. Pages take part through the before- and after- callbacks. setValue needs edit(),
 * insert() or append() first; moving, sorting or reopening posts or drops the pending row through
 * ensureBrowse. Each row carries an id that does not change when the rows are sorted or moved, and
 * bookmarks and cursor restoring use it.
 */
#include "logdb/RecordSet.h"

#include "logdb/LogError.h"
#include "logdb/MemoFreeSelect.h"
#include "logdb/SqliteStatement.h"
#include "logdb/StoredValues.h"

#include <algorithm>
#include <optional>

namespace hb {

namespace {

// Doubles any embedded double quote and wraps the name in double quotes, so that a"b becomes
// "a""b" and can be put into generated SQL.
QString quoted(const QString& identifier)
{
    QString q = identifier;
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

} // namespace

// The set stays attached to the connection for its whole lifetime; the destructor detaches it.
RecordSet::RecordSet(LogConnection& connection, QObject* parent)
    : QObject(parent), m_connection(connection)
{
    m_connection.attach(this);
}

RecordSet::~RecordSet()
{
    m_connection.detach(this);
}

void RecordSet::emitAboutToReset()
{
    if (signalsOn())
        Q_EMIT aboutToReset();
}

void RecordSet::emitReset()
{
    if (signalsOn())
        Q_EMIT dataReset();
}

// A pending insert or edit is posted or dropped first. If it cannot be, the set keeps its rows and
// returns false. If reading fails, the set ends up Inactive: listeners get the reset that closes
// the one already begun, and then the error passes on.
bool RecordSet::open(const QString& sql, const Params& params)
{
    if ((m_state == State::Insert || m_state == State::Edit) && !ensureBrowse())
        return false;
    emitAboutToReset();
    // The rows of the last statement go before the new ones are read: a set never holds two
    // lists at once.
    std::vector<Row>().swap(m_rows);
    m_original = Row();
    m_arena = RowArena();
    try {
        take(read(sql, params));
    } catch (...) {
        // A statement that fails leaves the set closed.
        clearRows();
        emitReset();
        throw;
    }
    opened(sql, params);
    return true;
}

// The rows are read before anything else changes. An empty result returns false and leaves the
// current rows, statement and cursor untouched, and no reset is signalled.
bool RecordSet::openIfAny(const QString& sql, const Params& params)
{
    if ((m_state == State::Insert || m_state == State::Edit) && !ensureBrowse())
        return false;
    Reading reading = read(sql, params);
    if (reading.rows.empty())
        return false;
    emitAboutToReset();
    take(std::move(reading));
    opened(sql, params);
    return true;
}

// Records the statement and its parameters for requery(), drops the sort of the previous rows and
// puts the cursor on the first row.
void RecordSet::opened(const QString& sql, const Params& params)
{
    m_sql = sql;
    m_params = params;
    m_sortText.clear();
    m_current = 0;
    m_bof = true;
    m_eof = m_rows.empty();
    m_modified = false;
    setState(State::Browse);
    emitReset();
    fireScroll();
}

// Rereads with the stored statement and parameters, applies the last sort() order again, and puts
// the cursor back on the row with the same key. If that key is gone, or the set has no key column,
// the cursor goes to the first row. For example, if the current key is 17 and the reread puts it
// at index 3, the cursor becomes 3 and BOF is false.
bool RecordSet::requery()
{
    if (!isOpen())
        throw LogError(QStringLiteral("The record set is not open."));
    if (!ensureBrowse())
        return false;
    const QVariant key = keyAt(m_current);
    const QString sql = m_sql;
    const Params params = m_params;
    emitAboutToReset();
    try {
        take(read(sql, params));
    } catch (...) {
        emitReset();
        throw;
    }
    if (!m_sortText.isEmpty())
        sortRows(m_sortText);
    m_current = 0;
    if (key.isValid()) {
        for (size_t i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].values.at(m_keyColumn) == key) {
                m_current = int(i);
                break;
            }
        }
    }
    m_bof = m_current == 0;
    m_eof = m_rows.empty();
    emitReset();
    fireScroll();
    return true;
}

// Works out, from the statement as written, each column's name, type and source column. It also
// decides whether the set can write: that needs every column taken from the same table and a
// counter column to act as the key. The rows themselves are read from a narrower statement when
// one can be built.
RecordSet::Reading RecordSet::read(const QString& sql, const Params& params)
{
    // The columns are described by the statement as given; the rows may come from a narrowed
    // one that leaves the memo texts out.
    SqliteStatement described(m_connection, sql);

    Reading r;
    const int count = described.columnCount();
    r.columns.resize(size_t(count));
    r.origins.resize(size_t(count));
    QString table;
    // A statement with no columns never counts as one table.
    bool oneTable = count > 0;
    bool plainColumns = true; // every column under its own name, each named once
    int keyColumn = -1;
    for (int i = 0; i < count; ++i) {
        Column& c = r.columns[size_t(i)];
        c.name = described.columnName(i);
        // A name repeated, ignoring case, stops the narrowing; the name index keeps the later
        // column.
        if (r.index.contains(c.name.toLower()))
            plainColumns = false;
        r.index.insert(c.name.toLower(), i);
        const QString t = described.tableName(i);
        // A column with no source table is an expression, so the set can then neither write nor
        // defer. Its origin stays empty, and the write and reread methods skip it.
        if (t.isEmpty()) {
            oneTable = false;
            continue;
        }
        r.origins[size_t(i)] = described.originName(i);
        // An alias stops the narrowing, because selectLeavingOut names the columns by their result
        // names.
        if (r.origins[size_t(i)] != c.name)
            plainColumns = false;
        c.type = m_connection.columnType(t, r.origins[size_t(i)]);
        if (table.isEmpty())
            table = t;
        else if (table.compare(t, Qt::CaseInsensitive) != 0)
            oneTable = false;
        // With more than one counter column, the last one becomes the key.
        if (c.type == LogType::Counter)
            keyColumn = i;
    }
    // Long memo texts of a set that can reach its rows by key are fetched when first used.
    r.writable = oneTable && keyColumn >= 0;
    // Per-row deferral, chosen by the length of each text: only in a set that can write, and only
    // for memo columns.
    std::vector<char> deferrable(size_t(count), 0);
    // Left out of a whole table's reading: the memo texts, and the columns a list does not show
    // when the set was told which it shows (never the key).
    std::vector<bool> memo(size_t(count), false);
    bool anyMemo = false;
    for (int i = 0; i < count; ++i) {
        const Column& c = r.columns[size_t(i)];
        // When the set has been told which columns a list shows, every other column except the key
        // is left out of the reading as well.
        const bool unlisted = !m_listed.isEmpty() && i != keyColumn &&
                              !m_listed.contains(c.name, Qt::CaseInsensitive);
        memo[size_t(i)] = c.type == LogType::Memo || unlisted;
        anyMemo = anyMemo || memo[size_t(i)];
        deferrable[size_t(i)] = r.writable && c.type == LogType::Memo;
    }
    // A whole table's rows are read without their memo texts: a list shows none of them, and
    // a row's texts are read by its key when it is used.
    QString narrowed;
    // Narrowing is tried only when the key makes it possible to fetch the texts later.
    // selectLeavingOut may still return nothing, for example for a join or a where clause it does
    // not accept, and then the full statement is read.
    if (r.writable && anyMemo && plainColumns) {
        QStringList names;
        for (const Column& c : r.columns)
            names << c.name;
        narrowed = selectLeavingOut(sql, table, names, memo);
    }
    std::optional<SqliteStatement> narrowedStatement;
    if (!narrowed.isEmpty())
        narrowedStatement.emplace(m_connection, narrowed);
    SqliteStatement& statement = narrowedStatement ? *narrowedStatement : described;
    // In a narrowed reading the left-out columns come back as NULL, so they are packed as deferred
    // rather than taken as real nulls.
    const bool leftOut = narrowedStatement.has_value();
    statement.bind(params);

    RowValues::Packer packer(r.arena);
    for (bool more = statement.step(); more; more = statement.step()) {
        packer.begin(count);
        for (int i = 0; i < count; ++i) {
            if (leftOut && memo[size_t(i)]) {
                packer.addDeferred();
                continue;
            }
            switch (statement.kind(i)) {
            case SqliteStatement::Kind::Null:
                packer.addNull();
                break;
            case SqliteStatement::Kind::Integer:
                packer.addInteger(statement.integer(i));
                break;
            case SqliteStatement::Kind::Real:
                packer.addReal(statement.real(i));
                break;
            case SqliteStatement::Kind::Text:
                // Without narrowing, a memo text longer than DeferredMemoBytes is still not kept;
                // it is read by key when it is first used.
                if (deferrable[size_t(i)] && statement.bytes(i) > DeferredMemoBytes)
                    packer.addDeferred();
                else
                    packer.addText(statement.text(i));
                break;
            }
        }
        // Ids keep counting up across readings, so a bookmark from an earlier reading never
        // matches a new row.
        r.rows.push_back({m_nextId++, packer.finish()});
    }
    // A set that cannot write keeps no table and a key column of -1; the write methods refuse it
    // through m_readOnly.
    r.table = r.writable ? table : QString();
    r.keyColumn = r.writable ? keyColumn : -1;
    return r;
}

// The set is read-only when its rows cannot be written back or when the connection itself is
// read-only.
void RecordSet::take(Reading&& r)
{
    m_origins = std::move(r.origins);
    m_columns = std::move(r.columns);
    m_columnIndex = std::move(r.index);
    m_rows = std::move(r.rows);
    m_arena = std::move(r.arena);
    m_original = Row();
    m_table = r.table;
    m_keyColumn = r.keyColumn;
    m_readOnly = !r.writable || m_connection.isReadOnly();
}

// An Inactive set is already empty, so closing it signals nothing.
void RecordSet::close()
{
    if (m_state == State::Inactive)
        return;
    emitAboutToReset();
    clearRows();
    emitReset();
}

// Leaves the set Inactive, with BOF and EOF both true and no sort order. The stored statement is
// kept.
void RecordSet::clearRows()
{
    m_rows.clear();
    m_columns.clear();
    m_columnIndex.clear();
    m_origins.clear();
    m_table.clear();
    m_keyColumn = -1;
    m_current = 0;
    m_bof = m_eof = true;
    m_modified = false;
    m_sortText.clear();
    setState(State::Inactive);
}

// stateChanged is emitted only on a real change of state.
void RecordSet::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    if (signalsOn())
        Q_EMIT stateChanged(s);
}

// Views hear of the new current row before the page's afterScroll callback runs.
void RecordSet::fireScroll()
{
    if (signalsOn())
        Q_EMIT currentChanged(m_current);
    if (afterScroll)
        afterScroll(*this);
}

// An insert with nothing typed into it is dropped; any other pending insert or edit is posted. If
// beforePost aborts, the set stays in Insert or Edit and the result is false, which makes the
// callers stop.
bool RecordSet::ensureBrowse()
{
    if (m_state == State::Insert && !m_modified)
        cancel();
    else if (m_state == State::Insert || m_state == State::Edit)
        post();
    return m_state == State::Browse;
}

// Callers set BOF and EOF themselves after this call; scroll listeners are told only when the
// index really changes.
void RecordSet::setCurrent(int index, bool scroll)
{
    const bool moved = index != m_current;
    m_current = index;
    if (moved && scroll)
        fireScroll();
}

bool RecordSet::first()
{
    if (!isOpen() || !ensureBrowse())
        return false;
    setCurrent(0);
    m_bof = true;
    m_eof = m_rows.empty();
    return true;
}

// An empty set has BOF and EOF both true.
bool RecordSet::last()
{
    if (!isOpen() || !ensureBrowse())
        return false;
    setCurrent(m_rows.empty() ? 0 : int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.empty();
    return true;
}

// At the last row the cursor stays where it is and only EOF is set, yet the call still returns
// true. prior() does the same at the first row with BOF.
bool RecordSet::next()
{
    if (!isOpen() || !ensureBrowse())
        return false;
    if (m_current + 1 < int(m_rows.size())) {
        setCurrent(m_current + 1);
        m_bof = false;
        m_eof = false;
    } else {
        m_eof = true;
    }
    return true;
}

bool RecordSet::prior()
{
    if (!isOpen() || !ensureBrowse())
        return false;
    if (m_current > 0) {
        setCurrent(m_current - 1);
        m_bof = false;
        m_eof = false;
    } else {
        m_bof = true;
    }
    return true;
}

// recNo counts from 1 and is clamped, so with 5 rows moveTo(0) gives index 0 and moveTo(9) gives
// index 4. The emptiness check is repeated because ensureBrowse can drop an inserted row that was
// the only one.
bool RecordSet::moveTo(int recNo)
{
    if (!isOpen() || m_rows.empty() || !ensureBrowse() || m_rows.empty())
        return false;
    const int index = std::clamp(recNo - 1, 0, int(m_rows.size()) - 1);
    setCurrent(index);
    m_bof = m_eof = false;
    return true;
}

QVariant RecordSet::keyAt(int row) const
{
    if (m_keyColumn < 0 || row < 0 || row >= int(m_rows.size()))
        return {};
    return m_rows[size_t(row)].values.at(m_keyColumn);
}

QVariant RecordSet::key() const
{
    return keyAt(m_current);
}

// An unknown field throws even when the set is closed. The search begins at the first row and
// stops at the first match.
bool RecordSet::locate(const QString& field, const QVariant& value)
{
    const int column = requireField(field);
    if (!isOpen())
        return false;
    // The wanted value is converted to stored form first, so it is compared in the same
    // representation as the cells.
    const QVariant wanted = toStored(column, value);
    auto matches = [&](int r) {
        const QVariant v = cell(r, column);
        // A null matches only a null.
        if (v.isNull() || wanted.isNull())
            return v.isNull() && wanted.isNull();
        // Text is compared as text whenever either side is text.
        if (v.typeId() == QMetaType::QByteArray || wanted.typeId() == QMetaType::QString)
            return storedText(v) == wanted.toString();
        return v == wanted;
    };
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (matches(r)) {
            // The match is remembered by row id, because ensureBrowse may remove a dropped insert
            // and shift the indexes of the rows after it. If the match was that insert, nothing is
            // found.
            const quint64 id = m_rows[size_t(r)].id;
            if (!ensureBrowse())
                return false;
            for (int j = 0; j < int(m_rows.size()); ++j) {
                if (m_rows[size_t(j)].id == id) {
                    setCurrent(j);
                    m_bof = m_eof = false;
                    return true;
                }
            }
            return false;
        }
    }
    return false;
}

// An empty set gives an invalid bookmark, and gotoBookmark refuses that.
RecordSet::Bookmark RecordSet::bookmark() const
{
    if (m_rows.empty())
        return {};
    return {m_rows[size_t(m_current)].id};
}

bool RecordSet::gotoBookmark(const Bookmark& mark)
{
    if (!mark.isValid() || !isOpen())
        return false;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == mark.id) {
            if (!ensureBrowse())
                return false;
            // A post may have dropped a new row: look again.
            for (size_t j = 0; j < m_rows.size(); ++j) {
                if (m_rows[j].id == mark.id) {
                    setCurrent(int(j));
                    m_bof = m_eof = false;
                    return true;
                }
            }
            return false;
        }
    }
    return false;
}

QStringList RecordSet::fieldNames() const
{
    QStringList names;
    for (const Column& c : m_columns)
        names << c.name;
    return names;
}

// Names are looked up ignoring case; an unknown name gives -1.
int RecordSet::fieldIndex(const QString& name) const
{
    return m_columnIndex.value(name.toLower(), -1);
}

int RecordSet::requireField(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw LogError(QStringLiteral("Field '%1' not found").arg(name));
    return i;
}

std::optional<LogType> RecordSet::fieldType(const QString& name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? std::nullopt : m_columns[size_t(i)].type;
}

QVariant RecordSet::raw(const QString& name) const
{
    const int i = requireField(name);
    if (m_rows.empty())
        return {};
    return cell(m_current, i);
}

// The first time any deferred cell of a row is read, all of that row's deferred texts are fetched
// together.
QVariant RecordSet::cell(int row, int column) const
{
    RowValues& values = m_rows[size_t(row)].values;
    if (values.isDeferred(column))
        readDeferred(row);
    return values.at(column);
}

// One select, by the row's key, fetches every deferred column of the row. If the row is no longer
// in the log, those cells become null.
void RecordSet::readDeferred(int row) const
{
    RowValues& values = m_rows[size_t(row)].values;
    QStringList names;
    std::vector<int> columns;
    for (int c = 0; c < int(m_columns.size()); ++c) {
        if (values.isDeferred(c)) {
            names << quoted(m_origins[size_t(c)]);
            columns.push_back(c);
        }
    }
    SqliteStatement select(m_connection, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                             .arg(names.join(QLatin1String(", ")), quoted(m_table),
                                                  quoted(m_origins[size_t(m_keyColumn)])));
    select.bindAt(1, values.at(m_keyColumn));
    const bool found = select.step();
    // The copy kept for cancel holds the same texts, so an unchanged memo is not rewritten.
    const bool edited = m_state == State::Edit && row == m_current;
    for (size_t k = 0; k < columns.size(); ++k) {
        const QVariant v = found ? select.value(int(k)) : QVariant();
        values.set(columns[k], v);
        if (edited && m_original.values.isDeferred(columns[k]))
            m_original.values.set(columns[k], v);
    }
}

// The value the row had before the current edit. It is empty during an insert and equals value()
// in Browse.
QVariant RecordSet::savedValue(const QString& name) const
{
    const int i = requireField(name);
    if (m_rows.empty() || m_state == State::Insert)
        return {};
    if (m_state != State::Edit)
        return value(name);
    const QVariant saved = m_original.values.at(i);
    if (saved.metaType() == QMetaType::fromType<DeferredMemo>()) {
        // A memo not read before the edit: the log still holds its saved text.
        SqliteStatement select(m_connection, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                 .arg(quoted(m_origins[size_t(i)]), quoted(m_table),
                                                      quoted(m_origins[size_t(m_keyColumn)])));
        select.bindAt(1, m_original.values.at(m_keyColumn));
        return typed(select.step() ? select.value(0) : QVariant(), i);
    }
    return typed(saved, i);
}

// Text held as bytes comes back as a QString; other values come back as they are stored.
QVariant RecordSet::storedValue(const QString& name) const
{
    const QVariant v = raw(name);
    return v.typeId() == QMetaType::QByteArray ? QVariant(storedText(v)) : v;
}

QVariant RecordSet::storedValueAt(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= int(m_columns.size()))
        return {};
    const QVariant v = cell(row, column);
    return v.typeId() == QMetaType::QByteArray ? QVariant(storedText(v)) : v;
}

bool RecordSet::isNull(const QString& name) const
{
    return raw(name).isNull();
}

QVariant RecordSet::typed(const QVariant& stored, int column) const
{
    return storage::typed(stored, m_columns[size_t(column)].type);
}

QVariant RecordSet::value(const QString& name) const
{
    const int i = requireField(name);
    if (m_rows.empty())
        return {};
    return typed(cell(m_current, i), i);
}

QVariant RecordSet::valueAt(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= int(m_columns.size()))
        return {};
    return typed(cell(row, column), column);
}

QVariant RecordSet::valueAt(int row, const QString& name) const
{
    return valueAt(row, fieldIndex(name));
}

std::optional<LogType> RecordSet::columnType(int column) const
{
    if (column < 0 || column >= int(m_columns.size()))
        return std::nullopt;
    return m_columns[size_t(column)].type;
}

// A null cell gives an empty string.
QString RecordSet::text(const QString& name) const
{
    const QVariant v = raw(name);
    if (v.isNull())
        return {};
    return storage::text(v, m_columns[size_t(fieldIndex(name))].type);
}

int RecordSet::integer(const QString& name) const
{
    const QVariant v = storedValue(name);
    return storage::integer(v, m_columns[size_t(fieldIndex(name))].type);
}

double RecordSet::number(const QString& name) const
{
    const QVariant v = storedValue(name);
    return storage::number(v, m_columns[size_t(fieldIndex(name))].type);
}

Money RecordSet::money(const QString& name) const
{
    const QVariant v = storedValue(name);
    return storage::money(v, m_columns[size_t(fieldIndex(name))].type);
}

bool RecordSet::boolean(const QString& name) const
{
    return storage::boolean(storedValue(name));
}

// Dates and times are parsed from the cell's stored text.
QDate RecordSet::date(const QString& name) const
{
    return storage::date(storedText(raw(name)));
}

QTime RecordSet::time(const QString& name) const
{
    return storage::time(storedText(raw(name)));
}

QDateTime RecordSet::dateTime(const QString& name) const
{
    return storage::dateTime(storedText(raw(name)));
}

QVariant RecordSet::toStored(int column, const QVariant& value) const
{
    return storage::toStored(value, m_columns[size_t(column)].type);
}

// Needs Insert or Edit. The key and counter columns cannot be set. The value is stored in its
// column's stored form, and the row is marked modified, which makes ensureBrowse post it.
void RecordSet::setValue(const QString& name, const QVariant& value)
{
    const int i = requireField(name);
    if (m_state != State::Insert && m_state != State::Edit)
        throw LogError(QStringLiteral("Dataset not in edit or insert mode"));
    if (i == m_keyColumn || m_columns[size_t(i)].type == LogType::Counter)
        throw LogError(
            QStringLiteral("Field '%1' cannot be modified").arg(m_columns[size_t(i)].name));
    m_rows[size_t(m_current)].values.set(i, toStored(i, value));
    m_modified = true;
    if (signalsOn())
        Q_EMIT rowChanged(m_current);
}

void RecordSet::requireWritable() const
{
    if (!isOpen())
        throw LogError(QStringLiteral("The record set is not open."));
    if (m_readOnly)
        throw LogError(QStringLiteral("Cannot modify a read-only dataset"));
}

bool RecordSet::insert()
{
    return startInsert(false);
}

bool RecordSet::append()
{
    return startInsert(true);
}

// A new row starts with every YesNo column at 0 and every other column null. insert() places it at
// the current index and pushes the rest down; append() places it at the end. For example, with 3
// rows and the cursor at 1, insert() puts the new row at index 1 and append() puts it at index 3.
// If beforeInsert aborts, no row is added.
bool RecordSet::startInsert(bool atEnd)
{
    requireWritable();
    if (!ensureBrowse())
        return false;
    if (beforeInsert && beforeInsert(*this) == Abort)
        return false;
    QList<QVariant> values(qsizetype(m_columns.size()));
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].type == LogType::YesNo)
            values[qsizetype(i)] = 0;
    }
    Row row{m_nextId++, RowValues(std::move(values))};
    // Remembered so that cancel() can bring the cursor back to where it was before the insert.
    m_insertedFrom = m_current;
    const int at = atEnd || m_rows.empty() ? int(m_rows.size()) : m_current;
    if (signalsOn())
        Q_EMIT aboutToInsertRow(at);
    m_rows.insert(m_rows.begin() + at, std::move(row));
    m_current = at;
    m_bof = m_eof = false;
    m_modified = false;
    setState(State::Insert);
    if (signalsOn())
        Q_EMIT rowInserted(at);
    if (afterInsert)
        afterInsert(*this);
    fireScroll();
    return true;
}

// Does nothing while an insert or edit is already under way. The copy of the row is what cancel()
// restores, what writeUpdate() compares against, and what savedValue() reads.
void RecordSet::edit()
{
    requireWritable();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_rows.empty())
        throw LogError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (beforeEdit && beforeEdit(*this) == Abort)
        return;
    m_original = m_rows[size_t(m_current)];
    m_modified = false;
    setState(State::Edit);
    if (afterEdit)
        afterEdit(*this);
}

// Needs Insert or Edit; if beforePost aborts, the row stays pending. If one of the writes throws,
// the state is not changed and the set stays in Insert or Edit.
void RecordSet::post()
{
    if (m_state != State::Insert && m_state != State::Edit)
        throw LogError(QStringLiteral("Dataset not in edit or insert mode"));
    if (beforePost && beforePost(*this) == Abort)
        return;
    Row& row = m_rows[size_t(m_current)];
    {
        // The row and what its save writes elsewhere are stored together or not at all.
        std::optional<LogConnection::Transaction> together;
        if (writeWithRow)
            together.emplace(m_connection);
        if (m_state == State::Insert)
            writeInsert(row);
        else
            writeUpdate(row);
        if (together) {
            writeWithRow(*this);
            together->commit();
        }
    }
    m_modified = false;
    setState(State::Browse);
    if (signalsOn())
        Q_EMIT rowChanged(m_current);
    if (afterPost)
        afterPost(*this);
    Q_EMIT posted();
}

// The key, expression columns and null values are left out, so the table's defaults fill them. A
// row with nothing set is written with DEFAULT VALUES.
void RecordSet::writeInsert(Row& row)
{
    QStringList names, marks;
    const QList<QVariant> all = row.values.all();
    std::vector<const QVariant*> values;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const QVariant& v = all[qsizetype(i)];
        if (int(i) == m_keyColumn || m_origins[i].isEmpty() || v.isNull())
            continue;
        names << quoted(m_origins[i]);
        marks << QStringLiteral("?");
        values.push_back(&v);
    }
    const QString sql = names.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quoted(m_table), names.join(QLatin1String(", ")),
                                       marks.join(QLatin1String(", ")));
    SqliteStatement insert(m_connection, sql);
    for (size_t i = 0; i < values.size(); ++i)
        insert.bindAt(int(i) + 1, *values[i]);
    insert.step();
    refreshRow(row, insert.lastInsertRowId());
}

// Writes only the columns that differ from the copy made by edit(). A value is treated as
// unchanged only if it has the same stored type and compares equal. If nothing changed, no
// statement is run.
void RecordSet::writeUpdate(const Row& row)
{
    QStringList sets;
    const QList<QVariant> nowAll = row.values.all();
    const QList<QVariant> beforeAll = m_original.values.all();
    std::vector<const QVariant*> values;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (int(i) == m_keyColumn || m_origins[i].isEmpty())
            continue;
        const QVariant& now = nowAll[qsizetype(i)];
        const QVariant& before = beforeAll[qsizetype(i)];
        if (now.isNull() && before.isNull())
            continue;
        if (!now.isNull() && !before.isNull() && now.typeId() == before.typeId() && now == before)
            continue;
        sets << quoted(m_origins[i]) + QLatin1String(" = ?");
        values.push_back(&now);
    }
    if (sets.isEmpty())
        return;
    SqliteStatement update(m_connection, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                             .arg(quoted(m_table), sets.join(QLatin1String(", ")),
                                                  quoted(m_origins[size_t(m_keyColumn)])));
    int at = 1;
    for (const QVariant* v : values)
        update.bindAt(at++, *v);
    update.bindAt(at, nowAll[m_keyColumn]);
    update.step();
    // Anything other than exactly one changed row throws, and the set stays in Edit.
    if (update.changes() != 1)
        throw LogError(QStringLiteral("The row being saved is no longer in the log."));
}

// If the new row cannot be read back, at least the key is set from the insert's row id.
void RecordSet::refreshRow(Row& row, qint64 key)
{
    // Read the row back so that the key and the column defaults are what the log holds.
    if (!readRow(key, row.values, false))
        row.values.set(m_keyColumn, key);
}

// Reads every source column of the row with the given key into `row`. Expression columns keep
// their current values. With deferMemos, memo texts longer than DeferredMemoBytes become
// DeferredMemo markers again. Returns false when no row has that key.
bool RecordSet::readRow(const QVariant& key, RowValues& row, bool deferMemos)
{
    QStringList names;
    std::vector<size_t> columns;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_origins[i].isEmpty())
            continue; // an expression is not read again
        names << quoted(m_origins[i]);
        columns.push_back(i);
    }
    SqliteStatement select(m_connection, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                             .arg(names.join(QLatin1String(", ")), quoted(m_table),
                                                  quoted(m_origins[size_t(m_keyColumn)])));
    select.bindAt(1, key);
    if (!select.step())
        return false;
    QList<QVariant> values = row.all();
    for (size_t c = 0; c < columns.size(); ++c) {
        const qsizetype i = qsizetype(columns[c]);
        if (deferMemos && m_columns[size_t(i)].type == LogType::Memo &&
            select.bytes(int(c)) > DeferredMemoBytes)
            values[i] = QVariant::fromValue(DeferredMemo{});
        else
            values[i] = select.value(int(c));
    }
    row = RowValues(std::move(values));
    return true;
}

// Brings one row in line with the log after it was changed elsewhere. Keys are compared as
// integers. The current row is left alone while it is being inserted or edited.
bool RecordSet::rereadRow(const QVariant& key)
{
    if (!isOpen() || m_keyColumn < 0 || !key.isValid())
        return false;
    const qlonglong wanted = key.toLongLong();
    int at = -1;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const QVariant k = m_rows[r].values.at(m_keyColumn);
        if (k.isValid() && k.toLongLong() == wanted) {
            at = int(r);
            break;
        }
    }
    if (at < 0 || (at == m_current && (m_state == State::Insert || m_state == State::Edit)))
        return false;
    if (readRow(key, m_rows[size_t(at)].values, true)) {
        if (signalsOn()) {
            Q_EMIT rowChanged(at);
            // The current row's fields show what the log now holds.
            if (at == m_current)
                Q_EMIT currentChanged(m_current);
        }
        return true;
    }
    // Gone from the log: it leaves the set.
    const bool wasCurrent = at == m_current;
    if (signalsOn())
        Q_EMIT aboutToRemoveRow(at);
    m_rows.erase(m_rows.begin() + at);
    if (signalsOn())
        Q_EMIT rowRemoved(at);
    // Indexes after the removed row shift down by one. For example, with the cursor at 3, removing
    // row 1 puts the cursor at 2. Removing the last row moves the cursor back to the new last row.
    if (at < m_current)
        --m_current;
    if (m_current >= int(m_rows.size()))
        m_current = std::max(0, int(m_rows.size()) - 1);
    m_bof = m_current == 0;
    m_eof = m_rows.empty();
    if (wasCurrent)
        fireScroll();
    else if (signalsOn())
        Q_EMIT currentChanged(m_current);
    return true;
}

// Outside Insert and Edit, cancel does nothing. A cancelled insert removes its row and returns the
// cursor to its old index, clamped to the rows that are left. A cancelled edit puts back the copy
// made by edit().
void RecordSet::cancel()
{
    if (m_state == State::Insert) {
        const int at = m_current;
        if (signalsOn())
            Q_EMIT aboutToRemoveRow(at);
        m_rows.erase(m_rows.begin() + at);
        if (signalsOn())
            Q_EMIT rowRemoved(at);
        m_current = m_rows.empty() ? 0 : std::clamp(m_insertedFrom, 0, int(m_rows.size()) - 1);
        m_bof = m_current == 0;
        m_eof = m_rows.empty();
        m_modified = false;
        setState(State::Browse);
        if (afterCancel)
            afterCancel(*this);
        Q_EMIT cancelled();
        fireScroll();
    } else if (m_state == State::Edit) {
        m_rows[size_t(m_current)] = m_original;
        m_modified = false;
        setState(State::Browse);
        if (signalsOn())
            Q_EMIT rowChanged(m_current);
        if (afterCancel)
            afterCancel(*this);
        Q_EMIT cancelled();
    }
}

// requireWritable ensures there is a table and a key column to delete by. An insert in progress is
// simply cancelled. An edit in progress is discarded before the delete.
void RecordSet::remove()
{
    requireWritable();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_rows.empty())
        throw LogError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (beforeDelete && beforeDelete(*this) == Abort)
        return;
    if (m_state == State::Edit) {
        m_rows[size_t(m_current)] = m_original;
        setState(State::Browse);
    }
    const QVariant key = m_rows[size_t(m_current)].values.at(m_keyColumn);
    {
        // When writeWithDelete is set, the delete and whatever that callback writes go through one
        // transaction, as post() does with writeWithRow.
        std::optional<LogConnection::Transaction> together;
        if (writeWithDelete)
            together.emplace(m_connection);
        m_connection.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = :key")
                              .arg(quoted(m_table), quoted(m_origins[size_t(m_keyColumn)])),
                          {{QStringLiteral(":key"), key}});
        if (together) {
            writeWithDelete(*this);
            together->commit();
        }
    }
    const int at = m_current;
    if (signalsOn())
        Q_EMIT aboutToRemoveRow(at);
    m_rows.erase(m_rows.begin() + at);
    if (signalsOn())
        Q_EMIT rowRemoved(at);
    // The cursor stays at the same index, which is now the next row. If the removed row was the
    // last one, the cursor moves back one.
    if (m_current >= int(m_rows.size()))
        m_current = std::max(0, int(m_rows.size()) - 1);
    m_bof = m_current == 0;
    m_eof = m_rows.empty();
    if (afterDelete)
        afterDelete(*this);
    fireScroll();
}

// Sorts the rows already read, in memory, without reading them again. The order is kept so that
// requery() can apply it again. If sorting throws, listeners still get the reset that closes the
// one already begun.
bool RecordSet::sort(const QString& order)
{
    if (!isOpen())
        return false;
    if (!ensureBrowse())
        return false;
    emitAboutToReset();
    try {
        sortRows(order);
    } catch (...) {
        emitReset();
        throw;
    }
    m_sortText = order;
    if (signalsOn()) {
        Q_EMIT dataReset();
        Q_EMIT currentChanged(m_current);
    }
    return true;
}

// Parses text such as "Name DESC, Date": each part is a field with an optional ASC or DESC, and
// anything after those two words is ignored. An unknown field, or any other direction word, throws
// LogError.
std::vector<SortColumn> RecordSet::sortColumns(const QString& order) const
{
    std::vector<SortColumn> columns;
    for (const QString& part : order.split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(u' ');
        const int column = requireField(words.value(0));
        bool descending = false;
        if (words.size() > 1) {
            const QString dir = words.at(1).toUpper();
            if (dir == QLatin1String("DESC"))
                descending = true;
            else if (dir != QLatin1String("ASC"))
                throw LogError(QStringLiteral("Invalid sort order: %1").arg(part.trimmed()));
        }
        columns.push_back({column, descending, sortsByNumber(m_columns[size_t(column)].type)});
    }
    return columns;
}

// Deferred memo texts cannot be compared, so a memo sort column is first read in full. The stable
// sort keeps rows that compare equal in their previous order. The cursor follows the current row's
// id.
void RecordSet::sortRows(const QString& order)
{
    const std::vector<SortColumn> columns = sortColumns(order);
    const size_t n = m_rows.size();
    const size_t width = columns.size();
    // Sort keys are worked out once per row, not once per comparison.
    std::vector<SortKey> keys(n * width);
    for (size_t k = 0; k < width; ++k) {
        const SortColumn& c = columns[k];
        if (m_columns[size_t(c.column)].type == LogType::Memo)
            loadColumn(c.column);
        for (size_t r = 0; r < n; ++r) {
            const RowValues& values = m_rows[r].values;
            QByteArrayView text;
            // Text cells of a column that does not sort by number are keyed directly from their
            // stored bytes.
            keys[r * width + k] = !c.numeric && values.textAt(c.column, text)
                                      ? sortKey(text)
                                      : sortKey(values.at(c.column), c.numeric);
        }
    }
    const auto keyOf = [&keys, width](int row, size_t k) -> const SortKey& {
        return keys[size_t(row) * width + k];
    };
    std::vector<int> perm(n);
    for (size_t r = 0; r < n; ++r)
        perm[r] = int(r);
    std::stable_sort(perm.begin(), perm.end(), [&columns, &keyOf](int a, int b) {
        return compareRows(columns, a, b, keyOf) < 0;
    });
    // For an empty set the id is 0 and the cursor is set to 0.
    const quint64 currentId = n ? m_rows[size_t(m_current)].id : 0;
    std::vector<Row> sorted;
    sorted.reserve(n);
    for (const int r : perm)
        sorted.push_back(std::move(m_rows[size_t(r)]));
    m_rows = std::move(sorted);
    m_current = 0;
    for (size_t i = 0; i < n; ++i) {
        if (m_rows[i].id == currentId) {
            m_current = int(i);
            break;
        }
    }
}

// Moves only the current row to where the given order puts it among the other rows, which are
// taken to be in that order already. This avoids sorting the whole set again.
bool RecordSet::placeCurrent(const QString& order)
{
    if (!isOpen() || !ensureBrowse())
        return false;
    const std::vector<SortColumn> columns = sortColumns(order);
    const int n = int(m_rows.size());
    if (n < 2)
        return true;
    const int from = m_current;
    // The same order as sort().
    const auto keyOf = [this, &columns](int row, size_t k) {
        return sortKey(cell(row, columns[k].column), columns[k].numeric);
    };
    const auto compare = [&columns, &keyOf](int a, int b) {
        return compareRows(columns, a, b, keyOf);
    };
    // The place among the other rows: after every row that does not sort after it.
    int lo = 0, hi = n - 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        // mid counts positions among the other rows, so positions at or after the current row are
        // shifted by one. For example, with keys 1,3,5,7 and the first row changed to 6: the
        // search compares 6 with 5 (so lo becomes 2), then with 7 (so hi becomes 2), and the row
        // moves to index 2, giving 3,5,6,7.
        if (compare(from, mid < from ? mid : mid + 1) < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    const int to = lo;
    if (to == from)
        return true;
    if (signalsOn())
        Q_EMIT aboutToMoveRow(from, to);
    // The rows between the old and new places slide over by one, and the current row lands at
    // `to`.
    if (to < from)
        std::rotate(m_rows.begin() + to, m_rows.begin() + from, m_rows.begin() + from + 1);
    else
        std::rotate(m_rows.begin() + from, m_rows.begin() + from + 1, m_rows.begin() + to + 1);
    m_current = to;
    if (signalsOn()) {
        Q_EMIT rowMoved(from, to);
        Q_EMIT currentChanged(m_current);
    }
    return true;
}

// A single select over the whole table fetches the key and the column. It fills only the rows
// whose cell is still deferred, and looks each row up by its key.
void RecordSet::loadColumn(int column)
{
    QHash<qlonglong, int> rowOfKey;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].values.isDeferred(column))
            rowOfKey.insert(m_rows[r].values.at(m_keyColumn).toLongLong(), int(r));
    }
    if (rowOfKey.isEmpty())
        return;
    SqliteStatement select(m_connection,
                           QStringLiteral("SELECT %1, %2 FROM %3")
                               .arg(quoted(m_origins[size_t(m_keyColumn)]),
                                    quoted(m_origins[size_t(column)]), quoted(m_table)));
    while (select.step()) {
        const auto it = rowOfKey.constFind(select.value(0).toLongLong());
        if (it != rowOfKey.cend())
            m_rows[size_t(*it)].values.set(column, select.value(1));
    }
    // Rows no longer in the log read as empty.
    for (const int r : std::as_const(rowOfKey)) {
        RowValues& values = m_rows[size_t(r)].values;
        if (values.isDeferred(column))
            values.set(column, QVariant());
    }
}

// Calls may be nested; only the outermost disable and enable pair emits signals.
void RecordSet::disableControls()
{
    // Listeners see the whole suspension as one reset.
    if (m_disabled++ == 0)
        Q_EMIT aboutToReset();
}

// Extra calls when nothing is disabled are ignored. When the last suspension ends, listeners also
// hear of the current row.
void RecordSet::enableControls()
{
    if (m_disabled > 0 && --m_disabled == 0) {
        Q_EMIT dataReset();
        Q_EMIT currentChanged(m_current);
    }
}

} // namespace hb
