#include "citations/BuscaTexto.h"

int ProcuraNoTexto(const QString& texto, int inicioSelecao, const EstadoBusca& e) {
    if (e.TextoBusca.isEmpty()) return -1;
    const bool continua = !e.NovaBusca && inicioSelecao == e.UltimaPosicaoBusca;
    const int de = continua ? inicioSelecao + 1 : inicioSelecao;
    // Character by character, so positions stay those of the text (no capital spells two letters here).
    const Qt::CaseSensitivity caixa = e.DiferenciaCaixa ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (e.BuscaAbaixo) return de > texto.size() ? -1 : int(texto.indexOf(e.TextoBusca, de, caixa));
    const int ultimo = de - 2;
    return ultimo < 0 ? -1 : int(texto.lastIndexOf(e.TextoBusca, ultimo, caixa));
}

QString MensagemNaoEncontrado(const QString& alvo) {
    return QStringLiteral("Não Encontrado \"") + alvo + u'"';
}
