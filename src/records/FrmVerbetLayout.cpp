// The reference editor's layout by type: the reset of "Ficha Geral", the layout pass of every activation,
// the type change from the type list, and the tab changes.

#include "records/FrmVerbet.h"

#include "common/Mensagens.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Twips.h"
#include "platform/jet/guards.h"
#include "records/AbaFichaGeral.h"
#include "records/LayoutFicha.h"
#include "records/RegrasFicha.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString TituloJanela = QStringLiteral("Verbetario");

} // namespace

void FrmVerbet::RestauraFichaGeral() {
    geral_->RestauraLugares();
    lblAutores->hide();
    Posiciona(lblAutores, geometria::RotuloAutores);
    Autores->hide();
}

void FrmVerbet::PassoDeLayout() {
    const LayoutDaFicha layout = CalculaLayout(LeTipoDaFicha(MainData->Database(), TipoAtual));
    AplicaLayout(layout);
    if (!layout.semLugar.isEmpty() && tipoAvisado_ != TipoAtual) {
        tipoAvisado_ = TipoAtual;
        shell::ui().MsgBox("Estes campos do tipo não cabem na ficha e não são mostrados: " +
                               layout.semLugar.join(", ") + ".",
                           shell::vbOKOnly | shell::vbExclamation, TituloJanela);
    }
}

// Places the type's rows over what is there; the reset belongs to the openers and the type change.
void FrmVerbet::AplicaLayout(const LayoutDaFicha& layout) {
    MostraTipoNaLista();
    lblTituloRTF->setText(layout.legendaTitulo.value_or("Título:"));
    if (layout.legendaAutores) {
        lblAutores->setText(*layout.legendaAutores);
        Posiciona(lblAutores, layout.rotuloAutores);
        lblAutores->show();
        Autores->show();
    }
    setTabOrder(TitRTF, Autores);
    geral_->AplicaLayout(layout, Autores);
}

// The type list shows the type the window is laid out for (found by its number, so that a type without
// fields of its own still shows its name).
void FrmVerbet::MostraTipoNaLista() {
    int indice = -1;
    for (int i = 0; i < CmbTipo->ListCount() && indice < 0; ++i)
        if (CmbTipo->ItemData(i) == TipoAtual) indice = i;
    escrevendoTipo_ = true;
    CmbTipo->SetListIndex(indice);
    escrevendoTipo_ = false;
}

void FrmVerbet::CmbTipo_Click() {
    // Only the user's choice changes the type; the layout pass writes the box too.
    if (escrevendoTipo_ || CmbTipo->ListIndex() < 0) return;
    const int novo = CmbTipo->ItemData(CmbTipo->ListIndex());
    if (novo == TipoAtual) return;
    try {
        jet::Recordset& rs = MainData->Recordset();
        MainData->UpdateRecord();
        const qint32 id = IdAtual();
        jet::EditScope edicao(rs);
        rs.Fields("Tipo").SetValue(novo);
        edicao.Commit();
        fichaEscrita_ = true;
        // The reference has left a record set of its old type: the window holds it by its ID now.
        MainData->SetRecordSource(SqlFichaPorId(id));
        MainData->Refresh();
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
        MostraTipoNaLista();
        return;
    }
    TipoAtual = novo;
    RestauraFichaGeral();
    Ativa(false);
    UltimoCampo.clear();
}

void FrmVerbet::SSTab1_Click() {
    try {
        if (auto* aba = qobject_cast<AbaFicha*>(SSTab1->currentWidget())) aba->Entra();
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
    }
}
