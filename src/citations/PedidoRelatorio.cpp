/*
 * Routes every report request to the one report window that forms::Get returns. Stored-citation
 * modes rebuild their list on each call, and a finished text is placed before showing. Mostra
 * opens Historico modal over its owner and any other mode modeless.
 */
#include "citations/PedidoRelatorio.h"

#include "citations/FrmRTF.h"
#include "citations/ListaNormPers.h"
#include "common/Global.h"
#include "platform/forms/Registry.h"

namespace {

FrmRTF& Relatorio() {
    return forms::Get<FrmRTF>();
}

void Mostra(FrmRTF& janela, QWidget* dono) {
    if (G().ModoRelatorio == ModoRelatorio::Historico)
        janela.ShowModal(dono);
    else
        janela.Show();
}

} // namespace

void PedidoRelatorio(QWidget* dono) {
    FrmRTF& janela = Relatorio();
    if (ModoDeListaNormPers(G().ModoRelatorio)) janela.MontaListaNormPers();
    Mostra(janela, dono);
}

// The mode is set before Mostra reads it, so Historico stays modal and any other request is shown
// modeless as Texto.
void PedidoRelatorioTexto(const QString& rtf, QWidget* dono) {
    if (G().ModoRelatorio != ModoRelatorio::Historico) G().ModoRelatorio = ModoRelatorio::Texto;
    FrmRTF& janela = Relatorio();
    janela.PoeTexto(rtf);
    Mostra(janela, dono);
}
