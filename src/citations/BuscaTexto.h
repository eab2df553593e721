#pragma once
// Finding text in the report: one search step over the report's plain text (the search state is G().Busca).

#include "common/Global.h"

#include <QString>

// One search step from the caret: the position of the hit in the plain text, or -1. Repeated from a hit, it
// starts one position on (so overlapping occurrences are found); forwards it takes the first occurrence at
// or after its start, backwards the last one that begins two positions before it or earlier. It never
// wraps around.
int ProcuraNoTexto(const QString& texto, int inicioSelecao, const EstadoBusca& estado);

// The message of a search that found nothing.
QString MensagemNaoEncontrado(const QString& alvo);
