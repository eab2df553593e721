// The program's own statements, run on a database made from the template: the rows they give are the
// rows Jet gave.

#include "sample.h"

#include "platform/jet/jet.h"

#include <gtest/gtest.h>

namespace {

// The values of the named fields of every row: fields joined by "|", rows by "; ", Null as "Null".
QString Rows(jet::Recordset rs, const QString& fields) {
    // Takes the set by value and walks it to Eof.
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        // Splits the list on commas and trims only the ends, so a name with inner spaces such as
        // "Nome do Campo" is kept whole.
        for (const QString& f : fields.split(',')) {
            const QVariant v = rs.Value(f.trimmed());
            // Null is written as "Null" so that it differs from an empty text.
            values << (v.isNull() ? QStringLiteral("Null") : v.toString());
        }
        rows << values.join('|');
    }
    return rows.join("; ");
}

// fields is comma-separated. rows is in the format Rows produces, and "" stands for no rows.
struct Statement {
    const char* jet;
    const char* fields;
    const char* rows;
};

using ProgramStatements = sample::SharedDatabase<Statement>;

// Each statement must give the same rows as a snapshot and as a dynaset. A failure prints the Jet
// text and its SQLite translation.
TEST_P(ProgramStatements, GiveJetsRows) {
    const Statement& s = GetParam();
    const QString jetSql = QString::fromUtf8(s.jet);
    for (auto type : {jet::RecordsetType::Snapshot, jet::RecordsetType::Dynaset})
        EXPECT_EQ(Rows(db_->OpenRecordset(jetSql, type), s.fields), QString::fromUtf8(s.rows))
            << s.jet << "\n"
            << jet::TranslateSql(jetSql).toStdString();
}

// Cases: 'não' matches Fulano where 'Nao' matches nothing. & turns a Null Ano into empty text.
// #2/28/2023# is read month first. [[] stands for a literal bracket. A project whose link has no
// relat2 row gives Null for the relat2 columns.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramStatements,
    ::testing::Values(
        Statement{
            "SELECT DISTINCT Tipos.Tipos,Tipos.numero FROM Tipos where macrotipo= 0 order by Tipos.tipos",
            "Tipos,numero", "Livro|1; Periódico (Artigo)|2"},
        Statement{"select distinct estilos.estilo from estilos order by estilo", "Estilo", "O'Brien; Padrão"},
        Statement{"select * from verbetario order by numero", "Numero", "1; 2; 3; 5; 10"},
        Statement{"SELECT Min(ID_Projeto) AS ProjMin, Max(ID_Projeto)AS ProjMax FROM Projetos;",
                  "ProjMin,ProjMax", "1|2"},
        Statement{
            "SELECT DISTINCTROW Tipos.Tipos, TipoXcampo.* FROM Tipos INNER JOIN TipoXcampo ON Tipos.numero = "
            "TipoXcampo.Tipo WHERE (((Tipos.numero)=1)) ORDER BY TipoXcampo.posicao;",
            "Tipos,coluna,Nome do Campo", "Livro|Titulo|Título; Livro|Autores|Autores"},
        Statement{
            "SELECT DISTINCTROW TipoXcampo.* FROM  TipoXcampo  WHERE ((Tipo)=1) and (coluna= 'TITULO') ",
            "formatacao", "Título da obra"},
        Statement{" SELECT * from relat2  WHERE Verbetario.numero=5 ORDER BY Verbetario.Autores;",
                  "Titulo,Tipos", "Ação e reação #1|Periódico Eletrônico (Artigo)"},
        Statement{" SELECT * from relat2 WHERE Verbetario.Autores Like 'e*' ORDER BY Verbetario.Autores;",
                  "Numero", "3"},
        Statement{
            "SELECT * from relat2 WHERE (([Titulo] Like '*ação*')) OR (([verbetario].[Numero] Like '*0*'))",
            "Numero", "2; 5; 10"},
        Statement{"SELECT * FROM relat2 ORDER BY tipos.Tipos, autores, ano;", "Numero", "3; 1; 10; 2; 5"},
        Statement{"SELECT * FROM relat2 ORDER BY verbetario.numero DESC;", "Numero", "10; 5; 3; 2; 1"},
        Statement{
            "SELECT Relat2.* FROM ConsPCres INNER JOIN Relat2 ON ConsPCres.ID = Relat2.ID ORDER BY Autores;",
            "Autores,PCS", "Erico, Paulo|literatura, zoologia; Veríssimo, Érico|literatura, romance"},
        Statement{
            "SELECT DISTINCT Verbetario.ID  FROM Tipos INNER JOIN (Verbetario INNER JOIN Palavras_Chave ON "
            "Verbetario.ID = Palavras_Chave.Verbetario) ON Tipos.numero = Verbetario.tipo WHERE "
            "Palavras_Chave.Verbetario In (SELECT verbetario FROM Palavras_Chave WHERE "
            "Palavras_Chave.Verbetario "
            "In (SELECT verbetario FROM Palavras_Chave WHERE [Palavras-Chave]='literatura') AND "
            "[Palavras-Chave]='ROMANCE')",
            "ID", "1"},
        Statement{"SELECT relat2.* FROM Projetos LEFT JOIN (relat2 RIGHT JOIN ProjXverbet ON relat2.ID = "
                  "ProjXverbet.ID_verbet) ON Projetos.ID_projeto = ProjXverbet.ID_Projeto WHERE "
                  "Projetos.ID_projeto = "
                  "2 ORDER BY Autores",
                  "ID,Titulo", "Null|Null"},
        Statement{"SELECT relat2.* FROM Projetos LEFT JOIN (relat2 RIGHT JOIN ProjXverbet ON relat2.ID = "
                  "ProjXverbet.ID_verbet) ON Projetos.ID_projeto = ProjXverbet.ID_Projeto WHERE "
                  "Projetos.ID_projeto = "
                  "1 ORDER BY Verbetario.Autores",
                  "Numero", "3; 1"},
        Statement{"SELECT Projetos.*, ProjXverbet.ID_verbet FROM Projetos INNER JOIN ProjXverbet ON "
                  "Projetos.ID_projeto = ProjXverbet.ID_Projeto WHERE ProjXverbet.ID_verbet = 3 ORDER BY "
                  "Projetos.jAutores",
                  "jTitulo", "Projeto A"},
        Statement{"SELECT Emprestimo.*, Verbetario.Autores, Verbetario.Ano, Verbetario.Titulo, "
                  "Verbetario.Numero FROM "
                  "Emprestimo LEFT JOIN Verbetario ON Emprestimo.IDref = Verbetario.ID where Devolvido='não' "
                  "order by "
                  "Data1",
                  "Nome,Numero,Data1", "Fulano|1|2024-03-05"},
        Statement{"SELECT * FROM Emprestimo WHERE Devolvido = 'Nao'", "Nome", ""},
        Statement{"SELECT * FROM Emprestimo WHERE Data2 > #2/28/2023# AND Data1 < #12/31/2024#", "Nome",
                  "Fulano"},
        Statement{"SELECT TOP 2 Numero FROM Verbetario ORDER BY Numero DESC;", "Numero", "10; 5"},
        Statement{"SELECT Numero FROM Verbetario WHERE Titulo = \"Zoologia \" & \"brasileira\"", "Numero",
                  "3"},
        Statement{"SELECT Autores & \" (\" & Ano & \")\" AS Rotulo FROM Verbetario WHERE Numero >= 5 + 5",
                  "Rotulo", "AÇÃO, Grupo ()"},
        Statement{"SELECT Numero FROM Verbetario WHERE (Numero > 4) = True ORDER BY Numero", "Numero",
                  "5; 10"},
        Statement{"SELECT * from relat2 WHERE Verbetario.Titulo = 'padrão de CITAÇÃO'", "Numero", "2"},
        Statement{
            "SELECT DISTINCT Verbetario.Ano FROM Verbetario WHERE Verbetario.Autores Like 'silva*' ORDER BY "
            "Verbetario.Ano;",
            "Ano", "2001"},
        Statement{"SELECT * FROM Verbetario WHERE Titulo Like '*[[]especiais]*'", "Numero", "10"},
        Statement{"Select * from Palavras_Chave WHERE Verbetario= 3 ORDER BY [Palavras-Chave]",
                  "Palavras-Chave", "literatura; zoologia"}));

