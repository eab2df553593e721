// The main window's tab "Estilos de Relatórios" as the user meets it: the style list and its four buttons,
// their questions and messages, and the style editor they open.

#include "citations/ambientecitacoes.h"

#include "citations/FrmEstilos.h"
#include "common/Global.h"
#include "core/BancoDeDados.h"
#include "core/FrmMenu.h"
#include "core/Programa.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "platform/jet/jet.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using teste::AmbienteCitacoes;

const QString textoDaLista = QStringLiteral("Selecione o Estilo e escolha a ação nos botões.");
const QString pergunta = QStringLiteral("Deseja salvar as modificações deste tipo?");

class AbaEstilos : public AmbienteCitacoes {
protected:
    FrmMenu& Menu() {
        PreparaPrograma();
        NovaAgenda(pasta);
        GuardaUltimoBancoAberto(caminho);
        FrmMenu& menu = forms::Get<FrmMenu>();
        EXPECT_TRUE(menu.Iniciado());
        menu.Show();
        menu.SSTab1->setCurrentIndex(6);
        return menu;
    }
    // A click (or a double click) on the style's line of the list, as the user does it.
    static void Clica(FrmMenu& menu, const QString& estilo, bool duplo = false) {
        QListView* lista = menu.CmbEstilos1->SimpleList();
        for (int i = 0; i < menu.CmbEstilos1->ListCount(); ++i)
            if (menu.CmbEstilos1->List(i) == estilo) {
                lista->scrollTo(lista->model()->index(i, 0));
                const QPoint ponto = lista->visualRect(lista->model()->index(i, 0)).center();
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
                if (duplo) QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
                return;
            }
        ADD_FAILURE() << "sem o estilo " << estilo.toStdString();
    }
    static QStringList Lista(FrmMenu& menu) {
        QStringList nomes;
        for (int i = 0; i < menu.CmbEstilos1->ListCount(); ++i)
            nomes << menu.CmbEstilos1->List(i);
        return nomes;
    }
    int Linhas(const QString& estilo) {
        return G()
            .BdPrincipal
            .OpenRecordset("SELECT COUNT(*) FROM Estilos WHERE Estilo = ?", jet::RecordsetType::Snapshot,
                           {estilo})
            .Value(0)
            .toInt();
    }
    static FrmEstilos* Editor() { return qobject_cast<FrmEstilos*>(forms::FindForm("FrmEstilos")); }
    static void EscolheTipo(FrmEstilos& editor, const QString& tipo) {
        for (int i = 0; i < editor.CmbTipo->ListCount(); ++i)
            if (editor.CmbTipo->List(i) == tipo) editor.CmbTipo->SetListIndex(i);
    }
    static void Edita(FrmEstilos& editor) {
        EscolheTipo(editor, "Livro");
        editor.Remis->SetSelStart(0);
        QTest::keyClicks(editor.Remis, "x");
    }
};

TEST_F(AbaEstilos, BotoesSemEstiloEscolhido) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = Menu();
    EXPECT_EQ(menu.CmbEstilos1->Text(), textoDaLista);
    for (QPushButton* b : menu.CmdEstilo) {
        EXPECT_TRUE(b->isEnabled());
        EXPECT_TRUE(b->toolTip().isEmpty());
    }
    for (int i : {0, 1, 2})
        QTest::mouseClick(menu.CmdEstilo[i], Qt::LeftButton);
    // A name typed over the list is no choice: it never skips the tests of a chosen name.
    menu.CmbEstilos1->SetText("Normalização Personalizada");
    QTest::mouseClick(menu.CmdEstilo[1], Qt::LeftButton);
    EXPECT_EQ(ui->Beeps(), 4);
    // "Novo Estilo" asks even so; Cancel and a blank name do nothing.
    ui->ExpectInputBox("Nome do novo Estilo:", "");
    QTest::mouseClick(menu.CmdEstilo[3], Qt::LeftButton);
    ui->ExpectInputBox("Nome do novo Estilo:", "   ");
    QTest::mouseClick(menu.CmdEstilo[3], Qt::LeftButton);
    ui->ExpectInputBox("Nome do novo Estilo:", "normalização PERSONALIZADA");
    ui->ExpectMsgBox("Este nome é reservado, escolha outro.", shell::vbOK);
    QTest::mouseClick(menu.CmdEstilo[3], Qt::LeftButton);
    EXPECT_EQ(ui->Prompts().back().buttons, shell::vbOKOnly);
    EXPECT_EQ(Editor(), nullptr);
}

TEST_F(AbaEstilos, NovoBaseadoEmCopiaEAbreOEditor) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = Menu();
    const int padrao = Linhas("Padrão");
    Clica(menu, "Padrão");
    ui->ExpectInputBox("Nome do novo Estilo (baseado em Padrão):", "PADRÃO");
    ui->ExpectMsgBox("O Nome do novo estilo deve ser distinto dos estilos já existentes! ", shell::vbOK);
    QTest::mouseClick(menu.CmdEstilo[0], Qt::LeftButton);
    EXPECT_EQ(ui->Prompts().back().buttons, shell::vbOKOnly | shell::vbExclamation);
    EXPECT_EQ(Lista(menu), QStringList{"Padrão"});

    Clica(menu, "Padrão");
    ui->ExpectInputBox("baseado em Padrão", "  D'Ávila [1] *  ");
    QTest::mouseClick(menu.CmdEstilo[0], Qt::LeftButton);
    EXPECT_EQ(Linhas("D'Ávila [1] *"), padrao);
    EXPECT_EQ(Lista(menu), (QStringList{"D'Ávila [1] *", "Padrão"}));
    EXPECT_EQ(menu.CmbEstilos1->Text(), textoDaLista);
    EXPECT_TRUE(G().EstiloNovo);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Estilo(), "D'Ávila [1] *");
    EXPECT_FALSE(Editor()->RTFestilo->Text().isEmpty());
}

