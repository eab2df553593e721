// The style editor as the user meets it: choosing a type with its save question, editing a template with
// the field lists and the toolbar's own keys, saving, deleting, testing, and leaving with unsaved work.

#include "ambientecitacoes.h"

#include "citations/Estilos.h"
#include "citations/EstilosComandos.h"
#include "citations/FrmEstilos.h"
#include "citations/FrmRTF.h"
#include "citations/PedidoEstilo.h"
#include "common/BarraFormato.h"
#include "common/Global.h"
#include "common/Janelas.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ElidedLabel.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Twips.h"
#include "platform/jet/jet.h"
#include "platform/rtf/TextoPlano.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {

using teste::AmbienteCitacoes;

// The save question the editor asks on leaving an edited template; ExpectMsgBox matches it word
// for word.
const QString pergunta = QStringLiteral("Deseja salvar as modificações deste tipo?");

class JanelaEstilos : public AmbienteCitacoes {
protected:
    // PedidoEstilo must succeed for the style in G().NomeEstilo, and the editor it opens is
    // returned.
    FrmEstilos& Abre(const QString& estilo) {
        G().NomeEstilo = estilo;
        EXPECT_TRUE(PedidoEstilo());
        FrmEstilos& janela = forms::Get<FrmEstilos>();
        return janela;
    }
    // Chooses by the item's text, as the user would; a missing type fails the test but does not
    // stop it.
    static void Escolhe(FrmEstilos& janela, const QString& tipo) {
        for (int i = 0; i < janela.CmbTipo->ListCount(); ++i)
            if (janela.CmbTipo->List(i) == tipo) {
                janela.CmbTipo->SetListIndex(i);
                return;
            }
        ADD_FAILURE() << "sem o tipo " << tipo.toStdString();
    }
    // -1 when the type is not in the list.
    static int Posicao(FrmEstilos& janela, const QString& tipo) {
        for (int i = 0; i < janela.CmbTipo->ListCount(); ++i)
            if (janela.CmbTipo->List(i) == tipo) return i;
        return -1;
    }
    // The stored template's plain text, or nothing.
    std::optional<QString> Guardado(const QString& estilo, int tipo) {
        // The stored RTF is compared as plain text through Texto, so two differently written RTFs
        // with the same text compare equal.
        jet::Recordset rs =
            G().BdPrincipal.OpenRecordset("SELECT Formatacao FROM Estilos WHERE Estilo = ? AND Tipo = ?",
                                          jet::RecordsetType::Snapshot, {estilo, tipo});
        if (rs.Eof()) return std::nullopt;
        return Texto(rs.Value(0).toString());
    }
    // The user selects one character and types another in its place.
    static void TrocaLetra(FrmEstilos& janela, int posicao, const QString& letra) {
        // The focus goes to the box first, so the typed letter replaces the one-character
        // selection there.
        janela.Remis->setFocus();
        janela.Remis->SetSelStart(posicao);
        janela.Remis->SetSelLength(1);
        QTest::keyClicks(janela.Remis, letra);
    }
    static void DuploClique(forms::ListBox& lista, const QString& item) {
        for (int i = 0; i < lista.ListCount(); ++i)
            if (lista.List(i) == item) {
                // A single click at the item's centre selects it before the double-click, as a
                // user's double-click would.
                const QPoint ponto = lista.visualRect(lista.model()->index(i, 0)).center();
                QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, ponto);
                QTest::mouseDClick(lista.viewport(), Qt::LeftButton, {}, ponto);
                return;
            }
        ADD_FAILURE() << "sem o item " << item.toStdString();
    }
    // Triggers the toolbar's action for the key, as a click on its button does.
    static void Tecla(FrmEstilos& janela, const char* chave) {
        janela.tbToolBar->BotaoPorChave(chave)->trigger();
    }
};

