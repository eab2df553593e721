// Converting older databases and Jet files of the Windows program into the template: the legacy Jet set
// and SQLite fixtures of the layouts, the field-count rule, and a failure half-way.

#include "legado.h"

#include "core/ConverteBd.h"
#include "core/CopiaRegistros.h"
#include "platform/jet/jet.h"
#include "platform/shell/Files.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <set>

namespace {

using teste::PastaTemporaria;

QString Sha(const QString& s) {
    return QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Sha256).toHex();
}

int Conta(jet::Database& bd, const QString& sql) {
    return bd.OpenRecordset(sql, jet::RecordsetType::Snapshot).Value(0).toInt();
}

struct CasoLegado {
    const char* arquivo;
    int campos;
};

class ConversaoLegado : public ::testing::TestWithParam<CasoLegado> {};

// The 15- and 17-field Jet files: numbering, type 7, Nulls and "", the fill-up, keywords, projects,
// links (the one to a deleted reference dropped) and loans re-keyed; the old file kept whole as ".ant".
TEST_P(ConversaoLegado, ReferenciasEVinculosRechaveados) {
    const CasoLegado& c = GetParam();
    PastaTemporaria pasta;
    const QString caminho = teste::CopiaLegado(pasta, c.arquivo, "x.kwz");
    const QByteArray original = teste::Conteudo(caminho);
    const ExameBanco exame = ExaminaBanco(caminho);
    EXPECT_TRUE(exame.converter);
    EXPECT_TRUE(exame.jet);
    EXPECT_EQ(exame.campos, c.campos);

    EXPECT_EQ(ConverteBd(caminho, teste::PastaPrograma()).antigo, pasta.Caminho("x.ant"));
    EXPECT_EQ(teste::Conteudo(pasta.Caminho("x.ant")), original);
    EXPECT_EQ(teste::Arquivos(pasta), (QStringList{"x.ant", "x.kwz"})) << "nenhum arquivo temporário fica";
    EXPECT_FALSE(ExaminaBanco(caminho).converter) << "aberto de novo, não se converte outra vez";

    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    EXPECT_EQ(bd.TableFields("Verbetario").size(), 24u);
    const auto refs = teste::Referencias(bd);
    ASSERT_EQ(refs.size(), 25u);
    std::set<qint64> ids;
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(refs[size_t(i)]["Numero"].toInt(), i + 1);
        ids.insert(refs[size_t(i)]["ID"].toLongLong());
        EXPECT_EQ(refs[size_t(i)]["Tipo"].toInt() == 42, i + 1 == 9 || i + 1 == 17) << i + 1;
        EXPECT_TRUE(refs[size_t(i)]["Edicao"].isNull());
    }
    EXPECT_EQ(ids.size(), 25u);
    const auto& r3 = refs[2];
    EXPECT_EQ(r3["Titulo"].toString(), "Educação e memória: a história oral na escola");
    EXPECT_EQ(r3["Autores"].toString(), "ARAÚJO, Conceição");
    EXPECT_EQ(r3["Editores"].toString(), "GONÇALVES, Luís (org.)");
    EXPECT_EQ(refs[1]["Titulo"].toString(), "Ensino de ciências – uma “revisão” crítica");
    EXPECT_EQ(Sha(refs[4]["Titulo"].toString()),
              "c4e8021bc0edfc4020da14cc0c207e2c32606575c9a3d37172ef3a42acd98cfc");
    EXPECT_EQ(Sha(refs[5]["Resumo"].toString()),
              "db368f857b914f46b9555cc2881e834c7d70347b91bc7f38a10c748957530f60");
    EXPECT_EQ(refs[5]["Resumo"].toString().size(), 5000);
    const auto& r7 = refs[6]; // Nulls
    EXPECT_EQ(r7["Volume"], QVariant(QString(""))) << "Null em Texto vira \"\"";
    EXPECT_FALSE(r7["Volume"].isNull());
    EXPECT_TRUE(r7["Resumo"].isNull()) << "Null em Memo continua Null";
    EXPECT_EQ(r7["NormPers"].toString(), "") << "o preenchimento usa Autores, que era Null e virou \"\"";
    EXPECT_EQ(r7["TituloRTF"].toString(), r7["Titulo"].toString());
    const auto& r8 = refs[7]; // ""
    EXPECT_FALSE(r8["Resumo"].isNull());
    EXPECT_EQ(r8["Resumo"].toString(), "");
    EXPECT_EQ(refs[23]["Resumo"].toString(),
              "Primeira linha do resumo.\r\nSegunda linha, com ç e ã.\r\n\r\nTerceiro parágrafo.");
    if (c.campos == 15) {
        for (const auto& r : refs) {
            EXPECT_EQ(r["TituloRTF"].toString(), r["Titulo"].toString());
            EXPECT_EQ(r["NormPers"].toString(), r["Autores"].toString());
        }
    } else {
        EXPECT_TRUE(refs[0]["NormPers"].toString().startsWith("{\\rtf1")) << "o valor guardado fica";
        EXPECT_EQ(refs[3]["NormPers"].toString(),
                  "PEREIRA, Antônio. Bibliotecas públicas ganham acervo digital. "
                  "Jornal do Comércio, Porto Alegre, 14 fev. 2002. p. C3.");
        EXPECT_EQ(refs[1]["NormPers"].toString(), refs[1]["Autores"].toString());
        EXPECT_TRUE(refs[0]["TituloRTF"].toString().startsWith("{\\rtf1"));
        EXPECT_EQ(refs[9]["TituloRTF"].toString(), refs[9]["Titulo"].toString());
    }

    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM Palavras_Chave"), 8) << "a palavra órfã não vem";
    EXPECT_EQ(teste::PalavrasDe(bd, 3), (QStringList{"educação", "memória", "história oral"}));
    EXPECT_EQ(
        Conta(bd, "SELECT Count(*) FROM Palavras_Chave WHERE Verbetario NOT IN (SELECT ID FROM Verbetario)"),
        0);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM Projetos"), 2);
    EXPECT_TRUE(bd.OpenRecordset("SELECT jPublicacao FROM Projetos WHERE ID_projeto = 3",
                                 jet::RecordsetType::Snapshot)
                    .Value(0)
                    .isNull());
    const auto numerosDoProjeto = [&](int p) {
        QList<int> n;
        jet::Recordset rs =
            bd.OpenRecordset("SELECT V.Numero FROM ProjXverbet AS X INNER JOIN Verbetario AS V ON "
                             "X.ID_verbet = V.ID WHERE X.ID_Projeto = ? ORDER BY V.Numero",
                             jet::RecordsetType::Snapshot, {p});
        for (; !rs.Eof(); rs.MoveNext())
            n << rs.Value(0).toInt();
        return n;
    };
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM ProjXverbet"), 6);
    EXPECT_EQ(numerosDoProjeto(1), (QList<int>{2, 3, 5}));
    EXPECT_EQ(numerosDoProjeto(3), (QList<int>{3, 9, 17}));
    jet::Recordset emp = bd.OpenRecordset("SELECT V.Numero, E.Data1, E.Nome FROM Emprestimo AS E INNER JOIN "
                                          "Verbetario AS V ON E.IDref = V.ID ORDER BY V.Numero",
                                          jet::RecordsetType::Snapshot);
    ASSERT_EQ(emp.RecordCount(), 2) << "os empréstimos vêm, com as referências rechaveadas";
    EXPECT_EQ(emp.Value(0).toInt(), 4);
    EXPECT_EQ(emp.Value(1).toDate(), QDate(2002, 3, 15));
    EXPECT_EQ(emp.Value(2).toString(), "Maria da Conceição Antunes");
    emp.MoveNext();
    EXPECT_EQ(emp.Value(0).toInt(), 12);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ConversaoLegado,
                         ::testing::Values(CasoLegado{"legacy-15.mdb", 15}, CasoLegado{"legacy-17.mdb", 17}),
                         [](const auto& info) { return std::to_string(info.param.campos); });

