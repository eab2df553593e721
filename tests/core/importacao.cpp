// Importing references and styles from another database: numbering, keywords re-keyed, the layouts'
// rules, a failure half-way, the (Estilo, Tipo) merge, and telling the open database's own file by identity.

#include "legado.h"

#include "core/CopiaRegistros.h"
#include "core/ImportaBd.h"
#include "platform/jet/jet.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using teste::PastaTemporaria;

int Conta(jet::Database& bd, const QString& sql) {
    return bd.OpenRecordset(sql, jet::RecordsetType::Snapshot).Value(0).toInt();
}

struct Destino {
    PastaTemporaria pasta;
    QString caminho = teste::NovoBanco(pasta);
    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    // References already there, numbered from `primeiro`, with empty TituloRTF and NormPers.
    void Com(int n, int primeiro) {
        for (int i = 0; i < n; ++i)
            bd.Execute(
                "INSERT INTO Verbetario (Numero, Tipo, Titulo, Autores, TituloRTF) VALUES (?, 1, ?, 'X', '')",
                {primeiro + i, QString("Velha %1").arg(i)});
    }
    QString Copia(const QString& legado) { return teste::CopiaLegado(pasta, legado, "fonte.kwz"); }
};

// A current-layout Jet file into an empty database: numbers from 0, positions 2 to 23 by position, type 7
// kept, a Null Text (Notas is Text there) becomes "", keywords follow their references.
TEST(ImportaReferencias, DeJetAtualParaBancoVazio) {
    Destino d;
    EXPECT_EQ(ImportaReferencias(d.bd, d.Copia("legacy-24.mdb")), 26);
    const auto refs = teste::Referencias(d.bd);
    ASSERT_EQ(refs.size(), 26u);
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(refs[size_t(i)]["Numero"].toInt(), i);
    EXPECT_EQ(refs[25]["Tipo"].toInt(), 7);
    EXPECT_EQ(refs[8]["Tipo"].toInt(), 42);
    EXPECT_EQ(refs[6]["Notas"], QVariant(QString("")));
    EXPECT_EQ(refs[0]["Notas"].toString(), "Exemplar autografado.");
    EXPECT_TRUE(refs[1]["NormPers"].isNull()) << "sem preenchimento depois do formato atual";
    EXPECT_EQ(teste::PalavrasDe(d.bd, 2), (QStringList{"educação", "memória", "história oral"}));
    EXPECT_EQ(Conta(d.bd, "SELECT Count(*) FROM Palavras_Chave"), 8);
    EXPECT_EQ(Conta(d.bd, "SELECT Count(*) FROM ProjXverbet") +
                  Conta(d.bd, "SELECT Count(*) FROM Emprestimo") +
                  Conta(d.bd, "SELECT Count(*) FROM Projetos"),
              0)
        << "projetos, vínculos e empréstimos não vêm";
}

// 17 fields after the highest number 10: 11, 12...; type 7 as 42, Null TituloRTF and NormPers stay Null.
TEST(ImportaReferencias, Do17DepoisDoMaiorNumero) {
    Destino d;
    d.Com(3, 8);
    EXPECT_EQ(ImportaReferencias(d.bd, d.Copia("legacy-17.mdb")), 25);
    const auto refs = teste::Referencias(d.bd);
    ASSERT_EQ(refs.size(), 28u);
    EXPECT_EQ(refs[3]["Numero"].toInt(), 11);
    EXPECT_EQ(refs[27]["Numero"].toInt(), 35);
    EXPECT_EQ(refs[3 + 8]["Tipo"].toInt(), 42);
    EXPECT_TRUE(refs[3 + 6]["TituloRTF"].isNull());
    EXPECT_TRUE(refs[3 + 6]["NormPers"].isNull());
    EXPECT_EQ(refs[0]["TituloRTF"].toString(), "") << "as referências que já estavam não mudam";
}

// 15 fields: the fill-up runs over the whole table, the references that were there too.
TEST(ImportaReferencias, Do15PreencheATabelaToda) {
    Destino d;
    d.Com(2, 1);
    EXPECT_EQ(ImportaReferencias(d.bd, d.Copia("legacy-15.mdb")), 25);
    for (const auto& r : teste::Referencias(d.bd)) {
        EXPECT_EQ(r["TituloRTF"].toString(), r["Titulo"].toString());
        EXPECT_EQ(r["NormPers"].toString(), r["Autores"].toString());
    }
}

// Unknown layouts are refused before anything is written; the known ones from SQLite too.
TEST(ImportaReferencias, ContagemDeCampos) {
    for (int campos : {15, 16, 17, 20, 24}) {
        Destino d;
        const QString fonte = teste::BancoAntigo(d.pasta, "fonte.kwz", campos);
        const bool conhecido = campos == 15 || campos == 17 || campos == 24;
        if (conhecido) {
            EXPECT_EQ(ImportaReferencias(d.bd, fonte), 3) << campos;
            EXPECT_EQ(teste::PalavrasDe(d.bd, 1), (QStringList{"primeira 2", "segunda 2"})) << campos;
        } else {
            EXPECT_THROW(ImportaReferencias(d.bd, fonte), FormatoInvalido) << campos;
            EXPECT_EQ(Conta(d.bd, "SELECT Count(*) FROM Verbetario"), 0);
        }
    }
}

