// "Arquivo Excel" of the main window's import menu: the wizard modal over the main window, and afterwards
// the current tab again, the feature windows closed and the database marked changed, also on a cancel.

#include "support/ambiente.h"

#include "common/Global.h"
#include "core/FrmMenu.h"
#include "exchange/frmWizard.h"
#include "platform/forms/Registry.h"
#include "search/PedidoResultado.h"
#include "search/Resultado.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

class MenuImportacaoExcel : public teste::AmbientePrograma {};

TEST_F(MenuImportacaoExcel, AssistenteModalEDepoisJanelasFechadas) {
    GuardaUltimoBanco(BancoComReferencias("acervo.kwz", {{"Um", "AUTOR, Um.", "2000"}}));
    teste::UiRoteirizada ui;
    FrmMenu& menu = Inicia();
    ASSERT_TRUE(menu.Iniciado());
    menu.Show();
    menu.SSTab1->setCurrentIndex(2);
    ASSERT_TRUE(PedidoResultado(" SELECT * from relat2", ""));
    ASSERT_NE(forms::Find<Resultado>(), nullptr);
    G().Modificado = false;

    QAction* item = menu.MnuImp[1];
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->toolTip().contains("ainda não"));
    bool modal = false;
    QTimer::singleShot(0, [&] {
        frmWizard* w = forms::Find<frmWizard>();
        ASSERT_NE(w, nullptr);
        modal = w->isVisible() && w->isModal();
        QTest::keyClick(w->cmdNav[frmWizard::Cancelar], Qt::Key_Escape);
    });
    item->trigger();
    EXPECT_TRUE(modal);
    EXPECT_EQ(forms::Find<frmWizard>(), nullptr);
    EXPECT_EQ(forms::Find<Resultado>(), nullptr) << "as janelas abertas fecham depois do assistente";
    EXPECT_EQ(menu.SSTab1->currentIndex(), 2);
    EXPECT_TRUE(G().Modificado) << "também quando o usuário cancela";
}

} // namespace
