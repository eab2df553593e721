// The engine object: opening and compacting files and the workspace's transactions, which span every
// open database as Jet's workspace does.

#include "connection.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace jet {

using detail::Connection;

Database DBEngine::OpenDatabase(const QString& path, bool readOnly) {
    return Database(Connection::Open(path, readOnly), path);
}

// The copy is written beside dst under a temporary name and renamed only when complete, so a failure
// (a full disk) never leaves half a database at dst; the source is only read.
void DBEngine::CompactDatabase(const QString& src, const QString& dst) {
    if (QFileInfo::exists(dst)) throw detail::Error(err::DatabaseExists, dst);
    const auto source = Connection::OpenPrivate(src);
    const QFileInfo target(dst);
    QTemporaryFile tmp(target.absoluteDir().filePath(target.fileName() + ".XXXXXX"));
    if (!tmp.open()) throw detail::Error(err::CannotOpen, dst);
    tmp.close();
    detail::Stmt vacuum = detail::Prepare(source->db(), QStringLiteral("VACUUM INTO ?"));
    const QByteArray name = QFile::encodeName(tmp.fileName());
    sqlite3_bind_text(vacuum, 1, name.constData(), int(name.size()), SQLITE_STATIC);
    detail::Step(vacuum);
    // The copy takes the source's place at close, so it takes its permissions too (set once it is written:
    // a read-only source would otherwise give a copy that cannot be written into).
    // (Qt's permission flags would mix in what the running user may do.)
    std::error_code ec;
    const auto mode = std::filesystem::status(QFile::encodeName(src).toStdString(), ec).permissions();
    if (!ec) std::filesystem::permissions(QFile::encodeName(tmp.fileName()).toStdString(), mode, ec);
    if (ec) throw detail::Error(err::CannotOpen, dst);
    if (QFileInfo::exists(dst)) throw detail::Error(err::DatabaseExists, dst);
    if (!tmp.rename(dst)) throw detail::Error(err::CannotOpen, dst);
    tmp.setAutoRemove(false);
}

void DBEngine::BeginTrans() {
    Connection::ForEach([](Connection& c) { detail::Exec(c.db(), "SAVEPOINT jet"); });
    ++Connection::TransactionDepth();
}

void DBEngine::CommitTrans() {
    if (Connection::TransactionDepth() == 0) throw detail::Error(err::NoTransaction);
    Connection::ForEach([](Connection& c) { detail::Exec(c.db(), "RELEASE jet"); });
    --Connection::TransactionDepth();
}

void DBEngine::Rollback() {
    if (Connection::TransactionDepth() == 0) throw detail::Error(err::NoTransaction);
    Connection::ForEach([](Connection& c) {
        detail::Exec(c.db(), "ROLLBACK TO jet");
        detail::Exec(c.db(), "RELEASE jet");
        c.Changed();
    });
    --Connection::TransactionDepth();
}

bool DBEngine::IsOpen(const QString& path) {
    return Connection::IsOpen(path);
}

namespace {
struct Settings {
    QString systemDb;
    int defaultType = 2; // the workspace type the engine defaults to
};
Settings& TheSettings() {
    static Settings s;
    return s;
}
} // namespace

void DBEngine::SetSystemDB(const QString& file) {
    TheSettings().systemDb = file;
}
QString DBEngine::SystemDB() {
    return TheSettings().systemDb;
}
void DBEngine::SetDefaultType(int type) {
    TheSettings().defaultType = type;
}
int DBEngine::DefaultType() {
    return TheSettings().defaultType;
}

QString Quoted(const QString& text) {
    return "'" + QString(text).replace("'", "''") + "'";
}

} // namespace jet
