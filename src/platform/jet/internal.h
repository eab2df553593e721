#pragma once
// Pieces shared by the engine's source files: statement handles and the mapping of SQLite failures to
// Jet's numbered errors. Not part of the engine's interface.

#include "platform/jet/jet.h"

// The loadable extension (extension/ptbr.cpp) compiles some of these sources again, calling SQLite
// through the loading program's routines.
#ifdef QJET_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

#include <QByteArray>
#include <QString>

namespace jet::detail {

// The Portuguese text of a Jet error; arg fills the error's one placeholder (a name, a path).
QString Describe(int number, const QString& arg = {});
JetError Error(int number, const QString& arg = {});

// Throws the JetError for a failed SQLite call on db; context names the file for errors about files.
[[noreturn]] void ThrowSqlite(sqlite3* db, int rc, const QString& context = {});
// The JetError a failure of rc on db stands for.
JetError SqliteError(sqlite3* db, int rc, const QString& context = {});

// SQL functions cannot throw: they report a JetError here and fail the statement with its description,
// and ThrowSqlite raises the same JetError again.
void ReportFunctionError(sqlite3_context* ctx, const JetError& e);

// An owned prepared statement.
class Stmt {
public:
    Stmt() = default;
    explicit Stmt(sqlite3_stmt* s) : s_(s) {}
    Stmt(Stmt&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
    Stmt& operator=(Stmt&& o) noexcept {
        if (this != &o) {
            sqlite3_finalize(s_);
            s_ = o.s_;
            o.s_ = nullptr;
        }
        return *this;
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    ~Stmt() { sqlite3_finalize(s_); }

    sqlite3_stmt* get() const { return s_; }
    operator sqlite3_stmt*() const { return s_; }

private:
    sqlite3_stmt* s_ = nullptr;
};

// Prepares sql on db; a failure is a JetError.
Stmt Prepare(sqlite3* db, const QString& sql);
Stmt Prepare(sqlite3* db, const QByteArray& utf8);
// Steps s once; returns true for a row, false at the end; a failure is a JetError.
bool Step(sqlite3_stmt* s);
// Runs a statement without results (a pragma, a savepoint).
void Exec(sqlite3* db, const char* sql);

// A process killed inside a write transaction leaves the file's journal beside it ("hot"), which only a
// connection that may write can roll back: a read-only one refuses the file. Before a file is opened, a
// hot journal is rolled back, as SQLite recovers any file; nothing else is written. Never fails: the open
// that follows reports what is wrong.
void RecoverHotJournal(const QString& path);
// Opens a connection that only reads (flags are added to SQLITE_OPEN_READONLY). A file in WAL mode without
// a WAL beside it is opened immutable: SQLite would otherwise leave an empty WAL and its index beside a
// file that another program keeps in that mode, though nothing was written.
int OpenForReading(const QString& path, int flags, sqlite3** db);

} // namespace jet::detail
