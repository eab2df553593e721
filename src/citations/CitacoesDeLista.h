#pragma once
// "Gerar Citações" of the list windows (the result list, the project's list): their rows formatted by the
// chosen style into the report window, or, with the pseudo-style "Normalização Personalizada", the rows'
// stored citations listed there.

#include <QString>

// estilo: the text of the window's style list ("" when nothing is chosen); fonte: the list's record source,
// with its order, which the citations follow; semLinhas: the message when it has no reference to cite
// ("Não há referências na consulta."). Reports its own failures.
void GeraCitacoesDaLista(const QString& estilo, const QString& fonte, const QString& semLinhas);
