#pragma once
// The sheet the import run reads: a cell's value as text by row and column, rows asked from the top down.

#include <QString>

#include <memory>
#include <vector>

namespace xl {
class SheetReader;
struct Cell;
} // namespace xl

class Planilha {
public:
    virtual ~Planilha();
    // The text of the cell (row and column from 1); "" for an empty cell. Rows are asked in increasing
    // order, each row as often as needed.
    virtual QString Texto(int linha, int coluna) = 0;
};

// The active sheet of a workbook file, read in a thread of its own a little ahead of the run. Opening
// throws xl::Error; a failure reading a row is thrown by Texto.
class PlanilhaDeArquivo : public Planilha {
public:
    explicit PlanilhaDeArquivo(const QString& caminho);
    ~PlanilhaDeArquivo() override;
    QString Texto(int linha, int coluna) override;

private:
    struct LinhaLida;
    struct Leitura;
    std::unique_ptr<xl::SheetReader> leitor_;
    std::unique_ptr<Leitura> leitura_;
    std::vector<LinhaLida> lote_;
    size_t proxima_ = 0; // the next row of lote_
    std::vector<xl::Cell> celulas_;
    int linhaLida_ = 0; // the row celulas_ holds
    bool fim_ = false;
};
