// The main window's database commands: the chooser, opening, creating and closing.

#include "core/FrmMenu.h"

#include "common/Arquivos.h"
#include "common/Caminho.h"
#include "common/Global.h"
#include "common/Janelas.h"
#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "core/BancoDeDados.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/WorkingWindow.h"
#include "platform/shell/Files.h"
#include "platform/shell/Ui.h"
#include "search/PedidoResultado.h"

bool FrmMenu::AbreBd(const QString& caminho) {
    EstadoGlobal& g = G();
    // A database that needs converting and fails to convert stops the open before anything else
    // changes.
    if (!ConverteSePreciso(caminho)) return false;
    BancoAberto novo;
    try {
        // The database opens into a local value first, so a failure here leaves the open database
        // and all global state as they were.
        novo = AbreBanco(caminho, g.PastaPrograma);
    } catch (const std::exception& e) {
        MostraErro(e);
        return false;
    }
    // A settings store that cannot be written (a read-only file, say) costs only the memory of this
    // choice: the database opens all the same.
    QString avisoConfiguracao;
    try {
        GuardaUltimoBancoAberto(caminho);
    } catch (const std::exception& e) {
        avisoConfiguracao = ConfiguracaoNaoGravada + DescricaoDoErro(e);
    }

    // Everything that belongs to the database changes together; the previous one closes as it is released.
    g.BdPrincipal = novo.bd;
    g.CaminhoBd = caminho;
    g.NomeBd = ParteDoCaminho(caminho, 4);
    g.ProjMax = novo.projMax;
    g.BdAgenda = novo.agenda;
    g.CaminhoAgenda = novo.caminhoAgenda;
    g.NovoRegistro = false;
    g.PClistEmDia = false;
    PreenchendoLista = false;
    // Everything in the window is updated before the warnings below are shown.
    setWindowTitle(shell::AppTitle + " - " + g.NomeBd);
    FechaResultado();
    // The range comes from the open just done; a spinner range from the previous database would be
    // wrong.
    AplicaFaixaNumeros(novo.faixa);

    try {
        // A list failure is reported, but the database is open, so the call still returns true.
        PreencheListasDoBanco();
    } catch (const jet::JetError& e) {
        MostraErro(e);
    }
    if (!avisoConfiguracao.isEmpty())
        shell::ui().MsgBox(avisoConfiguracao, shell::vbExclamation, shell::AppTitle);
    if (!novo.erroAgenda.isEmpty())
        shell::ui().MsgBox(novo.erroAgenda, shell::vbExclamation, shell::AppTitle);
    return true;
}

// The lists that show what the open database holds.
void FrmMenu::PreencheListasDoBanco() {
    CmdLimpa_Click();
    PreencheListasRelatorios();
    PreencheEstilos(*CmbEstilos1, false);
}

// The lists of the "Relatórios" tab that show the database's projects and styles.
void FrmMenu::PreencheListasRelatorios() {
    PreencheCombo(*CmbProj, "Projetos", "jTitulo", "ID_projeto");
    CmbProj->AddItem("");
    PreencheEstilos(*CmbEstilos, true);
}

// The chooser shows again, with the last choice filled in, until it gets a .kwz file that either
// does not exist or passes BancoValido. A missing file is accepted so that callers can create it;
// cancelling returns "".
QString FrmMenu::EscolheArquivoBd(const QString& titulo, const QString& pasta) {
    shell::FileDialog dialogo;
    dialogo.title = titulo;
    dialogo.initialDir = pasta;
    dialogo.filter = "Arquivos kwz |*.kwz";
    dialogo.filterIndex = 1;
    dialogo.flags = shell::cdlOFNHideReadOnly;
    shell::Ui& ui = shell::ui();
    for (;;) {
        const QString escolhido = EscolheArquivoParaAbrir(dialogo);
        if (escolhido.isEmpty()) return {};
        dialogo.fileName = escolhido;
        if (ParteDoCaminho(escolhido, 5).compare(".kwz", Qt::CaseInsensitive) != 0) {
            ui.MsgBox("Extensão do Banco de dados deve ser kwz", shell::vbExclamation, shell::AppTitle);
            continue;
        }
        if (!shell::FileExists(escolhido) || BancoValido(escolhido)) return escolhido;
        ui.MsgBox("Este não é um Banco de Dados válido ou está corrompido. \r\nEscolha outro.",
                  shell::vbExclamation, shell::AppTitle);
    }
}