// A request for another style closes the editor as its "Sair" does, so that no edit lands in the wrong
// style; the same style only comes forward.
TEST_F(AbaEstilos, PedidoComOEditorAbertoNoutroEstilo) {
    Estilo("Outro", 1, Modelo("outro"));
    teste::UiRoteirizada ui;
    FrmMenu& menu = Menu();
    Clica(menu, "Outro", /*duplo=*/true);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_FALSE(G().EstiloNovo);
    Edita(*Editor());
    Clica(menu, "Outro");
    QTest::mouseClick(menu.CmdEstilo[1], Qt::LeftButton);
    EXPECT_TRUE(Editor()->ModeloAlterado());

    Clica(menu, "Padrão");
    ui->ExpectMsgBox(pergunta, shell::vbCancel);
    QTest::mouseClick(menu.CmdEstilo[1], Qt::LeftButton);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Estilo(), "Outro");

    Clica(menu, "Padrão");
    ui->ExpectMsgBox(pergunta, shell::vbNo);
    QTest::mouseClick(menu.CmdEstilo[1], Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Estilo(), "Padrão");
}

TEST_F(AbaEstilos, NovoEstiloENomesExistentes) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = Menu();
    // An existing name in other capitals opens that style as it is stored, and copies nothing.
    const int padrao = Linhas("Padrão");
    ui->ExpectInputBox("Nome do novo Estilo:", "padrão");
    QTest::mouseClick(menu.CmdEstilo[3], Qt::LeftButton);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Estilo(), "Padrão");
    EXPECT_EQ(Linhas("Padrão"), padrao);

    // A new style left without a saved template does not exist afterwards.
    ui->ExpectInputBox("Nome do novo Estilo:", "Vazio");
    QTest::mouseClick(menu.CmdEstilo[3], Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Estilo(), "Vazio");
    QTest::mouseClick(Editor()->CmdCancel, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Linhas("Vazio"), 0);

    // One saved template makes the style, and the editor's closing puts it in the list.
    ui->ExpectInputBox("Nome do novo Estilo:", "Meu");
    QTest::mouseClick(menu.CmdEstilo[3], Qt::LeftButton);
    FrmEstilos* editor = Editor();
    ASSERT_NE(editor, nullptr);
    Edita(*editor);
    QTest::mouseClick(editor->Command1, Qt::LeftButton);
    QTest::mouseClick(editor->CmdCancel, Qt::LeftButton);
    EXPECT_EQ(Lista(menu), (QStringList{"Meu", "Padrão"}));
}

TEST_F(AbaEstilos, ExcluirEstilo) {
    Estilo("Outro", 1, Modelo("outro"));
    Estilo("Outro", 2, Modelo("outro"));
    teste::UiRoteirizada ui;
    FrmMenu& menu = Menu();
    Clica(menu, "Padrão");
    ui->ExpectMsgBox("O Estilo Padrão é a base para a formação da Normalização Personalizada.\r\n"
                     "Ele pode ser Editado, mas não Excluído.",
                     shell::vbOK);
    QTest::mouseClick(menu.CmdEstilo[2], Qt::LeftButton);

    // With the style open in the editor, No keeps both; Yes deletes the style and closes the editor, its
    // unsaved edits dropped without a question.
    Clica(menu, "Outro", /*duplo=*/true);
    ASSERT_NE(Editor(), nullptr);
    Edita(*Editor());
    Clica(menu, "Outro");
    ui->ExpectMsgBox("Confirme: Deseja excluir permanentemente o estilo Outro?", shell::vbNo);
    QTest::mouseClick(menu.CmdEstilo[2], Qt::LeftButton);
    EXPECT_EQ(Linhas("Outro"), 2);
    ASSERT_NE(Editor(), nullptr);

    Clica(menu, "Outro");
    ui->ExpectMsgBox("Confirme: Deseja excluir permanentemente o estilo Outro?", shell::vbYes);
    QTest::mouseClick(menu.CmdEstilo[2], Qt::LeftButton);
    EXPECT_EQ(Linhas("Outro"), 0);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Lista(menu), QStringList{"Padrão"});
    EXPECT_EQ(menu.CmbEstilos1->Text(), textoDaLista);
}

// The style editor closes: the tab's list hears it on the hub and shows the styles as they are now.
TEST_F(AbaEstilos, FecharOEditorRefazALista) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = Menu();
    ASSERT_FALSE(Lista(menu).contains("Escrito à parte"));
    // On another tab the main window's activation reads no list: only the notice does.
    menu.SSTab1->setCurrentIndex(0);
    forms::Get<FrmEstilos>().Show();
    G().BdPrincipal.Execute(
        "INSERT INTO Estilos (Estilo, Tipo, Formatacao) VALUES ('Escrito à parte', 1, '')");
    ASSERT_TRUE(forms::UnloadForm("FrmEstilos"));
    EXPECT_TRUE(Lista(menu).contains("Escrito à parte"));
}

} // namespace
