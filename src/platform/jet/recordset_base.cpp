// Position, moves and field values as DAO defines them: BOF before the first row, EOF after the last,
// moving past either end is an error, a move abandons a pending edit, and a row deleted through the
// record set stays current (as deleted) until the next move.

#include "recordset_impl.h"

#include "find.h"

namespace jet {

using namespace detail;

RecordsetImpl::RecordsetImpl(std::shared_ptr<Connection> c, const QString& source, RecordsetType type)
    : conn_(std::move(c)), source_(source), type_(type) {}

RecordsetImpl::~RecordsetImpl() = default;

void RecordsetImpl::SetColumns(std::vector<ColumnMeta> meta) {
    meta_ = std::move(meta);
    columns_.clear();
    byName_.clear();
    for (int i = 0; i < int(meta_.size()); ++i) {
        columns_.push_back(meta_[i].info);
        byName_.insert(meta_[i].info.name.toLower(), i);
        if (!meta_[i].table.isEmpty())
            byName_.insert((meta_[i].table + "." + meta_[i].info.name).toLower(), i);
    }
    // Duplicate names: the first column keeps the plain name.
    for (int i = int(meta_.size()) - 1; i >= 0; --i)
        byName_.insert(meta_[i].info.name.toLower(), i);
    typesFromValues_ = false;
}

void RecordsetImpl::TypesFromRow(const RawRow& row) {
    if (typesFromValues_) return;
    typesFromValues_ = true;
    for (size_t i = 0; i < meta_.size(); ++i) {
        if (meta_[i].typed) continue;
        FieldType t = FieldType::Text;
        switch (row.Type(int(i))) {
        case SQLITE_INTEGER:
            t = FieldType::Long;
            break;
        case SQLITE_FLOAT:
            t = FieldType::Double;
            break;
        default:
            break;
        }
        meta_[i].info.type = columns_[i].type = t;
        meta_[i].info.size = columns_[i].size = StorageSize(t);
    }
}

int RecordsetImpl::ColumnIndex(const QString& name) const {
    return byName_.value(name.toLower(), -1);
}

bool RecordsetImpl::Bof() {
    return !deleted_ && (pos_ < 0 || !Has(0));
}
bool RecordsetImpl::Eof() {
    return !deleted_ && (pos_ < 0 ? !Has(0) : !Has(pos_));
}

int RecordsetImpl::Current() {
    if (deleted_) throw Error(err::RecordDeleted);
    if (pos_ < 0 || !Has(pos_)) throw Error(err::NoCurrentRecord);
    return pos_;
}

void RecordsetImpl::Leave() {
    mode_ = EditMode::None;
    changed_.clear();
}

void RecordsetImpl::MoveNext() {
    if (Eof()) throw Error(err::NoCurrentRecord);
    Leave();
    if (deleted_)
        deleted_ = false; // the row after the deleted one is already at pos_
    else
        ++pos_;
}

void RecordsetImpl::MovePrevious() {
    if (!CanGoBack()) throw Error(err::InvalidOperation);
    if (Bof()) throw Error(err::NoCurrentRecord);
    Leave();
    deleted_ = false;
    --pos_;
}

void RecordsetImpl::MoveFirst() {
    if (!CanGoBack() && pos_ > 0) throw Error(err::InvalidOperation);
    Leave();
    deleted_ = false;
    pos_ = 0;
}

void RecordsetImpl::MoveLast() {
    Leave();
    deleted_ = false;
    int p = CanGoBack() ? 0 : std::max(pos_, 0);
    while (Has(p + 1))
        ++p;
    pos_ = p;
}

void RecordsetImpl::Move(int rows) {
    if (rows == 0) return;
    if (rows < 0 && !CanGoBack()) throw Error(err::InvalidOperation);
    Leave();
    int p = pos_ + rows;
    if (deleted_ && rows > 0) --p;
    deleted_ = false;
    if (p < 0)
        p = -1;
    else if (!Has(p))
        p = Count();
    pos_ = p;
}

int RecordsetImpl::AbsolutePosition() {
    return (deleted_ || pos_ < 0 || !Has(pos_)) ? -1 : pos_;
}

void RecordsetImpl::SetAbsolutePosition(int pos) {
    if (pos < 0 || !Has(pos)) throw Error(err::InvalidArgument);
    if (pos < pos_ && !CanGoBack()) throw Error(err::InvalidOperation);
    Leave();
    deleted_ = false;
    pos_ = pos;
}

QVariant RecordsetImpl::Value(int col) {
    if (col < 0 || col >= int(meta_.size())) throw Error(err::ItemNotFound, QString::number(col));
    if (mode_ != EditMode::None) {
        const auto it = changed_.find(col);
        if (it != changed_.end()) return it->second;
        if (mode_ == EditMode::Add) return {};
    }
    return Decode(Stored(Current(), col), meta_[col]);
}

bool RecordsetImpl::TextUtf8(int col, QByteArrayView* text) {
    if (col < 0 || col >= int(meta_.size())) throw Error(err::ItemNotFound, QString::number(col));
    // Value gives a date column's text as a date, and a field being edited from the edit buffer.
    if (mode_ != EditMode::None || (meta_[col].typed && meta_[col].info.type == FieldType::Date))
        return false;
    const StoredValue v = Stored(Current(), col);
    if (v.type != SQLITE_TEXT) return false;
    *text = QByteArrayView(v.bytes, v.size);
    return true;
}

// A keyset reads the page that holds the row, a snapshot reads on as far as the row; neither moves.
QVariant RecordsetImpl::ValueAt(int pos, int col) {
    if (col < 0 || col >= int(meta_.size())) throw Error(err::ItemNotFound, QString::number(col));
    const bool current = !deleted_ && pos == pos_;
    // Reading ahead would drop a forward-only set's current row.
    if (!CanGoBack() && !current) throw Error(err::InvalidOperation);
    if (pos < 0 || !Has(pos)) throw Error(err::InvalidArgument);
    if (current && mode_ == EditMode::InProgress) return Value(col);
    return Decode(Stored(pos, col), meta_[col]);
}

void RecordsetImpl::SetValue(int col, const QVariant& v) {
    if (col < 0 || col >= int(meta_.size())) throw Error(err::ItemNotFound, QString::number(col));
    if (mode_ == EditMode::None) throw Error(err::UpdateWithoutEdit);
    if (!meta_[col].info.writable) throw Error(err::FieldNotUpdatable, meta_[col].info.name);
    changed_[col] = Coerce(v, meta_[col]);
}

void RecordsetImpl::AddNew() {
    throw Error(err::NotUpdatable);
}
void RecordsetImpl::Edit() {
    throw Error(err::NotUpdatable);
}
void RecordsetImpl::Update() {
    if (mode_ == EditMode::None) throw Error(err::UpdateWithoutEdit);
    throw Error(err::NotUpdatable);
}
void RecordsetImpl::Delete() {
    throw Error(err::NotUpdatable);
}

void RecordsetImpl::CancelUpdate() {
    if (mode_ == EditMode::None) throw Error(err::UpdateWithoutEdit);
    Leave();
}

QByteArray RecordsetImpl::LastModified() const {
    return {};
}

// The search starts beside the current row and, when nothing matches, leaves the current row as it was.
void RecordsetImpl::Find(const QString& criteria, Direction d) {
    if (!CanGoBack()) throw Error(err::InvalidOperation);
    if (!finder_ || finder_->criteria() != criteria)
        finder_ = std::make_unique<Finder>(*conn_, criteria, meta_);
    Leave();
    const bool forward = d == Direction::First || d == Direction::Next;
    int i = 0;
    switch (d) {
    case Direction::First:
        i = 0;
        break;
    case Direction::Next:
        i = deleted_ ? pos_ : pos_ + 1;
        break;
    case Direction::Previous:
        i = pos_ - 1;
        break;
    case Direction::Last:
        i = Count() - 1;
        break;
    }
    for (; i >= 0 && Has(i); i += forward ? 1 : -1) {
        const RawRow* row = nullptr;
        try {
            row = &Row(i);
        } catch (const JetError& e) {
            if (e.Number() == err::RecordDeleted) continue;
            throw;
        }
        if (finder_->Matches(*row)) {
            pos_ = i;
            deleted_ = false;
            noMatch_ = false;
            return;
        }
    }
    noMatch_ = true;
}

void RecordsetImpl::Close() {
    finder_.reset();
    Release();
    Leave();
    conn_.reset();
}

} // namespace jet
