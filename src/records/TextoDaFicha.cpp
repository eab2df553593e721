/*
 * Caps the plain title at 255 UTF-16 units and gives the authors a final full stop.
 */
#include "records/TextoDaFicha.h"

QString TituloSimples(const QString& textoPlano) {
    constexpr qsizetype limite = 255;
    if (textoPlano.size() <= limite) return textoPlano;
    qsizetype corte = limite;
    // When the 255th unit is a high surrogate, the cut drops to 254 so the pair stays whole.
    if (textoPlano[corte - 1].isHighSurrogate()) --corte;
    return textoPlano.left(corte);
}

QString AcrescentaPonto(const QString& autores) {
    if (autores.isEmpty()) return autores;
    qsizetype fim = autores.size();
    while (fim > 0 && autores[fim - 1] == ' ')
        --fim;
    if (fim > 0 && autores[fim - 1] == '.') return autores;
    return autores + '.';
}
