// Closing the database: the backup and the compaction, and the database switches of the "Arquivo" menu.

#include "support/ambiente.h"

#include "common/Global.h"
#include "core/BancoDeDados.h"
#include "core/FrmMenu.h"
#include "platform/jet/jet.h"
#include "platform/shell/Files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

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

// While the close compacts, a window says so under the busy pointer; it is gone when the close is done.
TEST_F(FechamentoTeste, CompactacaoMostraSuaJanela) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaEm();
    AcrescentaReferencia();
    const auto aviso = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            for (QLabel* l : w->findChildren<QLabel*>())
                if (w->isVisible() && l->text() == Compactando) return true;
        return false;
    };
    bool visto = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] { visto = visto || aviso(); });
    vigia.start(0);
    menu.FechaBd(G().CaminhoBd);
    vigia.stop();
    EXPECT_TRUE(visto);
    EXPECT_GE(ui->MaxBusyDepth(), 1);
    EXPECT_FALSE(aviso());
    EXPECT_TRUE(shell::FileExists(backup()));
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

// A failure at any step of the close: the database stays whole under its own name, a complete backup
// exists (the previous one, or the new one once it took the name), and nothing the close made is left.
struct FalhaNoFechamento {
    const char* passo;
    std::optional<shell::FileOp> operacao; // none: the compacted copy cannot be written where it must go
    int antes;                             // calls of the operation that succeed first
    int referenciasNoBackup;
};

void PrintTo(const FalhaNoFechamento& f, std::ostream* os) {
    *os << f.passo;
}

class FalhaEmCadaPasso : public FechamentoTeste, public ::testing::WithParamInterface<FalhaNoFechamento> {};

TEST_P(FalhaEmCadaPasso, BancoIntactoEBackupCompleto) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaEm();
    jet::DBEngine::CompactDatabase(caminho, backup()); // the previous session's backup: one reference
    AcrescentaReferencia();
    const FalhaNoFechamento& f = GetParam();
    if (f.operacao)
        shell::FailNextFileOps(*f.operacao, 1, shell::fileerr::PermissionDenied, f.antes);
    else
        ASSERT_TRUE(QDir().mkdir(pasta.Caminho("ACERVO.compactando")));
    ui->ExpectMsgBox("continua intacto", shell::vbOK);
    menu.FechaBd(G().CaminhoBd);
    EXPECT_EQ(contaReferencias(caminho), 2);
    ASSERT_TRUE(shell::FileExists(backup()));
    EXPECT_EQ(contaReferencias(backup()), f.referenciasNoBackup);
    EXPECT_EQ(QDir(pasta.Raiz()).entryList({"*compactando*"}, QDir::Files | QDir::Hidden), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Passos, FalhaEmCadaPasso,
                         ::testing::Values(FalhaNoFechamento{"Compactacao", std::nullopt, 0, 1},
                                           FalhaNoFechamento{"SegundoNome", shell::FileOp::Link, 0, 1},
                                           FalhaNoFechamento{"BackupNovo", shell::FileOp::Replace, 0, 1},
                                           FalhaNoFechamento{"Compactado", shell::FileOp::Replace, 1, 2}),
                         [](const auto& info) { return std::string(info.param.passo); });

// Something of the program still holds the file: refused before any step, the old backup kept.
TEST_F(FechamentoTeste, ArquivoAindaAbertoGuardaOBackup) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaEm();
    jet::DBEngine::CompactDatabase(caminho, backup());
    AcrescentaReferencia();
    jet::Database outraJanela = jet::DBEngine::OpenDatabase(caminho);
    ui->ExpectMsgBox("Arquivo em uso", shell::vbOK);
    menu.FechaBd(G().CaminhoBd);
    EXPECT_EQ(contaReferencias(backup()), 1);
    outraJanela.Close();
    EXPECT_EQ(contaReferencias(caminho), 2);
}

// The compacted file takes the database's place with its permissions.
TEST_F(FechamentoTeste, CompactadoGuardaAsPermissoes) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaEm();
    namespace fs = std::filesystem;
    const auto modo = [](const QString& p) { return fs::status(p.toStdString()).permissions(); };
    const fs::perms leitura = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    AcrescentaReferencia();
    fs::permissions(caminho.toStdString(), leitura);
    menu.FechaBd(G().CaminhoBd);
    EXPECT_EQ(modo(caminho), leitura);
    EXPECT_EQ(modo(backup()), leitura);
}

