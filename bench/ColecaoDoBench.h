#pragma once
// The collection a benchmark runs on, shared by the benchmarks that take one from the command line.

#include "colecao.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <cstdio>

// Generates the collection at `caminho` from the program's template with `referencias` references, unless a
// file is there already (a collection given on the command line is used as it is).
inline void GaranteColecao(const QString& caminho, int referencias) {
    if (QFile::exists(caminho)) return;
    QElapsedTimer relogio;
    relogio.start();
    colecao::Opcoes opcoes;
    opcoes.referencias = referencias;
    opcoes.modelo = QStringLiteral(QUIRELDA_PROGRAM_DIR "clean.cln");
    colecao::Gera(caminho, opcoes);
    std::printf("coleção de %d referências gerada em %.1f s\n", referencias, relogio.elapsed() / 1000.0);
}
