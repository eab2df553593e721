/*
 * Remembers the row after the current one before a list changes, and finds it again after the
 * requery.
 */
#include "search/OrdenaPelaColuna.h"

#include "platform/jet/jet.h"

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
