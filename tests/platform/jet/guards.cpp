// The scoped edit and transaction: what leaves the scope uncommitted is undone (also on the way out of an
// exception, which reaches the caller as it was thrown), what is committed stays, a second commit is
// refused without touching what surrounds it, and nested transactions undo each other's work as Jet's do.

#include "sample.h"

#include "platform/jet/guards.h"

#include <gtest/gtest.h>

#include <stdexcept>

using jet::EditMode;
using jet::EditScope;
using jet::RecordsetType;
using sample::ErrorOf;

namespace {

class Guards : public ::testing::Test {
protected:
    void SetUp() override { db = jet::DBEngine::OpenDatabase(sample::Create(dir)); }

    QString Titulo(int numero) {
        auto rs = db.OpenRecordset("SELECT Titulo FROM Verbetario WHERE Numero = ?", RecordsetType::Snapshot,
                                   {numero});
        return rs.Eof() ? QString("(nenhuma)") : rs.Value(0).toString();
    }
    int Count() {
        return db.OpenRecordset("SELECT count(*) FROM Verbetario", RecordsetType::Snapshot).Value(0).toInt();
    }
    void Write(int numero, const QString& titulo) {
        db.Execute("UPDATE Verbetario SET Titulo = ? WHERE Numero = ?", {titulo, numero});
    }

    teste::PastaTemporaria dir;
    jet::Database db;
};

TEST_F(Guards, EditLeftUncommittedIsCancelledAndTheErrorArrivesAsThrown) {
    auto rs = db.OpenRecordset("SELECT * FROM Verbetario ORDER BY Numero");
    const QString antes = Titulo(1);
    try {
        EditScope edicao(rs);
        rs.Fields("Titulo") = QString("descartado");
        throw std::runtime_error("falha do chamador");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "falha do chamador");
    }
    EXPECT_EQ(rs.Mode(), EditMode::None);
    EXPECT_EQ(rs.Value("Titulo").toString(), antes);
    EXPECT_EQ(Titulo(1), antes);

    // A value the field refuses: the engine's own error, the row as it was.
    EXPECT_EQ(ErrorOf([&] {
                  EditScope edicao(rs);
                  rs.Fields("Paginas") = QString(51, 'x');
                  edicao.Commit();
              }),
              jet::err::FieldTooSmall);
    EXPECT_EQ(rs.Mode(), EditMode::None);

    // An Update that fails leaves the edit pending in the engine; the scope cancels it.
    EXPECT_EQ(ErrorOf([&] {
                  EditScope edicao(rs);
                  rs.Fields("Numero") = 2;
                  edicao.Commit();
              }),
              jet::err::DuplicateKey);
    EXPECT_EQ(rs.Mode(), EditMode::None);
    EXPECT_EQ(rs.Value("Numero").toInt(), 1);

    // An addition left uncommitted adds nothing.
    {
        EditScope novo(rs, EditScope::AddNew);
        rs.Fields("Numero") = 77;
    }
    EXPECT_EQ(Count(), 5);
    EXPECT_EQ(rs.Mode(), EditMode::None);
}

TEST_F(Guards, CommittedEditStaysAndASecondCommitWritesNothing) {
    auto rs = db.OpenRecordset("SELECT * FROM Verbetario ORDER BY Numero");
    {
        EditScope edicao(rs);
        rs.Fields("Titulo") = QString("gravado");
        edicao.Commit();
        EXPECT_EQ(rs.Mode(), EditMode::None);
        // An edit started after the commit is its starter's: leaving the scope does not cancel it.
        rs.Edit();
        rs.Fields("Titulo") = QString("de outro");
        EXPECT_EQ(ErrorOf([&] { edicao.Commit(); }), jet::err::UpdateWithoutEdit);
    }
    EXPECT_EQ(rs.Mode(), EditMode::InProgress);
    EXPECT_EQ(rs.Value("Titulo").toString(), "de outro");
    EXPECT_EQ(Titulo(1), "gravado");
    rs.CancelUpdate();

    {
        EditScope novo(rs, EditScope::AddNew);
        rs.Fields("Numero") = 77;
        rs.Fields("Titulo") = QString("nova");
        novo.Commit();
    }
    EXPECT_EQ(Titulo(77), "nova");
    rs.SetBookmark(rs.LastModified());
    EXPECT_EQ(rs.Value("Numero").toInt(), 77);
}

