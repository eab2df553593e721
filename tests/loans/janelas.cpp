// The loans windows as a user meets them: the borrower list's deletions and count, entering a loan on the
// card, the overview's flag keys and tabs, the history report and the dialer.

#include "cadastro.h"

#include "citations/FrmRTF.h"
#include "common/Global.h"
#include "loans/AgBusca.h"
#include "loans/AgEmpr.h"
#include "loans/Agenda.h"
#include "loans/PedidoEmprestimos.h"
#include "loans/RegrasEmprestimo.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBList.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "platform/jet/jet.h"
#include "support/ui.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

using teste::Cadastro;

// Runs `durante` inside the next modal loop, which it is expected to end.
void NoModal(std::function<void()> durante) {
    // Must be called before the action that opens the modal window. The queued call only runs once
    // an event loop turns, and that loop is the modal one.
    QTimer::singleShot(0, [durante] { durante(); });
}

void SelecionaLinha(forms::DBGrid& g, int linha) {
    // Clicks the middle of the row's header, which selects the whole row. A selected row is what
    // the Delete key works on.
    QHeaderView* v = g.verticalHeader();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                      QPoint(v->width() / 2, v->sectionViewportPosition(linha) + v->sectionSize(linha) / 2));
}

// A click on an item of a list, as the user clicks it.
void ClicaItem(forms::ListBox& lista, int item) {
    // The ASSERT ends only this helper, not the test, when the list is hidden.
    ASSERT_TRUE(lista.isVisible());
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {},
                      lista.visualRect(lista.model()->index(item, 0)).center());
}

void ClicaCabecalho(forms::DBGrid& g, int coluna) {
    // Clicks the middle of the column's header, the click that asks the grid to sort.
    QHeaderView* h = g.horizontalHeader();
    QTest::mouseClick(
        h->viewport(), Qt::LeftButton, {},
        QPoint(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2));
}

class Janelas : public Cadastro {
protected:
    AgBusca& lista() {
        // Opened through the same request the menu makes. The form is then taken from the
        // registry.
        PedidoUsuarios();
        return forms::Get<AgBusca>();
    }
    Agenda& ficha(qint32 cod) {
        AbreFichaUsuario(cod, nullptr);
        return forms::Get<Agenda>();
    }
    static void Digita(forms::DBGrid& g, int linha, int coluna, const QString& texto) {
        // Makes the cell current and then writes to it through the model, as an edit would. The
        // test fails here if the model refuses the value.
        g.setCurrentIndex(g.model()->index(linha, coluna));
        ASSERT_TRUE(g.model()->setData(g.model()->index(linha, coluna), texto));
    }
};

