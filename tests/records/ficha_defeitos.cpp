// Faults found in use of the editor: an imported long title without its rich form, "OK e Próximo" without
// a current record, and the year label's reset place as the layout table gives it.

#include "ficha.h"

#include "citations/CitacaoArmazenada.h"
#include "common/Global.h"
#include "core/FrmMenu.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Twips.h"
#include "records/AbaFichaGeral.h"
#include "records/AbaInformacoes.h"
#include "records/FrmVerbet.h"
#include "records/LayoutFicha.h"
#include "records/PedidoFicha.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class FichaDefeitos : public teste::FichaTeste {};

// Imports store the plain title alone, longer than the plain box holds: the rich title takes it whole.
TEST_F(FichaDefeitos, TituloLongoImportadoSemTituloRTFNaoPerdeOFim) {
    IniciaCom({{"Curto", "AUTOR.", "2000"}});
    const QString longo = QString(290, QChar('a')) + "0123456789";
    G().BdPrincipal.Execute("UPDATE Verbetario SET Titulo = ?, TituloRTF = Null WHERE Numero = 1", {longo});
    PedidoFichaExistente(1, 1, std::nullopt);
    FrmVerbet& f = Editor();
    ASSERT_EQ(f.TitRTF->Text(), longo);

    Foca(f.TitRTF);
    QTest::keyClick(f.TitRTF, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(f.TitRTF, " fim");
    Clica(f.CmdFechar);
    ASSERT_FALSE(EditorAberto());
    const QString rtf = Valor("SELECT TituloRTF FROM Verbetario WHERE Numero = 1").toString();
    EXPECT_TRUE(rtf.contains("0123456789 fim")) << "nada do título se perde";
    EXPECT_TRUE(
        Valor("SELECT Titulo FROM Verbetario WHERE Numero = 1").toString().startsWith(longo.left(255)));

    // Shown again, the title is the rich one, whole.
    PedidoFichaExistente(1, 1, std::nullopt);
    EXPECT_EQ(Editor().TitRTF->Text(), longo + " fim");
}

// With no current record there is nothing to save or to move on from: the error box, and no reference
// appended behind the user's back.
TEST_F(FichaDefeitos, OkEProximoSemRegistroAtualMostraOErro) {
    IniciaCom({{"Um", "AUTOR.", "2000"}});
    FrmVerbet& f = NovaFicha(1);
    Digita(f.TitRTF, "Dois");
    ASSERT_EQ(Conta("Verbetario"), 2);
    jet::Recordset& rs = f.MainData->Recordset();
    rs.MoveLast();
    rs.MoveNext(); // past the last record
    ASSERT_FALSE(f.MainData->HasCurrentRecord());
    ui->ExpectMsgBox("Nenhum registro atual", shell::vbOK);
    Clica(f.CmdProx);
    ASSERT_FALSE(ui->Prompts().empty());
    EXPECT_EQ(ui->Prompts().back().buttons, shell::vbOKOnly) << "a descrição do erro, sem ícone";
    EXPECT_EQ(ui->Prompts().back().title, "Quirelda") << "com o título do programa";
    EXPECT_EQ(Conta("Verbetario"), 2) << "nenhuma referência acrescentada";
}

// A window that cannot close (its save fails) keeps the database open: no switch behind it, nothing lost.
TEST_F(FichaDefeitos, JanelaQueNaoFechaImpedeATrocaDeBanco) {
    const QString outro = BancoComReferencias("outro.kwz", {{"Outro", "", ""}});
    IniciaCom({{"Um", "AUTOR.", "2000"}});
    const QString aberto = G().CaminhoBd;
    FrmVerbet& f = NovaFicha(1);
    Digita(f.TitRTF, "Com localização longa");
    f.SSTab1->setCurrentIndex(1);
    f.Informacoes().AondeEsta()->setPlainText(
        QString(300, QChar('x'))); // longer than its column: the save fails
    ui->ExpectOpenFile(outro, "Abrir").ExpectMsgBox("", shell::vbOK);
    menu->MnuBD_Click();
    EXPECT_TRUE(EditorAberto()) << "a janela fica com o que foi digitado";
    EXPECT_EQ(f.Informacoes().AondeEsta()->toPlainText().size(), 300);
    EXPECT_EQ(G().CaminhoBd, aberto) << "o banco aberto continua o mesmo";
    EXPECT_EQ(menu->windowTitle(), "Quirelda - acervo");
    EXPECT_EQ(Conta("Verbetario"), 2);
}

// The template's electronic types write the address as it was typed: its field's label is no longer all
// capitals (a marker written as its label's capitals gives capitals).
TEST_F(FichaDefeitos, PadraoEscreveOEnderecoComoFoiDigitado) {
    IniciaCom();
    const QString url = "https://www.scielo.br/j/rbe/a/Xyz12";
    int numero = 0;
    for (const int tipo : {40, 41, 43, 46, 47, 48, 49, 50, 51}) {
        SCOPED_TRACE(tipo);
        G().BdPrincipal.Execute(
            "INSERT INTO Verbetario (Numero, Tipo, Titulo, TituloRTF, Autores, Ano, [URL/midia]) "
            "VALUES (?, ?, 'Título', Null, 'AUTOR, Um.', '2020', ?)",
            {++numero, tipo, url});
        const QVariant id = Valor("SELECT ID FROM Verbetario WHERE Numero = ?", {numero});
        const QString citacao = CitacaoPadrao(G().BdPrincipal, id.toInt());
        EXPECT_TRUE(citacao.contains(url)) << citacao.toStdString();
        EXPECT_FALSE(citacao.contains("HTTPS")) << citacao.toStdString();
    }
}

// The year's label and box where the reset puts them, in twips as the layout table gives them: label left
// 4800, top 3405; box left 6825, top 3360.
TEST_F(FichaDefeitos, AnoNoLugarInicialDaTabela) {
    IniciaCom();
    FrmVerbet& f = NovaFicha(1);
    f.RestauraFichaGeral();
    AbaFichaGeral& geral = f.FichaGeral();
    EXPECT_EQ(geral.rotano()->x(), forms::FromTwips(4800));
    EXPECT_EQ(geral.rotano()->y(), forms::FromTwips(3405));
    EXPECT_EQ(geral.Ano()->x(), forms::FromTwips(6825));
    EXPECT_EQ(geral.Ano()->y(), forms::FromTwips(3360));
    // The label ends before its box, and the caption stands right beside the box.
    EXPECT_LE(geral.rotano()->geometry().right(), geral.Ano()->x());
    EXPECT_TRUE(geral.rotano()->alignment() & Qt::AlignRight);

    // A tenth row puts txtkwz(7) on the year's line: the label neither hides nor takes that box's end.
    QLineEdit* ultima = geral.txtkwz(7);
    ultima->setGeometry(forms::FromTwips(2000), forms::FromTwips(3360), forms::FromTwips(3855),
                        forms::FromTwips(315));
    ultima->show();
    const QPoint fimDaCaixa(forms::FromTwips(5700), forms::FromTwips(3500));
    EXPECT_EQ(ultima->parentWidget()->childAt(fimDaCaixa), ultima);
    const QRect legenda = geral.rotano()->fontMetrics().boundingRect(geral.rotano()->text());
    EXPECT_GT(geral.rotano()->geometry().right() - legenda.width(), ultima->geometry().right())
        << "a legenda fica depois do fim da caixa";
    EXPECT_LE(legenda.width(), forms::FromTwips(geometria::LegendaAnoOcupa))
        << "a legenda fica depois do fim da caixa";
}

} // namespace
