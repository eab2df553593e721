#include "records/AbaProjetos.h"

#include "common/Global.h"
#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "common/Pedidos.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBGrid.h"
#include "records/VinculosProjeto.h"

#include <QPushButton>

namespace {

const QString TituloJanela = QStringLiteral("Verbetario");

} // namespace

AbaProjetos::AbaProjetos(forms::DataControl& ficha) : AbaFicha(ficha) {
    NovoRotulo("Projeto a vincular:", this, {200, 200, 1800, 315});
    CmbProj_ = Em(new forms::ComboBox(forms::ComboBox::DropDownList, this), {2000, 200, 7100, 315});
    Detal_ = Em(new QPushButton("Detalhes", this), {2000, 650, 1300, 360});
    Detal_->setToolTip("Ver detalhes da referência selecionada");
    CmdDelProj_ = Em(new QPushButton("Remover", this), {3400, 650, 1300, 360});
    CmdDelProj_->setToolTip("Remover referencia do projeto selecionado");
    DBGrid1_ = Em(new forms::DBGrid(this), {200, 1150, 8900, 2900});
    DBGrid1_->SetColumns({{"Autores", "jAutores", 3000, false},
                          // A date as "dd/mm/aaaa" whole; the three columns fit beside a scroll bar.
                          {"Ano", "jData", 1300, false},
                          {"Título", "jTitulo", 3900, false}});
    DBGrid1_->SetAllowDelete(false);
    DBGrid1_->SetAllowUpdate(false);
    DtaProj_ = new forms::DataControl(this);

    connect(CmbProj_, &forms::ComboBox::Click, this, [this] { CmbProj_Click(); });
    // The picker takes no typing: Delete and Backspace only skip the next completion of any list.
    connect(CmbProj_, &forms::ComboBox::KeyDown, this, [](int& k, int) { NaoCompletarAoApagar(k); });
    connect(CmdDelProj_, &QPushButton::clicked, this, [this] { CmdDelProj_Click(); });
    connect(Detal_, &QPushButton::clicked, this, [this] { Detal_Click(); });
}

void AbaProjetos::Carrega() {
    DtaProj_->SetDatabaseName(G().CaminhoBd);
}

qint32 AbaProjetos::Referencia() const {
    return TemFichaAtual() ? IdAtual() : 0;
}

void AbaProjetos::Recarrega() {
    ProjAlterado = true;
    AtualizaCmbProj();
    DtaProj_->SetRecordSource(SqlProjetosDaReferencia(Referencia()));
    DtaProj_->Refresh();
    DBGrid1_->SetRecordset(DtaProj_->Recordset());
}

// Every entry into the tab refills the picker and reads the list of the reference's projects.
void AbaProjetos::Entra() {
    Recarrega();
}

// Another reference is shown: the tab follows it (refilled now only while it is the tab on screen).
void AbaProjetos::Restaura() {
    ProjAlterado = true;
    if (isVisible()) Recarrega();
}

void AbaProjetos::AtualizaCmbProj() {
    if (!ProjAlterado) return;
    preenchendo_ = true;
    try {
        CmbProj_->Clear();
        jet::Recordset rs = ProjetosParaVincular(G().BdPrincipal, Referencia());
        RecordSetToComboBox(rs, *CmbProj_, "tudo", "ID_Projeto");
        CmbProj_->SetListIndex(-1);
    } catch (...) {
        preenchendo_ = false;
        throw;
    }
    preenchendo_ = false;
    ProjAlterado = false;
}

// Choosing a project links it at once (also by the arrow keys on the closed picker); it leaves the picker.
void AbaProjetos::CmbProj_Click() {
    const int i = CmbProj_->ListIndex();
    if (preenchendo_ || i < 0 || !TemFichaAtual()) return;
    try {
        VinculaAoProjeto(G().BdPrincipal, qint16(CmbProj_->ItemData(i)), IdAtual());
        Recarrega();
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
    }
}

// Removes the link of the grid's current row, without a question; the project is offered again.
void AbaProjetos::CmdDelProj_Click() {
    jet::Recordset& rs = DBGrid1_->Recordset();
    try {
        if (!rs.IsOpen() || rs.AbsolutePosition() < 0) return;
        DesvinculaDoProjeto(G().BdPrincipal, qint16(rs.Value("ID_projeto").toInt()),
                            rs.Value("ID_verbet").toInt());
        Recarrega();
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
    }
}

// The project window on the grid's current project.
void AbaProjetos::Detal_Click() {
    jet::Recordset& rs = DBGrid1_->Recordset();
    try {
        if (!rs.IsOpen() || rs.AbsolutePosition() < 0 || !Pedidos().ProjetoExistente) return;
        Pedidos().ProjetoExistente(qint16(rs.Value("ID_projeto").toInt()));
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
    }
}
