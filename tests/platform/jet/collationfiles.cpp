// Files and the collation: files of earlier builds (text declared NOCASE) converted at open, indexes
// rebuilt when the rules' version differs, and the loadable extension that gives the sqlite3 shell the
// same rules, while a tool without it reads but cannot write a text index.

#include "sample.h"

#include "platform/jet/jet.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sqlite3.h>

#include <string>

namespace {

int JetCompare(void*, int an, const void* a, int bn, const void* b) {
    return jet::CompareText(QString::fromUtf8(static_cast<const char*>(a), an),
                            QString::fromUtf8(static_cast<const char*>(b), bn));
}
int Reversed(void* p, int an, const void* a, int bn, const void* b) {
    return -JetCompare(p, an, a, bn, b);
}

// A raw connection, as another tool opens the file.
class Raw {
public:
    explicit Raw(const QString& path) {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
    }
    ~Raw() { sqlite3_close(db_); }
    sqlite3* db() const { return db_; }
    // The first column of the first row, or "erro: " and SQLite's message.
    std::string Value(const std::string& sql) const {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            return "erro: " + std::string(sqlite3_errmsg(db_));
        const int rc = sqlite3_step(s);
        std::string v;
        if (rc == SQLITE_ROW && sqlite3_column_text(s, 0))
            v = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            v = "erro: " + std::string(sqlite3_errmsg(db_));
        sqlite3_finalize(s);
        return v;
    }
    void Run(const std::string& sql) const {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
    }

private:
    sqlite3* db_ = nullptr;
};

const char* const Titles = "INSERT INTO Verbetario (Numero, Tipo, Titulo) VALUES (1, 1, 'árvore'), "
                           "(2, 1, 'Ação'), (3, 1, 'Zebra'), (4, 1, 'abacaxi'), (5, 1, 'Érico'), "
                           "(6, 1, 'estudos'), (7, 1, '#1 em vendas'), (8, 1, 'Óculos')";

// A file as earlier builds made it: the template's text declared NOCASE, its indexes ordered by the
// engine's comparison under that name, no version recorded.
QString LegacyFile(const teste::PastaTemporaria& dir) {
    QFile source(teste::PastaFontes() + "data/clean.sql");
    EXPECT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray sql = source.readAll().replace("COLLATE PTBR", "COLLATE NOCASE");
    const QString path = dir.Caminho("antigo.kwz");
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, JetCompare, nullptr);
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, Titles, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    return path;
}

int Count(jet::Database& db, const QString& where) {
    return db.OpenRecordset("SELECT * FROM Verbetario WHERE " + where, jet::RecordsetType::Snapshot)
        .RecordCount();
}

QStringList TitlesInOrder(jet::Database& db) {
    QStringList titles;
    auto rs = db.OpenRecordset("SELECT Titulo FROM Verbetario ORDER BY Titulo", jet::RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext())
        titles << rs.Value(0).toString();
    return titles;
}

// What the program finds in a file: lookups through the title index, and its order.
void FindsAsTheProgram(jet::Database& db) {
    EXPECT_EQ(Count(db, "Titulo = 'ÁRVORE'"), 1);
    EXPECT_EQ(Count(db, "Titulo = 'arvore'"), 0) << "accents count";
    EXPECT_EQ(Count(db, "Titulo = 'óculos'"), 1);
    EXPECT_EQ(Count(db, "Titulo >= 'e' AND Titulo < 'f'"), 2);
    EXPECT_EQ(TitlesInOrder(db),
              QString::fromUtf8("#1 em vendas,abacaxi,Ação,árvore,Érico,estudos,Óculos,Zebra").split(','));
}