// A Jet text and the exact SQLite text it must translate to.
struct Text {
    const char* jet;
    const char* sqlite;
};

class Translation : public ::testing::TestWithParam<Text> {};

// Compares the whole text, spacing included.
TEST_P(Translation, IsTheSqliteText) {
    EXPECT_EQ(jet::TranslateSql(QString::fromUtf8(GetParam().jet)), QString::fromUtf8(GetParam().sqlite));
}

// Worked translations: "" inside double quotes becomes " in a single-quoted text. & becomes ||
// with each operand in IFNULL, and + binds tighter, so c.d + 1 stays in one operand. #m/d/y#
// becomes an ISO date, and 3:04:05 PM becomes 15:04:05. TOP n becomes LIMIT n on its own SELECT.
// DISTINCTROW becomes DISTINCT. The trailing ; is dropped. True and False become 1 and 0 except as
// the column t.True. The function Left is bracketed while LEFT JOIN is not.
INSTANTIATE_TEST_SUITE_P(
    Table, Translation,
    ::testing::Values(
        Text{"SELECT \"it\"\"s\" FROM t;", "SELECT 'it\"s' FROM t"},
        Text{"SELECT 'it''s' & x FROM t", "SELECT IFNULL('it''s', '') || IFNULL(x, '') FROM t"},
        Text{"WHERE a = Len(b) & c.d + 1 AND e", "WHERE a = IFNULL(Len(b), '') || IFNULL(c.d + 1, '') AND e"},
        Text{"WHERE d = #1/2/1999# OR d = #12/31/1999 3:04:05 PM#",
             "WHERE d = '1999-01-02' OR d = '1999-12-31 15:04:05'"},
        Text{"SELECT DISTINCTROW TOP 5 [a b].* FROM [a b] ORDER BY x;",
             "SELECT DISTINCT [a b].* FROM [a b] ORDER BY x LIMIT 5"},
        Text{"SELECT x FROM t WHERE y IN (SELECT TOP 1 y FROM u) AND z = ?",
             "SELECT x FROM t WHERE y IN (SELECT y FROM u LIMIT 1) AND z = ?"},
        Text{"WHERE f = True AND t.True = False", "WHERE f = 1 AND t.True = 0"},
        Text{"WHERE a AND (b) & c", "WHERE a AND IFNULL((b), '') || IFNULL(c, '')"},
        Text{"SELECT Left(x, 2) FROM t LEFT JOIN u ON 1", "SELECT [Left](x, 2) FROM t LEFT JOIN u ON 1"}));

// A quote left open fails with SyntaxError.
TEST(TranslationErrors, UnterminatedTextIsASyntaxError) {
    try {
        jet::TranslateSql("SELECT 'aberto FROM t");
        FAIL();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.Number(), jet::err::SyntaxError);
    }
}

} // namespace
