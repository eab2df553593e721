// An open database: record sets, action queries and the table definitions the program inspects.

#include "recordset_impl.h"
#include "statement.h"

namespace jet {

using namespace detail;

Connection& Database::conn() const {
    if (!conn_) throw Error(err::ObjectClosed);
    return *conn_;
}

// OpenRecordset takes a statement or a bare table or view name ("Projetos", "[Palavras_Chave]").
namespace {

// The SQLite text of a statement or of a bare table or view name.
QString SqlOf(Connection& c, const QString& source) {
    QString jet = source;
    const std::vector<Token> t = Tokenize(source, Dialect::Jet);
    if (t.size() == 1 && (t[0].kind == TokKind::Quoted || (t[0].kind == TokKind::Word && !IsKeyword(t[0])))) {
        if (c.schema().KindOf(t[0].Name()) == Schema::Kind::None)
            throw Error(err::InputTableNotFound, t[0].Name());
        jet = "SELECT * FROM " + Bracketed(c.schema().StoredName(t[0].Name()));
    }
    return c.Translate(jet);
}

} // namespace

Recordset Database::OpenRecordset(const QString& source, RecordsetType type, const QVariantList& params) {
    const QString sql = SqlOf(conn(), source);
    if (type == RecordsetType::Table || type == RecordsetType::Dynaset)
        return Recordset(OpenKeyset(conn_, source, type, sql, params));
    return Recordset(OpenStream(conn_, source, type, sql, params));
}

Recordset Database::OpenRows(const QString& source, int first, int count, const QVariantList& params) {
    QString sql = SqlOf(conn(), source).trimmed();
    while (sql.endsWith(';'))
        sql = sql.chopped(1).trimmed();
    // SQLite keeps the inner statement's order for a plain outer scan, and stops stepping it at the limit.
    sql = QString("SELECT * FROM (%1) LIMIT %2 OFFSET %3")
              .arg(sql)
              .arg(std::max(count, 0))
              .arg(std::max(first, 0));
    return Recordset(OpenStream(conn_, source, RecordsetType::ForwardOnly, sql, params));
}

int Database::Execute(const QString& sql, const QVariantList& params) {
    Connection& c = conn();
    Stmt s = Prepare(c.db(), c.Translate(sql));
    if (sqlite3_stmt_readonly(s) && sqlite3_column_count(s) > 0) throw Error(err::CannotExecuteSelect);
    BindParams(s, params);
    while (Step(s)) {
    }
    c.Changed();
    const QString verb = QString::fromUtf8(sqlite3_sql(s)).trimmed().section(' ', 0, 0).toUpper();
    if (verb == "CREATE" || verb == "DROP" || verb == "ALTER") c.SchemaChanged();
    return sqlite3_changes(c.db());
}

std::vector<FieldDef> Database::TableFields(const QString& table) const {
    Connection& c = conn();
    if (c.schema().KindOf(table) == Schema::Kind::None) throw Error(err::InputTableNotFound, table);
    Stmt s = Prepare(c.db(), "SELECT * FROM " + Bracketed(c.schema().StoredName(table)) + " LIMIT 0");
    std::vector<FieldDef> fields;
    for (int i = 0; i < sqlite3_column_count(s); ++i) {
        const ColumnMeta m = DescribeColumn(s, i);
        fields.push_back({m.info.name, m.info.type, m.info.size});
    }
    return fields;
}

// An AutoNumber is SQLite's AUTOINCREMENT, whose counter per table is a row of sqlite_sequence (none before
// the table's first row).
void Database::ReserveAutoNumbers(const QString& table, qint64 above) {
    Connection& c = conn();
    if (c.schema().KindOf(table) == Schema::Kind::None) throw Error(err::InputTableNotFound, table);
    const QByteArray name = c.schema().StoredName(table).toUtf8();
    const auto bound = [&](const char* sql) {
        Stmt s = Prepare(c.db(), QByteArray(sql));
        sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_STATIC);
        if (sqlite3_bind_parameter_count(s) > 1) sqlite3_bind_int64(s, 2, above);
        return s;
    };
    Stmt autoIncrement = bound("SELECT instr(upper(sql), 'AUTOINCREMENT') > 0 FROM sqlite_master WHERE type "
                               "= 'table' AND name = ?1");
    if (!Step(autoIncrement) || sqlite3_column_int(autoIncrement, 0) == 0) return;
    Stmt counter = bound("SELECT seq >= ?2 FROM sqlite_sequence WHERE name = ?1");
    const bool counted = Step(counter);
    if (counted && sqlite3_column_int(counter, 0) != 0) return;
    Step(bound(counted ? "UPDATE sqlite_sequence SET seq = ?2 WHERE name = ?1"
                       : "INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)"));
    c.Changed();
}

QStringList Database::TableNames() const {
    return conn().schema().Names();
}

// Record sets opened through this handle keep the file open until they are closed too.
void Database::Close() {
    conn_.reset();
}

QString Database::Name() const {
    conn();
    return path_;
}

QByteArray Database::DataStamp() const {
    Connection& c = conn();
    Stmt s = Prepare(c.db(), QByteArrayLiteral("PRAGMA data_version"));
    const qint64 others = Step(s) ? sqlite3_column_int64(s, 0) : 0;
    return QByteArray::number(c.serial()) + ':' + QByteArray::number(c.version()) + ':' +
           QByteArray::number(qint64(sqlite3_total_changes64(c.db()))) + ':' + QByteArray::number(others);
}

} // namespace jet
