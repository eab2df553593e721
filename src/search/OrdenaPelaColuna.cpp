#include "search/OrdenaPelaColuna.h"

#include "platform/jet/jet.h"

QString OrdenaPelaColuna(const QString& base, const QString& atual, const std::optional<ParDeOrdem>& par) {
    if (!par) return atual;
    return base + (atual.endsWith(par->ascendente, Qt::CaseSensitive) ? par->descendente : par->ascendente);
}

std::optional<qint32> IdDaProxima(jet::Recordset& rs) {
    if (rs.RecordCount() < 2) return std::nullopt;
    std::optional<qint32> id;
    rs.MoveNext();
    if (!rs.Eof()) id = rs.Value("ID").toInt();
    rs.MovePrevious();
    return id;
}

void VoltaParaId(jet::Recordset& rs, const std::optional<qint32>& id) {
    if (id) rs.FindFirst("id=" + QString::number(*id));
}
