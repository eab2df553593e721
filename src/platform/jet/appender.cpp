#include "platform/jet/appender.h"

#include "connection.h"
#include "tokenizer.h"
#include "values.h"

namespace jet {

using namespace detail;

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
    Impl& d = *impl_;
    if (values.size() != qsizetype(d.meta.size())) throw Error(err::InvalidArgument);
    sqlite3_reset(d.insert);
    for (int i = 0; i < values.size(); ++i)
        BindValue(d.insert, i + 1, Coerce(values[i], d.meta[size_t(i)]));
    Step(d.insert);
    sqlite3_reset(d.insert);
    d.conn->Changed();
    return sqlite3_last_insert_rowid(d.conn->db());
}

void Appender::DeferIndexes() {
    Impl& d = *impl_;
    sqlite3* db = d.conn->db();
    if (!d.dropped.empty() || sqlite3_get_autocommit(db)) return;
    Stmt list = Prepare(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                                           "tbl_name = ? AND sql IS NOT NULL"));
    sqlite3_bind_text16(list, 1, d.table.utf16(), int(d.table.size() * 2), SQLITE_TRANSIENT);
    QStringList names;
    while (Step(list)) {
        const QByteArray sql(reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
        if (sql.simplified().toUpper().startsWith("CREATE UNIQUE")) continue;
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        d.dropped.push_back(sql);
    }
    for (const QString& name : names)
        Exec(db, ("DROP INDEX " + Bracketed(name)).toUtf8().constData());
}

void Appender::RebuildIndexes() {
    Impl& d = *impl_;
    for (const QByteArray& sql : d.dropped)
        Exec(d.conn->db(), sql.constData());
    d.dropped.clear();
}

} // namespace jet
