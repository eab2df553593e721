// Database files: what opening refuses and how, the one connection per file, compaction.

#include "sample.h"

#include "platform/jet/jet.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <functional>

namespace {

using sample::ErrorOf;

// Returns an empty array when the file cannot be opened; the tests use it for byte snapshots and
// to cut a good file short.
QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates any earlier content; a failed ASSERT here ends only this helper, so the failure is
// reported and the calling test goes on.
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// One way to spoil a file: make gets the target path and the path of a good sample to copy from,
// and error is the code opening must throw.
struct BadFile {
    const char* name;
    std::function<void(const QString& path, const QString& good)> make;
    int error;
};

class RefusedAtOpen : public ::testing::TestWithParam<BadFile> {};

// Besides the error number, a refused open must leave no entry behind, so IsOpen on the same path
// is false afterwards.
TEST_P(RefusedAtOpen, WithItsOwnError) {
    teste::PastaTemporaria dir;
    const QString good = sample::Create(dir);
    const QString path = dir.Caminho(GetParam().name);
    GetParam().make(path, good);
    EXPECT_EQ(ErrorOf([&] { jet::DBEngine::OpenDatabase(path); }), GetParam().error);
    EXPECT_FALSE(jet::DBEngine::IsOpen(path));
}

// Plain text and a zero-byte file are not databases; the first 8192 bytes of a good file, and a
// directory at the path, are refused as files that cannot be opened.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedAtOpen,
    ::testing::Values(
        BadFile{"texto.kwz",
                [](const QString& p, const QString&) { Write(p, "Isto não é um banco de dados.\n"); },
                jet::err::NotADatabase},
        BadFile{"vazio.kwz", [](const QString& p, const QString&) { Write(p, ""); }, jet::err::NotADatabase},
        BadFile{"cortado.kwz",
                [](const QString& p, const QString& good) { Write(p, Contents(good).left(8192)); },
                jet::err::CannotOpen},
        BadFile{"pasta.kwz", [](const QString& p, const QString&) { QDir().mkdir(p); },
                jet::err::CannotOpen}));

