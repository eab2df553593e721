// The borrowers of a database without "agenda.age" beside it live in the user's data folder, made there
// from the program folder's template on first use: a build, which writes only the template, cannot wipe
// them, and the "agenda.age" an earlier build kept in the program folder moves there once.

#include "support/ambiente.h"

#include "common/Global.h"
#include "core/FrmMenu.h"
#include "core/Programa.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

class AgendaDoUsuarioTeste : public teste::AmbientePrograma {
protected:
    QString Agenda() const { return dados.Caminho("TOVERLIM/agenda.age"); }
    // Starts the program on the database, as at every start; false when it did not start.
    bool Reinicia(const QString& banco) {
        forms::DestroyAllForms();
        ReiniciaEstadoGlobal();
        PreparaPrograma();
        GuardaUltimoBanco(banco);
        return Inicia().Iniciado();
    }
    static QStringList Usuarios() {
        QStringList nomes;
        for (jet::Recordset rs = G().BdAgenda.OpenRecordset("SELECT Nome FROM Agenda ORDER BY COD",
                                                            jet::RecordsetType::Snapshot);
             !rs.Eof(); rs.MoveNext())
            nomes << rs.Value(0).toString();
        return nomes;
    }
};

TEST_F(AgendaDoUsuarioTeste, FeitaDoModeloESobreviveANovaCompilacao) {
    const QString banco = BancoComReferencias("acervo.kwz", {});
    teste::UiRoteirizada ui;
    ASSERT_TRUE(Reinicia(banco));
    EXPECT_EQ(G().CaminhoAgenda, Agenda());
    EXPECT_EQ(Usuarios(), QStringList());
    G().BdAgenda.Execute("INSERT INTO Agenda (Nome) VALUES ('Ana')");

    // A build writes the template anew, and only it.
    ASSERT_TRUE(QFile::remove(programa.Caminho("agenda.modelo")));
    ASSERT_TRUE(QFile::copy(teste::PastaPrograma() + "agenda.modelo", programa.Caminho("agenda.modelo")));
    ASSERT_TRUE(Reinicia(banco));
    EXPECT_EQ(Usuarios(), QStringList({"Ana"}));
    EXPECT_FALSE(QFile::exists(programa.Caminho("agenda.age")));
}

struct CasoAnterior {
    const char* nome;
    bool doPrograma; // the program folder's "agenda.age" is one of the program's
};

class AgendaAnterior : public AgendaDoUsuarioTeste, public ::testing::WithParamInterface<CasoAnterior> {};

TEST_P(AgendaAnterior, MudaUmaVezSoSeForDoPrograma) {
    const QString anterior = programa.Caminho("agenda.age");
    if (GetParam().doPrograma) {
        ASSERT_TRUE(QFile::copy(programa.Caminho("agenda.modelo"), anterior));
        jet::DBEngine::OpenDatabase(anterior).Execute("INSERT INTO Agenda (Nome) VALUES ('Bruno')");
    } else {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(anterior).constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE Agenda (x); INSERT INTO Agenda VALUES (1);", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    }
    QFile f(anterior);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();

    const QString banco = BancoComReferencias("acervo.kwz", {});
    teste::UiRoteirizada ui;
    ASSERT_TRUE(Reinicia(banco));
    EXPECT_EQ(G().CaminhoAgenda, Agenda());
    const QStringList esperados = GetParam().doPrograma ? QStringList({"Bruno"}) : QStringList();
    EXPECT_EQ(Usuarios(), esperados);
    EXPECT_EQ(QFile::exists(anterior), !GetParam().doPrograma);
    if (!GetParam().doPrograma) {
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes) << "another program's file stays as it was";
    }
    ASSERT_TRUE(Reinicia(banco));
    EXPECT_EQ(Usuarios(), esperados);
}

const CasoAnterior casosAnteriores[] = {{"DoPrograma", true}, {"Alheia", false}};
INSTANTIATE_TEST_SUITE_P(Casos, AgendaAnterior, ::testing::ValuesIn(casosAnteriores),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
