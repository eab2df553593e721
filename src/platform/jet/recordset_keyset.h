#pragma once
// Table and Dynaset record sets are keysets: the identities of the rows are read first, the values in
// pages of rows by identity, so a record set over 100,000 rows opens at once and reads only what is shown.
//
// A row's identity is the rowid of the updatable base table, or, when the base is a view, the view's
// column "ID" (a view edited through its INSTEAD OF triggers must expose the key of the table they
// write under that name). The base is the table or view qualifying the first select item ("X.*",
// "X.col"), else the first of the FROM. Statements with DISTINCT, GROUP BY, aggregates or UNION, and
// statements whose rows do not have one distinct identity each (an outer join's empty side), are read as
// snapshots instead.

#include "recordset_impl.h"

#include <optional>
#include <unordered_map>

namespace jet::detail {

struct KeysetPlan {
    QString base; // the table or view written, as the database names it
    bool view = false;
    QString identity;  // the identity as the statement reads it: [ref].rowid, [ref].[ID]
    QString keyColumn; // the identity when writing the base: rowid, [ID]
    QString owner;     // for a view: the table its triggers write (the table of its ID)
    QString keySql, keySqlWithItems, pageSql;
    // Without a WHERE: the key queries that sort all keys, for an ORDER BY an index serves only in part.
    QString sortedKeySql, sortedKeySqlWithItems;
};

class KeysetRecordset final : public RecordsetImpl {
public:
    KeysetRecordset(std::shared_ptr<Connection> c, const QString& source, RecordsetType type, KeysetPlan plan,
                    const QVariantList& params);
    // Reads the identities; false when they cannot tell the rows apart.
    bool Load();

    int Count() override { return int(keys_.size()); }
    bool Updatable() const override { return !conn_->readOnly(); }
    QByteArray Bookmark() override;
    void SetBookmark(const QByteArray& bm) override;
    QByteArray LastModified() const override;
    void Requery() override;

    void AddNew() override;
    void Edit() override;
    void Update() override;
    void Delete() override;

protected:
    bool Has(int index) override { return index >= 0 && index < int(keys_.size()); }
    const RawRow& Row(int index) override;
    void Release() override;

private:
    void DescribeColumns();
    void FetchPage(int index);
    int IndexOf(qint64 key);
    void Append(qint64 key);
    void Insert();
    void Change(qint64 key);

    KeysetPlan plan_;
    QVariantList params_;
    std::vector<qint64> keys_;
    QHash<qint64, int> index_;
    bool indexValid_ = false;
    void ForgetValues();
    std::unordered_map<qint64, RawRow> cache_; // an invalid RawRow marks a row deleted elsewhere
    RowStore store_;                           // the bytes of the cached rows
    quint64 version_ = 0;
    Stmt page_;
    std::optional<qint64> lastModified_;
};

} // namespace jet::detail
