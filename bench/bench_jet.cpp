// The database engine's cost over bare SQLite on a collection of 100,000 references: opening a file and
// reading MAX(Numero), a Like '*palavra*' over the titles, and the whole of relat2 in author order read
// through a snapshot, each against the same statement stepped through the SQLite C API (with the engine's
// collation and like() registered, and text columns turned into QStrings as any caller would).
//
//   bench_jet [references] [word]

#include "colecao.h"
#include "platform/jet/jet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Rounds = 7;

struct Figure {
    double layer = 1e300, bare = 1e300; // best times, in milliseconds
    bool same = true;                   // both gave the same checksum every round
};

// The layer and bare SQLite in turns, so that a busy machine slows both alike; the best of each is kept.
Figure Compare(const char* what, const std::function<qint64()>& layer, const std::function<qint64()>& bare) {
    Figure f;
    qint64 sum = 0;
    for (int i = 0; i < Rounds; ++i) {
        QElapsedTimer t;
        t.start();
        sum = layer();
        f.layer = std::min(f.layer, t.nsecsElapsed() / 1e6);
        t.restart();
        f.same = f.same && bare() == sum;
        f.bare = std::min(f.bare, t.nsecsElapsed() / 1e6);
    }
    std::printf("  %-46s camada %9.2f ms   SQLite %9.2f ms   razão %.2f%s\n", what, f.layer, f.bare,
                f.layer / f.bare, f.same ? "" : "   (AVISO: leituras diferentes)");
    return f;
}

// Reads every row of a record set as the program would: every field's value.
qint64 ReadAll(jet::Recordset rs) {
    qint64 sum = 0;
    const int n = rs.FieldCount();
    for (; !rs.Eof(); rs.MoveNext())
        for (int i = 0; i < n; ++i) {
            const QVariant v = rs.Value(i);
            sum += v.typeId() == QMetaType::QString ? v.toString().size() : 1;
        }
    return sum;
}

qint64 ReadAllBare(sqlite3* db, const QString& sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
    qint64 sum = 0;
    const int n = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int i = 0; i < n; ++i) {
            if (sqlite3_column_type(s, i) == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                sum += QString::fromUtf8(text, sqlite3_column_bytes(s, i)).size();
            } else {
                sum += sqlite3_column_int64(s, i) == 0 ? 1 : 1; // read, as the layer reads every value
            }
        }
    sqlite3_finalize(s);
    return sum;
}

sqlite3* OpenBare(const QString& path) {
    sqlite3* db = nullptr;
    // The flags the engine opens its files with.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    jet::RegisterFunctions(db);
    return db;
}

} // namespace

int main(int argc, char** argv) {
    const int references = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QString word = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("educação");
    QTemporaryDir dir(QDir::tempPath() + "/quirelda-bench-XXXXXX");
    const QString path = dir.filePath("colecao.kwz");
    colecao::Opcoes opcoes;
    opcoes.referencias = references;
    opcoes.modelo = QStringLiteral(QUIRELDA_PROGRAM_DIR) + "clean.cln";
    QElapsedTimer made;
    made.start();
    colecao::Gera(path, opcoes);
    std::printf("Coleção de %d referências gerada em %.0f ms (%lld bytes)\n\n", references,
                double(made.elapsed()), static_cast<long long>(QFileInfo(path).size()));

    const QString maxSql = "SELECT Max(Numero) FROM Verbetario";
    const QString likeJet = "SELECT * FROM Verbetario WHERE Titulo Like " + jet::Quoted("*" + word + "*");
    const QString relatJet = "SELECT * FROM relat2 ORDER BY Verbetario.Autores";
    sqlite3* raw = OpenBare(path);
    const QString likeSql = jet::TranslateSql(likeJet, raw), relatSql = jet::TranslateSql(relatJet, raw);
    sqlite3_close(raw);

    const Figure a = Compare(
        "(a) abrir e ler MAX(Numero)",
        [&] {
            jet::Database db = jet::DBEngine::OpenDatabase(path);
            return qint64(db.OpenRecordset(maxSql, jet::RecordsetType::Snapshot).Value(0).toLongLong());
        },
        [&] {
            sqlite3* db = OpenBare(path);
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, maxSql.toUtf8().constData(), -1, &s, nullptr);
            sqlite3_step(s);
            const qint64 v = sqlite3_column_int64(s, 0);
            sqlite3_finalize(s);
            sqlite3_close(db);
            return v;
        });
    jet::Database db = jet::DBEngine::OpenDatabase(path);
    raw = OpenBare(path);
    const Figure b = Compare(
        "(b) Like '*palavra*' em Titulo, até o fim",
        [&] { return ReadAll(db.OpenRecordset(likeJet, jet::RecordsetType::Snapshot)); },
        [&] { return ReadAllBare(raw, likeSql); });
    const Figure c = Compare(
        "(c) relat2 ORDER BY Autores, snapshot até o fim",
        [&] { return ReadAll(db.OpenRecordset(relatJet, jet::RecordsetType::Snapshot)); },
        [&] { return ReadAllBare(raw, relatSql); });
    Compare(
        "    o mesmo, forward-only",
        [&] { return ReadAll(db.OpenRecordset(relatJet, jet::RecordsetType::ForwardOnly)); },
        [&] { return ReadAllBare(raw, relatSql); });
    QElapsedTimer t;
    t.start();
    jet::Recordset keyset = db.OpenRecordset(relatJet, jet::RecordsetType::Dynaset);
    keyset.MoveLast();
    std::printf("  %-46s camada %9.2f ms   (%d linhas)\n", "    o mesmo, dynaset: abrir e ir à última",
                t.nsecsElapsed() / 1e6, keyset.RecordCount());
    sqlite3_close(raw);

    std::printf(
        "\nRazões camada / SQLite: (a) %.2f   (b) %.2f   (c) %.2f   (meta: (b) e (c) abaixo de 1.3)\n",
        a.layer / a.bare, b.layer / b.bare, c.layer / c.bare);
    return 0;
}
