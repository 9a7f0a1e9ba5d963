#pragma once

#include <QByteArrayView>
#include <QList>
#include <QVariant>

#include <memory>
#include <vector>

namespace hb {

// Stands for a long memo text not read yet.
struct DeferredMemo
{
    bool operator==(const DeferredMemo&) const = default;
};

// Where the rows of one read are packed: large blocks handed out in pieces, freed together.
class RowArena
{
public:
    char* allocate(size_t bytes);

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_left = 0;
    char* m_next = nullptr;
};

// The values of one row of a record set. As read from the log they are packed in the set's
// arena (one tag and the value's bytes per column, no allocation of their own); a row once
// changed holds each value as it was set. Values come back as the statement gave them: NULL
// as an invalid QVariant, integers as qlonglong, reals as double, text as UTF-8 QByteArray,
// a long memo not read yet as DeferredMemo.
class RowValues
{
public:
    // Packs a row column by column into `arena`: begin() with the number of columns, then one
    // add...() per column in order.
    class Packer
    {
    public:
        explicit Packer(RowArena& arena) : m_arena(arena) {}
        void begin(int columns);
        void addNull();
        void addInteger(qint64 value);
        void addReal(double value);
        void addText(QByteArrayView text);
        void addDeferred();
        RowValues finish();

    private:
        void put(const void* data, size_t size);
        RowArena& m_arena;
        std::vector<char> m_buffer;
        int m_columns = 0;
    };

    RowValues() = default;
    // A changed row's values: each kept as given.
    explicit RowValues(QList<QVariant> values) : m_values(std::move(values)), m_expanded(true) {}

    int size() const { return m_expanded ? int(m_values.size()) : m_columns; }
    QVariant at(int column) const;
    bool isDeferred(int column) const;
    bool isNull(int column) const;
    // A text value as the log holds it, without a copy; false for any other value.
    bool textAt(int column, QByteArrayView& text) const;
    void set(int column, const QVariant& value);
    // Every value, as at() gives them.
    QList<QVariant> all() const;

private:
    // The tag of a column and where its bytes start.
    const char* find(int column, char& tag) const;

    const char* m_packed = nullptr; // in the set's arena
    int m_columns = 0;
    QList<QVariant> m_values; // once changed
    bool m_expanded = false;
};

} // namespace hb

Q_DECLARE_METATYPE(hb::DeferredMemo)
