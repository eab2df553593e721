#pragma once
// The collection a benchmark runs on, shared by the benchmarks that take one from the command line.

#include "colecao.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <cstdio>
#include <ctime>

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

// CPU time of this process so far, all its threads (a shell beside it is another process), ms.
inline double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
