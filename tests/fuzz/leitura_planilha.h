#pragma once
// What the workbook fuzz targets share: the input written to a file of their own (the readers take a
// path), and the whole active sheet read with the bounds every reader keeps checked.

#include "platform/xl/Workbook.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace fuzz {

inline QString Arquivo(const char* nome) {
    static const QTemporaryDir pasta;
    return pasta.path() + '/' + nome;
}

inline void Grava(const QString& caminho, const uint8_t* data, size_t size) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
}

// Any input reads or fails with xl::Error; anything else escapes and is a finding. Rows come within the
// format, cells within the columns and every text within a cell's limit.
inline void LeTudo(const QString& caminho, int maxLinhas) {
    try {
        auto leitor = xl::OpenActiveSheet(caminho);
        int linha = 0;
        std::vector<xl::Cell> cels;
        while (leitor->NextRow(linha, cels)) {
            if (linha < 1 || linha > maxLinhas || cels.size() > size_t(xl::MaxColumnsXlsx)) std::abort();
            for (const xl::Cell& c : cels)
                if (c.text.size() > xl::MaxCellText || c.Text().size() > xl::MaxCellText) std::abort();
        }
    } catch (const xl::Error&) {
    }
}

} // namespace fuzz
