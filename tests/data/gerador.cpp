// Generated collections: made the way the program makes a database, consistent in every link, in the stored
// forms the program reads, and the same for the same seed.

#include "apoio.h"
#include "colecao.h"
#include "support/fixtures.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

namespace {

using teste::Coluna;
using teste::Linhas;
using teste::Valor;

QString Modelo() {
    return teste::PastaPrograma() + "clean.cln";
}

QString Gera(const teste::PastaTemporaria& pasta, const QString& nome, int n, unsigned semente,
             const QString& agenda = {}) {
    const QString caminho = pasta.Caminho(nome);
    colecao::Gera(caminho, {n, semente, Modelo(), agenda});
    return caminho;
}

// Everything the generator writes, as one text.
QString Conteudo(const QString& caminho) {
    colecao::Banco bd(caminho);
    QString tudo;
    for (const char* sql :
         {"SELECT * FROM Verbetario ORDER BY ID", "SELECT * FROM Palavras_Chave ORDER BY rowid",
          "SELECT * FROM PClist ORDER BY rowid", "SELECT * FROM Projetos ORDER BY rowid",
          "SELECT * FROM ProjXverbet ORDER BY rowid", "SELECT * FROM Emprestimo ORDER BY rowid"})
        for (const QStringList& linha : Linhas(bd, sql))
            tudo += linha.join('|') + '\n';
    return tudo;
}

struct Colecao : testing::Test {
    teste::PastaTemporaria pasta;
};

TEST_F(Colecao, DuzentasReferenciasConsistentes) {
    const QString agenda = pasta.Caminho("agenda.age");
    colecao::Banco bd(Gera(pasta, "colecao.kwz", 200, 11, agenda));
    // Checked with the engine's collation registered, so the text indexes must agree with it.
    EXPECT_EQ(Valor(bd, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(
        Linhas(bd, "SELECT count(*), count(DISTINCT Numero), min(Numero), max(Numero) FROM Verbetario")[0],
        QStringList({"200", "200", "1", "200"}));

    // A reference fills only the columns its type lists and the fields every type has.
    std::map<QString, std::set<QString>> colunasDoTipo;
    for (const QStringList& l : Linhas(bd, "SELECT Tipo, coluna FROM TipoXCampo WHERE Tipo <> 0"))
        colunasDoTipo[l[0]].insert(l[1]);
    const std::set<QString> deTodos = {"ID",        "Numero", "Tipo",  "Titulo", "Idioma",  "Aonde esta",
                                       "ISBN/ISSN", "CDD",    "Notas", "Resumo", "NormPers"};
    const QStringList colunas = Coluna(bd, "SELECT name FROM pragma_table_info('Verbetario')");
    colecao::Comando refs(bd, "SELECT * FROM Verbetario");
    std::set<QString> tipos;
    int resumos = 0;
    while (refs.Proxima()) {
        const QString tipo = refs.Texto(2);
        tipos.insert(tipo);
        ASSERT_TRUE(colunasDoTipo.count(tipo)) << qPrintable(tipo);
        for (int i = 0; i < refs.Colunas(); ++i)
            EXPECT_TRUE(refs.Nulo(i) || deTodos.count(colunas[i]) || colunasDoTipo[tipo].count(colunas[i]))
                << "tipo " << qPrintable(tipo) << ", " << qPrintable(colunas[i]);
        for (const char* rico : {"TituloRTF", "Resumo", "NormPers"}) {
            const int i = int(colunas.indexOf(rico));
            EXPECT_EQ(refs.Nulo(i) ? QString() : teste::ProblemaDeForma(refs.Texto(i)), "") << rico;
        }
        resumos += refs.Texto(int(colunas.indexOf("Resumo"))).contains("\\'");
    }
    EXPECT_GE(tipos.size(), 10u);
    EXPECT_GT(resumos, 0) << "resumos com acentos";
    EXPECT_GT(Valor(bd, "SELECT count(*) FROM Verbetario WHERE Titulo GLOB '*[^ -~]*'").toInt(), 0)
        << "títulos acentuados";

    // Keywords: at most five a reference, no repetition, and PClist holds exactly their joined lists.
    EXPECT_EQ(Valor(bd, "SELECT max(n) FROM (SELECT count(*) AS n FROM Palavras_Chave GROUP BY Verbetario)"),
              "5");
    EXPECT_EQ(
        Valor(bd, "SELECT count(*) FROM (SELECT 1 FROM Palavras_Chave GROUP BY Verbetario, [Palavras-Chave] "
                  "HAVING count(*) > 1)"),
        "0");
    std::map<QString, QStringList> palavras;
    for (const QStringList& l :
         Linhas(bd, "SELECT Verbetario, [Palavras-Chave] FROM Palavras_Chave ORDER BY rowid"))
        palavras[l[0]] << l[1];
    std::map<QString, QString> listas;
    for (const QStringList& l : Linhas(bd, "SELECT ID, PCS FROM PClist"))
        listas[l[0]] = l[1];
    ASSERT_EQ(listas.size(), palavras.size());
    for (const auto& [id, lista] : palavras)
        EXPECT_EQ(listas[id], lista.join(", ")) << qPrintable(id);
    EXPECT_GT(Valor(bd, "SELECT count(DISTINCT [Palavras-Chave]) FROM Palavras_Chave").toInt(), 100);

    // Every link refers to rows that exist.
    const struct {
        const char* descricao;
        const char* sql;
    } orfaos[] = {
        {"palavras",
         "SELECT count(*) FROM Palavras_Chave WHERE Verbetario NOT IN (SELECT ID FROM Verbetario)"},
        {"vínculos", "SELECT count(*) FROM ProjXverbet WHERE ID_verbet NOT IN (SELECT ID FROM Verbetario) "
                     "OR ID_Projeto NOT IN (SELECT ID_projeto FROM Projetos)"},
        {"empréstimos", "SELECT count(*) FROM Emprestimo WHERE IDref NOT IN (SELECT ID FROM Verbetario)"},
        {"devolvido",
         "SELECT count(*) FROM Emprestimo WHERE Devolvido NOT IN ('Sim', 'Não') OR Data2 < Data1 "
         "OR Data1 NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'"},
    };
    for (const auto& o : orfaos)
        EXPECT_EQ(Valor(bd, o.sql), "0") << o.descricao;
    EXPECT_EQ(Linhas(bd, "SELECT count(*), min(ID_projeto), max(ID_projeto) FROM Projetos")[0],
              QStringList({"3", "1", "3"}));
    EXPECT_GT(Valor(bd, "SELECT count(*) FROM ProjXverbet").toInt(), 10);

    // Loans name borrowers of the contacts file, under their own names.
    colecao::Banco contatos(agenda);
    std::map<QString, QString> nomes;
    for (const QStringList& l : Linhas(contatos, "SELECT COD, Nome FROM Agenda"))
        nomes[l[0]] = l[1];
    const auto emprestimos = Linhas(bd, "SELECT IDag, Nome FROM Emprestimo");
    EXPECT_EQ(emprestimos.size(), 5u);
    for (const QStringList& e : emprestimos)
        EXPECT_EQ(nomes[e[0]], e[1]) << qPrintable(e[0]);
    EXPECT_EQ(Valor(contatos, "PRAGMA integrity_check"), "ok");
}

TEST_F(Colecao, MesmaSementeMesmaColecao) {
    const QString a = Conteudo(Gera(pasta, "a.kwz", 60, 7));
    EXPECT_EQ(Conteudo(Gera(pasta, "b.kwz", 60, 7)), a);
    EXPECT_NE(Conteudo(Gera(pasta, "c.kwz", 60, 8)), a);
    // The borrowers come from a stream of their own: a fresh contacts file changes nothing in the collection.
    EXPECT_EQ(Conteudo(Gera(pasta, "d.kwz", 60, 7, pasta.Caminho("agenda.age"))), a);
}

TEST_F(Colecao, RecusaSemPerderNada) {
    const QString existente = pasta.Caminho("meu.kwz");
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dados do usuário");
    }
    EXPECT_THROW(colecao::Gera(existente, {10, 1, Modelo(), {}}), std::runtime_error);
    QFile f(existente);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("dados do usuário"));

    const QString novo = pasta.Caminho("novo.kwz");
    EXPECT_THROW(colecao::Gera(novo, {10, 1, pasta.Caminho("nao-existe.cln"), {}}), std::runtime_error);
    EXPECT_FALSE(QFile::exists(novo));
}

TEST_F(Colecao, ColecaoVazia) {
    colecao::Banco bd(Gera(pasta, "vazia.kwz", 0, 1));
    EXPECT_EQ(Linhas(bd, "SELECT (SELECT count(*) FROM Verbetario), (SELECT count(*) FROM Projetos), "
                         "(SELECT count(*) FROM Emprestimo)")[0],
              QStringList({"0", "0", "0"}));
}

// The README's sample command as it stands: the loans name borrowers of the "agenda.age" it writes beside
// the collection, which the program then uses with it; a second collection there does not mix its
// borrowers into that file.
TEST_F(Colecao, ComandoDeExemploFazAAgendaAoLado) {
    const auto gera = [&](const QString& nome, const QStringList& mais = {}) {
        QProcess p;
        p.start(QStringLiteral(GENCOLLECTION), QStringList({pasta.Caminho(nome), "12000"}) + mais);
        EXPECT_TRUE(p.waitForFinished(120000));
        return p.exitCode();
    };
    ASSERT_EQ(gera("exemplo.kwz"), 0);
    colecao::Banco bd(pasta.Caminho("exemplo.kwz"));
    colecao::Banco contatos(pasta.Caminho("agenda.age"));
    std::map<QString, QString> nomes;
    for (const QStringList& l : Linhas(contatos, "SELECT COD, Nome FROM Agenda"))
        nomes[l[0]] = l[1];
    const auto emprestimos = Linhas(bd, "SELECT IDag, Nome FROM Emprestimo");
    ASSERT_GT(emprestimos.size(), 100u);
    for (const QStringList& e : emprestimos)
        ASSERT_EQ(nomes[e[0]], e[1]) << qPrintable(e[0]);
    // A name that ends with an initial keeps its one full stop.
    const QStringList autores = Coluna(bd, "SELECT jAutores FROM Projetos");
    ASSERT_GT(autores.size(), 5);
    for (const QString& a : autores)
        EXPECT_TRUE(a.endsWith('.') && !a.endsWith("..")) << qPrintable(a);

    QFile f(pasta.Caminho("agenda.age"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray agenda = f.readAll();
    f.close();
    EXPECT_NE(gera("outro.kwz"), 0);
    EXPECT_FALSE(QFile::exists(pasta.Caminho("outro.kwz")));
    EXPECT_EQ(gera("outro.kwz", {"--agenda", pasta.Caminho("outra.age")}), 0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), agenda);
}

} // namespace
