#pragma once
// The column-header sort of every list window, and the repositioning after a row leaves a list.

#include <QString>

#include <optional>

namespace jet {
class Recordset;
}

// A column's pair of order clauses.
struct ParDeOrdem {
    QString ascendente;
    QString descendente;
};

// The new record source after a click on a column's header: the base with the ascending clause, or with
// the descending one when the current source already ends with the ascending clause (case regarded), so
// each further click alternates. A column without clauses keeps the current source.
QString OrdenaPelaColuna(const QString& base, const QString& atual, const std::optional<ParDeOrdem>& par);

// Before the current row leaves the list: the ID of the row after it, when the list holds two rows or
// more and the current one is not the last. The record set is back on the current row afterwards.
std::optional<qint32> IdDaProxima(jet::Recordset& rs);

// After the change and the requery: the first row with that ID becomes current; without an ID, or when
// it is gone, the record set stays where the requery put it.
void VoltaParaId(jet::Recordset& rs, const std::optional<qint32>& id);
