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
};

Appender::Appender(Database& db, const QString& table, const QStringList& columns) : impl_(new Impl) {
    Connection& c = db.conn();
    impl_->conn = db.conn_;
    if (c.schema().KindOf(table) != Schema::Kind::Table) throw Error(err::InputTableNotFound, table);
    const QString stored = Bracketed(c.schema().StoredName(table));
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

} // namespace jet
