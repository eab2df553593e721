// Where the reference editor meets other windows: the result list it refreshes when it saves.

#include "records/FrmVerbet.h"

#include "common/Mensagens.h"
#include "platform/forms/DataControl.h"
#include "search/PedidoResultado.h"

// After a save or a deletion: an open result window runs its query again, so that it shows the saved values.
void FrmVerbet::AtualizaJanelaDeResultado() {
    std::optional<qint32> salva;
    try {
        if (TemRegistroAtual()) salva = IdAtual();
    } catch (const std::exception&) {
    }
    AtualizaResultadoAberto(salva);
}
