// The toolbars' table and the two rules they share, without widgets.

#include "common/Formatacao.h"

#include <gtest/gtest.h>

namespace {

QString Botoes(Barra barra) {
    QStringList chaves;
    for (const BotaoBarra& b : BotoesDaBarra(barra))
        chaves << (b.chave.isEmpty() ? "|" : b.chave);
    return chaves.join(' ');
}

FormatoSelecao Selecao(std::optional<bool> negrito, std::optional<int> deslocamento = 0,
                       std::optional<QString> fonte = QString("Arial"), const QString& texto = {}) {
    return FormatoSelecao{negrito, negrito, negrito, deslocamento, fonte, texto};
}

} // namespace

// Each bar's keys in order, one string per bar, so a button moved, added or dropped, or a
// separator shifted, changes the string; for the report bar, a separator then Save and Print reads
// "| Save Print".
TEST(Formatacao, CadaBarraTemSeusBotoesNasPosicoes) {
    const struct {
        Barra barra;
        const char* botoes;
    } casos[] = {
        {Barra::FrmRTF_tbToolBar,
         "| Save Print | Cut Copy Paste | Bold Italic Underline | Super Sub | Tab Tab2"},
        {Barra::FrmRTF_Toolbar4, "| Symbol | Symbol2"},
        {Barra::FrmEstilos_tbToolBar, "| Save | Bold Italic Underline | Super Sub | Opcional CaixaAlta"},
        {Barra::FrmEstilos_Toolbar4, "Symbol Symbol2"},
        {Barra::FrmVerbet_Toolbar3, "| Bold Italic Underline | Super Sub"},
        {Barra::FrmVerbet_Toolbar4, "Symbol Symbol2"},
        {Barra::FrmVerbet_tb_res, "| Bold Italic Underline | Super Sub"},
        {Barra::FrmVerbet_Toolbar1, "Symbol Symbol2"},
        {Barra::FrmVerbet_Toolbar5, "Bold Italic Underline Super Sub Simb"},
    };
    // Each failure message names the expected string, so the bar that differs can be told apart
    // from the others.
    for (const auto& c : casos)
        EXPECT_EQ(Botoes(c.barra), c.botoes) << c.botoes;
}

// The report bar is checked at all 17 positions, separators included with their empty tips; the
// other bars are checked only where they depart from the report's tips, such as "Salvar Tipo" for
// Save and the "[ ]" caption of Opcional.
TEST(Formatacao, DicasPorChaveComAsExcecoesDeCadaBarra) {
    const QList<BotaoBarra>& relatorio = BotoesDaBarra(Barra::FrmRTF_tbToolBar);
    const char* dicas[] = {"",
                           "Salvar",
                           "Imprimir",
                           "",
                           "Recortar",
                           "Copiar",
                           "Colar",
                           "",
                           "Negrito",
                           "Itálico",
                           "Sublinhado",
                           "",
                           "Sobrescrito",
                           "Subescrito",
                           "",
                           "Deslocar 1ª linha",
                           "Sem deslocamento da 1ª linha"};
    // Checked first, so the indexing below from 0 to 16 stays in range.
    ASSERT_EQ(relatorio.size(), 17);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(relatorio[i].dica, QString::fromUtf8(dicas[i])) << i + 1;
    const QList<BotaoBarra>& estilos = BotoesDaBarra(Barra::FrmEstilos_tbToolBar);
    EXPECT_EQ(estilos[1].dica, "Salvar Tipo");
    EXPECT_EQ(estilos[3].dica, "Negrito");
    EXPECT_EQ(estilos[10].legenda, "[ ]");
    EXPECT_EQ(estilos[10].dica, "Opcional");
    EXPECT_EQ(estilos[11].dica, "Caixa ALTA/baixa");
    // The same key "Symbol" has a tip with "symbol" here and "Symbol" on Toolbar4 and Toolbar5:
    // each bar keeps its own text.
    EXPECT_EQ(BotoesDaBarra(Barra::FrmVerbet_Toolbar1)[0].dica, "Altera fonte para symbol");
    EXPECT_EQ(BotoesDaBarra(Barra::FrmVerbet_Toolbar4)[0].dica, "Altera fonte para Symbol");
    EXPECT_EQ(BotoesDaBarra(Barra::FrmVerbet_Toolbar4)[1].dica,
              QString::fromUtf8("Mapa dos símbolos disponíveis"));
    EXPECT_EQ(BotoesDaBarra(Barra::FrmVerbet_Toolbar5)[5].dica, "Altera fonte para Symbol");
}

