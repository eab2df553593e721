// The project window, the linking window and the editor's project tab as a user meets them.

#include "acervo.h"

#include "citations/FrmRTF.h"
#include "common/Global.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "platform/jet/jet.h"
#include "records/AbaProjetos.h"
#include "records/FrmVerbet.h"
#include "records/PedidoFicha.h"
#include "records/VinculosProjeto.h"
#include "search/FrmInsVerbet.h"
#include "search/FrmProjetos.h"
#include "search/PedidoProjeto.h"
#include "search/Projetos.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Helpers for tests that drive the forms: each works on the main database G().BdPrincipal or on a
// form's widgets the way a user would.
class JanelaProjetos : public teste::AcervoDeBusca {
protected:
    jet::Database& bd() { return G().BdPrincipal; }
    // Inserts a project row and raises G().ProjMax when the new number is above it, so the
    // window's numbering counts the project. It only ever raises the value: with ProjMax 8,
    // inserting 1 leaves 8.
    void projeto(int numero, const QString& titulo, const QString& autores = "AUTOR.") {
        bd().Execute("INSERT INTO Projetos (ID_projeto, jTitulo, jAutores) VALUES (?, ?, ?)",
                     {numero, titulo, autores});
        if (numero > G().ProjMax) G().ProjMax = qint16(numero);
    }
    // Gives the first column of the first row, or a null QVariant when no row matches. A missing
    // row then reads as "" through toString, which is how the closing table checks a project that
    // was never stored.
    QVariant valor(const QString& sql, const QVariantList& p = {}) {
        jet::Recordset rs = bd().OpenRecordset(sql, jet::RecordsetType::Snapshot, p);
        return rs.Eof() ? QVariant() : rs.Value(0);
    }
    static FrmProjetos& janela() { return forms::Get<FrmProjetos>(); }
    // Walks the grid's own recordset from first to last collecting "ID", then returns to the saved
    // position. This keeps the grid's current row unchanged by the check, which later assertions
    // on Recordset().Value("ID") rely on. A negative position is not restored.
    static QList<int> ids(forms::DBGrid& grade) {
        QList<int> l;
        jet::Recordset& rs = grade.Recordset();
        const int p = rs.AbsolutePosition();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            l << rs.Value("ID").toInt();
        if (p >= 0) rs.SetAbsolutePosition(p);
        return l;
    }
    // Focuses, clears and types key by key, so the box receives keystrokes as it would from a user
    // and not a single setText.
    static void digita(QLineEdit* caixa, const QString& texto) {
        caixa->setFocus();
        caixa->clear();
        QTest::keyClicks(caixa, texto);
    }
};

// Table of texts typed into the number box of project 8, with projects 1 and 8 present. A refused
// text shows a message and the box goes back to "8". Accepted numbers above ProjMax raise it (" 12
// " gives 12), while 0 and -5 are accepted but leave ProjMax at 8.
TEST_F(JanelaProjetos, NumeroDigitadoComoTabela) {
    projeto(1, "Um");
    projeto(8, "Oito");
    const struct {
        const char* texto;
        bool recusado;
        const char* mostra;
        int projMax;
    } casos[] = {{"abc", true, "8", 8},     {"40000", true, "8", 8},
                 {"1", true, "8", 8},       {"8.6", true, "8", 8},
                 {" 12 ", false, "12", 12}, {"1e3", true, "8", 8},
                 {"", true, "8", 8},        {"0", false, "0", 8},
                 {"-5", false, "-5", 8},    {"32767", false, "32767", 32767}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // Reset for every case, because accepted cases such as "12" or "32767" raise ProjMax.
        G().ProjMax = 8;
        PedidoProjeto(8);
        FrmProjetos& j = janela();
        teste::UiRoteirizada ui;
        // "1" is a valid number but project 1 already exists, so it gets the in-use message
        // instead of the invalid-number one.
        if (c.recusado)
            ui->ExpectMsgBox(c.texto == QString("1") ? ProjetoEmUsoMensagem : NumeroInvalido, shell::vbOK);
        digita(j.TxtID, c.texto);
        // The lost-focus handler is called directly so that the check runs at a known moment.
        j.TxtID_LostFocus();
        EXPECT_EQ(j.TxtID->text(), c.mostra);
        EXPECT_EQ(G().ProjMax, c.projMax);
        j.MainData->UpdateControls(); // the edit is dropped: the next case starts on the stored project
    }
    // After the table, the number just above the raised ProjMax (51) is created and must then
    // count as in use when no number is excluded.
    forms::DestroyAllForms();
    G().ProjMax = 50;
    CriaProjeto(bd(), qint16(G().ProjMax + 1));
    EXPECT_TRUE(ProjetoEmUso(bd(), 51, std::nullopt)) << "a elevação fica mesmo com a edição desfeita";
}

