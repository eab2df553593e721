// Where the reference editor meets other windows: the tab of the projects that include the reference,
// and the result list it refreshes when it saves. The project tab's bodies say what goes there; until
// then its controls are disabled (their tooltips say so).

#include "records/FrmVerbet.h"

#include "common/Mensagens.h"
#include "platform/forms/DataControl.h"
#include "search/PedidoResultado.h"

// Entering the tab "Projetos que incluem a publicação": refills CmbProj with the projects not linked to
// RefAtual ("jAutores, jData - jTitulo", item data ID_projeto) and points DtaProj, and DBGrid1 through it,
// at the projects that include RefAtual, ordered by their authors.
void FrmVerbet::PreparaAbaProjetos() {}

// Choosing a project in CmbProj links it to RefAtual (a ProjXverbet row, Modificado), re-runs DtaProj and
// refills CmbProj.
void FrmVerbet::CmbProj_Click() {}

// "Remover": deletes the link of the grid's current row, re-runs DtaProj, sets Modificado, refills CmbProj.
void FrmVerbet::CmdDelProj_Click() {}

// "Detalhes": shows the grid's current project in the project window.
void FrmVerbet::Detal_Click() {}

// After a save or a deletion: an open result window runs its query again, so that it shows the saved values.
void FrmVerbet::AtualizaJanelaDeResultado() {
    std::optional<qint32> salva;
    try {
        if (TemRegistroAtual()) salva = IdAtual();
    } catch (const std::exception&) {
    }
    AtualizaResultadoAberto(salva);
}
