#include "exchange/Planilha.h"

#include "platform/xl/Workbook.h"

Planilha::~Planilha() = default;

PlanilhaDeArquivo::PlanilhaDeArquivo(const QString& caminho) : leitor_(xl::OpenActiveSheet(caminho)) {}

PlanilhaDeArquivo::~PlanilhaDeArquivo() = default;

QString PlanilhaDeArquivo::Texto(int linha, int coluna) {
    while (!fim_ && linhaLida_ < linha) {
        if (!leitor_->NextRow(linhaLida_, celulas_)) {
            fim_ = true;
            celulas_.clear();
        }
    }
    if (linhaLida_ != linha || coluna < 1 || size_t(coluna) > celulas_.size()) return {};
    return celulas_[size_t(coluna) - 1].Text();
}
