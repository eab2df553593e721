// Converting and importing large older databases: a generated collection of 100,000 references turned
// into the 17-field layout and converted on opening, and the same 100,000 references imported into an
// empty database. Each runs in a child process of its own, so that its peak memory is its own.
//
//   bench_legado [references]

#include "colecao.h"
#include "core/ConverteBd.h"
#include "core/ImportaBd.h"
#include "platform/jet/jet.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

void Executa(sqlite3* db, const char* sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", erro ? erro : "?");
        std::exit(1);
    }
}

// The collection's references and their rows in the 17-field layout (no Numero, no six newer fields).
void Faz17(const QString& atual, const QString& antigo) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(antigo).constData(), &db);
    const QByteArray anexo = "ATTACH '" + QFile::encodeName(atual) + "' AS c";
    Executa(db, anexo.constData());
    Executa(db, "BEGIN");
    Executa(
        db,
        "CREATE TABLE Verbetario (ID INTEGER PRIMARY KEY AUTOINCREMENT, Tipo SMALLINT, Titulo VARCHAR(255), "
        "TituloRTF LONGTEXT, Autores VARCHAR(255), [Editora/Revista/Jornal/Tese] VARCHAR(255), Paginas "
        "VARCHAR(50), Ano VARCHAR(50), [Local da Publicacao] VARCHAR(255), Idioma VARCHAR(100), [Aonde esta] "
        "VARCHAR(255), [Data da Publicacao] VARCHAR(100), Volume VARCHAR(100), [Titulo do Livro] "
        "VARCHAR(255), "
        "Editores VARCHAR(255), Resumo LONGTEXT, NormPers LONGTEXT)");
    Executa(
        db,
        "INSERT INTO Verbetario SELECT ID, Tipo, Titulo, TituloRTF, Autores, [Editora/Revista/Jornal/Tese], "
        "Paginas, Ano, [Local da Publicacao], Idioma, [Aonde esta], [Data da Publicacao], Volume, "
        "[Titulo do Livro], Editores, Resumo, NormPers FROM c.Verbetario ORDER BY Numero");
    for (const char* tabela : {"Palavras_Chave", "Projetos", "ProjXverbet", "Emprestimo"}) {
        const QByteArray sql = QByteArray("CREATE TABLE ") + tabela + " AS SELECT * FROM c." + tabela;
        Executa(db, sql.constData());
    }
    Executa(db, "CREATE VIEW relat2 AS SELECT * FROM Verbetario");
    Executa(db, "COMMIT");
    sqlite3_close(db);
}

// The resident memory now, in kB.
long RssAtual() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmRSS:")) return linha.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Runs the work in a child and prints its time and its peak memory.
void Mede(const char* oQue, const std::function<qint64()>& trabalho) {
    std::fflush(stdout);
    const pid_t filho = fork();
    if (filho == 0) {
        QElapsedTimer t;
        t.start();
        const qint64 n = trabalho();
        std::printf("  %-52s %8.2f s   (%lld referências)\n", oQue, t.nsecsElapsed() / 1e9, (long long)n);
        std::fflush(stdout);
        std::_Exit(0);
    }
    int estado = 0;
    rusage uso{};
    wait4(filho, &estado, 0, &uso);
    std::printf("  %-52s pico de memória %.1f MB%s\n", "", uso.ru_maxrss / 1024.0,
                WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? "" : "   (FALHOU)");
}

} // namespace

int main(int argc, char** argv) {
    const int referencias = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QString programa = QStringLiteral(QUIRELDA_PROGRAM_DIR);
    QTemporaryDir pasta;
    const QString atual = pasta.filePath("atual.kwz"), antigo = pasta.filePath("antigo.kwz");
    colecao::Opcoes opcoes;
    opcoes.referencias = referencias;
    opcoes.modelo = programa + "clean.cln";
    // Made in a child too, so that the measured children start from a small process.
    if (const pid_t gerador = fork(); gerador == 0) {
        colecao::Gera(atual, opcoes);
        Faz17(atual, antigo);
        std::_Exit(0);
    } else {
        int estado = 0;
        waitpid(gerador, &estado, 0);
        if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return 1;
    }
    std::printf("Coleção de %d referências (%.1f MB; no formato de 17 campos, %.1f MB)\n", referencias,
                QFile(atual).size() / 1e6, QFile(antigo).size() / 1e6);
    // A child starts with what the parent holds now.
    std::printf("  memória do processo ao começar as medidas: %.1f MB\n", RssAtual() / 1024.0);

    Mede("conversão do formato de 17 campos", [&] {
        ConverteBd(antigo, programa);
        jet::Database bd = jet::DBEngine::OpenDatabase(antigo);
        return qint64(bd.OpenRecordset("SELECT Count(*) FROM Verbetario", jet::RecordsetType::Snapshot)
                          .Value(0)
                          .toLongLong());
    });
    Mede("importação para um banco vazio", [&] {
        const QString destino = pasta.filePath("destino.kwz");
        QFile::copy(programa + "clean.cln", destino);
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
        jet::Database bd = jet::DBEngine::OpenDatabase(destino);
        return qint64(ImportaReferencias(bd, atual));
    });
    return 0;
}
