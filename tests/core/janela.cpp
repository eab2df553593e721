// The main window as a user meets it: the tab refreshes, the type-ahead of its lists, the resize rule.

#include "support/ambiente.h"

#include "common/Global.h"
#include "core/FrmMenu.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Twips.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Fixture whose IniciaComAcervo opens four references whose titles, authors and years exercise
// sorting and type-ahead, plus three keywords on reference 1.
class JanelaPrincipalTeste : public teste::AmbientePrograma {
protected:
    FrmMenu& IniciaComAcervo() {
        const QString caminho =
            BancoComReferencias("acervo.kwz", {{"Abel e Caim", "ANDRADE, Carlos Drummond de", "1990"},
                                               {"Ana Terra", "VERISSIMO, Erico", "1995"},
                                               {"Antologia", "ÉRICO, Luís", "2001"},
                                               {"Bagagem", "PRADO, Adélia", "1976"}});
        // Keywords are added directly through the engine, and the file is closed before the
        // program opens it with them in place.
        jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
        // Mixed case and an accent make the engine's order visible: the expected list is Economia,
        // ética, Literatura, not a plain byte order.
        for (const char* palavra : {"ética", "Economia", "Literatura"})
            bd.Execute("INSERT INTO Palavras_Chave (Verbetario, [Palavras-Chave]) VALUES (1, ?)",
                       {QString(palavra)});
        bd.Close();
        GuardaUltimoBanco(caminho);
        FrmMenu& menu = Inicia();
        EXPECT_TRUE(menu.Iniciado());
        return menu;
    }
};

TEST_F(JanelaPrincipalTeste, AbasSeAtualizamAoSeremEscolhidas) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaComAcervo();

    // "Consultas": the filter lists are full and sorted as the engine compares (Érico beside Erico).
    EXPECT_EQ(itens(*menu.cmbTitulo), QStringList({"Abel e Caim", "Ana Terra", "Antologia", "Bagagem"}));
    // Index 1 puts ÉRICO between ANDRADE and PRADO, so É sorts as E.
    EXPECT_EQ(itens(*menu.CmbAutores).indexOf("ÉRICO, Luís"), 1);
    EXPECT_GT(menu.CmbTipo->ListCount(), 7) << "sem filtro, todos os tipos";

    // Choosing a tab refreshes its lists; right after the refresh no item is selected, hence
    // ListIndex -1.
    menu.SSTab1->setCurrentIndex(3);
    EXPECT_EQ(itens(*menu.CmbPalavraChave), QStringList({"Economia", "ética", "Literatura"}));
    EXPECT_EQ(menu.CmbPalavraChave->ListIndex(), -1);

    menu.SSTab1->setCurrentIndex(5);
    EXPECT_EQ(itens(*menu.CmbEstilos).last(), "Normalização Personalizada");
    EXPECT_TRUE(itens(*menu.CmbEstilos).contains("Padrão"));
    EXPECT_EQ(itens(*menu.CmbProj), QStringList({""})) << "sem projetos, um só item vazio";
    EXPECT_EQ(menu.CmbEstilos->ListIndex(), -1);
    EXPECT_EQ(menu.CmbTipo1->ListIndex(), -1);

    menu.SSTab1->setCurrentIndex(6);
    EXPECT_EQ(menu.CmbEstilos1->Text(), "Selecione o Estilo e escolha a ação nos botões.");
    EXPECT_FALSE(itens(*menu.CmbEstilos1).contains("Normalização Personalizada"));
    // AbaAtual follows the chosen tab, and F1 below asks for the help topic of that tab.
    EXPECT_EQ(menu.AbaAtual, 6);

    // Help follows the tab.
    QTest::keyClick(&menu, Qt::Key_F1);
    ASSERT_FALSE(ui->HelpTopics().empty());
    EXPECT_EQ(ui->HelpTopics().back(), 1800);
}

TEST_F(JanelaPrincipalTeste, VoltarAConsultasLimpaOsFiltros) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaComAcervo();
    menu.CmbAno->SetText("1990");
    menu.CmbTipo->SetListIndex(0);
    // Activate runs as on a return from another window: the year and type filters clear while
    // TxtID keeps 1.
    menu.Activate(); // the return from another window of the program
    EXPECT_EQ(menu.CmbAno->Text(), "");
    EXPECT_EQ(menu.CmbTipo->ListIndex(), -1);
    EXPECT_EQ(menu.TxtID->text(), "1");
}

