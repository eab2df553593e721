/*
 * Keeps two parallel tabs, pending loans and returned loans, each with its own data control, grid
 * and hidden flag list, all indexed by the tab number. Load points both data controls at the main
 * database and opens each list with its base query and first order. Activate fills the flag lists.
 * Edits, sorts and deletions reopen the record sources through AbreLista and Reabre. Every change
 * is announced through Aviso, and avisando_ stops the form from reopening itself for its own
 * announcement.
 */
#include "loans/AgEmpr.h"

#include "common/Avisos.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "exchange/ExportaParaExcel.h"
#include "loans/PedidoEmprestimos.h"
#include "loans/RegrasEmprestimo.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Registry.h"
#include "platform/forms/Twips.h"
#include "platform/shell/Ui.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

using forms::FromTwips;
using forms::ToTwips;

namespace {

// This is the position of "Devolvido" in the SetColumns order: 0 user, 1 and 2 the dates, 3 the
// flag. DBGrid_BeforeColUpdate also checks 1 and 2 by position, so reordering the columns means
// changing both.
constexpr int colunaDevolvido = 3;

} // namespace

AgEmpr::AgEmpr() {
    CriaControles();
    LigaEventos();
}

void AgEmpr::CriaControles() {
    setWindowTitle(shell::AppTitle);
    resize(FromTwips(11400), FromTwips(6600));
    SSTab1 = new QTabWidget(this);
    SSTab1->move(FromTwips(240), FromTwips(840));
    // Tab index, array index and Aba value coincide: AbaPendentes is added first as tab 0.
    for (int aba = 0; aba < 2; ++aba) {
        auto* pagina = new QWidget;
        SSTab1->addTab(pagina, aba == AbaPendentes ? "Pendentes" : "Já Devolvidos");
        DtaHist[size_t(aba)] = new forms::DataControl(this);
        auto* g = new forms::DBGrid(pagina);
        g->SetColumns({{"Usuário", "Nome", 2200},
                       {"Data Retirada", "Data1", 1300},
                       {"Data Devolução", "Data2", 1300},
                       {"Devolvido", "Devolvido", 1000, true, true},
                       {"Observações", "Obs", 1800},
                       {"Núm", "Numero", 700, false},
                       {"Autores", "Autores", 2400, false},
                       {"Título", "Titulo", 3600, false},
                       {"Ano", "Ano", 600, false}});
        g->setToolTip("Duplo Click entra na Ficha do Usuário");
        g->move(FromTwips(120), FromTwips(120));
        DBGrid[size_t(aba)] = g;
        // The list is a child of the tab page, so it floats over that page's grid in page
        // coordinates and stays hidden until the flag cell's button is pressed.
        auto* l = new forms::ListBox(pagina);
        l->setStyleSheet("color: blue;");
        l->resize(FromTwips(1000), FromTwips(700));
        l->hide();
        List[size_t(aba)] = l;
    }
    CmdDel = forms::TwipsButton(this, "Excluir", "Excluir empréstimo selecionado", 240, 240, 1200);
    CmdExportar = forms::TwipsButton(this, "Exportar", "Exporta esta tabela para o Excel", 1560, 240, 1200);
    CmdFechar = forms::CloseButton(this);
    // Runs once here so the tabs and grids have a size before the first resize event.
    AgEmpr_Resize();
}

void AgEmpr::LigaEventos() {
    connect(CmdDel, &QPushButton::clicked, this, [this] { CmdDel_Click(); });
    connect(CmdExportar, &QPushButton::clicked, this, [this] { CmdExportar_Click(); });
    connect(CmdFechar, &QPushButton::clicked, this, [this] { CmdFechar_Click(); });
    for (int aba = 0; aba < 2; ++aba) {
        forms::DBGrid* g = DBGrid[size_t(aba)];
        // Each lambda captures its tab, so one handler serves both grids and lists.
        connect(g, &forms::DBGrid::ButtonClick, this, [this, aba](int c) { DBGrid_ButtonClick(aba, c); });
        connect(g, &forms::DBGrid::KeyDown, this, [this, aba](int& k, int s) { DBGrid_KeyDown(aba, k, s); });
        connect(g, &forms::DBGrid::BeforeColUpdate, this,
                [this, aba](int c, QVariant& v, bool& cancel) { DBGrid_BeforeColUpdate(aba, c, v, cancel); });
        connect(g, &forms::DBGrid::DblClick, this, [this, aba] { DBGrid_DblClick(aba); });
        connect(g, &forms::DBGrid::HeadClick, this, [this, aba](int c) { DBGrid_HeadClick(aba, c); });
        // No tab is passed here, because a flag change reopens both lists anyway.
        connect(g, &forms::DBGrid::AfterColUpdate, this, [this](int c) { DBGrid_AfterColUpdate(c); });
        connect(g, &forms::DBGrid::AfterDelete, this, [this] { AvisaEmprestimos(); });
        // A click elsewhere in the grid or any scrolling hides the list, whose position was worked
        // out for a row that may no longer be under it.
        connect(g, &QAbstractItemView::clicked, this, [this, aba] { EscondeLista(aba); });
        for (QScrollBar* barra : {g->verticalScrollBar(), g->horizontalScrollBar()})
            connect(barra, &QScrollBar::valueChanged, this, [this, aba] { EscondeLista(aba); });
        connect(List[size_t(aba)], &forms::ListBox::Click, this, [this, aba] { List_Click(aba); });
        connect(List[size_t(aba)], &forms::ListBox::LostFocus, this, [this, aba] { EscondeLista(aba); });
    }
    // Loans entered or changed on a borrower card show in their tab at once; the overview's own edits stay
    // where they are until the list is read again, as the user expects while editing.
    connect(&Aviso(), &Avisos::EmprestimosAlterados, this, [this] {
        // avisando_ is true only while AvisaEmprestimos runs, so only other windows' announcements
        // reopen the lists.
        if (!avisando_) Reabre();
    });
}

