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

// The active sheet of a workbook file, read as the run goes down. Opening throws xl::Error.
class PlanilhaDeArquivo : public Planilha {
public:
    explicit PlanilhaDeArquivo(const QString& caminho);
    ~PlanilhaDeArquivo() override;
    QString Texto(int linha, int coluna) override;

private:
    std::unique_ptr<xl::SheetReader> leitor_;
    std::vector<xl::Cell> celulas_;
    int linhaLida_ = 0; // the row celulas_ holds
    bool fim_ = false;
};
