/*
 * Reads a workbook's active sheet row by row into a map keyed by (row, column), keeping only cells
 * that are not Empty, so a test can look any cell up and get a default Cell where nothing was
 * stored.
 */
#pragma once
// A whole sheet read into memory, for the tests' checks.

#include "platform/xl/Workbook.h"
#include "support/fixtures.h"

#include <map>
#include <utility>

namespace teste {

struct Folha {
    std::map<std::pair<int, int>, xl::Cell> celulas; // (row from 1, column from 1)
    int linhas = 0;
    xl::Cell Em(int linha, int coluna) const {
        auto it = celulas.find({linha, coluna});
        return it == celulas.end() ? xl::Cell() : it->second;
    }
    QString Texto(int linha, int coluna) const { return Em(linha, coluna).Text(); }
};

inline Folha LeFolha(const QString& caminho) {
    Folha f;
    auto leitor = xl::OpenActiveSheet(caminho);
    int linha = 0;
    std::vector<xl::Cell> cels;
    while (leitor->NextRow(linha, cels)) {
        // Ends as the number of the last row NextRow gave.
        f.linhas = linha;
        for (size_t c = 0; c < cels.size(); ++c)
            if (cels[c].kind != xl::CellKind::Empty) f.celulas[{linha, int(c) + 1}] = cels[c];
    }
    return f;
}

inline QString Fixture(const QString& nome) {
    return PastaFontes() + "tests/platform/xl/fixtures/" + nome;
}

} // namespace teste