// A folder that takes no new file: one message that says so; the database and the old backup as they were.
TEST_F(FechamentoTeste, PastaSomenteLeitura) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaEm();
    jet::DBEngine::CompactDatabase(caminho, backup());
    AcrescentaReferencia();
    shell::FailNextFileOps(shell::FileOp::Create, 1);
    ui->ExpectMsgBox("não permite gravar. Ele continua intacto, com o mesmo nome.", shell::vbOK);
    menu.FechaBd(G().CaminhoBd);
    ASSERT_EQ(ui->Prompts().size(), 1u) << "uma só mensagem";
    EXPECT_FALSE(ui->Prompts()[0].prompt.contains("danificado"));
    EXPECT_EQ(contaReferencias(caminho), 2);
    EXPECT_EQ(contaReferencias(backup()), 1);
}

// What a close killed half-way left beside the database goes at the next open and at the next close;
// files that only look alike stay.
TEST_F(FechamentoTeste, SobrasDaCompactacaoSaoRemovidas) {
    const QStringList sobras = {"ACERVO.compactando", "ACERVO.compactando-journal",
                                "ACERVO.compactando.Ab12Cd", "ACERVO.compactando.Ab12Cd-journal",
                                "ACERVO.compactando.vinculo"};
    const QStringList alheios = {"ACERVO.compactando.kwz", "ACERVO.compactando.notas.txt",
                                 "OUTRO.compactando"};
    const auto cria = [this](const QStringList& nomes) {
        for (const QString& nome : nomes) {
            QFile f(pasta.Caminho(nome));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    };
    teste::UiRoteirizada ui;
    caminho = BancoComReferencias("ACERVO.KWZ", {{"A", "B", "1"}});
    cria(sobras + alheios);
    GuardaUltimoBanco(caminho);
    FrmMenu& menu = Inicia();
    ASSERT_TRUE(menu.Iniciado());
    const auto presentes = [this] {
        QStringList nomes = QDir(pasta.Raiz()).entryList({"*compactando*"}, QDir::Files | QDir::Hidden);
        nomes.sort();
        return nomes;
    };
    QStringList esperados = alheios;
    esperados.sort();
    EXPECT_EQ(presentes(), esperados) << "ao abrir";
    cria(sobras);
    menu.FechaBd(G().CaminhoBd);
    EXPECT_EQ(presentes(), esperados) << "ao fechar sem mudança";
}

// A database that went missing (an earlier build killed between its two renames at close) with its
// backup and compacted copy beside it: the start-up offers a copy back instead of an empty database.
class RecuperacaoTeste : public FechamentoTeste {
protected:
    void SomeComCopias(bool comBackup) {
        caminho = BancoComReferencias("ACERVO.kwz", {{"A", "B", "1"}, {"C", "D", "2"}});
        if (comBackup) jet::DBEngine::CompactDatabase(caminho, backup());
        jet::DBEngine::CompactDatabase(caminho, pasta.Caminho("ACERVO.compactando"));
        ASSERT_TRUE(QFile::remove(caminho));
        GuardaUltimoBanco(caminho);
    }
};

TEST_F(RecuperacaoTeste, BackupOferecidoNoInicio) {
    teste::UiRoteirizada ui;
    SomeComCopias(true);
    ui->ExpectMsgBox("ACERVO.bak", shell::vbYes);
    ASSERT_TRUE(Inicia().Iniciado());
    EXPECT_EQ(G().CaminhoBd, caminho);
    EXPECT_EQ(G().MaiorNumero, 2);
    EXPECT_EQ(contaReferencias(backup()), 2) << "o backup continua backup";
    EXPECT_FALSE(shell::FileExists(pasta.Caminho("ACERVO.compactando")));
}

TEST_F(RecuperacaoTeste, SemBackupACopiaCompactada) {
    teste::UiRoteirizada ui;
    SomeComCopias(false);
    ui->ExpectMsgBox("ACERVO.compactando", shell::vbYes);
    ASSERT_TRUE(Inicia().Iniciado());
    EXPECT_EQ(contaReferencias(caminho), 2);
}

// Declined: the chooser, as for any missing database; the copies stay where they are.
TEST_F(RecuperacaoTeste, RecusadaLevaAoSeletor) {
    teste::UiRoteirizada ui;
    SomeComCopias(true);
    ui->ExpectMsgBox("não foi encontrado", shell::vbNo).ExpectOpenFile("", "Abrir");
    EXPECT_FALSE(Inicia().Iniciado());
    EXPECT_EQ(contaReferencias(backup()), 2);
    EXPECT_FALSE(shell::FileExists(caminho));
}

// A missing name typed in the chooser, with a backup beside it: offered before creating an empty one.
TEST_F(RecuperacaoTeste, NomeEscolhidoComBackupAoLado) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaEm("primeiro.kwz");
    const QString primeiro = caminho;
    SomeComCopias(true);
    GuardaUltimoBanco(primeiro);
    ui->ExpectOpenFile(caminho, "Abrir").ExpectMsgBox("Deseja recuperá-la", shell::vbYes);
    menu.MnuBD_Click();
    EXPECT_EQ(G().CaminhoBd, caminho);
    EXPECT_EQ(G().MaiorNumero, 2);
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