// A failure at the k-th reference leaves the references before it whole, each with its keywords.
TEST(ImportaReferencias, FalhaNoMeioDeixaReferenciasInteiras) {
    Destino d;
    const QString fonte = teste::BancoAntigo(d.pasta, "fonte.kwz", 24, 10);
    FalhaNaReferencia(5);
    try {
        ImportaReferencias(d.bd, fonte);
        ADD_FAILURE() << "não falhou";
    } catch (const ImportacaoInterrompida& e) {
        EXPECT_EQ(e.Copiadas(), 4);
        EXPECT_THROW(std::rethrow_exception(e.Causa()), jet::JetError);
    }
    FalhaNaReferencia(0);
    EXPECT_EQ(Conta(d.bd, "SELECT Count(*) FROM Verbetario"), 4);
    EXPECT_EQ(Conta(d.bd, "SELECT Count(*) FROM Palavras_Chave"), 8);
    EXPECT_EQ(
        Conta(d.bd,
              "SELECT Count(*) FROM Palavras_Chave WHERE Verbetario NOT IN (SELECT ID FROM Verbetario)"),
        0);
}

// Styles: only the (Estilo, Tipo) rows the open database lacks; never the pseudo-style; a name with an
// apostrophe like any other; an old layout refused.
TEST(ImportaEstilos, SoOsParesQueFaltam) {
    Destino d;
    EXPECT_EQ(ImportaEstilos(d.bd, d.Copia("legacy-24.mdb")), 1);
    EXPECT_EQ(Conta(d.bd, "SELECT Count(*) FROM Estilos WHERE Estilo = 'ABNT Teste' AND Tipo = 2"), 1);
    const int padrao = Conta(d.bd, "SELECT Count(*) FROM Estilos WHERE Estilo = 'Padrão'");

    const QString fonte = teste::BancoAntigo(d.pasta, "estilos.kwz", 24);
    EXPECT_EQ(ImportaEstilos(d.bd, fonte), 2);
    EXPECT_EQ(Conta(d.bd, "SELECT Count(*) FROM Estilos WHERE Estilo = 'D''Ávila'"), 1);
    EXPECT_EQ(Conta(d.bd, "SELECT Count(*) FROM Estilos WHERE Estilo = 'Normalização Personalizada'"), 0);
    EXPECT_EQ(Conta(d.bd, "SELECT Count(*) FROM Estilos WHERE Estilo = 'Padrão'"), padrao + 1)
        << "só o tipo 99";
    EXPECT_NE(d.bd.OpenRecordset("SELECT Formatacao FROM Estilos WHERE Estilo = 'Padrão' AND Tipo = 0",
                                 jet::RecordsetType::Snapshot)
                  .Value(0)
                  .toString(),
              "outro")
        << "o modelo que já existe fica";

    for (const char* antigo : {"legacy-15.mdb", "legacy-17.mdb"}) {
        const int antes = Conta(d.bd, "SELECT Count(*) FROM Estilos");
        EXPECT_THROW(ImportaEstilos(d.bd, teste::CopiaLegado(d.pasta, antigo, "velho.kwz")), FormatoInvalido);
        EXPECT_EQ(Conta(d.bd, "SELECT Count(*) FROM Estilos"), antes);
        EXPECT_EQ(Conta(d.bd, "SELECT Count(*) FROM Estilos WHERE Estilo = 'Estilo Antigo'"), 0);
    }
}

// The open database is told by the file's identity: another spelling or a symbolic link is the same file,
// a copy is not.
TEST(MesmoArquivo, PorIdentidade) {
    PastaTemporaria pasta;
    const QString a = teste::NovoBanco(pasta, "a.kwz");
    const QString b = teste::NovoBanco(pasta, "A.KWZ");
    ASSERT_TRUE(QFile::link(a, pasta.Caminho("ligacao.kwz")));
    EXPECT_TRUE(MesmoArquivo(a, pasta.Caminho("ligacao.kwz")));
    EXPECT_TRUE(MesmoArquivo(a, pasta.Raiz() + "/./a.kwz"));
    EXPECT_FALSE(MesmoArquivo(a, b));
    EXPECT_FALSE(MesmoArquivo(a, pasta.Caminho("nada.kwz")));
}

// A source in a folder that cannot be written is read all the same.
TEST(ImportaReferencias, FonteEmPastaSomenteLeitura) {
    Destino d;
    PastaTemporaria outra;
    const QString fonte = teste::BancoAntigo(outra, "fonte.kwz", 17);
    QFile::setPermissions(outra.Raiz(), QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(fonte, QFile::ReadOwner);
    EXPECT_EQ(ImportaReferencias(d.bd, fonte), 3);
    QFile::setPermissions(outra.Raiz(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A Jet file damaged after its 14th reference: those 14 stay, whole, and the failure says how many.
TEST(ImportaReferencias, FonteDanificadaDizQuantasVieram) {
    Destino d;
    const QString fonte = teste::CriaJet(d.pasta, teste::JetCriado::PaginaPerdida, "fonte.kwz");
    try {
        ImportaReferencias(d.bd, fonte);
        ADD_FAILURE() << "não falhou";
    } catch (const ImportacaoInterrompida& e) {
        EXPECT_EQ(e.Copiadas(), 14);
        EXPECT_THROW(std::rethrow_exception(e.Causa()), jet::JetError);
    }
    EXPECT_EQ(Conta(d.bd, "SELECT Count(*) FROM Verbetario"), 14);
}

} // namespace
