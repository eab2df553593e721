#include "platform/jet/guards.h"

#include "connection.h"

namespace jet {

using detail::Connection;
using detail::Error;

EditScope::EditScope(Recordset& rs, Start start) : rs_(rs) {
    switch (start) {
    case Edit:
        rs_.Edit();
        break;
    case AddNew:
        rs_.AddNew();
        break;
    case JoinOrEdit:
        owner_ = rs_.Mode() == EditMode::None;
        if (owner_) rs_.Edit();
        break;
    }
}

EditScope::~EditScope() {
    if (!owner_ || committed_) return;
    try {
        if (rs_.IsOpen() && rs_.Mode() != EditMode::None) rs_.CancelUpdate();
    } catch (...) {
    }
}

void EditScope::Commit() {
    if (committed_) throw Error(err::UpdateWithoutEdit);
    if (owner_) rs_.Update();
    committed_ = true;
}

Transaction::Transaction() {
    DBEngine::BeginTrans();
    level_ = Connection::TransactionDepth();
}

// Inner transactions left open within the scope go with it; one ended by hand within it is not ended
// twice, nor an outer one in its place.
Transaction::~Transaction() {
    if (!open_) return;
    try {
        while (Connection::TransactionDepth() >= level_)
            DBEngine::Rollback();
    } catch (...) {
    }
}

void Transaction::Commit() {
    const int depth = Connection::TransactionDepth();
    if (!open_ || depth < level_) throw Error(err::NoTransaction);
    // Committing the innermost one would leave this one open for good, and every later write with it.
    if (depth > level_) throw Error(err::InvalidOperation);
    DBEngine::CommitTrans();
    open_ = false;
}

} // namespace jet
