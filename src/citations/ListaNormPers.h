#pragma once
// The report of stored citations (Verbetario.NormPers): of the rows of a list's query, of all references,
// of a type, of a project or of a type within a project. Each citation stands as one paragraph; a
// project's report opens with a heading that names the project.

#include <QString>

namespace jet {
class Database;
}

// What the report lists; modes as the report window's request numbers them (ModoLista ... ModoTipoProjeto).
struct PedidoListaNormPers {
    int modo = 0;
    QString sqlLista; // ModoLista: the list's query, with its order; its rows carry NormPers
    int tipo = 0;     // ModoTipo, ModoTipoProjeto
    int projeto = 0;  // ModoProjeto, ModoTipoProjeto
};

// Whether the mode is one of the stored-citation reports.
bool ModoDeListaNormPers(int modo);

// The report as one RTF document, its rows read once. References without a stored citation are left out;
// an empty result is a document without entries. Failures of the engine are thrown (jet::JetError).
QString MontaListaNormPers(jet::Database& bd, const PedidoListaNormPers& pedido);
