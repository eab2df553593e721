#include "citations/PedidoEstilo.h"

#include "citations/FrmEstilos.h"
#include "common/Global.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"

bool FechaEditorDeEstilos(const QString& estilo) {
    auto* aberto = forms::Find<FrmEstilos>();
    if (!aberto) return true;
    if (!estilo.isEmpty() && jet::CompareText(aberto->Estilo(), estilo) != 0) return true;
    return forms::UnloadForm(*aberto);
}

void DescartaEditorDeEstilos(const QString& estilo) {
    auto* aberto = forms::Find<FrmEstilos>();
    if (!aberto || jet::CompareText(aberto->Estilo(), estilo) != 0) return;
    aberto->DescartaModelo();
    forms::UnloadForm(*aberto);
}

bool PedidoEstilo() {
    // Left open on another style, the editor would let the user save there believing it is this one.
    if (auto* aberto = forms::Find<FrmEstilos>();
        aberto && jet::CompareText(aberto->Estilo(), G().NomeEstilo) != 0 && !forms::UnloadForm(*aberto))
        return false;
    forms::Get<FrmEstilos>().Show();
    return true;
}
