// The reference editor's helpers for typing: the look-up lists marked stale, the field hints with the
// memory of the field last left, the authors' full stop, and the title's toolbars.

#include "records/FrmVerbet.h"

#include "citations/BarraFormato.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/RichTextBox.h"
#include "records/AbaFichaGeral.h"
#include "records/AbaInformacoes.h"
#include "records/CamposDoTipo.h"
#include "records/TextoDaFicha.h"

#include <QLineEdit>

namespace {

const QString TituloJanela = QStringLiteral("Verbetario");

} // namespace

// The three lists of values in use are refilled when next needed, the first time the user enters them.
void FrmVerbet::MarcaListasVelhas() {
    informacoes_->MarcaListaVelha();
    geral_->MarcaListasVelhas();
}

// Field memory: the hint button shows the hint of the field just left.
void FrmVerbet::Autores_LostFocus() {
    const QString comPonto = AcrescentaPonto(Autores->text());
    if (comPonto != Autores->text()) Autores->setText(comPonto);
    UltimoCampo = "Autores";
}

void FrmVerbet::Dica_Click() {
    if (UltimoCampo.isEmpty()) return;
    try {
        const std::optional<DicaDoCampo> dica = LeDicaDoCampo(MainData->Database(), TipoAtual, UltimoCampo);
        if (!dica) {
            shell::ui().MsgBox("Este campo não tem dica neste tipo de referência.",
                               shell::vbOKOnly | shell::vbExclamation, TituloJanela);
            return;
        }
        shell::ui().MsgBox(TextoDaDica(*dica), shell::vbOKOnly);
        UltimoCampo.clear();
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
    }
}

// Each rich-text box shows its toolbars while it has the focus (their buttons do not take it).
void FrmVerbet::TitRTF_GotFocus() {
    Toolbar3->show();
    Toolbar4->show();
}

void FrmVerbet::TitRTF_LostFocus() {
    Toolbar3->hide();
    Toolbar4->hide();
    UltimoCampo = "TituloRTF";
    LeTitulo();
}
