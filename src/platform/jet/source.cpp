// The source database: what both kinds share, and the SQLite kind, read through a private read-only
// connection so that a source never shares (or locks) the connection the program writes through.

#include "platform/jet/source.h"

#include "internal.h"
#include "tokenizer.h"
#include "values.h"

#include <QFile>

namespace jet {

using namespace detail;

SourceRows::~SourceRows() = default;
SourceDatabase::~SourceDatabase() = default;

// Existence is checked first so that a missing file reports FileNotFound rather than NotADatabase;
// any format other than SQLite goes to the Jet opener.
std::unique_ptr<SourceDatabase> SourceDatabase::Open(const QString& path) {
    if (!QFile::exists(path)) throw Error(err::FileNotFound, path);
    const std::optional<SourceFormat> format = SourceFormatOf(path);
    if (!format) throw Error(err::NotADatabase, path);
    return *format == SourceFormat::SQLite ? OpenSqliteSource(path) : OpenJetSource(path);
}

// A case-insensitive search that returns the name as the source spells it, the first match
// winning, or an empty string when no table matches.
QString SourceDatabase::TableName(const QString& name) {
    for (const QString& t : TableNames())
        if (t.compare(name, Qt::CaseInsensitive) == 0) return t;
    return {};
}

// Tables are searched first, then queries, both ignoring case.
bool SourceDatabase::HasTableOrQuery(const QString& name) {
    if (!TableName(name).isEmpty()) return true;
    for (const QString& q : QueryNames())
        if (q.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

std::optional<SourceFormat> SourceFormatOf(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives no format, which Open reports as NotADatabase.
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray head = f.read(0x18);
    if (head.startsWith("SQLite format 3")) return SourceFormat::SQLite;
    // The size check makes sure the indexed byte exists in a short file; a zero byte there selects
    // Jet3, any other value Jet4.
    if (head.size() >= 0x18 && (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB"))
        return head[0x14] == 0 ? SourceFormat::Jet3 : SourceFormat::Jet4;
    return std::nullopt;
}

namespace {

struct SqliteHandle {
    sqlite3* db = nullptr;
    // sqlite3_close_v2 accepts a null handle, so a failed open is still closed cleanly.
    ~SqliteHandle() { sqlite3_close_v2(db); }
};

class SqliteRows : public SourceRows {
public:
    SqliteRows(Stmt s, std::vector<ColumnMeta> meta) : s_(std::move(s)), meta_(std::move(meta)) {}
    // Returns false at the end of the rows. Each call clears the store first, so only the current
    // row's bytes are kept, and row is resized and refilled with values decoded by each column's
    // metadata.
    bool Next(QVariantList& row) override {
        if (!Step(s_)) return false;
        store_.Clear();
        const RawRow raw = store_.Add(s_, int(meta_.size()));
        row.resize(qsizetype(meta_.size()));
        for (size_t i = 0; i < meta_.size(); ++i)
            row[qsizetype(i)] = Decode(raw, int(i), meta_[i]);
        return true;
    }

private:
    Stmt s_;
    std::vector<ColumnMeta> meta_;
    RowStore store_;
};

class SqliteSource : public SourceDatabase {
public:
    explicit SqliteSource(const QString& path) : SourceDatabase(path) {
        // Runs before the read-only connection opens the file.
        RecoverHotJournal(path);
        const int rc = OpenForReading(path, 0, &h_.db);
        if (rc != SQLITE_OK) ThrowSqlite(h_.db, rc, path);
        sqlite3_extended_result_codes(h_.db, 1);
        RegisterFunctions(h_.db);
        // The first read finds a file that only looks like a database.
        Stmt s = Prepare(h_.db, QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table', "
                                               "'view') AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid"));
        // Views and tables are split by type into two lists in catalogue order, fixed for the life
        // of the source; a JetError while stepping is reported as CannotOpen for the path.
        try {
            while (Step(s))
                (QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))) == "view"
                     ? views_
                     : tables_)
                    << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        } catch (const JetError&) {
            throw Error(err::CannotOpen, path);
        }
    }

    SourceFormat Format() const override { return SourceFormat::SQLite; }
    QStringList TableNames() override { return tables_; }
    QStringList QueryNames() override { return views_; }

    std::vector<SourceField> Fields(const QString& table) override {
        // Only names from TableNames are accepted; an unknown name throws InputTableNotFound.
        const QString stored = Stored(table);
        const std::vector<ColumnMeta> meta = Meta(stored);
        std::vector<SourceField> fields;
        const QByteArray t = stored.toUtf8();
        for (const ColumnMeta& m : meta) {
            SourceField f{m.info.name, m.info.type, m.info.size, false};
            int autoinc = 0, pk = 0, notNull = 0;
            const QByteArray c = m.info.name.toUtf8();
            // When the metadata call fails, autoNumber keeps its initial false.
            if (sqlite3_table_column_metadata(h_.db, "main", t.constData(), c.constData(), nullptr, nullptr,
                                              &notNull, &pk, &autoinc) == SQLITE_OK)
                f.autoNumber = autoinc != 0;
            fields.push_back(f);
        }
        return fields;
    }

    qint64 RowCount(const QString& table) override {
        Stmt s = Prepare(h_.db, "SELECT Count(*) FROM " + Bracketed(Stored(table)));
        // A statement that yields no row gives a count of 0.
        return Step(s) ? sqlite3_column_int64(s, 0) : 0;
    }

    std::unique_ptr<SourceRows> Rows(const QString& table) override {
        const QString stored = Stored(table);
        return std::make_unique<SqliteRows>(Prepare(h_.db, "SELECT * FROM " + Bracketed(stored)),
                                            Meta(stored));
    }

private:
    QString Stored(const QString& table) {
        const QString stored = TableName(table);
        if (stored.isEmpty()) throw Error(err::InputTableNotFound, table);
        return stored;
    }
    std::vector<ColumnMeta> Meta(const QString& stored) {
        // LIMIT 0 lets the column metadata be read without reading any row.
        Stmt s = Prepare(h_.db, "SELECT * FROM " + Bracketed(stored) + " LIMIT 0");
        std::vector<ColumnMeta> meta;
        for (int i = 0; i < sqlite3_column_count(s); ++i)
            meta.push_back(DescribeColumn(s, i));
        return meta;
    }

    // The handle is owned here and is closed when the source is destroyed.
    SqliteHandle h_;
    QStringList tables_, views_;
};

} // namespace

namespace detail {
std::unique_ptr<SourceDatabase> OpenSqliteSource(const QString& path) {
    return std::make_unique<SqliteSource>(path);
}
} // namespace detail

} // namespace jet
