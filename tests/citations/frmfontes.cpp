// The symbol chart: its buttons and its answers.

#include "respostamapa.h"

#include "citations/MapaSimbolos.h"
#include "common/Global.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

using teste_citacoes::RespondeMapa;

TEST(frmFontes, CentoEDozeBotoesEmCincoLinhas) {
    frmFontes mapa;
    EXPECT_EQ(mapa.windowTitle(), QString::fromUtf8("Símbolos"));
    EXPECT_FALSE(mapa.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    QStringList textos;
    for (QLabel* l : mapa.findChildren<QLabel*>())
        textos << l->text();
    for (const char* legenda : {"Inserção de Símbolos", "Seleção 1", "Seleção 2", "Seleção 3", "Seleção 4"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(legenda))) << legenda;
    int total = 0;
    QList<int> porLinha;
    for (const LinhaMapa& linha : LinhasDoMapa()) {
        porLinha << int(linha.codigos.size());
        total += int(linha.codigos.size());
    }
    EXPECT_EQ(porLinha, (QList<int>{26, 26, 26, 23, 11}));
    EXPECT_EQ(total, 112);
    ASSERT_NE(mapa.Command2(111), nullptr);
    EXPECT_EQ(mapa.Command2(112), nullptr);
    // Square buttons, 360 twips apart in a row.
    EXPECT_EQ(mapa.Command2(0)->size(), QSize(25, 25));
    EXPECT_EQ(mapa.Command2(1)->x() - mapa.Command2(0)->x(), 24);
    EXPECT_EQ(mapa.Command2(0)->text(), QString::fromUtf8("α"));
    EXPECT_EQ(mapa.Command2(26 + 18)->text(), QString::fromUtf8("Σ"));
    EXPECT_EQ(mapa.Command2(52 + 17)->text(), QString::fromUtf8("∑"));
    EXPECT_EQ(mapa.Command2(52 + 8)->text(), QString::fromUtf8("≥"));
    EXPECT_EQ(mapa.Command2(101 + 2)->text(), QString::fromUtf8("→"));
    EXPECT_EQ(mapa.Command2(101 + 4)->text(), QString()); // the blank button
    EXPECT_EQ(mapa.Command1()->text(), "Cancelar");
}

TEST(frmFontes, PedidoSimboloDevolveOCaractereEscolhido) {
    ReiniciaEstadoGlobal();
    RespondeMapa([](frmFontes& m) { QTest::mouseClick(m.Command2(52 + 17), Qt::LeftButton); });
    EXPECT_EQ(PedidoSimbolo(nullptr), QString::fromUtf8("∑"));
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
        G().SimboloEscolhido = "x"; // the answer of an earlier request
        RespondeMapa(resposta);
        EXPECT_EQ(PedidoSimbolo(nullptr), QString());
        EXPECT_EQ(G().SimboloEscolhido, QString());
    }
}
