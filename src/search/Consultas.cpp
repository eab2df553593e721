/*
 * Reads number boxes through AnalisaNumero and builds the lookup by number on relat2.
 */
#include "search/Consultas.h"

#include "common/NumeroDigitado.h"

std::optional<qint32> NumeroDaCaixa(const QString& texto) {
    const NumeroDigitado n = AnalisaNumero(texto);
    if (n.analise != AnaliseNumero::Valido) return std::nullopt;
    return n.valor;
}

std::optional<qint32> NumeroAceito(const QString& texto, qint32 menor, qint32 maior) {
    const std::optional<qint32> n = NumeroDaCaixa(texto);
    // Both bounds are inclusive. With menor 1 and maior 50, "50" is kept, while "51" and "abc"
    // give nullopt.
    if (!n || *n < menor || *n > maior) return std::nullopt;
    return n;
}

QString SqlConsultaNumero(qint32 numero) {
    return " SELECT * from relat2  WHERE Verbetario.numero=" + QString::number(numero);
}
