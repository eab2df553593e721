// The editor's record rules over a real database made from the template: numbering, the unique-number
// test, removing a reference with what hangs on it, the font pass, keywords and the loan state.

#include "platform/jet/jet.h"
#include "records/Numeracao.h"
#include "records/PalavrasChave.h"
#include "records/RegrasFicha.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

// Each test gets a fresh database made from the template in its own temporary folder, with helpers
// that insert a reference and count or list rows.
class RegrasNoBanco : public ::testing::Test {
protected:
    void SetUp() override { bd = jet::DBEngine::OpenDatabase(teste::NovoBanco(pasta)); }
    // Inserts a reference with that number and type and returns its ID, found again by number, so
    // numbers must be unique within a test.
    qint32 insere(qint32 numero, int tipo = 1) {
        bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo) VALUES (?, ?, 'T')", {numero, tipo});
        jet::Recordset rs = bd.OpenRecordset("SELECT ID FROM Verbetario WHERE Numero = ?",
                                             jet::RecordsetType::Snapshot, {numero});
        return rs.Value(0).toInt();
    }
    // Counts the rows of a snapshot of the query, with p bound to its ? placeholders.
    int conta(const QString& sql, const QVariantList& p = {}) {
        jet::Recordset rs = bd.OpenRecordset(sql, jet::RecordsetType::Snapshot, p);
        return rs.RecordCount();
    }
    QStringList palavras(qint32 ref) {
        QStringList l;
        jet::Recordset rs = bd.OpenRecordset(SqlPalavrasDaFicha(ref), jet::RecordsetType::Snapshot);
        for (; !rs.Eof(); rs.MoveNext())
            l << rs.Value("Palavras-Chave").toString();
        return l;
    }

    // Declared before bd, so bd is destroyed before the folder is.
    teste::PastaTemporaria pasta;
    jet::Database bd;
};

TEST_F(RegrasNoBanco, NumeraAPartirDoMaiorDaTabelaInteira) {
    // An empty table has 0 as its largest number, so the first number given is 1.
    EXPECT_EQ(MaiorNumeroDaTabela(bd), 0);
    EXPECT_EQ(ProximoNumero(bd), 1) << "o primeiro de um banco vazio";
    insere(3);
    insere(57, 5); // numbers missing below do not matter, nor the type
    EXPECT_EQ(ProximoNumero(bd), 58);
    // 32767 is the largest 16-bit number; the next one must still be given.
    insere(32767);
    EXPECT_EQ(ProximoNumero(bd), 32768) << "números de 32 bits";
    // With 2147483647, the largest qint32, in use, no next number fits, and ProximoNumero must
    // throw rather than wrap.
    insere(2147483647);
    EXPECT_THROW(ProximoNumero(bd), jet::JetError) << "sem número livre, nada de estouro silencioso";
}

TEST_F(RegrasNoBanco, AcrescentaNumeradoETipado) {
    insere(10, 2);
    jet::Recordset rs = bd.OpenRecordset(SqlFichasDoTipo(1));
    // Number 11 comes from 10, the largest in the whole table, though that row is of type 2 and
    // the recordset was opened for type 1.
    const FichaNova nova = AcrescentaFicha(bd, rs, 1);
    EXPECT_EQ(nova.numero, 11);
    EXPECT_EQ(rs.Value("ID").toInt(), nova.id) << "a nova ficha é o registro atual";
    EXPECT_EQ(rs.Value("Tipo").toInt(), 1);
    EXPECT_EQ(conta("SELECT * FROM Verbetario WHERE Numero = 11 AND Tipo = 1"), 1);
}

TEST_F(RegrasNoBanco, NumeroEmUsoPorOutraReferencia) {
    const qint32 a = insere(1);
    const qint32 b = insere(2);
    // Number 2 belongs to b, so it is in use when the reference being checked is a.
    EXPECT_TRUE(NumeroEmUso(bd, 2, a));
    EXPECT_FALSE(NumeroEmUso(bd, 2, b)) << "o próprio número não conta";
    EXPECT_FALSE(NumeroEmUso(bd, 3, a));
}

TEST_F(RegrasNoBanco, ExcluirComEdicaoPendenteExcluiELevaPalavrasEVinculos) {
    const qint32 id = insere(1);
    insere(2);
    bd.Execute("INSERT INTO Palavras_Chave (Verbetario, [Palavras-Chave]) VALUES (?, 'ética')", {id});
    bd.Execute("INSERT INTO Projetos (ID_projeto, jTitulo) VALUES (1, 'P')");
    bd.Execute("INSERT INTO ProjXverbet (ID_Projeto, ID_verbet) VALUES (1, ?)", {id});
    // Ordered by Numero, so the current record is number 1, the one with the keyword and the
    // project link.
    jet::Recordset rs = bd.OpenRecordset("SELECT * FROM Verbetario ORDER BY Numero");
    rs.Edit();
    rs.Fields("Titulo").SetValue("editado");
    EXPECT_TRUE(ExcluiFichaAtual(rs)) << "a edição é cancelada e o registro guardado é excluído";
    EXPECT_EQ(conta("SELECT * FROM Verbetario"), 1);
    EXPECT_EQ(conta("SELECT * FROM Palavras_Chave"), 0);
    EXPECT_EQ(conta("SELECT * FROM ProjXverbet"), 0);
    EXPECT_EQ(conta("SELECT * FROM Projetos"), 1) << "o projeto fica";

    rs.MoveFirst();
    rs.AddNew();
    // The AddNew is pending on this recordset; ExcluiFichaAtual must only cancel it, leaving the
    // count at 1.
    EXPECT_FALSE(ExcluiFichaAtual(rs)) << "uma inclusão pendente só é cancelada";
    EXPECT_EQ(conta("SELECT * FROM Verbetario"), 1);
}

