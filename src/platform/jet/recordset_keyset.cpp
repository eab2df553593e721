#include "recordset_keyset.h"

#include "statement.h"

#include <QSet>

#include <cstring>

namespace jet::detail {

namespace {

constexpr int PageRows = 100;
constexpr size_t MaxCachedRows = 50 * PageRows;

// Numbers the statement's "?" parameters, so that clauses can be left out of the key and page queries
// without shifting them; returns how many there are.
int NumberParams(std::vector<Token>& t) {
    int n = 0;
    for (Token& k : t) {
        if (k.kind != TokKind::Param) continue;
        if (k.text == "?")
            k.text = "?" + QString::number(++n);
        else
            n = std::max(n, k.text.mid(1).toInt());
    }
    return n;
}

// The key query of a filtered statement sorts its hits rather than walking an index in the ORDER BY's
// order: over a WHERE no index serves (a Like on every column), that walk reads the table in random
// order, three times slower than a scan and a sort of the few keys. Without a WHERE the walk is the
// faster way when the index serves the whole ORDER BY; when it serves only the first term SQLite sorts
// every run of equal values apart (a title and its authors: 20,000 small sorts), and one sort of all the
// keys is faster again (see Load). A unary "+" keeps the term's collation and only takes it away from the
// indexes.
std::vector<Token> KeyOrder(std::vector<Token> t, const SelectShape& s, bool unfiltered = false) {
    if (s.where.empty() != unfiltered || s.orderBy.empty()) return t;
    int depth = 0;
    bool termStart = true;
    for (size_t i = s.orderBy.begin; i < s.orderBy.end; ++i) {
        Token& k = t[i];
        if (termStart && (k.kind == TokKind::Word || k.kind == TokKind::Quoted) && !IsKeyword(k))
            k.text = "+" + k.text;
        termStart = false;
        if (k.Is("("))
            ++depth;
        else if (k.Is(")"))
            --depth;
        else if (depth == 0 && k.Is(","))
            termStart = true;
    }
    return t;
}

std::optional<KeysetPlan> Plan(const QString& sql, Schema& schema) {
    std::vector<Token> t = Tokenize(sql, Dialect::Sqlite);
    const int params = NumberParams(t);
    if (t.empty() || !t[0].Is("select")) return std::nullopt;
    const SelectShape s = AnalyzeSelect(t, 0);
    if (s.distinct || s.compound || s.aggregate || s.sources.empty() || s.end != t.size() ||
        s.itemList.empty())
        return std::nullopt;
    // The base: the qualifier of the first select item, else the first source.
    const Source* base = &s.sources.front();
    const Range first = s.itemList.front();
    if (first.end - first.begin >= 3 && t[first.begin + 1].Is(".")) {
        const QString q = t[first.begin].Name();
        base = nullptr;
        for (const Source& src : s.sources)
            if (src.Reference().compare(q, Qt::CaseInsensitive) == 0) base = &src;
    }
    if (!base || base->name.isEmpty()) return std::nullopt;
    KeysetPlan p;
    p.base = schema.StoredName(base->name);
    const QString ref = Bracketed(base->Reference());
    switch (schema.KindOf(base->name)) {
    case Schema::Kind::Table:
        p.identity = ref + ".rowid";
        p.keyColumn = "rowid";
        break;
    case Schema::Kind::View: {
        const QString id = schema.View(base->name)->origins.value("id");
        if (id.isEmpty()) return std::nullopt;
        p.owner = id.section('.', 0, 0);
        p.keyColumn = "[ID]";
        p.view = true;
        p.identity = ref + "." + p.keyColumn;
        break;
    }
    case Schema::Kind::None:
        return std::nullopt;
    }
    // Without ORDER BY the rows come in the database's order: the base's, as Jet gives a table's rows.
    QString tail = Join(KeyOrder(t, s), s.items.end);
    if (s.orderBy.empty()) {
        const size_t limit = s.limit.empty() ? t.size() : s.limit.begin - 1;
        tail = Join(t, s.items.end, limit) + " ORDER BY " + p.identity + " " + Join(t, limit);
    }
    p.keySql = "SELECT " + p.identity + " " + tail;
    p.keySqlWithItems = Join(t, 0, s.items.end) + ", " + p.identity + " " + tail;
    if (s.where.empty() && !s.orderBy.empty()) {
        const QString sorted = Join(KeyOrder(t, s, true), s.items.end);
        p.sortedKeySql = "SELECT " + p.identity + " " + sorted;
        p.sortedKeySqlWithItems = Join(t, 0, s.items.end) + ", " + p.identity + " " + sorted;
    }
    QStringList marks;
    for (int i = 1; i <= PageRows; ++i)
        marks << "?" + QString::number(params + i);
    // A row edited so that it no longer meets the WHERE stays in the set, as in Jet: rows of one source are
    // fetched by identity alone. Over a join the WHERE still picks which joined row goes with a key.
    const bool filtra = !s.where.empty() && s.sources.size() > 1;
    p.pageSql = "SELECT " + Join(t, s.items.begin, s.items.end) + ", " + p.identity + " FROM " +
                Join(t, s.from.begin, s.from.end) + " WHERE " +
                (filtra ? "(" + Join(t, s.where.begin, s.where.end) + ") AND " : QString()) + p.identity +
                " IN (" + marks.join(", ") + ")";
    return p;
}

// Whether SQLite would walk an index for the first ORDER BY terms and sort the rest run by run.
bool SortsRunByRun(sqlite3* db, const QString& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &s, nullptr) !=
        SQLITE_OK)
        return false;
    Stmt plan(s);
    while (sqlite3_step(plan) == SQLITE_ROW) {
        const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
        if (detail && std::strstr(detail, "RIGHT PART OF ORDER BY")) return true;
    }
    return false;
}

