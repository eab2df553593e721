// The rich-text toolbars on a real box: what each button does and how the buttons follow the
// selection, the symbol chart's hand-off included.

#include "respostamapa.h"

#include "common/BarraFormato.h"
#include "common/Global.h"
#include "platform/forms/RichTextBox.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using forms::RichTextBox;
using teste_citacoes::RespondeMapa;

namespace {

// This is the header the box writes back for an Arial-only document, so tests compare TextRTF with
// it plus the body.
const QString cabecalho =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n");
// This is the header once a Symbol font entry has been added, which the box writes after a symbol
// is inserted.
const QString cabecalhoSimbolos =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 "
                   "Arial;}{\\f1\\ftech\\fcharset2 Symbol;}}\r\n");

// Each test starts from reset global state and a new box in a window that is not shown. Bars made
// with Nova are children of that window, and tests that need focus or real clicks show the window
// themselves.
class BarraFormatoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstadoGlobal();
        caixa = new RichTextBox(&janela);
    }

    BarraFormato* Nova(Barra barra) { return new BarraFormato(barra, caixa, &janela); }

    // The body passed in starts at \pard and carries the closing brace itself.
    void Texto(const QString& corpo) { caixa->SetTextRTF(cabecalho + corpo); }

    void Seleciona(int inicio, int tamanho) {
        caixa->SetSelStart(inicio);
        caixa->SetSelLength(tamanho);
    }

    static bool Pressionado(BarraFormato* barra, const char* chave) {
        return barra->BotaoPorChave(chave)->isChecked();
    }

    QWidget janela;
    RichTextBox* caixa = nullptr;
};

} // namespace

// Buttons are numbered by position from 1, and separators take a position too, with an empty key
// in BotoesDaBarra. A button with a caption has no icon.
TEST_F(BarraFormatoTeste, BotoesPorPosicaoComChavesDicasEIcones) {
    const Barra barras[] = {
        Barra::FrmRTF_tbToolBar,    Barra::FrmRTF_Toolbar4,    Barra::FrmEstilos_tbToolBar,
        Barra::FrmEstilos_Toolbar4, Barra::FrmVerbet_Toolbar3, Barra::FrmVerbet_Toolbar4,
        Barra::FrmVerbet_tb_res,    Barra::FrmVerbet_Toolbar1, Barra::FrmVerbet_Toolbar5};
    for (Barra b : barras) {
        BarraFormato* barra = Nova(b);
        const QList<BotaoBarra>& tabela = BotoesDaBarra(b);
        ASSERT_EQ(barra->actions().size(), tabela.size());
        for (int posicao = 1; posicao <= tabela.size(); ++posicao) {
            QAction* acao = barra->Botao(posicao);
            const BotaoBarra& esperado = tabela[posicao - 1];
            EXPECT_EQ(acao->isSeparator(), esperado.chave.isEmpty()) << posicao;
            if (acao->isSeparator()) continue;
            EXPECT_EQ(acao->objectName(), esperado.chave);
            EXPECT_EQ(acao->toolTip(), esperado.dica);
            EXPECT_EQ(acao->icon().isNull(), !esperado.legenda.isEmpty()) << qPrintable(esperado.chave);
        }
    }
    BarraFormato* estilos = Nova(Barra::FrmEstilos_tbToolBar);
    // Position 11 of the styles bar is the text button "[ ]", and asking for position 13 gives
    // nullptr.
    EXPECT_EQ(estilos->Botao(11)->text(), "[ ]");
    EXPECT_EQ(estilos->Botao(13), nullptr);
}

TEST_F(BarraFormatoTeste, NegritoSobreSelecaoParcialmenteNegritaDeixaTudoNormal) {
    BarraFormato* barra = Nova(Barra::FrmVerbet_Toolbar3);
    Texto("\\pard\\fs18 ab\\b cd\\b0\\par }\r\n");
    // Only "cd" of "abcd" is bold, so Bold shows unpressed. The first click makes all four letters
    // normal, the second makes them all bold, and the result is a single \b run.
    Seleciona(0, 4);
    EXPECT_FALSE(Pressionado(barra, "Bold"));
    barra->Botao(2)->trigger();
    EXPECT_EQ(caixa->SelBold(), false);
    EXPECT_FALSE(Pressionado(barra, "Bold"));
    barra->Botao(2)->trigger();
    EXPECT_EQ(caixa->SelBold(), true);
    EXPECT_TRUE(Pressionado(barra, "Bold"));
    EXPECT_EQ(caixa->TextRTF(), cabecalho + "\\pard\\fs18\\b abcd\\par }\r\n");
}

