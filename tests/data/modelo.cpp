// The template databases' own consistency: the layout that copies and reports read by position, the type
// catalogues within the room of the reference editor and of the spreadsheet import, and templates of the
// style "Padrão" that the citation formatter can read.

#include "apoio.h"
#include "support/fixtures.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using teste::Coluna;
using teste::Linhas;
using teste::Valor;

QStringList Campos(colecao::Banco& bd, const QString& tabela) {
    return Coluna(
        bd, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(tabela).toUtf8().constData());
}

// Each test gets a new temporary folder and a new database built from the template. pasta is
// declared before bd because bd's initializer uses it, and members are built in declaration order.
struct Modelo : testing::Test {
    teste::PastaTemporaria pasta;
    colecao::Banco bd{teste::NovoBanco(pasta)};

    // Per type number, its field rows (coluna, label) in display order.
    std::map<int, std::vector<std::pair<QString, QString>>> CamposPorTipo() {
        // Rows arrive sorted by Tipo and then Posicao, so each vector is already in display order.
        // A type with no TipoXCampo row gets no entry at all, and callers check for that with
        // count before using at.
        std::map<int, std::vector<std::pair<QString, QString>>> tipos;
        for (const QStringList& l :
             Linhas(bd, "SELECT Tipo, coluna, [Nome do Campo] FROM TipoXCampo ORDER BY Tipo, Posicao"))
            tipos[l[0].toInt()].emplace_back(l[1], l[2]);
        return tipos;
    }
    // There is no ORDER BY, so callers may rely only on membership in this list, not on its order.
    QStringList Comuns() { return Coluna(bd, "SELECT [Nome do Campo] FROM CamposComuns"); }
};

TEST_F(Modelo, CamposNaOrdemQueAsCopiasLeem) {
    const struct {
        const char* tabela;
        QStringList campos;
    } casos[] = {
        {"Verbetario",
         {"ID",
          "Numero",
          "Tipo",
          "Titulo",
          "TituloRTF",
          "Autores",
          "Editora/Revista/Jornal/Tese",
          "Paginas",
          "Ano",
          "Local da Publicacao",
          "Idioma",
          "Aonde esta",
          "Data da Publicacao",
          "Volume",
          "Titulo do Livro",
          "Editores",
          "Resumo",
          "NormPers",
          "Edicao",
          "Extra",
          "URL/midia",
          "ISBN/ISSN",
          "CDD",
          "Notas"}},
        {"Emprestimo", {"IDref", "IDag", "Data1", "Data2", "Devolvido", "Obs", "Nome"}},
        {"Estilos", {"Estilo", "Tipo", "Formatacao"}},
        {"Projetos",
         {"ID_projeto", "jTitulo", "jAutores", "jData", "jPublicacao", "jObservacoes", "jresumo"}},
    };
    // Each list must match exactly, including position. An added, dropped or moved column fails
    // here even when the name set is unchanged. The table name is streamed so a failure says which
    // table it was.
    for (const auto& caso : casos)
        EXPECT_EQ(Campos(bd, caso.tabela), caso.campos) << caso.tabela;
    // SQLite's integrity_check returns the single row "ok" only when it finds no problem.
    EXPECT_EQ(teste::Valor(bd, "PRAGMA integrity_check"), "ok");
}

