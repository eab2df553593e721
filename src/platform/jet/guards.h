#pragma once
// Scoped edits and transactions: what is not committed is undone when the scope is left, so an error on
// the way out (an engine error, a handler's exception) leaves the row or the files as they were, without a
// catch written for it in every caller. A guard's destructor never throws: the error that unwinds it is the
// one the caller hears of, whatever the cancel or the rollback raises.

#include "platform/jet/jet.h"

namespace jet {

// An edit of a record set's row: Edit of the current row or AddNew, written by Commit (Update). Left
// without a commit, the edit still pending is cancelled.
class EditScope {
public:
    enum Start {
        Edit,
        AddNew,
        // Takes part in the edit or addition already pending on the record set, whose owner writes or
        // cancels it (Commit and the destructor leave it alone); with none pending, starts an Edit.
        JoinOrEdit,
    };

    explicit EditScope(Recordset& rs, Start start = Edit);
    ~EditScope();
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

    // Writes the row. When Update fails the edit stays pending, and the destructor cancels it. A second
    // Commit is a JetError UpdateWithoutEdit and writes nothing.
    void Commit();

private:
    Recordset rs_;
    bool owner_ = true;
    bool committed_ = false;
};

// A workspace transaction (DBEngine::BeginTrans), committed by Commit and rolled back when left without
// one. Transactions nest: an inner one left uncommitted undoes only its own work, an outer one left
// uncommitted undoes the inner ones committed within it too. A second Commit is a JetError NoTransaction
// and never commits an outer transaction in its place; a Commit while a transaction begun within it is
// still open is a JetError InvalidOperation, and leaving the scope rolls both back.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    int level_;
    bool open_ = true;
};

} // namespace jet
