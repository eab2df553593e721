// The projects' rules on a real template database: numbering, the project's list and the linking window's
// candidates, the editor's picker, the links' keys and cascades, and the number box's reading.

#include "acervo.h"

#include "common/Global.h"
#include "platform/jet/jet.h"
#include "records/VinculosProjeto.h"
#include "search/OrdenaPelaColuna.h"
#include "search/Projetos.h"

namespace {

// Unlike the window tests' helper, projeto here leaves G().ProjMax alone. It also takes QVariant
// values so that a title, authors or date can be stored as Null.
class Projetos : public teste::AcervoDeBusca {
protected:
    jet::Database& bd() { return G().BdPrincipal; }
    void projeto(int numero, const QVariant& titulo = "Projeto", const QVariant& autores = "AUTOR.",
                 const QVariant& data = "2001") {
        bd().Execute("INSERT INTO Projetos (ID_projeto, jTitulo, jAutores, jData) VALUES (?, ?, ?, ?)",
                     {numero, titulo, autores, data});
    }
    // Reads the first column of the first row; it is used with Count(*), which always returns one
    // row.
    int conta(const QString& sql, const QVariantList& p = {}) {
        return bd().OpenRecordset(sql, jet::RecordsetType::Snapshot, p).Value(0).toInt();
    }
    // The IDs a statement lists, in its order (Null as 0).
    QList<int> ids(const QString& sql) {
        QList<int> l;
        jet::Recordset rs = bd().OpenRecordset(sql, jet::RecordsetType::Snapshot);
        for (; !rs.Eof(); rs.MoveNext())
            l << rs.Value("ID").toInt();
        return l;
    }
};

// MaiorProjeto is 0 on an empty table and 7 after 1, 2 and 7 once the file is reopened. Deleting
// every project brings it back to 0, and creating 1 gives 1.
TEST_F(Projetos, ProjMaxAoAbrirEDepoisDeExcluir) {
    EXPECT_EQ(MaiorProjeto(bd()), 0);
    EXPECT_FALSE(HaProjetos(bd()));
    for (int n : {1, 2, 7})
        projeto(n);
    const QString caminhoBd = caminho;
    // The handle is emptied before the same file is opened again, so the reopen starts from the
    // file alone.
    G().BdPrincipal = {};
    G().BdPrincipal = jet::DBEngine::OpenDatabase(caminhoBd);
    EXPECT_EQ(MaiorProjeto(bd()), 7) << "ao abrir: o próximo é o 8";
    for (int n : {1, 2, 7})
        ExcluiProjeto(bd(), qint16(n));
    EXPECT_EQ(MaiorProjeto(bd()), 0) << "sem projetos, o próximo é o 1";
    CriaProjeto(bd(), 1);
    EXPECT_EQ(MaiorProjeto(bd()), 1);
    EXPECT_TRUE(G().Modificado) << "criar e excluir marcam o banco alterado";
}

TEST_F(Projetos, ListaDoProjetoComLinhaVaziaEParesUnicos) {
    projeto(1);
    projeto(2);
    // Cleared so that the check below shows linking alone sets G().Modificado.
    G().Modificado = false;
    VinculaAoProjeto(bd(), 1, 3);
    VinculaAoProjeto(bd(), 1, 1);
    VinculaAoProjeto(bd(), 1, 3); // the same pair again: still one link, no error
    EXPECT_TRUE(G().Modificado);
    EXPECT_EQ(conta("SELECT Count(*) FROM ProjXverbet"), 2);
    // The project's order is by authors: O'NEIL (reference 3) before SILVA (1).
    EXPECT_EQ(ids(SqlProjetoBase(1) + OrdemDoProjeto()), (QList<int>{3, 1})) << "O'NEIL antes de SILVA";
    // A project without links: one row, every column empty.
    jet::Recordset vazio =
        bd().OpenRecordset(SqlProjetoBase(2) + OrdemDoProjeto(), jet::RecordsetType::Snapshot);
    // A project without links still yields exactly one row, with every field Null and exactly
    // relat2's columns. That row is the empty line the project window shows.
    ASSERT_EQ(vazio.RecordCount(), 1);
    for (int c = 0; c < vazio.FieldCount(); ++c)
        EXPECT_TRUE(vazio.Value(c).isNull()) << c;
    EXPECT_EQ(vazio.FieldCount(), bd().OpenRecordset("relat2", jet::RecordsetType::Snapshot).FieldCount())
        << "só as colunas de relat2";
    // The keys: a second row of a pair, a link to a project or a reference that is not there.
    const struct {
        int projeto, referencia, erro;
    } recusados[] = {{1, 3, jet::err::DuplicateKey},
                     {99, 1, jet::err::RelatedRecordRequired},
                     {1, 999, jet::err::RelatedRecordRequired}};
    // A direct insert must throw with the listed error. Reaching ADD_FAILURE means the row was
    // accepted. The duplicate pair is refused here, although VinculaAoProjeto took the same pair
    // above without an error.
    for (const auto& r : recusados) {
        try {
            bd().Execute("INSERT INTO ProjXverbet (ID_Projeto, ID_verbet) VALUES (?, ?)",
                         {r.projeto, r.referencia});
            ADD_FAILURE() << r.projeto << "/" << r.referencia << " aceito";
        } catch (const jet::JetError& e) {
            EXPECT_EQ(e.Number(), r.erro) << r.projeto << "/" << r.referencia;
        }
    }
    // A link to a missing project does throw through VinculaAoProjeto, and the count stays at 2.
    EXPECT_THROW(VinculaAoProjeto(bd(), 99, 1), jet::JetError);
    EXPECT_EQ(conta("SELECT Count(*) FROM ProjXverbet"), 2);
    DesvinculaDoProjeto(bd(), 1, 3);
    EXPECT_EQ(ids(SqlProjetoBase(1)), (QList<int>{1}));
}

// Project numbers are 16-bit: ±40000 are refused by the database, while 32767, -5 and 0 are
// stored. A second 0 is a duplicate key. ProjetoEmUso counts every stored number unless that
// number is the one passed as its own, so 0 against 0 is false.
TEST_F(Projetos, NumeroDoProjetoEmDezesseisBits) {
    EXPECT_THROW(projeto(40000), jet::JetError);
    EXPECT_THROW(projeto(-40000), jet::JetError);
    projeto(32767);
    projeto(-5);
    projeto(0);
    EXPECT_THROW(projeto(0), jet::JetError) << "o número é a chave";
    EXPECT_TRUE(ProjetoEmUso(bd(), 0, std::nullopt));
    EXPECT_FALSE(ProjetoEmUso(bd(), 0, qint16(0))) << "o próprio número";
    EXPECT_FALSE(ProjetoEmUso(bd(), 12, qint16(0)));
}

// Project 2 links reference 5, so 5 is not among its candidates, while 3, linked only to project
// 1, is.
TEST_F(Projetos, CandidatosSemOsVinculadosNemOsSemTipo) {
    projeto(1);
    projeto(2);
    VinculaAoProjeto(bd(), 1, 3);
    VinculaAoProjeto(bd(), 2, 5);
    // By authors: ALVES, BARROS, d'ÁVILA, PEREIRA, SILVA, SILVA, SOUZA; 3 is linked, 9 has no type.
    EXPECT_EQ(ids(SqlVinculoBase(1) + OrdemDosCandidatos), (QList<int>{7, 8, 4, 6, 1, 2, 5}));
    EXPECT_FALSE(ids(SqlVinculoBase(2)).contains(5));
    EXPECT_TRUE(ids(SqlVinculoBase(2)).contains(3));
    // The candidates' statement must expose every column the grid shows and the orders use.
    jet::Recordset rs = bd().OpenRecordset(SqlVinculoBase(1), jet::RecordsetType::Snapshot);
    for (const char* coluna : {"Autores", "Ano", "Titulo", "Tipos", "ID", "Numero"})
        EXPECT_GE(rs.ColumnIndex(coluna), 0) << coluna;
}

// Every column's two clauses run on both lists, and the number columns order by number.
TEST_F(Projetos, OrdensDasColunas) {
    // For each list, colunas is its column count and numero the index of its number column. An
    // index one past the last column has no order. Both clauses of every column must run appended
    // to the base, and the number column's clauses must give ascending and then reversed order.
    projeto(1);
    for (int id : {1, 2, 3, 8})
        VinculaAoProjeto(bd(), 1, id);
    const struct {
        const char* lista;
        QString base;
        std::optional<ParDeOrdem> (*ordem)(int);
        int colunas, numero;
    } listas[] = {{"projeto", SqlProjetoBase(1), OrdemDaColunaDoProjeto, 4, 3},
                  {"candidatos", SqlVinculoBase(1), OrdemDaColunaDosCandidatos, 5, 4}};
    for (const auto& l : listas) {
        EXPECT_FALSE(l.ordem(l.colunas)) << l.lista;
        for (int c = 0; c < l.colunas; ++c) {
            const std::optional<ParDeOrdem> par = l.ordem(c);
            ASSERT_TRUE(par) << l.lista << c;
            for (const QString& clausula : {par->ascendente, par->descendente})
                EXPECT_NO_THROW(Numeros(l.base + clausula)) << l.lista << qPrintable(clausula);
        }
        QList<int> crescentes = Numeros(l.base + l.ordem(l.numero)->ascendente);
        QList<int> ordenados = crescentes;
        std::sort(ordenados.begin(), ordenados.end());
        EXPECT_EQ(crescentes, ordenados) << l.lista;
        std::reverse(ordenados.begin(), ordenados.end());
        EXPECT_EQ(Numeros(l.base + l.ordem(l.numero)->descendente), ordenados) << l.lista;
    }
}

TEST_F(Projetos, TextoDoSeletorComCamposNulos) {
    // Null authors, date or title become empty parts of "authors, date - title". Project 3, all
    // Null, reads ",  - ". The expected order 3, 2, 1 follows these texts. Project 4, already
    // linked to reference 1, is not offered, and SqlProjetosDaReferencia(1) lists exactly it.
    projeto(1, "Memória", "ARAÚJO.", "2001");
    projeto(2, "Saúde", QVariant(), "2003");
    projeto(3, QVariant(), QVariant(), QVariant());
    projeto(4, "Já vinculado", "ZÉ.", "1999");
    VinculaAoProjeto(bd(), 4, 1);
    jet::Recordset rs = ProjetosParaVincular(bd(), 1);
    QStringList textos;
    QList<int> numeros;
    for (; !rs.Eof(); rs.MoveNext()) {
        textos << rs.Value("tudo").toString();
        numeros << rs.Value("ID_Projeto").toInt();
    }
    EXPECT_EQ(textos, (QStringList{",  - ", ", 2003 - Saúde", "ARAÚJO., 2001 - Memória"}));
    EXPECT_EQ(numeros, (QList<int>{3, 2, 1}));
    jet::Recordset lista = bd().OpenRecordset(SqlProjetosDaReferencia(1), jet::RecordsetType::Snapshot);
    ASSERT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(lista.Value("jTitulo").toString(), "Já vinculado");
    EXPECT_EQ(lista.Value("ID_verbet").toInt(), 1);
}

TEST_F(Projetos, VinculosAcompanhamProjetoEReferencia) {
    projeto(1);
    projeto(2);
    for (int id : {1, 2, 3})
        VinculaAoProjeto(bd(), 1, id);
    VinculaAoProjeto(bd(), 2, 1);
    // Deleting reference 1 removes its two links. Renumbering project 1 to 5 carries its two
    // remaining links, and deleting project 5 removes them while references 2 and 3 stay.
    bd().Execute("DELETE FROM Verbetario WHERE ID = 1");
    EXPECT_EQ(conta("SELECT Count(*) FROM ProjXverbet WHERE ID_verbet = 1"), 0)
        << "a referência leva os vínculos";
    bd().Execute("UPDATE Projetos SET ID_projeto = 5 WHERE ID_projeto = 1");
    EXPECT_EQ(conta("SELECT Count(*) FROM ProjXverbet WHERE ID_Projeto = 5"), 2)
        << "renumerado, leva os vínculos";
    ExcluiProjeto(bd(), 5);
    EXPECT_EQ(conta("SELECT Count(*) FROM ProjXverbet"), 0);
    EXPECT_EQ(conta("SELECT Count(*) FROM Verbetario WHERE ID IN (2, 3)"), 2) << "as referências ficam";
}

// Only a whole number in -32768..32767 is read, with surrounding spaces allowed. Text, decimals,
// exponent notation, the empty string and out-of-range values give nullopt.
TEST(NumeroDoProjetoDigitado, TabelaDeEntradas) {
    const struct {
        const char* texto;
        std::optional<qint16> numero;
    } casos[] = {{"abc", std::nullopt},
                 {"40000", std::nullopt},
                 {"32767", 32767},
                 {"0", 0},
                 {"-5", -5},
                 {"8.6", std::nullopt},
                 {" 12 ", 12},
                 {"1e3", std::nullopt},
                 {"", std::nullopt},
                 {"-32768", -32768},
                 {"-32769", std::nullopt}};
    for (const auto& c : casos)
        EXPECT_EQ(NumeroDoProjeto(c.texto), c.numero) << c.texto;
}

// A full stop is added unless the text already ends with one, and empty text stays empty. "SILVA.
// " ends with a space, so it gets a stop after that space.
TEST(PontoDoProjeto, AutoresETitulo) {
    const struct {
        const char* antes;
        const char* depois;
    } casos[] = {{"SILVA, J", "SILVA, J."}, {"SILVA, J.", "SILVA, J."}, {"", ""}, {"SILVA. ", "SILVA. ."}};
    for (const auto& c : casos)
        EXPECT_EQ(AcrescentaPontoDoProjeto(c.antes), c.depois) << c.antes;
}

} // namespace