TEST_F(Modelo, TiposDosBotoesEDasListas) {
    const struct {
        int numero;
        const char* nome;
        int macrotipo;
    } fixos[] = {{1, "Livro", 0},
                 {2, "Periódico (Artigo)", 0},
                 {3, "Livro (Artigo)", 0},
                 {4, "Jornal (Artigo)", 0},
                 {5, "Tese", 0},
                 {6, "Evento (Artigo)", 0},
                 {42, "Relatório Técnico", 0},
                 {48, "Periódico Eletrônico (Artigo)", 1}};
    // The map is keyed by numero, so a later row with the same number would replace an earlier
    // one. Iteration below runs in ascending type number.
    std::map<int, QStringList> tipos;
    for (const QStringList& l : Linhas(bd, "SELECT numero, Tipos, macrotipo FROM Tipos"))
        tipos[l[0].toInt()] = l;
    for (const auto& f : fixos) {
        // This is an ASSERT because tipos[f.numero] would otherwise insert an empty list, and the
        // [1] and [2] below would index past its end.
        ASSERT_TRUE(tipos.count(f.numero)) << f.numero;
        EXPECT_EQ(tipos[f.numero][1], QString::fromUtf8(f.nome));
        EXPECT_EQ(tipos[f.numero][2].toInt(), f.macrotipo) << f.nome;
    }
    ASSERT_TRUE(tipos.count(0));
    std::set<QString> nomes;
    int impressos = 0, eletronicos = 0;
    for (const auto& [numero, linha] : tipos) {
        // Lower-casing first makes "Tese" and "tese" count as a repeat. insert returns false in
        // second when the name was already in the set.
        EXPECT_TRUE(nomes.insert(linha[1].toLower()).second) << "nome repetido: " << qPrintable(linha[1]);
        // The generic type is not a kind of document: neither new-reference list offers it.
        if (numero == 0)
            EXPECT_EQ(linha[2], "2");
        else
            EXPECT_TRUE(linha[2] == "0" || linha[2] == "1") << numero;
        // The comparisons add 0 or 1. Type 0, whose macrotipo is "2", is counted in neither total.
        impressos += linha[2] == "0";
        eletronicos += linha[2] == "1";
    }
    EXPECT_GE(impressos, 15);
    EXPECT_GE(eletronicos, 10);
}

TEST_F(Modelo, CadaTipoCabeNaFichaENoAssistente) {
    const QStringList colunas = Campos(bd, "Verbetario");
    // Fields of their own on the editor's tab "Informações" and fixed rows of the import.
    const std::set<QString> fixos = {"ID",       "Numero",     "Tipo",      "Titulo", "Resumo",
                                     "NormPers", "Aonde esta", "ISBN/ISSN", "CDD",    "Notas"};
    // Columns with a box of their own in the editor, outside the numbered slots.
    const std::set<QString> caixasProprias = {"TituloRTF", "Autores", "Ano", "Idioma"};
    // These two columns count as labels but not as text boxes. For example, a type whose rows are
    // these two combos plus 8 other non-own-box columns gives rotulos 10 and caixas 8, both within
    // limits.
    const std::set<QString> combos = {"Editora/Revista/Jornal/Tese", "Local da Publicacao"};
    const auto tipos = CamposPorTipo();
    // This covers every type, not only those with field rows. The ASSERT below stops before
    // tipos.at, which would throw for a missing type.
    for (const QString& numero : Coluna(bd, "SELECT numero FROM Tipos")) {
        SCOPED_TRACE(("tipo " + numero).toStdString());
        ASSERT_TRUE(tipos.count(numero.toInt())) << "o editor não tem como dispor um tipo sem campos";
        const auto& campos = tipos.at(numero.toInt());
        std::set<QString> vistas;
        int rotulos = 0, caixas = 0;
        for (const auto& [coluna, rotulo] : campos) {
            EXPECT_TRUE(colunas.contains(coluna)) << qPrintable(coluna);
            EXPECT_FALSE(fixos.count(coluna)) << qPrintable(coluna);
            EXPECT_TRUE(vistas.insert(coluna).second) << "coluna repetida: " << qPrintable(coluna);
            // A column in caixasProprias adds to neither count. Any other column adds one label,
            // and one text box too unless it is a combo.
            rotulos += !caixasProprias.count(coluna);
            caixas += !caixasProprias.count(coluna) && !combos.count(coluna);
        }
        EXPECT_TRUE(vistas.count("TituloRTF")) << "o assistente precisa da linha do título";
        EXPECT_TRUE(vistas.count("Ano")) << "a dica do ano lê a linha do ano";
        // The import hides its own language row for types 20 and 21 only, which list the language themselves.
        EXPECT_EQ(vistas.count("Idioma") == 1, numero == "20" || numero == "21");
        EXPECT_LE(rotulos, 10) << "rótulos da ficha";
        EXPECT_LE(caixas, 8) << "caixas de texto da ficha";
        // At most 13 type rows plus the 6 fixed rows gives the 19 named in the message.
        EXPECT_LE(int(campos.size()), 13) << "linhas do assistente (19, seis delas fixas)";
    }
    // Field rows must not point at a type number that is missing from Tipos.
    EXPECT_EQ(
        teste::Valor(bd, "SELECT count(*) FROM TipoXCampo WHERE Tipo NOT IN (SELECT numero FROM Tipos)"),
        "0");
    // Two rows with the same Tipo and Posicao would leave their order in CamposPorTipo undefined,
    // so no group may hold more than one row.
    EXPECT_EQ(
        teste::Valor(
            bd, "SELECT count(*) FROM (SELECT 1 FROM TipoXCampo GROUP BY Tipo, Posicao HAVING count(*) > 1)"),
        "0");
}

