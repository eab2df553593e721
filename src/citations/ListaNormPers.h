#pragma once
// The report of stored citations (Verbetario.NormPers): of the rows of a list's query, of all references,
// of a type, of a project or of a type within a project. Each citation stands as one paragraph; a
// project's report opens with a heading that names the project.

#include "common/Global.h"

#include <QString>

namespace jet {
class Database;
}

// What the report lists: one of the modes ModoRelatorio::Lista ... ModoRelatorio::TipoProjeto.
struct PedidoListaNormPers {
    ModoRelatorio modo = ModoRelatorio::Lista;
    QString sqlLista; // ModoRelatorio::Lista: the list's query, with its order; its rows carry NormPers
    int tipo = 0;     // ModoRelatorio::Tipo, ModoRelatorio::TipoProjeto
    int projeto = 0;  // ModoRelatorio::Projeto, ModoRelatorio::TipoProjeto
};

// Whether the mode is one of the stored-citation reports.
bool ModoDeListaNormPers(ModoRelatorio modo);

// The report as one RTF document, its rows read once. References without a stored citation are left out;
// an empty result is a document without entries. Failures of the engine are thrown (jet::JetError).
QString MontaListaNormPers(jet::Database& bd, const PedidoListaNormPers& pedido);
