// Where the reference editor meets other windows: the stored citation in the style "Padrão", the tab of
// the projects that include the reference, the result list it refreshes when it saves, and the loans
// overview. The project tab's bodies say what goes there; until then its controls are disabled (their
// tooltips say so).

#include "records/FrmVerbet.h"

#include "citations/Corridas.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "search/PedidoResultado.h"

// "Padrão": the pending values go into the record first, because the citation is built from the
// reference's relat2 row; the save that follows makes the font pass. Throws.
void FrmVerbet::MontaCitacaoPadrao() {
    MainData->UpdateRecord(); // false only when nothing was pending; a failure throws
    textnorm->SetTextRTF(CitacaoPadrao(G().BdPrincipal, IdAtual()));
}

void FrmVerbet::NormPers_Click() {
    if (!TemRegistroAtual()) return;
    try {
        MontaCitacaoPadrao();
    } catch (const std::exception& e) {
        // As every citation command: no icon, the program's title.
        MostraErro(e, 0);
    }
}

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

// "Emprestado": the loans overview, modeless; nothing is passed to it.
void FrmVerbet::CmdEmp_Click() {
    try {
        forms::GetForm("AgEmpr").Show();
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, "Verbetario");
    }
}
