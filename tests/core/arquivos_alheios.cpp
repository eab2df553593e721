// Files that are not the program's own, and the program's own after a crash: an SQLite file of another
// program is refused with a word and left byte for byte as it was, wherever it is met; a database whose
// writer was killed inside a transaction opens again at the next start, rolled back.

#include "support/ambiente.h"

#include "common/Global.h"
#include "core/FrmMenu.h"
#include "platform/jet/jet.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>

namespace {

using teste::AmbientePrograma;

QByteArray Bytes(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Sql(const QString& caminho, const char* sql, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db, flags, nullptr), SQLITE_OK);
    jet::RegisterFunctions(db);
    char* erro = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &erro);
    const QString texto = QString::fromUtf8(erro ? erro : "");
    sqlite3_free(erro);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << qPrintable(texto);
}

// Another program's SQLite file, in WAL mode as many keep theirs (the program would switch it back).
QString Alheio(const QString& caminho) {
    Sql(caminho,
        "PRAGMA journal_mode=WAL; CREATE TABLE notas (texto TEXT); INSERT INTO notas VALUES ('minha');");
    return caminho;
}

enum class Onde { Escolhido, Guardado, AgendaAoLado };

struct CasoAlheio {
    const char* nome;
    Onde onde;
    const char* mensagem;
};

const CasoAlheio casosAlheios[] = {
    {"BancoEscolhido", Onde::Escolhido, "não é um Banco de Dados válido"},
    {"BancoGuardado", Onde::Guardado, "não é um banco de dados do Quirelda: não tem relat2"},
    {"AgendaAoLado", Onde::AgendaAoLado, "não é um arquivo de usuários do Quirelda: não tem Agenda"},
};

class ArquivoAlheio : public AmbientePrograma, public ::testing::WithParamInterface<CasoAlheio> {};

TEST_P(ArquivoAlheio, RecusadoComAvisoEIntacto) {
    const CasoAlheio& caso = GetParam();
    const QString banco = BancoComReferencias("acervo.kwz", {{"A", "X", "2000"}});
    const QString alheio =
        Alheio(pasta.Caminho(caso.onde == Onde::AgendaAoLado ? "agenda.age" : "notas.kwz"));
    const QByteArray antes = Bytes(alheio);
    teste::UiRoteirizada ui;
    switch (caso.onde) {
    case Onde::Escolhido:
        ui->ExpectOpenFile(alheio, "Abrir").ExpectMsgBox(caso.mensagem, shell::vbOK).ExpectOpenFile(banco);
        break;
    case Onde::Guardado:
        GuardaUltimoBanco(alheio);
        ui->ExpectMsgBox(caso.mensagem, shell::vbOK).ExpectOpenFile(banco);
        break;
    case Onde::AgendaAoLado:
        GuardaUltimoBanco(banco);
        ui->ExpectMsgBox(caso.mensagem, shell::vbOK);
        break;
    }
    ASSERT_TRUE(Inicia().Iniciado());
    EXPECT_EQ(G().CaminhoBd, banco);
    EXPECT_EQ(G().BdAgenda.IsOpen(), caso.onde != Onde::AgendaAoLado);
    G().BdAgenda.Close();
    EXPECT_EQ(Bytes(alheio), antes);
    EXPECT_FALSE(QFile::exists(alheio + "-wal"));
    EXPECT_FALSE(QFile::exists(alheio + "-shm"));
}

INSTANTIATE_TEST_SUITE_P(Casos, ArquivoAlheio, ::testing::ValuesIn(casosAlheios),
                         [](const auto& info) { return std::string(info.param.nome); });

const char* const VariavelDoBanco = "QUIRELDA_TESTE_TRANSACAO_MORTA";

// Killed inside a write transaction big enough that SQLite had to write into the file itself (as the
// keyword search fills ConsPCres), so that its journal is hot.
TEST(TransacaoMorta, DISABLED_Filho) {
    const QString caminho = qEnvironmentVariable(VariavelDoBanco);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    jet::RegisterFunctions(db);
    ASSERT_EQ(
        sqlite3_exec(db,
                     "PRAGMA cache_size = 1; BEGIN; WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + "
                     "1 FROM n WHERE x < 20000) INSERT INTO ConsPCres (ID) SELECT x FROM n;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::raise(SIGKILL);
}

class TransacaoMortaTeste : public AmbientePrograma {};

TEST_F(TransacaoMortaTeste, ProximoInicioAbreOBancoDesfeito) {
    const QString caminho = BancoComReferencias("acervo.kwz", {{"Vidas Secas", "RAMOS, G.", "1938"}});
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(VariavelDoBanco, caminho);
    filho.setProcessEnvironment(ambiente);
    filho.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=TransacaoMorta.DISABLED_Filho"});
    ASSERT_TRUE(filho.waitForFinished(60000));
    ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(QFile::exists(caminho + "-journal"));
    {
        // What the program met: a read-only connection cannot roll the journal back.
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_extended_result_codes(db, 1);
        EXPECT_EQ(sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr),
                  SQLITE_READONLY_ROLLBACK);
        sqlite3_close(db);
    }

    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui; // no word, no chooser
    ASSERT_TRUE(Inicia().Iniciado());
    EXPECT_EQ(G().CaminhoBd, caminho);
    EXPECT_EQ(G().MaiorNumero, 1);
    EXPECT_EQ(
        G().BdPrincipal.OpenRecordset("SELECT * FROM ConsPCres", jet::RecordsetType::Snapshot).RecordCount(),
        0);
    EXPECT_FALSE(QFile::exists(caminho + "-journal"));
}

} // namespace
