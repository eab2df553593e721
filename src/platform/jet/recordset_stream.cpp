// Snapshot and ForwardOnly record sets read their statement as SQLite steps through it, so reading to
// the end costs little more than SQLite itself. A snapshot keeps every row read (it can move back and
// keep bookmarks); a forward-only one keeps only the current row, and reads it from the statement itself
// unless it must outlive the statement's next step. Neither is updatable.

#include "recordset_impl.h"
#include "statement.h"

#include <cstring>

namespace jet::detail {

namespace {

// The statement without its ORDER BY, which cannot change how many rows it gives: counting a sorted view
// would otherwise sort it (or walk an index into the table in random order) only to count.
QString Unordered(const QString& sql) {
    const std::vector<Token> t = Tokenize(sql, Dialect::Sqlite);
    if (t.empty() || !t[0].Is("select")) return sql;
    const SelectShape s = AnalyzeSelect(t, 0);
    if (s.compound || s.orderBy.empty() || s.orderBy.begin < 2) return sql;
    for (size_t i = s.orderBy.begin; i < s.orderBy.end; ++i)
        if (t[i].kind == TokKind::Param) return sql; // its values are bound by position
    return Join(t, 0, s.orderBy.begin - 2) + " " + Join(t, s.orderBy.end);
}

class StreamRecordset final : public RecordsetImpl {
public:
    StreamRecordset(std::shared_ptr<Connection> c, const QString& source, RecordsetType type,
                    const QString& sql, const QVariantList& params)
        : RecordsetImpl(std::move(c), source, type), sql_(sql), params_(params) {
        stmt_ = Prepare(conn_->db(), sql_);
        std::vector<ColumnMeta> meta;
        for (int i = 0; i < sqlite3_column_count(stmt_); ++i)
            meta.push_back(DescribeColumn(stmt_, i));
        SetColumns(std::move(meta));
        Start();
    }

    int Count() override {
        if (done_) return first_ + int(rows_.size());
        if (count_ < 0) {
            Stmt count = Prepare(conn_->db(), "SELECT count(*) FROM (" + Unordered(sql_) + ")");
            BindParams(count, params_);
            Step(count);
            count_ = sqlite3_column_int(count, 0);
        }
        return count_;
    }

    QByteArray Bookmark() override {
        const qint32 index = Current();
        Row(index); // a forward-only row kept, for a return to it after the statement has moved on
        return QByteArray(reinterpret_cast<const char*>(&index), sizeof index);
    }

    void SetBookmark(const QByteArray& bm) override {
        qint32 index = -1;
        if (bm.size() == sizeof index) std::memcpy(&index, bm.constData(), sizeof index);
        if (index < first_ || index >= first_ + int(rows_.size())) throw Error(err::InvalidBookmark);
        Leave();
        deleted_ = false;
        pos_ = index;
    }

    void Requery() override { Start(); }

protected:
    bool Has(int index) override {
        while (!done_ && index >= first_ + int(rows_.size()))
            Read();
        return index >= first_ && index < first_ + int(rows_.size());
    }

    const RawRow& Row(int index) override {
        if (!Has(index)) throw Error(err::NoCurrentRecord);
        RawRow& row = rows_[size_t(index - first_)];
        if (!row.valid()) {
            // A forward-only row not kept is lost once the statement has read to its end.
            if (done_) throw Error(err::NoCurrentRecord);
            row = store_.Add(stmt_, int(meta_.size()));
        }
        return row;
    }

    StoredValue Stored(int index, int col) override {
        if (!done_ && !rows_[size_t(index - first_)].valid()) return ColumnValue(stmt_, col);
        return Row(index).At(col);
    }

    bool CanGoBack() const override { return type_ != RecordsetType::ForwardOnly; }

    void Release() override {
        stmt_ = Stmt();
        rows_.clear();
        store_.Clear();
    }

private:
    void Start() {
        Reset();
        sqlite3_reset(stmt_);
        BindParams(stmt_, params_);
        rows_.clear();
        store_.Clear();
        first_ = 0;
        done_ = false;
        count_ = -1;
        // Jet fills the first row at open; its values also give expressions their types.
        if (Has(0)) TypesFromRow(Row(0));
    }

    void Read() {
        const bool forwardOnly = type_ == RecordsetType::ForwardOnly;
        // Unless a move has gone past the row, the step looks ahead (MoveLast, Move, SetAbsolutePosition)
        // and may find the end, where the statement no longer holds the row the set then stands on.
        if (forwardOnly && !rows_.empty() && pos_ <= first_) Row(first_);
        if (!Step(stmt_)) {
            done_ = true;
            sqlite3_reset(stmt_); // the statement holds no lock once read to the end
            return;
        }
        if (forwardOnly && !rows_.empty()) {
            ++first_;
            rows_.clear();
            store_.Clear();
        }
        // A forward-only row is copied only when it is kept (Row).
        rows_.push_back(forwardOnly ? RawRow() : store_.Add(stmt_, int(meta_.size())));
    }

    QString sql_;
    QVariantList params_;
    Stmt stmt_;
    std::vector<RawRow> rows_; // the rows read, the first of them at index first_; invalid: not kept yet
    RowStore store_;
    int first_ = 0;
    bool done_ = false;
    int count_ = -1;
};

} // namespace

std::shared_ptr<RecordsetImpl> OpenStream(std::shared_ptr<Connection> c, const QString& source,
                                          RecordsetType type, const QString& sql,
                                          const QVariantList& params) {
    return std::make_shared<StreamRecordset>(std::move(c), source, type, sql, params);
}

} // namespace jet::detail
