// The main window's "Projetos" tab as a user meets it: new projects, and the finds by title and authors.

#include "ambiente.h"

#include "common/Global.h"
#include "core/FrmMenu.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"
#include "search/FrmProjetos.h"
#include "search/PedidoResultado.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Every test starts from the program environment whose last-used database is a new "acervo.kwz"
// with an empty reference list; the helpers write projects straight into the main database and
// read single values back from it.
class AbaProjetos : public teste::AmbientePrograma {
protected:
    void SetUp() override {
        AmbientePrograma::SetUp();
        // Stored in SetUp, before any test calls Inicia, so the program opens this database when
        // it starts.
        GuardaUltimoBanco(BancoComReferencias("acervo.kwz", {}));
    }
    // A failed start is only recorded by EXPECT_TRUE, so the menu is still returned and the test
    // goes on.
    FrmMenu& IniciaPrograma() {
        FrmMenu& menu = Inicia();
        EXPECT_TRUE(menu.Iniciado());
        return menu;
    }
    static jet::Database& bd() { return G().BdPrincipal; }
    static void projeto(int numero, const QString& titulo, const QString& autores) {
        bd().Execute("INSERT INTO Projetos (ID_projeto, jTitulo, jAutores) VALUES (?, ?, ?)",
                     {numero, titulo, autores});
        // Keeps the program's highest-project counter in step with rows written past the program;
        // for example, projeto(3, …) after ProjMax 2 sets it to 3.
        if (numero > G().ProjMax) G().ProjMax = qint16(numero);
    }
    static QVariant valor(const QString& sql) {
        jet::Recordset rs = bd().OpenRecordset(sql, jet::RecordsetType::Snapshot);
        // A query with no row gives an invalid QVariant, which toInt() reads as 0.
        return rs.Eof() ? QVariant() : rs.Value(0);
    }
    // The tests check forms::Find before calling this wherever the window may not exist yet.
    static FrmProjetos& janela() { return forms::Get<FrmProjetos>(); }
};

TEST_F(AbaProjetos, NovoProjetoDaAbaComTabelaVaziaEDepois) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaPrograma();
    menu.SSTab1->setCurrentIndex(4);
    QTest::mouseClick(menu.conproj, Qt::LeftButton);
    QTest::mouseClick(menu.Cmdprtit, Qt::LeftButton);
    // With an empty table, the query and the title search open no window and do not beep.
    EXPECT_FALSE(forms::Find<FrmProjetos>()) << "sem projetos, consulta e busca nada fazem";
    EXPECT_EQ(ui->Beeps(), 0);
    // On an empty table this creates project 1 and opens it; the next click gives 2, which matches
    // ProjMax.
    QTest::mouseClick(menu.Cmdprojeto, Qt::LeftButton);
    EXPECT_EQ(valor("SELECT Count(*) FROM Projetos").toInt(), 1);
    EXPECT_EQ(valor("SELECT ID_projeto FROM Projetos").toInt(), 1);
    ASSERT_TRUE(forms::Find<FrmProjetos>());
    EXPECT_TRUE(janela().isVisible());
    EXPECT_EQ(janela().TxtID->text(), "1");
    EXPECT_EQ(menu.SSTab1->currentIndex(), 4) << "a aba lembrada volta";
    QTest::mouseClick(menu.Cmdprojeto, Qt::LeftButton);
    EXPECT_EQ(janela().TxtID->text(), "2");
    EXPECT_EQ(janela().SSTab1->currentIndex(), 0) << "um projeto novo abre na Ficha Geral";
    EXPECT_EQ(G().ProjMax, 2);
    EXPECT_FALSE(G().NovoRegistro);
}

TEST_F(AbaProjetos, ConsultasPorTituloEAutoresComDoisBipes) {
    FrmMenu& menu = IniciaPrograma();
    // Project 3 shares the quoted, bracketed prefix, so only a literal match of the chosen title
    // picks project 1.
    projeto(1, "Memória's [1]*", "ARAÚJO.");
    projeto(2, "Saúde", "GONÇALVES.");
    projeto(3, "Memória's [1]x", "ARAÚJO.");
    menu.SSTab1->setCurrentIndex(4);
    menu.Combprtit->setFocus();
    menu.Combprtit->SetListIndex(0); // the title with a quote and Like's characters, taken as itself
    ASSERT_EQ(menu.Combprtit->Text(), "Memória's [1]*");
    // Moving the focus refills both lists; the chosen title must survive the refill.
    menu.Combpraut->setFocus(); // both lists refilled; the choice stays
    EXPECT_EQ(menu.Combprtit->Text(), "Memória's [1]*");
    // Created here so that beeps and notices are counted only from the searches onward.
    teste::UiRoteirizada ui;
    QTest::mouseClick(menu.Cmdprtit, Qt::LeftButton);
    ASSERT_TRUE(forms::Find<FrmProjetos>());
    EXPECT_EQ(janela().TxtID->text(), "1");
    menu.Combpraut->SetListIndex(1);
    ASSERT_EQ(menu.Combpraut->Text(), "GONÇALVES.");
    // Calls the handler directly rather than through a mouse click.
    menu.Cmdpraut_Click();
    ASSERT_EQ(ui->Beeps(), 0);
    EXPECT_EQ(janela().TxtID->text(), "2") << "a janela aberta vai ao projeto achado";
    menu.Combpraut->SetListIndex(-1);
    QTest::mouseClick(menu.Cmdpraut, Qt::LeftButton);
    // A single search with nothing chosen gives two beeps.
    EXPECT_EQ(ui->Beeps(), 2) << "nada escolhido: nada achado";
    EXPECT_EQ(ui->Notices(), std::vector<QString>{NadaEncontrado}) << "e o diz onde o usuário olha";
    EXPECT_EQ(janela().TxtID->text(), "2");
}

// The finds compare by Like: a title holding a wildcard finds the first project it matches. A list of one
// entry loses its choice when the lists are refilled.
TEST_F(AbaProjetos, ConsultaPorLikeEListaDeUmaEntrada) {
    FrmMenu& menu = IniciaPrograma();
    projeto(1, "Saúde pública", "ARAÚJO.");
    projeto(2, "Saúde*", "ARAÚJO.");
    // The lists are refilled only on a focus the user gives, so the window must be active first.
    menu.Show(); // the lists are refilled on a focus the window's user gives
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    menu.SSTab1->setCurrentIndex(4);
    menu.Combpraut->setFocus();
    // Both projects share one author, so the author list holds one entry.
    ASSERT_EQ(menu.Combpraut->ListCount(), 1);
    menu.Combpraut->SetListIndex(0);
    menu.Combprtit->SetListIndex(menu.Combprtit->FindString("Saúde*"));
    menu.Combprtit->setFocus(); // both lists refilled
    EXPECT_EQ(menu.Combpraut->ListIndex(), -1) << "a única entrada não fica escolhida";
    ASSERT_EQ(menu.Combprtit->Text(), "Saúde*") << "a de duas entradas fica";

    teste::UiRoteirizada ui;
    QTest::mouseClick(menu.Cmdprtit, Qt::LeftButton);
    ASSERT_TRUE(forms::Find<FrmProjetos>());
    // Used as a Like pattern, "Saúde*" matches "Saúde pública" first, so project 1 is found rather
    // than project 2, whose title is literally "Saúde*".
    EXPECT_EQ(janela().TxtID->text(), "1") << "o curinga age";
}

} // namespace
