// "Gerar Citações" with the style "Padrão" for every reference of a generated collection (100,000 by
// default), through the same routines the main window runs, without the window: the rows of relat2 read once,
// each formatted by its type's template, and the font pass. Beside it, the sqlite3 shell reading the same
// columns of the same rows (with the program's extension loaded, as the file's collation needs it), best of
// three each, taken in turns, in wall and CPU time. It also prints how the run's time divides between
// reading the rows (the columns the run reads, each as text, alone), formatting them and the font pass.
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

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int Rodadas = 3;

// Reads what the run reads, and nothing else, as the run reads it: the same rows, every column of them, text
// as its bytes and any other value as text.
qint64 SoLeitura(jet::Database& bd) {
    jet::Recordset linhas = LinhasDoMenuParaOEstilo(bd, std::nullopt, std::nullopt, EstiloPadrao);
    const int colunas = linhas.FieldCount();
    qint64 soma = 0;
    for (; !linhas.Eof(); linhas.MoveNext())
        for (int c = 0; c < colunas; ++c) {
            QByteArrayView texto;
            soma += linhas.TextUtf8(c, &texto) ? texto.size() : linhas.Value(c).toString().size();
        }
    return soma;
}

// The statement the shell runs: the columns the run reads, of the same rows in the same order.
QString ConsultaDoShell(jet::Database& bd) {
    QStringList nomes;
    for (const QString& c : ColunasDeRelat2(bd, EstiloPadrao))
        nomes << "[" + c + "]";
    return "SELECT " + nomes.join(", ") + " FROM relat2 ORDER BY ID";
}

// Wall and CPU time (user and system), in seconds. On a loaded machine the CPU time is the steadier.
struct Tempo {
    double parede = 1e300, cpu = 1e300;
    void Melhor(const Tempo& t) {
        parede = std::min(parede, t.parede);
        cpu = std::min(cpu, t.cpu);
    }
};

double Segundos(const timeval& t) {
    return t.tv_sec + t.tv_usec / 1e6;
}

// This process's CPU time, or that of its children already waited for.
double Cpu(int quem = RUSAGE_SELF) {
    rusage uso{};
    getrusage(quem, &uso);
    return Segundos(uso.ru_utime) + Segundos(uso.ru_stime);
}

// Times a piece of work of this process.
class Cronometro {
public:
    Cronometro() { relogio_.start(); }
    Tempo Decorrido() const { return {relogio_.nsecsElapsed() / 1e9, Cpu() - cpu_}; }

private:
    QElapsedTimer relogio_;
    double cpu_ = Cpu();
};

// The sqlite3 shell's time for the statement, its output thrown away; negative when it cannot run.
Tempo Shell(const QString& caminho, const QString& consulta) {
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    const double cpu = Cpu(RUSAGE_CHILDREN);
    QElapsedTimer relogio;
    relogio.start();
    shell.start("sqlite3", {"-batch", "-cmd", ".load " QUIRELDA_PROGRAM_DIR "ptbr", caminho, consulta});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0) return {-1, -1};
    return {relogio.nsecsElapsed() / 1e9, Cpu(RUSAGE_CHILDREN) - cpu};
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
    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    // The keyword lists the template of a style may name are rebuilt before a run; not part of it here.
    ReconstroiPClist(bd);

    const QString consulta = ConsultaDoShell(bd);
    Tempo comando, corrida, leitura, fonte, shell, partida;
    double memoria = 1e300;
    Citacoes c;
    QString documento;
    for (int i = 0; i < Rodadas; ++i) {
        shell.Melhor(Shell(caminho, consulta));
        // Its start alone, the extension (and the collation's ICU data) loaded: a cost that does not grow.
        partida.Melhor(Shell(caminho, "SELECT 1"));

        const Cronometro cronometro;
        jet::Recordset linhas = LinhasDoMenuParaOEstilo(bd, std::nullopt, std::nullopt, EstiloPadrao);
        c = FormataCitacoes(bd, linhas, ModelosCitacao::DoEstilo(EstiloPadrao));
        const Tempo formatado = cronometro.Decorrido();
        // As the command hands it over: moved, so that the pass rewrites it where it stands.
        documento = NormalizaFonte(std::move(c.documento));
        const Tempo tudo = cronometro.Decorrido();
        corrida.Melhor(formatado);
        fonte.Melhor({tudo.parede - formatado.parede, tudo.cpu - formatado.cpu});
        comando.Melhor(tudo);

        const Cronometro soLeitura;
        const qint64 lido = SoLeitura(bd);
        leitura.Melhor(soLeitura.Decorrido());
        memoria = std::min(memoria, SoMemoria(documento.size(), c.referencias));
        if (lido == 0 || documento.isEmpty()) std::printf("AVISO: nada lido\n");
    }
    leitura.Melhor(corrida);
    std::printf("Gerar Citações, estilo Padrão: %d citações, documento de %.1f milhões de caracteres\n",
                c.referencias, documento.size() / 1e6);
    std::printf("  (melhor de %d; parede / CPU)\n", Rodadas);
    std::printf(
        "  comando sem a janela (leitura, formatação, fonte): %.2f / %.2f s, %.0f referências por segundo\n",
        comando.parede, comando.cpu, c.referencias / comando.parede);
    if (shell.parede > 0 && partida.parede > 0)
        std::printf("  sqlite3 lendo as mesmas %lld colunas: %.2f / %.2f s, dos quais %.2f / %.2f s de "
                    "partida; razão "
                    "%.2f / %.2f, sem a partida %.2f / %.2f (meta: até 2)\n",
                    static_cast<long long>(consulta.count(',') + 1), shell.parede, shell.cpu, partida.parede,
                    partida.cpu, comando.parede / shell.parede, comando.cpu / shell.cpu,
                    comando.parede / std::max(shell.parede - partida.parede, 1e-3),
                    comando.cpu / std::max(shell.cpu - partida.cpu, 1e-3));
    else
        std::printf("  sqlite3 não pôde ser executado\n");
    std::printf(
        "  leitura das linhas: %.2f / %.2f s, formatação: %.2f / %.2f s, passagem de fonte (MS Sans Serif "
        "-> Arial): %.2f / %.2f s\n",
        leitura.parede, leitura.cpu, corrida.parede - leitura.parede, corrida.cpu - leitura.cpu, fonte.parede,
        fonte.cpu);
    std::printf("  da formatação, escrever um texto do tamanho do documento (só memória): %.2f s\n", memoria);
    return 0;
}