TEST_F(Modelo, RotulosServemDeNomesDeMarcas) {
    // The only accented letters a field mark's name can carry; pattern characters would turn the lookup by
    // Like into a pattern, and markup characters would end the mark.
    const QString acentos = QString::fromUtf8("áÁéÉíÍóÓúÚçÇãÃõÕ°ªâÂ");
    // These are the ASCII characters a label may not contain. Every other ASCII character is
    // allowed.
    const QString proibidos = QStringLiteral("<>[]*?#\\{}");
    // The list gathers the common labels plus the labels of every type, repeats included, so each
    // label is checked once per occurrence.
    QStringList todos = Comuns();
    for (const auto& [tipo, campos] : CamposPorTipo())
        for (const auto& campo : campos)
            todos << campo.second;
    for (const QString& rotulo : todos) {
        EXPECT_FALSE(rotulo.trimmed().isEmpty());
        // An ASCII character must be absent from proibidos. A character at or above 128 must be in
        // acentos: for "Título", í is in the list, so the label passes.
        for (QChar c : rotulo)
            EXPECT_TRUE(c.unicode() < 128 ? !proibidos.contains(c) : acentos.contains(c))
                << qPrintable(rotulo) << ": " << qPrintable(QString(c));
    }
    // The common fields are looked up first: a label equal to one of them would never be reached.
    const QStringList comuns = Comuns();
    // Within one type, labels must be unique ignoring case and must not equal any common label,
    // also ignoring case.
    for (const auto& [tipo, campos] : CamposPorTipo()) {
        std::set<QString> vistos;
        for (const auto& campo : campos) {
            EXPECT_TRUE(vistos.insert(campo.second.toLower()).second)
                << tipo << ": " << qPrintable(campo.second);
            EXPECT_FALSE(comuns.contains(campo.second, Qt::CaseInsensitive))
                << tipo << ": " << qPrintable(campo.second);
        }
    }
    // Every column named in CamposComuns must exist among relat2's columns.
    const QStringList relat2 = Campos(bd, "relat2");
    for (const QString& coluna : Coluna(bd, "SELECT coluna FROM CamposComuns"))
        EXPECT_TRUE(relat2.contains(coluna)) << qPrintable(coluna);
}

// The field marks of a template body and whether each optional group holds exactly one; empty when sound.
struct Marcas {
    // Mark names in the order found, with RTF \'hh escapes turned into characters.
    QStringList nomes;
    // The first problem found. Scanning stops there, so later faults are not reported.
    QString problema;
};

