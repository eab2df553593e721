#include "loans/AgBusca.h"

#include "common/Avisos.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "exchange/ExportaParaExcel.h"
#include "loans/PedidoEmprestimos.h"
#include "loans/RegrasEmprestimo.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Registry.h"
#include "platform/forms/Twips.h"
#include "platform/jet/jet.h"
#include "platform/shell/Ui.h"

#include <QLabel>
#include <QPushButton>

using forms::FromTwips;

namespace {

const QString confirmaExclusao = QStringLiteral("Confirme: Deseja excluir este usuário?");

// Above the grid, which is docked at the bottom, the window keeps this much room for its buttons and count.
constexpr int alturaDoTopo = 2130;

} // namespace

AgBusca::AgBusca() {
    CriaControles();
    LigaEventos();
}

void AgBusca::CriaControles() {
    setWindowTitle(shell::AppTitle);
    resize(FromTwips(11400), FromTwips(6600));
    Detal = forms::TwipsButton(this, "Histórico e Novo Empréstimo",
                               "Mostrar histórico do usuário selecionado", 240, 600, 2700);
    CmdDel = forms::TwipsButton(this, "Excluir", "Excluir usuário selecionado", 3060, 600, 1200);
    CmdExportar =
        forms::TwipsButton(this, "Exportar", "Exportar esta listagem para Arquivo Excel", 4380, 600, 1200);
    CmdFechar = forms::CloseButton(this);

    Label1 = new QLabel("000 usuários cadastrados", this);
    Label1->setAlignment(Qt::AlignCenter);

    DtaAg = new forms::DataControl(this);
    DBGrid1 = new forms::DBGrid(this);
    DBGrid1->SetColumns({{"Nome", "Nome", 3000},
                         {"End. Resid.", "End Resid", 2400},
                         {"End. Com.", "End Com", 2400},
                         {"Bairro", "Bairro", 1500},
                         {"Cidade", "Cidade", 1500},
                         {"UF", "UF", 500},
                         {"CEP", "CEP", 1000},
                         {"País", "País", 1200},
                         {"Telefone1", "Tel1", 1400},
                         {"obs1", "obs1", 1100},
                         {"Telefone2", "Tel2", 1400},
                         {"Obs2", "Obs2", 1100},
                         {"Telefone3", "Tel3", 1400},
                         {"Obs3", "Obs3", 1100},
                         {"E-mail", "e-mail", 2400},
                         {"Categoria", "Categoria", 1400}});
    DBGrid1->SetAllowAddNew(true);
    AgBusca_Resize();
}

void AgBusca::LigaEventos() {
    connect(Detal, &QPushButton::clicked, this, [this] { Detal_Click(); });
    connect(CmdDel, &QPushButton::clicked, this, [this] { CmdDel_Click(); });
    connect(CmdExportar, &QPushButton::clicked, this, [this] { CmdExportar_Click(); });
    connect(CmdFechar, &QPushButton::clicked, this, [this] { CmdFechar_Click(); });
    connect(DBGrid1, &forms::DBGrid::DblClick, this, [this] { Detal_Click(); });
    connect(DBGrid1, &forms::DBGrid::BeforeDelete, this, [this](bool& c) { DBGrid1_BeforeDelete(c); });
    connect(DBGrid1, &forms::DBGrid::HeadClick, this, [this](int c) { DBGrid1_HeadClick(c); });
    // A value the table refuses is told by the grid itself (the exclamation box with its description), and
    // the cell is edited again: nothing is dropped without a word.
    const auto mudou = [this] {
        AtualizaContagem();
        AvisaMudanca();
    };
    connect(DBGrid1, &forms::DBGrid::AfterDelete, this, mudou);
    connect(DBGrid1, &forms::DBGrid::AfterInsert, this, mudou);
    connect(DBGrid1, &forms::DBGrid::AfterColUpdate, this, [this](int) { AvisaMudanca(); });
    // The card and "Novo Usuário" change borrowers: the list reads them anew, never writing its own older
    // copy of a row back.
    connect(&Aviso(), &Avisos::UsuariosAlterados, this, [this] {
        if (!avisando_) Reabre();
    });
}

