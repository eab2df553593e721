#include "citations/EstilosComandos.h"

#include "citations/Estilos.h"
#include "citations/PedidoEstilo.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "platform/shell/Ui.h"

namespace {

// The name typed for a new style, trimmed; nothing when it is empty or refused (after the message).
std::optional<QString> PedeNome(const QString& pergunta, bool distintoDosExistentes) {
    shell::Ui& ui = shell::ui();
    EstadoGlobal& g = G();
    g.NomeEstilo = ui.InputBox(pergunta, shell::AppTitle);
    const NomeDeEstilo avaliacao = AvaliaNomeNovo(g.BdPrincipal, g.NomeEstilo, distintoDosExistentes);
    if (avaliacao == NomeDeEstilo::Valido) return g.NomeEstilo.trimmed();
    if (avaliacao != NomeDeEstilo::Vazio)
        ui.MsgBox(MensagemDoNome(avaliacao), shell::vbOKOnly | IconeDoNome(avaliacao), shell::AppTitle);
    if (avaliacao == NomeDeEstilo::Reservado) g.NomeEstilo.clear();
    return std::nullopt;
}

void AbreNovo(const QString& estilo) {
    EstadoGlobal& g = G();
    g.EstiloNovo = true;
    g.NomeEstilo = estilo;
    PedidoEstilo();
}

} // namespace

bool NovoEstiloBaseadoEm(const QString& origem) {
    try {
        const std::optional<QString> novo =
            PedeNome("Nome do novo Estilo (baseado em " + origem + "):", /*distintoDosExistentes=*/true);
        // The editor, open on another style, closes (and asks) before anything is written.
        if (!novo || !FechaEditorDeEstilos()) return false;
        CopiaEstilo(G().BdPrincipal, origem, *novo);
        AbreNovo(*novo);
        return true;
    } catch (const std::exception& e) {
        MostraErro(e);
        return false;
    }
}

void EditaEstilo(const QString& estilo) {
    EstadoGlobal& g = G();
    g.EstiloNovo = false;
    g.NomeEstilo = estilo;
    PedidoEstilo();
}

bool ExcluiEstiloEscolhido(const QString& estilo) {
    shell::Ui& ui = shell::ui();
    if (EhEstiloPadrao(estilo)) {
        ui.MsgBox("O Estilo Padrão é a base para a formação da Normalização Personalizada.\r\n"
                  "Ele pode ser Editado, mas não Excluído.",
                  shell::vbOKOnly, shell::AppTitle);
        return false;
    }
    if (ui.MsgBox("Confirme: Deseja excluir permanentemente o estilo " + estilo + "?",
                  shell::vbQuestion | shell::vbYesNo, shell::AppTitle) != shell::vbYes)
        return false;
    // Left open, the editor would bring the style back with its next "Salvar"; what it holds unsaved goes
    // with the style the user just confirmed to delete.
    DescartaEditorDeEstilos(estilo);
    try {
        ExcluiEstilo(G().BdPrincipal, estilo);
        return true;
    } catch (const std::exception& e) {
        MostraErro(e);
        return false;
    }
}

void NovoEstiloVazio() {
    try {
        const std::optional<QString> nome = PedeNome("Nome do novo Estilo:", /*distintoDosExistentes=*/false);
        if (!nome) return;
        // An existing style opens as it is stored, whatever capitals were typed.
        AbreNovo(EstiloGuardado(G().BdPrincipal, *nome).value_or(*nome));
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}
