// The main window on older and Jet databases: a Jet ".kwz" from the settings converted at start-up, a
// damaged one refused with the chooser offered, and the two import commands driven as a user would.

#include "legado.h"
#include "support/ambiente.h"

#include "common/Global.h"
#include "core/CopiaRegistros.h"
#include "core/FrmMenu.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/SpinBox.h"
#include "platform/jet/source.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>

#include <csignal>
#include <unistd.h>

namespace {

using teste::AmbientePrograma;

class JanelaLegado : public AmbientePrograma {};

TEST_F(JanelaLegado, JetDasConfiguracoesEConvertidoNaPartida) {
    const QString caminho = teste::CopiaLegado(pasta, "legacy-24.mdb", "minha coleção.kwz");
    const QByteArray original = teste::Conteudo(caminho);
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    ui->ExpectMsgBox("Seu Banco de dados está no formato da versão anterior.", shell::vbOK)
        .ExpectMsgBox("Seu Banco de Dados antigo foi guardado com o nome " +
                          pasta.Caminho("minha coleção.ant"),
                      shell::vbOK);
    FrmMenu& menu = Inicia();
    ASSERT_TRUE(menu.Iniciado());
    EXPECT_EQ(ui->Pending(), 0);
    EXPECT_EQ(ui->BusyDepth(), 0) << "a ampulheta volta ao normal";
    EXPECT_GT(ui->MaxBusyDepth(), 0);
    EXPECT_EQ(G().CaminhoBd, caminho);
    EXPECT_EQ(UltimoBanco(), caminho);
    EXPECT_EQ(menu.windowTitle(), "Quirelda - minha coleção");
    EXPECT_EQ(jet::SourceFormatOf(caminho), jet::SourceFormat::SQLite);
    EXPECT_EQ(teste::Conteudo(pasta.Caminho("minha coleção.ant")), original);
    EXPECT_EQ(G().MaiorNumero, 26);
    EXPECT_EQ(G().ProjMax, 3);
    EXPECT_TRUE(G().Modificado);
    EXPECT_GT(menu.CmbAutores->ListCount(), 0);
}

TEST_F(JanelaLegado, AgendaJetAoLadoTambemEConvertida) {
    const QString caminho = BancoComReferencias("b.kwz", {{"A", "X", "2000"}});
    teste::CopiaLegado(pasta, "agenda-legacy.age", "agenda.age");
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    ui->ExpectMsgBox(pasta.Caminho("agenda.ant"), shell::vbOK);
    ASSERT_TRUE(Inicia().Iniciado());
    EXPECT_EQ(G().CaminhoAgenda, pasta.Caminho("agenda.age"));
    ASSERT_TRUE(G().BdAgenda.IsOpen());
    EXPECT_EQ(G().BdAgenda.OpenRecordset("SELECT Count(*) FROM Agenda", jet::RecordsetType::Snapshot)
                  .Value(0)
                  .toInt(),
              5);
}

// A damaged Jet file named in the settings: a message naming it, the chooser offered once (no loop), the
// file, the setting and the folder as they were.
TEST_F(JanelaLegado, JetDanificadoOfereceOEscolhedor) {
    const QString caminho = teste::CopiaLegado(pasta, "truncated-24.kwz", "quebrado.kwz");
    const QByteArray original = teste::Conteudo(caminho);
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    ui->ExpectMsgBox(caminho, shell::vbOK).ExpectOpenFile("", "Abrir");
    EXPECT_FALSE(Inicia().Iniciado());
    EXPECT_EQ(ui->Pending(), 0);
    EXPECT_EQ(ui->BusyDepth(), 0);
    EXPECT_EQ(UltimoBanco(), caminho);
    EXPECT_EQ(teste::Conteudo(caminho), original);
    EXPECT_EQ(teste::Arquivos(pasta), QStringList{"quebrado.kwz"});
}

// A failure half-way through the conversion at start-up leaves everything as it was and offers the chooser.
TEST_F(JanelaLegado, FalhaNaConversaoNaoDeixaTemporario) {
    const QString caminho = teste::CopiaLegado(pasta, "legacy-17.mdb", "velho.kwz");
    const QByteArray original = teste::Conteudo(caminho);
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    ui->ExpectMsgBox("formato da versão anterior", shell::vbOK)
        .ExpectMsgBox("não foi alterado", shell::vbOK)
        .ExpectOpenFile("", "Abrir");
    FalhaNaReferencia(7);
    EXPECT_FALSE(Inicia().Iniciado());
    FalhaNaReferencia(0);
    EXPECT_EQ(ui->BusyDepth(), 0);
    EXPECT_EQ(UltimoBanco(), caminho);
    EXPECT_EQ(teste::Conteudo(caminho), original);
    EXPECT_EQ(teste::Arquivos(pasta), QStringList{"velho.kwz"});
}

TEST_F(JanelaLegado, ImportarReferenciasDeOutroBanco) {
    const QString caminho = BancoComReferencias("atual.kwz", {{"A", "X", "2000"}, {"B", "Y", "2001"}});
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    FrmMenu& menu = Inicia();
    ASSERT_TRUE(menu.Iniciado());
    EXPECT_TRUE(menu.MnuImp[0]->isEnabled());
    EXPECT_TRUE(menu.MnuImpEst->isEnabled());
    EXPECT_TRUE(menu.MnuImp[0]->toolTip().isEmpty() || !menu.MnuImp[0]->toolTip().contains("ainda não"));
    const QString fonte = teste::CopiaLegado(pasta, "legacy-17.mdb", "FONTE.KWZ");
    ui->ExpectOpenFile(fonte, "Importar Referências de:")
        .ExpectMsgBox("Referências importadas com sucesso!", shell::vbOK);
    menu.MnuImp[0]->trigger();
    EXPECT_EQ(ui->Pending(), 0);
    EXPECT_TRUE(G().Modificado);
    EXPECT_EQ(G().MaiorNumero, 27) << "o maior número é recalculado";
    EXPECT_EQ(menu.SpinIDKwz->Max(), 27);
    EXPECT_EQ(menu.CmbTipo->ListCount() > 0, true);

    // The open database reached through a symbolic link is refused, by identity.
    ASSERT_TRUE(QFile::link(caminho, pasta.Caminho("ligacao.kwz")));
    ui->ExpectOpenFile(pasta.Caminho("ligacao.kwz"))
        .ExpectMsgBox("Este é o banco de dados com o qual", shell::vbOK);
    menu.MnuImp[0]->trigger();
    EXPECT_EQ(G().MaiorNumero, 27);

    // A file of unknown layout: the message, nothing written.
    const QString ruim = teste::BancoAntigo(pasta, "ruim.kwz", 20);
    ui->ExpectOpenFile(ruim).ExpectMsgBox("Banco de dados em formato inválido.", shell::vbOK);
    menu.MnuImp[0]->trigger();
    EXPECT_EQ(G().MaiorNumero, 27);
    EXPECT_EQ(ui->Pending(), 0);
}

TEST_F(JanelaLegado, ImportarEstilo) {
    const QString caminho = BancoComReferencias("atual.kwz", {});
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    FrmMenu& menu = Inicia();
    ASSERT_TRUE(menu.Iniciado());
    G().Modificado = false;
    ui->ExpectMsgBox("Somente são importados os estilos", shell::vbOK)
        .ExpectOpenFile(teste::CopiaLegado(pasta, "legacy-15.mdb", "v.kwz"), "Abrir Estilo de:")
        .ExpectMsgBox("Banco de dados em formato inválido.", shell::vbOK);
    menu.MnuImpEst->trigger();
    ui->ExpectMsgBox("Somente são importados os estilos", shell::vbOK)
        .ExpectOpenFile(teste::CopiaLegado(pasta, "legacy-24.mdb", "n.kwz"))
        .ExpectMsgBox("Estilos importados com sucesso!", shell::vbOK);
    menu.MnuImpEst->trigger();
    EXPECT_EQ(ui->Pending(), 0);
    QStringList estilos;
    for (int i = 0; i < menu.CmbEstilos1->ListCount(); ++i)
        estilos << menu.CmbEstilos1->List(i);
    EXPECT_TRUE(estilos.contains("ABNT Teste"));
    EXPECT_EQ(menu.CmbEstilos->List(menu.CmbEstilos->ListCount() - 1), "Normalização Personalizada");
    EXPECT_FALSE(G().Modificado) << "estilos não marcam o banco como modificado";
}

// A settings file naming a file on which libmdb loops: the damaged-file message within the time limit,
// then the chooser, and the program goes on with the database chosen there.
TEST_F(JanelaLegado, CatalogoSemFimNaoTravaAPartida) {
    const QString caminho = teste::CriaJet(pasta, teste::JetCriado::CatalogoSemFim, "travado.kwz");
    const QString bom = BancoComReferencias("bom.kwz", {{"A", "X", "2000"}});
    GuardaUltimoBanco(caminho);
    jet::SetJetReaderTimeLimit(1500);
    teste::UiRoteirizada ui;
    ui->ExpectMsgBox("não avançou", shell::vbOK).ExpectOpenFile(bom, "Abrir");
    const bool iniciado = Inicia().Iniciado();
    jet::SetJetReaderTimeLimit(10000);
    EXPECT_TRUE(iniciado);
    EXPECT_EQ(ui->Pending(), 0);
    EXPECT_TRUE(ui->Prompts().front().prompt.contains(caminho));
    EXPECT_EQ(G().CaminhoBd, bom);
}

// The conversion at start-up shows its progress; cancelled there, the file stays as it was and the
// chooser is offered.
TEST_F(JanelaLegado, ConversaoMostraAndamentoECancela) {
    const QString caminho = teste::CopiaLegado(pasta, "legacy-24.mdb", "c.kwz");
    const QByteArray original = teste::Conteudo(caminho);
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    ui->CancelProgressAt(10);
    ui->ExpectMsgBox("formato da versão anterior", shell::vbOK)
        .ExpectMsgBox("A conversão foi cancelada", shell::vbOK)
        .ExpectOpenFile("", "Abrir");
    EXPECT_FALSE(Inicia().Iniciado());
    EXPECT_EQ(ui->ProgressLabels(), std::vector<QString>{"Convertendo o banco de dados..."});
    EXPECT_EQ(teste::Conteudo(caminho), original);
    EXPECT_EQ(teste::Arquivos(pasta), QStringList{"c.kwz"});
}

// The final message names a table of the user's that the template lacks, and where it stays.
TEST_F(JanelaLegado, TabelaDoUsuarioNaMensagem) {
    const QString caminho = teste::BancoAntigo(pasta, "t.kwz", 15);
    {
        jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
        bd.Execute("CREATE TABLE Revisoes (Texto VARCHAR(50))");
    }
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    ui->ExpectMsgBox("formato da versão anterior", shell::vbOK)
        .ExpectMsgBox(
            "A tabela 'Revisoes' do banco antigo não existe no formato atual e não foi copiada: ela "
            "continua em " +
                pasta.Caminho("t.ant"),
            shell::vbOK);
    EXPECT_TRUE(Inicia().Iniciado());
    EXPECT_EQ(ui->Pending(), 0);
}

// An import from a Jet file damaged after its 14th reference: the message says that 14 came in, and the
// window shows them; the import's progress is shown.
TEST_F(JanelaLegado, ImportacaoDanificadaDizQuantasVieram) {
    const QString caminho = BancoComReferencias("atual.kwz", {{"A", "X", "2000"}});
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    FrmMenu& menu = Inicia();
    ASSERT_TRUE(menu.Iniciado());
    const QString fonte = teste::CriaJet(pasta, teste::JetCriado::PaginaPerdida, "fonte.kwz");
    ui->ExpectOpenFile(fonte, "Importar Referências de:")
        .ExpectMsgBox("14 referências foram importadas e continuam no banco de dados.", shell::vbOK);
    menu.MnuImp[0]->trigger();
    EXPECT_EQ(ui->Pending(), 0);
    EXPECT_TRUE(ui->Prompts().back().prompt.contains(fonte));
    EXPECT_EQ(ui->ProgressLabels(), std::vector<QString>{"Importando referências..."});
    EXPECT_EQ(G().MaiorNumero, 15);
}

// A database missing with only the old file a conversion kept beside it (an earlier build killed between
// its two renames): offered back, and converted again.
TEST_F(JanelaLegado, AntOferecidoQuandoOBancoSumiu) {
    const QString caminho = pasta.Caminho("sumido.kwz");
    teste::CopiaLegado(pasta, "legacy-17.mdb", "sumido.ant");
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    ui->ExpectMsgBox("sumido.ant", shell::vbYes)
        .ExpectMsgBox("formato da versão anterior", shell::vbOK)
        .ExpectMsgBox("foi guardado", shell::vbOK);
    ASSERT_TRUE(Inicia().Iniciado());
    EXPECT_EQ(G().CaminhoBd, caminho);
    EXPECT_EQ(G().MaiorNumero, 25);
}

// A whole converted copy beside the missing database is newer than its ".ant": offered first, and the
// leftover goes once the database is open.
TEST_F(JanelaLegado, CopiaConvertidaOferecidaPrimeiro) {
    const QString caminho = pasta.Caminho("sumido.kwz");
    teste::CopiaLegado(pasta, "legacy-17.mdb", "sumido.ant");
    const QString convertida =
        BancoComReferencias("sumido.convertendo-Ab12Cd", {{"A", "X", "1"}, {"B", "Y", "2"}});
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    ui->ExpectMsgBox(convertida, shell::vbYes);
    ASSERT_TRUE(Inicia().Iniciado());
    EXPECT_EQ(G().MaiorNumero, 2);
    EXPECT_EQ(teste::Arquivos(pasta), (QStringList{"sumido.ant", "sumido.kwz"}));
}

} // namespace