// The scan starts just past the first "}}". If there is none, indexOf gives -1 and scanning starts
// at index 1. The loop condition ends the scan as soon as problema is set.
Marcas LeMarcas(const QString& rtf) {
    Marcas m;
    // Outside a group the counter is -1. Inside a group it counts marks, so "[<A>]" leaves it at 1
    // when the ] arrives.
    int marcasNoGrupo = -1; // -1: outside a group
    for (int i = rtf.indexOf(QLatin1String("}}")) + 2; i < rtf.size() && m.problema.isEmpty(); ++i) {
        const QChar c = rtf[i];
        // A [ inside an open group is recorded as a problem. The counter still resets to 0, but
        // the loop ends on the next check anyway.
        if (c == '[') {
            if (marcasNoGrupo >= 0) m.problema = QStringLiteral("grupo dentro de grupo");
            marcasNoGrupo = 0;
        } else if (c == ']') {
            // A ] outside any group also fails here, because the counter is -1, not 1.
            if (marcasNoGrupo != 1) m.problema = QStringLiteral("grupo opcional sem exatamente uma marca");
            marcasNoGrupo = -1;
        } else if (c == '>') {
            m.problema = QStringLiteral("> fora de uma marca");
        } else if (c == '<') {
            // When no > follows, fim is -1 and mid gets a negative length, returning the rest of
            // the text. The problem is set, and i becomes -1 below, but the loop condition stops
            // the scan before that matters.
            const int fim = rtf.indexOf('>', i);
            QString nome = rtf.mid(i + 1, fim - i - 1);
            if (fim < 0 || nome.contains('<')) m.problema = QStringLiteral("marca sem >");
            // This matches RTF's \'hh hex escape. Each match replaces its 4 characters (backslash,
            // quote, two digits) with one character of that code, so "T\'edtulo" becomes "Título".
            // Matching restarts from the front until none is left.
            static const QRegularExpression escape(QStringLiteral("\\\\'([0-9a-f]{2})"));
            for (auto e = escape.match(nome); e.hasMatch(); e = escape.match(nome))
                nome.replace(e.capturedStart(), 4, QChar(e.captured(1).toInt(nullptr, 16)));
            // Any backslash left after unescaping is an RTF control word inside the mark's name.
            if (nome.contains('\\')) m.problema = QStringLiteral("formatação dentro da marca ") + nome;
            m.nomes << nome;
            // The count goes up only inside a group, where the counter is at least 0.
            marcasNoGrupo += marcasNoGrupo >= 0;
            // The loop's ++i then resumes just after the >.
            i = fim;
        }
    }
    // A group still open at the end of the text is only reported if no earlier problem was found.
    if (m.problema.isEmpty() && marcasNoGrupo >= 0) m.problema = QStringLiteral("grupo opcional sem ]");
    return m;
}

TEST_F(Modelo, ModelosDoEstiloPadrao) {
    const auto tipos = CamposPorTipo();
    const QStringList comuns = Comuns();
    std::map<int, QString> modelos;
    // Keyed by type, so two 'Padrão' rows for one type would keep only the last one read.
    for (const QStringList& l : Linhas(bd, "SELECT Tipo, Formatacao FROM Estilos WHERE Estilo = 'Padrão'"))
        modelos[l[0].toInt()] = l[1];
    ASSERT_TRUE(modelos.count(0)) << "o modelo geral serve todo tipo sem modelo próprio";
    for (const QString& numero : Coluna(bd, "SELECT numero FROM Tipos"))
        EXPECT_TRUE(modelos.count(numero.toInt()) || modelos.count(0)) << qPrintable(numero);
    for (const auto& [tipo, rtf] : modelos) {
        SCOPED_TRACE("tipo " + std::to_string(tipo));
        // This is an ASSERT because tipos.at below would throw for a type with no field rows.
        ASSERT_TRUE(tipos.count(tipo)) << "modelo de um tipo sem campos";
        EXPECT_EQ(teste::ProblemaDeForma(rtf), "");
        const Marcas marcas = LeMarcas(rtf);
        EXPECT_EQ(marcas.problema, "");
        // Marks name the labels of the type whose field list serves the template, or a common field.
        const auto& campos = tipos.at(tipo);
        // This holds the label of the type's TituloRTF row, and the citation check below requires
        // it among the marks.
        QString tituloDoTipo;
        QStringList rotulos;
        for (const auto& [coluna, rotulo] : campos) {
            rotulos << rotulo;
            if (coluna == "TituloRTF") tituloDoTipo = rotulo;
        }
        // A mark may match, ignoring case, either a label of this template's own type or a common
        // field's label.
        for (const QString& nome : marcas.nomes)
            EXPECT_TRUE(rotulos.contains(nome, Qt::CaseInsensitive) ||
                        comuns.contains(nome, Qt::CaseInsensitive))
                << qPrintable(nome);
        EXPECT_TRUE(marcas.nomes.contains(tituloDoTipo, Qt::CaseInsensitive)) << "a citação mostra o título";
    }
    // No style row may point at a type number that is missing from Tipos.
    EXPECT_EQ(teste::Valor(bd, "SELECT count(*) FROM Estilos WHERE Tipo NOT IN (SELECT numero FROM Tipos)"),
              "0");
}

