#include "records/CaixaCitacao.h"

#include "citations/Corridas.h"
#include "common/BarraFormato.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "platform/forms/RichTextBox.h"

#include <QPushButton>

CaixaCitacao::CaixaCitacao(forms::DataControl& ficha, QWidget* parent) : AbaFicha(ficha, parent) {
    NovoRotulo("Normalização Personalizada:", this, {120, 0, 3000, 285});
    textnorm_ = Em(new forms::RichTextBox(this), {120, 300, 8100, 700});
    NormPers_ = Em(new QPushButton("Padrão", this), {8320, 300, 1000, 360});
    Toolbar5_ = Em(new BarraFormato(Barra::FrmVerbet_Toolbar5, textnorm_, this), {120, 1010, 3200, 360});
    Toolbar5_->hide();
    Vincula(textnorm_, "NormPers");
    connect(NormPers_, &QPushButton::clicked, this, [this] { NormPers_Click(); });
    textnorm_->installEventFilter(this);
}

bool CaixaCitacao::eventFilter(QObject* watched, QEvent* event) {
    if (const std::optional<bool> entra = EntraOuSai(event); entra && watched == textnorm_)
        *entra ? textnorm_GotFocus() : textnorm_LostFocus();
    return AbaFicha::eventFilter(watched, event);
}

// "Padrão": the pending values go into the record first, because the citation is built from the
// reference's relat2 row; the save that follows makes the font pass. Throws.
void CaixaCitacao::MontaCitacaoPadrao() {
    Ficha().UpdateRecord(); // false only when nothing was pending; a failure throws
    textnorm_->SetTextRTF(CitacaoPadrao(G().BdPrincipal, IdAtual()));
}

void CaixaCitacao::NormPers_Click() {
    if (!TemFichaAtual()) return;
    try {
        MontaCitacaoPadrao();
    } catch (const std::exception& e) {
        // As every citation command: no icon, the program's title.
        MostraErro(e, 0);
    }
}

// The box shows its toolbar while it has the focus (its buttons do not take it).
void CaixaCitacao::textnorm_GotFocus() {
    Toolbar5_->show();
}
void CaixaCitacao::textnorm_LostFocus() {
    Toolbar5_->hide();
}
