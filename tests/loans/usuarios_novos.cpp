// A borrower's key and card against a contacts file other than the loans': a new borrower never takes
// the key of someone's loans, and a card that its contacts file will not store can still be closed.

#include "cadastro.h"

#include "common/Global.h"
#include "loans/AgBusca.h"
#include "loans/Agenda.h"
#include "loans/PedidoEmprestimos.h"
#include "loans/RegrasEmprestimo.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"
#include "support/ui.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using teste::Cadastro;

class UsuariosNovos : public Cadastro {
protected:
    // Loans of borrowers 1 to 11 of another contacts file; this one is fresh.
    void EmprestimosDeOutraAgenda() {
        const qint32 ref = Referencia("Vidas Secas");
        for (int cod = 1; cod <= 11; ++cod)
            Emprestimo(ref, cod, QDate(2024, 3, 1), QDate(2024, 3, 8), "Não", {}, "Outra pessoa");
    }
};

TEST_F(UsuariosNovos, NovoUsuarioTemHistoricoVazio) {
    EmprestimosDeOutraAgenda();
    teste::UiRoteirizada ui;
    PedidoNovoUsuario();
    Agenda& f = forms::Get<Agenda>();
    EXPECT_GT(f.Cod().toInt(), 11);
    EXPECT_EQ(f.DBGrid1->RowCount(), 0) << "no one else's loans";

    // The key stays above what the file ever gave, also after that borrower is deleted.
    const qint32 primeiro = f.Cod().toInt();
    forms::UnloadForm(f);
    agenda().Execute("DELETE FROM Agenda");
    EXPECT_GT(CriaUsuario(agenda(), bd()), primeiro);
}

TEST_F(UsuariosNovos, LinhaNovaDaListaTambem) {
    EmprestimosDeOutraAgenda();
    teste::UiRoteirizada ui;
    PedidoUsuarios();
    AgBusca& l = forms::Get<AgBusca>();
    l.DBGrid1->setCurrentIndex(l.DBGrid1->model()->index(0, 0));
    ASSERT_TRUE(l.DBGrid1->model()->setData(l.DBGrid1->model()->index(0, 0), "Ana"));
    ASSERT_TRUE(l.DBGrid1->StorePendingRow());
    jet::Recordset rs = agenda().OpenRecordset("SELECT COD FROM Agenda WHERE Nome = 'Ana'");
    ASSERT_FALSE(rs.Eof());
    EXPECT_GT(rs.Value(0).toInt(), 11);
}

// A contacts file that refuses every store (here opened read-only): the card's close offers to drop the
// change; "Não" keeps the card open with what was typed.
TEST_F(UsuariosNovos, FichaRecusadaPodeSerFechadaDescartando) {
    const qint32 cod = Usuario("Ana");
    EstadoGlobal& g = G();
    g.BdAgenda.Close();
    g.BdAgenda = jet::DBEngine::OpenDatabase(caminhoAgenda, true);
    teste::UiRoteirizada ui;
    AbreFichaUsuario(cod, nullptr);
    Agenda& f = forms::Get<Agenda>();
    f.Nome->setText("Ana Maria");

    ui->ExpectMsgBox("Deseja descartá-las e fechar a ficha?", shell::vbNo);
    QTest::mouseClick(f.CmdFechar, Qt::LeftButton);
    ASSERT_EQ(forms::Find<Agenda>(), &f);
    EXPECT_EQ(f.Nome->text(), "Ana Maria");

    ui->ExpectMsgBox("Deseja descartá-las e fechar a ficha?", shell::vbYes);
    QTest::mouseClick(f.CmdFechar, Qt::LeftButton);
    EXPECT_EQ(forms::Find<Agenda>(), nullptr);
    EXPECT_EQ(Conta(agenda(), "SELECT * FROM Agenda WHERE Nome = 'Ana'"), 1);
}

} // namespace
