// Pictures of the main window's tabs, the symbol chart, a message box, the file chooser and an open
// drop-down list, and of windows placed on the screen (the linking window from a project window at the right
// edge, the style editor on a name of 255 characters, the wizard's mapping page), for a person to look at:
// written only when QUIRELDA_CAPTURAS names a folder (run under a real display server, such as Xvfb, to see
// real fonts), on the collection QUIRELDA_ACERVO names when it is set.

#include "support/ambiente.h"

#include "citations/FrmEstilos.h"
#include "citations/PedidoEstilo.h"
#include "common/Global.h"
#include "common/frmFontes.h"
#include "core/FrmMenu.h"
#include "exchange/frmWizard.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Placement.h"
#include "platform/forms/Registry.h"
#include "platform/shell/Application.h"
#include "platform/shell/QtUi.h"
#include "search/FrmInsVerbet.h"
#include "search/FrmProjetos.h"
#include "search/PedidoProjeto.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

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
    // The program started on a copy of QUIRELDA_ACERVO (a small collection when it is not set), its main
    // window at the top left.
    FrmMenu& IniciaNoAcervo() {
        shell::SetUpApplication();
        QString acervo = qEnvironmentVariable("QUIRELDA_ACERVO");
        if (acervo.isEmpty()) {
            acervo = BancoComReferencias("acervo.kwz", {{"Um", "AUTOR, Um.", "2000"}});
        } else {
            QFile::copy(acervo, pasta.Caminho("acervo.kwz"));
            acervo = pasta.Caminho("acervo.kwz");
        }
        GuardaUltimoBanco(acervo);
        FrmMenu& menu = Inicia();
        EXPECT_TRUE(menu.Iniciado());
        menu.move(0, 0);
        menu.Show();
        return menu;
    }
};

TEST_F(CapturasMenu, AbasDialogosEMapa) {
    const QString pasta = qEnvironmentVariable("QUIRELDA_CAPTURAS");
    if (pasta.isEmpty()) GTEST_SKIP() << "QUIRELDA_CAPTURAS não definida";
    QDir().mkpath(pasta);
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaNoAcervo();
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

TEST_F(CapturasMenu, VinculacaoEstiloEMapeamento) {
    const QString pasta = qEnvironmentVariable("QUIRELDA_CAPTURAS");
    if (pasta.isEmpty()) GTEST_SKIP() << "QUIRELDA_CAPTURAS não definida";
    QDir().mkpath(pasta);
    FrmMenu& menu = IniciaNoAcervo();
    const QRect tela = forms::AvailableArea(menu);

    // A project window against the right edge, then its "Inserir".
    if (!G().BdPrincipal.OpenRecordset("SELECT * FROM Projetos", jet::RecordsetType::Snapshot).Eof()) {
        PedidoProjeto(1);
    } else {
        PedidoProjetoNovo();
    }
    FrmProjetos& projetos = forms::Get<FrmProjetos>();
    Espera();
    projetos.move(tela.right() - projetos.frameGeometry().width() + 1, tela.top() + 120);
    projetos.SSTab1->setCurrentIndex(2);
    Espera();
    bool vista = false;
    QTimer::singleShot(300, [&] {
        vista = Tela(pasta + "/vinculacao-na-borda.png");
        if (FrmInsVerbet* ins = forms::Find<FrmInsVerbet>())
            QTest::mouseClick(ins->CmdFechar, Qt::LeftButton);
    });
    QTest::mouseClick(projetos.CmdAdd, Qt::LeftButton);
    EXPECT_TRUE(vista);
    forms::UnloadForm(projetos);

    // The style editor on a name of 255 characters.
    G().EstiloNovo = true;
    G().NomeEstilo =
        QString("Normas da Associação Brasileira de Pesquisa em Educação e Ciências ").repeated(4).left(255);
    ASSERT_TRUE(PedidoEstilo());
    EXPECT_TRUE(Tela(pasta + "/estilo-nome-longo.png"));
    forms::UnloadForm(forms::Get<FrmEstilos>());

    // The wizard's mapping page for a book.
    frmWizard& w = forms::Get<frmWizard>();
    w.Show();
    w.txtExcelFile->setText(G().CaminhoBd); // page 1 asks only that the file exists
    QTest::mouseClick(w.cmdNav[frmWizard::Proximo], Qt::LeftButton);
    QTest::mouseClick(w.cmdNav[frmWizard::Proximo], Qt::LeftButton);
    for (int i = 0; i < w.CmbTipo->ListCount(); ++i)
        if (w.CmbTipo->ItemData(i) == 1) w.CmbTipo->SetListIndex(i);
    QTest::mouseClick(w.cmdNav[frmWizard::Proximo], Qt::LeftButton);
    QTest::mouseClick(w.cmdNav[frmWizard::Proximo], Qt::LeftButton);
    EXPECT_TRUE(Tela(pasta + "/mapeamento.png"));
    forms::UnloadForm(w);

    // A search that finds nothing says so beside its button.
    menu.activateWindow();
    QTest::qWaitForWindowActive(&menu);
    menu.SSTab1->setCurrentIndex(2);
    menu.TxtLocalizar->setText("zzqqxxww");
    menu.Check1[21]->setChecked(true);
    QTest::mouseClick(menu.CmdLocaliza, Qt::LeftButton);
    EXPECT_TRUE(Tela(pasta + "/nada-encontrado.png"));

    // A drop-down list as wide as its longest entry.
    menu.SSTab1->setCurrentIndex(5);
    Espera();
    menu.CmbEstilos->showPopup();
    EXPECT_TRUE(Tela(pasta + "/lista-estilos.png"));
    menu.CmbEstilos->hidePopup();
}

} // namespace
