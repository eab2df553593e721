// Makes a collection of references for trying the program and for benchmarks:
//   gencollection <caminho.kwz> <N> [--semente S] [--agenda caminho] [--modelo clean.cln]
// The borrowers its loans name go to a new "agenda.age" beside the collection, which the program then
// uses with it; --agenda names another contacts file (an existing one receives them too).

#include "colecao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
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
    // An "agenda.age" already beside it belongs to another collection or to the user: it is not mixed in.
    const bool aoLado = opcoes.agenda.isEmpty();
    if (aoLado) opcoes.agenda = QFileInfo(caminho).absoluteDir().filePath(QStringLiteral("agenda.age"));
    if (aoLado && QFileInfo::exists(opcoes.agenda)) {
        std::fprintf(
            stderr,
            "gencollection: já existe %s; para acrescentar a ele os usuários da coleção, indique-o com "
            "--agenda, ou gere a coleção em outra pasta.\n",
            qPrintable(QDir::toNativeSeparators(opcoes.agenda)));
        return 1;
    }
    QElapsedTimer relogio;
    relogio.start();
    try {
        colecao::Gera(caminho, opcoes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gencollection: %s\n", e.what());
        return 1;
    }
    std::printf("%d referências em %s, seus usuários em %s (%.2f s)\n", opcoes.referencias,
                qPrintable(caminho), qPrintable(opcoes.agenda), double(relogio.elapsed()) / 1000.0);
    return 0;
}
