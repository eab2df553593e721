// The result window as a user meets it: the count, the header sort, opening a reference, deleting, the
// editor's re-run, and the grid's cell edits.

#include "acervo.h"

#include "common/Avisos.h"
#include "common/Global.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"
#include "records/FrmVerbet.h"
#include "records/PedidoFicha.h"
#include "search/Consultas.h"
#include "search/Filtros.h"
#include "search/ListaResultado.h"
#include "search/OrdenaPelaColuna.h"
#include "search/PedidoResultado.h"
#include "search/Resultado.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The exact text of the delete confirmation. ExpectMsgBox must match it word for word for each
// queued answer to be taken.
const QString confirma = "Confirme: Deseja excluir esta referência?";

class JanelaResultado : public teste::AcervoDeBusca {
protected:
    Resultado& janela() { return forms::Get<Resultado>(); }
    // Lists the whole collection by authors, as "Todos os Registros" does.
    Resultado& listaTodos() {
        // EXPECT rather than ASSERT, so a failed request is reported but the window is still
        // returned to the caller.
        EXPECT_TRUE(PedidoResultado(SqlTodosOsRegistros, OrdemPorAutores));
        return janela();
    }
    // Clicks the middle of the column's header section through the header's viewport, as a real
    // mouse click would. The tests that use it show the window first, so the sections have
    // positions and sizes.
    static void clicaNoCabecalho(forms::DBGrid& grade, int coluna) {
        QHeaderView* cabecalho = grade.horizontalHeader();
        const QPoint ponto(cabecalho->sectionViewportPosition(coluna) + cabecalho->sectionSize(coluna) / 2,
                           cabecalho->height() / 2);
        QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, ponto);
    }
    // Null first, numbers as numbers, texts as the engine compares them.
    static int compara(const QString& campo, const QVariant& a, const QVariant& b) {
        if (a.isNull() || b.isNull()) return int(b.isNull()) - int(a.isNull());
        if (campo == "Numero") return a.toInt() < b.toInt() ? -1 : int(a.toInt() > b.toInt());
        return jet::CompareText(a.toString(), b.toString());
    }
    // Numero of the record the grid's recordset is on, which the delete tests read as the current
    // row.
    static int atual(Resultado& r) { return r.DBGrid1->Recordset().Value("Numero").toInt(); }
    // Turns a reference number into a grid row by its position in NumerosDoResultado, so it
    // follows whatever order the list currently shows.
    static void vaiParaNumero(Resultado& r, int numero) {
        const QList<int> numeros = NumerosDoResultado(r);
        r.DBGrid1->SetRow(int(numeros.indexOf(numero)));
    }
};

TEST_F(JanelaResultado, ContagemDaListaEDoAcervo) {
    teste::UiRoteirizada ui;
    ValoresFiltro silva;
    silva.autores = "SILVA*";
    // The filter keeps the two SILVA references, so the label reads 2 hits out of the 9 in the
    // collection. The stored query is the base plus the chosen order, and the window's source must
    // equal it.
    ASSERT_TRUE(PedidoResultado(SqlConsultaFiltros(silva), OrdemPorAutores));
    Resultado& r = janela();
    EXPECT_TRUE(r.isVisible());
    EXPECT_EQ(r.Label1->text(), "  2 de 9 referências ");
    EXPECT_EQ(G().SqlResultadoBase, SqlConsultaFiltros(silva));
    EXPECT_EQ(G().SqlResultado, SqlConsultaFiltros(silva) + OrdemPorAutores);
    EXPECT_EQ(r.Fonte(), G().SqlResultado);

    // A search without hits beeps twice and still replaces the open window's query.
    ValoresFiltro nada;
    nada.titulo = "Nada disso";
    // The failed search leaves no rows and changes the base query at once. The label only reads
    // the new counts when the window is activated.
    EXPECT_FALSE(PedidoResultado(SqlConsultaFiltros(nada), OrdemPorAutores));
    EXPECT_EQ(ui->Beeps(), 2);
    EXPECT_EQ(r.DBGrid1->RowCount(), 0);
    EXPECT_EQ(G().SqlResultadoBase, SqlConsultaFiltros(nada));
    r.Activate();
    EXPECT_EQ(r.Label1->text(), "  0 de 0 referências ");
}

