// Filling lists from queries and the type-ahead routines, on real boxes and a real database.

#include "common/ModCombo.h"
#include "common/Global.h"
#include "common/PClist.h"
#include "platform/forms/ComboBox.h"
#include "platform/jet/jet.h"
#include "support/fixtures.h"
#include "support/ui.h"

#include <gtest/gtest.h>

namespace {

class ModComboTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstadoGlobal();
        G().BdPrincipal = jet::DBEngine::OpenDatabase(teste::NovoBanco(pasta));
    }
    void TearDown() override { ReiniciaEstadoGlobal(); }
    teste::PastaTemporaria pasta;
};

TEST_F(ModComboTeste, PreencheComboPulaTextosVaziosEGuardaOItemData) {
    jet::Database& bd = G().BdPrincipal;
    bd.Execute(
        "INSERT INTO Projetos (ID_projeto, jTitulo) VALUES (1, 'Tese'), (2, ''), (3, NULL), (4, 'Artigo')");
    forms::ComboBox box(forms::ComboBox::DropDownCombo);
    box.SetText("digitado");
    PreencheCombo(box, "Projetos", "jTitulo", "ID_projeto");
    ASSERT_EQ(box.ListCount(), 2);
    EXPECT_EQ(box.List(1), "Artigo");
    EXPECT_EQ(box.ItemData(1), 4);
    EXPECT_EQ(box.Text(), "digitado") << "uma caixa que aceita digitação guarda o texto";

    forms::ComboBox lista(forms::ComboBox::DropDownList);
    PreencheCombo(lista, "Projetos", "jTitulo", "ID_projeto");
    EXPECT_EQ(lista.ListIndex(), -1);
    EXPECT_EQ(lista.Text(), "");
}

TEST_F(ModComboTeste, ListaLongaLidaAosPoucosDoBancoAberto) {
    jet::Database& bd = G().BdPrincipal;
    jet::DBEngine::BeginTrans();
    for (int i = 0; i < 3000; ++i)
        bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo) VALUES (?, 1, ?)",
                   {i + 1, QString("Título %1").arg(i, 4, 10, QChar('0'))});
    jet::DBEngine::CommitTrans();
    forms::ComboBox box;
    box.SetSorted(true);
    PreencheCombo(box, "SELECT DISTINCT Verbetario.Titulo FROM Verbetario ORDER BY Verbetario.Titulo;",
                  "Titulo");
    EXPECT_LT(box.ItemModel().rowCount(), 3000) << "filled with its first page";
    EXPECT_EQ(box.List(2999), "Título 2999");
    EXPECT_EQ(box.ListCount(), 3000);
    EXPECT_EQ(BinarySearchComboBox(box, "título 1234"), 1234);

    // A list not read to its end when its database closes ends there, never opening the file again.
    PreencheCombo(box, "SELECT DISTINCT Verbetario.Titulo FROM Verbetario ORDER BY Verbetario.Titulo;",
                  "Titulo");
    const QString caminho = bd.Name();
    bd.Close();
    EXPECT_FALSE(jet::DBEngine::IsOpen(caminho));
    EXPECT_LT(box.ListCount(), 3000);
    EXPECT_FALSE(jet::DBEngine::IsOpen(caminho));
}

TEST_F(ModComboTeste, CampoInexistenteEAvisadoPelaRotina) {
    teste::UiRoteirizada ui;
    ui->ExpectMsgBox("Erro: ", shell::vbOK);
    forms::ComboBox box;
    PreencheCombo(box, "Projetos", "NaoExiste");
    ASSERT_EQ(ui->Prompts().size(), 1u);
    EXPECT_EQ(ui->Prompts()[0].title, "RecordSetToComboBox");
}

