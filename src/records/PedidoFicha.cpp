#include "records/PedidoFicha.h"

#include "common/Global.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Registry.h"
#include "records/FrmVerbet.h"
#include "records/RegrasFicha.h"

namespace {

// The editor, created and loaded on first use. An editor already open first lets go of the reference it
// shows (saved, or its own empty new reference discarded); when it must keep it, it is brought forward
// with its warning and the request stops there.
FrmVerbet* EditorLivre() {
    const bool aberto = forms::Find<FrmVerbet>() != nullptr;
    FrmVerbet& editor = forms::Get<FrmVerbet>();
    if (aberto && !editor.LiberaFichaMostrada()) {
        editor.Show();
        return nullptr;
    }
    return &editor;
}

// Shows the editor; when it was the active window already, showing it runs no activation, so it is run here:
// the new reference must be appended and the layout follow the type now.
void Mostra(FrmVerbet& editor) {
    const int antes = editor.Ativacoes();
    editor.Show();
    if (editor.Ativacoes() == antes) editor.Activate();
}

} // namespace

void PedidoFichaNova(int tipo) {
    FrmVerbet* editor = EditorLivre();
    if (!editor) return;
    editor->TipoAtual = tipo;
    // Refreshed at once, so that the editor browses exactly the references of the type.
    editor->MainData->SetRecordSource(SqlFichasDoTipo(tipo));
    editor->MainData->Refresh();
    G().NovoRegistro = true;
    editor->MostraProximo(true);
    editor->RestauraFichaGeral();
    Mostra(*editor);
}

void PedidoFichaExistente(qint32 id, int tipo, std::optional<bool> mostraProximo) {
    FrmVerbet* editor = EditorLivre();
    if (!editor) return;
    editor->TipoAtual = tipo;
    editor->MainData->SetRecordSource(SqlFichaPorId(id));
    editor->MainData->Refresh();
    editor->RestauraFichaGeral();
    Mostra(*editor);
    if (mostraProximo) editor->MostraProximo(*mostraProximo);
}

QString ReferenciaSemTipo(const QVariant& numero) {
    const QString qual =
        numero.isNull() ? QStringLiteral("A referência") : "A referência número " + numero.toString();
    return qual + " não tem tipo (a coluna Tipo está vazia): sem ele, o editor não sabe que "
                  "campos mostrar e não pode abri-la.";
}
