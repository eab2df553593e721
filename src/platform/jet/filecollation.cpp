// A file's text indexes are ordered by the collation that built them. Two things can leave them out of
// step with the comparison the program makes now: a file of an earlier build, whose text columns were
// declared NOCASE (the engine then overrode SQLite's NOCASE, which other tools do not), and a change of
// ICU's rules by a system upgrade. Both are put right when a file is opened for writing, before any
// statement uses an index: the declarations take the collation's own name and the indexes on it are
// rebuilt, in one transaction, and the file records the version of the rules it now follows.

#include "collation.h"
#include "internal.h"

#include <QByteArray>

namespace jet::detail {

namespace {

constexpr char LegacyDeclaration[] = "COLLATE NOCASE";

qint64 Number(sqlite3* db, const char* sql) {
    Stmt s = Prepare(db, QByteArray(sql));
    return Step(s) ? sqlite3_column_int64(s, 0) : 0;
}

bool DeclaredNoCase(sqlite3* db) {
    Stmt s = Prepare(db, QByteArray("SELECT count(*) FROM sqlite_master WHERE instr(sql, ?) > 0"));
    sqlite3_bind_text(s, 1, LegacyDeclaration, -1, SQLITE_STATIC);
    return Step(s) && sqlite3_column_int(s, 0) > 0;
}

void Convert(sqlite3* db, bool legacy) {
    Exec(db, "BEGIN IMMEDIATE");
    try {
        if (legacy) {
            // SQLite's documented way to change a declaration that does not touch stored rows: the new
            // schema text, a new schema cookie, and the indexes rebuilt below.
            const qint64 cookie = Number(db, "PRAGMA schema_version");
            Exec(db, "PRAGMA writable_schema = ON");
            const QByteArray rename = "UPDATE sqlite_master SET sql = replace(sql, '" +
                                      QByteArray(LegacyDeclaration) + "', 'COLLATE " +
                                      QByteArray(CollationName) + "') WHERE instr(sql, '" +
                                      QByteArray(LegacyDeclaration) + "') > 0";
            Exec(db, rename.constData());
            Exec(db, QByteArray("PRAGMA schema_version = " + QByteArray::number(cookie + 1)).constData());
            Exec(db, "PRAGMA writable_schema = OFF");
        }
        Exec(db, QByteArray("REINDEX " + QByteArray(CollationName)).constData());
        Exec(db, QByteArray("PRAGMA user_version = " + QByteArray::number(CollationVersion())).constData());
        Exec(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace

void PrepareCollation(sqlite3* db, bool readOnly) {
    const bool legacy = DeclaredNoCase(db);
    const bool current = Number(db, "PRAGMA user_version") == CollationVersion();
    if (!legacy && current) return;
    if (!readOnly && sqlite3_db_readonly(db, "main") == 0) {
        try {
            Convert(db, legacy);
            return;
        } catch (const JetError& e) {
            // Another program holds the file: opening it now would use indexes in another order.
            if (e.Number() == err::FileInUse || e.Number() == err::Locked) throw;
            // A file that cannot be written (a read-only folder) is read as it is.
        }
    }
    if (legacy) RegisterLegacyNoCase(db);
}

} // namespace jet::detail