TEST(BinarySearchComboBoxTeste, AchaCadaItemNaOrdemDaLista) {
    forms::ComboBox box;
    box.SetSorted(true);
    for (const char* t : {"Érico", "Zélia", "erico", "Ana", "Ângela", "ética", "Economia"})
        box.AddItem(QString::fromUtf8(t));
    for (int i = 0; i < box.ListCount(); ++i)
        EXPECT_EQ(jet::CompareText(box.List(BinarySearchComboBox(box, box.List(i))), box.List(i)), 0)
            << box.List(i).toStdString();
    EXPECT_EQ(BinarySearchComboBox(box, "ZÉLIA"), box.ListCount() - 1);
    EXPECT_EQ(BinarySearchComboBox(box, "Bruno"), -1);
    forms::ComboBox vazia;
    EXPECT_EQ(BinarySearchComboBox(vazia, "x"), -1);
}

TEST(AutoCompleteComboTeste, CompletaComORestoSelecionadoEPulaDepoisDeApagar) {
    ReiniciaEstadoGlobal();
    forms::ComboBox box;
    QObject::connect(&box, &forms::ComboBox::Change, [&] { AutoCompleteCombo(box); });
    box.AddItem("Abel");
    box.AddItem("Ana");
    box.SetText("a");
    EXPECT_EQ(box.Text(), "abel") << "o que se digitou mantém a caixa; o resto vem do item";
    EXPECT_EQ(box.SelText(), "bel");
    box.SetSelText("b");
    EXPECT_EQ(box.Text(), "abel");
    EXPECT_EQ(box.SelText(), "el");
    EXPECT_FALSE(G().NaoCompletar);

    NaoCompletarAoApagar(8);
    box.SetSelText("");
    EXPECT_EQ(box.Text(), "ab");
    EXPECT_FALSE(G().NaoCompletar);
}

TEST(IncrementalSearchCombo2Teste, LetrasAcentuadasTambemBuscam) {
    forms::ComboBox box;
    for (const char* t : {"Recife", "Salvador", "São Paulo", "Sobral"})
        box.AddItem(QString::fromUtf8(t));
    int tecla = 'S';
    IncrementalSearchCombo2(box, tecla);
    EXPECT_EQ(box.Text(), "São Paulo");
    tecla = QChar(u'ã').unicode();
    IncrementalSearchCombo2(box, tecla);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(box.Text(), "São Paulo") << "não \"Sãão Paulo\"";
    EXPECT_EQ(box.SelStart(), 2);
    tecla = 13; // Enter is not a search
    IncrementalSearchCombo2(box, tecla);
    EXPECT_EQ(tecla, 13);
}

TEST_F(ModComboTeste, PClistJuntaAsPalavrasPorReferencia) {
    jet::Database& bd = G().BdPrincipal;
    bd.Execute("INSERT INTO Palavras_Chave (Verbetario, [Palavras-Chave]) VALUES (7, 'a'), (3, 'x'), (7, "
               "'b'), (7, 'c')");
    bd.Execute("INSERT INTO PClist (ID, PCS) VALUES (99, 'velha')");
    G().Modificado = false;
    AtualizaPClist(); // once per opened database even without changes in this run
    jet::Recordset rs =
        bd.OpenRecordset("SELECT ID, PCS FROM PClist ORDER BY ID", jet::RecordsetType::Snapshot);
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Value("PCS").toString(), "x");
    rs.MoveNext();
    EXPECT_EQ(rs.Value("ID").toInt(), 7);
    EXPECT_EQ(rs.Value("PCS").toString(), "a, b, c");

    bd.Execute("DELETE FROM Palavras_Chave");
    AtualizaPClist();
    EXPECT_EQ(bd.OpenRecordset("PClist", jet::RecordsetType::Snapshot).RecordCount(), 2)
        << "sem mudanças, fica";
    G().Modificado = true;
    AtualizaPClist();
    EXPECT_EQ(bd.OpenRecordset("PClist", jet::RecordsetType::Snapshot).RecordCount(), 0);
}

} // namespace