TEST_F(Janelas, ExcluirUsuarioPerguntaUmaVez) {
    teste::UiRoteirizada ui;
    for (const char* nome : {"Ana", "Bruno", "Carla"})
        Usuario(nome);
    AgBusca& l = lista();
    EXPECT_EQ(l.Label1->text(), "3 usuários cadastrados");

    // The button asks once, also though the grid's deletion event runs.
    l.DBGrid1->SetRow(0);
    ui->ExpectMsgBox("Confirme: Deseja excluir este usuário?", shell::vbYes);
    QTest::mouseClick(l.CmdDel, Qt::LeftButton);
    EXPECT_EQ(l.Label1->text(), "2 usuários cadastrados");
    // The button and the grid's own deletion event together produce this single prompt.
    EXPECT_EQ(ui->Prompts().size(), 1u);

    // The Delete key on a selected row asks once; No keeps it.
    SelecionaLinha(*l.DBGrid1, 0);
    ui->ExpectMsgBox("Confirme: Deseja excluir este usuário?", shell::vbNo);
    QTest::keyClick(l.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(l.Label1->text(), "2 usuários cadastrados");
    ui->ExpectMsgBox("Confirme: Deseja excluir este usuário?", shell::vbYes);
    QTest::keyClick(l.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(l.Label1->text(), "1 usuários cadastrados");
    // One prompt from the button and two from the Delete key.
    EXPECT_EQ(ui->Prompts().size(), 3u);
    // Three borrowers were stored, two were deleted.
    EXPECT_EQ(Conta(agenda(), "SELECT * FROM Agenda"), 1);
}

TEST_F(Janelas, ContagemAposIncluirEFecharFicha) {
    teste::UiRoteirizada ui;
    Usuario("Bruno");
    AgBusca& l = lista();
    // A borrower typed on the new-row line is stored when the row is left.
    const int nova = l.DBGrid1->RowCount();
    Digita(*l.DBGrid1, nova, 0, "Ana");
    l.DBGrid1->SetRow(0);
    EXPECT_EQ(l.Label1->text(), "2 usuários cadastrados");
    EXPECT_EQ(Conta(agenda(), "SELECT * FROM Agenda WHERE Nome = 'Ana'"), 1);

    // A value the table refuses is told, and the cell is edited again with what was typed.
    ui->ExpectMsgBox("", shell::vbOK);
    EXPECT_FALSE(l.DBGrid1->model()->setData(l.DBGrid1->model()->index(0, 5), "São Paulo"));
    // Lets the queued re-edit of the cell run before the editor is looked for.
    QCoreApplication::processEvents();
    auto* editor = l.DBGrid1->findChild<QLineEdit*>();
    ASSERT_TRUE(editor && editor->isVisible()) << "the cell is edited again";
    EXPECT_EQ(editor->text(), "São Paulo");
    QTest::keyClick(editor, Qt::Key_Escape);

    // The card opened from the list, renamed and closed: the list reads it anew.
    l.DBGrid1->SetRow(0);
    // Queued before the click on Detal, which opens the card.
    NoModal([] {
        Agenda& f = forms::Get<Agenda>();
        f.Nome->setText("Zé Renomeado");
        f.CmdFechar->click();
    });
    QTest::mouseClick(l.Detal, Qt::LeftButton);
    EXPECT_EQ(l.Label1->text(), "2 usuários cadastrados");
    // The list queried again with its own SQL.
    EXPECT_EQ(l.DBGrid1->Recordset().Source(), l.SqlUsuarios);
    EXPECT_EQ(Conta(agenda(), "SELECT * FROM Agenda WHERE Nome = 'Zé Renomeado'"), 1);

    // "Novo Usuário" stores an empty borrower at once; the open list counts it.
    PedidoNovoUsuario();
    EXPECT_EQ(forms::Get<Agenda>().SSTab1->currentIndex(), Agenda::AbaContato);
    EXPECT_EQ(l.Label1->text(), "3 usuários cadastrados");
}

TEST_F(Janelas, NovoEmprestimoEscolhendoTitulo) {
    teste::UiRoteirizada ui;
    // Zeta goes in first, so Alfa at index 0 of the picker shows the list is ordered by title and
    // not by insertion.
    Referencia("Zeta");
    const qint32 ref = Referencia("Alfa", "SILVA, A.", "2001");
    const qint32 cod = Usuario("Ana");
    Agenda& f = ficha(cod);
    forms::DBGrid& g = *f.DBGrid1;
    EXPECT_EQ(g.RowCount(), 0);
    const int titulo = g.ColumnOfField("Titulo");
    g.SetRow(0); // the new-row line
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(0, titulo)).center());
    ASSERT_TRUE(f.cmbTitulo->isVisible()) << "a click into Título opens the picker";
    EXPECT_EQ(f.cmbTitulo->List(0), "Alfa");
    f.cmbTitulo->SetListIndex(0);
    EXPECT_FALSE(f.cmbTitulo->isVisible());
    EXPECT_EQ(g.NewRowValue("IDref").toInt(), ref);
    EXPECT_EQ(g.NewRowValue("Autores").toString(), "SILVA, A.");
    EXPECT_EQ(g.NewRowValue("Data1").toDate(), QDate::currentDate());
    // The return date defaults to seven days after the loan date.
    EXPECT_EQ(g.NewRowValue("Data2").toDate(), QDate::currentDate().addDays(7));
    EXPECT_EQ(g.NewRowValue("Devolvido").toString(), "Não");
    ASSERT_TRUE(g.StorePendingRow());
    jet::Recordset e = bd().OpenRecordset("SELECT * FROM Emprestimo", jet::RecordsetType::Snapshot);
    ASSERT_FALSE(e.Eof());
    EXPECT_EQ(e.Value("IDag").toInt(), cod);
    EXPECT_EQ(e.Value("Nome").toString(), "Ana");
    EXPECT_EQ(e.Value("IDref").toInt(), ref);
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.model()->index(0, titulo).data().toString(), "Alfa");
    // The reference columns are shown, never edited.
    EXPECT_FALSE(g.model()->flags(g.model()->index(0, titulo)) & Qt::ItemIsEditable);
}