// What "OK", the close box and a forced close do with what the user typed.
TEST_F(JanelaProjetos, RegrasDeFechar) {
    // The three ways of closing: the OK button, close() as from the close box, and an unload with
    // G().DescarregandoForms set.
    enum Fecho { Ok, CaixaFechar, Forcado };
    enum Mudanca { Nenhuma, Edicao, Nova };
    // pergunta says whether the "não tem título" question is expected, and fecha whether the
    // window ends up closed. Example: an edit with an empty title closed with OK asks, stays open
    // and stores nothing. Closed by force, it asks nothing and keeps "Antigo" while still storing
    // "Revista".
    const struct {
        Mudanca mudanca;
        bool comTitulo;
        Fecho fecho;
        bool pergunta, fecha;
        const char* titulo;     // stored afterwards
        const char* publicacao; // stored afterwards
    } casos[] = {
        {Nenhuma, true, Ok, false, true, "Antigo", ""},
        {Nenhuma, true, CaixaFechar, false, true, "Antigo", ""},
        {Edicao, true, Ok, false, true, "Novo", "Revista"},
        {Edicao, true, CaixaFechar, false, true, "Novo", "Revista"},
        {Edicao, true, Forcado, false, true, "Novo", "Revista"},
        {Edicao, false, Ok, true, false, "Antigo", ""},
        {Edicao, false, CaixaFechar, true, false, "Antigo", ""},
        {Edicao, false, Forcado, false, true, "Antigo", "Revista"},
        {Nova, true, Ok, false, true, "Novo", "Revista"},
        {Nova, false, Ok, true, false, "", ""},
        {Nova, false, Forcado, false, true, "", "Revista"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("mudança %1 título %2 fecho %3")
                         .arg(c.mudanca)
                         .arg(c.comTitulo)
                         .arg(c.fecho)
                         .toStdString());
        // Every case starts from one stored project, 1 "Antigo", with ProjMax 1 and no open forms.
        forms::DestroyAllForms();
        bd().Execute("DELETE FROM Projetos");
        projeto(1, "Antigo");
        G().ProjMax = 1;
        teste::UiRoteirizada ui;
        if (c.mudanca == Nova) {
            PedidoProjetoNovo();
        } else {
            PedidoProjeto(1);
        }
        FrmProjetos& j = janela();
        // The number is read back from the box, so the later queries find the row both for project
        // 1 and for a new project.
        const int numero = j.TxtID->text().toInt();
        if (c.mudanca != Nenhuma) {
            j.TxtPub->setText("Revista");
            j.Titulo->setPlainText(c.comTitulo ? "Novo" : "");
        }
        // Answering No keeps the window open; the block below then closes it with Yes.
        if (c.pergunta) ui->ExpectMsgBox("não tem título", shell::vbNo);
        bool fechou = false;
        if (c.fecho == Ok) {
            QTest::mouseClick(j.CmdFechar, Qt::LeftButton);
        } else if (c.fecho == CaixaFechar) {
            j.close();
        } else {
            // The flag is set only around the unload and cleared right after, so later closes in
            // the loop behave normally.
            G().DescarregandoForms = true;
            forms::UnloadForm(j);
            G().DescarregandoForms = false;
        }
        fechou = !forms::Find<FrmProjetos>();
        EXPECT_EQ(fechou, c.fecha);
        EXPECT_EQ(valor("SELECT jTitulo FROM Projetos WHERE ID_projeto = ?", {numero}).toString(), c.titulo);
        EXPECT_EQ(valor("SELECT jPublicacao FROM Projetos WHERE ID_projeto = ?", {numero}).toString(),
                  c.publicacao);
        // The window is still open with the unsaved text. A second OK answered Yes closes it
        // without storing anything, as the table's stored values show.
        if (!fechou) {
            // Still open with what was typed; answering Yes discards it.
            EXPECT_EQ(j.TxtPub->text(), "Revista");
            ui->ExpectMsgBox("não tem título", shell::vbYes);
            QTest::mouseClick(j.CmdFechar, Qt::LeftButton);
            EXPECT_FALSE(forms::Find<FrmProjetos>());
        }
    }
    // A save the database refuses stops a forced close, so that the database is not changed under it.
    forms::DestroyAllForms();
    // Project 1 is the one left by the last case. The window is opened on it, and its row is
    // deleted underneath before the forced unload.
    projeto(5, "Cinco");
    PedidoProjeto(1);
    teste::UiRoteirizada ui;
    ui->ExpectMsgBox("O registro foi excluído.", shell::vbOK);
    FrmProjetos& j = janela();
    j.TxtPub->setText("x");
    bd().Execute("DELETE FROM Projetos WHERE ID_projeto = 1"); // gone underneath
    G().DescarregandoForms = true;
    forms::UnloadForm(j);
    G().DescarregandoForms = false;
    // The only prompt is the database's refusal of the save, and the window stays open.
    EXPECT_EQ(ui->Prompts().size(), 1u) << "a recusa é dita";
    EXPECT_TRUE(forms::Find<FrmProjetos>());
}

