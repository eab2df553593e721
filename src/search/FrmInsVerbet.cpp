/*
 * Shows, in a read-only grid bound to a DataControl, the references that can still be linked to
 * one project. Inserir or a double click links the current one. Abre must run first: it stores the
 * project and the base query that the header sort reorders. AbreLista swaps the record source and
 * puts the previous one back when the refresh throws, so the grid keeps a working source.
 */
#include "search/FrmInsVerbet.h"

#include "common/Global.h"
#include "common/Mensagens.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Registry.h"
#include "platform/forms/Twips.h"
#include "platform/shell/Ui.h"
#include "records/VinculosProjeto.h"
#include "search/OrdenaPelaColuna.h"
#include "search/Projetos.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

using forms::FromTwips;
using forms::ToTwips;

namespace {

// Above the grid, which fills the window's width down to its bottom, the window keeps this much room.
constexpr int alturaDoTopo = 1005;

} // namespace

FrmInsVerbet::FrmInsVerbet() {
    setWindowTitle("Vinculação de Referências ao Projeto");
    Label1 = new QLabel("Referências disponíveis:", this);
    Label1->setGeometry(FromTwips(120), FromTwips(240), FromTwips(3000), FromTwips(315));
    CmdInserir = new QPushButton("Inserir", this);
    CmdInserir->setToolTip("Inserir referência selecionada");
    CmdFechar = forms::CloseButton(this);
    MainData = new forms::DataControl(this);
    DBGrid1 = new forms::DBGrid(this);
    // Each column gives a caption, a field name and a width in twips.
    DBGrid1->SetColumns({{"Autores", "Autores", 2600, false},
                         {"Ano", "Ano", 700, false},
                         // Título leaves room for the scroll bar, "Número" whole.
                         {"Título", "Titulo", 3400, false},
                         {"Tipo", "Tipos", 1500, false},
                         {"Número", "Numero", 900, false}});
    DBGrid1->SetAllowDelete(false);
    DBGrid1->SetAllowUpdate(false);
    resize(FromTwips(10000), FromTwips(6000));
    connect(CmdInserir, &QPushButton::clicked, this, [this] { CmdInserir_Click(); });
    connect(DBGrid1, &forms::DBGrid::DblClick, this, [this] { CmdInserir_Click(); });
    connect(DBGrid1, &forms::DBGrid::HeadClick, this, [this](int c) { DBGrid1_HeadClick(c); });
    connect(CmdFechar, &QPushButton::clicked, this, [this] { CmdFechar_Click(); });
}

void FrmInsVerbet::Abre(qint16 projeto) {
    Projeto = projeto;
    // The qualified call reaches the free function of the same name, not this member.
    SqlVinculoBase = ::SqlVinculoBase(projeto);
    MainData->SetDatabaseName(G().CaminhoBd);
    AbreLista(SqlVinculoBase + OrdemDosCandidatos);
    // -1 leaves no column showing the sort indicator on opening.
    DBGrid1->ShowSortIndicator(-1, true);
}

void FrmInsVerbet::AbreLista(const QString& fonte) {
    shell::BusyCursor ocupado;
    const QString anterior = MainData->RecordSource();
    MainData->SetRecordSource(fonte);
    try {
        MainData->Refresh();
    } catch (const std::exception&) {
        // The old source is restored before rethrowing, so the control is not left on a statement
        // that failed.
        MainData->SetRecordSource(anterior);
        throw;
    }
    DBGrid1->SetRecordset(MainData->Recordset());
}

// Links the current reference; it leaves the list and the one after it becomes current. The window stays.
void FrmInsVerbet::CmdInserir_Click() {
    jet::Recordset& rs = DBGrid1->Recordset();
    try {
        // With no open set, no rows or no current row, there is nothing to link.
        if (!rs.IsOpen() || rs.RecordCount() == 0 || rs.AbsolutePosition() < 0) return;
        // The next row's ID is taken before linking, because after Requery the linked row has left
        // the list and VoltaParaId returns to this next row.
        const std::optional<qint32> proxima = IdDaProxima(rs);
        VinculaAoProjeto(G().BdPrincipal, Projeto, rs.Value("ID").toInt());
        rs.Requery();
        VoltaParaId(rs, proxima);
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, "Verbetario");
    }
    // The grid is rebound even after a shown error, so it follows the set's current state.
    DBGrid1->Rebind();
}

void FrmInsVerbet::DBGrid1_HeadClick(int coluna) {
    const std::optional<ParDeOrdem> ordem = OrdemDaColunaDosCandidatos(coluna);
    // The new source is built from the base, the current source and the column's order.
    const QString nova = OrdenaPelaColuna(SqlVinculoBase, MainData->RecordSource(), ordem);
    try {
        AbreLista(nova);
        // The indicator shows ascending when the new source ends with the ascending clause.
        if (ordem) DBGrid1->ShowSortIndicator(coluna, nova.endsWith(ordem->ascendente, Qt::CaseInsensitive));
    } catch (const std::exception& e) {
        MostraErro(e, 0);
    }
}

void FrmInsVerbet::CmdFechar_Click() {
    try {
        forms::UnloadForm(*this);
    } catch (const std::exception& e) {
        MostraErro(e, 0);
    }
}

void FrmInsVerbet::resizeEvent(QResizeEvent* event) {
    forms::Form::resizeEvent(event);
    FrmInsVerbet_Resize();
}

void FrmInsVerbet::FrmInsVerbet_Resize() {
    const int h = ToTwips(height());
    // The grid is placed only when the window is taller than the top strip; otherwise h - 1005
    // would be zero or negative.
    if (h > alturaDoTopo)
        DBGrid1->setGeometry(0, FromTwips(alturaDoTopo), width(), FromTwips(h - alturaDoTopo));
    // Both buttons keep their distance from the right edge: 690 twips for Fechar and 2100 for
    // Inserir.
    CmdFechar->setGeometry(width() - FromTwips(690), FromTwips(120), FromTwips(450), FromTwips(450));
    CmdInserir->setGeometry(width() - FromTwips(2100), FromTwips(160), FromTwips(1200), FromTwips(375));
}
