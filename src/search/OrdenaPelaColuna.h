#pragma once
// The column-header sort of the list windows (common/OrdenaPelaColuna.h), and the repositioning after a row
// leaves a list.

#include "common/OrdenaPelaColuna.h"

#include <optional>

namespace jet {
class Recordset;
}

// Before the current row leaves the list: the ID of the row after it, when the list holds two rows or
// more and the current one is not the last. The record set is back on the current row afterwards.
std::optional<qint32> IdDaProxima(jet::Recordset& rs);

// After the change and the requery: the first row with that ID becomes current; without an ID, or when
// it is gone, the record set stays where the requery put it.
void VoltaParaId(jet::Recordset& rs, const std::optional<qint32>& id);
