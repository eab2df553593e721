// The style editor's work on the template of the chosen type: switching type, saving, deleting, testing,
// leaving, and the commands that write into the template.

#include "citations/ComandosCitacao.h"
#include "citations/FrmEstilos.h"
#include "common/BarraFormato.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "platform/shell/Ui.h"

#include <QLabel>
#include <QPushButton>
#include <QTextCursor>

// The editor's own flag tells: set by every edit, cleared when a template is loaded or saved. A template
// loaded and left untouched is never taken for an edit, whatever RTF the box would write back for it.
bool FrmEstilos::ModeloAlterado() const {
    if (!TipoEscolhido() || Remis->Text().isEmpty()) return false;
    return Remis->Modified() || !LinhaDoTipo(LinhasEstilo, TipoEditado);
}

void FrmEstilos::DescartaModelo() {
    Remis->SetText({});
}

bool FrmEstilos::LiberaModelo(bool forcado) {
    if (!ModeloAlterado()) return true;
    // A forced close (another database, the end of the program) cannot stay: the user saves or drops.
    const int resposta = shell::ui().MsgBox("Deseja salvar as modificações deste tipo?",
                                            forcado ? shell::vbYesNo : shell::vbYesNoCancel, shell::AppTitle);
    if (resposta == shell::vbYes) return SalvaTipo();
    return resposta == shell::vbNo;
}

void FrmEstilos::RestauraTipo() {
    CmbTipo->setEnabled(false);
    CmbTipo->SetListIndex(PosicaoTipoEditado);
    CmbTipo->setEnabled(true);
}

void FrmEstilos::CmbTipo_Change() {
    // Disabled only while a Cancel puts the previous choice back.
    if (!CmbTipo->isEnabled()) return;
    if (!Remis->Text().isEmpty()) {
        if (!LiberaModelo(false)) {
            RestauraTipo();
            return;
        }
        Remis->SetText({});
        MontaResumoEstilo();
    }
    const int i = CmbTipo->ListIndex();
    if (i < 0) return;
    TipoEditado = CmbTipo->ItemData(i);
    PosicaoTipoEditado = i;
    LblTipo->setText(CmbTipo->List(i));
    HabilitaEdicao();
    lstCampo->Clear();
    try {
        for (const QString& campo : CamposDoTipo(G().BdPrincipal, TipoEditado))
            lstCampo->AddItem(campo);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    if (const LinhaEstilo* linha = LinhaDoTipo(LinhasEstilo, TipoEditado);
        linha && !linha->formatacao.isNull())
        Remis->SetTextRTF(linha->formatacao.toString());
}

bool FrmEstilos::SalvaTipo() {
    // With no type chosen the text would become the hidden generic template.
    if (!TipoEscolhido()) {
        shell::ui().Beep();
        return false;
    }
    try {
        SalvaModelo(G().BdPrincipal, estilo_, TipoEditado, Remis->TextRTF());
        LeLinhas();
    } catch (const std::exception& e) {
        MostraErro(e);
        return false;
    }
    Remis->SetModified(false);
    return true;
}

void FrmEstilos::Command1_Click() {
    if (SalvaTipo()) MontaResumoEstilo();
}

void FrmEstilos::ComandoDaBarra(const QString& chave) {
    if (chave == "Save") {
        Command1_Click();
    } else if (chave == "Opcional") {
        // The brackets go around the selection, which keeps its own formatting.
        const int inicio = Remis->SelStart();
        const int fim = inicio + Remis->SelLength();
        Remis->SetSelStart(fim);
        Remis->SetSelText("]");
        Remis->SetSelStart(inicio);
        Remis->SetSelText("[");
        Remis->SetSelStart(fim + 2);
    } else if (chave == "CaixaAlta") {
        QTextCursor selecao = Remis->textCursor();
        AlternaCaixa(selecao);
        Remis->setTextCursor(selecao);
    }
}

void FrmEstilos::cmdDelTipo_Click() {
    shell::Ui& ui = shell::ui();
    if (!TipoEscolhido()) {
        ui.Beep();
        return;
    }
    if (ModeloProtegido(estilo_, TipoEditado)) {
        ui.MsgBox(MensagemModeloProtegido, shell::vbOKOnly | shell::vbExclamation, shell::AppTitle);
        return;
    }
    if (ui.MsgBox("Deseja excluir este tipo neste estilo?", shell::vbYesNo, "Confirmação de Exclusão") !=
        shell::vbYes)
        return;
    try {
        if (ExcluiModelo(G().BdPrincipal, estilo_, TipoEditado)) {
            LeLinhas();
            MontaResumoEstilo();
        }
    } catch (const std::exception& e) {
        MostraErro(e);
        return;
    }
    Remis->SetText({});
}

void FrmEstilos::CmdTesteTipo_Click() {
    const int i = CmbTipo->ListIndex();
    if (i < 0) return;
    TestaModelo(Remis->TextRTF(), CmbTipo->ItemData(i));
}

void FrmEstilos::CmdCancel_Click() {
    forms::UnloadForm(*this);
}

void FrmEstilos::InsereMarca(const QString& campo) {
    // The selection stays and the mark follows it; the caret ends after the mark.
    Remis->SetSelStart(Remis->SelStart() + Remis->SelLength());
    Remis->SetSelText(MarcaDeCampo(campo));
    Remis->setFocus();
}

void FrmEstilos::lstCampo_DblClick() {
    if (lstCampo->ListIndex() >= 0) InsereMarca(lstCampo->Text());
}

void FrmEstilos::lstCamposComuns_DblClick() {
    if (!TipoEscolhido()) {
        shell::ui().Beep();
        return;
    }
    if (lstCamposComuns->ListIndex() >= 0) InsereMarca(lstCamposComuns->Text());
}