TEST_F(BarraFormatoTeste, SubscritoSobreSobrescritoVoltaAoNormal) {
    BarraFormato* barra = Nova(Barra::FrmRTF_tbToolBar);
    Texto("\\pard\\fs18 x\\fs14\\up7 2\\fs18\\up0 y\\par }\r\n");
    // The selected "2" is superscript, so Sub first returns it to normal: offset 0 and 9 points,
    // from fs18 in half-points. A second Sub sets offset -30 at 7 points, written as \dn3.
    Seleciona(1, 1);
    EXPECT_TRUE(Pressionado(barra, "Super"));
    barra->Botao(14)->trigger(); // "Sub"
    EXPECT_EQ(caixa->SelCharOffset(), 0);
    EXPECT_EQ(caixa->SelFontSize(), 9.0);
    EXPECT_FALSE(Pressionado(barra, "Super"));
    EXPECT_FALSE(Pressionado(barra, "Sub"));
    barra->Botao(14)->trigger();
    EXPECT_EQ(caixa->SelCharOffset(), -30);
    EXPECT_EQ(caixa->SelFontSize(), 7.0);
    EXPECT_TRUE(Pressionado(barra, "Sub"));
    EXPECT_EQ(caixa->TextRTF(), cabecalho + "\\pard\\fs18 x\\fs14\\dn3 2\\fs18\\dn0 y\\par }\r\n");
}

TEST_F(BarraFormatoTeste, SymbolAlternaEntreArialESymbol) {
    BarraFormato* simbolos = Nova(Barra::FrmRTF_Toolbar4);
    caixa->SetTextRTF("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}\\f1\\fs18 abc\\f0  de}");
    // The selection starts in Times New Roman. The first click sets Arial and leaves the button
    // up; the second sets Symbol, and the same letters then read as the Greek characters checked
    // below.
    Seleciona(0, 3);
    simbolos->Botao(2)->trigger();
    EXPECT_EQ(caixa->SelFontName(), "Arial");
    EXPECT_FALSE(simbolos->Botao(2)->isChecked());
    simbolos->Botao(2)->trigger();
    EXPECT_EQ(caixa->SelFontName(), "Symbol");
    EXPECT_EQ(caixa->Text(), QString::fromUtf8("αβχ de"));
    EXPECT_TRUE(simbolos->Botao(2)->isChecked());
    // The button follows the selection.
    Seleciona(4, 2);
    EXPECT_FALSE(simbolos->Botao(2)->isChecked());
    Seleciona(1, 1);
    EXPECT_TRUE(simbolos->Botao(2)->isChecked());
}

TEST_F(BarraFormatoTeste, SimbDaCitacaoMostraOBotaoPressionado) {
    BarraFormato* barra = Nova(Barra::FrmVerbet_Toolbar5);
    Texto("\\pard\\fs18 pi\\par }\r\n");
    Seleciona(0, 2);
    // Position 6 on this bar turns "pi" into Symbol text and stays pressed while that text is
    // selected.
    barra->Botao(6)->trigger();
    EXPECT_EQ(caixa->Text(), QString::fromUtf8("πι"));
    EXPECT_TRUE(barra->Botao(6)->isChecked());
}

TEST_F(BarraFormatoTeste, CaixaAltaPressionadaSoComMaisDeUmaMaiuscula) {
    BarraFormato* barra = Nova(Barra::FrmEstilos_tbToolBar);
    Texto("\\pard\\fs18 ABc\\par }\r\n");
    const struct {
        int inicio;
        int tamanho;
        bool pressionado;
    } casos[] = {{0, 1, false}, {0, 2, true}, {1, 2, false}, {0, 0, false}};
    for (const auto& c : casos) {
        Seleciona(c.inicio, c.tamanho);
        EXPECT_EQ(barra->Botao(12)->isChecked(), c.pressionado) << c.inicio << "+" << c.tamanho;
    }
}

TEST_F(BarraFormatoTeste, ChavesDaJanelaVaoParaAJanela) {
    BarraFormato* relatorio = Nova(Barra::FrmRTF_tbToolBar);
    QSignalSpy comandos(relatorio, &BarraFormato::ComandoDaJanela);
    Texto("\\pard\\fs18 texto\\par }\r\n");
    const QString antes = caixa->TextRTF();
    // The report bar sends these seven keys to the window as ComandoDaJanela and leaves the text
    // untouched.
    for (int posicao : {2, 3, 5, 6, 7, 16, 17})
        relatorio->Botao(posicao)->trigger();
    ASSERT_EQ(comandos.count(), 7);
    QStringList chaves;
    for (const QList<QVariant>& c : comandos)
        chaves << c.at(0).toString();
    EXPECT_EQ(chaves, (QStringList{"Save", "Print", "Cut", "Copy", "Paste", "Tab", "Tab2"}));
    EXPECT_EQ(caixa->TextRTF(), antes); // the bar itself changes nothing for them
    BarraFormato* estilos = Nova(Barra::FrmEstilos_tbToolBar);
    QSignalSpy doEstilo(estilos, &BarraFormato::ComandoDaJanela);
    // Positions 11 and 12 of the styles bar go to the window as "Opcional" and "CaixaAlta".
    estilos->Botao(11)->trigger();
    estilos->Botao(12)->trigger();
    ASSERT_EQ(doEstilo.count(), 2);
    EXPECT_EQ(doEstilo.at(0).at(0).toString(), "Opcional");
    EXPECT_EQ(doEstilo.at(1).at(0).toString(), "CaixaAlta");
}