TEST_F(JanelaPrincipalTeste, AnoCompletaAoDigitarEApagarNaoCompleta) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaComAcervo();
    menu.show();
    menu.CmbAno->setFocus();
    // Years sorted are 1976, 1990, 1995, 2001; "19" completes to the first match 1976, with the
    // added "76" selected so the next key replaces it.
    QTest::keyClicks(menu.CmbAno, "19");
    EXPECT_EQ(menu.CmbAno->Text(), "1976") << "o primeiro item que começa com o que se digitou";
    EXPECT_EQ(menu.CmbAno->SelText(), "76");
    // Typing "9" replaces the selection, giving "199", which completes to 1990 with "0" selected.
    QTest::keyClicks(menu.CmbAno, "9");
    EXPECT_EQ(menu.CmbAno->Text(), "1990");
    EXPECT_EQ(menu.CmbAno->SelText(), "0");
    EXPECT_TRUE(menu.AnoAlterado);

    // Backspace removes only the selected "0"; the flag it set suppresses completion for the
    // change it caused and is cleared by it.
    QTest::keyClick(menu.CmbAno, Qt::Key_Backspace); // removes the selected completion
    EXPECT_EQ(menu.CmbAno->Text(), "199");
    EXPECT_FALSE(G().NaoCompletar) << "a mudança que o apagar causou consumiu a marca";
    QTest::keyClick(menu.CmbAno, Qt::Key_Backspace);
    EXPECT_EQ(menu.CmbAno->Text(), "19") << "apagar não completa de novo";
}

TEST_F(JanelaPrincipalTeste, TituloBuscaIncrementalComeçaDepoisDoSegundoItem) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaComAcervo();
    menu.show();
    menu.cmbTitulo->setFocus();
    // Titles are Abel e Caim, Ana Terra, Antologia, Bagagem; the search for "A" starts after item
    // 1 (Ana Terra), so it finds Antologia, with the typed "A" left unselected at SelStart 1.
    QTest::keyClick(menu.cmbTitulo, Qt::Key_A);
    EXPECT_EQ(menu.cmbTitulo->Text(), "Antologia") << "a busca começa depois do item 1";
    EXPECT_EQ(menu.cmbTitulo->SelStart(), 1);
    // Nothing after Antologia starts with "Ab", so the search wraps to the start and finds Abel e
    // Caim.
    QTest::keyClick(menu.cmbTitulo, Qt::Key_B);
    EXPECT_EQ(menu.cmbTitulo->Text(), "Abel e Caim") << "sem acerto adiante, volta ao início";
    EXPECT_TRUE(menu.TituloAlterado);
    // With the caret at 0 there is nothing before it for Backspace to delete, so the text stays.
    menu.cmbTitulo->SetSelStart(0);
    QTest::keyClick(menu.cmbTitulo, Qt::Key_Backspace);
    EXPECT_EQ(menu.cmbTitulo->Text(), "Abel e Caim") << "apagar no início não escreve nada";
}

TEST_F(JanelaPrincipalTeste, RedimensionarSoCentraAlemDaLarguraDesenhada) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaComAcervo();
    menu.show();
    const QPoint sairAntes = menu.CmdSair->pos();
    // 9000 twips is within the designed width, so no control moves.
    menu.resize(forms::FromTwips(9000), menu.height());
    EXPECT_EQ(menu.CmdSair->pos(), sairAntes);

    menu.resize(forms::FromTwips(12000), menu.height());
    // The width is read back in twips, because the window may not take exactly 12000; at 12000,
    // CmdSair sits at 8948 and SSTab1 at 1838 twips.
    const int w = forms::ToTwips(menu.width());
    EXPECT_EQ(menu.CmdSair->x(), forms::FromTwips(w / 2 + 2948));
    EXPECT_EQ(menu.SSTab1->x(), forms::FromTwips(w / 2 - 4162));
    const QPoint largo = menu.CmdSair->pos();
    // Narrowing below the designed width does not move controls back; they keep the last centred
    // positions.
    menu.resize(forms::FromTwips(8000), menu.height());
    EXPECT_EQ(menu.CmdSair->pos(), largo) << "estreitar de volta não move nada";
}

} // namespace