void AgBusca::Load() {
    EstadoGlobal& g = G();
    DtaAg->SetDatabaseName(g.CaminhoAgenda);
    try {
        // The grid's new-row line adds borrowers too.
        ReservaCodigosDeUsuario(g.BdAgenda, g.BdPrincipal);
    } catch (const jet::JetError&) {
        // A contacts file that cannot be written takes no new borrower either.
    }
    SqlUsuarios = SqlBaseUsuarios + OrdemInicialUsuarios;
    AbreFonte(SqlUsuarios);
}

void AgBusca::Unload(bool& cancel) {
    if (!DBGrid1->StorePendingRow() && !G().DescarregandoForms) cancel = true;
}

void AgBusca::AbreFonte(const QString& fonte) {
    shell::BusyCursor ocupado;
    DtaAg->SetRecordSource(fonte);
    DtaAg->Refresh();
    DBGrid1->SetRecordset(DtaAg->Recordset());
    AtualizaContagem();
}

// The list's own changes are announced; it does not read itself anew for them.
void AgBusca::AvisaMudanca() {
    avisando_ = true;
    Aviso().UsuariosMudaram();
    avisando_ = false;
}

void AgBusca::Reabre() {
    try {
        AbreFonte(SqlUsuarios);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void AgBusca::AtualizaContagem() {
    Label1->setText(TextoContagemUsuarios(DBGrid1->RowCount()));
}

void AgBusca::resizeEvent(QResizeEvent* event) {
    forms::Form::resizeEvent(event);
    AgBusca_Resize();
}

void AgBusca::AgBusca_Resize() {
    forms::DockListWindow(*this, *DBGrid1, *Label1, *CmdFechar, alturaDoTopo);
}

// The current borrower's card, modal over the list.
void AgBusca::Detal_Click() {
    jet::Recordset& rs = DBGrid1->Recordset();
    try {
        if (!rs.IsOpen() || DBGrid1->IsNewRow(DBGrid1->Row()) || rs.AbsolutePosition() < 0) return;
        AbreFichaUsuario(rs.Value("COD"), this);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void AgBusca::CmdDel_Click() {
    jet::Recordset& rs = DBGrid1->Recordset();
    if (!rs.IsOpen() || rs.RecordCount() == 0 || rs.AbsolutePosition() < 0) return;
    // The record set's own deletion raises no grid event: this question is the only one.
    const bool sim = shell::ui().MsgBox(confirmaExclusao, shell::vbYesNo | shell::vbQuestion,
                                        shell::AppTitle) == shell::vbYes;
    if (sim) {
        try {
            rs.Delete();
            rs.Requery();
        } catch (const std::exception& e) {
            MostraErro(e);
        }
        DBGrid1->Rebind();
        AtualizaContagem();
        AvisaMudanca();
    }
}

// A deletion in the grid itself (a selected row and the Delete key).
void AgBusca::DBGrid1_BeforeDelete(bool& cancel) {
    cancel = shell::ui().MsgBox(confirmaExclusao, shell::vbYesNo | shell::vbQuestion, shell::AppTitle) !=
             shell::vbYes;
}

// Every borrower, in the table's own order, whatever the list's sort.
void AgBusca::CmdExportar_Click() {
    if (DBGrid1->RowCount() == 0) return;
    try {
        ExportaParaExcel(MembroExportacao::Usuarios, DtaAg->Database(), SqlUsuariosExportacao, this);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void AgBusca::CmdFechar_Click() {
    try {
        forms::UnloadForm(*this);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void AgBusca::DBGrid1_HeadClick(int coluna) {
    const std::optional<ParDeOrdem> ordem = OrdemDaColunaUsuarios(coluna);
    const QString nova = OrdenaPelaColuna(SqlBaseUsuarios, SqlUsuarios, ordem);
    try {
        AbreFonte(nova);
        SqlUsuarios = nova;
        if (ordem) DBGrid1->ShowSortIndicator(coluna, nova.endsWith(ordem->ascendente, Qt::CaseSensitive));
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}