TEST(CollationFiles, FileOfAnEarlierBuildIsConvertedAtOpen) {
    teste::PastaTemporaria dir;
    const QString path = LegacyFile(dir);
    {
        jet::Database db = jet::DBEngine::OpenDatabase(path);
        FindsAsTheProgram(db);
        db.Execute("UPDATE Verbetario SET Titulo = 'Árvores do Brasil' WHERE Numero = 1");
        EXPECT_EQ(Count(db, "Titulo = 'ÁRVORES DO BRASIL'"), 1);
    }
    Raw tool(path);
    EXPECT_EQ(tool.Value("SELECT count(*) FROM sqlite_master WHERE instr(sql, 'NOCASE') > 0"), "0");
    EXPECT_EQ(tool.Value("PRAGMA user_version"), std::to_string(jet::CollationVersion()));
    EXPECT_EQ(tool.Value("PRAGMA integrity_check"), "erro: no such collation sequence: PTBR");
    jet::RegisterFunctions(tool.db());
    EXPECT_EQ(tool.Value("PRAGMA integrity_check"), "ok");
}

// A file that cannot be written is read with the rules its indexes were built with, and left as it is.
TEST(CollationFiles, FileOfAnEarlierBuildOpenedForReading) {
    teste::PastaTemporaria dir;
    const QString path = LegacyFile(dir);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        jet::Database db = jet::DBEngine::OpenDatabase(path, true);
        FindsAsTheProgram(db);
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// Indexes built under other rules (as after an upgrade of ICU) are rebuilt before the first search.
TEST(CollationFiles, IndexesRebuiltWhenTheRulesChanged) {
    teste::PastaTemporaria dir;
    const QString path = teste::NovoBanco(dir);
    {
        Raw other(path);
        sqlite3_create_collation_v2(other.db(), jet::CollationName, SQLITE_UTF8, nullptr, Reversed, nullptr);
        other.Run(Titles);
        other.Run("PRAGMA user_version = " + std::to_string(jet::CollationVersion() ^ 1));
        jet::RegisterFunctions(other.db());
        EXPECT_NE(other.Value("PRAGMA integrity_check"), "ok") << "the fixture's index is out of order";
    }
    {
        jet::Database db = jet::DBEngine::OpenDatabase(path);
        FindsAsTheProgram(db);
    }
    Raw tool(path);
    jet::RegisterFunctions(tool.db());
    EXPECT_EQ(tool.Value("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(tool.Value("PRAGMA user_version"), std::to_string(jet::CollationVersion()));
}

// Without the extension a tool reads every row and refuses to write a text index; with it, it checks and
// writes the file as the program does, and the program finds what it wrote.
TEST(CollationFiles, ExtensionGivesToolsTheProgramsRules) {
    teste::PastaTemporaria dir;
    const QString path = sample::Create(dir);
    const std::string update = "UPDATE Verbetario SET Titulo = 'Órfãos do Eldorado' WHERE Numero = 3";
    {
        Raw tool(path);
        EXPECT_EQ(tool.Value("SELECT Titulo FROM Verbetario WHERE Numero = 3"), "Zoologia brasileira");
        EXPECT_EQ(tool.Value(update), "erro: no such collation sequence: PTBR");
        EXPECT_EQ(tool.Value("PRAGMA integrity_check"), "erro: no such collation sequence: PTBR");

        sqlite3_enable_load_extension(tool.db(), 1);
        char* error = nullptr;
        const QByteArray extension = QFile::encodeName(teste::PastaPrograma() + "ptbr");
        ASSERT_EQ(sqlite3_load_extension(tool.db(), extension.constData(), nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        EXPECT_EQ(tool.Value("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(tool.Value(update), "");
        EXPECT_EQ(tool.Value("SELECT count(*) FROM Verbetario WHERE Titulo = 'ÓRFÃOS DO ELDORADO'"), "1");
        EXPECT_EQ(tool.Value("SELECT count(*) FROM Verbetario WHERE Titulo LIKE '*eldorado'"), "1");
        EXPECT_EQ(tool.Value("PRAGMA integrity_check"), "ok");
    }
    jet::Database db = jet::DBEngine::OpenDatabase(path);
    EXPECT_EQ(Count(db, "Titulo = 'órfãos do eldorado'"), 1);
    EXPECT_EQ(Count(db, "Titulo Like '*ELDORADO*'"), 1);
}

} // namespace
