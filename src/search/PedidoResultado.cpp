/*
 * Runs a search's query in the result window and records the query in the global state, both
 * without and with its order. The window is shown only when a row came back; otherwise the user
 * gets two beeps and a note.
 */
#include "search/PedidoResultado.h"

#include "common/Global.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/Registry.h"
#include "platform/shell/Ui.h"
#include "search/Resultado.h"

bool PedidoResultado(const QString& base, const QString& ordem) {
    Resultado& janela = forms::Get<Resultado>();
    const int linhas = janela.AbreFonte(base + ordem);
    janela.DBGrid1->ShowSortIndicator(-1, true); // in the search's order, no column's

    EstadoGlobal& g = G();
    // These are set only after AbreFonte has returned. A query that throws therefore never reaches
    // them, and DBGrid1_HeadClick later sorts again from SqlResultadoBase.
    g.SqlResultadoBase = base;
    g.SqlResultado = base + ordem;
    if (linhas > 0) {
        janela.Show();
        return true;
    }
    DoisBipes();
    return false;
}

void DoisBipes() {
    shell::Ui& ui = shell::ui();
    ui.Beep();
    ui.Beep();
    ui.Notice(NadaEncontrado);
}

void FechaResultado() {
    if (Resultado* aberto = forms::Find<Resultado>()) forms::UnloadForm(*aberto);
}
