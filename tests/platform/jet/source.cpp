// The source database over Jet files (libmdb) and SQLite files: every value of every table of the legacy
// set as the library that wrote the files reads them back, field kinds, and the files it must refuse.

#include "support/fixtures.h"

#include "platform/jet/jet.h"
#include "platform/jet/source.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// The backslash is doubled first, so an escape stays apart from a real backslash: a value holding
// a tab between a and b is written as a\tb, while a value a\b becomes a\\b.
QString Escaped(const QString& s) {
    QString out;
    for (QChar c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// One value as the expected files write it.
QString Written(const QVariant& v, const jet::SourceField& f) {
    // Null is written as \N, so it stays apart from an empty text, which is written as an empty
    // cell.
    if (v.isNull()) return "\\N";
    switch (f.type) {
    case jet::FieldType::Boolean:
        return v.toBool() ? "1" : "0";
    case jet::FieldType::Currency:
        // Currency always has four decimals, so 12.5 is written as 12.5000.
        return QString::number(v.toDouble(), 'f', 4);
    case jet::FieldType::Single:
        // The value is narrowed to float before the shortest form is taken, so a Single read as
        // 0.1f is written as 0.1 and not with the double's extra digits.
        return QString::number(float(v.toDouble()), 'g', QLocale::FloatingPointShortest);
    case jet::FieldType::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case jet::FieldType::Date:
        // Dates are compared to the second; anything finer is not written.
        return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    case jet::FieldType::Binary:
    case jet::FieldType::LongBinary:
        // Binary values are compared only by their size, written for example as <16 bytes>.
        return QString("<%1 bytes>").arg(v.toByteArray().size());
    default:
        return Escaped(v.toString());
    }
}

// The first line is # followed by the field names joined by tabs, then one line per row. Cell i is
// written by the kind of field i, so this relies on Rows giving values in the order of Fields.
QStringList Dump(jet::SourceDatabase& db, const QString& table) {
    const std::vector<jet::SourceField> fields = db.Fields(table);
    QStringList names, lines;
    for (const auto& f : fields)
        names << f.name;
    lines << "#" + names.join('\t');
    auto rows = db.Rows(table);
    QVariantList row;
    while (rows->Next(row)) {
        QStringList cells;
        for (size_t i = 0; i < fields.size(); ++i)
            cells << Written(row[qsizetype(i)], fields[i]);
        lines << cells.join('\t');
    }
    return lines;
}

QStringList Lines(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    // Splitting "a\nb\n" gives a, b and an empty piece; dropping that last piece leaves one line
    // per row, while blank lines in the middle are kept.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

struct Arquivo {
    const char* nome;
    const char* esperado; // folder of expected files
    jet::SourceFormat formato;
};

// Each legacy file, the folder of its expected dumps, and the format Open must report for it.
const Arquivo arquivos[] = {
    {"legacy-15.mdb", "expected/legacy-15.mdb", jet::SourceFormat::Jet4},
    {"legacy-17.mdb", "expected/legacy-17.mdb", jet::SourceFormat::Jet4},
    {"legacy-24.mdb", "expected/legacy-24.mdb", jet::SourceFormat::Jet4},
    {"agenda-legacy.age", "expected/agenda-legacy.age", jet::SourceFormat::Jet4},
    {"generic/testV1997.mdb", "generic/expected/testV1997.mdb", jet::SourceFormat::Jet3},
    {"generic/test2V1997.mdb", "generic/expected/test2V1997.mdb", jet::SourceFormat::Jet3},
    {"generic/test2V2000.mdb", "generic/expected/test2V2000.mdb", jet::SourceFormat::Jet4},
    {"generic/compIndexTestV2000.mdb", "generic/expected/compIndexTestV2000.mdb", jet::SourceFormat::Jet4},
    {"generic/queryTestV2000.mdb", "generic/expected/queryTestV2000.mdb", jet::SourceFormat::Jet4},
};

class JetReading : public ::testing::TestWithParam<Arquivo> {};

// Every table the expected folder holds, value by value: Null apart from "", accents, code-page text of
// Jet 3, whole Memos, dates, deleted rows left out.
TEST_P(JetReading, EveryValueAsWritten) {
    const Arquivo& a = GetParam();
    auto db = jet::SourceDatabase::Open(teste::ArquivoLegado(a.nome));
    EXPECT_EQ(db->Format(), a.formato);
    const QDir esperado(teste::ArquivoLegado(a.esperado));
    QStringList tabelas;
    // Each .tsv file except schema.tsv names one table by its complete base name, so
    // Verbetario.tsv is compared with table Verbetario.
    for (const QString& tsv : esperado.entryList({"*.tsv"}, QDir::Files)) {
        if (tsv == "schema.tsv") continue;
        const QString tabela = QFileInfo(tsv).completeBaseName();
        tabelas << tabela;
        const QStringList lido = Dump(*db, tabela), gravado = Lines(esperado.filePath(tsv));
        // ASSERT stops this file on a size mismatch, so the loop below never indexes past the
        // shorter list.
        ASSERT_EQ(lido.size(), gravado.size()) << a.nome << " " << tabela.toStdString();
        for (int i = 0; i < lido.size(); ++i)
            EXPECT_EQ(lido[i], gravado[i]) << a.nome << " " << tabela.toStdString() << " linha " << i;
    }
    // Both lists are sorted, so order does not matter. Equality means every user table has an
    // expected file and no system table is listed.
    QStringList todas = db->TableNames();
    todas.sort();
    tabelas.sort();
    EXPECT_EQ(todas, tabelas) << "as tabelas do usuário, sem as do sistema";
    // queries.txt is optional, and only its first tab-separated column, the query name, is
    // checked.
    if (QFile::exists(esperado.filePath("queries.txt"))) {
        for (const QString& linha : Lines(esperado.filePath("queries.txt")))
            EXPECT_TRUE(db->QueryNames().contains(linha.section('\t', 0, 0))) << linha.toStdString();
    }
}

// Test names allow only letters, digits and underscores, so legacy-15.mdb becomes legacy_15 and
// generic/testV1997.mdb becomes testV1997.
INSTANTIATE_TEST_SUITE_P(Files, JetReading, ::testing::ValuesIn(arquivos), [](const auto& info) {
    return QFileInfo(info.param.nome).completeBaseName().replace('-', '_').toStdString();
});

// The kind is written as the schema files write it: only Text carries its size, Memo is always
// written with 255, and any other kind becomes ?.
QString Nome(jet::FieldType t, int size) {
    switch (t) {
    case jet::FieldType::Text:
        return QString("Text (%1)").arg(size);
    case jet::FieldType::Memo:
        return "Memo/Hyperlink (255)";
    case jet::FieldType::Long:
        return "Long Integer";
    case jet::FieldType::Integer:
        return "Integer";
    case jet::FieldType::Date:
        return "DateTime";
    default:
        return "?";
    }
}

// Names, kinds, Text sizes and the AutoNumber of every field, as the schema files give them.
TEST(JetFields, KindsAndSizes) {
    for (const char* nome : {"legacy-15.mdb", "legacy-17.mdb", "legacy-24.mdb", "agenda-legacy.age"}) {
        auto db = jet::SourceDatabase::Open(teste::ArquivoLegado(nome));
        QStringList lido;
        for (const QString& tabela : db->TableNames())
            for (const jet::SourceField& f : db->Fields(tabela))
                lido << QStringList{tabela, f.name, Nome(f.type, f.size), f.autoNumber ? "AutoNumber" : ""}
                            .join('\t');
        QStringList gravado;
        // NOT NULL is removed from the expected lines because the read side does not report it.
        for (QString linha : Lines(teste::ArquivoLegado(QString("expected/") + nome + "/schema.tsv")))
            gravado << linha.replace(" NOT NULL", "");
        lido.sort();
        gravado.sort();
        EXPECT_EQ(lido, gravado) << nome;
    }
}

// Returns the JetError's description, or an empty text when f throws none. numero is set only when
// a JetError is caught, and other exceptions pass through.
QString Erro(const std::function<void()>& f, int* numero = nullptr) {
    try {
        f();
    } catch (const jet::JetError& e) {
        if (numero) *numero = e.Number();
        return e.Description();
    }
    return {};
}

void Grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray Conteudo(const QString& caminho) {
    QFile f(caminho);
    // A file that cannot be opened gives empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whatever is wrong with a file, the reader says so naming the file, never crashes and never writes it.
TEST(BadFiles, RefusedWithAClearMessage) {
    teste::PastaTemporaria pasta;
    const QByteArray original = Conteudo(teste::ArquivoLegado("legacy-24.mdb"));
    QByteArray semCatalogo = original;
    // Everything from the third 4096-byte page on is zeroed, while the first two pages are kept as
    // they were.
    std::fill(semCatalogo.begin() + 2 * 4096, semCatalogo.end(), '\0');
    QByteArray versao = original;
    // Only one header byte differs from the valid file; this case expects NotADatabase.
    versao[0x14] = 0x7f;
    // Cut at a whole number of 4096-byte pages, so the file ends on a page boundary; the case
    // below keeps only the first 0x20 bytes.
    QByteArray alinhado = original.left(40 * 4096);
    QByteArray soCabecalho = original.left(0x20);
    struct Caso {
        const char* nome;
        QByteArray bytes;
        int numero;
    };
    const Caso casos[] = {
        {"not-a-database.kwz", Conteudo(teste::ArquivoLegado("not-a-database.kwz")), jet::err::NotADatabase},
        {"truncated-24.kwz", Conteudo(teste::ArquivoLegado("truncated-24.kwz")), jet::err::CannotOpen},
        {"sem-catalogo.kwz", semCatalogo, jet::err::CannotOpen},
        {"versao.kwz", versao, jet::err::NotADatabase},
        {"so-cabecalho.kwz", soCabecalho, jet::err::CannotOpen},
        {"truncado-em-pagina.kwz", alinhado, jet::err::CannotOpen},
        {"vazio.kwz", QByteArray(), jet::err::NotADatabase},
    };
    // Each case is written to its own file. Afterwards its number must match, its message must
    // name the path with native separators, and its bytes must be unchanged.
    for (const Caso& c : casos) {
        const QString caminho = pasta.Caminho(c.nome);
        Grava(caminho, c.bytes);
        int numero = 0;
        // A file that opens must fail while its tables are read.
        const QString erro = Erro(
            [&] {
                // Every row of every table is read, so damage that shows only while reading also
                // raises the error.
                auto db = jet::SourceDatabase::Open(caminho);
                for (const QString& t : db->TableNames()) {
                    auto rows = db->Rows(t);
                    QVariantList row;
                    while (rows->Next(row)) {
                    }
                }
            },
            &numero);
        EXPECT_EQ(numero, c.numero) << c.nome << ": " << erro.toStdString();
        EXPECT_TRUE(erro.contains(QDir::toNativeSeparators(caminho))) << c.nome << ": " << erro.toStdString();
        EXPECT_EQ(Conteudo(caminho), c.bytes) << c.nome;
    }
    // For a file that does not exist, only a non-empty description is required; its number is not
    // checked.
    EXPECT_EQ(Erro([&] { jet::SourceDatabase::Open(pasta.Caminho("nao-existe.kwz")); }).isEmpty(), false);
}

// An SQLite file of the program read as a source: kinds from the declared types, the AutoNumber, Null
// kept apart from "", and a file only read (it never takes the engine's shared connection).
TEST(SqliteSource, ReadsKindsAndNulls) {
    teste::PastaTemporaria pasta;
    const QString caminho = teste::NovoBanco(pasta);
    {
        jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
        bd.Execute(
            "INSERT INTO Verbetario (Numero, Tipo, Titulo, Autores, Resumo) VALUES (7, 2, 'Ação', '', Null)");
    }
    // These bytes are taken before reading, so the last check proves the source wrote nothing.
    const QByteArray antes = Conteudo(caminho);
    auto db = jet::SourceDatabase::Open(caminho);
    EXPECT_EQ(db->Format(), jet::SourceFormat::SQLite);
    // A lowercase name resolves to the table's name as stored.
    EXPECT_EQ(db->TableName("verbetario"), "Verbetario");
    EXPECT_TRUE(db->HasTableOrQuery("RELAT2"));
    const auto campos = db->Fields("Verbetario");
    // ASSERT guards the indexes up to 16 used below.
    ASSERT_EQ(campos.size(), 24u);
    EXPECT_TRUE(campos[0].autoNumber);
    EXPECT_EQ(campos[1].type, jet::FieldType::Long);
    EXPECT_EQ(campos[2].type, jet::FieldType::Integer);
    EXPECT_EQ(campos[3].type, jet::FieldType::Text);
    EXPECT_EQ(campos[3].size, 255);
    EXPECT_EQ(campos[16].type, jet::FieldType::Memo);
    auto rows = db->Rows("Verbetario");
    QVariantList row;
    ASSERT_TRUE(rows->Next(row));
    EXPECT_EQ(row[1].toInt(), 7);
    EXPECT_EQ(row[3].toString(), "Ação");
    // Autores was inserted as '' and must come back as an empty text, not Null, while Resumo was
    // inserted as Null.
    EXPECT_FALSE(row[5].isNull());
    EXPECT_EQ(row[5].toString(), "");
    EXPECT_TRUE(row[16].isNull());
    // The new database's Verbetario holds only the inserted row.
    EXPECT_FALSE(rows->Next(row));
    EXPECT_FALSE(jet::DBEngine::IsOpen(caminho));
    EXPECT_EQ(Conteudo(caminho), antes);
}

} // namespace
