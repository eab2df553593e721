// The public record set and field objects: handles onto the shared implementation.

#include "recordset_impl.h"

namespace jet {

using detail::Error;

// Every public call goes through here, so a handle that was never opened, or whose implementation
// was closed (its connection dropped), throws ObjectClosed rather than being dereferenced.
RecordsetImpl& Recordset::impl() const {
    if (!impl_ || impl_->closed()) throw Error(err::ObjectClosed);
    return *impl_;
}

bool Recordset::Eof() const {
    return impl().Eof();
}
bool Recordset::Bof() const {
    return impl().Bof();
}
void Recordset::MoveFirst() {
    impl().MoveFirst();
}
void Recordset::MoveLast() {
    impl().MoveLast();
}
void Recordset::MoveNext() {
    impl().MoveNext();
}
void Recordset::MovePrevious() {
    impl().MovePrevious();
}
void Recordset::Move(int rows) {
    impl().Move(rows);
}
int Recordset::RecordCount() const {
    return impl().Count();
}
// Gives -1 on a row deleted through this record set, before the first row or past the last, rather
// than throwing.
int Recordset::AbsolutePosition() const {
    return impl().AbsolutePosition();
}
void Recordset::SetAbsolutePosition(int pos) {
    impl().SetAbsolutePosition(pos);
}

int Recordset::FieldCount() const {
    return int(impl().Columns().size());
}

// FieldCount also goes through impl(), so a closed set throws ObjectClosed before the range check.
Field Recordset::Fields(int index) {
    if (index < 0 || index >= FieldCount()) throw Error(err::ItemNotFound, QString::number(index));
    return Field(this, index);
}

// Names match without regard to case, "table.column" is accepted too, and of duplicate names the
// first column wins.
Field Recordset::Fields(const QString& name) {
    const int index = impl().ColumnIndex(name);
    if (index < 0) throw Error(err::ItemNotFound, name);
    return Field(this, index);
}

QVariant Recordset::Value(int index) const {
    return impl().Value(index);
}

QVariant Recordset::Value(const QString& name) const {
    const int index = impl().ColumnIndex(name);
    if (index < 0) throw Error(err::ItemNotFound, name);
    return impl().Value(index);
}

// False means the caller must use Value: while an edit is pending, for a typed date column, or
// when the stored value is not text.
bool Recordset::TextUtf8(int index, QByteArrayView* text) const {
    return impl().TextUtf8(index, text);
}

// Reads a row without moving; a forward-only set allows only its current row and throws
// InvalidOperation for any other.
QVariant Recordset::ValueAt(int position, int index) const {
    return impl().ValueAt(position, index);
}

const std::vector<ColumnInfo>& Recordset::Columns() const {
    return impl().Columns();
}
int Recordset::ColumnIndex(const QString& name) const {
    return impl().ColumnIndex(name);
}

void Recordset::AddNew() {
    impl().AddNew();
}
void Recordset::Edit() {
    impl().Edit();
}
void Recordset::Update() {
    impl().Update();
}
void Recordset::CancelUpdate() {
    impl().CancelUpdate();
}
void Recordset::Delete() {
    impl().Delete();
}
EditMode Recordset::Mode() const {
    return impl().Mode();
}
bool Recordset::Updatable() const {
    return impl().Updatable();
}

QByteArray Recordset::Bookmark() const {
    return impl().Bookmark();
}
void Recordset::SetBookmark(const QByteArray& bm) {
    impl().SetBookmark(bm);
}
QByteArray Recordset::LastModified() const {
    return impl().LastModified();
}

// The criteria are compiled once and reused while the string stays the same; when nothing matches,
// the position is kept and NoMatch turns true.
void Recordset::FindFirst(const QString& c) {
    impl().Find(c, RecordsetImpl::Direction::First);
}
void Recordset::FindNext(const QString& c) {
    impl().Find(c, RecordsetImpl::Direction::Next);
}
void Recordset::FindPrevious(const QString& c) {
    impl().Find(c, RecordsetImpl::Direction::Previous);
}
void Recordset::FindLast(const QString& c) {
    impl().Find(c, RecordsetImpl::Direction::Last);
}
bool Recordset::NoMatch() const {
    return impl().NoMatch();
}

void Recordset::Requery() {
    impl().Requery();
}

// Safe to call twice; afterwards every call but Close and IsOpen throws ObjectClosed.
void Recordset::Close() {
    if (impl_) impl_->Close();
    impl_.reset();
}

bool Recordset::IsOpen() const {
    return impl_ && !impl_->closed();
}
RecordsetType Recordset::Type() const {
    return impl().Type();
}
QString Recordset::Source() const {
    return impl().Source();
}

// index_ was checked when Fields made this Field; each accessor reads the record set again, so a
// closed set throws.
QString Field::Name() const {
    return rs_->Columns()[size_t(index_)].name;
}
FieldType Field::Type() const {
    return rs_->Columns()[size_t(index_)].type;
}
int Field::Size() const {
    return rs_->Columns()[size_t(index_)].size;
}
QVariant Field::Value() const {
    return rs_->Value(index_);
}
// Goes only into the edit buffer, coerced to the column's type; nothing is written until Update.
void Field::SetValue(const QVariant& v) {
    rs_->impl().SetValue(index_, v);
}

} // namespace jet
