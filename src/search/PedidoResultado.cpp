#include "search/PedidoResultado.h"

#include "common/Global.h"
#include "common/Janelas.h"
#include "platform/forms/Registry.h"
#include "platform/shell/Ui.h"
#include "search/Resultado.h"

bool PedidoResultado(const QString& base, const QString& ordem) {
    Resultado& janela = forms::Get<Resultado>("Resultado");
    const int linhas = janela.AbreFonte(base + ordem);
    EstadoGlobal& g = G();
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
    shell::ui().Beep();
    shell::ui().Beep();
}

void AtualizaResultadoAberto() {
    if (FormCarregado("Resultado")) forms::Get<Resultado>("Resultado").ReexecutaConsulta();
}
