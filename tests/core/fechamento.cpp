// Closing the database: the backup and the compaction, and the database switches of the "Arquivo" menu.

#include "support/ambiente.h"

#include "common/Global.h"
#include "core/BancoDeDados.h"
#include "core/FrmMenu.h"
#include "platform/jet/jet.h"
#include "platform/shell/Files.h"

#include <QDir>
#include <QFile>

namespace {

int contaReferencias(const QString& caminho) {
    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    jet::Recordset rs =
        bd.OpenRecordset("SELECT Count(*) AS n FROM Verbetario", jet::RecordsetType::Snapshot);
    return rs.Value("n").toInt();
}

class FechamentoTeste : public teste::AmbientePrograma {
protected:
    // Starts on a database with one reference; the name is in capitals, as files copied from other systems
    // are.
    FrmMenu& IniciaEm(const QString& nome = "ACERVO.KWZ") {
        caminho = BancoComReferencias(nome, {{"Grande Sertão: Veredas", "ROSA, João Guimarães", "1956"}});
        GuardaUltimoBanco(caminho);
        FrmMenu& menu = Inicia();
        EXPECT_TRUE(menu.Iniciado());
        return menu;
    }
    void AcrescentaReferencia() {
        G().BdPrincipal.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo) VALUES (2, 1, 'Sagarana')");
        G().Modificado = true;
    }
    QString backup() const { return pasta.Caminho("ACERVO.bak"); }
    QString caminho;
};

TEST_F(FechamentoTeste, SemMudancaNaoFazBackup) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaEm();
    menu.FechaBd(G().CaminhoBd);
    EXPECT_FALSE(shell::FileExists(backup()));
    EXPECT_EQ(contaReferencias(caminho), 1);
}

TEST_F(FechamentoTeste, MudancaDeixaBackupECompacta) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaEm();
    {
        QFile antigo(backup());
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("backup de outra sessão");
    }
    AcrescentaReferencia();
    menu.FechaBd(G().CaminhoBd);
    ASSERT_TRUE(shell::FileExists(backup()));
    EXPECT_EQ(contaReferencias(backup()), 2) << "o backup guarda os dados da sessão";
    EXPECT_EQ(contaReferencias(caminho), 2);
    EXPECT_FALSE(shell::FileExists(pasta.Caminho("ACERVO.compactando")));
}

TEST_F(FechamentoTeste, CompactacaoQueFalhaDeixaOBancoIntacto) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaEm();
    AcrescentaReferencia();
    // The compacted copy cannot be written where it must go.
    ASSERT_TRUE(QDir().mkdir(pasta.Caminho("ACERVO.compactando")));
    ui->ExpectMsgBox("continua intacto", shell::vbOK);
    menu.FechaBd(G().CaminhoBd);
    EXPECT_EQ(contaReferencias(caminho), 2);
    EXPECT_FALSE(shell::FileExists(backup()));
}

TEST_F(FechamentoTeste, RenomeacaoQueFalhaDeixaOBancoIntacto) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaEm();
    AcrescentaReferencia();
    shell::FailNextFileOps(shell::FileOp::Rename, 1);
    ui->ExpectMsgBox("continua intacto", shell::vbOK);
    menu.FechaBd(G().CaminhoBd);
    EXPECT_EQ(contaReferencias(caminho), 2);
    EXPECT_FALSE(shell::FileExists(backup()));
    EXPECT_FALSE(shell::FileExists(pasta.Caminho("ACERVO.compactando")));
}

TEST_F(FechamentoTeste, CriarNovoSobreOProprioArquivoRecomecaDoModelo) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaEm("atual.kwz");
    ui->ExpectOpenFile(caminho, "Novo").ExpectMsgBox("Banco de dados já existente", shell::vbYes);
    menu.MnuNovo_Click();
    EXPECT_EQ(G().CaminhoBd, caminho);
    EXPECT_TRUE(G().BdPrincipal.IsOpen());
    EXPECT_EQ(contaReferencias(caminho), 0);
}

TEST_F(FechamentoTeste, CriarNovoRecusadoReabreOMesmo) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaEm("atual.kwz");
    ui->ExpectOpenFile(caminho, "Novo").ExpectMsgBox("Banco de dados já existente", shell::vbNo);
    menu.MnuNovo_Click();
    EXPECT_TRUE(G().BdPrincipal.IsOpen());
    EXPECT_EQ(contaReferencias(caminho), 1);
}

// While something else of the program holds the file open it is in use: the deletion is refused.
TEST_F(FechamentoTeste, CriarNovoSobreArquivoEmUsoERecusado) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaEm("atual.kwz");
    jet::Database outraJanela = jet::DBEngine::OpenDatabase(caminho);
    ui->ExpectOpenFile(caminho, "Novo")
        .ExpectMsgBox("Banco de dados já existente", shell::vbYes)
        .ExpectMsgBox("uso", shell::vbOK);
    menu.MnuNovo_Click();
    EXPECT_TRUE(G().BdPrincipal.IsOpen());
    EXPECT_EQ(contaReferencias(caminho), 1);
}

TEST_F(FechamentoTeste, AbrirOutroBancoTrocaTudo) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaEm("primeiro.kwz");
    const QString outro =
        BancoComReferencias("segundo.kwz", {{"A", "B", "1"}, {"C", "D", "2"}, {"E", "F", "3"}});
    ui->ExpectOpenFile(outro, "Abrir");
    menu.MnuBD_Click();
    EXPECT_EQ(G().CaminhoBd, outro);
    EXPECT_EQ(UltimoBanco(), outro);
    EXPECT_EQ(menu.windowTitle(), "Quirelda - segundo");
    EXPECT_EQ(G().MaiorNumero, 3);
}

} // namespace
