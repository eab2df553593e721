// Finding in the report: one search step over the plain text, and the find dialog with "Localizar
// Próxima" as the user drives them.

#include "ambientecitacoes.h"

#include "citations/BuscaTexto.h"
#include "citations/FrmRTF.h"
#include "citations/PedidoRelatorio.h"
#include "citations/TextoRtf.h"
#include "common/Global.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "citations/frmFind.h"

namespace {

TEST(ProcuraNoTexto, UmPasso) {
    struct Caso {
        const char* nome;
        QString texto, alvo;
        int inicio;
        bool nova;
        int ultima;
        int caixa, direcao;
        int achado;
    };
    const QString longo = QString(40000, u'x') + "alvo";
    const QList<Caso> casos = {
        {"para baixo acha na posição 0", "abc abc", "abc", 0, true, 0, 0, 1, 0},
        {"continua depois do achado", "abc abc", "abc", 0, false, 0, 0, 1, 4},
        {"sobrepostos", "aaa", "aa", 0, false, 0, 0, 1, 1},
        {"cursor movido: começa nele", "abc abc", "abc", 2, false, 0, 0, 1, 4},
        {"sem volta ao começo", "abc abc", "abc", 4, false, 4, 0, 1, -1},
        {"para cima do fim", "abc abc", "abc", 7, true, 0, 0, 0, 4},
        {"para cima continuando do achado", "abc abc", "abc", 4, false, 4, 0, 0, 0},
        {"para cima com o cursor em 1", "abc", "a", 1, true, 0, 0, 0, -1},
        {"para cima com o cursor em 0", "abc", "a", 0, true, 0, 0, 0, -1},
        {"sem caixa", "ORAÇÃO", "ção", 0, true, 0, 0, 1, 3},
        {"com caixa", "ORAÇÃO", "ção", 0, true, 0, 1, 1, -1},
        {"além de 32767", longo, "alvo", 0, true, 0, 0, 1, 40000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EstadoBusca e;
        e.TextoBusca = c.alvo;
        e.NovaBusca = c.nova;
        e.UltimaPosicaoBusca = c.ultima;
        e.DiferenciaCaixa = c.caixa != 0;
        e.BuscaAbaixo = c.direcao == 1;
        EXPECT_EQ(ProcuraNoTexto(c.texto, c.inicio, e), c.achado);
    }
}

class Localizar : public teste::AmbienteCitacoes {
protected:
    FrmRTF& Relatorio(const QString& texto) {
        PedidoRelatorioTexto(InicioRtf + EscapaTextoRtf(texto) + "\\par } ");
        return forms::Get<FrmRTF>();
    }
    static frmFind& Dialogo() { return forms::Get<frmFind>(); }
};

TEST_F(Localizar, DialogoEF3) {
    teste::UiRoteirizada ui;
    FrmRTF& janela = Relatorio("uma ata, outra ATA e mais uma ata");
    forms::RichTextBox& caixa = *janela.Remis;

    // F3 without a text to find opens the dialog.
    janela.mnulocprox_Click();
    ASSERT_TRUE((forms::Find<frmFind>() != nullptr));
    frmFind& d = Dialogo();
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.cmdFind->isEnabled());
    EXPECT_TRUE(d.optDirection[1]->isChecked());
    QTest::keyClicks(d.txtFind, "ata");
    EXPECT_TRUE(d.cmdFind->isEnabled());
    QTest::mouseClick(d.cmdFind, Qt::LeftButton);
    EXPECT_EQ(caixa.SelStart(), 4);
    EXPECT_EQ(caixa.SelLength(), 3);
    EXPECT_TRUE(d.isVisible()) << "o diálogo fica aberto";

    janela.mnulocprox_Click();
    EXPECT_EQ(caixa.SelStart(), 15) << "sem caixa: ATA";
    janela.mnulocprox_Click();
    EXPECT_EQ(caixa.SelStart(), 30);
    ui->ExpectMsgBox("Não Encontrado \"ata\"", shell::vbOK);
    janela.mnulocprox_Click();
    EXPECT_EQ(caixa.SelStart(), 30) << "a seleção fica";

    // Case and direction from the dialog; "Cancela" keeps them for F3.
    d.chkCase->click();
    d.optDirection[0]->click();
    d.CmdCancel_Click();
    EXPECT_FALSE((forms::Find<frmFind>() != nullptr));
    janela.mnulocprox_Click();
    EXPECT_EQ(caixa.SelStart(), 4) << "para cima, ATA passa";

    // The dialog opens on the selected text, with the case box ticked.
    caixa.SetSelStart(15);
    caixa.SetSelLength(3);
    janela.mnuLocalizar_Click();
    EXPECT_EQ(Dialogo().txtFind->text(), "ATA");
    EXPECT_TRUE(Dialogo().chkCase->isChecked());
    EXPECT_TRUE(Dialogo().optDirection[0]->isChecked());

    // Closing the report closes the dialog.
    janela.CmdCancel_Click();
    EXPECT_FALSE((forms::Find<frmFind>() != nullptr));
}

// A changed text to find is a new search: it starts at the caret, so a hit standing there is found again.
TEST_F(Localizar, TextoMudadoRecomecaNoCursor) {
    teste::UiRoteirizada ui;
    FrmRTF& janela = Relatorio("ab ab");
    janela.mnuLocalizar_Click();
    frmFind& d = Dialogo();
    QTest::keyClicks(d.txtFind, "ab");
    d.cmdFind_Click();
    d.cmdFind_Click();
    ASSERT_EQ(janela.Remis->SelStart(), 3);
    QTest::keyClick(d.txtFind, Qt::Key_Backspace);
    QTest::keyClicks(d.txtFind, "b");
    EXPECT_TRUE(G().Busca.NovaBusca);
    d.cmdFind_Click();
    EXPECT_EQ(janela.Remis->SelStart(), 3) << "a busca nova começa no cursor, sobre o achado";
    EXPECT_EQ(janela.Remis->SelLength(), 2);
}

// Over a modal report (the loan history) the dialog answers the user: the report is its owner then.
TEST_F(Localizar, DialogoSobreORelatorioModal) {
    teste::UiRoteirizada ui;
    QWidget dono;
    dono.show();
    G().ModoRelatorio = ModoRelatorio::Historico;
    int achado = -1;
    QTimer::singleShot(0, [&] {
        FrmRTF& janela = forms::Get<FrmRTF>();
        janela.mnuLocalizar_Click();
        frmFind& d = Dialogo();
        d.txtFind->setText("ata");
        // Clicked through the window system, which holds back the clicks on windows a modal one blocks.
        QTest::mouseClick(d.windowHandle(), Qt::LeftButton, {},
                          d.cmdFind->mapTo(&d, d.cmdFind->rect().center()));
        achado = janela.Remis->SelStart();
        janela.CmdCancel_Click();
    });
    PedidoRelatorioTexto(InicioRtf + "uma ata\\par } ", &dono);
    EXPECT_EQ(achado, 4);
}

TEST_F(Localizar, NovoRelatorioRecomecaABusca) {
    teste::UiRoteirizada ui;
    FrmRTF& janela = Relatorio("xx ab");
    G().Busca.TextoBusca = "ab";
    G().Busca.BuscaAbaixo = false;
    janela.CmdCancel_Click();
    FrmRTF& nova = Relatorio("ab ab");
    EXPECT_TRUE(G().Busca.BuscaAbaixo) << "uma janela nova busca para baixo";
    nova.mnulocprox_Click();
    EXPECT_EQ(nova.Remis->SelStart(), 0);
    EXPECT_FALSE(G().Busca.NovaBusca);
    // Another report in the open window: its caret at 0 is not the last hit of the text before.
    Relatorio("ab");
    nova.mnulocprox_Click();
    EXPECT_EQ(nova.Remis->SelStart(), 0);
    EXPECT_EQ(nova.Remis->SelLength(), 2);
}

TEST_F(Localizar, TeclasDaJanela) {
    teste::UiRoteirizada ui;
    FrmRTF& janela = Relatorio("procura aqui e aqui");
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    G().Busca.TextoBusca = "aqui";
    janela.Remis->setFocus();
    QTest::keyClick(janela.Remis, Qt::Key_F3);
    EXPECT_EQ(janela.Remis->SelStart(), 8);
    QTest::keyClick(janela.Remis, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE((forms::Find<frmFind>() != nullptr));
    EXPECT_EQ(Dialogo().txtFind->text(), "aqui");
    // Reopened, the dialog starts a new search at the caret: the hit under it first, then the next one.
    QTest::keyClick(Dialogo().txtFind, Qt::Key_Return);
    EXPECT_EQ(janela.Remis->SelStart(), 8);
    QTest::keyClick(Dialogo().txtFind, Qt::Key_Return);
    EXPECT_EQ(janela.Remis->SelStart(), 15);
    QTest::keyClick(Dialogo().txtFind, Qt::Key_Escape);
    EXPECT_FALSE((forms::Find<frmFind>() != nullptr));
}

} // namespace