TEST_F(JanelaEstilos, AbreSemTipoEEscolheUm) {
    teste::UiRoteirizada ui;
    FrmEstilos& janela = Abre("padrão");
    EXPECT_EQ(janela.windowTitle(), "Quirelda");
    EXPECT_EQ(janela.lblEstilo->FullText(), "padrão");
    EXPECT_EQ(janela.CmbTipo->ListIndex(), -1);
    EXPECT_GE(Posicao(janela, "Geral"), 0);
    EXPECT_TRUE(Texto(janela.RTFestilo->TextRTF()).contains("•  Livro: "));
    EXPECT_GT(janela.lstCamposComuns->ListCount(), 0);

    // Nothing to edit nor to save before a type is chosen: the generic template stays as it is.
    EXPECT_TRUE(janela.Remis->isReadOnly());
    EXPECT_FALSE(janela.Command1->isEnabled());
    EXPECT_FALSE(janela.tbToolBar->widgetForAction(janela.tbToolBar->BotaoPorChave("Save"))->isEnabled());
    // Snapshot of the generic template (type 0), so the three blocked actions below can be shown
    // to leave it stored as it was.
    const auto geral = Guardado("Padrão", 0);
    janela.Command1_Click();
    QTest::mouseClick(janela.cmdDelTipo, Qt::LeftButton);
    DuploClique(*janela.lstCamposComuns, janela.lstCamposComuns->List(0));
    // Save, delete and the field double-click each give one beep instead of acting: 3 in all.
    EXPECT_EQ(ui->Beeps(), 3);
    EXPECT_EQ(Guardado("Padrão", 0), geral);

    Escolhe(janela, "Livro");
    EXPECT_EQ(janela.LblTipo->text(), "Livro");
    EXPECT_EQ(janela.TipoEditado, 1);
    EXPECT_FALSE(janela.Remis->isReadOnly());
    EXPECT_TRUE(janela.Command1->isEnabled());
    EXPECT_EQ(janela.lstCampo->List(0), "Autor(es)");
    // Opened as "padrão" but read here as "Padrão", the Livro template shown equals that stored
    // row.
    EXPECT_EQ(Texto(janela.Remis->TextRTF()), *Guardado("Padrão", 1));
    EXPECT_FALSE(janela.ModeloAlterado());
}