bool AutoNumber(sqlite3* db, const QString& table, const QString& column) {
    const char *decl = nullptr, *coll = nullptr;
    int notNull = 0, pk = 0, autoinc = 0;
    if (sqlite3_table_column_metadata(db, nullptr, table.toUtf8().constData(), column.toUtf8().constData(),
                                      &decl, &coll, &notNull, &pk, &autoinc) != SQLITE_OK)
        return false;
    return autoinc || (pk && decl && QByteArray(decl).compare("INTEGER", Qt::CaseInsensitive) == 0);
}

} // namespace

KeysetRecordset::KeysetRecordset(std::shared_ptr<Connection> c, const QString& source, RecordsetType type,
                                 KeysetPlan plan, const QVariantList& params)
    : RecordsetImpl(std::move(c), source, type), plan_(std::move(plan)), params_(params) {
    page_ = Prepare(conn_->db(), plan_.pageSql);
    DescribeColumns();
}

// A column is written through the record set when it is a plain column of the base (for a view: of the
// table its triggers write) and not an AutoNumber; a joined table's columns are read only.
void KeysetRecordset::DescribeColumns() {
    std::vector<ColumnMeta> meta;
    const int n = sqlite3_column_count(page_) - 1;
    const ViewInfo* view = plan_.view ? conn_->schema().View(plan_.base) : nullptr;
    for (int i = 0; i < n; ++i) {
        ColumnMeta m = DescribeColumn(page_, i);
        if (!m.origin.isEmpty()) {
            const QString writes = plan_.view ? plan_.owner : plan_.base;
            if (m.table.compare(writes, Qt::CaseInsensitive) == 0 &&
                !AutoNumber(conn_->db(), m.table, m.origin))
                m.target = view ? view->Column(m.table, m.origin) : m.origin;
        }
        m.info.writable = !m.target.isEmpty();
        meta.push_back(m);
    }
    SetColumns(std::move(meta));
}