void AgEmpr::Load() {
    for (forms::DataControl* d : DtaHist)
        d->SetDatabaseName(G().CaminhoBd);
    AbreLista(AbaPendentes, SqlPendentes() + OrdemPendentes);
    AbreLista(AbaDevolvidos, SqlDevolvidos() + OrdemDevolvidos);
    SSTab1->setCurrentIndex(AbaPendentes);
}

void AgEmpr::Activate() {
    for (forms::ListBox* l : List) {
        // Activate can run many times; a list that already has items is left as it is. The empty
        // third item lets the flag be cleared.
        if (l->ListCount() > 0) continue;
        for (const QString& item : {Sim, Nao, QString()})
            l->AddItem(item);
    }
}

QString AgEmpr::Base(int aba) const {
    return aba == AbaDevolvidos ? SqlDevolvidos() : SqlPendentes();
}

void AgEmpr::AbreLista(int aba, const QString& fonte) {
    forms::DataControl* d = DtaHist[size_t(aba)];
    // If Refresh throws, SetRecordset is skipped and the grid keeps its previous record set. The
    // busy cursor ends with the try block, before the error box shows.
    try {
        shell::BusyCursor ocupado;
        d->SetRecordSource(fonte);
        d->Refresh();
        DBGrid[size_t(aba)]->SetRecordset(d->Recordset());
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void AgEmpr::Reabre() {
    // Each tab reuses its current record source, so a header sort survives the reload.
    for (int aba = 0; aba < 2; ++aba)
        AbreLista(aba, DtaHist[size_t(aba)]->RecordSource());
}

void AgEmpr::EscondeLista(int aba) {
    List[size_t(aba)]->hide();
}

void AgEmpr::DBGrid_ButtonClick(int aba, int coluna) {
    if (coluna != colunaDevolvido) return;
    forms::DBGrid* g = DBGrid[size_t(aba)];
    forms::ListBox* l = List[size_t(aba)];
    // Row may be -1 and RowTop negative for a row scrolled out of view; both are clamped to 0. For
    // example, top 480 and row height 240 (twips) put the list 720 twips below the viewport's top,
    // just under the cell.
    const int topo = std::max(g->RowTop(std::max(g->Row(), 0)), 0);
    const QPoint origem = g->viewport()->mapTo(g->parentWidget(), QPoint(0, 0));
    l->setGeometry(origem.x() + FromTwips(g->ColumnLeft(coluna)),
                   origem.y() + FromTwips(topo + g->RowHeight()), g->columnWidth(coluna), l->height());
    l->raise();
    // Pressing the button again with the list open hides it.
    l->setVisible(!l->isVisible());
}

// In the flag column S and N write the flag; the moving keys pass; any other key only opens the list and
// is consumed, so that no stray letter is ever written as a flag.
void AgEmpr::DBGrid_KeyDown(int aba, int& keyCode, int shift) {
    (void)shift;
    forms::DBGrid* g = DBGrid[size_t(aba)];
    if (g->currentIndex().column() != colunaDevolvido) return;
    switch (EfeitoDaTecla(keyCode)) {
    case TeclaDevolvido::Passa:
        return;
    case TeclaDevolvido::Sim:
    case TeclaDevolvido::Nao:
        // The key is classified again here, with the same result as the switch.
        g->SetCellValue(colunaDevolvido, EfeitoDaTecla(keyCode) == TeclaDevolvido::Sim ? Sim : Nao);
        EscondeLista(aba);
        break;
    case TeclaDevolvido::AbreLista:
        DBGrid_ButtonClick(aba, colunaDevolvido);
        break;
    }
    // Every key except the moving keys is consumed, so the grid never types it into the cell.
    keyCode = 0;
}

// A loan whose flag changed no longer belongs to the list it was read for: the engine cannot read it there
// any more (it would show empty and refuse further edits), so both lists are read anew and the loan shows
// in its proper tab at once.
void AgEmpr::DBGrid_AfterColUpdate(int coluna) {
    if (coluna == colunaDevolvido) Reabre();
    // Any column's change is announced, not only the flag's.
    AvisaEmprestimos();
}

void AgEmpr::List_Click(int aba) {
    forms::ListBox* l = List[size_t(aba)];
    // With nothing selected the list stays open and the cell is untouched.
    if (l->ListIndex() < 0) return;
    const QString item = l->Text();
    l->hide();
    DBGrid[size_t(aba)]->SetCellValue(colunaDevolvido, item);
}

void AgEmpr::DBGrid_BeforeColUpdate(int aba, int coluna, QVariant& valor, bool& cancel) {
    (void)cancel; // the dates are corrected, never refused
    // Only the two date columns are checked, against the tab's rules and today's date. Any message
    // is shown, and the checked value replaces what was typed.
    if (coluna != 1 && coluna != 2) return;
    const MembroData membro = aba == AbaDevolvidos ? MembroData::Devolvidos : MembroData::Pendentes;
    const CampoData campo = coluna == 1 ? CampoData::Retirada : CampoData::Devolucao;
    const DataVerificada v = ValidaDataEmprestimo(membro, campo, valor, QDate::currentDate());
    if (!v.mensagem.isEmpty()) shell::ui().MsgBox(v.mensagem, shell::vbOKOnly, shell::AppTitle);
    valor = v.valor;
}

// The borrower of the current loan, in the card, modal over the overview.
void AgEmpr::DBGrid_DblClick(int aba) {
    jet::Recordset& rs = DBGrid[size_t(aba)]->Recordset();
    try {
        // A negative position means no current record, as on an empty list.
        if (!rs.IsOpen() || rs.AbsolutePosition() < 0) return;
        AbreFichaUsuario(rs.Value("IDag"), this);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void AgEmpr::DBGrid_HeadClick(int aba, int coluna) {
    const std::optional<ParDeOrdem> ordem = OrdemDaColunaEmprestimos(coluna);
    const QString nova = OrdenaPelaColuna(Base(aba), DtaHist[size_t(aba)]->RecordSource(), ordem);
    AbreLista(aba, nova);
    // The arrow points up when the new source ends with the column's ascending order text. Columns
    // with no order pair get no arrow.
    if (ordem)
        DBGrid[size_t(aba)]->ShowSortIndicator(coluna, nova.endsWith(ordem->ascendente, Qt::CaseSensitive));
}

// The current loan of the tab on show.
void AgEmpr::CmdDel_Click() {
    // Any tab index other than AbaDevolvidos counts as the pending tab.
    const int aba = SSTab1->currentIndex() == AbaDevolvidos ? AbaDevolvidos : AbaPendentes;
    jet::Recordset& rs = DBGrid[size_t(aba)]->Recordset();
    if (!rs.IsOpen() || rs.RecordCount() == 0 || rs.AbsolutePosition() < 0) return;
    if (shell::ui().MsgBox("Confirme: Deseja excluir este empréstimo?", shell::vbYesNo | shell::vbQuestion,
                           shell::AppTitle) != shell::vbYes)
        return;
    // A failed delete is shown, but the grid is still rebound and the change still announced.
    try {
        rs.Delete();
        rs.Requery();
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    DBGrid[size_t(aba)]->Rebind();
    AvisaEmprestimos();
}

// The tab on show, in the order it shows.
void AgEmpr::CmdExportar_Click() {
    const int aba = SSTab1->currentIndex() == AbaDevolvidos ? AbaDevolvidos : AbaPendentes;
    if (DBGrid[size_t(aba)]->RowCount() == 0) return;
    try {
        // The record source includes the last header sort, so the file follows the order on
        // screen.
        ExportaParaExcel(MembroExportacao::Emprestimos, DtaHist[size_t(aba)]->Database(),
                         DtaHist[size_t(aba)]->RecordSource(), this);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void AgEmpr::CmdFechar_Click() {
    try {
        forms::UnloadForm(*this);
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, shell::AppTitle);
    }
}

void AgEmpr::AvisaEmprestimos() {
    avisando_ = true;
    Aviso().EmprestimosMudaram();
    avisando_ = false;
}

void AgEmpr::resizeEvent(QResizeEvent* event) {
    forms::Form::resizeEvent(event);
    AgEmpr_Resize();
}

void AgEmpr::AgEmpr_Resize() {
    // The close button stays pinned 690 twips in from the right edge at any size.
    CmdFechar->setGeometry(width() - FromTwips(690), FromTwips(120), FromTwips(450), FromTwips(450));
    const int altura = ToTwips(height());
    // At 2400 twips of height or less, the tabs and grids keep their last size. For example, at
    // 11400 by 6600 twips the tabs are 10845 by 4860, and the grids 10605 by 4260.
    if (altura <= 2400) return;
    const int largura = ToTwips(width()) - 555;
    const int alturaAbas = altura - 1740;
    SSTab1->resize(FromTwips(largura), FromTwips(alturaAbas));
    for (forms::DBGrid* g : DBGrid)
        g->resize(FromTwips(largura - 240), FromTwips(alturaAbas - 600));
}
