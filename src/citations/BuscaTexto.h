#pragma once
// Finding text in the report: the search state the find dialog, the "Localizar Próxima" key and the
// report window share for the whole run, and one search step over the report's plain text.

#include <QString>

struct EstadoBusca {
    QString TextoBusca;
    int DiferenciaCaixa = 0;    // 0: case is ignored; otherwise case must match
    int DirecaoBusca = 1;       // 1: forwards, 0: backwards; forwards again whenever a report window is made
    int UltimaPosicaoBusca = 0; // the caret right after the last search
    bool NovaBusca = true;      // the next search starts where the caret is, not after the last hit
};

EstadoBusca& Busca();
void ReiniciaBusca();

// One search step from the caret: the position of the hit in the plain text, or -1. Repeated from a hit, it
// starts one position on (so overlapping occurrences are found); forwards it takes the first occurrence at
// or after its start, backwards the last one that begins two positions before it or earlier. It never
// wraps around.
int ProcuraNoTexto(const QString& texto, int inicioSelecao, const EstadoBusca& estado);

// The message of a search that found nothing.
QString MensagemNaoEncontrado(const QString& alvo);
