#pragma once
// The loans overview: every loan of the main database, the pending ones oldest first on "Pendentes", the
// returned ones newest first on "Já Devolvidos"; edited in place, with the returned flag chosen from a
// list under its cell, sorted by a column header, deleted, exported, and the way into the borrower's card.

#include "platform/forms/Form.h"

#include <array>

class QPushButton;
class QTabWidget;

namespace forms {
class DataControl;
class DBGrid;
class ListBox;
} // namespace forms

class AgEmpr : public forms::Form {
    Q_OBJECT
public:
    enum Aba { AbaPendentes = 0, AbaDevolvidos = 1 };

    AgEmpr();

    void Load() override;
    void Activate() override;

    // The two lists read anew, each in the order it shows.
    void Reabre();

    // Handlers (the index is the tab: 0 DBGrid1 and List1, 1 DBGrid2 and List2).
    void DBGrid_ButtonClick(int aba, int coluna);
    void DBGrid_KeyDown(int aba, int& keyCode, int shift);
    void List_Click(int aba);
    void DBGrid_AfterColUpdate(int coluna);
    void DBGrid_BeforeColUpdate(int aba, int coluna, QVariant& valor, bool& cancel);
    void DBGrid_DblClick(int aba);
    void DBGrid_HeadClick(int aba, int coluna);
    void CmdDel_Click();
    void CmdExportar_Click();
    void CmdFechar_Click();
    void AgEmpr_Resize();

    QTabWidget* SSTab1 = nullptr;
    std::array<forms::DataControl*, 2> DtaHist{};
    std::array<forms::DBGrid*, 2> DBGrid{};
    std::array<forms::ListBox*, 2> List{};
    QPushButton* CmdDel = nullptr;
    QPushButton* CmdExportar = nullptr;
    QPushButton* CmdFechar = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CriaControles();
    void LigaEventos();
    QString Base(int aba) const;
    void AbreLista(int aba, const QString& fonte);
    void EscondeLista(int aba);
    void AvisaEmprestimos();

    bool avisando_ = false;
};