// Deleting with an unsaved edit asks first; No leaves both projects stored. Yes removes project 1
// together with its link rows, closes the window and lowers ProjMax to the highest remaining
// number (2). Deleting 2 then leaves ProjMax at 0.
TEST_F(JanelaProjetos, ExcluirComEdicaoPendente) {
    projeto(1, "Um");
    projeto(2, "Dois");
    VinculaAoProjeto(bd(), 1, 3);
    PedidoProjeto(1);
    FrmProjetos& j = janela();
    j.TxtPub->setText("digitado");
    {
        teste::UiRoteirizada ui;
        ui->ExpectMsgBox("Deseja excluir este projeto", shell::vbNo);
        QTest::mouseClick(j.CmdDel, Qt::LeftButton);
    }
    EXPECT_EQ(valor("SELECT Count(*) FROM Projetos").toInt(), 2);
    {
        teste::UiRoteirizada ui;
        ui->ExpectMsgBox("Deseja excluir este projeto", shell::vbYes);
        QTest::mouseClick(j.CmdDel, Qt::LeftButton);
    }
    EXPECT_FALSE(forms::Find<FrmProjetos>());
    EXPECT_EQ(valor("SELECT Count(*) FROM Projetos WHERE ID_projeto = 1").toInt(), 0);
    EXPECT_EQ(valor("SELECT Count(*) FROM ProjXverbet").toInt(), 0) << "os vínculos vão junto";
    EXPECT_EQ(G().ProjMax, 2);
    PedidoProjeto(2);
    {
        teste::UiRoteirizada ui;
        ui->ExpectMsgBox("Deseja excluir este projeto", shell::vbYes);
        QTest::mouseClick(janela().CmdDel, Qt::LeftButton);
    }
    EXPECT_EQ(G().ProjMax, 0) << "sem projetos";
    EXPECT_FALSE(forms::Find<FrmProjetos>());
}

