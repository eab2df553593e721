// Opening database files. A file is taken only when it already is a SQLite database: opening never
// creates one, and the header and a first read are checked at once, so that a text file, a truncated
// copy or a locked file are refused at open with their own errors instead of failing later in a window.

#include "connection.h"

#include "collation.h"

#include "rewriter.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace jet::detail {

namespace {

// Never destroyed: Database handles held in static program state close their connections while the
// program's exit handlers run, in an order no one controls, and must find the registry still there.
QHash<QString, std::weak_ptr<Connection>>& Registry() {
    static auto* open = new QHash<QString, std::weak_ptr<Connection>>;
    return *open;
}

constexpr int BusyTimeoutMs = 200;

unsigned BigEndian(const QByteArray& b, int at, int bytes) {
    unsigned v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Checks the 100-byte header before SQLite sees the file: SQLite takes an empty file for an empty
// database and notices a truncated one only when it reads the missing pages. Returns whether the file
// is in WAL mode.
bool CheckHeader(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw Error(err::CannotOpen, path);
    const QByteArray header = f.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        throw Error(err::NotADatabase, path);
    qint64 pageSize = BigEndian(header, 16, 2);
    if (pageSize == 1) pageSize = 65536;
    const unsigned pages = BigEndian(header, 28, 4);
    const bool countValid = BigEndian(header, 24, 4) == BigEndian(header, 92, 4);
    if (pageSize < 512 || (countValid && pages > 0 && f.size() < pageSize * pages))
        throw Error(err::CannotOpen, path);
    return header[18] == 2 || header[19] == 2;
}

sqlite3* OpenFile(const QString& path, bool readOnly) {
    const QFileInfo info(path);
    if (!info.exists()) throw Error(err::FileNotFound, path);
    if (!info.isFile()) throw Error(err::CannotOpen, path);
    RecoverHotJournal(path);
    const bool wal = CheckHeader(path);
    sqlite3* db = nullptr;
    // The engine is used from one thread (the windows'), so SQLite need not lock around every call.
    int rc = readOnly ? OpenForReading(path, SQLITE_OPEN_NOMUTEX, &db)
                      : sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const JetError e = SqliteError(db, rc, path);
        sqlite3_close_v2(db);
        throw e;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    RegisterFunctions(db);
    // The template's keys between tables hold on every connection.
    sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    // The first read: it fails here for a file that only looks like a database or is locked.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // The file is copied and renamed as one file, so a WAL file beside it must not exist.
    if (rc == SQLITE_OK && wal && sqlite3_db_readonly(db, "main") == 0)
        rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        JetError e = SqliteError(db, rc, path);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) e = Error(err::FileInUse, path);
        sqlite3_close_v2(db);
        throw e;
    }
    try {
        PrepareCollation(db, readOnly);
    } catch (const JetError& e) {
        sqlite3_close_v2(db);
        if (e.Number() == err::Locked) throw Error(err::FileInUse, path);
        throw;
    }
    return db;
}

} // namespace

void RecoverHotJournal(const QString& path) {
    const QFileInfo journal(path + "-journal");
    if (!journal.exists() || journal.size() == 0) return;
    // Only onto an SQLite file: a journal beside a file of another kind is none of its.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.read(16) != QByteArray("SQLite format 3\0", 16)) return;
    f.close();
    sqlite3* db = nullptr;
    // The first read of a connection that may write rolls a hot journal back; SQLite decides whether it
    // is hot (another process in its transaction holds the file locked, and its journal is not).
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(db, BusyTimeoutMs);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
}

int OpenForReading(const QString& path, int flags, sqlite3** db) {
    QByteArray name = QFile::encodeName(path);
    QFile f(path);
    const QByteArray header = f.open(QIODevice::ReadOnly) ? f.read(20) : QByteArray();
    if (header.size() == 20 && (header[18] == 2 || header[19] == 2) && !QFileInfo::exists(path + "-wal")) {
        name = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    return sqlite3_open_v2(name.constData(), db, SQLITE_OPEN_READONLY | flags, nullptr);
}

Connection::Connection(sqlite3* db, const QString& path, const QString& key)
    : db_(db), path_(path), key_(key), schema_(db) {
    static quint64 opened = 0;
    serial_ = ++opened;
}

Connection::~Connection() {
    if (!key_.isEmpty()) Registry().remove(key_);
    sqlite3_close_v2(db_);
}

std::shared_ptr<Connection> Connection::Open(const QString& path, bool readOnly) {
    const QString key = QFileInfo(path).canonicalFilePath();
    if (!key.isEmpty())
        if (auto shared = Registry().value(key).lock()) return shared;
    sqlite3* db = OpenFile(path, readOnly);
    std::shared_ptr<Connection> c(new Connection(db, path, key));
    for (int i = 0; i < TransactionDepth(); ++i)
        Exec(db, "SAVEPOINT jet");
    Registry().insert(key, c);
    return c;
}

std::shared_ptr<Connection> Connection::OpenPrivate(const QString& path) {
    return std::shared_ptr<Connection>(new Connection(OpenFile(path, true), path, {}));
}

QString Connection::Translate(const QString& jetSql) {
    auto it = translated_.constFind(jetSql);
    if (it == translated_.constEnd()) it = translated_.insert(jetSql, TranslateStatement(jetSql, &schema_));
    return *it;
}

bool Connection::IsOpen(const QString& path) {
    const QString key = QFileInfo(path).canonicalFilePath();
    return !key.isEmpty() && !Registry().value(key).expired();
}

void Connection::ForEach(const std::function<void(Connection&)>& f) {
    const auto all = Registry().values();
    for (const auto& weak : all)
        if (auto c = weak.lock()) f(*c);
}

int& Connection::TransactionDepth() {
    static int depth = 0;
    return depth;
}

} // namespace jet::detail
