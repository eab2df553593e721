// The main window's commands of the "Relatórios" tab, which lead to the report window, and the report
// window's way back to the program's about box.

#include "citations/ambientecitacoes.h"

#include "citations/FrmRTF.h"
#include "common/Global.h"
#include "core/BancoDeDados.h"
#include "core/FrmMenu.h"
#include "core/Frmsobre.h"
#include "core/Programa.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "platform/shell/Settings.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using JanelaRelatorio = teste::AmbienteCitacoes;

// The main window's commands of the "Relatórios" tab.
TEST_F(JanelaRelatorio, AbaRelatoriosDaJanelaPrincipal) {
    PreparaPrograma();
    Acervo();
    Referencia(2, {{"Autores", "E"}, {"Editora/Revista/Jornal/Tese", "Revista X"}, {"Ano", "2020"}});
    NovaAgenda(pasta);
    GuardaUltimoBancoAberto(caminho);
    teste::UiRoteirizada ui;
    FrmMenu& menu = forms::Get<FrmMenu>();
    ASSERT_TRUE(menu.Iniciado());
    menu.SSTab1->setCurrentIndex(5);
    EXPECT_TRUE(menu.GeraRel->isEnabled());
    EXPECT_TRUE(menu.GeraRel->toolTip().isEmpty());
    EXPECT_TRUE(menu.Command1->isEnabled());

    ui->ExpectMsgBox("Escolha um estilo!", shell::vbOK);
    QTest::mouseClick(menu.GeraRel, Qt::LeftButton);

    auto escolhe = [](forms::ComboBox& lista, const QString& texto) {
        for (int i = 0; i < lista.ListCount(); ++i)
            if (lista.List(i) == texto) lista.SetListIndex(i);
    };
    escolhe(*menu.CmbEstilos, "Padrão");
    escolhe(*menu.CmbTipo1, "Periódico (Artigo)");
    QTest::mouseClick(menu.GeraRel, Qt::LeftButton);
    FrmRTF& janela = forms::Get<FrmRTF>();
    EXPECT_EQ(janela.Remis->Text().simplified(), "A . , . E . Revista X, 2020.");

    escolhe(*menu.CmbTipo1, "");
    QTest::mouseClick(menu.Command1, Qt::LeftButton);
    EXPECT_EQ(G().ModoRelatorio, ModoRelatorio::Geral);
    EXPECT_EQ(janela.Remis->Text().simplified(), "Primeira {simples} Segunda citada");
}

// "Sobre" of the report window opens the program's about box over it, through the request the program
// installs.
TEST_F(JanelaRelatorio, SobreAbreACaixaDoPrograma) {
    PreparaPrograma();
    FrmRTF& janela = forms::Get<FrmRTF>();
    janela.Show();
    bool mostrada = false;
    QTimer::singleShot(0, [&mostrada] {
        if (Frmsobre* sobre = forms::Find<Frmsobre>()) {
            mostrada = sobre->isVisible() && sobre->isModal();
            sobre->CmdFechar_Click();
        }
    });
    janela.mnuSobre_Click();
    EXPECT_TRUE(mostrada);
    EXPECT_FALSE((forms::Find<Frmsobre>() != nullptr));
}

} // namespace
