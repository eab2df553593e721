#pragma once
// The borrower list: every borrower of the contacts database in a grid where borrowers are added, edited,
// deleted and sorted by any column, with a count above it and the way into each borrower's card.

#include "platform/forms/Form.h"

class QLabel;
class QPushButton;

namespace forms {
class DataControl;
class DBGrid;
} // namespace forms

class AgBusca : public forms::Form {
    Q_OBJECT
public:
    AgBusca();

    void Load() override;
    void Unload(bool& cancel) override;

    // The list's record source with its current order (the base and the last header sort).
    QString SqlUsuarios;

    // Opens the list's record source anew (the card changed borrowers) and recounts.
    void Reabre();
    void AtualizaContagem();

    // Handlers.
    void AgBusca_Resize();
    void Detal_Click();
    void CmdDel_Click();
    void CmdExportar_Click();
    void CmdFechar_Click();
    void DBGrid1_BeforeDelete(bool& cancel);
    void DBGrid1_HeadClick(int coluna);

    forms::DataControl* DtaAg = nullptr;
    forms::DBGrid* DBGrid1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Detal = nullptr;
    QPushButton* CmdDel = nullptr;
    QPushButton* CmdExportar = nullptr;
    QPushButton* CmdFechar = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CriaControles();
    void LigaEventos();
    void AbreFonte(const QString& fonte);
    void AvisaMudanca();

    bool avisando_ = false;
};
