// Declared types carry Jet's field types: VARCHAR(n) Text of n characters, LONGTEXT Memo, SMALLINT
// 16-bit, INTEGER 32-bit, REAL Double, DATETIME Date (kept as ISO text), BOOLEAN Yes/No.

#include "values.h"

#include "internal.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstring>

namespace jet::detail {

namespace {

// Maps a declared column type to a Jet field type and size, returning false for unknown
// declarations so that the column stays untyped. The text is trimmed and upper-cased first, so
// "varchar ( 50 )" matches the sized form and gives Text of 50.
bool FromDeclared(const QString& decl, FieldType* type, int* size) {
    const QString d = decl.trimmed().toUpper();
    static const QRegularExpression sized(R"(^(?:VARCHAR|CHAR|NVARCHAR|NCHAR|TEXT)\s*\(\s*(\d+)\s*\)$)");
    if (const auto m = sized.match(d); m.hasMatch()) {
        *type = FieldType::Text;
        *size = m.captured(1).toInt();
        return true;
    }
    struct Name {
        const char* name;
        FieldType type;
    };
    static const Name names[] = {
        {"VARCHAR", FieldType::Text},  {"CHAR", FieldType::Text},     {"TEXT", FieldType::Text},
        {"LONGTEXT", FieldType::Memo}, {"MEMO", FieldType::Memo},     {"SMALLINT", FieldType::Integer},
        {"INTEGER", FieldType::Long},  {"INT", FieldType::Long},      {"LONG", FieldType::Long},
        {"REAL", FieldType::Double},   {"DOUBLE", FieldType::Double}, {"FLOAT", FieldType::Double},
        {"DATETIME", FieldType::Date}, {"DATE", FieldType::Date},     {"BOOLEAN", FieldType::Boolean},
        {"BIT", FieldType::Boolean},   {"YESNO", FieldType::Boolean},
    };
    for (const Name& n : names)
        if (d == QLatin1String(n.name)) {
            *type = n.type;
            *size = n.type == FieldType::Text ? 255 : StorageSize(n.type);
            return true;
        }
    return false;
}

// The bytes are copied with memcpy because positions in a row's bytes need not be aligned for T:
// each payload starts one byte after its type byte.
template <typename T> T Read(const char* b, int at) {
    T v;
    std::memcpy(&v, b + at, sizeof v);
    return v;
}

JetError ConversionError(const ColumnMeta& c) {
    return Error(err::TypeConversion, c.info.name);
}

// Bool counts as a number, so ToNumber accepts it before turning to text parsing.
bool IsNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

double ToNumber(const QVariant& v, const ColumnMeta& c) {
    // A Bool written into a numeric field therefore stores -1 or 0.
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0; // Jet's True is -1
    if (IsNumber(v)) return v.toDouble();
    if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray) throw ConversionError(c);
    bool ok = false;
    // Parsing uses the C locale, so "1.5" is read while "1,5" throws TypeConversion; surrounding
    // blanks are trimmed first.
    const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
    if (!ok) throw ConversionError(c);
    return d;
}

QString DateText(const QVariant& v, const ColumnMeta& c) {
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        // A date-time at midnight is written as the date alone.
        return dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                        : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    if (v.typeId() != QMetaType::QString) throw ConversionError(c);
    const QString s = v.toString().trimmed();
    // ISO as stored, or day/month/year as Brazilian users type dates.
    for (const char* format : {"yyyy-MM-dd", "d/M/yyyy", "d/M/yy"}) {
        QDate d = QDate::fromString(s, QLatin1String(format));
        if (d.isValid()) {
            // Qt reads a two-digit year into the 1900s, so years below 30 are moved forward a
            // century: 25 is read as 1925 and becomes 2025.
            if (d.year() < 1930 && QLatin1String(format) == QLatin1String("d/M/yy")) d = d.addYears(100);
            return d.toString(Qt::ISODate);
        }
    }
    // Text in none of the date forms is tried as an ISO date-time before a TypeConversion error is
    // thrown.
    const QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
    if (dt.isValid()) return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    throw ConversionError(c);
}

} // namespace

