#pragma once
// One SQLite connection per database file for the whole process: every Database handle and record set
// on the same file (by canonical path) shares it, so windows never lock each other out.

#include "internal.h"
#include "schema.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace jet::detail {

class Connection {
public:
    // The shared connection on path, opened when the process holds none; JetError when the file is
    // missing, is not a database, is damaged or locked.
    static std::shared_ptr<Connection> Open(const QString& path, bool readOnly);
    // A private connection that no one else shares (compaction reads its source through one).
    static std::shared_ptr<Connection> OpenPrivate(const QString& path);
    static bool IsOpen(const QString& path);
    // Runs f on every open shared connection (workspace transactions).
    static void ForEach(const std::function<void(Connection&)>& f);
    // Transaction depth of the workspace; connections opened inside a transaction join it.
    static int& TransactionDepth();

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const { return db_; }
    const QString& path() const { return path_; }
    bool readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

    // The SQLite text of a Jet statement, translated once per text.
    QString Translate(const QString& jetSql);
    Schema& schema() { return schema_; }
    // Translations depend on the schema (views), so both are read again after a change to it.
    void SchemaChanged() {
        schema_.Forget();
        translated_.clear();
    }

    // Bumped by every write through the engine, so cached row values know when to be read again.
    quint64 version() const { return version_; }
    void Changed() { ++version_; }
    // Tells this opening of the file from every other one of the process, earlier ones of the same file too.
    quint64 serial() const { return serial_; }

    [[noreturn]] void Fail(int rc) const { ThrowSqlite(db_, rc, path_); }

private:
    Connection(sqlite3* db, const QString& path, const QString& key);

    sqlite3* db_;
    QString path_;
    QString key_;
    Schema schema_;
    QHash<QString, QString> translated_;
    quint64 version_ = 0;
    quint64 serial_;
};

} // namespace jet::detail