TEST_F(Janelas, SemReferenciaARecusaMantemALinha) {
    teste::UiRoteirizada ui;
    Referencia("Alfa");
    const qint32 cod = Usuario("Ana");
    // With Alfa as the first reference, IDref 1 points to it.
    Emprestimo(1, cod, QDate(2024, 1, 1), QDate(2024, 1, 8), "Sim");
    Agenda& f = ficha(cod);
    forms::DBGrid& g = *f.DBGrid1;
    // Row 1 is the new-row line after the one stored loan. The note gives it content but no
    // reference.
    Digita(g, 1, g.ColumnOfField("Obs"), "sem título");
    ui->ExpectMsgBox("Relacione uma referência a este empréstimo.", shell::vbOK);
    // Leaving the row is what checks it. The refusal keeps it current and unsaved.
    g.SetRow(0);
    EXPECT_EQ(g.Row(), 1) << "the refused row stays current";
    EXPECT_TRUE(g.HasPendingRow());
    EXPECT_EQ(Conta(bd(), "SELECT * FROM Emprestimo"), 1);
    // Typing a date first sets the flag; a letter date gives its message and today.
    ui->ExpectMsgBox("A Data de Retirada não é uma data válida. ex.", shell::vbOK);
    // The note alone left the flag empty. This date write is what sets it.
    Digita(g, 1, g.ColumnOfField("Data1"), "abc");
    EXPECT_EQ(g.NewRowValue("Data1").toDate(), QDate::currentDate());
    EXPECT_EQ(g.NewRowValue("Devolvido").toString(), "Não");
}

TEST_F(Janelas, TeclasDoDevolvidoNaVisaoGeral) {
    teste::UiRoteirizada ui;
    const qint32 ref = Referencia("Alfa");
    // Borrower 1 is never created, so the loan only needs its own Nome.
    Emprestimo(ref, 1, QDate(2024, 1, 1), QDate(2024, 1, 8), "Não", "um", "Ana");
    PedidoEmprestimos();
    AgEmpr& v = forms::Get<AgEmpr>();
    forms::DBGrid& g = *v.DBGrid[0];
    // Column 3 holds the Devolvido flag in this grid.
    g.setCurrentIndex(g.model()->index(0, 3));
    const auto flag = [&] {
        return bd()
            .OpenRecordset("SELECT Devolvido FROM Emprestimo", jet::RecordsetType::Snapshot)
            .Value(0)
            .toString();
    };
    struct Caso {
        Qt::Key tecla;
        QString fica;
        bool lista;
    };
    // Keys that write nothing: they open (and close) the list, or move.
    const Caso casos[] = {{Qt::Key_X, "Não", true},
                          {Qt::Key_1, "Não", false},
                          {Qt::Key_Space, "Não", true},
                          {Qt::Key_Backspace, "Não", false}};
    for (const Caso& c : casos) {
        QTest::keyClick(&g, c.tecla);
        EXPECT_EQ(flag(), c.fica) << c.tecla;
        auto* editor = g.findChild<QLineEdit*>();
        EXPECT_FALSE(editor && editor->isVisible()) << "no key types into the flag";
        EXPECT_EQ(v.List[0]->isVisible(), c.lista) << c.tecla;
    }
    QTest::keyClick(&g, Qt::Key_Tab);
    // Tab just moves to column 4 and writes nothing.
    EXPECT_EQ(g.currentIndex().column(), 4);
    // S returns the loan: it moves to "Já Devolvidos", where N makes it pending again.
    g.setCurrentIndex(g.model()->index(0, 3));
    QTest::keyClick(&g, Qt::Key_S);
    EXPECT_EQ(flag(), "Sim");
    // The returned loan leaves the pending grid at once.
    EXPECT_EQ(g.RowCount(), 0);
    forms::DBGrid& dev = *v.DBGrid[1];
    ASSERT_EQ(dev.RowCount(), 1);
    dev.setCurrentIndex(dev.model()->index(0, 3));
    // A shifted N, the upper-case letter, also sets the loan pending.
    QTest::keyClick(&dev, Qt::Key_N, Qt::ShiftModifier);
    EXPECT_EQ(flag(), "Não");
    EXPECT_EQ(g.RowCount(), 1);
}

