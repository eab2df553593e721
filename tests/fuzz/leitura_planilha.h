#pragma once
// What the workbook fuzz targets share: the input written to a file of their own (the readers take a
// path), and the whole active sheet read with the bounds every reader keeps checked.

#include "platform/xl/Workbook.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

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
// format, cells within the columns and every text within a cell's limit; read again as text, the sheet gives
// the same rows, each cell's text the UTF-8 of Cell::Text, and fails where the first reading failed.
inline void LeTudo(const QString& caminho, int maxLinhas) {
    std::vector<std::pair<int, QList<QByteArray>>> linhas;
    bool falhou = false;
    try {
        auto leitor = xl::OpenActiveSheet(caminho);
        int linha = 0;
        std::vector<xl::Cell> cels;
        while (leitor->NextRow(linha, cels)) {
            if (linha < 1 || linha > maxLinhas || cels.size() > size_t(xl::MaxColumnsXlsx)) std::abort();
            QList<QByteArray> textos;
            for (const xl::Cell& c : cels) {
                if (c.text.size() > xl::MaxCellText || c.Text().size() > xl::MaxCellText) std::abort();
                textos << c.Text().toUtf8();
            }
            linhas.emplace_back(linha, textos);
        }
    } catch (const xl::Error&) {
        falhou = true;
    }
    size_t lidas = 0;
    try {
        auto leitor = xl::OpenActiveSheet(caminho);
        xl::TextRow linha;
        while (leitor->NextTextRow(linha)) {
            if (lidas >= linhas.size() || linha.number != linhas[lidas].first) std::abort();
            const QList<QByteArray>& textos = linhas[lidas++].second;
            for (int c = 0; c < int(std::max(size_t(textos.size()), linha.cells.size())); ++c)
                if (linha.Text(c) != (c < textos.size() ? textos[c] : QByteArray())) std::abort();
        }
        if (falhou) std::abort();
    } catch (const xl::Error&) {
        if (!falhou) std::abort();
    }
    if (lidas != linhas.size()) std::abort();
}

} // namespace fuzz