// A Jet file of the current layout keeps every table as it is: identities, numbers, type 7, the file's own
// types, field lists and styles, keywords, projects, links and loans.
TEST(ConversaoJetAtual, TabelasComoEstao) {
    PastaTemporaria pasta;
    const QString caminho = teste::CopiaLegado(pasta, "legacy-24.mdb", "Coleção.KWZ");
    const ExameBanco exame = ExaminaBanco(caminho);
    EXPECT_TRUE(exame.converter);
    EXPECT_EQ(exame.campos, 24);
    EXPECT_EQ(ConverteBd(caminho, teste::PastaPrograma()).antigo, pasta.Caminho("Coleção.ant"));
    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    const auto refs = teste::Referencias(bd);
    ASSERT_EQ(refs.size(), 26u);
    EXPECT_EQ(refs[25]["ID"].toInt(), 29);
    EXPECT_EQ(refs[25]["Tipo"].toInt(), 7);
    EXPECT_EQ(refs[8]["Tipo"].toInt(), 42);
    EXPECT_EQ(refs[0]["Edicao"].toString(), "2");
    EXPECT_EQ(refs[0]["ISBN/ISSN"].toString(), "85-04-00123-4");
    EXPECT_EQ(refs[8]["Extra"].toString(), "Série Relatórios, 12");
    EXPECT_TRUE(refs[6]["Autores"].isNull()) << "copiado como está";
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM Tipos"), 36);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM Tipos WHERE numero = 7"), 0);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM TipoXCampo"), 39);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM CamposComuns"), 9);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM Estilos"), 3);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM Estilos WHERE Estilo = 'ABNT Teste' AND Tipo = 2"), 1);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM Palavras_Chave"), 9);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM PClist"), 5);
    // The file's seven links less the one to reference 11, which the file no longer has: the keys of the
    // template refuse it.
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM ProjXverbet"), 6);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM ProjXverbet WHERE ID_verbet = 11"), 0);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM Emprestimo WHERE IDref = 5 AND IDag = 2"), 1);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM relat2"), 26);
    // A new reference takes an identity after the highest kept one.
    bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo) VALUES (27, 1, 'Nova')");
    EXPECT_EQ(Conta(bd, "SELECT ID FROM Verbetario WHERE Numero = 27"), 30);
}