TEST_F(Janelas, AbasSeguemOFlagMudado) {
    teste::UiRoteirizada ui;
    const qint32 ref = Referencia("Alfa");
    const qint32 cod = Usuario("Ana");
    Emprestimo(ref, cod, QDate(2024, 1, 1), QDate(2024, 1, 8), "Não", "um", "Ana");
    Emprestimo(ref, cod, QDate(2024, 2, 1), QDate(2024, 2, 8), "Não", "dois", "Ana");
    PedidoEmprestimos();
    AgEmpr& v = forms::Get<AgEmpr>();
    forms::DBGrid& pend = *v.DBGrid[0];
    forms::DBGrid& dev = *v.DBGrid[1];
    EXPECT_EQ(pend.RowCount(), 2);
    // A flag chosen from the list under the cell moves the loan to its tab.
    pend.setCurrentIndex(pend.model()->index(0, 3));
    v.Activate();
    v.Activate();
    // A second Activate must not add the items again.
    EXPECT_EQ(v.List[0]->ListCount(), 3) << "the three items once";
    v.List[0]->SetListIndex(0); // "Sim"
    EXPECT_EQ(pend.RowCount(), 1);
    EXPECT_EQ(dev.RowCount(), 1);
    // The empty item takes a loan out of both lists.
    pend.setCurrentIndex(pend.model()->index(0, 3));
    // Index 2 is the empty item. The loan matches neither tab afterwards.
    v.List[0]->SetListIndex(2);
    EXPECT_EQ(pend.RowCount(), 0);
    EXPECT_EQ(dev.RowCount(), 1);
    bd().Execute("UPDATE Emprestimo SET Devolvido = 'Não' WHERE Obs = 'um'");
    // The flag was changed behind the grids, and the header click makes the pending grid query
    // again.
    v.DBGrid_HeadClick(0, 1);
    EXPECT_EQ(pend.RowCount(), 1);
    // A loan changed on a borrower card moves at once.
    Agenda& f = ficha(cod);
    f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(0, f.DBGrid1->ColumnOfField("Devolvido")));
    // The card lists the newest loan first, so row 0 is "dois".
    f.CmbSN->SetListIndex(1); // "Sim" for "dois", the newest
    EXPECT_EQ(pend.RowCount(), 1);
    EXPECT_EQ(dev.RowCount(), 1);
    EXPECT_EQ(dev.Recordset().Value("Obs").toString(), "dois");
    // "Excluir" on "Já Devolvidos" deletes the returned loan, not the pending one.
    v.SSTab1->setCurrentIndex(AgEmpr::AbaDevolvidos);
    ui->ExpectMsgBox("Confirme: Deseja excluir este empréstimo?", shell::vbYes);
    v.CmdDel->click();
    EXPECT_EQ(dev.RowCount(), 0);
    EXPECT_EQ(Conta(bd(), "SELECT * FROM Emprestimo WHERE Obs = 'um'"), 1);
    // Only "um", the pending one, is left.
    EXPECT_EQ(Conta(bd(), "SELECT * FROM Emprestimo"), 1);
}

