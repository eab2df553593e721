#pragma once
// The editor's tab "Resumo": the abstract's rich-text box filling the tab, with its two toolbars shown
// while the box has the focus.

#include "records/AbaFicha.h"

class BarraFormato;

namespace forms {
class RichTextBox;
} // namespace forms

class AbaResumo : public AbaFicha {
    Q_OBJECT
public:
    explicit AbaResumo(forms::DataControl& ficha);

    // Handlers.
    void RTF_Resumo_GotFocus();
    void RTF_Resumo_LostFocus();

    forms::RichTextBox* RTF_Resumo() const { return RTF_Resumo_; }
    BarraFormato* tb_res() const { return tb_res_; }
    BarraFormato* Toolbar1() const { return Toolbar1_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    forms::RichTextBox* RTF_Resumo_ = nullptr;
    BarraFormato* tb_res_ = nullptr;
    BarraFormato* Toolbar1_ = nullptr;
};