TEST(ConversaoJetAtual, AgendaComSeusCodigos) {
    PastaTemporaria pasta;
    const QString caminho = teste::CopiaLegado(pasta, "agenda-legacy.age", "agenda.age");
    EXPECT_TRUE(AgendaJet(caminho));
    EXPECT_EQ(ConverteAgenda(caminho, teste::PastaPrograma()).antigo, pasta.Caminho("agenda.ant"));
    EXPECT_FALSE(AgendaJet(caminho));
    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM Agenda"), 5);
    EXPECT_EQ(bd.OpenRecordset("SELECT Nome FROM Agenda WHERE COD = 4", jet::RecordsetType::Snapshot)
                  .Value(0)
                  .toString(),
              "Luís Gonçalves D'Ávila");
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM Categorias"), 5)
        << "as categorias do arquivo, não as do modelo";
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM Obs"), 4);
}

// Only 15, 17 and 24 fields are known: any other count is refused before anything is written.
TEST(ConversaoSqlite, ContagemDeCampos) {
    struct Caso {
        int campos;
        bool aceito;
        bool converter;
    };
    for (const Caso c : {Caso{15, true, true}, Caso{16, false, false}, Caso{17, true, true},
                         Caso{20, false, false}, Caso{24, true, false}}) {
        PastaTemporaria pasta;
        const QString caminho = teste::BancoAntigo(pasta, "b.kwz", c.campos);
        const QByteArray antes = teste::Conteudo(caminho);
        try {
            EXPECT_EQ(ExaminaBanco(caminho).converter, c.converter) << c.campos;
            EXPECT_TRUE(c.aceito) << c.campos;
        } catch (const FormatoInvalido& e) {
            EXPECT_FALSE(c.aceito) << c.campos;
            EXPECT_EQ(e.Campos(), c.campos);
            EXPECT_TRUE(DescricaoDaFalhaDeConversao(caminho, e).contains(QString::number(c.campos)));
        }
        EXPECT_EQ(teste::Conteudo(caminho), antes);
        EXPECT_EQ(teste::Arquivos(pasta), QStringList{"b.kwz"});
    }
}

