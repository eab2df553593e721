#pragma once
// The find dialog of the report window: the text to find, the direction and whether case must match. It
// stays open beside the report; "Localizar Próxima" (F3) repeats the search without it.

#include "platform/forms/Form.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace forms {
class RichTextBox;
}

class frmFind : public forms::Form {
    Q_OBJECT
public:
    frmFind();

    void Load() override;

    void txtFind_Change();
    void chkCase_Click();
    void optDirection_Click(int index);
    void cmdFind_Click();
    void CmdCancel_Click();

    QLineEdit* txtFind = nullptr;
    std::array<QRadioButton*, 2> optDirection{}; // by direction: 0 "Acima", 1 "Abaixo"
    QCheckBox* chkCase = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdcancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Opens the dialog (or brings it forward) for the box: the box's selected text, else the last text searched.
void AbreLocalizar(forms::RichTextBox& caixa);

// One search step in the box from its caret, with the search state; the hit is selected, or the user is
// told that there is none.
void LocalizaNoTexto(forms::RichTextBox& caixa);