TEST_F(JanelaProjetos, ListaVaziaOrdenaRemoveEInsereNaProxima) {
    teste::UiRoteirizada ui;
    projeto(1, "Um");
    PedidoProjeto(1);
    FrmProjetos& j = janela();
    // A project without links still shows one empty row. Detalhes and Remover on that row open
    // nothing.
    EXPECT_EQ(j.DBGrid1->RowCount(), 1) << "a linha vazia";
    QTest::mouseClick(j.Detal, Qt::LeftButton);
    QTest::mouseClick(j.CmdDelete, Qt::LeftButton);
    EXPECT_FALSE(forms::Find<FrmVerbet>());
    // Inserir: the linking window, modal; linking the current row keeps the next one current, the last one
    // leaves the first current.
    QList<int> vistos;
    // The linking window is modal, so its checks run from a zero-delay timer that fires inside the
    // modal loop started by the click on CmdAdd. The candidates come in author order 7, 8, 4, 3,
    // 6, 1, 2, 5. Linking 7 leaves 8 current; linking the last row (5) leaves the first current,
    // which is again 8. Clicking header 4 then makes 1 current.
    QTimer::singleShot(0, [&] {
        FrmInsVerbet& ins = forms::Get<FrmInsVerbet>();
        EXPECT_EQ(ins.windowTitle(), "Vinculação de Referências ao Projeto");
        EXPECT_EQ(ids(*ins.DBGrid1), (QList<int>{7, 8, 4, 3, 6, 1, 2, 5}));
        ins.DBGrid1->SetRow(0);
        QTest::mouseClick(ins.CmdInserir, Qt::LeftButton); // ALVES
        vistos << ins.DBGrid1->Recordset().Value("ID").toInt();
        ins.DBGrid1->SetRow(ins.DBGrid1->RowCount() - 1);
        QTest::mouseClick(ins.CmdInserir, Qt::LeftButton); // SOUZA, the last
        vistos << ins.DBGrid1->Recordset().Value("ID").toInt();
        ins.DBGrid1_HeadClick(4);
        vistos << ins.DBGrid1->Recordset().Value("ID").toInt();
        QTest::mouseClick(ins.CmdFechar, Qt::LeftButton);
    });
    QTest::mouseClick(j.CmdAdd, Qt::LeftButton);
    EXPECT_EQ(vistos, (QList<int>{8, 8, 1})) << "a próxima; a primeira; pelo número";
    EXPECT_FALSE(forms::Find<FrmInsVerbet>());
    // After the modal window closes, the project's grid is read again and holds the two links
    // made: 7 and 5.
    EXPECT_EQ(ids(*j.DBGrid1), (QList<int>{7, 5})) << "a lista do projeto relida";
    // The second click on the same header gives the descending title order, putting 5 before 7.
    j.DBGrid1_HeadClick(2);
    j.DBGrid1_HeadClick(2);
    EXPECT_EQ(ids(*j.DBGrid1), (QList<int>{5, 7})) << "título decrescente";
    j.DBGrid1->SetRow(0);
    // Removing the first row (5) leaves 7, in the grid and in ProjXverbet.
    QTest::mouseClick(j.CmdDelete, Qt::LeftButton);
    EXPECT_EQ(ids(*j.DBGrid1), (QList<int>{7}));
    EXPECT_EQ(valor("SELECT Count(*) FROM ProjXverbet").toInt(), 1);
    // Detalhes opens the reference, without "OK e Próximo".
    j.DBGrid1->SetRow(0);
    QTest::mouseClick(j.Detal, Qt::LeftButton);
    ASSERT_TRUE(forms::Find<FrmVerbet>());
    EXPECT_EQ(forms::Get<FrmVerbet>().Autores->text(), "ALVES, Rui");
    EXPECT_FALSE(forms::Get<FrmVerbet>().ProximoVisivel());
}

// Project 2 has no links, so the report is refused with a message and no citation window opens.
TEST_F(JanelaProjetos, GerarCitacoesDoProjeto) {
    projeto(1, "Um");
    projeto(2, "Vazio");
    for (int id : {1, 3})
        VinculaAoProjeto(bd(), 1, id);
    PedidoProjeto(2);
    FrmProjetos& j = janela();
    j.CmbEstilos->SetListIndex(j.CmbEstilos->ListCount() > 1 ? 0 : -1);
    {
        teste::UiRoteirizada ui;
        ui->ExpectMsgBox("Não há referências para as citações.", shell::vbOK);
        QTest::mouseClick(j.CmdRelProj, Qt::LeftButton);
    }
    // The same window object j is reused for project 1, whose links 1 and 3 must come out in the
    // list's order, O'NEIL before SILVA.
    PedidoProjeto(1);
    for (int i = 0; i < j.CmbEstilos->ListCount(); ++i)
        if (j.CmbEstilos->List(i) == "Padrão") j.CmbEstilos->SetListIndex(i);
    ASSERT_EQ(j.CmbEstilos->Text(), "Padrão");
    teste::UiRoteirizada ui;
    QTest::mouseClick(j.CmdRelProj, Qt::LeftButton);
    ASSERT_TRUE((forms::Find<FrmRTF>() != nullptr));
    const QString texto = forms::Get<FrmRTF>().Remis->Text();
    EXPECT_TRUE(texto.contains("NEIL")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("SILVA")) << texto.toStdString();
    EXPECT_LT(texto.indexOf("NEIL"), texto.indexOf("SILVA")) << "na ordem da lista";
}