// MnuNovo closes the main database first, so every path that leaves it without a new one comes
// here. A failure is reported and leaves no database open.
void FrmMenu::ReabreBdAtual() {
    EstadoGlobal& g = G();
    try {
        g.BdPrincipal = jet::DBEngine::OpenDatabase(g.CaminhoBd);
    } catch (const jet::JetError& e) {
        MostraErro(e);
    }
}

void FrmMenu::MnuNovo_Click() {
    EstadoGlobal& g = G();
    // The open database is closed before the chooser runs, so the chosen file can be the open one
    // and can still be deleted below.
    g.BdPrincipal.Close();
    const QString caminho = EscolheArquivoBd("Novo");
    if (caminho.isEmpty()) {
        ReabreBdAtual();
        return;
    }
    try {
        if (shell::FileExists(caminho)) {
            if (shell::ui().MsgBox(
                    "Banco de dados já existente. Esta operação irá apagar todos os dados nele "
                    "contidos. Deseja continuar?",
                    shell::vbQuestion | shell::vbYesNo, shell::AppTitle) != shell::vbYes) {
                ReabreBdAtual();
                return;
            }
            // The old file is removed before the template is copied to the same path.
            shell::DeleteFile(caminho);
        }
        // When DescarregaForms returns false, nothing is created and the previous database is
        // reopened.
        if (!DescarregaForms()) {
            ReabreBdAtual();
            return;
        }
        CriaBancoDoModelo(caminho, g.PastaPrograma);
    } catch (const std::exception& e) {
        MostraErro(e);
        ReabreBdAtual();
        return;
    }
    // AbreBd leaves nothing open on failure here, because the previous database was closed at the
    // start.
    if (!AbreBd(caminho)) ReabreBdAtual();
}

void FrmMenu::MnuBD_Click() {
    const QString caminho = EscolheArquivoBd("Abrir");
    if (caminho.isEmpty() || !PedeCriacao(caminho)) return;
    // The feature windows must unload before the switch; when they do not, the current database
    // stays.
    if (DescarregaForms()) AbreBd(caminho);
}

void FrmMenu::FechaBd(const QString& bd) {
    // The feature windows close even when no path was given.
    DescarregaForms();
    if (bd.isEmpty()) return;
    EstadoGlobal& g = G();
    g.BdPrincipal.Close();
    // The handle is released before the file is compacted.
    g.BdPrincipal = {};
    // With unchanged data there is no compaction; only the leftovers of an earlier compaction are
    // removed.
    if (!g.Modificado) {
        RemoveSobrasDaCompactacao(bd);
        return;
    }
    const QString pasta = ParteDoCaminho(bd, -3);
    // Compacting with a backup writes new files in the database's folder, so a folder that cannot
    // be written is reported and the file is left as it is.
    if (!shell::CanCreateIn(pasta)) {
        shell::ui().MsgBox("Não foi possível compactar o banco de dados \"" + bd +
                               "\" nem fazer seu backup: a pasta \"" + pasta +
                               "\" não permite gravar. Ele continua intacto, com o mesmo nome.",
                           shell::vbExclamation, shell::AppTitle);
        return;
    }
    try {
        // The notice lives for this scope: it shows while CompactaComBackup runs and goes when the
        // block ends, even on an exception.
        const forms::WorkingWindow aviso(Compactando);
        CompactaComBackup(bd);
    } catch (const std::exception& e) {
        shell::ui().MsgBox("Não foi possível compactar o banco de dados \"" + bd +
                               "\"; ele continua intacto, com o mesmo nome.\r\n" + DescricaoDoErro(e),
                           shell::vbExclamation, shell::AppTitle);
    }
}

bool FrmMenu::RecuperaBd(const QString& caminho) {
    const QString copia = CopiaParaRecuperar(caminho);
    // An empty result means no copy was found beside the missing file.
    if (copia.isEmpty()) return false;
    if (shell::ui().MsgBox("O banco de dados \"" + caminho +
                               "\" não foi encontrado, mas há ao lado dele uma cópia: \"" + copia +
                               "\".\r\nDeseja recuperá-la com o nome do banco de dados?",
                           shell::vbQuestion | shell::vbYesNo, shell::AppTitle) != shell::vbYes)
        return false;
    try {
        // A copy: the backup stays a backup until the next close replaces it.
        shell::CopyFile(copia, caminho);
    } catch (const std::exception& e) {
        MostraErro(e);
        return false;
    }
    return true;
}
