#pragma once
// The editor's tab "Informações": the fixed fields (ISBN/ISSN, CDD/CDU, language, notes, where the copy
// is), the language's look-up list, and the loan state of the shown reference.

#include "records/AbaFicha.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class AbaInformacoes : public AbaFicha {
    Q_OBJECT
public:
    explicit AbaInformacoes(forms::DataControl& ficha);

    // The language list is refilled when next entered.
    void MarcaListaVelha() { IdiomaAlterado = true; }
    // The shown reference's loan state: "Sim" with the borrower of its latest open loan, or "Não".
    void MostraEmprestimo();

    // Handlers.
    void CmdEmp_Click();
    void CmbIdioma_KeyPress(int& keyAscii);
    void CmbIdioma_GotFocus();
    void AtualizaCmbIdioma();

    QLineEdit* ISBN() const { return ISBN_; }
    QLineEdit* CDD() const { return CDD_; }
    forms::ComboBox* CmbIdioma() const { return CmbIdioma_; }
    QPlainTextEdit* Notas() const { return Notas_; }
    QPlainTextEdit* AondeEsta() const { return AondeEsta_; }
    QPushButton* CmdEmp() const { return CmdEmp_; }
    QLineEdit* TxtEmp1() const { return TxtEmp1_; }
    QLineEdit* txtEmp2() const { return txtEmp2_; }

private:
    QLineEdit* ISBN_ = nullptr;
    QLineEdit* CDD_ = nullptr;
    forms::ComboBox* CmbIdioma_ = nullptr;
    QPlainTextEdit* Notas_ = nullptr;
    QPlainTextEdit* AondeEsta_ = nullptr;
    QPushButton* CmdEmp_ = nullptr;
    QLineEdit* TxtEmp1_ = nullptr;
    QLineEdit* txtEmp2_ = nullptr;
    // The language list is refilled before its next use.
    bool IdiomaAlterado = false;
};
