// Typing helps of the editor: keywords linked and unlinked, the look-up lists with their type-ahead, the
// hint of the field just left, the authors' full stop, and the rich boxes' toolbars.

#include "ficha.h"

#include "citations/BarraFormato.h"
#include "common/Global.h"
#include "core/FrmMenu.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBList.h"
#include "platform/forms/Keys.h"
#include "platform/forms/RichTextBox.h"
#include "records/AbaFichaGeral.h"
#include "records/AbaInformacoes.h"
#include "records/AbaPalavrasChave.h"
#include "records/AbaResumo.h"
#include "records/FrmVerbet.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The helpers read lists back in their shown order, and link a keyword the way the user does.
class Digitacao : public teste::FichaTeste {
protected:
    static QStringList itens(const forms::ListBox& l) {
        QStringList r;
        for (int i = 0; i < l.ListCount(); ++i)
            r << l.List(i);
        return r;
    }
    static QStringList itens(const forms::ComboBox& c) {
        QStringList r;
        for (int i = 0; i < c.ListCount(); ++i)
            r << c.List(i);
        return r;
    }
    // Types the word into the keyword box and presses the insert button, which links it to the
    // reference shown.
    void vincula(FrmVerbet& f, const QString& palavra) {
        Digita(f.PalavrasChave().CmbPalavraChave(), palavra);
        Clica(f.PalavrasChave().CmdInsPalChav());
    }
};

TEST_F(Digitacao, PalavrasChaveVinculadasSemDistinguirCaixa) {
    // Reference 1's "ética" is what fills the keyword list when the tab is entered.
    IniciaCom({{"Outra", "", ""}});
    G().BdPrincipal.Execute("INSERT INTO Palavras_Chave (Verbetario, [Palavras-Chave]) VALUES (1, 'ética')");
    FrmVerbet& f = NovaFicha(1);
    AbaPalavrasChave& aba = f.PalavrasChave();
    f.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(itens(*aba.CmbPalavraChave()), QStringList({"ética"})) << "entrar na aba enche a lista";

    vincula(f, "ÉTICA");
    EXPECT_EQ(itens(*aba.DBList1()), QStringList({"ÉTICA"})) << "guardada como digitada";
    EXPECT_EQ(aba.CmbPalavraChave()->Text(), "") << "o texto é limpo depois de vincular";
    // A second link of the same word in a different case adds nothing.
    vincula(f, "ética");
    EXPECT_EQ(itens(*aba.DBList1()), QStringList({"ÉTICA"}))
        << "a mesma palavra em outra caixa não se repete";
    // A quote and an asterisk are stored as typed. The linked list comes back sorted: "a*",
    // "Antropologia", "ÉTICA", "O'Brien".
    vincula(f, "O'Brien");
    vincula(f, "a*");
    vincula(f, "Antropologia");
    EXPECT_EQ(itens(*aba.DBList1()), QStringList({"a*", "Antropologia", "ÉTICA", "O'Brien"}));
    EXPECT_TRUE(itens(*aba.CmbPalavraChave()).contains("O'Brien")) << "a lista é enchida de novo";
    EXPECT_TRUE(G().Modificado);

    // Nothing selected: a message, nothing unlinked. Then the Delete key unlinks the selected one.
    ui->ExpectMsgBox("Selecione na lista a palavra-chave a excluir.", shell::vbOK);
    // The delete button with nothing selected only shows the message; all four links stay.
    Clica(aba.CmdDelPalChav());
    EXPECT_EQ(aba.DBList1()->ListCount(), 4);
    // Index 3 is "O'Brien", the last item of the sorted list, which the Delete key unlinks.
    aba.DBList1()->SetListIndex(3);
    Foca(aba.DBList1());
    QTest::keyClick(aba.DBList1(), Qt::Key_Delete);
    EXPECT_EQ(itens(*aba.DBList1()), QStringList({"a*", "Antropologia", "ÉTICA"}));
    aba.DBList1()->SetListIndex(0);
    Clica(aba.CmdDelPalChav());
    EXPECT_EQ(itens(*aba.DBList1()), QStringList({"Antropologia", "ÉTICA"}));
    // Unlinking removes only this reference's rows; reference 1 keeps its "ética".
    EXPECT_EQ(Conta("Palavras_Chave", "Verbetario = 1"), 1) << "as da outra referência ficam";

    // The keywords follow the reference shown: the next one has none.
    Digita(f.TitRTF, "Com palavras");
    // Saving and moving on shows a new reference, whose list is empty.
    Clica(f.CmdProx);
    EXPECT_EQ(aba.DBList1()->ListCount(), 0);
    f.SSTab1->setCurrentIndex(2);
    vincula(f, "Antropologia");
    EXPECT_EQ(Conta("Palavras_Chave", "Verbetario = ?", {G().RefAtual}), 1);
}

