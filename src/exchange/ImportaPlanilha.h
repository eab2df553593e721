#pragma once
// The import run: the rows of a sheet become new references of one type, all in one transaction, down to
// the first row whose title is empty; then the empty rich titles and stored citations of the whole table
// are filled from the plain title and the authors.

#include "exchange/ModeloAssistente.h"

#include <QString>

namespace jet {
class Database;
}
class Planilha;

struct ResultadoImportacao {
    enum Desfecho {
        Copiados,         // every row stored
        FalhaAbertura,    // the workbook could not be opened: nothing written, the wizard closes
        FalhaCopia,       // a row failed: nothing of the run stays, the wizard stays open
        ErroAposGravacao, // the rows are stored, the fill-up failed: the wizard closes
    };
    Desfecho desfecho = Copiados;
    int copiados = 0;
    QString mensagem;
    int botoes = 0; // icon and buttons of the message box
    QString titulo;
    bool fechaAssistente() const { return desfecho != FalhaCopia; }
};

// A run that appends more rows than this, and than the table held, drops the table's indexes that do not
// enforce uniqueness after that many rows and makes them again before its commit.
constexpr int LinhasAntesDeAdiarIndices = 10000;

// Opens the workbook of the request and runs the import on its active sheet.
ResultadoImportacao ImportaPlanilha(jet::Database& bd, const PedidoImportacao& pedido);
// The run on a sheet already open.
ResultadoImportacao CopiaPlanilha(jet::Database& bd, Planilha& folha, const PedidoImportacao& pedido);
// Shows the run's message box.
void MostraResultado(const ResultadoImportacao& r);
