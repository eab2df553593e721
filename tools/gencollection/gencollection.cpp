// Makes a collection of references for trying the program and for benchmarks:
//   gencollection <caminho.kwz> <N> [--semente S] [--agenda caminho] [--modelo clean.cln]

#include "colecao.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <exception>

namespace {

int uso() {
    std::fprintf(
        stderr,
        "uso: gencollection <caminho.kwz> <N> [--semente S] [--agenda caminho] [--modelo clean.cln]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return uso();
    colecao::Opcoes opcoes;
    opcoes.modelo = QStringLiteral(QUIRELDA_PROGRAM_DIR "clean.cln");
    const QString caminho = QString::fromLocal8Bit(argv[1]);
    bool ok = false;
    opcoes.referencias = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    if (!ok || opcoes.referencias < 0) return uso();
    for (int i = 3; i < argc; i += 2) {
        if (i + 1 >= argc) return uso();
        const QString opcao = QString::fromLocal8Bit(argv[i]), valor = QString::fromLocal8Bit(argv[i + 1]);
        if (opcao == QLatin1String("--semente")) {
            opcoes.semente = valor.toUInt(&ok);
            if (!ok) return uso();
        } else if (opcao == QLatin1String("--agenda")) {
            opcoes.agenda = valor;
        } else if (opcao == QLatin1String("--modelo")) {
            opcoes.modelo = valor;
        } else {
            return uso();
        }
    }
    QElapsedTimer relogio;
    relogio.start();
    try {
        colecao::Gera(caminho, opcoes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gencollection: %s\n", e.what());
        return 1;
    }
    std::printf("%d referências em %s (%.2f s)\n", opcoes.referencias, qPrintable(caminho),
                double(relogio.elapsed()) / 1000.0);
    return 0;
}