TEST_F(Janelas, FlagEscolhidoComOMouse) {
    teste::UiRoteirizada ui;
    const qint32 ref = Referencia("Alfa");
    const qint32 cod = Usuario("Ana");
    int mes = 0;
    for (const char* obs : {"um", "dois", "três"})
        Emprestimo(ref, cod, QDate(2024, ++mes, 1), QDate(2024, mes, 8), "Não", QString::fromUtf8(obs),
                   "Ana");
    const auto flag = [&](const char* obs) {
        return bd()
            .OpenRecordset("SELECT Devolvido FROM Emprestimo WHERE Obs = ?", jet::RecordsetType::Snapshot,
                           {QString::fromUtf8(obs)})
            .Value(0)
            .toString();
    };
    // The overview (oldest first): "Sim" for one loan, then "Sim" again, the item already chosen, for the
    // next.
    PedidoEmprestimos();
    AgEmpr& v = forms::Get<AgEmpr>();
    v.show();
    v.Activate();
    forms::DBGrid& pend = *v.DBGrid[0];
    for (const char* obs : {"um", "dois"}) {
        // Row 0 is always the oldest pending loan. After "um" moves out, row 0 is "dois".
        pend.setCurrentIndex(pend.model()->index(0, 3));
        // Opens the flag list under the current cell, as the cell's button does.
        v.DBGrid_ButtonClick(0, 3);
        ClicaItem(*v.List[0], 0);
        EXPECT_FALSE(v.List[0]->isVisible());
        EXPECT_EQ(flag(obs), "Sim") << obs;
    }
    // Only "três" is still pending.
    EXPECT_EQ(pend.RowCount(), 1);

    // The card: "Sim" for the newest loan ("três"), clicked in its flag list.
    Agenda& f = ficha(cod);
    f.show();
    forms::DBGrid& g = *f.DBGrid1;
    const int devolvido = g.ColumnOfField("Devolvido");
    // On the card the newest loan is row 0, which here is "três".
    g.setCurrentIndex(g.model()->index(0, devolvido));
    f.DBGrid1_ButtonClick(devolvido);
    ClicaItem(*f.CmbSN, 1);
    EXPECT_FALSE(f.CmbSN->isVisible());
    EXPECT_EQ(flag("três"), "Sim");
}

TEST_F(Janelas, ListaDoFlagSeEscondeAoSairOuRolar) {
    teste::UiRoteirizada ui;
    const qint32 ref = Referencia("Alfa");
    Emprestimo(ref, 1, QDate(2024, 1, 1), QDate(2024, 1, 8), "Não", "um", "Ana");
    PedidoEmprestimos();
    AgEmpr& v = forms::Get<AgEmpr>();
    v.show();
    v.Activate();
    // Focus only moves inside an active window, and the hiding below depends on losing the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    forms::DBGrid& g = *v.DBGrid[0];
    g.setCurrentIndex(g.model()->index(0, 3));
    forms::ListBox& l = *v.List[0];
    v.DBGrid_ButtonClick(0, 3);
    l.setFocus();
    ASSERT_TRUE(l.hasFocus());
    v.CmdExportar->setFocus();
    EXPECT_FALSE(l.isVisible()) << "hidden when it loses the focus";
    v.DBGrid_ButtonClick(0, 3);
    ASSERT_TRUE(l.isVisible());
    // Without a horizontal range there would be no scroll to test.
    ASSERT_GT(g.horizontalScrollBar()->maximum(), 0);
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
    EXPECT_FALSE(l.isVisible()) << "hidden on scrolling sideways";
}

TEST_F(Janelas, TituloEscolhidoNumaEdicaoMantemOFlag) {
    teste::UiRoteirizada ui;
    const qint32 alfa = Referencia("Alfa");
    Referencia("Beta");
    const qint32 cod = Usuario("Ana");
    Emprestimo(alfa, cod, QDate(2024, 1, 1), QDate(2024, 1, 8), "Sim", "um", "Ana");
    Agenda& f = ficha(cod);
    forms::DBGrid& g = *f.DBGrid1;
    const int titulo = g.ColumnOfField("Titulo");
    const auto escolhe = [&](const QString& t) {
        g.SetRow(0);
        f.DBGrid1_ButtonClick(titulo);
        f.cmbTitulo->SetListIndex(f.cmbTitulo->FindString(t));
    };
    const auto flag = [&] {
        return bd().OpenRecordset("SELECT Devolvido FROM Emprestimo", jet::RecordsetType::Snapshot).Value(0);
    };
    // The row being edited (its note just written) keeps its flag when a title is chosen.
    Digita(g, 0, g.ColumnOfField("Obs"), "editado");
    escolhe("Beta");
    EXPECT_EQ(flag().toString(), "Sim");
    // With no edit in progress (another row was current in between) the choice sets it back to "Não".
    g.SetRow(1);
    escolhe("Alfa");
    EXPECT_EQ(flag().toString(), "Não");
    // The note typed before the first choice was stored.
    EXPECT_EQ(Conta(bd(), "SELECT * FROM Emprestimo WHERE Obs = 'editado'"), 1);
}

