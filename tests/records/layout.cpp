// The layout of the tab "Ficha Geral" from a type's field list: row spacing, wide labels, the authors'
// label, the year's place, fields beyond the slots; and every type of the template within the room.

#include "records/LayoutFicha.h"
#include "support/fixtures.h"

#include "platform/jet/jet.h"

#include <gtest/gtest.h>

namespace {

// Builds a test type whose first four fields (authors, title, year, language) add no rows,
// followed by `linhas` row fields. Place 1 is always the publisher combo and place 3 the place
// combo. The other places take the columns in order: the index drops one for each combo already
// passed. For example, i=2 takes colunas[1] and i=9 takes colunas[7]. So ten rows use all eight
// text columns exactly once, with the captions prefixo+i.
TipoDaFicha tipoCom(int linhas, const QString& prefixo = "Campo") {
    TipoDaFicha t;
    t.nome = "Teste";
    t.campos = {{"Autores", "Autor(es)"}, {"TituloRTF", "Título"}, {"Ano", "Ano"}, {"Idioma", "Idioma"}};
    const char* colunas[] = {"Editores", "Titulo do Livro", "Edicao",    "Volume",
                             "Paginas",  "Extra",           "URL/midia", "Data da Publicacao"};
    for (int i = 0; i < linhas; ++i) {
        if (i == 1)
            t.campos.push_back({"Editora/Revista/Jornal/Tese", "Editora"});
        else if (i == 3)
            t.campos.push_back({"Local da Publicacao", "Local"});
        else
            t.campos.push_back({colunas[(i - (i > 1) - (i > 3)) % 8], prefixo + QString::number(i)});
    }
    return t;
}

// Tops of the row boxes in row order, so a whole spacing can be checked with one comparison.
std::vector<int> topos(const LayoutDaFicha& l) {
    std::vector<int> t;
    for (const LinhaDaFicha& linha : l.linhas)
        t.push_back(linha.retanguloCaixa.topo);
    return t;
}

// With seven rows the boxes are 450 apart starting at 200, and the year box takes the next step
// (2900+450=3350). Labels sit 45 below their box's top: the year label is at 3395, and row 0's
// label at 245.
TEST(LayoutDaFicha, EspacamentoPeloNumeroDeLinhas) {
    const LayoutDaFicha sete = CalculaLayout(tipoCom(7));
    EXPECT_EQ(topos(sete), (std::vector<int>{200, 650, 1100, 1550, 2000, 2450, 2900}));
    EXPECT_EQ(sete.caixaAno, (Retangulo{2000, 3350, 1100, 315})) << "o ano na linha depois da última";
    EXPECT_EQ(sete.rotuloAno.esquerda, 60);
    EXPECT_EQ(sete.rotuloAno.topo, 3395);
    EXPECT_EQ(sete.linhas[0].retanguloRotulo, (Retangulo{20, 245, 1955, 255}));

    // Eight rows are packed closer: the eighth box is at 2640 and the year 360 below it, at 3000.
    const LayoutDaFicha oito = CalculaLayout(tipoCom(8));
    EXPECT_EQ(oito.linhas[7].retanguloCaixa.topo, 2640);
    EXPECT_EQ(oito.caixaAno.topo, 3000);

    const LayoutDaFicha dez = CalculaLayout(tipoCom(10));
    EXPECT_EQ(dez.linhas[9].retanguloCaixa.topo, 3360) << "a décima linha na linha do ano";
    EXPECT_EQ(dez.caixaAno, geometria::CaixaAnoInicial) << "com dez linhas o ano fica no lugar inicial";
    EXPECT_EQ(dez.rotuloAno, geometria::RotuloAnoInicial);
    EXPECT_TRUE(dez.semLugar.isEmpty());
}

// Rows 1 and 3 are combos (texto -1) and use up no text box. Rows 0, 2, 4, 5, 6, 7, 8, 9 therefore
// take text boxes 0 to 7, so row 2 has box 1 and row 9 has box 7.
TEST(LayoutDaFicha, CaixasDeTextoECombosNaOrdem) {
    const LayoutDaFicha l = CalculaLayout(tipoCom(10));
    ASSERT_EQ(l.linhas.size(), 10u);
    EXPECT_EQ(l.linhas[1].caixa, Caixa::Editora);
    EXPECT_EQ(l.linhas[3].caixa, Caixa::Local);
    EXPECT_EQ(l.linhas[1].texto, -1);
    EXPECT_EQ(l.linhas[2].texto, 1) << "os combos não gastam caixas de texto";
    EXPECT_EQ(l.linhas[9].texto, 7);
    EXPECT_EQ(l.linhas[9].retanguloCaixa.largura, 3855) << "txtkwz(7) é mais curta";
    EXPECT_EQ(l.linhas[8].retanguloCaixa.largura, 6900);
    EXPECT_EQ(l.linhas[4].ordemTab, 7);
    EXPECT_EQ(l.linhas[1].retanguloCaixa.esquerda, 2000) << "os combos não se movem para os lados";
}

// tipoCom(2) gives row 0 (a text field) and row 1 (the publisher combo). The pushed captions
// become rows 2 and 3. A 28-character caption widens its label to 2940 and shifts the box right to
// 2955. One character less keeps the 1955 label and the 2000 left edge. campos[0] is the authors
// field.
TEST(LayoutDaFicha, LegendasLongas) {
    TipoDaFicha t = tipoCom(2);
    t.campos.push_back({"Extra", QString(28, QChar('x'))});
    t.campos.push_back({"Volume", QString(27, QChar('y'))});
    t.campos[0].nome = QString(18, QChar('a'));
    const LayoutDaFicha l = CalculaLayout(t);
    ASSERT_EQ(l.linhas.size(), 4u);
    EXPECT_EQ(l.linhas[2].retanguloRotulo.largura, 2940);
    EXPECT_EQ(l.linhas[2].retanguloCaixa, (Retangulo{2955, l.linhas[2].retanguloCaixa.topo, 5940, 315}));
    EXPECT_EQ(l.linhas[3].retanguloRotulo.largura, 1955);
    EXPECT_EQ(l.linhas[3].retanguloCaixa.esquerda, 2000);
    EXPECT_EQ(l.rotuloAutores, geometria::RotuloAutoresDuasLinhas) << "18 caracteres: duas linhas";
    t.campos[0].nome = QString(17, QChar('a'));
    EXPECT_EQ(CalculaLayout(t).rotuloAutores, geometria::RotuloAutores);
}

// A type with neither the authors nor the title column gets neither caption; both optionals stay
// empty.
TEST(LayoutDaFicha, SemAutoresSemTituloEAlemDasVagas) {
    TipoDaFicha t;
    t.nome = "Filme";
    t.campos = {{"Extra", "Um"}};
    const LayoutDaFicha l = CalculaLayout(t);
    EXPECT_FALSE(l.legendaAutores.has_value()) << "sem a coluna Autores, sem caixa de autores";
    EXPECT_FALSE(l.legendaTitulo.has_value());

    // Nine text boxes: the ninth has no box, the rows after it still go in.
    TipoDaFicha cheio;
    // Nine text fields, then the two combos. Since the unplaced text field takes no row, the
    // combos become rows 8 and 9 and the total stays ten.
    for (int i = 0; i < 9; ++i)
        cheio.campos.push_back({"Extra", "Texto " + QString::number(i)});
    cheio.campos.push_back({"Local da Publicacao", "Local"});
    cheio.campos.push_back({"Editora/Revista/Jornal/Tese", "Editora"});
    const LayoutDaFicha d = CalculaLayout(cheio);
    EXPECT_EQ(d.semLugar, QStringList({"Texto 8"}));
    ASSERT_EQ(d.linhas.size(), 10u);
    EXPECT_EQ(d.linhas[8].caixa, Caixa::Local);
    EXPECT_EQ(d.linhas[9].caixa, Caixa::Editora);
    EXPECT_EQ(d.linhas[9].rotulo, 9);

    // Each further text field also lands in semLugar, in field order, after the ones already
    // there.
    cheio.campos.push_back({"Volume", "Décimo primeiro"});
    EXPECT_EQ(CalculaLayout(cheio).semLugar, QStringList({"Texto 8", "Décimo primeiro"}));
}

// Every type of the template lays out inside the tab, every field in a slot, nothing overlapping.
TEST(LayoutDaFicha, TodoTipoDoModeloCabeNaFicha) {
    // Builds a fresh database from the template in a temporary folder and lays out every type in
    // its Tipos table, in number order.
    teste::PastaTemporaria pasta;
    jet::Database bd = jet::DBEngine::OpenDatabase(teste::NovoBanco(pasta));
    jet::Recordset tipos =
        bd.OpenRecordset("SELECT numero FROM Tipos ORDER BY numero", jet::RecordsetType::Snapshot);
    int vistos = 0;
    for (; !tipos.Eof(); tipos.MoveNext(), ++vistos) {
        const int numero = tipos.Value(0).toInt();
        SCOPED_TRACE("tipo " + std::to_string(numero));
        const TipoDaFicha tipo = LeTipoDaFicha(bd, numero);
        ASSERT_TRUE(tipo.nome.has_value());
        ASSERT_FALSE(tipo.campos.empty());
        const LayoutDaFicha l = CalculaLayout(tipo);
        EXPECT_TRUE(l.semLugar.isEmpty()) << l.semLugar.join(", ").toStdString();
        EXPECT_TRUE(l.legendaTitulo.has_value()) << "todo tipo do modelo tem título";

        // The year's label shows its right-aligned caption at its right end; the rest of it lies under the
        // text boxes (LayoutFicha.h).
        const Retangulo legendaAno{l.rotuloAno.Direita() - geometria::LegendaAnoOcupa, l.rotuloAno.topo,
                                   geometria::LegendaAnoOcupa, l.rotuloAno.altura};
        // Only the right-aligned caption part of the year label counts, together with the year
        // box, the hint button and each row's label and box.
        std::vector<Retangulo> ocupados = {legendaAno, l.caixaAno, geometria::BotaoDica};
        for (const LinhaDaFicha& linha : l.linhas) {
            ocupados.push_back(linha.retanguloRotulo);
            ocupados.push_back(linha.retanguloCaixa);
        }
        for (size_t a = 0; a < ocupados.size(); ++a) {
            const Retangulo& r = ocupados[a];
            EXPECT_GE(r.esquerda, 0);
            EXPECT_LE(r.Direita(), geometria::LarguraFicha);
            EXPECT_LE(r.Base(), geometria::AlturaFicha);
            for (size_t b = a + 1; b < ocupados.size(); ++b) {
                const Retangulo& s = ocupados[b];
                // The comparisons are strict, so rectangles that only share an edge do not count
                // as overlapping. Every pair is checked once (b starts after a), and each piece is
                // also kept inside the tab's width and height.
                const bool cruzam = r.esquerda < s.Direita() && s.esquerda < r.Direita() &&
                                    r.topo < s.Base() && s.topo < r.Base();
                EXPECT_FALSE(cruzam) << "peças " << a << " e " << b << " se sobrepõem";
            }
        }
    }
    // Requires more than thirty types, so an empty or unreadable Tipos table cannot make the loop
    // pass without checking anything.
    EXPECT_GT(vistos, 30);
}

} // namespace