// The question comes from the editor's own flag: a same-length edit asks, an untouched template never does
// (also one whose RTF the box would write differently).
TEST_F(JanelaEstilos, TrocaDeTipoPerguntaPorEdicoes) {
    // Types 1 and 5 are stored, so "Tese" has a template to show when the editor moves to it.
    Estilo("Meu", 1, Modelo("abc <Ano>"));
    Estilo("Meu", 5, Modelo("tese"));
    struct Caso {
        int resposta;
        QString guardado;
        QString tipoMostrado;
        QString texto;
    };
    // Yes saves the edit and moves on to Tese; No drops the edit and moves on; Cancel stays on
    // Livro with the edit kept.
    const QList<Caso> casos = {
        {shell::vbYes, "xbc <Ano>", "Tese", "tese"},
        {shell::vbNo, "abc <Ano>", "Tese", "tese"},
        {shell::vbCancel, "abc <Ano>", "Livro", "xbc <Ano>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        // Restored each round, since the Yes round overwrote type 1 with "xbc <Ano>".
        Estilo("Meu", 1, Modelo("abc <Ano>"));
        teste::UiRoteirizada ui;
        FrmEstilos& janela = Abre("Meu");
        Escolhe(janela, "Tese");
        Escolhe(janela, "Livro"); // untouched: no question
        EXPECT_TRUE(ui->Prompts().empty());
        TrocaLetra(janela, 0, "x");
        EXPECT_EQ(janela.Remis->Text(), "xbc <Ano>");
        ui->ExpectMsgBox(pergunta, c.resposta);
        Escolhe(janela, "Tese");
        EXPECT_EQ(ui->Prompts().size(), 1u);
        // The low three bits hold the button set: Yes, No and Cancel here.
        EXPECT_EQ(ui->Prompts().back().buttons & 7, shell::vbYesNoCancel);
        EXPECT_EQ(*Guardado("Meu", 1), c.guardado);
        EXPECT_EQ(janela.CmbTipo->Text(), c.tipoMostrado);
        EXPECT_EQ(janela.LblTipo->text(), c.tipoMostrado);
        EXPECT_EQ(janela.Remis->Text(), c.texto);
        // After Cancel the edit is still there, so the unload below asks again; No is queued for
        // it, so the store keeps "abc <Ano>".
        if (c.resposta == shell::vbCancel) {
            EXPECT_EQ(janela.TipoEditado, 1);
            EXPECT_TRUE(janela.ModeloAlterado());
            ui->ExpectMsgBox(pergunta, shell::vbNo);
        }
        forms::UnloadForm(janela);
        // Lets pending events run before the next round opens the editor again.
        QApplication::processEvents();
    }
}

TEST_F(JanelaEstilos, MarcasOpcionalECaixaAlta) {
    teste::UiRoteirizada ui;
    FrmEstilos& janela = Abre("Novo");
    Escolhe(janela, "Livro");
    janela.Remis->setFocus();
    QTest::keyClicks(janela.Remis, "abc def");
    janela.Remis->SetSelStart(3);
    // "[<Título> ]" is 11 characters inserted at the caret at 3, so the caret ends at 3 + 11 = 14,
    // and the focus is back on the box.
    DuploClique(*janela.lstCampo, "Título");
    EXPECT_EQ(janela.Remis->Text(), "abc[<Título> ] def");
    EXPECT_EQ(janela.Remis->SelStart(), 14);
    EXPECT_EQ(janela.focusWidget(), janela.Remis);
    // A selection stays, the mark follows it.
    janela.Remis->SetSelStart(0);
    janela.Remis->SetSelLength(1);
    // With "a" selected, the common field's mark goes after the selection, so "a" stays at the
    // start.
    DuploClique(*janela.lstCamposComuns, janela.lstCamposComuns->List(0));
    const QString comum = MarcaDeCampo(janela.lstCamposComuns->List(0));
    EXPECT_EQ(janela.Remis->Text(), "a" + comum + "bc[<Título> ] def");

    janela.Remis->SetText("abc def");
    janela.Remis->SetSelStart(4);
    janela.Remis->SetSelLength(3);
    janela.Remis->SetSelBold(true);
    // The selected "def" is wrapped in brackets, the caret goes after "]" at 9, and "def", now at
    // 5 to 8, stays bold.
    Tecla(janela, "Opcional");
    EXPECT_EQ(janela.Remis->Text(), "abc [def]");
    EXPECT_EQ(janela.Remis->SelStart(), 9);
    janela.Remis->SetSelStart(5);
    janela.Remis->SetSelLength(3);
    EXPECT_EQ(janela.Remis->SelBold(), true);

    janela.Remis->SetSelStart(0);
    janela.Remis->SetSelLength(3);
    Tecla(janela, "CaixaAlta");
    EXPECT_EQ(janela.Remis->Text(), "ABC [def]");
    janela.Remis->SetSelStart(0);
    janela.Remis->SetSelLength(3);
    // With "ABC" selected the button shows pressed, by the rule of two or more capitals and no
    // lowercase; pressed again, it turns the selection back to lowercase.
    EXPECT_TRUE(janela.tbToolBar->BotaoPorChave("CaixaAlta")->isChecked());
    Tecla(janela, "CaixaAlta");
    EXPECT_EQ(janela.Remis->Text(), "abc [def]");
    // The template was edited, so unloading asks; No leaves nothing stored.
    ui->ExpectMsgBox(pergunta, shell::vbNo);
    forms::UnloadForm(janela);
}

TEST_F(JanelaEstilos, TestarMostraAsCitacoesDoModeloNaoSalvo) {
    Referencia(1, {{"Autores", "SILVA, João"}, {"TituloRTF", "Casa-grande"}, {"Ano", "1933"}});
    teste::UiRoteirizada ui;
    FrmEstilos& janela = Abre("Padrão");
    QTest::mouseClick(janela.CmdTesteTipo, Qt::LeftButton); // no type: nothing
    EXPECT_FALSE((forms::Find<FrmRTF>() != nullptr));
    Escolhe(janela, "Livro");
    janela.Remis->SetSelStart(0);
    QTest::keyClicks(janela.Remis, "ZZ ");
    // The test shows the unsaved text: the citation begins with the "ZZ " just typed.
    QTest::mouseClick(janela.CmdTesteTipo, Qt::LeftButton);
    ASSERT_TRUE((forms::Find<FrmRTF>() != nullptr));
    const QString citacao = forms::Get<FrmRTF>().Remis->Text();
    EXPECT_TRUE(citacao.startsWith("ZZ SILVA, João Casa-grande")) << citacao.toStdString();
    EXPECT_TRUE(citacao.contains("1933"));

    // Leaving the edited Livro asks to save; No drops "ZZ ".
    ui->ExpectMsgBox(pergunta, shell::vbNo);
    Escolhe(janela, "Tese");
    // No reference of type Tese exists, so the test gives this message instead of a report.
    ui->ExpectMsgBox("Não há referências deste tipo inseridas! \rImpossível testar! ", shell::vbOK);
    QTest::mouseClick(janela.CmdTesteTipo, Qt::LeftButton);
}

// The close box asks as "Sair" does; a forced close asks Yes or No and never drops the edit silently.
TEST_F(JanelaEstilos, FecharComEdicoesPergunta) {
    Estilo("Meu", 1, Modelo("abc"));
    teste::UiRoteirizada ui;
    FrmEstilos& janela = Abre("Meu");
    Escolhe(janela, "Livro");
    TrocaLetra(janela, 1, "X");
    ui->ExpectMsgBox(pergunta, shell::vbCancel);
    // Cancel to the close box keeps the window open and the edit "aXc" in place.
    janela.close();
    ASSERT_TRUE((forms::Find<FrmEstilos>() != nullptr));
    EXPECT_EQ(janela.Remis->Text(), "aXc");
    ui->ExpectMsgBox(pergunta, shell::vbCancel);
    QTest::mouseClick(janela.CmdCancel, Qt::LeftButton);
    ASSERT_TRUE((forms::Find<FrmEstilos>() != nullptr));

    ui->ExpectMsgBox(pergunta, shell::vbYes);
    EXPECT_TRUE(DescarregaForms());
    // The forced close offers Yes and No only, with no Cancel, and Yes saves "aXc" before the
    // window goes.
    EXPECT_EQ(ui->Prompts().back().buttons & 7, shell::vbYesNo);
    EXPECT_FALSE((forms::Find<FrmEstilos>() != nullptr));
    EXPECT_EQ(*Guardado("Meu", 1), "aXc");
    // Lets pending events run before the editor is opened again.
    QApplication::processEvents();

    // Untouched: it closes without a word.
    FrmEstilos& outra = Abre("Meu");
    Escolhe(outra, "Livro");
    outra.close();
    EXPECT_FALSE((forms::Find<FrmEstilos>() != nullptr));
}

TEST_F(JanelaEstilos, SalvarExcluirEResumo) {
    teste::UiRoteirizada ui;
    // A name with an apostrophe, brackets and an asterisk is stored and read back whole through
    // Guardado's bound parameters.
    FrmEstilos& janela = Abre("D'Ávila [1] *");
    EXPECT_TRUE(janela.RTFestilo->Text().isEmpty());
    Escolhe(janela, "Livro");
    EXPECT_TRUE(janela.Remis->Text().isEmpty());
    // Markup out of balance is the user's to write: it is stored as it is.
    janela.Remis->setFocus();
    QTest::keyClicks(janela.Remis, "[<Ano> ]] < [x > <Autor(es)");
    QTest::mouseClick(janela.Command1, Qt::LeftButton);
    EXPECT_EQ(*Guardado("D'Ávila [1] *", 1), "[<Ano> ]] < [x > <Autor(es)");
    EXPECT_FALSE(janela.ModeloAlterado());
    // The summary lists each stored type as "•  " and its name, then its template on the next
    // line.
    EXPECT_TRUE(Texto(janela.RTFestilo->TextRTF()).startsWith("•  Livro: \r\n[<Ano> ]]"));

    // RTF pasted from another program is taken as it reads, and saved with the toolbar's key.
    Escolhe(janela, "Tese");
    // The clipboard takes the QMimeData; its RTF has another font and generator, and only its
    // text, "Colado negrito", is stored.
    auto* dados = new QMimeData;
    dados->setData("text/rtf",
                   "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}{\\*\\generator Outro;}"
                   "\\f0\\fs24 Colado \\b negrito\\b0\\par}");
    QApplication::clipboard()->setMimeData(dados);
    janela.Remis->paste();
    EXPECT_TRUE(janela.ModeloAlterado());
    Tecla(janela, "Save");
    EXPECT_EQ(*Guardado("D'Ávila [1] *", 5), "Colado negrito");

    // Yes deletes the Tese row and empties the box.
    ui->ExpectMsgBox("Deseja excluir este tipo neste estilo?", shell::vbYes);
    QTest::mouseClick(janela.cmdDelTipo, Qt::LeftButton);
    EXPECT_FALSE(Guardado("D'Ávila [1] *", 5));
    EXPECT_TRUE(janela.Remis->Text().isEmpty());
    ui->ExpectMsgBox("Deseja excluir este tipo neste estilo?", shell::vbYes);
    Escolhe(janela, "Livro");
    QTest::mouseClick(janela.cmdDelTipo, Qt::LeftButton);
    // The last template gone, the summary shows nothing.
    EXPECT_TRUE(janela.RTFestilo->Text().isEmpty());
    ui->ExpectMsgBox("Deseja excluir este tipo neste estilo?", shell::vbNo);
    // The same question, answered No this time.
    QTest::mouseClick(janela.cmdDelTipo, Qt::LeftButton);
}

TEST_F(JanelaEstilos, ModeloGeralDoPadraoNaoSeExclui) {
    teste::UiRoteirizada ui;
    FrmEstilos& janela = Abre("Padrão");
    Escolhe(janela, "Geral");
    // The generic template of Padrão is refused with this message, and both the stored row and the
    // box keep their text.
    ui->ExpectMsgBox("não Excluído", shell::vbOK);
    QTest::mouseClick(janela.cmdDelTipo, Qt::LeftButton);
    EXPECT_TRUE(Guardado("Padrão", 0));
    EXPECT_FALSE(janela.Remis->Text().isEmpty());
}

} // namespace