// Every text column and text index of both templates compares by the engine's own collation, never by
// SQLite's NOCASE (other tools have a NOCASE of their own and would misread and miswrite the indexes), and
// the files record the version of the rules their indexes were built with.
TEST(Modelos, TextoComparadoPelaOrdenacaoPropria) {
    // The same checks run on both templates: the main database and the agenda.
    teste::PastaTemporaria pasta;
    for (const QString& caminho : {teste::NovoBanco(pasta), teste::NovaAgenda(pasta)}) {
        colecao::Banco bd(caminho);
        // Searching the upper-cased schema text catches NOCASE in any spelling, in tables and in
        // indexes alike.
        EXPECT_EQ(Valor(bd, "SELECT count(*) FROM sqlite_master WHERE instr(upper(sql), 'NOCASE') > 0"), "0");
        // user_version must equal the engine's collation version, so a change in the rules shows
        // up as a mismatch.
        EXPECT_EQ(Valor(bd, "PRAGMA user_version"), QString::number(jet::CollationVersion()));
        int textos = 0;
        for (const QStringList& c : Linhas(bd, "SELECT m.name, p.name, p.type FROM sqlite_master m, "
                                               "pragma_table_info(m.name) p WHERE m.type = 'table' AND "
                                               "m.name NOT LIKE 'sqlite*'")) {
            // Only declared types starting with VARCHAR, or exactly LONGTEXT, count as text
            // columns.
            if (!c[2].startsWith("VARCHAR") && c[2] != "LONGTEXT") continue;
            ++textos;
            const char* ordenacao = nullptr;
            // sqlite3_table_column_metadata reports the column's declared collation, and BINARY
            // when none is declared. The check below therefore needs an explicit collation on
            // every text column.
            ASSERT_EQ(sqlite3_table_column_metadata(bd.db(), nullptr, c[0].toUtf8().constData(),
                                                    c[1].toUtf8().constData(), nullptr, &ordenacao, nullptr,
                                                    nullptr, nullptr),
                      SQLITE_OK);
            EXPECT_STREQ(ordenacao, jet::CollationName) << qPrintable(c[0] + "." + c[1]);
        }
        // The count shows that the filter actually reached the text columns, so the loop did not
        // pass by finding none.
        EXPECT_GT(textos, 10);
        // Only key columns that are named are checked, which leaves out expression keys. An index
        // key may stay BINARY or use the engine's collation, nothing else.
        for (const QStringList& i :
             Linhas(bd, "SELECT i.name, x.name, x.coll FROM sqlite_master i, "
                        "pragma_index_xinfo(i.name) x WHERE i.type = 'index' AND x.key "
                        "AND x.name IS NOT NULL"))
            if (i[2] != "BINARY") EXPECT_EQ(i[2], jet::CollationName) << qPrintable(i[0] + "." + i[1]);
        // At least one index key in each template must use the collation named PTBR.
        EXPECT_NE(Valor(bd, "SELECT count(*) FROM sqlite_master i, pragma_index_xinfo(i.name) x WHERE "
                            "i.type = 'index' AND x.key AND x.coll = 'PTBR'"),
                  "0");
    }
}

TEST(Agenda, ListasDoCartaoDoUsuario) {
    teste::PastaTemporaria pasta;
    colecao::Banco agenda(teste::NovaAgenda(pasta));
    const QStringList categorias = Coluna(agenda, "SELECT Categorias FROM Categorias");
    const QStringList obs = Coluna(agenda, "SELECT Obs FROM Obs");
    for (const char* c : {"Aluno", "Professor", "Colega", "Biblioteca"})
        EXPECT_TRUE(categorias.contains(c)) << c;
    for (const char* o : {"Residencial", "Comercial", "Celular", "Recado"})
        EXPECT_TRUE(obs.contains(o)) << o;
    // Coluna returns the single row "0": the agenda template ships with no contacts.
    EXPECT_EQ(Coluna(agenda, "SELECT count(*) FROM Agenda"), QStringList{"0"});
}

} // namespace
