#pragma once
// The rules of the result list that need no window: its columns and their sort clauses, the count, and
// the checks of a cell the user edits.

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace jet {
class Database;
}
struct ParDeOrdem;

struct ColunaResultado {
    QString legenda;
    QString campo; // the field of the result row
    int larguraTwips;
    // Edited in the grid. The type's name is another table's; the title is kept together with its rich
    // form by the reference editor alone.
    bool editavel;
};

// The grid's 19 columns, in order.
const std::vector<ColunaResultado>& ColunasResultado();

// The sort clauses of a column of the grid; nullopt for an index out of range.
std::optional<ParDeOrdem> OrdemDaColuna(int coluna);

// "  n de total referências ": the rows of the result and, when there are any, of the whole collection.
QString TextoContagem(int linhas, int total);
// The number of references in the collection.
int TotalDeReferencias(jet::Database& bd);
// Whether the reference with that ID is still in the collection.
bool ReferenciaExiste(jet::Database& bd, qint32 id);

// The number field of the grid is checked as the reference editor checks its number box: the message to
// show, or nullopt when the value may be written for the reference with that ID.
std::optional<QString> ProblemaDoNumero(jet::Database& bd, const QVariant& valor, qint32 idDaReferencia);