// A flag that is off turns on, one that is on turns off, and a mixed selection (nullopt) ends off
// rather than on.
TEST(Formatacao, NegritoItalicoSublinhadoInvertemEMistoViraNormal) {
    const struct {
        std::optional<bool> antes;
        bool depois;
    } casos[] = {{false, true}, {true, false}, {std::nullopt, false}};
    for (const auto& c : casos) {
        EXPECT_EQ(MudancaDoBotao("Bold", Selecao(c.antes)).negrito, c.depois);
        EXPECT_EQ(MudancaDoBotao("Italic", Selecao(c.antes)).italico, c.depois);
        EXPECT_EQ(MudancaDoBotao("Underline", Selecao(c.antes)).sublinhado, c.depois);
    }
    // Each button sets its own property only.
    const MudancaFormato negrito = MudancaDoBotao("Bold", Selecao(true));
    EXPECT_FALSE(negrito.italico || negrito.sublinhado || negrito.deslocamento || negrito.fonte);
}

// Super sets 70 and Sub sets -30, each at size 7, from normal or a mixed selection; pressed again
// on its own offset, or on the other's, either gives 0 at size 9. For example, Super over -30
// gives 0 and 9, not 70.
TEST(Formatacao, SobrescritoESubscritoAlternamComONormal) {
    const struct {
        const char* chave;
        std::optional<int> antes;
        int depois;
        double tamanho;
    } casos[] = {
        {"Super", 0, 70, 7}, {"Super", std::nullopt, 70, 7}, {"Super", 70, 0, 9}, {"Super", -30, 0, 9},
        {"Sub", 0, -30, 7},  {"Sub", std::nullopt, -30, 7},  {"Sub", -30, 0, 9},  {"Sub", 70, 0, 9},
    };
    for (const auto& c : casos) {
        const MudancaFormato m = MudancaDoBotao(c.chave, Selecao(false, c.antes));
        // value_or(999) stands for the mixed case in the message, since nullopt has no number to
        // print.
        EXPECT_EQ(m.deslocamento, c.depois) << c.chave << " " << c.antes.value_or(999);
        EXPECT_EQ(m.tamanho, c.tamanho) << c.chave << " " << c.antes.value_or(999);
    }
}

// Both keys give Symbol only from a font read as Arial in any case, so "arial" also switches;
// Symbol, any other font or a mixed selection all give Arial.
TEST(Formatacao, FonteSymbolSoAPartirDeArial) {
    const struct {
        std::optional<QString> antes;
        const char* depois;
    } casos[] = {{QString("Arial"), "Symbol"},          {QString("arial"), "Symbol"},
                 {QString("Symbol"), "Arial"},          {QString("MS Sans Serif"), "Arial"},
                 {QString("Times New Roman"), "Arial"}, {std::nullopt, "Arial"}};
    for (const char* chave : {"Symbol", "Simb"})
        for (const auto& c : casos)
            EXPECT_EQ(MudancaDoBotao(chave, Selecao(false, 0, c.antes)).fonte, c.depois)
                << chave << " " << qPrintable(c.antes.value_or("(misto)"));
    // A key that is not a font key leaves fonte empty, so no font is applied.
    EXPECT_FALSE(MudancaDoBotao("Save", Selecao(false)).fonte.has_value());
}

// A mixed selection presses neither Bold nor Sub; Super is pressed at 70 only and Sub at -30 only.
TEST(Formatacao, BotoesPressionadosPelaSelecao) {
    EXPECT_TRUE(BotaoPressionado("Bold", Selecao(true)));
    EXPECT_FALSE(BotaoPressionado("Bold", Selecao(std::nullopt)));
    EXPECT_FALSE(BotaoPressionado("Underline", Selecao(false)));
    EXPECT_TRUE(BotaoPressionado("Super", Selecao(false, 70)));
    EXPECT_FALSE(BotaoPressionado("Super", Selecao(false, -30)));
    EXPECT_TRUE(BotaoPressionado("Sub", Selecao(false, -30)));
    EXPECT_FALSE(BotaoPressionado("Sub", Selecao(false, std::nullopt)));
    EXPECT_TRUE(BotaoPressionado("Symbol", Selecao(false, 0, QString("Symbol"))));
    EXPECT_TRUE(BotaoPressionado("Simb", Selecao(false, 0, QString("Symbol"))));
    EXPECT_FALSE(BotaoPressionado("Symbol", Selecao(false, 0, std::nullopt)));
    const struct {
        const char* texto;
        bool pressionado;
    } caixa[] = {{"A", false}, {"AB", true}, {"Ab", false}, {"", false}, {"ÇÃO 1", true}, {"ção", false}};
    for (const auto& c : caixa)
        EXPECT_EQ(
            BotaoPressionado("CaixaAlta", Selecao(false, 0, QString("Arial"), QString::fromUtf8(c.texto))),
            c.pressionado)
            << c.texto;
}
