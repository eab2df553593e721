#include "common/OrdenaPelaColuna.h"

// Only the current source's ending decides: if it ends with the ascending clause, the result is
// the base plus the descending clause.
QString OrdenaPelaColuna(const QString& base, const QString& atual, const std::optional<ParDeOrdem>& par) {
    if (!par) return atual;
    return base + (atual.endsWith(par->ascendente, Qt::CaseSensitive) ? par->descendente : par->ascendente);
}
