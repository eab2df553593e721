/*
 * Resolves the table through the schema, learns the chosen columns' metadata from a query that
 * returns no row, and prepares one INSERT with a placeholder per column. Set and SetText bind into
 * that statement; Insert steps it, reports the change to the connection and resets it with its
 * bindings cleared. DeferIndexes and RebuildIndexes share the list of dropped definitions: the
 * first fills it only while it is empty and a transaction is open, the second replays and empties
 * it.
 */
#include "platform/jet/appender.h"

#include "connection.h"
#include "tokenizer.h"
#include "values.h"

#include <QScopeGuard>

namespace jet {

using namespace detail;

// meta and columns follow the order of the names passed in, which is also the order of the
// INSERT's placeholders, one lower than SQLite's 1-based binding index.
struct Appender::Impl {
    std::shared_ptr<Connection> conn;
    Stmt insert;
    std::vector<ColumnMeta> meta;
    std::vector<ColumnInfo> columns;
    QString table;                   // as the file names it
    std::vector<QByteArray> dropped; // the definitions of the indexes DeferIndexes dropped
};

Appender::Appender(Database& db, const QString& table, const QStringList& columns) : impl_(new Impl) {
    Connection& c = db.conn();
    impl_->conn = db.conn_;
    if (c.schema().KindOf(table) != Schema::Kind::Table) throw Error(err::InputTableNotFound, table);
    impl_->table = c.schema().StoredName(table);
    const QString stored = Bracketed(impl_->table);
    QStringList names, marks;
    for (const QString& column : columns) {
        names << Bracketed(column);
        marks << "?";
    }
    // LIMIT 0 reads no row; the statement serves only to describe each column in the order given.
    Stmt probe = Prepare(c.db(), QString("SELECT %1 FROM %2 LIMIT 0").arg(names.join(", "), stored));
    for (int i = 0; i < sqlite3_column_count(probe); ++i) {
        impl_->meta.push_back(DescribeColumn(probe, i));
        impl_->columns.push_back(impl_->meta.back().info);
    }
    impl_->insert = Prepare(
        c.db(), QString("INSERT INTO %1 (%2) VALUES (%3)").arg(stored, names.join(", "), marks.join(", ")));
}

Appender::~Appender() = default;
Appender::Appender(Appender&&) noexcept = default;
Appender& Appender::operator=(Appender&&) noexcept = default;

const std::vector<ColumnInfo>& Appender::Columns() const {
    return impl_->columns;
}

qint64 Appender::Append(const QVariantList& values) {
    // A list of the wrong length is rejected before anything is bound.
    if (values.size() != qsizetype(impl_->meta.size())) throw Error(err::InvalidArgument);
    for (int i = 0; i < values.size(); ++i)
        Set(i, values[i]);
    return Insert();
}

void Appender::Set(int column, const QVariant& value) {
    Impl& d = *impl_;
    if (column < 0 || size_t(column) >= d.meta.size()) throw Error(err::InvalidArgument);
    // The value is converted and checked against the column's metadata, then bound at placeholder
    // column + 1.
    BindValue(d.insert, column + 1, Coerce(value, d.meta[size_t(column)]));
}

namespace {

// The length of a valid UTF-8 text in UTF-16 code units, as a QString of it measures.
qsizetype Utf16Length(QByteArrayView utf8) {
    qsizetype n = 0;
    for (const char c : utf8) {
        const uchar b = uchar(c);
        // Each byte that is not a continuation byte counts one unit and a lead byte of 0xF0 or
        // above one more: "aé" is bytes 61 C3 A9, giving 1 + 1 + 0 = 2.
        n += (b & 0xC0) != 0x80;
        n += b >= 0xF0;
    }
    return n;
}

} // namespace

void Appender::SetText(int column, QByteArrayView utf8) {
    Impl& d = *impl_;
    if (column < 0 || size_t(column) >= d.meta.size()) throw Error(err::InvalidArgument);
    const ColumnMeta& m = d.meta[size_t(column)];
    const bool text = !m.typed || m.info.type == FieldType::Text || m.info.type == FieldType::Memo;
    if (!text) {
        // Numbers, dates and the rest take the conversions of a field assignment.
        Set(column, QString::fromUtf8(utf8));
        return;
    }
    // A text longer in bytes than its field may still fit: the field counts characters.
    if (m.typed && m.info.type == FieldType::Text && utf8.size() > m.info.size &&
        Utf16Length(utf8) > m.info.size)
        throw Error(err::FieldTooSmall, m.info.name);
    // Text and Memo fields, and untyped columns, take the bytes as they are.
    sqlite3_bind_text(d.insert, column + 1, utf8.data(), int(utf8.size()), SQLITE_STATIC);
}

qint64 Appender::Insert() {
    Impl& d = *impl_;
    // The guard runs even when Step throws, so the statement is ready again and the next row
    // starts with every column Null.
    const auto clear = qScopeGuard([&] {
        sqlite3_reset(d.insert);
        sqlite3_clear_bindings(d.insert);
    });
    Step(d.insert);
    d.conn->Changed();
    return sqlite3_last_insert_rowid(d.conn->db());
}

void Appender::DeferIndexes() {
    Impl& d = *impl_;
    sqlite3* db = d.conn->db();
    // A second call before RebuildIndexes does nothing, and so does a call with autocommit on,
    // that is, outside a transaction.
    if (!d.dropped.empty() || sqlite3_get_autocommit(db)) return;
    Stmt list = Prepare(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                                           "tbl_name = ? AND sql IS NOT NULL"));
    // The byte length is twice the count of UTF-16 units.
    sqlite3_bind_text16(list, 1, d.table.utf16(), int(d.table.size() * 2), SQLITE_TRANSIENT);
    QStringList names;
    while (Step(list)) {
        const QByteArray sql(reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
        // Unique indexes stay, so duplicates still fail on insert; sql IS NOT NULL leaves out the
        // indexes SQLite makes itself for constraints.
        if (sql.simplified().toUpper().startsWith("CREATE UNIQUE")) continue;
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        d.dropped.push_back(sql);
    }
    // The drops come after the listing statement has finished stepping through sqlite_master.
    for (const QString& name : names)
        Exec(db, ("DROP INDEX " + Bracketed(name)).toUtf8().constData());
}

void Appender::RebuildIndexes() {
    Impl& d = *impl_;
    for (const QByteArray& sql : d.dropped)
        Exec(d.conn->db(), sql.constData());
    // Emptying the list lets DeferIndexes drop again for a later batch.
    d.dropped.clear();
}

} // namespace jet