// Sizes in bytes; Text and Binary report 255, while Memo and LongBinary report 0.
int StorageSize(FieldType type) {
    switch (type) {
    case FieldType::Boolean:
    case FieldType::Byte:
        return 1;
    case FieldType::Integer:
        return 2;
    case FieldType::Long:
    case FieldType::Single:
        return 4;
    case FieldType::Double:
    case FieldType::Date:
    case FieldType::Currency:
        return 8;
    case FieldType::Guid:
        return 16;
    case FieldType::Text:
    case FieldType::Binary:
        return 255;
    case FieldType::Memo:
    case FieldType::LongBinary:
        return 0;
    }
    return 0;
}

ColumnMeta DescribeColumn(sqlite3_stmt* s, int i) {
    ColumnMeta m;
    m.info.name = QString::fromUtf8(sqlite3_column_name(s, i));
    // SQLite gives no declared type for an expression column, so typed stays false and the type
    // keeps its default.
    if (const char* decl = sqlite3_column_decltype(s, i))
        m.typed = FromDeclared(QString::fromUtf8(decl), &m.info.type, &m.info.size);
    // Both names are null for a computed column, leaving table and origin empty.
    if (const char* table = sqlite3_column_table_name(s, i)) m.table = QString::fromUtf8(table);
    if (const char* origin = sqlite3_column_origin_name(s, i)) m.origin = QString::fromUtf8(origin);
    return m;
}

