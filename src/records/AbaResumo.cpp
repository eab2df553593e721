/*
 * Builds the abstract tab: a rich-text box bound to the record's "Resumo" column, with two
 * formatting toolbars placed above it and hidden at first. An event filter on the box sends its
 * focus entry and exit to the GotFocus and LostFocus handlers, which show and hide both toolbars.
 */
#include "records/AbaResumo.h"

#include "citations/BarraFormato.h"
#include "platform/forms/RichTextBox.h"

AbaResumo::AbaResumo(forms::DataControl& ficha) : AbaFicha(ficha) {
    RTF_Resumo_ = new forms::RichTextBox(this);
    tb_res_ = Em(new BarraFormato(Barra::FrmVerbet_tb_res, RTF_Resumo_, this), {100, 60, 2800, 360});
    Toolbar1_ = Em(new BarraFormato(Barra::FrmVerbet_Toolbar1, RTF_Resumo_, this), {2960, 60, 1400, 360});
    Posiciona(RTF_Resumo_, {100, 450, geometria::LarguraFicha - 100, geometria::AlturaFicha - 500});
    tb_res_->hide();
    Toolbar1_->hide();
    Vincula(RTF_Resumo_, "Resumo");
    RTF_Resumo_->installEventFilter(this);
}

bool AbaResumo::eventFilter(QObject* watched, QEvent* event) {
    // Only the box's own focus changes are handled here; every event still goes on to the base
    // filter.
    if (const std::optional<bool> entra = EntraOuSai(event); entra && watched == RTF_Resumo_)
        *entra ? RTF_Resumo_GotFocus() : RTF_Resumo_LostFocus();
    return AbaFicha::eventFilter(watched, event);
}

// The box shows its toolbars while it has the focus (their buttons do not take it).
void AbaResumo::RTF_Resumo_GotFocus() {
    tb_res_->show();
    Toolbar1_->show();
}

void AbaResumo::RTF_Resumo_LostFocus() {
    tb_res_->hide();
    Toolbar1_->hide();
}
