// The statements of the searches, run on the small collection: the filters of "Consulta" and their lists,
// the lookup by number, free text per column, and keywords with AND meaning.

#include "acervo.h"

#include "common/Global.h"
#include "platform/jet/jet.h"
#include "search/Consultas.h"
#include "search/Filtros.h"
#include "search/Localizar.h"
#include "search/PalavrasChave.h"

#include <algorithm>

namespace {

using teste::AcervoDeBusca;

// Sorts a copy, so filter results can be compared without depending on the author order the
// statement applies.
QList<int> ordenados(QList<int> l) {
    std::sort(l.begin(), l.end());
    return l;
}

// Values of the first column as text, in the statement's order.
QStringList primeiraColuna(const QString& sql) {
    QStringList valores;
    jet::Recordset rs = G().BdPrincipal.OpenRecordset(sql, jet::RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext())
        valores << rs.Value(0).toString();
    return valores;
}

struct CasoFiltro {
    const char* nome;
    ValoresFiltro filtros;
    QList<int> numeros;
};

// Fixture for the parameterized filter cases; each case's nome becomes the test's name.
class Filtros : public AcervoDeBusca, public ::testing::WithParamInterface<CasoFiltro> {};

TEST_P(Filtros, ConsultaAchaOQueOsFiltrosPedem) {
    const CasoFiltro& c = GetParam();
    EXPECT_EQ(ordenados(Numeros(SqlConsultaFiltros(c.filtros) + OrdemPorAutores)), c.numeros);
}

// The filters are, in order, title, authors, year and type. A typed '*' works as a wildcard
// ("Intro*" finds 1 and 2). Titles containing #, [, ? or * match only themselves. "19*" finds
// 1990, 1999, 1995 and the stored "19#", while "19#" finds only the literal one. The empty filter
// also lists reference 9, whose type is null.
INSTANTIATE_TEST_SUITE_P(
    Combinacoes, Filtros,
    ::testing::Values(CasoFiltro{"Nenhum", {}, {0, 1, 2, 3, 4, 5, 6, 9, 40000}},
                      CasoFiltro{"TituloParcialSoIgual", {"Intro", {}, {}, {}}, {2}},
                      CasoFiltro{"TituloComAsteriscoDigitado", {"Intro*", {}, {}, {}}, {1, 2}},
                      CasoFiltro{"TituloEscolhidoComSustenido", {"O Código #A", {}, {}, {}}, {3}},
                      CasoFiltro{"TituloComColcheteSemPar", {"Notas [rascunho", {}, {}, {}}, {4}},
                      CasoFiltro{"TituloComInterrogacao", {"Por que? Um estudo", {}, {}, {}}, {5}},
                      CasoFiltro{"TituloComAsterisco", {"Asteriscos * e estrelas", {}, {}, {}}, {6}},
                      CasoFiltro{"AutorComAspa", {{}, "O'NEIL, Mary", {}, {}}, {3}},
                      CasoFiltro{"AutorSemDistinguirCaixa", {{}, "d'ávila, ana", {}, {}}, {4}},
                      CasoFiltro{"AutorComCuringa", {{}, "SILVA*", {}, {}}, {1, 2}},
                      CasoFiltro{"AnoComCuringaAcha", {{}, {}, "19*", {}}, {0, 1, 2, 3, 5}},
                      CasoFiltro{"AnoEscolhidoComSustenido", {{}, {}, "19#", {}}, {0}},
                      CasoFiltro{"Ano", {{}, {}, "1995", {}}, {3, 5}},
                      CasoFiltro{"Tipo", {{}, {}, {}, 2}, {3, 4}},
                      CasoFiltro{"AutorEAno", {{}, "SILVA, João", "1999", {}}, {2}},
                      CasoFiltro{"TituloETipoSemComum", {"Intro*", {}, {}, 2}, {}},
                      CasoFiltro{"AnoETipo", {{}, {}, "19*", 1}, {0, 1, 2}},
                      CasoFiltro{"Todos", {"Intro*", "SILVA*", "19*", 1}, {1, 2}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Each list shows only the values the other filters leave: years starting with 19 give five titles
// in alphabetical order, and 2001 gives the types of references 4 and 6.
TEST_F(AcervoDeBusca, ListasSeEstreitamComOMesmoCriterioDaConsulta) {
    ValoresFiltro ano;
    ano.ano = "19*";
    EXPECT_EQ(primeiraColuna(SqlPreencheTitulo(ano)),
              QStringList({"Importada do zero", "Intro", "Introdução à Sociologia", "O Código #A",
                           "Por que? Um estudo"}));
    ValoresFiltro autor;
    autor.autores = "SILVA*";
    EXPECT_EQ(primeiraColuna(SqlPreencheAno(autor)), QStringList({"1990", "1999"}));
    ValoresFiltro titulo;
    titulo.titulo = "O Código #A";
    EXPECT_EQ(primeiraColuna(SqlPreencheAutores(titulo)), QStringList({"O'NEIL, Mary"}));
    ValoresFiltro doisMilEUm;
    doisMilEUm.ano = "2001";
    EXPECT_EQ(primeiraColuna(SqlPreencheTipo(doisMilEUm)), QStringList({"Periódico (Artigo)", "Tese"}));
    // Without a condition the type list holds every type, also those no reference has.
    EXPECT_EQ(primeiraColuna(SqlPreencheTipo({})).size(), primeiraColuna("SELECT Tipos FROM Tipos").size());
}

// A NULL year next to "2000" counts as a second value, so the year filter is offered again.
TEST_F(AcervoDeBusca, PortaoDosAnos) {
    EXPECT_TRUE(MaisDeUmAno(G().BdPrincipal));
    G().BdPrincipal.Execute("UPDATE Verbetario SET Ano = '2000'");
    EXPECT_FALSE(MaisDeUmAno(G().BdPrincipal));
    G().BdPrincipal.Execute("UPDATE Verbetario SET Ano = NULL WHERE Numero = 1");
    EXPECT_TRUE(MaisDeUmAno(G().BdPrincipal)) << "sem ano conta como um valor";
}

// Blanks around the number and a sign are allowed; decimals, exponents and trailing letters are
// not, nor is a digit from another script. The lowest value is written as -2147483647 - 1 because
// the literal 2147483648 does not fit in an int.
TEST(NumeroDaCaixa, SoInteirosDe32Bits) {
    const std::pair<const char*, std::optional<qint32>> casos[] = {
        {"12", 12},
        {" 7 ", 7},
        {"-3", -3},
        {"+4", 4},
        {"0", 0},
        {"1.5", {}},
        {"1,5", {}},
        {"1e3", {}},
        {"abc", {}},
        {"", {}},
        {"12abc", {}},
        {"2147483647", 2147483647},
        {"2147483648", {}},
        {"-2147483648", -2147483647 - 1},
        {"99999999999", {}},
        {"٣", {}},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(NumeroDaCaixa(QString::fromUtf8(texto)), esperado) << texto;
}

// Both limits are inclusive: the second argument is the lowest number accepted, the third the
// highest.
TEST(NumeroAceito, DoMenorDoControleAoMaiorNumero) {
    EXPECT_EQ(NumeroAceito("0", 0, 40000), 0) << "importações numeram a partir de 0";
    EXPECT_EQ(NumeroAceito("40000", 0, 40000), 40000);
    EXPECT_EQ(NumeroAceito("40001", 0, 40000), std::nullopt);
    EXPECT_EQ(NumeroAceito("-1", 0, 40000), std::nullopt);
    EXPECT_EQ(NumeroAceito("0", 1, 40000), std::nullopt);
    EXPECT_EQ(NumeroAceito("", 0, 40000), std::nullopt);
}

// Number 7 belongs to no reference (ID 7 has number 0), and the lowest 32-bit value gives an empty
// result rather than an error.
TEST_F(AcervoDeBusca, ConsultaPorNumeroNasBordas) {
    EXPECT_EQ(Numeros(SqlConsultaNumero(0) + OrdemPorAutores), QList<int>({0}));
    EXPECT_EQ(Numeros(SqlConsultaNumero(40000) + OrdemPorAutores), QList<int>({40000}));
    EXPECT_EQ(Numeros(SqlConsultaNumero(7) + OrdemPorAutores), QList<int>());
    EXPECT_EQ(Numeros(SqlConsultaNumero(-2147483647 - 1) + OrdemPorAutores), QList<int>());
}

struct CasoLocaliza {
    const char* nome;
    const char* texto;
    QStringList colunas;
    QList<int> numeros;
};

class Localiza : public AcervoDeBusca, public ::testing::WithParamInterface<CasoLocaliza> {};

TEST_P(Localiza, TextoLivreNasColunas) {
    const CasoLocaliza& c = GetParam();
    // Registered on the main database before the statement runs, as both tests here do.
    RegistraTextoPlano(G().BdPrincipal);
    const std::optional<QString> base = SqlLocaliza(QString::fromUtf8(c.texto), c.colunas, false);
    ASSERT_TRUE(base);
    EXPECT_EQ(ordenados(Numeros(*base + OrdemPorAutores)), c.numeros);
}

// "par" finds only "parte" in reference 3, not the \par control word of every abstract, and
// "fonttbl" finds nothing in the RTF code. Accented words stored as escapes are still found. The
// column name "verbetario].[Numero" is passed as it stands, and "4000" finds 40000 as text. With
// two columns, a match in either counts.
INSTANTIATE_TEST_SUITE_P(
    PorColuna, Localiza,
    ::testing::Values(CasoLocaliza{"AcentoGuardadoComoEscape", "ação", {"Resumo"}, {1}},
                      CasoLocaliza{"PalavraDeControleNaoAcha", "par", {"Resumo"}, {3}},
                      CasoLocaliza{"CodigoRtfNaoAcha", "fonttbl", {"Resumo"}, {}},
                      CasoLocaliza{"CitacaoPeloTexto", "Introdução", {"NormPers"}, {1}},
                      CasoLocaliza{"AspaNoTexto", "o'neil", {"Autores"}, {3}},
                      CasoLocaliza{"CuringaDigitado", "Intro*ção", {"Titulo"}, {1}},
                      CasoLocaliza{"NumeroComoTexto", "4000", {"verbetario].[Numero"}, {40000}},
                      CasoLocaliza{"DuasColunas", "Atlas", {"Titulo", "Editora/Revista/Jornal/Tese"}, {1, 4}},
                      CasoLocaliza{"ColunaComBarra", "x/3", {"URL/midia"}, {3}},
                      CasoLocaliza{"ColunaComEspaco", "Estante B", {"Aonde esta"}, {1}},
                      CasoLocaliza{"Paginas", "45-", {"Paginas"}, {2}}),
    [](const auto& info) { return std::string(info.param.nome); });

// An empty text or an empty column list gives no statement, whatever the third argument.
TEST(SqlLocaliza, RecusaTextoVazioOuNenhumaColuna) {
    EXPECT_EQ(SqlLocaliza("", {"Titulo"}, false), std::nullopt);
    EXPECT_EQ(SqlLocaliza("x", {}, false), std::nullopt);
    EXPECT_EQ(SqlLocaliza("x", {}, true), std::nullopt);
}

// SqlLocaliza still builds a statement for an unmatched '[', but running it throws a JetError
// whose description contains the typed text.
TEST_F(AcervoDeBusca, ColcheteSemParEhErroClaro) {
    RegistraTextoPlano(G().BdPrincipal);
    const std::optional<QString> base = SqlLocaliza("[abc", {"Titulo"}, false);
    ASSERT_TRUE(base);
    try {
        Numeros(*base);
        ADD_FAILURE() << "esperava um erro";
    } catch (const jet::JetError& e) {
        EXPECT_TRUE(e.Description().contains("[abc")) << e.Description().toStdString();
    }
}

struct CasoTermos {
    QStringList escolhidas;
    const char* caixa;
    QStringList termos;
};

// When the box still shows the saved list's text, the list is used as it is, so "Ciência &
// Tecnologia" stays one term. Otherwise the box is split where an '&' has blanks around it, the
// pieces are trimmed and empty ones dropped, so "P&D" stays whole and " & " gives nothing. An
// empty box gives no terms even with a saved list.
TEST(TermosDaConsulta, ListaGuardadaOuCaixaEditada) {
    const CasoTermos casos[] = {
        {{"Economia", "Teoria"}, "Economia & Teoria", {"Economia", "Teoria"}},
        {{"Ciência & Tecnologia"}, "Ciência & Tecnologia", {"Ciência & Tecnologia"}},
        {{}, "P&D", {"P&D"}},
        {{}, "Economia & ", {"Economia"}},
        {{}, "  Economia  &  Teoria ", {"Economia", "Teoria"}},
        {{}, " & ", {}},
        {{"Economia"}, "Economia & P&D", {"Economia", "P&D"}},
        {{"Economia", "Teoria"}, "", {}},
    };
    for (const CasoTermos& c : casos)
        EXPECT_EQ(TermosDaConsulta(c.escolhidas, QString::fromUtf8(c.caixa)), c.termos) << c.caixa;
    // When the box shows the list's text, the new word is appended to that list. TextoDasPalavras
    // joins the terms with " & ", which is the text the box shows.
    EXPECT_EQ(AcrescentaPalavra({"Economia"}, "Economia", "Teoria"), QStringList({"Economia", "Teoria"}));
    EXPECT_EQ(TextoDasPalavras({"Economia", "P&D"}), "Economia & P&D");
}

struct CasoPalavras {
    QStringList termos;
    QList<int> numeros;
};

// Every term must match (the match ignores letter case), and a repeated term counts as one. The
// count returned equals the number of references found in ConsPCres.
TEST_F(AcervoDeBusca, PalavrasChaveComSentidoDeE) {
    const CasoPalavras casos[] = {
        {{"Economia"}, {3, 4, 5, 40000}}, // the reference without a type is not found
        {{"Economia", "Teoria"}, {4, 5}}, {{"economia", "teoria", "p&d"}, {4}}, {{"P&D"}, {3, 4}},
        {{"Ciência & Tecnologia"}, {6}},  {{"Teoria", "Teoria"}, {1, 2, 4, 5}}, {{"Nada"}, {}},
    };
    for (const CasoPalavras& c : casos) {
        EXPECT_EQ(GravaConsPCres(G().BdPrincipal, c.termos), c.numeros.size())
            << c.termos.join("|").toStdString();
        EXPECT_EQ(ordenados(Numeros(SqlResultadoPalavras + OrdemPalavrasChave)), c.numeros)
            << c.termos.join("|").toStdString();
    }
    EXPECT_FALSE(G().Modificado) << "preencher ConsPCres não marca o banco como alterado";
}

} // namespace