namespace {

// Deleting the style open in the editor, once confirmed, drops its unsaved edits: no save question, and
// nothing of the style is left.
TEST_F(JanelaEstilos, ExcluirOEstiloAbertoDescartaAsEdicoes) {
    Estilo("Meu", 1, Modelo("abc"));
    teste::UiRoteirizada ui;
    FrmEstilos& janela = Abre("Meu");
    Escolhe(janela, "Livro");
    TrocaLetra(janela, 1, "X");
    ASSERT_TRUE(janela.ModeloAlterado());
    ui->ExpectMsgBox("Deseja excluir permanentemente o estilo meu?", shell::vbYes);
    // The name is given as "meu" for the style stored as "Meu"; the one confirmation is the only
    // question, and the window closes without a save question.
    EXPECT_TRUE(ExcluiEstiloEscolhido("meu"));
    EXPECT_EQ(ui->Prompts().size(), 1u) << "só a confirmação";
    EXPECT_FALSE((forms::Find<FrmEstilos>() != nullptr));
    EXPECT_FALSE(Guardado("Meu", 1));
}

// A style's name of the longest length keeps the window as designed: the name is cut with an ellipsis and
// shown whole in its tooltip, and the buttons stay on the screen.
TEST_F(JanelaEstilos, NomeLongoNaoAlargaAJanela) {
    // The sentence is repeated eight times and cut to 255 characters, the longest name this test
    // uses.
    const QString nome = QString("Normas da Associação de Pesquisa ").repeated(8).left(255);
    teste::UiRoteirizada ui;
    FrmEstilos& janela = Abre(nome);
    janela.show();
    QApplication::processEvents();
    // 11400 twips converted to pixels is the widest the window may grow.
    EXPECT_LE(janela.width(), forms::FromTwips(11400));
    EXPECT_EQ(janela.lblEstilo->toolTip(), nome);
    EXPECT_TRUE(janela.lblEstilo->text().endsWith(u'…')) << janela.lblEstilo->text().toStdString();
    const QRect dentro = janela.rect();
    // Each button's rectangle, mapped into the window, must lie wholly inside it, so no button is
    // pushed off the edge.
    for (QWidget* b : {static_cast<QWidget*>(janela.cmdDelTipo), static_cast<QWidget*>(janela.CmdTesteTipo),
                       static_cast<QWidget*>(janela.Command1), static_cast<QWidget*>(janela.CmdCancel)})
        EXPECT_TRUE(dentro.contains(QRect(b->mapTo(&janela, QPoint()), b->size())))
            << b->objectName().toStdString();
}

} // namespace