// The editor is opened on reference 3 with tab 4, the projects tab. Each picker entry reads
// "authors, date - title"; the date is null here, which gives "ARAÚJO.,  - Memória".
TEST_F(JanelaProjetos, AbaDoEditorVinculaDesvinculaEAbreProjeto) {
    teste::UiRoteirizada ui;
    projeto(1, "Memória", "ARAÚJO.");
    projeto(2, "Saúde", "GONÇALVES.");
    PedidoFichaExistente(3, 2, false);
    FrmVerbet& editor = forms::Get<FrmVerbet>();
    editor.SSTab1->setCurrentIndex(4);
    AbaProjetos& aba = editor.Projetos();
    ASSERT_EQ(aba.CmbProj()->ListCount(), 2);
    EXPECT_EQ(aba.CmbProj()->List(0), "ARAÚJO.,  - Memória");
    // An arrow key on the closed picker links at once.
    aba.CmbProj()->setFocus();
    // Down on the closed picker links the first project at once. That project leaves the picker,
    // nothing stays selected, the grid gains the row and G().Modificado is set.
    QTest::keyClick(aba.CmbProj(), Qt::Key_Down);
    EXPECT_EQ(valor("SELECT Count(*) FROM ProjXverbet WHERE ID_verbet = 3").toInt(), 1);
    EXPECT_EQ(aba.CmbProj()->ListCount(), 1);
    EXPECT_EQ(aba.CmbProj()->ListIndex(), -1);
    EXPECT_EQ(aba.DBGrid1()->RowCount(), 1);
    EXPECT_TRUE(G().Modificado);
    // Detalhes: the project window on that project, also when it was open on another.
    PedidoProjeto(2);
    aba.DBGrid1()->SetRow(0);
    QTest::mouseClick(aba.Detal(), Qt::LeftButton);
    EXPECT_EQ(janela().TxtID->text(),
              valor("SELECT ID_Projeto FROM ProjXverbet WHERE ID_verbet = 3").toString());
    EXPECT_EQ(ids(*janela().DBGrid1), (QList<int>{3}));
    // A project deleted meanwhile is said so, not replaced by another.
    bd().Execute("DELETE FROM Projetos WHERE ID_projeto = 2");
    ui->ExpectMsgBox("não existe mais", shell::vbOK);
    PedidoProjeto(2);
    QTest::mouseClick(aba.CmdDelProj(), Qt::LeftButton);
    EXPECT_EQ(valor("SELECT Count(*) FROM ProjXverbet").toInt(), 0);
    EXPECT_EQ(aba.DBGrid1()->RowCount(), 0);
    EXPECT_EQ(aba.CmbProj()->ListCount(), 1) << "o projeto volta ao seletor";
}

} // namespace

