// Pictures of the main window's tabs, the symbol chart, a message box, the file chooser and an open
// drop-down list, for a person to look at: written only when QUIRELDA_CAPTURAS names a folder (run under a
// real display server, such as Xvfb, to see real fonts), on the collection QUIRELDA_ACERVO names when it
// is set.

#include "support/ambiente.h"

#include "common/frmFontes.h"
#include "core/FrmMenu.h"
#include "platform/forms/ComboBox.h"
#include "platform/shell/Application.h"
#include "platform/shell/QtUi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

namespace {

class CapturasMenu : public teste::AmbientePrograma {
protected:
    static void Espera() {
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QTest::qWait(20);
        }
    }
    static bool Tela(const QString& arquivo) {
        Espera();
        return QApplication::primaryScreen()->grabWindow(0).save(arquivo);
    }
};

TEST_F(CapturasMenu, AbasDialogosEMapa) {
    const QString pasta = qEnvironmentVariable("QUIRELDA_CAPTURAS");
    if (pasta.isEmpty()) GTEST_SKIP() << "QUIRELDA_CAPTURAS não definida";
    QDir().mkpath(pasta);
    shell::SetUpApplication();
    QString acervo = qEnvironmentVariable("QUIRELDA_ACERVO");
    if (acervo.isEmpty())
        acervo = BancoComReferencias("acervo.kwz", {{"Um", "AUTOR, Um.", "2000"}});
    else {
        QFile::copy(acervo, pasta.isEmpty() ? acervo : this->pasta.Caminho("acervo.kwz"));
        acervo = this->pasta.Caminho("acervo.kwz");
    }
    GuardaUltimoBanco(acervo);
    teste::UiRoteirizada ui;
    FrmMenu& menu = Inicia();
    ASSERT_TRUE(menu.Iniciado());
    menu.move(0, 0);
    menu.Show();
    for (int aba = 0; aba < menu.SSTab1->count(); ++aba) {
        menu.SSTab1->setCurrentIndex(aba);
        EXPECT_TRUE(Tela(pasta + QString("/menu-aba%1.png").arg(aba)));
    }
    menu.SSTab1->setCurrentIndex(1);
    menu.CmbTipo->showPopup();
    EXPECT_TRUE(Tela(pasta + "/menu-lista-tipo.png"));
    menu.CmbTipo->hidePopup();

    frmFontes mapa(&menu);
    mapa.move(0, 0);
    mapa.show();
    EXPECT_TRUE(Tela(pasta + "/mapa.png"));
    mapa.close();

    const auto caixa = shell::MakeMessageBox("Não há banco de dados definido", shell::vbCritical, "Quirelda");
    caixa->move(0, 0);
    caixa->show();
    EXPECT_TRUE(Tela(pasta + "/mensagem.png"));
    caixa->close();

    shell::FileDialog pedido;
    pedido.title = "Abrir";
    pedido.filter = "Arquivos kwz |*.kwz";
    pedido.initialDir = this->pasta.Raiz();
    QFileDialog dialogo;
    shell::SetUpFileDialog(dialogo, pedido, QFileDialog::AcceptOpen);
    dialogo.setViewMode(QFileDialog::Detail);
    QDir(this->pasta.Raiz()).mkdir("Artigos");
    dialogo.move(0, 0);
    dialogo.resize(800, 450);
    dialogo.show();
    EXPECT_TRUE(Tela(pasta + "/seletor.png"));
    dialogo.close();
}

} // namespace
