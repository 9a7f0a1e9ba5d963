/*
 * Packs each row read from the log into one run of bytes in a RowArena and decodes columns only
 * when asked. Packer collects a one-byte tag per column, followed by the value's native bytes, in
 * a reused buffer; finish() copies that buffer into the arena in a single allocation. Readers step
 * tag by tag from the start to reach a column. The first set() decodes the whole row into a QList,
 * and the packed bytes are not read after that.
 */
#include "logdb/RowValues.h"

#include <algorithm>
#include <cstring>

namespace hb {

namespace {

// Each column starts with one of these as a single byte; sizeAfter() says how many bytes follow
// it.
enum Tag : char { Null, Integer, Real, Text, Deferred };

// A fresh block is 1 << 20 = 1,048,576 bytes unless one request is larger.
constexpr size_t BlockBytes = 1 << 20;

// Packed values sit at any offset, so they are copied out rather than read through a cast pointer.
template <class T> T load(const char* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

char* RowArena::allocate(size_t bytes)
{
    // A request larger than what remains opens a new block, sized to the request when it exceeds
    // BlockBytes. The rest of the old block stays unused, and every block lives until the arena is
    // destroyed.
    if (bytes > m_left) {
        const size_t size = std::max(bytes, BlockBytes);
        m_blocks.push_back(std::make_unique<char[]>(size));
        m_next = m_blocks.back().get();
        m_left = size;
    }
    char* at = m_next;
    m_next += bytes;
    m_left -= bytes;
    return at;
}

void RowValues::Packer::begin(int columns)
{
    m_buffer.clear();
    m_columns = columns;
}

void RowValues::Packer::put(const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    m_buffer.insert(m_buffer.end(), bytes, bytes + size);
}

void RowValues::Packer::addNull()
{
    m_buffer.push_back(Null);
}

void RowValues::Packer::addInteger(qint64 value)
{
    m_buffer.push_back(Integer);
    put(&value, sizeof value);
}

void RowValues::Packer::addReal(double value)
{
    m_buffer.push_back(Real);
    put(&value, sizeof value);
}

void RowValues::Packer::addText(QByteArrayView text)
{
    m_buffer.push_back(Text);
    // Text is a 4-byte length followed by the bytes, with no terminator.
    const quint32 size = quint32(text.size());
    put(&size, sizeof size);
    put(text.data(), size_t(text.size()));
}

void RowValues::Packer::addDeferred()
{
    m_buffer.push_back(Deferred);
}

RowValues RowValues::Packer::finish()
{
    // The row points into the arena, so the arena must outlive it.
    RowValues row;
    char* at = m_arena.allocate(m_buffer.size());
    std::memcpy(at, m_buffer.data(), m_buffer.size());
    row.m_packed = at;
    row.m_columns = m_columns;
    return row;
}

namespace {

QVariant decode(char tag, const char* at)
{
    switch (tag) {
    case Integer:
        return qlonglong(load<qint64>(at));
    case Real:
        return load<double>(at);
    case Text:
        return QByteArray(at + sizeof(quint32), qsizetype(load<quint32>(at)));
    case Deferred:
        return QVariant::fromValue(DeferredMemo{});
    default:
        return {};
    }
}

// The bytes a value takes after its tag.
size_t sizeAfter(char tag, const char* at)
{
    switch (tag) {
    case Integer:
    case Real:
        return 8;
    case Text:
        // For a 3-byte text this is 4 + 3 = 7; Null and Deferred carry no bytes.
        return sizeof(quint32) + load<quint32>(at);
    default:
        return 0;
    }
}

} // namespace

// column must be below the row's column count; the walk stops only on reaching it.
const char* RowValues::find(int column, char& tag) const
{
    const char* at = m_packed;
    for (int c = 0;; ++c) {
        tag = *at++;
        if (c == column)
            return at;
        at += sizeAfter(tag, at);
    }
}

QVariant RowValues::at(int column) const
{
    if (m_expanded)
        return m_values.at(column);
    char tag;
    const char* at = find(column, tag);
    return decode(tag, at);
}

bool RowValues::isDeferred(int column) const
{
    if (m_expanded)
        return m_values.at(column).metaType() == QMetaType::fromType<DeferredMemo>();
    char tag;
    find(column, tag);
    return tag == Deferred;
}

bool RowValues::isNull(int column) const
{
    if (m_expanded)
        return m_values.at(column).isNull();
    char tag;
    find(column, tag);
    return tag == Null;
}

bool RowValues::textAt(int column, QByteArrayView& text) const
{
    if (m_expanded) {
        const QVariant& v = m_values.at(column);
        if (v.typeId() != QMetaType::QByteArray)
            return false;
        // The view refers to the array held in m_values and lasts until that value is set again.
        text = QByteArrayView(*static_cast<const QByteArray*>(v.constData()));
        return true;
    }
    char tag;
    const char* at = find(column, tag);
    if (tag != Text)
        return false;
    text = QByteArrayView(at + sizeof(quint32), qsizetype(load<quint32>(at)));
    return true;
}

QList<QVariant> RowValues::all() const
{
    if (m_expanded)
        return m_values;
    QList<QVariant> values;
    values.reserve(m_columns);
    const char* at = m_packed;
    for (int c = 0; c < m_columns; ++c) {
        const char tag = *at++;
        values.append(decode(tag, at));
        at += sizeAfter(tag, at);
    }
    return values;
}

void RowValues::set(int column, const QVariant& value)
{
    // The first change decodes every column, so later reads and writes go to m_values.
    if (!m_expanded) {
        m_values = all();
        m_expanded = true;
        m_packed = nullptr;
    }
    m_values[column] = value;
}

} // namespace hb
