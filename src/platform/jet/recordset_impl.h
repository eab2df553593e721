#pragma once
// What every kind of record set shares: the position and its moves, the fields and their values, the
// edit buffer and the Find methods. The kinds (recordset_stream.cpp for Snapshot and ForwardOnly,
// recordset_keyset.cpp for Table and Dynaset) supply the rows.

#include "connection.h"
#include "values.h"

#include <QHash>

#include <map>
#include <memory>
#include <vector>

namespace jet {

namespace detail {
class Finder;
}

class RecordsetImpl {
public:
    RecordsetImpl(std::shared_ptr<detail::Connection> c, const QString& source, RecordsetType type);
    virtual ~RecordsetImpl();

    bool Eof();
    bool Bof();
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(int rows);
    virtual int Count() = 0; // the exact number of rows
    int AbsolutePosition();
    void SetAbsolutePosition(int pos);

    const std::vector<ColumnInfo>& Columns() const { return columns_; }
    int ColumnIndex(const QString& name) const;
    QVariant Value(int col);
    QVariant ValueAt(int pos, int col);
    bool TextUtf8(int col, QByteArrayView* text);
    void SetValue(int col, const QVariant& v);

    virtual void AddNew();
    virtual void Edit();
    virtual void Update();
    void CancelUpdate();
    virtual void Delete();
    EditMode Mode() const { return mode_; }
    virtual bool Updatable() const { return false; }

    virtual QByteArray Bookmark() = 0;
    virtual void SetBookmark(const QByteArray& bm) = 0;
    virtual QByteArray LastModified() const;

    enum class Direction { First, Next, Previous, Last };
    void Find(const QString& criteria, Direction d);
    bool NoMatch() const { return noMatch_; }

    virtual void Requery() = 0;
    void Close();
    bool closed() const { return conn_ == nullptr; }
    RecordsetType Type() const { return type_; }
    const QString& Source() const { return source_; }

protected:
    // Whether row index exists, reading rows as far as needed.
    virtual bool Has(int index) = 0;
    // The values of row index; JetError RecordDeleted when the row is gone.
    virtual const detail::RawRow& Row(int index) = 0;
    // One value of row index (one Has answered for), read where the kind keeps it, without copying the row.
    virtual detail::StoredValue Stored(int index, int col) { return Row(index).At(col); }
    virtual bool CanGoBack() const { return true; }

    void SetColumns(std::vector<detail::ColumnMeta> meta);
    // Columns without a declared type (expressions) take the kind of their first value.
    void TypesFromRow(const detail::RawRow& row);
    int Current(); // the current row; JetError NoCurrentRecord or RecordDeleted
    void Leave();  // a move abandons a pending AddNew or Edit, as in Jet
    void Reset() {
        pos_ = 0;
        deleted_ = false;
        noMatch_ = false;
        Leave();
    }

    std::shared_ptr<detail::Connection> conn_;
    QString source_;
    RecordsetType type_;
    std::vector<detail::ColumnMeta> meta_;
    int pos_ = 0;          // -1 before the first row, Count() after the last
    bool deleted_ = false; // the current row was deleted here; pos_ is the row after it
    EditMode mode_ = EditMode::None;
    std::map<int, QVariant> changed_; // the edit buffer, by column

    // Frees what the kind holds when the record set is closed.
    virtual void Release() {}

private:
    std::vector<ColumnInfo> columns_;
    QHash<QString, int> byName_; // lower-case names; the first of equal names wins
    bool typesFromValues_ = false;
    bool noMatch_ = false;
    std::unique_ptr<detail::Finder> finder_;
};

namespace detail {
// A record set over a statement already translated to SQLite: a keyset when it is updatable and the kind
// asks for one, otherwise a stream.
std::shared_ptr<RecordsetImpl> OpenKeyset(std::shared_ptr<Connection> c, const QString& source,
                                          RecordsetType type, const QString& sql, const QVariantList& params);
std::shared_ptr<RecordsetImpl> OpenStream(std::shared_ptr<Connection> c, const QString& source,
                                          RecordsetType type, const QString& sql, const QVariantList& params);
} // namespace detail

} // namespace jet
