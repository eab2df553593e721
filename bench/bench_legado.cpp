// Converting and importing large older databases: a generated collection of 100,000 references turned
// into the 17-field layout and converted on opening, the same 100,000 references imported into an empty
// database, and a Jet file of the 17-field layout with as many references converted, beside mdb-export
// (mdbtools) reading the same tables. Each runs in a child process of its own, so that its peak memory is
// its own.
//
//   bench_legado [references]

#include "colecao.h"
#include "core/ConverteBd.h"
#include "core/ImportaBd.h"
#include "platform/jet/jet.h"
#include "platform/jet/source.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <mdbtools.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    jet::RegisterFunctions(db); // the collection's collated columns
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

quint32 Le32(const QByteArray& b, qsizetype at) {
    quint32 v;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}
void Grava32(QByteArray& b, qsizetype at, quint32 v) {
    std::memcpy(b.data() + at, &v, 4);
}

// A Jet file of the 17-field layout with about `referencias` references: the data pages of Verbetario of
// the tests' "legacy-17.mdb" repeated at the end of the file, its usage map turned into a map page that
// names them all, and its row count set. IDs repeat, as the conversion re-keys them anyway (so the
// keywords and links of each reference repeat too).
qint64 FazJet(const QString& modelo, const QString& destino, int referencias) {
    QFile f(modelo);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    QByteArray b = f.readAll();
    MdbHandle* mdb = mdb_open(QFile::encodeName(modelo).constData(), MDB_NOFLAGS);
    if (!mdb || !mdb_read_catalog(mdb, MDB_TABLE)) return 0;
    const qsizetype pagina = mdb->fmt->pg_size;
    quint32 tdef = 0;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && QByteArray(e->object_name) == "Verbetario")
            tdef = quint32(e->table_pg);
    }
    const qsizetype mapa = qsizetype(tdef) * pagina + mdb->fmt->tab_usage_map_offset;
    const qsizetype linhas = mdb->fmt->tab_num_rows_offset, contagem = mdb->fmt->row_count_offset;
    mdb_close(mdb);
    // The data pages and the rows on each that are not deleted.
    std::vector<qsizetype> dados;
    std::vector<qint64> vivas;
    for (qsizetype p = 0; p < b.size(); p += pagina)
        if (b[p] == 1 && Le32(b, p + 4) == tdef) {
            dados.push_back(p / pagina);
            const int n = quint8(b[p + contagem]) | quint8(b[p + contagem + 1]) << 8;
            vivas.push_back(0);
            for (int i = 0; i < n; ++i)
                if (!(quint8(b[p + contagem + 3 + 2 * i]) & 0x40)) ++vivas.back();
        }
    qint64 porPagina = 0;
    for (qint64 v : vivas)
        porPagina += v;
    const qint64 originais = Le32(b, qsizetype(tdef) * pagina + linhas);
    const qint64 copias = std::max<qint64>(0, (referencias - originais) * qint64(dados.size()) / porPagina);
    const qsizetype primeira = b.size() / pagina;
    for (qint64 c = 0; c < copias; ++c)
        b += b.mid(dados[size_t(c % qint64(dados.size()))] * pagina, pagina);
    // The map page: a 4-byte header, then a bit per page of the file.
    QByteArray paginaMapa(pagina, '\0');
    paginaMapa[0] = 5;
    paginaMapa[1] = 1;
    auto marca = [&](qsizetype p) { paginaMapa[4 + p / 8] = char(paginaMapa[4 + p / 8] | 1 << (p % 8)); };
    for (qsizetype p : dados)
        marca(p);
    for (qint64 c = 0; c < copias; ++c)
        marca(primeira + c);
    const quint32 paginaDoMapa = quint32(b.size() / pagina);
    b += paginaMapa;
    // The usage map's row becomes a reference map: type 1, then the map page.
    const quint32 linhaMapa = Le32(b, mapa);
    const qsizetype pgMapa = qsizetype(linhaMapa >> 8) * pagina;
    const qsizetype inicio =
        pgMapa + (quint16(Le32(b, pgMapa + contagem + 2 + 2 * (linhaMapa & 0xff))) & 0x1fff);
    b[inicio] = 1;
    Grava32(b, inicio + 1, paginaDoMapa);
    qint64 total = originais;
    for (qint64 c = 0; c < copias; ++c)
        total += vivas[size_t(c % qint64(dados.size()))];
    Grava32(b, qsizetype(tdef) * pagina + linhas, quint32(total));
    QFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(b) != b.size()) return 0;
    return total;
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
    QCoreApplication app(argc, argv); // the Jet reader runs as a process of its own
    const int referencias = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QString programa = QStringLiteral(QUIRELDA_PROGRAM_DIR);
    jet::SetJetReader(programa + "quirelda-jet");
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

    const QString jet = pasta.filePath("jet.kwz");
    const qint64 noJet = FazJet(QStringLiteral(QUIRELDA_SOURCE_DIR "tests/platform/jet/legacy/legacy-17.mdb"),
                                jet, referencias);
    std::printf("Arquivo Jet de 17 campos com %lld referências (%.1f MB)\n", (long long)noJet,
                QFile(jet).size() / 1e6);
    Mede("mdb-export das mesmas tabelas (mdbtools)", [&] {
        for (const char* tabela : {"Projetos", "Verbetario", "Palavras_Chave", "ProjXverbet", "Emprestimo"}) {
            QProcess exporta;
            exporta.setStandardOutputFile(QProcess::nullDevice());
            exporta.start("mdb-export", {jet, tabela});
            if (!exporta.waitForFinished(-1) || exporta.exitCode() != 0) std::_Exit(1);
        }
        return noJet;
    });
    Mede("conversão do arquivo Jet de 17 campos", [&] {
        ConverteBd(jet, programa);
        jet::Database bd = jet::DBEngine::OpenDatabase(jet);
        return qint64(bd.OpenRecordset("SELECT Count(*) FROM Verbetario", jet::RecordsetType::Snapshot)
                          .Value(0)
                          .toLongLong());
    });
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