// The symbol goes after the selection; the selection takes the Symbol font and keeps its own
// mixed formatting; typing goes on in Arial.
TEST_F(BarraFormatoTeste, SimboloDoMapaDepoisDaSelecaoQueGuardaSeuFormato) {
    BarraFormato* simbolos = Nova(Barra::FrmVerbet_Toolbar4);
    Texto("\\pard\\fs18 ab\\b cd\\b0  fim\\par }\r\n");
    Seleciona(0, 4);
    // The chart is opened by the trigger itself, so its answer has to be registered before
    // triggering.
    RespondeMapa([](frmFontes& m) { QTest::mouseClick(m.Command2(52 + 17), Qt::LeftButton); });
    simbolos->Botao(2)->trigger();
    EXPECT_EQ(caixa->Text(), QString::fromUtf8("αβχδ∑ fim"));
    EXPECT_EQ(caixa->TextRTF(), cabecalhoSimbolos + "\\pard\\f1\\fs18 ab\\b cd\\'e5\\f0\\b0  fim\\par }\r\n");
    // Caret at 5: four selected characters plus the inserted symbol, with nothing left selected.
    EXPECT_EQ(caixa->SelStart(), 5);
    EXPECT_EQ(caixa->SelLength(), 0);
    EXPECT_EQ(caixa->SelFontName(), "Arial");
}

TEST_F(BarraFormatoTeste, SimboloSemSelecaoEDigitacaoSegueEmArial) {
    BarraFormato* simbolos = Nova(Barra::FrmRTF_Toolbar4);
    janela.show();
    caixa->setFocus();
    Texto("\\pard\\fs18 x\\par }\r\n");
    caixa->SetSelStart(1);
    RespondeMapa([](frmFontes& m) { QTest::mouseClick(m.Command2(101 + 2), Qt::LeftButton); });
    simbolos->Botao(4)->trigger();
    // The letter typed after the symbol comes out in \f0, so Symbol does not carry on past the
    // inserted character.
    QTest::keyClicks(caixa, "a");
    EXPECT_EQ(caixa->Text(), QString::fromUtf8("x→a"));
    EXPECT_EQ(caixa->TextRTF(), cabecalhoSimbolos + "\\pard\\fs18 x\\f1\\'ae\\f0 a\\par }\r\n");
}

TEST_F(BarraFormatoTeste, MapaCanceladoNaoMudaNada) {
    BarraFormato* simbolos = Nova(Barra::FrmEstilos_Toolbar4);
    Texto("\\pard\\fs18 ab\\b cd\\b0\\par }\r\n");
    const QString antes = caixa->TextRTF();
    // Each of these three answers must leave the text and the Arial font exactly as they were.
    const std::function<void(frmFontes&)> respostas[] = {
        [](frmFontes& m) { QTest::mouseClick(m.Command1(), Qt::LeftButton); },
        [](frmFontes& m) { m.close(); },
        [](frmFontes& m) { QTest::mouseClick(m.Command2(101 + 4), Qt::LeftButton); },
    };
    for (const auto& resposta : respostas) {
        // The selection is set again before each answer, so every round starts from the same
        // state.
        Seleciona(1, 2);
        RespondeMapa(resposta);
        simbolos->Botao(2)->trigger();
        EXPECT_EQ(caixa->TextRTF(), antes);
        EXPECT_EQ(caixa->SelFontName(), "Arial");
    }
}

TEST_F(BarraFormatoTeste, ClicarNumBotaoNaoTiraOFocoDaCaixa) {
    BarraFormato* barra = Nova(Barra::FrmVerbet_Toolbar3);
    auto* outro = new QWidget(&janela);
    outro->setFocusPolicy(Qt::StrongFocus);
    janela.show();
    // Waiting for the window to be exposed lets the real mouse click reach a mapped button.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    caixa->setFocus();
    Texto("\\pard\\fs18 abc\\par }\r\n");
    Seleciona(0, 3);
    // The click goes to the button's widget, with another focusable widget present. The box keeps
    // the focus and its selection still turns bold.
    QTest::mouseClick(barra->widgetForAction(barra->Botao(2)), Qt::LeftButton);
    EXPECT_EQ(caixa->SelBold(), true);
    EXPECT_TRUE(caixa->hasFocus());
}
