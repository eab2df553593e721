#pragma once
// The editor's tab "Palavras-Chave": the keywords of the shown reference, linked and unlinked at once,
// and the list of every keyword of the database, refilled on every entry into the tab.

#include "records/AbaFicha.h"

class QPushButton;

namespace forms {
class DBList;
} // namespace forms

class AbaPalavrasChave : public AbaFicha {
    Q_OBJECT
public:
    explicit AbaPalavrasChave(forms::DataControl& ficha);

    void Carrega() override;
    void Entra() override;
    void Restaura() override;

    // Handlers.
    void CmdInsPalChav_Click();
    void CmbPalavraChave_DblClick();
    void CmdDelPalChav_Click();
    void DBList1_KeyDown(int& keyCode, int shift);
    void CmbPalavraChave_Change();
    void CmbPalavraChave_KeyDown(int& keyCode, int shift);
    void AtualizaCmbPalavraChave();

    forms::ComboBox* CmbPalavraChave() const { return CmbPalavraChave_; }
    QPushButton* CmdInsPalChav() const { return CmdInsPalChav_; }
    QPushButton* CmdDelPalChav() const { return CmdDelPalChav_; }
    forms::DBList* DBList1() const { return DBList1_; }
    forms::DataControl* DtaPalChav() const { return DtaPalChav_; }

private:
    void VinculaDigitada(bool peloBotao);

    forms::ComboBox* CmbPalavraChave_ = nullptr;
    QPushButton* CmdInsPalChav_ = nullptr;
    QPushButton* CmdDelPalChav_ = nullptr;
    forms::DBList* DBList1_ = nullptr;
    forms::DataControl* DtaPalChav_ = nullptr;
    // The keyword list is refilled before its next use.
    bool PalavraChaveAlterada = false;
};
