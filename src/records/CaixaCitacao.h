#pragma once
// The stored citation under the editor's tabs ("Normalização Personalizada:"): its rich-text box with the
// toolbar shown while the box has the focus, and "Padrão", which builds it in the style of that name from
// the record as it stands.

#include "records/AbaFicha.h"

class BarraFormato;
class QPushButton;

namespace forms {
class RichTextBox;
} // namespace forms

class CaixaCitacao : public AbaFicha {
    Q_OBJECT
public:
    // Its height in twips, from the label to the toolbar.
    static constexpr int Altura = 1370;

    CaixaCitacao(forms::DataControl& ficha, QWidget* parent);

    // The stored citation in the style "Padrão", built from the record as it stands; throws.
    void MontaCitacaoPadrao();

    // Handlers.
    void NormPers_Click();
    void textnorm_GotFocus();
    void textnorm_LostFocus();

    forms::RichTextBox* textnorm() const { return textnorm_; }
    QPushButton* NormPers() const { return NormPers_; }
    BarraFormato* Toolbar5() const { return Toolbar5_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    forms::RichTextBox* textnorm_ = nullptr;
    QPushButton* NormPers_ = nullptr;
    BarraFormato* Toolbar5_ = nullptr;
};