bool KeysetRecordset::Load() {
    Reset();
    keys_.clear();
    ForgetValues();
    indexValid_ = false;
    if (!plan_.sortedKeySql.isEmpty()) {
        if (SortsRunByRun(conn_->db(), plan_.keySql)) {
            plan_.keySql = plan_.sortedKeySql;
            plan_.keySqlWithItems = plan_.sortedKeySqlWithItems;
        }
        plan_.sortedKeySql.clear();
    }
    Stmt keys;
    int column = 0;
    try {
        keys = Prepare(conn_->db(), plan_.keySql);
    } catch (const JetError&) {
        // ORDER BY may name a select item's alias, which the bare key query lacks.
        keys = Prepare(conn_->db(), plan_.keySqlWithItems);
        column = sqlite3_column_count(keys) - 1;
    }
    BindParams(keys, params_);
    QSet<qint64> seen;
    while (Step(keys)) {
        if (sqlite3_column_type(keys, column) != SQLITE_INTEGER) return false;
        const qint64 k = sqlite3_column_int64(keys, column);
        if (seen.contains(k)) return false;
        seen.insert(k);
        keys_.push_back(k);
    }
    version_ = conn_->version();
    if (!keys_.empty()) TypesFromRow(Row(0));
    return true;
}

const RawRow& KeysetRecordset::Row(int index) {
    if (conn_->version() != version_) {
        ForgetValues();
        version_ = conn_->version();
    }
    auto it = cache_.find(keys_[size_t(index)]);
    if (it == cache_.end()) {
        FetchPage(index);
        it = cache_.find(keys_[size_t(index)]);
    }
    if (!it->second.valid()) throw Error(err::RecordDeleted);
    return it->second;
}

void KeysetRecordset::FetchPage(int index) {
    if (cache_.size() > MaxCachedRows) ForgetValues();
    const int from = index / PageRows * PageRows;
    const int to = std::min(from + PageRows, int(keys_.size()));
    sqlite3_reset(page_);
    sqlite3_clear_bindings(page_);
    const int first = sqlite3_bind_parameter_count(page_) - PageRows + 1;
    BindParams(page_, params_, first - 1);
    for (int i = from; i < to; ++i)
        sqlite3_bind_int64(page_, first + (i - from), keys_[size_t(i)]);
    const int n = int(meta_.size());
    while (Step(page_))
        cache_[sqlite3_column_int64(page_, n)] = store_.Add(page_, n);
    sqlite3_reset(page_);
    for (int i = from; i < to; ++i)
        cache_.try_emplace(keys_[size_t(i)]); // not found: deleted since the keys were read
}

int KeysetRecordset::IndexOf(qint64 key) {
    if (!indexValid_) {
        index_.clear();
        for (int i = 0; i < int(keys_.size()); ++i)
            index_.insert(keys_[size_t(i)], i);
        indexValid_ = true;
    }
    return index_.value(key, -1);
}

void KeysetRecordset::Append(qint64 key) {
    keys_.push_back(key);
    if (indexValid_) index_.insert(key, int(keys_.size()) - 1);
}

static QByteArray KeyBookmark(qint64 key) {
    return QByteArray(reinterpret_cast<const char*>(&key), sizeof key);
}

QByteArray KeysetRecordset::Bookmark() {
    return KeyBookmark(keys_[size_t(Current())]);
}

QByteArray KeysetRecordset::LastModified() const {
    return lastModified_ ? KeyBookmark(*lastModified_) : QByteArray();
}

void KeysetRecordset::SetBookmark(const QByteArray& bm) {
    qint64 key = 0;
    if (bm.size() != sizeof key) throw Error(err::InvalidBookmark);
    std::memcpy(&key, bm.constData(), sizeof key);
    const int index = IndexOf(key);
    if (index < 0) throw Error(err::InvalidBookmark);
    Leave();
    deleted_ = false;
    pos_ = index;
}

void KeysetRecordset::Requery() {
    if (!Load()) throw Error(err::NotUpdatable);
}

void KeysetRecordset::Release() {
    page_ = Stmt();
    keys_.clear();
    ForgetValues();
}

void KeysetRecordset::ForgetValues() {
    cache_.clear();
    store_.Clear();
}

std::shared_ptr<RecordsetImpl> OpenKeyset(std::shared_ptr<Connection> c, const QString& source,
                                          RecordsetType type, const QString& sql,
                                          const QVariantList& params) {
    if (auto plan = Plan(sql, c->schema())) {
        // Any failure here is the statement's own and the stream below reports it.
        try {
            auto k = std::make_shared<KeysetRecordset>(c, source, type, std::move(*plan), params);
            if (k->Load()) return k;
        } catch (const JetError&) {
        }
    }
    return OpenStream(std::move(c), source, type, sql, params);
}

} // namespace jet::detail