TEST_F(Digitacao, ListasDeValoresCompletamAoDigitar) {
    IniciaCom({{"Um", "", ""}, {"Dois", "", ""}});
    G().BdPrincipal.Execute(
        "UPDATE Verbetario SET Idioma = 'Português', [Local da Publicacao] = 'São Paulo', "
        "[Editora/Revista/Jornal/Tese] = 'Companhia das Letras' WHERE Numero = 1");
    G().BdPrincipal.Execute(
        "UPDATE Verbetario SET Idioma = 'Inglês', [Local da Publicacao] = 'Rio de Janeiro', "
        "[Editora/Revista/Jornal/Tese] = 'Record' WHERE Numero = 2");
    FrmVerbet& f = NovaFicha(1);
    f.SSTab1->setCurrentIndex(1);
    // "In" completes to "Inglês", and SelStart 2 puts the caret right after the two typed letters.
    Digita(f.Informacoes().CmbIdioma(), "In");
    EXPECT_EQ(f.Informacoes().CmbIdioma()->Text(), "Inglês");
    EXPECT_EQ(f.Informacoes().CmbIdioma()->SelStart(), 2);
    f.SSTab1->setCurrentIndex(0);
    // "s" matches "São Paulo" regardless of case; the only other place is "Rio de Janeiro".
    Digita(f.FichaGeral().Cmbpais(), "s");
    EXPECT_EQ(f.FichaGeral().Cmbpais()->Text(), "São Paulo") << "sem distinguir caixa";
    Digita(f.FichaGeral().CmbRevEd(), "Rec");
    EXPECT_EQ(f.FichaGeral().CmbRevEd()->Text(), "Record");
    // Typing in CmbRevEd leaves the place box, so the hint now belongs to "Local da Publicacao".
    EXPECT_EQ(f.UltimoCampo, "Local da Publicacao");
    Digita(f.TitRTF, "Título");
    // IniciaCom made two references, so closing saves this one as number 3 with the completed
    // values.
    Clica(f.CmdFechar);
    EXPECT_EQ(Valor("SELECT Idioma FROM Verbetario WHERE Numero = 3").toString(), "Inglês");
    EXPECT_EQ(Valor("SELECT [Editora/Revista/Jornal/Tese] FROM Verbetario WHERE Numero = 3").toString(),
              "Record");

    // A value saved meanwhile is in the list once the editor is activated again and the box entered.
    FrmVerbet& g = NovaFicha(1);
    g.SSTab1->setCurrentIndex(1);
    Foca(g.Informacoes().CmbIdioma());
    EXPECT_FALSE(itens(*g.Informacoes().CmbIdioma()).contains("Francês"));
    // The value is saved in the database while the editor is open. The list only picks it up after
    // the editor is shown again and the box is entered again.
    G().BdPrincipal.Execute("UPDATE Verbetario SET Idioma = 'Francês' WHERE Numero = 2");
    menu->Show();
    g.Show();
    Foca(g.Informacoes().ISBN());
    Foca(g.Informacoes().CmbIdioma());
    EXPECT_TRUE(itens(*g.Informacoes().CmbIdioma()).contains("Francês"));
}

