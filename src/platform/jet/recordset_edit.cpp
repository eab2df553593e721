// Editing a keyset: Update writes only the fields that changed, by the row's identity; a view is written
// through its own INSTEAD OF triggers. An appended row goes to the end of the keyset and becomes the
// last-modified row, which is how the program finds its new AutoNumber.

#include "recordset_keyset.h"
#include "tokenizer.h"

namespace jet::detail {

void KeysetRecordset::AddNew() {
    // A view's INSTEAD OF INSERT trigger would hide the new row's identity, so views take no appends.
    if (!Updatable() || plan_.view) throw Error(err::NotUpdatable);
    Leave();
    mode_ = EditMode::Add;
}

void KeysetRecordset::Edit() {
    if (!Updatable()) throw Error(err::NotUpdatable);
    Row(Current());
    Leave();
    mode_ = EditMode::InProgress;
}

void KeysetRecordset::Update() {
    switch (mode_) {
    case EditMode::None:
        throw Error(err::UpdateWithoutEdit);
    case EditMode::Add:
        Insert();
        break;
    case EditMode::InProgress:
        Change(keys_[size_t(Current())]);
        break;
    }
    Leave();
}

void KeysetRecordset::Insert() {
    QStringList names, marks;
    for (const auto& [col, value] : changed_) {
        names << Bracketed(meta_[col].target);
        marks << "?";
    }
    const QString target = Bracketed(plan_.base);
    const QString sql =
        names.isEmpty()
            ? "INSERT INTO " + target + " DEFAULT VALUES"
            : QString("INSERT INTO %1 (%2) VALUES (%3)").arg(target, names.join(", "), marks.join(", "));
    Stmt s = Prepare(conn_->db(), sql);
    int i = 0;
    for (const auto& [col, value] : changed_)
        BindValue(s, ++i, value);
    Step(s);
    const qint64 key = sqlite3_last_insert_rowid(conn_->db());
    conn_->Changed();
    Append(key);
    lastModified_ = key;
}

void KeysetRecordset::Change(qint64 key) {
    if (!changed_.empty()) {
        QStringList sets;
        for (const auto& [col, value] : changed_)
            sets << Bracketed(meta_[col].target) + " = ?";
        Stmt s = Prepare(conn_->db(), QString("UPDATE %1 SET %2 WHERE %3 = ?")
                                          .arg(Bracketed(plan_.base), sets.join(", "), plan_.keyColumn));
        int i = 0;
        for (const auto& [col, value] : changed_)
            BindValue(s, ++i, value);
        sqlite3_bind_int64(s, ++i, key);
        Step(s);
        conn_->Changed();
        // A view's trigger does the writing, and SQLite counts no changes for the view itself.
        if (!plan_.view && sqlite3_changes(conn_->db()) == 0) throw Error(err::RecordDeleted);
    }
    lastModified_ = key;
}

void KeysetRecordset::Delete() {
    if (!Updatable()) throw Error(err::NotUpdatable);
    const int index = Current();
    Leave();
    const qint64 key = keys_[size_t(index)];
    Stmt s = Prepare(conn_->db(),
                     QString("DELETE FROM %1 WHERE %2 = ?").arg(Bracketed(plan_.base), plan_.keyColumn));
    sqlite3_bind_int64(s, 1, key);
    Step(s);
    conn_->Changed();
    const bool gone = !plan_.view && sqlite3_changes(conn_->db()) == 0;
    keys_.erase(keys_.begin() + index);
    indexValid_ = false;
    cache_.erase(key);
    deleted_ = true;
    if (gone) throw Error(err::RecordDeleted);
}

} // namespace jet::detail