// Reaching FAIL means the open returned; the error must name the file, and no file may exist at
// the path afterwards.
TEST(Opening, MissingFileIsNotCreated) {
    teste::PastaTemporaria dir;
    const QString path = dir.Caminho("nenhum.kwz");
    try {
        jet::DBEngine::OpenDatabase(path);
        FAIL();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.Number(), jet::err::FileNotFound);
        EXPECT_TRUE(e.Description().contains("nenhum.kwz"));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Another program holding the file exclusively: refused at open, and a write waits only briefly.
TEST(Opening, LockedFile) {
    teste::PastaTemporaria dir;
    const QString path = sample::Create(dir);
    const QString other = sample::Create(dir, "outro.kwz");
    // Opened before the locks are taken, so the lock on this file makes a write through it fail
    // with Locked, while a fresh open of the other file fails with FileInUse.
    jet::Database open = jet::DBEngine::OpenDatabase(other);
    sqlite3* holder = nullptr;
    sqlite3* holder2 = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_open(QFile::encodeName(other).constData(), &holder2), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder2, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(ErrorOf([&] { jet::DBEngine::OpenDatabase(path); }), jet::err::FileInUse);
    EXPECT_EQ(ErrorOf([&] { open.Execute("DELETE FROM Estilos"); }), jet::err::Locked);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_exec(holder2, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    sqlite3_close(holder2);
    // Once both raw connections roll back and close, the write goes through and removes the three
    // rows of the sample's Estilos.
    EXPECT_EQ(open.Execute("DELETE FROM Estilos"), 3);
    EXPECT_NO_THROW(jet::DBEngine::OpenDatabase(path));
}

TEST(Opening, ReadOnlyFileOpensForReading) {
    teste::PastaTemporaria dir;
    const QString path = sample::Create(dir);
    {
        // The second argument asks for reading only: even a dynaset is then not updatable, and
        // Edit and Execute fail with their own errors.
        jet::Database db = jet::DBEngine::OpenDatabase(path, true);
        EXPECT_EQ(db.OpenRecordset("Verbetario", jet::RecordsetType::Snapshot).RecordCount(), 5);
        auto rs = db.OpenRecordset("Verbetario", jet::RecordsetType::Dynaset);
        EXPECT_FALSE(rs.Updatable());
        EXPECT_EQ(ErrorOf([&] { rs.Edit(); }), jet::err::NotUpdatable);
        EXPECT_EQ(ErrorOf([&] { db.Execute("DELETE FROM Estilos"); }), jet::err::ReadOnlyDatabase);
    }
    // Without the flag, a file the user cannot write still opens and only writes fail; the check
    // below skips when permissions are not enforced.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (QFileInfo(path).isWritable()) GTEST_SKIP() << "running with rights that ignore file permissions";
    jet::Database db = jet::DBEngine::OpenDatabase(path);
    EXPECT_EQ(ErrorOf([&] { db.Execute("DELETE FROM Estilos"); }), jet::err::ReadOnlyDatabase);
}

TEST(Opening, DiskFull) {
    teste::PastaTemporaria dir;
    jet::Database db = jet::DBEngine::OpenDatabase(sample::Create(dir));
    // The connection's page limit stands in for a full disk.
    db.OpenRecordset("PRAGMA max_page_count = 40", jet::RecordsetType::Snapshot);
    // The update writes 400000 characters into every row under the 40-page limit set above, and
    // must come back as DiskFull.
    EXPECT_EQ(ErrorOf([&] { db.Execute("UPDATE Verbetario SET Resumo = ?", {QString(400000, 'x')}); }),
              jet::err::DiskFull);
}

// Every handle on a file shares one connection: a reader in the middle of its rows never locks a writer.
TEST(Opening, OneConnectionPerFile) {
    teste::PastaTemporaria dir;
    const QString path = sample::Create(dir);
    jet::Database first = jet::DBEngine::OpenDatabase(path);
    // The same file under another spelling of its path resolves to the same connection.
    jet::Database second = jet::DBEngine::OpenDatabase(dir.Raiz() + "/./" + QFileInfo(path).fileName());
    auto reading = first.OpenRecordset("SELECT * FROM Verbetario", jet::RecordsetType::ForwardOnly);
    // Runs while reading is still on its first rows; with one connection the update does not wait
    // for the reader, and all five rows change.
    EXPECT_EQ(second.Execute("UPDATE Verbetario SET Ano = '1900'"), 5);
    EXPECT_EQ(first.OpenRecordset("SELECT * FROM Verbetario WHERE Ano = '1900'").RecordCount(), 5);
    EXPECT_TRUE(jet::DBEngine::IsOpen(path));
    // A symbolic link to the file also counts as the file already open.
    QFile::link(path, dir.Caminho("atalho.kwz"));
    EXPECT_TRUE(jet::DBEngine::IsOpen(dir.Caminho("atalho.kwz")));
    reading.Close();
    first.Close();
    // The connection lives until the last handle on it closes.
    EXPECT_TRUE(jet::DBEngine::IsOpen(path));
    second.Close();
    EXPECT_FALSE(jet::DBEngine::IsOpen(path));
}

TEST(Compacting, CopiesTheRowsAndLeavesTheSource) {
    teste::PastaTemporaria dir;
    const QString src = sample::Create(dir);
    {
        jet::Database db = jet::DBEngine::OpenDatabase(src);
        db.Execute("DELETE FROM Verbetario WHERE Numero > 3");
    }
    // Byte snapshot of the source, to prove compaction does not write to it.
    const QByteArray before = Contents(src);
    const QString dst = dir.Caminho("compacto.kwz");
    jet::DBEngine::CompactDatabase(src, dst);
    EXPECT_EQ(Contents(src), before);
    jet::Database copy = jet::DBEngine::OpenDatabase(dst);
    // Three rows remain after the delete; the ordering and the uppercase lookup below need the
    // copy's text index under the same case-insensitive rules.
    EXPECT_EQ(copy.OpenRecordset("SELECT * FROM Verbetario ORDER BY Titulo").RecordCount(), 3);
    EXPECT_EQ(
        copy.OpenRecordset("SELECT * FROM Verbetario WHERE Titulo = 'ZOOLOGIA BRASILEIRA'").RecordCount(), 1);
    EXPECT_EQ(copy.TableNames(), jet::DBEngine::OpenDatabase(src).TableNames());

    // dst now exists, so a second compaction to it is refused instead of overwriting it.
    EXPECT_EQ(ErrorOf([&] { jet::DBEngine::CompactDatabase(src, dst); }), jet::err::DatabaseExists);
    const QString text = dir.Caminho("texto.kwz");
    Write(text, "nada");
    EXPECT_EQ(ErrorOf([&] { jet::DBEngine::CompactDatabase(text, dir.Caminho("novo.kwz")); }),
              jet::err::NotADatabase);
    EXPECT_EQ(
        ErrorOf([&] { jet::DBEngine::CompactDatabase(dir.Caminho("sem.kwz"), dir.Caminho("novo.kwz")); }),
        jet::err::FileNotFound);
    // None of the failed compactions may leave a destination file, hidden ones included.
    EXPECT_EQ(QDir(dir.Raiz()).entryList({"novo*"}, QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
