// The main window's handlers of the "Estilos de Relatórios" tab: the styles as a whole, and the way into the
// style editor.

#include "core/FrmMenu.h"

#include "citations/EstilosComandos.h"
#include "common/Avisos.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "platform/forms/ComboBox.h"
#include "platform/shell/Ui.h"

#include <QPushButton>

namespace {

const QString textoEstilos = QStringLiteral("Selecione o Estilo e escolha a ação nos botões.");

} // namespace

void FrmMenu::LigaEventosEstilos() {
    for (int i = 0; i < int(CmdEstilo.size()); ++i) {
        connect(CmdEstilo[i], &QPushButton::clicked, this, [this, i] { CmdEstilo_Click(i); });
    }
    connect(CmbEstilos1, &forms::ComboBox::Click, this, [this] { CmbEstilos1_Click(); });
    connect(CmbEstilos1, &forms::ComboBox::DblClick, this, [this] { CmbEstilos1_DblClick(); });
    // The style editor closed: the tab's list of styles is read again.
    connect(&Aviso(), &Avisos::EstilosAlterados, this, [this] {
        try {
            PreencheEstilos(*CmbEstilos1, false);
        } catch (const std::exception& e) {
            MostraErro(e);
        }
    });
}

void FrmMenu::CmdEstilo_Click(int Index) {
    // The style is the selected item's, never a line typed over it.
    const int i = CmbEstilos1->ListIndex();
    const QString escolhido = i < 0 ? QString() : CmbEstilos1->List(i);
    if (Index != 3 && escolhido.isEmpty()) {
        shell::ui().Beep();
        return;
    }
    bool mudouLista = false;
    switch (Index) {
    case 0:
        mudouLista = NovoEstiloBaseadoEm(escolhido);
        break;
    case 1:
        EditaEstilo(escolhido);
        break;
    case 2:
        mudouLista = ExcluiEstiloEscolhido(escolhido);
        break;
    case 3:
        NovoEstiloVazio();
        break;
    default:
        break;
    }
    if (!mudouLista) return;
    try {
        PreencheEstilos(*CmbEstilos1, false);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    CmbEstilos1->SetText(textoEstilos);
}

void FrmMenu::CmbEstilos1_Click() {
    G().EstiloNovo = false;
}

void FrmMenu::CmbEstilos1_DblClick() {
    G().EstiloNovo = false;
    CmdEstilo_Click(1);
}