namespace {

// The title's and the authors' full stop never ends up where the user types, nor alone; Tab moves on.
TEST_F(JanelaProjetos, PontoFinalDoTituloEDosAutoresETab) {
    teste::UiRoteirizada ui;
    projeto(1, "", "");
    PedidoProjeto(1);
    FrmProjetos& j = janela();
    // The window must be active so that mouse clicks and keys reach the title box.
    j.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    QWidget* area = j.Titulo->viewport();
    // A point near the right end of the first line: clicking there puts the cursor after the typed
    // text.
    const QPoint fim(area->width() - 4, 6);
    QTest::mouseClick(area, Qt::LeftButton, {}, fim);
    QTest::keyClicks(j.Titulo, "Projeto X");
    EXPECT_EQ(j.Titulo->toPlainText(), "Projeto X") << "nada de ponto num título vazio";
    // The full stop now added to the non-empty title lies after the text, and the click puts the
    // cursor before it, so "Y" goes in ahead of the stop.
    QTest::mouseClick(area, Qt::LeftButton, {}, fim);
    QTest::keyClicks(j.Titulo, "Y");
    EXPECT_EQ(j.Titulo->toPlainText(), "Projeto XY.") << "o cursor fica onde o clique o pôs";

    // Tab leaves the text as it was and moves focus on, instead of inserting a tab character.
    QTest::keyClick(j.Titulo, Qt::Key_Tab);
    EXPECT_EQ(j.Titulo->toPlainText(), "Projeto XY.");
    EXPECT_FALSE(j.Titulo->hasFocus()) << "Tab passa adiante";
    j.Autores->setFocus();
    // Leaving the empty authors box with Tab must not leave a lone full stop; leaving "SILVA, Ana"
    // with Tab adds one.
    QTest::keyClick(j.Autores, Qt::Key_Tab);
    EXPECT_EQ(j.Autores->text(), "") << "um ponto sozinho não é valor";
    EXPECT_FALSE(j.Autores->hasFocus());
    j.Autores->setFocus();
    QTest::keyClicks(j.Autores, "SILVA, Ana");
    QTest::keyClick(j.Autores, Qt::Key_Tab);
    EXPECT_EQ(j.Autores->text(), "SILVA, Ana.");
}

// A new project takes the highest number + 1; "Remover" in a longer list leaves the row after the removed
// one current.
TEST_F(JanelaProjetos, NovoNumeroERemoverNoMeioDaLista) {
    teste::UiRoteirizada ui;
    projeto(1, "Um");
    projeto(2, "Dois");
    projeto(7, "Sete");
    G().ProjMax = 7;
    // With projects 1, 2 and 7 and ProjMax 7, a new project gets 8, and ProjMax follows.
    PedidoProjetoNovo();
    EXPECT_EQ(janela().TxtID->text(), "8");
    EXPECT_EQ(G().ProjMax, 8);

    for (int id : {7, 8, 4, 3})
        VinculaAoProjeto(bd(), 1, id);
    PedidoProjeto(1);
    FrmProjetos& j = janela();
    ASSERT_EQ(ids(*j.DBGrid1), (QList<int>{7, 8, 4, 3}));
    // Row 1 is ID 8. After it is removed, the row that followed it (4) becomes current; ids
    // restores the position, so that check is meaningful.
    j.DBGrid1->SetRow(1);
    QTest::mouseClick(j.CmdDelete, Qt::LeftButton);
    EXPECT_EQ(ids(*j.DBGrid1), (QList<int>{7, 4, 3}));
    EXPECT_EQ(j.DBGrid1->Recordset().Value("ID").toInt(), 4) << "a que vinha depois";
}

} // namespace

namespace {

// Every column of the grid stands in it beside the vertical scroll bar, its header whole, and the column
// `cabe` wide enough for that text.
void ColunasCabem(forms::DBGrid& grade, int coluna, const QString& cabe) {
    // Adds the row header's width, both frame sides, the vertical scroll bar's hint width and
    // every column's width. The total must fit the grid, so all columns show even with a scroll
    // bar. Each column must be at least as wide as its caption in the header font. Column coluna
    // must fit cabe in the grid's font with 6 pixels to spare.
    const QFontMetrics cabecalho = grade.horizontalHeader()->fontMetrics();
    int soma = grade.verticalHeader()->width() + 2 * grade.frameWidth() +
               grade.verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grade.ColumnCount(); ++c) {
        soma += grade.columnWidth(c);
        EXPECT_GE(grade.columnWidth(c), cabecalho.horizontalAdvance(grade.Column(c).caption))
            << grade.Column(c).caption.toStdString();
    }
    EXPECT_LE(soma, grade.width());
    EXPECT_GE(grade.columnWidth(coluna), grade.fontMetrics().horizontalAdvance(cabe) + 6);
}

TEST_F(JanelaProjetos, GradesMostramTodasAsColunas) {
    teste::UiRoteirizada ui;
    projeto(1, "Memória", "ARAÚJO.");
    // A full date is stored, so the tab's date column is measured against a real ten-character
    // value.
    bd().Execute("UPDATE Projetos SET jData = '28/07/2024'");
    VinculaAoProjeto(bd(), 1, 3);
    PedidoProjeto(1);
    // The project grid's column 3 must fit a five-digit number, and the editor tab's column 1 must
    // fit the date.
    ColunasCabem(*janela().DBGrid1, 3, "40000");
    PedidoFichaExistente(3, 2, false);
    FrmVerbet& editor = forms::Get<FrmVerbet>();
    editor.SSTab1->setCurrentIndex(4);
    ColunasCabem(*editor.Projetos().DBGrid1(), 1, "28/07/2024");
}

} // namespace
