// Main-window rules no other test held to: the "Relatórios" tab forgets its choices when it is entered
// again, and Backspace empties a type list of "Inserções".

#include "support/ambiente.h"

#include "core/FrmMenu.h"
#include "platform/forms/ComboBox.h"
#include "platform/jet/jet.h"

#include <QTabWidget>
#include <QTest>

namespace {

class AbasTeste : public teste::AmbientePrograma {
protected:
    // One reference and project 1 are written before the start, and the database is saved as the
    // last one so Inicia opens it; the tests need lists that are not empty.
    FrmMenu& IniciaComProjeto() {
        const QString caminho = BancoComReferencias("acervo.kwz", {{"Um", "AUTOR.", "2000"}});
        jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
        bd.Execute("INSERT INTO Projetos (ID_projeto, jTitulo, jAutores) VALUES (1, 'Tese', 'AUTOR.')");
        bd.Close();
        GuardaUltimoBanco(caminho);
        FrmMenu& menu = Inicia();
        EXPECT_TRUE(menu.Iniciado());
        menu.show();
        return menu;
    }
};

TEST_F(AbasTeste, RelatoriosEsqueceAsEscolhasAoVoltar) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaComProjeto();
    menu.SSTab1->setCurrentIndex(5);
    forms::ComboBox* listas[] = {menu.CmbEstilos, menu.CmbTipo1, menu.CmbProj};
    // The ASSERT inside the lambda returns only from the lambda, so the test goes on even when a
    // list has fewer than two entries.
    const auto escolhe = [&] {
        for (forms::ComboBox* c : listas) {
            ASSERT_GT(c->ListCount(), 1);
            c->SetListIndex(1);
        }
    };
    const auto vazias = [&](const char* quando) {
        for (forms::ComboBox* c : listas)
            EXPECT_EQ(c->ListIndex(), -1) << quando << ": " << c->List(1).toStdString();
    };
    // The lists are chosen again before each check, so the second check cannot pass on the reset
    // the first one saw.
    escolhe();
    menu.SSTab1->setCurrentIndex(1);
    menu.SSTab1->setCurrentIndex(5);
    vazias("de volta de outra aba");
    escolhe();
    menu.Activate(); // the return from another window of the program
    vazias("de volta de outra janela");
}

TEST_F(AbasTeste, ApagarEsvaziaAListaDeTiposDeInsercoes) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaComProjeto();
    menu.SSTab1->setCurrentIndex(0);
    // Each list starts with its first entry chosen, so an index of -1 and an empty text can only
    // come from the Backspace.
    for (forms::ComboBox* lista : menu.CmbImp) {
        lista->SetListIndex(0);
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Backspace);
        EXPECT_EQ(lista->ListIndex(), -1);
        EXPECT_EQ(lista->Text(), "");
    }
}

} // namespace