TEST_F(JanelaResultado, SemAcertosNaoMostraJanela) {
    teste::UiRoteirizada ui;
    EXPECT_FALSE(PedidoResultado(SqlConsultaNumero(7), OrdemPorAutores));
    EXPECT_EQ(ui->Beeps(), 2);
    EXPECT_FALSE(janela().isVisible());
}

TEST_F(JanelaResultado, BuscaQueFalhaDeixaAJanelaComoEstava) {
    teste::UiRoteirizada ui;
    Resultado& r = listaTodos();
    G().BdPrincipal.Execute("DELETE FROM Verbetario WHERE Numero = 9"); // the count would change on a re-run
    const QString base = G().SqlResultadoBase, fonte = G().SqlResultado;
    // The unclosed bracket in the Like pattern makes the engine throw. Because the stored queries,
    // the source and the label all keep their old values and nothing beeps, the window was neither
    // re-run nor changed.
    EXPECT_THROW(PedidoResultado(" SELECT * from relat2 WHERE (Titulo Like '*[abc*')", OrdemPorAutores),
                 jet::JetError);
    EXPECT_EQ(G().SqlResultadoBase, base);
    EXPECT_EQ(G().SqlResultado, fonte);
    EXPECT_EQ(r.Fonte(), fonte);
    EXPECT_EQ(r.Label1->text(), "  9 de 9 referências ");
    EXPECT_EQ(ui->Beeps(), 0);
}

// Each of the 19 columns sorts ascending on its first click and descending on the second.
TEST_F(JanelaResultado, CadaColunaOrdenaEAlterna) {
    teste::UiRoteirizada ui;
    Resultado& r = listaTodos();
    const std::vector<ColunaResultado>& colunas = ColunasResultado();
    ASSERT_EQ(colunas.size(), 19u);
    // Each column's first click follows a click on another column, so it must sort ascending
    // again. The second click must sort descending, and its query must be the base plus that
    // column's pair of orders.
    for (int c = 0; c < 19; ++c) {
        const QString campo = colunas[size_t(c)].campo;
        for (bool descendente : {false, true}) {
            r.DBGrid1_HeadClick(c);
            const ParDeOrdem par = *OrdemDaColuna(c);
            EXPECT_EQ(r.Fonte(), G().SqlResultadoBase + (descendente ? par.descendente : par.ascendente));
            EXPECT_EQ(G().SqlResultado, r.Fonte());
            // ASSERT stops the test if a sort loses or adds rows. The pairwise check below would
            // then compare the wrong data.
            ASSERT_EQ(r.DBGrid1->RowCount(), 9) << campo.toStdString();
            jet::Recordset& rs = r.DBGrid1->Recordset();
            QVariantList valores;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                valores << rs.Value(campo);
            // Every neighbouring pair must compare less than or equal when ascending and greater
            // than or equal when descending. Equal values pass in both directions.
            for (int i = 1; i < valores.size(); ++i) {
                const int ordem = compara(campo, valores[i - 1], valores[i]);
                EXPECT_TRUE(descendente ? ordem >= 0 : ordem <= 0)
                    << campo.toStdString() << ": " << valores[i - 1].toString().toStdString() << " / "
                    << valores[i].toString().toStdString();
            }
        }
    }
}

