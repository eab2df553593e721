// Where the program keeps things on this system: a settings store that cannot be written, and a database
// in a folder whose name holds a colon.

#include "support/ambiente.h"

#include "common/Global.h"
#include "core/BancoDeDados.h"
#include "core/FrmMenu.h"
#include "platform/shell/Files.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

using teste::AmbientePrograma;

class ConfiguracaoTeste : public AmbientePrograma {};

// A store that refuses every write (its folder cannot be made: a file stands in its place; a read-only
// file does the same for a user without root's rights).
class ConfiguracaoRecusada {
public:
    explicit ConfiguracaoRecusada(const teste::PastaTemporaria& pasta) {
        QFile bloqueio(pasta.Caminho("TOVERLIM"));
        EXPECT_TRUE(bloqueio.open(QIODevice::WriteOnly));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.Raiz());
    }
    ~ConfiguracaoRecusada() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           qEnvironmentVariable("XDG_CONFIG_HOME"));
    }
};

TEST_F(ConfiguracaoTeste, ConfiguracaoQueNaoSeGravaNaoImpedeAbrir) {
    const QString primeiro = BancoComReferencias("primeiro.kwz", {{"A", "X", "2000"}});
    const QString segundo = BancoComReferencias("segundo.kwz", {{"B", "Y", "2001"}, {"C", "Z", "2002"}});
    teste::PastaTemporaria config;
    ConfiguracaoRecusada recusada(config);
    teste::UiRoteirizada ui;
    // Nothing stored: the chooser; the database chosen opens, with one word on the setting.
    ui->ExpectOpenFile(primeiro, "Abrir").ExpectMsgBox("a configuração não pode ser gravada", shell::vbOK);
    FrmMenu& menu = Inicia();
    ASSERT_TRUE(menu.Iniciado()) << "o programa segue com o banco escolhido";
    EXPECT_EQ(G().CaminhoBd, primeiro);
    EXPECT_EQ(ui->Pending(), 0) << "o seletor não volta";
    EXPECT_EQ(ui->Prompts().back().buttons, shell::vbOKOnly | shell::vbExclamation);

    // Another database from the menu opens too.
    ui->ExpectOpenFile(segundo, "Abrir").ExpectMsgBox("a configuração não pode ser gravada", shell::vbOK);
    menu.MnuBD_Click();
    EXPECT_EQ(G().CaminhoBd, segundo);
    EXPECT_EQ(G().MaiorNumero, 2);
}

// A colon in a folder's name is part of the name: the contacts database beside the database is found,
// and the close makes its backup beside it.
TEST_F(ConfiguracaoTeste, PastaComDoisPontosNoNome) {
    const QString pastaDoBanco = pasta.Caminho("Tese: versão 2");
    ASSERT_TRUE(QDir().mkpath(pastaDoBanco));
    const QString caminho = pastaDoBanco + "/acervo.kwz";
    ASSERT_TRUE(QFile::copy(teste::PastaPrograma() + "clean.cln", caminho));
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::copy(teste::PastaPrograma() + "agenda.modelo", pastaDoBanco + "/agenda.age"));
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    FrmMenu& menu = Inicia();
    ASSERT_TRUE(menu.Iniciado());
    EXPECT_EQ(G().CaminhoAgenda, pastaDoBanco + "/agenda.age");
    EXPECT_EQ(menu.windowTitle(), "Quirelda - acervo");

    G().BdPrincipal.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo) VALUES (1, 1, 'Um')");
    G().Modificado = true;
    menu.FechaBd(G().CaminhoBd);
    EXPECT_TRUE(shell::FileExists(pastaDoBanco + "/acervo.bak")) << "a cópia de segurança ao lado do banco";
    EXPECT_TRUE(shell::FileExists(caminho));
}

} // namespace
