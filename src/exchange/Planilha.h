#pragma once
// The sheet the import run reads: a cell's value as text by row and column, rows asked from the top down.

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace xl {
class SheetReader;
struct TextRow;
} // namespace xl

class Planilha {
public:
    virtual ~Planilha();
    // The text of the cell (row and column from 1); "" for an empty cell. Rows are asked in increasing
    // order, each row as often as needed.
    virtual QString Texto(int linha, int coluna) = 0;
    // The same text in UTF-8, the form the run stores. A sheet read from a file hands a view of the row it
    // holds, good until another row is asked for.
    virtual QByteArray TextoUtf8(int linha, int coluna);
};

// The active sheet of a workbook file, read in a thread of its own a little ahead of the run. Opening
// throws xl::Error; a failure reading a row is thrown by Texto and TextoUtf8.
class PlanilhaDeArquivo : public Planilha {
public:
    explicit PlanilhaDeArquivo(const QString& caminho);
    ~PlanilhaDeArquivo() override;
    QString Texto(int linha, int coluna) override;
    QByteArray TextoUtf8(int linha, int coluna) override;

private:
    struct Leitura;
    // The row asked for, or null when the sheet has none.
    const xl::TextRow* Linha(int linha);
    std::unique_ptr<xl::SheetReader> leitor_;
    std::unique_ptr<Leitura> leitura_;
    std::vector<xl::TextRow> lote_;
    size_t proxima_ = 0; // the next row of lote_
    const xl::TextRow* atual_ = nullptr;
    bool fim_ = false;
};