// Joining an edit already pending: the scope's owner writes it or cancels it, not the scope.
TEST_F(Guards, JoinedEditIsLeftToItsOwner) {
    auto rs = db.OpenRecordset("SELECT * FROM Verbetario ORDER BY Numero");
    rs.Edit();
    rs.Fields("Autores") = QString("do dono");
    {
        EditScope parte(rs, EditScope::JoinOrEdit);
        rs.Fields("Titulo") = QString("juntado");
        parte.Commit();
    }
    EXPECT_EQ(rs.Mode(), EditMode::InProgress);
    EXPECT_EQ(Titulo(1), "Érico Veríssimo e o romance") << "nada gravado antes do dono";
    EXPECT_EQ(ErrorOf([&] {
                  EditScope parte(rs, EditScope::JoinOrEdit);
                  rs.Fields("Paginas") = QString(51, 'x');
              }),
              jet::err::FieldTooSmall);
    EXPECT_EQ(rs.Mode(), EditMode::InProgress) << "o erro não cancela a edição do dono";
    rs.Update();
    EXPECT_EQ(Titulo(1), "juntado");

    // With nothing pending it edits on its own.
    {
        EditScope propria(rs, EditScope::JoinOrEdit);
        EXPECT_EQ(rs.Mode(), EditMode::InProgress);
        rs.Fields("Titulo") = QString("descartado");
    }
    EXPECT_EQ(rs.Mode(), EditMode::None);
    EXPECT_EQ(Titulo(1), "juntado");
}

// The record set closed inside the scope: the destructor has nothing to cancel and must not throw.
TEST_F(Guards, ScopeOutlivingItsRecordsetIsQuiet) {
    auto rs = db.OpenRecordset("SELECT * FROM Verbetario ORDER BY Numero");
    EXPECT_NO_THROW({
        EditScope edicao(rs);
        rs.Close();
    });
    jet::Recordset fechado = db.OpenRecordset("Verbetario");
    fechado.Close();
    EXPECT_EQ(ErrorOf([&] { EditScope edicao(fechado); }), jet::err::ObjectClosed);
}

TEST_F(Guards, TransactionRollsBackUnlessCommitted) {
    try {
        jet::Transaction transacao;
        Write(1, "perdido");
        throw std::runtime_error("falha do chamador");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Titulo(1), "Érico Veríssimo e o romance");
    {
        jet::Transaction transacao;
        Write(1, "mantido");
        transacao.Commit();
        EXPECT_EQ(ErrorOf([&] { transacao.Commit(); }), jet::err::NoTransaction);
    }
    EXPECT_EQ(Titulo(1), "mantido");
    EXPECT_EQ(ErrorOf([] { jet::DBEngine::Rollback(); }), jet::err::NoTransaction) << "nada ficou aberto";
}

TEST_F(Guards, NestedTransactions) {
    {
        jet::Transaction fora;
        Write(1, "fora");
        try {
            jet::Transaction dentro;
            Write(2, "dentro, perdido");
            throw std::runtime_error("falha de dentro");
        } catch (const std::runtime_error&) {
        }
        {
            jet::Transaction dentro;
            Write(3, "dentro, mantido");
            dentro.Commit();
            // The second commit must not commit the outer transaction in the inner one's place.
            EXPECT_EQ(ErrorOf([&] { dentro.Commit(); }), jet::err::NoTransaction);
        }
        fora.Commit();
    }
    EXPECT_EQ(Titulo(1), "fora");
    EXPECT_EQ(Titulo(2), "Padrão de citação");
    EXPECT_EQ(Titulo(3), "dentro, mantido");

    // The outer one left uncommitted undoes the inner one committed within it.
    {
        jet::Transaction fora;
        jet::Transaction dentro;
        Write(5, "desfeito");
        dentro.Commit();
    }
    EXPECT_NE(Titulo(5), "desfeito");
    EXPECT_EQ(ErrorOf([] { jet::DBEngine::Rollback(); }), jet::err::NoTransaction);
}

// Transactions begun or ended by hand inside a guarded one.
TEST_F(Guards, TransactionsEndedByHandAreNotEndedTwice) {
    jet::DBEngine::BeginTrans();
    {
        jet::Transaction transacao;
        Write(1, "interna");
        jet::DBEngine::CommitTrans(); // the guard's own
        EXPECT_EQ(ErrorOf([&] { transacao.Commit(); }), jet::err::NoTransaction);
    }
    // The outer transaction is still open, and still undoes the inner work.
    jet::DBEngine::Rollback();
    EXPECT_EQ(Titulo(1), "Érico Veríssimo e o romance");

    {
        jet::Transaction transacao;
        jet::DBEngine::BeginTrans(); // left open: it goes with the guard
        Write(1, "esquecida");
        EXPECT_EQ(ErrorOf([&] { transacao.Commit(); }), jet::err::InvalidOperation);
    }
    EXPECT_EQ(Titulo(1), "Érico Veríssimo e o romance");
    EXPECT_EQ(ErrorOf([] { jet::DBEngine::Rollback(); }), jet::err::NoTransaction);
}

} // namespace
