// The main window's handlers of the "Relatórios" tab: citation lists.

#include "core/FrmMenu.h"

#include "citations/ComandosCitacao.h"
#include "citations/PedidoRelatorio.h"
#include "common/Global.h"
#include "platform/forms/ComboBox.h"

#include <QPushButton>

#include <optional>

namespace {

// A filter counts as chosen when an entry after the empty one (which sorts first) is selected.
std::optional<int> Escolhido(const forms::ComboBox& lista) {
    const int i = lista.ListIndex();
    if (i <= 0 || lista.List(i).isEmpty()) return std::nullopt;
    return lista.ItemData(i);
}

} // namespace

void FrmMenu::LigaEventosRelatorios() {
    connect(GeraRel, &QPushButton::clicked, this, [this] { GeraRel_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void FrmMenu::GeraRel_Click() {
    const int estilo = CmbEstilos->ListIndex();
    GeraCitacoesDoMenu(estilo < 0 ? QString() : CmbEstilos->List(estilo), Escolhido(*CmbTipo1),
                       Escolhido(*CmbProj));
}

void FrmMenu::Command1_Click() {
    G().ModoRelatorio = ModoRelatorio::Geral;
    PedidoRelatorio();
}