TEST_F(Digitacao, DicaDoCampoDeixadoEPontoDosAutores) {
    IniciaCom();
    FrmVerbet& f = NovaFicha(1);
    Clica(f.FichaGeral().Dica());
    // Before any field has been left, the hint button shows nothing.
    EXPECT_TRUE(ui->Prompts().empty()) << "sem campo deixado, nada";

    Digita(f.Autores, "SILVA, João");
    Foca(f.FichaGeral().Ano());
    // Leaving the authors box adds the missing full stop.
    EXPECT_EQ(f.Autores->text(), "SILVA, João.");
    ui->ExpectMsgBox("Ano:\r\nAno da publicação", shell::vbOK);
    Clica(f.FichaGeral().Dica());
    Clica(f.FichaGeral().Dica()); // the second click, without leaving another field, shows nothing
    // A single box was shown for the two clicks.
    EXPECT_EQ(ui->Prompts().size(), 1u);

    // A text box's hint is its column's for the type: Livro's "Editores" are its translators.
    Foca(f.FichaGeral().txtkwz(0));
    // Box 0's hint comes from Livro's own column, so it reads as the translator's.
    ui->ExpectMsgBox("Tradutor(es):\r\nNome do tradutor", shell::vbOK);
    Clica(f.FichaGeral().Dica());

    Digita(f.Autores, " "); // ends in a full stop once the blanks are off: unchanged
    Foca(f.FichaGeral().Ano());
    // With the trailing blank removed the text already ends in '.', so the authors, blank
    // included, are kept and saved as they are.
    EXPECT_EQ(f.Autores->text(), "SILVA, João. ");
    Digita(f.TitRTF, "Título");
    Clica(f.CmdFechar);
    EXPECT_EQ(Valor("SELECT Autores FROM Verbetario").toString(), "SILVA, João. ");
}

TEST_F(Digitacao, BarrasDasCaixasRicasSoComOFoco) {
    IniciaCom();
    FrmVerbet& f = NovaFicha(1);
    // Toolbar3 shows only while a rich box has the focus.
    EXPECT_FALSE(f.Toolbar3->isVisible());
    Foca(f.TitRTF);
    EXPECT_TRUE(f.Toolbar3->isVisible());
    EXPECT_TRUE(f.Toolbar4->isVisible());
    QTest::keyClicks(f.TitRTF, "Negrito");
    f.TitRTF->selectAll();
    // The bold button is found by its key "Bold". The saved TituloRTF must carry "\b " while
    // Titulo stays plain.
    QTest::mouseClick(f.Toolbar3->widgetForAction(f.Toolbar3->BotaoPorChave("Bold")), Qt::LeftButton);
    EXPECT_TRUE(f.TitRTF->hasFocus()) << "o botão não tira o foco da caixa";

    f.SSTab1->setCurrentIndex(3);
    Foca(f.Resumo().RTF_Resumo());
    // Moving to the abstract swaps the title's toolbars for the abstract's own two.
    EXPECT_FALSE(f.Toolbar3->isVisible());
    EXPECT_TRUE(f.Resumo().tb_res()->isVisible());
    EXPECT_TRUE(f.Resumo().Toolbar1()->isVisible());
    QTest::keyClicks(f.Resumo().RTF_Resumo(), "Um resumo.");
    Clica(f.CmdFechar);
    EXPECT_EQ(Valor("SELECT Titulo FROM Verbetario").toString(), "Negrito");
    EXPECT_TRUE(Valor("SELECT TituloRTF FROM Verbetario").toString().contains("\\b "));
    EXPECT_TRUE(Valor("SELECT Resumo FROM Verbetario").toString().contains("Um resumo."));
}

} // namespace
