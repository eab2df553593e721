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

} // namespace
