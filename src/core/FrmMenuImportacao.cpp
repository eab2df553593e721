// The main window's commands on other databases: the conversion when an older or a Jet database is
// opened, and the imports of references and styles from another database.

#include "core/FrmMenu.h"

#include "common/Avisos.h"
#include "common/Caminho.h"
#include "common/Global.h"
#include "common/Janelas.h"
#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "core/BancoDeDados.h"
#include "core/ConverteBd.h"
#include "core/CopiaRegistros.h"
#include "core/ImportaBd.h"
#include "exchange/PedidoAssistente.h"
#include "platform/forms/ComboBox.h"
#include "platform/shell/Files.h"
#include "platform/shell/Ui.h"

#include <QAction>

#include <memory>

namespace {

// The progress window of a copy, opened at its first step (the copy knows its total by then) and closed
// with the object.
class JanelaDeAndamento {
public:
    explicit JanelaDeAndamento(const QString& rotulo) : rotulo_(rotulo) {}
    Andamento::Janela Passos() {
        return [this](qint64 feitos, qint64 total) {
            if (!janela_) janela_ = shell::ui().ShowProgress(rotulo_, total);
            return janela_->Step(feitos);
        };
    }

private:
    QString rotulo_;
    std::unique_ptr<shell::Progress> janela_;
};

} // namespace

void FrmMenu::LigaEventosImportacao() {
    connect(MnuImp[0], &QAction::triggered, this, [this] { MnuImp_Click(0); });
    connect(MnuImp[1], &QAction::triggered, this, [this] { MnuImp_Click(1); });
    connect(MnuImpEst, &QAction::triggered, this, [this] { MnuImpEst_Click(); });
}

bool FrmMenu::ConverteSePreciso(const QString& caminho) {
    EstadoGlobal& g = G();
    shell::Ui& ui = shell::ui();
    try {
        const ExameBanco exame = ExaminaBanco(caminho);
        if (exame.converter) {
            Aviso().ReferenciasMudaram(); // every row is written anew
            ui.MsgBox(
                "Seu Banco de dados está no formato da versão anterior. \rO Quirelda vai transformálo ao "
                "formato 4.0 automaticamente.\rIsso pode levar algum tempo.",
                shell::vbOKOnly, shell::AppTitle);
            Conversao feita;
            {
                shell::BusyCursor ampulheta;
                JanelaDeAndamento andamento("Convertendo o banco de dados...");
                feita = ConverteBd(caminho, g.PastaPrograma, andamento.Passos());
            }
            ui.MsgBox(MensagemDaConversao(feita), shell::vbOKOnly, shell::AppTitle);
        }
    } catch (const std::exception& e) {
        ui.MsgBox(DescricaoDaFalhaDeConversao(caminho, e), shell::vbExclamation, shell::AppTitle);
        return false;
    }
    // A Jet contacts database beside it is converted too; failing that, the main database still opens.
    const QString agenda = ParteDoCaminho(caminho, 3) + "agenda.age";
    if (AgendaJet(agenda)) {
        try {
            Conversao feita;
            {
                shell::BusyCursor ampulheta;
                JanelaDeAndamento andamento("Convertendo a agenda...");
                feita = ConverteAgenda(agenda, g.PastaPrograma, andamento.Passos());
            }
            ui.MsgBox(MensagemDaConversao(feita), shell::vbOKOnly, shell::AppTitle);
        } catch (const std::exception& e) {
            ui.MsgBox(DescricaoDaFalhaDeConversao(agenda, e), shell::vbExclamation, shell::AppTitle);
        }
    }
    return true;
}

QString FrmMenu::EscolheFonte(const QString& titulo) {
    const QString origem = EscolheArquivoBd(titulo);
    if (origem.isEmpty()) return {};
    shell::Ui& ui = shell::ui();
    if (!shell::FileExists(origem)) {
        ui.MsgBox("Banco de dados não encontrado.", shell::vbExclamation, shell::AppTitle);
        return {};
    }
    if (MesmoArquivo(origem, G().CaminhoBd)) {
        ui.MsgBox("Este é o banco de dados com o qual você está trabalhando. Não pode ser importado.",
                  shell::vbExclamation, shell::AppTitle);
        return {};
    }
    return origem;
}

void FrmMenu::MnuImp_Click(int index) {
    EstadoGlobal& g = G();
    // Choosing the command marks the database changed at once, even when the import is then cancelled; no
    // window hears of the copied references, since an import closes them all.
    g.Modificado = true;
    if (index == 1) {
        MnuImpExcel();
        return;
    }
    const QString origem = EscolheFonte("Importar Referências de:");
    if (origem.isEmpty()) return;
    shell::Ui& ui = shell::ui();
    bool importou = false;
    try {
        shell::BusyCursor ampulheta;
        JanelaDeAndamento andamento("Importando referências...");
        ImportaReferencias(g.BdPrincipal, origem, andamento.Passos());
        importou = true;
    } catch (const FormatoInvalido&) {
        ui.MsgBox("Banco de dados em formato inválido.", shell::vbExclamation, shell::AppTitle);
    } catch (const ImportacaoInterrompida& e) {
        ui.MsgBox(DescricaoDaInterrupcao(e), shell::vbExclamation, shell::AppTitle);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    if (importou) {
        ui.MsgBox("Referências importadas com sucesso!", shell::vbOKOnly, shell::AppTitle);
        DescarregaForms();
    }
    try {
        // References copied before a failure stay: the lists and the number range show them either way.
        CmdLimpa_Click();
        AplicaFaixaNumeros(LeFaixaNumeros(g.BdPrincipal));
    } catch (const jet::JetError& e) {
        MostraErro(e);
    }
}

// The spreadsheet wizard, modal; afterwards the current tab again, the feature windows closed and the
// filters cleared, whatever the wizard did.
void FrmMenu::MnuImpExcel() {
    try {
        PedidoAssistente(this);
        SSTab1->setCurrentIndex(AbaAtual);
        DescarregaForms();
        CmdLimpa_Click();
        AplicaFaixaNumeros(LeFaixaNumeros(G().BdPrincipal));
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void FrmMenu::MnuImpEst_Click() {
    shell::Ui& ui = shell::ui();
    ui.MsgBox("Somente são importados os estilos com nomes diferentes dos presentes no Banco de dados atual.",
              shell::vbOKOnly, shell::AppTitle);
    const QString origem = EscolheFonte("Abrir Estilo de:");
    if (origem.isEmpty()) return;
    try {
        ImportaEstilos(G().BdPrincipal, origem);
        PreencheEstilos(*CmbEstilos, true);
        PreencheEstilos(*CmbEstilos1, false);
    } catch (const FormatoInvalido&) {
        ui.MsgBox("Banco de dados em formato inválido.", shell::vbExclamation, shell::AppTitle);
        return;
    } catch (const std::exception& e) {
        MostraErro(e);
        return;
    }
    ui.MsgBox("Estilos importados com sucesso!", shell::vbOKOnly, shell::AppTitle);
}