TEST_F(RegrasNoBanco, FonteReescritaSoQuandoMuda) {
    insere(1);
    bd.Execute(
        "UPDATE Verbetario SET TituloRTF = ?, Resumo = ?",
        {QString(R"({\rtf1{\fonttbl{\f0 MS SANS SERIF;}}\f0 MS Sans Serif\par })"), QString("simples")});
    jet::Recordset rs = bd.OpenRecordset("SELECT * FROM Verbetario");
    EXPECT_TRUE(NormalizaFontesDaFicha(rs));
    // Only the name in the font table changes; the same words in the body text stay, and Resumo,
    // which has no font table, is left as it was.
    EXPECT_EQ(rs.Value("TituloRTF").toString(), R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 MS Sans Serif\par })");
    EXPECT_TRUE(rs.Value("NormPers").isNull()) << "Null fica Null";
    EXPECT_EQ(rs.Value("Resumo").toString(), "simples");
    EXPECT_FALSE(NormalizaFontesDaFicha(rs)) << "nada mais a mudar, nada gravado";
}

TEST_F(RegrasNoBanco, PalavrasChaveLiteraisSemDistinguirCaixa) {
    const qint32 ref = insere(1);
    const qint32 outra = insere(2);
    EXPECT_TRUE(VinculaPalavraChave(bd, ref, "ética"));
    EXPECT_FALSE(VinculaPalavraChave(bd, ref, "ÉTICA")) << "a mesma palavra em outras maiúsculas";
    EXPECT_TRUE(VinculaPalavraChave(bd, ref, "etica")) << "acentos distinguem";
    EXPECT_TRUE(VinculaPalavraChave(bd, ref, "O'Brien"));
    EXPECT_TRUE(VinculaPalavraChave(bd, ref, "a*")) << "o asterisco não é padrão";
    EXPECT_TRUE(VinculaPalavraChave(bd, ref, "alfa"));
    EXPECT_TRUE(VinculaPalavraChave(bd, ref, "a*b?[c]"));
    EXPECT_FALSE(VinculaPalavraChave(bd, ref, ""));
    EXPECT_TRUE(VinculaPalavraChave(bd, outra, "ética")) << "cada referência tem as suas";
    EXPECT_EQ(palavras(ref), QStringList({"a*", "a*b?[c]", "alfa", "etica", "ética", "O'Brien"}));

    // Unlinking deletes exactly the row the list item stands for.
    jet::Recordset rs = bd.OpenRecordset(SqlPalavrasDaFicha(ref));
    // The doubled quote is how the apostrophe of O'Brien is written inside the criterion.
    rs.FindFirst("[Palavras-Chave] = 'O''Brien'");
    ASSERT_FALSE(rs.NoMatch());
    const QByteArray item = rs.Bookmark();
    // Moving away from the found row shows that the deletion follows the bookmark, not the current
    // record.
    rs.MoveFirst();
    EXPECT_FALSE(DesvinculaPalavraChave(rs, {})) << "nada selecionado, nada excluído";
    EXPECT_TRUE(DesvinculaPalavraChave(rs, item));
    EXPECT_EQ(palavras(ref), QStringList({"a*", "a*b?[c]", "alfa", "etica", "ética"}));
    // The other reference's link with the same word is untouched.
    EXPECT_EQ(palavras(outra), QStringList({"ética"}));
}

TEST_F(RegrasNoBanco, EmprestimoEmAbertoMaisRecente) {
    const qint32 ref = insere(1);
    EXPECT_FALSE(LeEmprestimo(bd, ref).emprestado);
    // Every loan goes to the same reference with IDag 1; Devolvido holds "Sim" or "Não".
    const auto empresta = [&](const char* nome, QDate data, const char* devolvido) {
        bd.Execute("INSERT INTO Emprestimo (IDref, IDag, Data1, Devolvido, Nome) VALUES (?, 1, ?, ?, ?)",
                   {ref, data, QString::fromUtf8(devolvido), QString::fromUtf8(nome)});
    };
    empresta("Ana", QDate(2020, 1, 5), "Não");
    empresta("Bruno", QDate(2021, 3, 1), "Não");
    empresta("Carla", QDate(2022, 1, 1), "Sim");
    // Carla's loan is the latest but returned, and Ana's is open but older, so the most recent
    // open one is Bruno's.
    const EstadoEmprestimo e = LeEmprestimo(bd, ref);
    EXPECT_TRUE(e.emprestado);
    EXPECT_EQ(e.nome, "Bruno");
}

} // namespace