namespace {

// The linking window's "Tipo" sorts by the type's name first, then by authors.
TEST_F(Projetos, CandidatosPeloTipoEDepoisPelosAutores) {
    // Column 3 of the candidates sorts by type and then by authors. The result is compared with a
    // stable sort that uses jet::CompareText. More than three rows, with different types first and
    // last, keep the check from passing trivially. The descending clause must give the exact
    // reverse.
    projeto(1);
    const auto pares = [&](const QString& clausula) {
        QList<QPair<QString, QString>> l;
        for (jet::Recordset rs =
                 bd().OpenRecordset(SqlVinculoBase(1) + clausula, jet::RecordsetType::Snapshot);
             !rs.Eof(); rs.MoveNext())
            l.append({rs.Value("Tipos").toString(), rs.Value("Autores").toString()});
        return l;
    };
    const auto menor = [](const QPair<QString, QString>& a, const QPair<QString, QString>& b) {
        const int tipo = jet::CompareText(a.first, b.first);
        return tipo != 0 ? tipo < 0 : jet::CompareText(a.second, b.second) < 0;
    };
    const std::optional<ParDeOrdem> tipo = OrdemDaColunaDosCandidatos(3);
    ASSERT_TRUE(tipo);
    QList<QPair<QString, QString>> crescente = pares(tipo->ascendente), ordenada = crescente;
    std::stable_sort(ordenada.begin(), ordenada.end(), menor);
    ASSERT_GT(crescente.size(), 3);
    EXPECT_NE(crescente.first().first, crescente.last().first) << "tipos diversos";
    EXPECT_EQ(crescente, ordenada);
    QList<QPair<QString, QString>> decrescente = pares(tipo->descendente);
    std::reverse(ordenada.begin(), ordenada.end());
    EXPECT_EQ(decrescente, ordenada);
}

} // namespace
