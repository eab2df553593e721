// Where the reference editor meets windows and routines that come with other parts of the program: the
// stored citation in the style "Padrão", the tab of the projects that include the reference, the result
// list it refreshes when it saves, and the loans overview. Each body says what goes there; until then the
// controls that lead here are disabled (their tooltips say so) and the calls made by the editor's own
// rules do nothing.

#include "records/FrmVerbet.h"

#include "common/Mensagens.h"
#include "platform/forms/Registry.h"

// "Padrão": writes the window's pending values into the record (MainData's UpdateRecord), builds the
// reference's citation in the style "Padrão" from its relat2 row (CitacaoPadrao of the citations) and puts
// it into textnorm as its whole RTF; the save that follows makes the font pass. The activation calls it for
// a shown reference whose stored citation is empty.
void FrmVerbet::NormPers_Click() {}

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

// After a save or a deletion: an open result window runs its query (SqlResultado) again and re-binds its
// grid, so that it shows the saved values (AtualizaResultadoAberto of the searches).
void FrmVerbet::AtualizaJanelaDeResultado() {}

// "Emprestado": the loans overview, modeless; nothing is passed to it.
void FrmVerbet::CmdEmp_Click() {
    try {
        forms::GetForm("AgEmpr").Show();
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, "Verbetario");
    }
}
