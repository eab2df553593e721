#pragma once
// Values between SQLite and the engine's QVariants: Jet's field types read from declared column types,
// rows kept as SQLite returned them, and the checks Jet makes when a field is written.

#include "platform/jet/jet.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace jet::detail {

struct ColumnMeta {
    ColumnInfo info;
    bool typed = false; // the type comes from a declared type; otherwise from the first value read
    QString table;      // the table the column is read from, when it is a plain column
    QString origin;     // its name in that table
    QString target;     // the name to write it under through the record set's base, when writable
};

// A result column of s: name, Jet type and size from its declared type, origin table and column.
ColumnMeta DescribeColumn(sqlite3_stmt* s, int i);
int StorageSize(FieldType type);

// One value as SQLite returned it; a text's or blob's bytes stay where they are kept (in the statement's
// current row, or in a RawRow).
struct StoredValue {
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    const char* bytes = nullptr;
    int size = 0;
};

// Column col of the statement's current row, read once; its bytes are valid until the statement moves.
StoredValue ColumnValue(sqlite3_stmt* s, int col);

// One row's values as SQLite returned them, in one block of bytes that a RowStore owns; turned into
// QVariants only when read.
class RawRow {
public:
    RawRow() = default;
    bool valid() const { return data_ != nullptr; }
    StoredValue At(int col) const;
    int Type(int col) const { return data_[Offset(col)]; }
    qint64 Int(int col) const;
    double Real(int col) const;
    const char* BytesData(int col, int* size) const;

private:
    friend class RowStore;
    explicit RawRow(const char* data) : data_(data) {}
    int Offset(int col) const;
    const char* data_ = nullptr; // column offsets (uint32 each), then per column: type byte, payload
};

// Keeps the bytes of many rows in large blocks: no allocation per row, and clearing keeps the first block
// for the rows that follow.
class RowStore {
public:
    RawRow Add(sqlite3_stmt* s, int columns);
    void Clear();

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = 0;     // bytes used in the last block
    size_t capacity_ = 0; // size of the last block
};

QVariant Decode(const StoredValue& v, const ColumnMeta& meta);
inline QVariant Decode(const RawRow& row, int col, const ColumnMeta& meta) {
    return Decode(row.At(col), meta);
}
// Binds a stored value unchanged (criteria, keys).
void BindRaw(sqlite3_stmt* s, int index, const RawRow& row, int col);
void BindValue(sqlite3_stmt* s, int index, const QVariant& v);
// Binds params to ?1, ?2… in order; the statement's first `expected` parameters (all by default) must
// be given, or JetError TooFewParameters.
void BindParams(sqlite3_stmt* s, const QVariantList& params, int expected = -1);

// The value as column c stores it, checked as Jet checks an assignment: JetError FieldTooSmall for a
// text longer than its field, TypeConversion for a text that is no number or date, NumericOverflow
// beyond the 16- and 32-bit ranges.
QVariant Coerce(const QVariant& v, const ColumnMeta& c);

} // namespace jet::detail