// SQLite files of the earlier layouts: the same rules, and a loan of a reference that is not in the old
// file keeps its row with no reference rather than pointing at another one.
TEST(ConversaoSqlite, EmprestimoSemReferencia) {
    PastaTemporaria pasta;
    const QString caminho = teste::BancoAntigo(pasta, "b.kwz", 17);
    ConverteBd(caminho, teste::PastaPrograma());
    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    const auto refs = teste::Referencias(bd);
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0]["Tipo"].toInt(), 42);
    EXPECT_EQ(refs[1]["Tipo"].toInt(), 3);
    EXPECT_EQ(teste::PalavrasDe(bd, 2), (QStringList{"primeira 2", "segunda 2"}));
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM ProjXverbet"), 2);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM Emprestimo"), 2);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM Emprestimo WHERE IDref IS NULL AND Nome = 'Bia'"), 1);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM Emprestimo AS E INNER JOIN Verbetario AS V ON E.IDref = V.ID "
                        "WHERE V.Numero = 1 AND E.Nome = 'Ana'"),
              1);
    EXPECT_EQ(Conta(bd, "SELECT Count(*) FROM Estilos WHERE Estilo = 'D''Ávila'"), 0) << "estilos não vêm";
}

// A failure at the k-th reference (a full disk): the old file is byte for byte as it was, no ".ant", no
// temporary file; an older ".ant" would have been kept too.
TEST(ConversaoSqlite, FalhaNoMeioNaoDeixaNada) {
    PastaTemporaria pasta;
    const QString caminho = teste::BancoAntigo(pasta, "b.kwz", 15, 10);
    const QByteArray antes = teste::Conteudo(caminho);
    FalhaNaReferencia(4);
    EXPECT_THROW(ConverteBd(caminho, teste::PastaPrograma()), jet::JetError);
    FalhaNaReferencia(0);
    EXPECT_EQ(teste::Conteudo(caminho), antes);
    EXPECT_EQ(teste::Arquivos(pasta), QStringList{"b.kwz"});
    EXPECT_FALSE(jet::DBEngine::IsOpen(caminho));
    // Afterwards the same file converts whole.
    ConverteBd(caminho, teste::PastaPrograma());
    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    EXPECT_EQ(teste::Referencias(bd).size(), 10u);
}

// A broken template is found before anything is copied: the old file stays as it was.
TEST(ConversaoSqlite, ModeloQuebrado) {
    PastaTemporaria pasta, programa;
    const QString caminho = teste::BancoAntigo(pasta, "b.kwz", 15);
    teste::BancoAntigo(programa, "clean.cln", 17);
    const QByteArray antes = teste::Conteudo(caminho);
    try {
        ConverteBd(caminho, programa.Raiz() + "/");
        ADD_FAILURE() << "converteu com um modelo quebrado";
    } catch (const jet::JetError& e) {
        EXPECT_TRUE(e.Description().contains("clean.cln"));
    }
    EXPECT_EQ(teste::Conteudo(caminho), antes);
    EXPECT_EQ(teste::Arquivos(pasta), QStringList{"b.kwz"});
}

// A Jet 4 text with characters outside the BMP, in both of Jet's forms, arrives whole.
TEST(ConversaoJet, CaracteresForaDoBmp) {
    PastaTemporaria pasta;
    const QString caminho = teste::CriaJet(pasta, teste::JetCriado::ForaDoBmp, "b.kwz");
    ConverteBd(caminho, teste::PastaPrograma());
    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    const auto refs = teste::Referencias(bd);
    ASSERT_EQ(refs.size(), 26u);
    EXPECT_EQ(refs[0]["Autores"].toString(), teste::AutoresForaDoBmp);
    EXPECT_EQ(refs[0]["Editora/Revista/Jornal/Tese"].toString(), teste::EditoraForaDoBmp);
}

// Source rows that cannot all be read (a data page lost) fail the conversion: the old file as it was,
// nothing left beside it.
TEST(ConversaoJet, FonteIlegivelNaoConverte) {
    PastaTemporaria pasta;
    const QString caminho = teste::CriaJet(pasta, teste::JetCriado::PaginaPerdida, "b.kwz");
    const QByteArray antes = teste::Conteudo(caminho);
    try {
        ConverteBd(caminho, teste::PastaPrograma());
        ADD_FAILURE() << "converteu 14 de 26 referências";
    } catch (const jet::JetError& e) {
        EXPECT_TRUE(e.Description().contains("26 registros, mas só 14")) << e.Description().toStdString();
    }
    EXPECT_EQ(teste::Conteudo(caminho), antes);
    EXPECT_EQ(teste::Arquivos(pasta), QStringList{"b.kwz"});
}

