// "Gerar Citações" with the style "Padrão" for every reference of a generated collection (100,000 by
// default), through the same routines the main window runs, without the window: the rows of relat2 read once,
// each formatted by its type's template, and the font pass. Beside it, the sqlite3 shell reading the same
// columns of the same rows (with the program's extension loaded, as the file's collation needs it), best of
// three each, taken in turns. It also prints how the run's time divides between reading the rows (the
// columns the templates read, each as text, alone), formatting them and the font pass.
//
//   bench_citacoes [references] [collection.kwz]   (an existing collection is used as it is)

#include "ColecaoDoBench.h"
#include "citations/Corridas.h"
#include "citations/FormataCitacoes.h"
#include "citations/NormalizaFonte.h"
#include "common/PClist.h"
#include "platform/jet/jet.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int Rodadas = 3;

// Reads what the run reads, and nothing else: the same rows, every column of them as text.
qint64 SoLeitura(jet::Database& bd) {
    jet::Recordset linhas = LinhasDoMenuParaOEstilo(bd, std::nullopt, std::nullopt, EstiloPadrao);
    const int colunas = linhas.FieldCount();
    qint64 soma = 0;
    for (; !linhas.Eof(); linhas.MoveNext())
        for (int c = 0; c < colunas; ++c)
            soma += linhas.Value(c).toString().size();
    return soma;
}

// The statement the shell runs: the columns the run reads, of the same rows in the same order.
QString ConsultaDoShell(jet::Database& bd) {
    QStringList nomes;
    for (const QString& c : ColunasDeRelat2(bd, EstiloPadrao))
        nomes << "[" + c + "]";
    return "SELECT " + nomes.join(", ") + " FROM relat2 ORDER BY ID";
}

// The sqlite3 shell's time for the statement, its output thrown away; negative when it cannot run.
double Shell(const QString& caminho, const QString& consulta) {
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer relogio;
    relogio.start();
    shell.start("sqlite3", {"-batch", "-cmd", ".load " QUIRELDA_PROGRAM_DIR "ptbr", caminho, consulta});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0) return -1;
    return relogio.nsecsElapsed() / 1e9;
}

// Writes a text as long as the document in pieces of a citation's size: what memory alone costs the run
// (on a virtual machine, touching fresh pages can cost more than the formatting itself).
double SoMemoria(qsizetype tamanho, int pedacos) {
    const QString pedaco(tamanho / std::max(pedacos, 1), u'x');
    QElapsedTimer relogio;
    relogio.start();
    QString texto;
    for (int i = 0; i < pedacos; ++i)
        texto += pedaco;
    return texto.isEmpty() ? 0 : relogio.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    const int referencias = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir pasta;
    QString caminho = argc > 2 ? QString::fromLocal8Bit(argv[2]) : pasta.filePath("colecao.kwz");
    GaranteColecao(caminho, referencias);
    QElapsedTimer relogio;
    relogio.start();

    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    // The keyword lists the template of a style may name are rebuilt before a run; not part of it here.
    ReconstroiPClist(bd);

    const QString consulta = ConsultaDoShell(bd);
    double melhorComando = 1e300, melhorCorrida = 1e300, melhorLeitura = 1e300, melhorFonte = 1e300;
    double melhorMemoria = 1e300, melhorShell = 1e300, melhorPartida = 1e300;
    Citacoes c;
    QString documento;
    for (int i = 0; i < Rodadas; ++i) {
        melhorShell = std::min(melhorShell, Shell(caminho, consulta));
        // Its start alone, the extension (and the collation's ICU data) loaded: a cost that does not grow.
        melhorPartida = std::min(melhorPartida, Shell(caminho, "SELECT 1"));

        relogio.restart();
        jet::Recordset linhas = LinhasDoMenuParaOEstilo(bd, std::nullopt, std::nullopt, EstiloPadrao);
        c = FormataCitacoes(bd, linhas, ModelosCitacao::DoEstilo(EstiloPadrao));
        const double corrida = relogio.nsecsElapsed() / 1e9;
        // As the command hands it over: moved, so that the pass rewrites it where it stands.
        documento = NormalizaFonte(std::move(c.documento));
        const double comando = relogio.nsecsElapsed() / 1e9;
        melhorCorrida = std::min(melhorCorrida, corrida);
        melhorFonte = std::min(melhorFonte, comando - corrida);
        melhorComando = std::min(melhorComando, comando);

        relogio.restart();
        const qint64 lido = SoLeitura(bd);
        melhorLeitura = std::min(melhorLeitura, relogio.nsecsElapsed() / 1e9);
        melhorMemoria = std::min(melhorMemoria, SoMemoria(documento.size(), c.referencias));
        if (lido == 0 || documento.isEmpty()) std::printf("AVISO: nada lido\n");
    }
    const double leitura = std::min(melhorLeitura, melhorCorrida);
    std::printf("Gerar Citações, estilo Padrão: %d citações, documento de %.1f milhões de caracteres\n",
                c.referencias, documento.size() / 1e6);
    std::printf(
        "  comando sem a janela (leitura, formatação, fonte; melhor de %d): %.2f s, %.0f referências por "
        "segundo\n",
        Rodadas, melhorComando, c.referencias / melhorComando);
    if (melhorShell > 0 && melhorPartida > 0)
        std::printf(
            "  sqlite3 lendo as mesmas %lld colunas: %.2f s, dos quais %.2f s de partida; razão %.2f, sem a "
            "partida %.2f (meta: até 2)\n",
            static_cast<long long>(consulta.count(',') + 1), melhorShell, melhorPartida,
            melhorComando / melhorShell, melhorComando / std::max(melhorShell - melhorPartida, 1e-3));
    else
        std::printf("  sqlite3 não pôde ser executado\n");
    std::printf(
        "  leitura das linhas: %.2f s, formatação: %.2f s, passagem de fonte (MS Sans Serif -> Arial): "
        "%.2f s\n",
        leitura, melhorCorrida - leitura, melhorFonte);
    std::printf("  da formatação, escrever um texto do tamanho do documento (só memória): %.2f s\n",
                melhorMemoria);
    return 0;
}
