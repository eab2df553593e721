// The symbol chart: its buttons and its answers.

#include "respostamapa.h"

#include "common/Global.h"
#include "common/MapaSimbolos.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QTextCursor>

#include "platform/forms/RichTextBox.h"

using teste_citacoes::RespondeMapa;

// Builds the chart directly, with no request, and checks its frame, its captions and its 112
// buttons against the row table.
TEST(frmFontes, CentoEDozeBotoesEmCincoLinhas) {
    frmFontes mapa;
    EXPECT_EQ(mapa.windowTitle(), QString::fromUtf8("Símbolos"));
    // Neither the minimize nor the maximize box may be on the window.
    EXPECT_FALSE(mapa.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    QStringList textos;
    for (QLabel* l : mapa.findChildren<QLabel*>())
        textos << l->text();
    for (const char* legenda : {"Inserção de Símbolos", "Seleção 1", "Seleção 2", "Seleção 3", "Seleção 4"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(legenda))) << legenda;
    int total = 0;
    QList<int> porLinha;
    // The counts come from LinhasDoMapa, not from the widgets, so they fix the table itself at
    // rows of 26, 26, 26, 23 and 11.
    for (const LinhaMapa& linha : LinhasDoMapa()) {
        porLinha << int(linha.codigos.size());
        total += int(linha.codigos.size());
    }
    EXPECT_EQ(porLinha, (QList<int>{26, 26, 26, 23, 11}));
    EXPECT_EQ(total, 112);
    // Command2 numbers the buttons from 0 across all rows: 111 is the last one and 112, one past
    // the end, gives nullptr.
    ASSERT_NE(mapa.Command2(111), nullptr);
    EXPECT_EQ(mapa.Command2(112), nullptr);
    // Square buttons, 360 twips apart in a row.
    EXPECT_EQ(mapa.Command2(0)->size(), QSize(25, 25));
    EXPECT_EQ(mapa.Command2(1)->x() - mapa.Command2(0)->x(), 24);
    EXPECT_EQ(mapa.Command2(0)->text(), QString::fromUtf8("α"));
    // An index is the row's start plus the place in that row: rows begin at 0, 26, 52, 78 and 78 +
    // 23 = 101.
    EXPECT_EQ(mapa.Command2(26 + 18)->text(), QString::fromUtf8("Σ"));
    EXPECT_EQ(mapa.Command2(52 + 17)->text(), QString::fromUtf8("∑"));
    EXPECT_EQ(mapa.Command2(52 + 8)->text(), QString::fromUtf8("≥"));
    EXPECT_EQ(mapa.Command2(101 + 2)->text(), QString::fromUtf8("→"));
    EXPECT_EQ(mapa.Command2(101 + 4)->text(), QString()); // the blank button
    EXPECT_EQ(mapa.Command1()->text(), "Cancelar");
}

TEST(frmFontes, PedidoSimboloDevolveOCaractereEscolhido) {
    ReiniciaEstadoGlobal();
    // The answer is scheduled before PedidoSimbolo opens the chart modally, and it runs once the
    // chart is the active modal widget.
    RespondeMapa([](frmFontes& m) { QTest::mouseClick(m.Command2(52 + 17), Qt::LeftButton); });
    EXPECT_EQ(PedidoSimbolo(nullptr), QString::fromUtf8("∑"));
    // The chosen character is both returned and left in the global SimboloEscolhido.
    EXPECT_EQ(G().SimboloEscolhido, QString::fromUtf8("∑"));
}

TEST(frmFontes, CancelarFecharOuBotaoVazioNaoDevolvemNada) {
    const std::function<void(frmFontes&)> respostas[] = {
        [](frmFontes& m) { QTest::mouseClick(m.Command1(), Qt::LeftButton); },
        [](frmFontes& m) { m.close(); },
        [](frmFontes& m) { QTest::keyClick(&m, Qt::Key_Escape); },
        [](frmFontes& m) { QTest::mouseClick(m.Command2(101 + 4), Qt::LeftButton); },
    };
    for (const auto& resposta : respostas) {
        // Seeding a stale "x" shows that each way out clears the global, rather than just leaving
        // it alone.
        G().SimboloEscolhido = "x"; // the answer of an earlier request
        RespondeMapa(resposta);
        EXPECT_EQ(PedidoSimbolo(nullptr), QString());
        EXPECT_EQ(G().SimboloEscolhido, QString());
    }
}

// Every face is drawn in a font that has its character (the system's "Symbol" may have none of them), and
// its tooltip names it; text set in the Symbol font is shown in that font too, and stays Symbol in RTF.
TEST(frmFontes, FacesVisiveisComONomeDoSimbolo) {
    frmFontes mapa;
    int vistos = 0;
    // Walks the buttons until Command2 gives nullptr, skipping the one blank face, so 111 are
    // checked.
    for (int i = 0; mapa.Command2(i); ++i) {
        QPushButton* b = mapa.Command2(i);
        if (b->text().isEmpty()) continue;
        ++vistos;
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_TRUE(QFontMetrics(b->font()).inFont(b->text()[0])) << "sem o desenho";
        EXPECT_TRUE(b->toolTip().startsWith(b->text() + QString::fromUtf8(" — ")))
            << b->toolTip().toStdString();
        // The symbol plus " — " is 4 characters, so anything longer carries at least part of a
        // name.
        EXPECT_GT(b->toolTip().size(), 4) << "o nome do símbolo";
    }
    EXPECT_EQ(vistos, 111);
    EXPECT_TRUE(mapa.Command2(0)->toolTip().contains(QString::fromUtf8("alfa")));
    EXPECT_TRUE(mapa.Command2(52 + 17)->toolTip().contains(QString::fromUtf8("somatório")));
    EXPECT_TRUE(mapa.Command2(101 + 2)->toolTip().contains(QString::fromUtf8("seta para a direita")));

    forms::RichTextBox caixa;
    // In this RTF, \f1 is Symbol with charset 2, and the "a" at offset 2 of "x a" must be read as
    // α.
    caixa.SetTextRTF(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\ftech\\fcharset2 Symbol;}}\\f0 x \\f1 a\\par }");
    caixa.SetSelStart(2);
    caixa.SetSelLength(1);
    EXPECT_EQ(caixa.SelText(), QString::fromUtf8("α"));
    EXPECT_EQ(caixa.SelFontName(), std::optional<QString>("Symbol"));
    QTextCursor c = caixa.textCursor();
    EXPECT_TRUE(QRawFont::fromFont(c.charFormat().font()).supportsCharacter(QChar(0x3B1))) << "α visível";
    // The face is shown in another family that has α, while the stored RTF still says Symbol.
    EXPECT_NE(c.charFormat().font().family(), "Symbol") << "mostrado numa fonte que tem o caractere";
    EXPECT_TRUE(caixa.TextRTF().contains("Symbol;")) << "o RTF guardado continua em Symbol";
    EXPECT_TRUE(caixa.TextRTF().contains(" a")) << caixa.TextRTF().toStdString();
}