// The old file's name never goes missing: at every file operation of the conversion the database is there,
// and the ".ant" holds the old file's bytes.
TEST(ConversaoSqlite, NenhumMomentoSemBanco) {
    PastaTemporaria pasta;
    const QString caminho = teste::BancoAntigo(pasta, "b.kwz", 17);
    const QByteArray antes = teste::Conteudo(caminho);
    teste::BancoAntigo(pasta, "b.ant", 15); // an older ".ant", replaced
    int operacoes = 0, semBanco = 0;
    shell::SetInUsePredicate([&](const QString& p) {
        ++operacoes;
        if (!QFile::exists(caminho)) ++semBanco;
        return jet::DBEngine::IsOpen(p);
    });
    const Conversao feita = ConverteBd(caminho, teste::PastaPrograma());
    shell::SetInUsePredicate([](const QString& p) { return jet::DBEngine::IsOpen(p); });
    EXPECT_GT(operacoes, 0);
    EXPECT_EQ(semBanco, 0);
    EXPECT_EQ(teste::Conteudo(feita.antigo), antes);
    EXPECT_EQ(teste::Arquivos(pasta), (QStringList{"b.ant", "b.kwz"}));
}

// What interrupted conversions left (their temporary files, second names and journals, a 0-byte one of a
// failed template copy) goes at the next conversion; files of other names stay.
TEST(ConversaoSqlite, SobrasRemovidas) {
    PastaTemporaria pasta;
    const QString caminho = teste::BancoAntigo(pasta, "b.kwz", 15);
    const QStringList sobras = {"b.convertendo-Ab12Cd", "b.convertendo-Ab12Cd-journal",
                                "b.convertendo-Zz99Yy", "b.convertendo-Zz99Yy.vinculo"};
    const QStringList alheios = {"b.convertendo-Ab12Cd.txt", "c.convertendo-Ab12Cd", "b.convertendo"};
    for (const QString& nome : sobras + alheios) {
        QFile f(pasta.Caminho(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        if (nome != "b.convertendo-Zz99Yy") f.write("x");
    }
    ConverteBd(caminho, teste::PastaPrograma());
    QStringList esperados = alheios + QStringList{"b.ant", "b.kwz"};
    esperados.sort();
    EXPECT_EQ(teste::Arquivos(pasta), esperados);
}

// A template copy that fails on a full disk leaves nothing, and the message says the disk is full, not
// naming the temporary file.
TEST(ConversaoSqlite, DiscoCheio) {
    PastaTemporaria pasta;
    const QString caminho = teste::BancoAntigo(pasta, "b.kwz", 15);
    shell::FailNextFileOps(shell::FileOp::Copy, 1, shell::fileerr::DiskFull);
    try {
        ConverteBd(caminho, teste::PastaPrograma());
        ADD_FAILURE() << "converteu com o disco cheio";
    } catch (const std::exception& e) {
        const QString texto = DescricaoDaFalhaDeConversao(caminho, e);
        EXPECT_TRUE(texto.contains("disco está cheio")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("convertendo")) << texto.toStdString();
    }
    shell::ResetFileFailures();
    EXPECT_EQ(teste::Arquivos(pasta), QStringList{"b.kwz"});
}

// A user's own table, which the template lacks, is named: it stays in the ".ant" only.
TEST(ConversaoSqlite, TabelaDoUsuarioNomeada) {
    PastaTemporaria pasta;
    const QString caminho = teste::BancoAntigo(pasta, "b.kwz", 17);
    {
        jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
        bd.Execute("CREATE TABLE [Minhas Notas] (Texto VARCHAR(50))");
    }
    EXPECT_EQ(ConverteBd(caminho, teste::PastaPrograma()).tabelasDeixadas, QStringList{"Minhas Notas"});
}

// A conversion cancelled in its progress window: the old file as it was, nothing left beside it.
TEST(ConversaoSqlite, Cancelada) {
    PastaTemporaria pasta;
    const QString caminho = teste::BancoAntigo(pasta, "b.kwz", 17, 5);
    const QByteArray antes = teste::Conteudo(caminho);
    qint64 total = 0;
    EXPECT_THROW(ConverteBd(caminho, teste::PastaPrograma(),
                            [&](qint64 feitos, qint64 n) {
                                total = n;
                                return feitos < 2;
                            }),
                 Cancelado);
    EXPECT_EQ(total, 5);
    EXPECT_EQ(teste::Conteudo(caminho), antes);
    EXPECT_EQ(teste::Arquivos(pasta), QStringList{"b.kwz"});
}

} // namespace