namespace {

constexpr size_t BlockBytes = 1 << 20;

// Reads the row's columns and returns the bytes they take.
size_t ReadCells(sqlite3_stmt* s, int columns, std::vector<StoredValue>& cells) {
    // A row is laid out as one uint32 offset per column, then for each column a type byte and its
    // payload. Example: an integer and the text "abc" take 8 + 9 + 8 = 25 bytes.
    cells.resize(size_t(columns));
    size_t size = size_t(columns) * sizeof(quint32);
    for (int k = 0; k < columns; ++k) {
        StoredValue& c = cells[size_t(k)];
        c = ColumnValue(s, k);
        switch (c.type) {
        case SQLITE_INTEGER:
            size += 1 + sizeof c.integer;
            break;
        case SQLITE_FLOAT:
            size += 1 + sizeof c.real;
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            size += 1 + sizeof(quint32) + size_t(c.size);
            break;
        default:
            size += 1;
        }
    }
    return size;
}

void WriteCells(const std::vector<StoredValue>& cells, char* base) {
    // Payloads start right after the offset table.
    char* p = base + cells.size() * sizeof(quint32);
    const auto put = [&p](const void* v, size_t n) {
        std::memcpy(p, v, n);
        p += n;
    };
    for (size_t k = 0; k < cells.size(); ++k) {
        const StoredValue& c = cells[k];
        // Offsets are relative to the row's start, which is what RawRow::Offset reads back.
        const quint32 at = quint32(p - base);
        std::memcpy(base + k * sizeof(quint32), &at, sizeof at);
        const char type = char(c.type);
        put(&type, 1);
        switch (c.type) {
        case SQLITE_INTEGER:
            put(&c.integer, sizeof c.integer);
            break;
        case SQLITE_FLOAT:
            put(&c.real, sizeof c.real);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const quint32 n = quint32(c.size);
            put(&n, sizeof n);
            // Text is stored without a terminator; the uint32 length before it is what BytesData
            // returns.
            put(c.bytes, n);
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

// The text and blob pointers refer to the statement's current row and are valid only until it
// steps again.
StoredValue ColumnValue(sqlite3_stmt* s, int col) {
    StoredValue v;
    v.type = sqlite3_column_type(s, col);
    switch (v.type) {
    case SQLITE_INTEGER:
        v.integer = sqlite3_column_int64(s, col);
        break;
    case SQLITE_FLOAT:
        v.real = sqlite3_column_double(s, col);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        v.bytes = v.type == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_column_text(s, col))
                                        : static_cast<const char*>(sqlite3_column_blob(s, col));
        v.size = sqlite3_column_bytes(s, col);
        break;
    default:
        break;
    }
    return v;
}

// Rows are many and reading to the end should cost little more than SQLite's own stepping: each column
// is read once, and the row copied once into the current block.
RawRow RowStore::Add(sqlite3_stmt* s, int columns) {
    // The vector is reused across calls, so no allocation is made per row. Its pointers into the
    // statement are copied by WriteCells before Add returns.
    thread_local std::vector<StoredValue> cells;
    // The size is rounded up to a multiple of 8, so 25 becomes 32 and every row starts 8-aligned
    // within its block.
    const size_t size = (ReadCells(s, columns, cells) + 7) & ~size_t(7);
    // A new block is opened when the row does not fit; a row larger than 1 MiB gets a block of its
    // own size. Earlier blocks are kept, so RawRows handed out before stay valid until Clear.
    if (blocks_.empty() || used_ + size > capacity_) {
        capacity_ = std::max(BlockBytes, size);
        blocks_.push_back(std::make_unique<char[]>(capacity_));
        used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    used_ += size;
    WriteCells(cells, at);
    return RawRow(at);
}

void RowStore::Clear() {
    // Clear keeps a single block of BlockBytes for reuse and frees everything else, including a
    // lone oversized block. Because used_ returns to 0, rows added before Clear are overwritten by
    // later ones and must not be read.
    if (blocks_.size() > 1 || capacity_ != BlockBytes) {
        blocks_.clear();
        capacity_ = 0;
    }
    used_ = 0;
}

int RawRow::Offset(int col) const {
    return int(Read<quint32>(data_, col * int(sizeof(quint32))));
}
qint64 RawRow::Int(int col) const {
    // The +1 skips the type byte at the column's offset.
    return Read<qint64>(data_, Offset(col) + 1);
}
double RawRow::Real(int col) const {
    return Read<double>(data_, Offset(col) + 1);
}

const char* RawRow::BytesData(int col, int* size) const {
    const int at = Offset(col) + 1;
    *size = int(Read<quint32>(data_, at));
    return data_ + at + sizeof(quint32);
}

StoredValue RawRow::At(int col) const {
    StoredValue v;
    v.type = Type(col);
    switch (v.type) {
    case SQLITE_INTEGER:
        v.integer = Int(col);
        break;
    case SQLITE_FLOAT:
        v.real = Real(col);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        v.bytes = BytesData(col, &v.size);
        break;
    default:
        break;
    }
    return v;
}

// The result depends first on what SQLite stored, then on the declared type. An integer becomes a
// bool in a Boolean field, decimal text in Text or Memo, and a double in Double. Otherwise it is
// an int when it fits 32 bits, and a qint64 when it does not, as with 3000000000.
QVariant Decode(const StoredValue& v, const ColumnMeta& meta) {
    const FieldType type = meta.info.type;
    switch (v.type) {
    case SQLITE_INTEGER: {
        const qint64 i = v.integer;
        if (meta.typed && type == FieldType::Boolean) return i != 0;
        if (meta.typed && (type == FieldType::Text || type == FieldType::Memo)) return QString::number(i);
        if (meta.typed && type == FieldType::Double) return double(i);
        if (i >= INT_MIN && i <= INT_MAX) return int(i);
        return i;
    }
    case SQLITE_FLOAT:
        if (meta.typed && (type == FieldType::Text || type == FieldType::Memo))
            return QString::number(v.real, 'g', 15);
        return v.real;
    case SQLITE_TEXT: {
        const QString text = QString::fromUtf8(v.bytes, v.size);
        if (meta.typed && type == FieldType::Date) {
            // Text of exactly 10 characters is tried as a plain date first. Other text is tried as
            // an ISO date-time, and text that parses as neither is returned as it is.
            if (v.size == 10) {
                const QDate d = QDate::fromString(text, Qt::ISODate);
                if (d.isValid()) return d;
            }
            const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
            if (dt.isValid()) return dt;
        }
        return text;
    }
    case SQLITE_BLOB:
        return QByteArray(v.bytes, v.size);
    default:
        return {};
    }
}

// SQLITE_STATIC binds the row's own bytes without copying them, so the RowStore must keep the row
// unchanged for as long as the statement uses the binding.
void BindRaw(sqlite3_stmt* s, int index, const RawRow& row, int col) {
    int n = 0;
    switch (row.Type(col)) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(s, index, row.Int(col));
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(s, index, row.Real(col));
        break;
    case SQLITE_TEXT: {
        const char* p = row.BytesData(col, &n);
        sqlite3_bind_text(s, index, p, n, SQLITE_STATIC);
        break;
    }
    case SQLITE_BLOB: {
        const char* p = row.BytesData(col, &n);
        sqlite3_bind_blob(s, index, p, n, SQLITE_STATIC);
        break;
    }
    default:
        sqlite3_bind_null(s, index);
    }
}

void BindValue(sqlite3_stmt* s, int index, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(s, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        // Bool binds as 1 or 0.
        sqlite3_bind_int(s, index, v.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(s, index, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(s, index, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(s, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDate:
        // A length of -1 makes SQLite read up to the terminator. SQLITE_TRANSIENT makes SQLite
        // copy the text before the temporary QByteArray is destroyed.
        sqlite3_bind_text(s, index, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                          SQLITE_TRANSIENT);
        return;
    case QMetaType::QDateTime: {
        const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_text(s, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    // Every other type, QString included, is bound as its toString text.
    default: {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(s, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

void BindParams(sqlite3_stmt* s, const QVariantList& params, int expected) {
    // With expected negative, the statement's own parameter count is used. When fewer values are
    // given, the error names the first missing parameter (or "?" if it has no name). Extra values
    // beyond expected are not bound.
    if (expected < 0) expected = sqlite3_bind_parameter_count(s);
    if (params.size() < expected) {
        const char* name = sqlite3_bind_parameter_name(s, int(params.size()) + 1);
        throw Error(err::TooFewParameters, QString::fromUtf8(name ? name : "?"));
    }
    for (int i = 0; i < expected; ++i)
        BindValue(s, i + 1, params[i]);
}

QVariant Coerce(const QVariant& v, const ColumnMeta& c) {
    // Null, invalid and untyped values are returned unchanged, with no checks.
    if (!v.isValid() || v.isNull() || !c.typed) return v;
    switch (c.info.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        // A QDate becomes ISO text. Length is counted in QString units against the field's size.
        const QString s = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
        if (c.info.type == FieldType::Text && s.size() > c.info.size)
            throw Error(err::FieldTooSmall, c.info.name);
        return s;
    }
    case FieldType::Integer:
    case FieldType::Long: {
        // nearbyint rounds in the current rounding mode, which defaults to nearest-even, so 2.5
        // gives 2. An Integer field accepts -32768 to 32767, so 32767.6 rounds to 32768 and throws
        // NumericOverflow.
        const double d = std::nearbyint(ToNumber(v, c));
        const double limit = c.info.type == FieldType::Integer ? 32768.0 : 2147483648.0;
        if (d < -limit || d > limit - 1) throw Error(err::NumericOverflow, c.info.name);
        return qlonglong(d);
    }
    case FieldType::Double:
        return ToNumber(v, c);
    case FieldType::Boolean:
        // Any nonzero number is true; text such as "0" is false, and text that is no number throws
        // TypeConversion.
        return ToNumber(v, c) != 0;
    case FieldType::Date:
        // Dates are stored as ISO text, not as QDate values.
        return DateText(v, c);
    default: // kinds of Jet files only: no SQLite column declares them
        return v;
    }
}

} // namespace jet::detail