TEST_F(Janelas, ObservacoesNaoMoveASetaDaOrdem) {
    teste::UiRoteirizada ui;
    const qint32 ref = Referencia("Alfa");
    Emprestimo(ref, 1, QDate(2024, 1, 1), QDate(2024, 1, 8), "Não", "um", "Ana");
    PedidoEmprestimos();
    AgEmpr& v = forms::Get<AgEmpr>();
    v.show();
    forms::DBGrid& g = *v.DBGrid[0];
    QHeaderView* h = g.horizontalHeader();
    ClicaCabecalho(g, 1); // "Data Retirada": ascending
    ASSERT_TRUE(h->isSortIndicatorShown());
    ASSERT_EQ(h->sortIndicatorSection(), 1);
    const Qt::SortOrder ordem = h->sortIndicatorOrder();
    ClicaCabecalho(g, 4); // "Observações" is no sort key
    EXPECT_EQ(h->sortIndicatorSection(), 1);
    EXPECT_EQ(h->sortIndicatorOrder(), ordem);
    // The header click on column 4 left the query sorted by the loan date.
    EXPECT_TRUE(g.Recordset().Source().endsWith(" ORDER BY data1"));
}

TEST_F(Janelas, NotasDoContatoTemVariasLinhas) {
    teste::UiRoteirizada ui;
    Agenda& f = ficha(Usuario("Ana"));
    f.show();
    f.SelecionaAba(Agenda::AbaContato);
    QCoreApplication::processEvents();
    // Three line spacings is the least height that shows several lines of notes.
    EXPECT_GE(f.OBS->height(), 3 * f.OBS->fontMetrics().lineSpacing());
}

TEST_F(Janelas, RelatorioParaImpressao) {
    teste::UiRoteirizada ui;
    const qint32 ref = Referencia("Dom Casmurro", "ASSIS, M.", "1899");
    // Braces, a backslash and a character outside Latin-1 have to come out in the report as typed.
    const qint32 cod = Usuario("Ana {A} \\ Ω");
    Agenda& vazia = ficha(Usuario("Sem empréstimos"));
    ui->ExpectMsgBox("Não há registros de Empréstimos para o usuário", shell::vbOK);
    vazia.CmdExport->click();
    EXPECT_FALSE(forms::Find<FrmRTF>());
    // Closes the empty card before the card of the other borrower is asked for.
    forms::UnloadForm(vazia);

    Emprestimo(ref, cod, QDate(2024, 1, 5), QDate(2024, 1, 12), "Sim", "primeiro", "Ana");
    Agenda& f = ficha(cod);
    QString mostrado;
    bool modal = false;
    NoModal([&] {
        FrmRTF* r = forms::Find<FrmRTF>();
        ASSERT_TRUE(r);
        // Either form of modality counts.
        modal = r->isModal() || r->windowModality() != Qt::NonModal;
        mostrado = r->Remis->Text();
        forms::UnloadForm(*r);
    });
    f.CmdExport->click();
    EXPECT_TRUE(modal);
    EXPECT_TRUE(mostrado.contains("HISTÓRICO DE EMPRÉSTIMOS"));
    EXPECT_TRUE(mostrado.contains("Nome: Ana {A} \\ Ω"));
    EXPECT_TRUE(mostrado.contains("ASSIS, M. 1899. Dom Casmurro"));
    EXPECT_EQ(G().ModoRelatorio, ModoRelatorio::Historico);
}

