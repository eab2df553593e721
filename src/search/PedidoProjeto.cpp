/*
 * Entry points that bring up the project window: for a given project, for a new one, for browsing,
 * and for the first title or authors match. Each one moves the window first and then shows it
 * through Mostra. Errors are reported in a message box and not thrown.
 */
#include "search/PedidoProjeto.h"

#include "common/Global.h"
#include "common/Mensagens.h"
#include "platform/forms/Registry.h"
#include "platform/shell/Ui.h"
#include "search/FrmProjetos.h"
#include "search/PedidoResultado.h"
#include "search/Projetos.h"

namespace {

// Shows the window; when it was the active window already, showing it runs no activation, so it is run
// here: a new project must be appended and the list follow the project now.
void Mostra(FrmProjetos& janela) {
    const int antes = janela.Ativacoes();
    janela.Show();
    if (janela.Ativacoes() == antes) janela.Activate();
}

} // namespace

void PedidoProjeto(qint16 projeto) {
    try {
        FrmProjetos& janela = forms::Get<FrmProjetos>();
        // A project that no longer exists leaves the window where it was, and this request does
        // not show it.
        if (!janela.VaiParaProjeto(projeto)) {
            shell::ui().MsgBox(
                QString("O projeto número %1 não existe mais: pode ter sido excluído.").arg(projeto),
                shell::vbExclamation, "Quirelda");
            return;
        }
        Mostra(janela);
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, "Verbetario");
    }
}

void PedidoProjetoNovo() {
    EstadoGlobal& g = G();
    try {
        if (HaProjetos(g.BdPrincipal)) {
            // The window appends the project itself when it activates, on seeing NovoRegistro;
            // Mostra makes sure that activation runs.
            g.NovoRegistro = true;
            Mostra(forms::Get<FrmProjetos>());
            return;
        }
        // An empty collection gets project 1 here, with ProjMax set to match, so the window opens
        // on a stored record.
        CriaProjeto(g.BdPrincipal, 1);
        g.ProjMax = 1;
        FrmProjetos& janela = forms::Get<FrmProjetos>();
        janela.VaiParaProjeto(1);
        Mostra(janela);
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, "Quirelda");
    }
}

void PedidoProjetoCorrida() {
    try {
        if (!HaProjetos(G().BdPrincipal)) return;
        FrmProjetos& janela = forms::Get<FrmProjetos>();
        janela.MostraNavegacao();
        Mostra(janela);
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, "Quirelda");
    }
}

void PedidoProjetoPorCampo(CampoDoProjeto campo, const QString& texto) {
    try {
        if (!HaProjetos(G().BdPrincipal)) return;
        FrmProjetos& janela = forms::Get<FrmProjetos>();
        // A title search looks in jTitulo and any other field in jAutores. When nothing matches,
        // DoisBipes is called and the window is not shown.
        if (!janela.VaiParaPrimeiro(campo == CampoDoProjeto::Titulo ? "jTitulo" : "jAutores", texto)) {
            DoisBipes();
            return;
        }
        Mostra(janela);
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, "Quirelda");
    }
}