TEST_F(JanelaResultado, CliqueNoCabecalhoDoNumeroAlterna) {
    teste::UiRoteirizada ui;
    Resultado& r = listaTodos();
    r.show();
    // Column 3 holds Numero. Ascending order is numeric: 40000 ends the list, where text order
    // would put it before 5.
    clicaNoCabecalho(*r.DBGrid1, 3);
    EXPECT_EQ(NumerosDoResultado(r), QList<int>({0, 1, 2, 3, 4, 5, 6, 9, 40000}));
    QHeaderView* cabecalho = r.DBGrid1->horizontalHeader();
    EXPECT_TRUE(cabecalho->isSortIndicatorShown());
    EXPECT_EQ(cabecalho->sortIndicatorSection(), 3);
    EXPECT_EQ(cabecalho->sortIndicatorOrder(), Qt::AscendingOrder);
    clicaNoCabecalho(*r.DBGrid1, 3);
    EXPECT_EQ(NumerosDoResultado(r), QList<int>({40000, 9, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(cabecalho->sortIndicatorOrder(), Qt::DescendingOrder);
    // Another column, then back: ascending again.
    clicaNoCabecalho(*r.DBGrid1, 0);
    clicaNoCabecalho(*r.DBGrid1, 3);
    EXPECT_EQ(NumerosDoResultado(r).first(), 0);
    // The editor's re-run keeps the order; a sort afterwards still starts from the search's base.
    Aviso().ReferenciasMudaram();
    EXPECT_EQ(NumerosDoResultado(r).first(), 0);
    clicaNoCabecalho(*r.DBGrid1, 3);
    EXPECT_EQ(NumerosDoResultado(r).first(), 40000);
    // A new search lists in its own order: no column shows the arrow.
    listaTodos();
    EXPECT_FALSE(cabecalho->isSortIndicatorShown());
}

// Every caption is seen whole beside the arrow, and "Núm" holds numbers of six digits.
TEST_F(JanelaResultado, CabecalhosInteirosENumerosGrandes) {
    teste::UiRoteirizada ui;
    Resultado& r = listaTodos();
    const QFontMetrics fm = r.DBGrid1->horizontalHeader()->fontMetrics();
    // Each column must be wider than its caption plus 8 pixels, which leaves room for the sort
    // arrow.
    for (int i = 0; i < r.DBGrid1->ColumnCount(); ++i)
        EXPECT_GT(r.DBGrid1->columnWidth(i), fm.horizontalAdvance(r.DBGrid1->Column(i).caption) + 8)
            << r.DBGrid1->Column(i).caption.toStdString();
    // Column 3 must also fit a six-digit number such as "100000" in the grid's own font.
    EXPECT_GT(r.DBGrid1->columnWidth(3), r.DBGrid1->fontMetrics().horizontalAdvance("100000") + 8);
}

TEST_F(JanelaResultado, EnterAbreAReferencia) {
    teste::UiRoteirizada ui;
    Resultado& r = listaTodos();
    r.show();
    vaiParaNumero(r, 3);
    r.DBGrid1->setFocus();
    QTest::keyClick(r.DBGrid1, Qt::Key_Return);
    // Enter on the row of number 3 makes that reference's ID the current one.
    EXPECT_EQ(G().RefAtual, IdDoNumero(3));
}

// Coming back to the list (from the report, say) refills the styles and leaves none chosen.
TEST_F(JanelaResultado, AtivacaoDesmarcaOEstilo) {
    teste::UiRoteirizada ui;
    Resultado& r = listaTodos();
    // A style is chosen first, so the test can see that activation clears it.
    r.CmbEstilos->SetText("Padrão");
    ASSERT_GE(r.CmbEstilos->ListIndex(), 0);
    forms::GetForm("FrmRTF").Show();
    r.Show();
    // Showing the report window and then the list again refills the combo with no item chosen. The
    // custom style stays the last entry.
    EXPECT_EQ(r.CmbEstilos->ListIndex(), -1);
    EXPECT_EQ(r.CmbEstilos->List(r.CmbEstilos->ListCount() - 1), "Normalização Personalizada");
}

// The editor saved the reference it was opened on from the list: only its row is read anew, in its place.
TEST_F(JanelaResultado, SalvarUmaReferenciaReleSoASuaLinha) {
    teste::UiRoteirizada ui;
    Resultado& r = listaTodos();
    const QList<int> antes = NumerosDoResultado(r);
    // The first row by authors is edited to "ZZZ, Último", which would sort it last if the query
    // ran again.
    vaiParaNumero(r, antes.first());
    const qint32 id = r.DBGrid1->Recordset().Value("ID").toInt();
    const QString contagem = r.Label1->text();
    G().BdPrincipal.Execute("UPDATE Verbetario SET Autores = 'ZZZ, Último' WHERE ID = ?", {id});
    // Passing the ID re-reads only that row. It stays at row 0 with the new authors, and the count
    // does not change.
    Aviso().ReferenciasMudaram({id});
    EXPECT_EQ(NumerosDoResultado(r), antes) << "a linha fica onde estava";
    EXPECT_EQ(r.DBGrid1->model()->index(0, 0).data().toString(), "ZZZ, Último");
    EXPECT_EQ(r.Label1->text(), contagem);
    // Anything else runs the query again: the row goes to its place by authors.
    Aviso().ReferenciasMudaram();
    EXPECT_EQ(NumerosDoResultado(r).last(), antes.first());
}

// The editor opened on the list's current row saves it on closing: the list hears it on the hub and reads
// that row alone, where it stands; a save of another reference runs the query again.
TEST_F(JanelaResultado, EditorFechadoRelePeloAviso) {
    teste::UiRoteirizada ui;
    Resultado& r = listaTodos();
    r.show();
    const QList<int> antes = NumerosDoResultado(r);
    vaiParaNumero(r, antes.first());
    // Opens the editor on the current row. Closing it saves the new authors, which sets
    // Modificado.
    r.Detal_Click();
    FrmVerbet& editor = forms::Get<FrmVerbet>();
    editor.Autores->setText("ZZZ, Último.");
    editor.CmdFechar_Click();
    ASSERT_FALSE(forms::IsLoaded("FrmVerbet"));
    EXPECT_EQ(NumerosDoResultado(r), antes) << "a linha fica onde estava";
    EXPECT_EQ(r.DBGrid1->model()->index(0, 0).data().toString(), "ZZZ, Último.");
    EXPECT_TRUE(G().Modificado);

    // The editor is now opened on number 40000, which is not the list's current row. Closing it
    // makes the list run its query again, so the row edited earlier moves to the end.
    PedidoFichaExistente(IdDoNumero(40000), 1, std::nullopt);
    forms::Get<FrmVerbet>().CmdFechar_Click();
    EXPECT_EQ(NumerosDoResultado(r).last(), antes.first()) << "a consulta foi executada de novo";
}

TEST_F(JanelaResultado, DuploCliqueAbreAReferencia) {
    teste::UiRoteirizada ui;
    Resultado& r = listaTodos();
    r.show();
    vaiParaNumero(r, 3);
    QTableView* grade = r.DBGrid1;
    const QRect celula = grade->visualRect(grade->model()->index(r.DBGrid1->Row(), 0));
    // A double click reaches a view after the press of its first click.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(G().RefAtual, IdDoNumero(3));
}

TEST_F(JanelaResultado, ReferenciaSemTipoNaoAbre) {
    teste::UiRoteirizada ui;
    Resultado& r = listaTodos();
    vaiParaNumero(r, 9);
    // What is wrong with the reference, not the engine's words.
    ui->ExpectMsgBox("A referência número 9 não tem tipo", shell::vbOK);
    r.Detal_Click();
    EXPECT_EQ(ui->Prompts().back().buttons, shell::vbOKOnly | shell::vbExclamation);
    EXPECT_EQ(G().RefAtual, 0);
    EXPECT_FALSE(forms::IsLoaded("FrmVerbet"));
}

TEST_F(JanelaResultado, ExcluirPerguntaERemove) {
    teste::UiRoteirizada ui;
    Resultado& r = listaTodos();
    // Authors order: 0 40000 9 4 3 6 1 2 5 (the two SILVA rows in either order).
    vaiParaNumero(r, 4);
    // Answering No keeps all 9 rows and leaves the collection unmodified.
    ui->ExpectMsgBox(confirma, shell::vbNo);
    r.CmdDel_Click();
    EXPECT_EQ(r.DBGrid1->RowCount(), 9);
    EXPECT_FALSE(G().Modificado);

    ui->ExpectMsgBox(confirma, shell::vbYes);
    r.CmdDel_Click();
    // Pending() at 0 shows that the single queued answer was the only prompt.
    EXPECT_EQ(ui->Pending(), 0) << "uma só pergunta";
    EXPECT_EQ(IdDoNumero(4), -1);
    EXPECT_EQ(r.DBGrid1->RowCount(), 8);
    // In the author order above, the row after 4 is 3. The grid row must agree with the
    // recordset's position.
    EXPECT_EQ(atual(r), 3) << "a linha seguinte fica atual";
    EXPECT_EQ(r.DBGrid1->Row(), r.DBGrid1->Recordset().AbsolutePosition());
    EXPECT_EQ(r.Label1->text(), "  8 de 8 referências ");
    EXPECT_TRUE(G().Modificado);

    // The last row: the first one becomes current.
    r.DBGrid1->SetRow(r.DBGrid1->RowCount() - 1);
    ui->ExpectMsgBox(confirma, shell::vbYes);
    r.CmdDel_Click();
    EXPECT_EQ(r.DBGrid1->Recordset().AbsolutePosition(), 0);
}

TEST_F(JanelaResultado, ExcluirPelaGradePerguntaUmaVez) {
    teste::UiRoteirizada ui;
    Resultado& r = listaTodos();
    r.show();
    vaiParaNumero(r, 6);
    const int linha = r.DBGrid1->Row();
    // A click on the row's selector in the vertical header picks the whole row. The Delete key
    // then asks once, with the same confirmation.
    QHeaderView* seletores = r.DBGrid1->verticalHeader();
    const QPoint ponto(seletores->width() / 2,
                       seletores->sectionViewportPosition(linha) + seletores->sectionSize(linha) / 2);
    QTest::mouseClick(seletores->viewport(), Qt::LeftButton, {}, ponto);
    ui->ExpectMsgBox(confirma, shell::vbNo);
    QTest::keyClick(r.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(r.DBGrid1->RowCount(), 9);

    ui->ExpectMsgBox(confirma, shell::vbYes);
    QTest::keyClick(r.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(ui->Pending(), 0);
    EXPECT_EQ(IdDoNumero(6), -1);
    EXPECT_EQ(r.Label1->text(), "  8 de 8 referências ");
    EXPECT_TRUE(G().Modificado);
}

TEST_F(JanelaResultado, MaisDe32767LinhasEIdsAltos) {
    teste::UiRoteirizada ui;
    // Adds 40000 references numbered 100001 to 140000, with authors ZZ00001 to ZZ40000 that sort
    // after the existing ones. That makes 40009 rows in all.
    G().BdPrincipal.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                            "INSERT INTO Verbetario (Numero, Tipo, Titulo, Autores, Ano) "
                            "SELECT 100000 + i, 1, 'T' || i, printf('ZZ%05d', i), '2000' FROM n");
    Resultado& r = listaTodos();
    EXPECT_EQ(r.Label1->text(), "  40009 de 40009 referências ");
    // Number 132990 is i = 32990, and its ID must exceed 32767, the largest signed 16-bit value.
    const int id = IdDoNumero(132990);
    ASSERT_GT(id, 32767);
    vaiParaNumero(r, 132990);
    ui->ExpectMsgBox(confirma, shell::vbYes);
    r.CmdDel_Click();
    // The inserts ran in order, so the next row by authors, ZZ32991, is number 132991 with the
    // following ID.
    EXPECT_EQ(atual(r), 132991);
    EXPECT_EQ(r.DBGrid1->Recordset().Value("ID").toInt(), id + 1);
    EXPECT_EQ(r.Label1->text(), "  40008 de 40008 referências ");
}

TEST_F(JanelaResultado, FecharOEditorReexecutaAConsulta) {
    teste::UiRoteirizada ui;
    Resultado& r = listaTodos();
    // Sorts by number before the database changes behind the window's back.
    r.DBGrid1_HeadClick(3);
    G().BdPrincipal.Execute("UPDATE Verbetario SET Autores = 'MUDADO, Nome' WHERE Numero = 0");
    G().BdPrincipal.Execute("DELETE FROM Verbetario WHERE Numero = 1");
    Aviso().ReferenciasMudaram();
    // The re-run keeps the number order: 1 is gone, and row 0 shows its new authors.
    EXPECT_EQ(NumerosDoResultado(r), QList<int>({0, 2, 3, 4, 5, 6, 9, 40000}));
    EXPECT_EQ(r.DBGrid1->Recordset().Value("Autores").toString(), "MUDADO, Nome");
    EXPECT_EQ(r.Label1->text(), "  8 de 8 referências ");
}

TEST_F(JanelaResultado, GerarCitacoesDaLista) {
    teste::UiRoteirizada ui;
    ValoresFiltro silva;
    silva.autores = "SILVA*";
    ASSERT_TRUE(PedidoResultado(SqlConsultaFiltros(silva), OrdemPorAutores));
    Resultado& r = janela();
    // Generating without a chosen style only shows the message, and the report window is not
    // loaded.
    ui->ExpectMsgBox("Escolha um estilo!", shell::vbOK);
    r.CmdRelatRTF->click();
    EXPECT_FALSE(forms::IsLoaded("FrmRTF"));

    r.CmbEstilos->SetText("Padrão");
    ASSERT_GE(r.CmbEstilos->ListIndex(), 0);
    r.CmdRelatRTF->click();
    ASSERT_TRUE(forms::IsLoaded("FrmRTF"));
    EXPECT_TRUE(forms::GetForm("FrmRTF").isVisible());
}

TEST_F(JanelaResultado, CelulasRespeitamAsRegrasDoEditor) {
    teste::UiRoteirizada ui;
    Resultado& r = listaTodos();
    // The numbers are 0 to 6, 9 and 40000, so rows 1 and 2 hold numbers 1 and 2.
    r.DBGrid1_HeadClick(3); // by number: row i has the i-th number
    QAbstractItemModel* m = r.DBGrid1->model();
    const auto editavel = [&](int linha, int coluna) {
        return bool(m->flags(m->index(linha, coluna)) & Qt::ItemIsEditable);
    };
    EXPECT_FALSE(editavel(1, 4)) << "o nome do tipo é de outra tabela";
    EXPECT_FALSE(editavel(1, 2)) << "o título anda junto com o título formatado";
    EXPECT_TRUE(editavel(1, 0));
    EXPECT_TRUE(editavel(1, 3));

    // Number 1 is row 1: another reference's number is refused as the editor refuses it.
    ui->ExpectMsgBox("Este Número já está sendo usado!", shell::vbOK);
    // Three refusals, each with the editor's message: a number another reference already uses, a
    // non-integer, and an empty cell. Number 1 still belongs to ID 1 and nothing is marked
    // modified.
    EXPECT_FALSE(m->setData(m->index(1, 3), "3"));
    ui->ExpectMsgBox("Este Campo deve ser preenchido com algarismos Inteiros!", shell::vbOK);
    EXPECT_FALSE(m->setData(m->index(1, 3), "2.5"));
    ui->ExpectMsgBox("Este Campo deve ser preenchido com algarismos!", shell::vbOK);
    EXPECT_FALSE(m->setData(m->index(1, 3), ""));
    EXPECT_EQ(IdDoNumero(1), 1);
    EXPECT_FALSE(G().Modificado);

    // Writing the value the cell already holds succeeds but does not mark the collection as
    // modified.
    EXPECT_TRUE(m->setData(m->index(1, 3), "1"));
    EXPECT_FALSE(G().Modificado) << "o mesmo valor não grava";
    // The new number becomes the highest number in the collection and marks it as modified.
    EXPECT_TRUE(m->setData(m->index(1, 3), "50000"));
    EXPECT_EQ(IdDoNumero(50000), 1);
    EXPECT_EQ(G().MaiorNumero, 50000);
    EXPECT_TRUE(G().Modificado);

    // An author edit on row 2 is written to the reference numbered 2.
    EXPECT_TRUE(m->setData(m->index(2, 0), "NOVO, Autor"));
    EXPECT_EQ(Numeros("SELECT * FROM Verbetario WHERE Autores = 'NOVO, Autor'"), QList<int>({2}));
}

} // namespace