TEST_F(Janelas, DiscarEntregaUmLinkTel) {
    teste::UiRoteirizada ui;
    Agenda& f = ficha(Usuario("Ana"));
    f.Tel[0]->setText("+55 (11) 5555-0100");
    // "%" stays as typed in the path but is encoded as %25 in the link.
    f.Tel[1]->setText("100%");
    QTest::mouseClick(f.cmdtel[0], Qt::LeftButton);
    QTest::mouseClick(f.cmdtel[1], Qt::LeftButton);
    // An empty number dials nothing, so only two links are delivered.
    QTest::mouseClick(f.cmdtel[2], Qt::LeftButton); // empty: nothing
    ASSERT_EQ(ui->Dialed().size(), 2u);
    EXPECT_EQ(ui->Dialed()[0].scheme(), "tel");
    EXPECT_EQ(ui->Dialed()[0].path(), "+55 (11) 5555-0100");
    EXPECT_EQ(ui->Dialed()[1].path(), "100%");
    EXPECT_EQ(ui->Dialed()[1].toEncoded(), "tel:100%25");
}

TEST_F(Janelas, SemAgendaOsMenusAvisam) {
    teste::UiRoteirizada ui;
    // Closes and drops the contacts database, then removes its file.
    G().BdAgenda.Close();
    G().BdAgenda = jet::Database();
    QFile::remove(caminhoAgenda);
    // Each of the three menu requests only warns and opens nothing.
    for (auto pedido : {&PedidoUsuarios, &PedidoNovoUsuario, &PedidoCategorias}) {
        ui->ExpectMsgBox("\"agenda.age\" não foi encontrado", shell::vbOK);
        pedido();
    }
    EXPECT_FALSE(QFile::exists(caminhoAgenda)) << "never created";
    EXPECT_FALSE(forms::Find<AgBusca>());
}

TEST_F(Janelas, EmprestimoDeUsuarioExcluidoAbreFichaVazia) {
    teste::UiRoteirizada ui;
    const qint32 ref = Referencia("Alfa");
    // Borrower 999 was never stored.
    Emprestimo(ref, 999, QDate(2024, 1, 1), QDate(2024, 1, 8), "Não", "órfão", "Antigo");
    PedidoEmprestimos();
    AgEmpr& v = forms::Get<AgEmpr>();
    v.DBGrid[0]->SetRow(0);
    NoModal([] {
        Agenda& f = forms::Get<Agenda>();
        EXPECT_TRUE(f.Nome->text().isEmpty());
        EXPECT_TRUE(f.Cod().isNull());
        EXPECT_EQ(f.DBGrid1->RowCount(), 1) << "the loans of that key";
        f.CmdFechar->click();
    });
    // A double click opens the card of the row's borrower, and the queued check runs inside it.
    v.DBGrid_DblClick(0);
    // Opening and closing the card with no borrower leaves the loan in place.
    EXPECT_EQ(Conta(bd(), "SELECT * FROM Emprestimo"), 1);
}

} // namespace

namespace {

TEST_F(Janelas, CincoMilEmprestimosDeUmUsuario) {
    teste::UiRoteirizada ui;
    const qint32 ref = Referencia("Alfa");
    const qint32 cod = Usuario("Ana");
    // The 5000 inserts run inside one transaction.
    jet::DBEngine::BeginTrans();
    for (int i = 0; i < 5000; ++i)
        Emprestimo(ref, cod, QDate(2020, 1, 1).addDays(i), QDate(2020, 1, 8).addDays(i),
                   i % 2 ? "Sim" : "Não");
    jet::DBEngine::CommitTrans();
    Agenda& f = ficha(cod);
    EXPECT_EQ(f.DBGrid1->RowCount(), 5000);
    // The card's current record is the newest loan, 4999 days after the first.
    EXPECT_EQ(f.DBGrid1->Recordset().Value("Data1").toDate(), QDate(2020, 1, 1).addDays(4999));
    PedidoEmprestimos();
    AgEmpr& v = forms::Get<AgEmpr>();
    EXPECT_EQ(v.DBGrid[0]->RowCount(), 2500);
    EXPECT_EQ(v.DBGrid[1]->RowCount(), 2500);
}

} // namespace
