#pragma once
// The borrower card: one borrower's contact data on the tab "Contato" and the borrower's loans on the tab
// "Histórico de Empréstimos", where loans are entered by picking a reference, their dates checked and
// their flag chosen from a list; the phone numbers dialled; the loan history printed.

#include "platform/forms/Form.h"

#include <QVariant>

#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace forms {
class ComboBox;
class DataControl;
class DBCombo;
class DBGrid;
class ListBox;
} // namespace forms

class Agenda : public forms::Form {
    Q_OBJECT
public:
    enum Aba { AbaHistorico = 0, AbaContato = 1 };

    Agenda();

    void Load() override;
    void Unload(bool& cancel) override;

    // Shows that borrower (the key of Agenda.COD; Null or a deleted key: an empty card) and its loans.
    void AbreUsuario(const QVariant& cod);
    void SelecionaAba(Aba aba);
    // The borrower shown; Null when the card shows none.
    QVariant Cod() const { return cod_; }

    // Handlers.
    void Agenda_Resize();
    void DBGrid1_ButtonClick(int coluna);
    void DBGrid1_BeforeColUpdate(int coluna, QVariant& valor, bool& cancel);
    void DBGrid1_BeforeUpdate(bool& cancel);
    void cmbTitulo_Change();
    void CmbSN_Click();
    void cmdtel_Click(int indice);
    void CmdExport_Click();
    void CmdFechar_Click();

    forms::DataControl* MainData = nullptr;
    forms::DataControl* DtaHist = nullptr;
    forms::DataControl* DtaKwz = nullptr;
    QLineEdit* Nome = nullptr;
    forms::ComboBox* CmbCat = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QLineEdit* End_Resid = nullptr;
    QLineEdit* End_Com = nullptr;
    QLineEdit* Bairro = nullptr;
    QLineEdit* CEP = nullptr;
    forms::ComboBox* Cmbcidade = nullptr;
    forms::ComboBox* CmbUF = nullptr;
    forms::ComboBox* CmbPais = nullptr;
    std::array<QLineEdit*, 3> Tel{};
    std::array<QPushButton*, 3> cmdtel{};
    std::array<forms::ComboBox*, 3> Obs{};
    QLineEdit* Text1 = nullptr;
    QPlainTextEdit* OBS = nullptr;
    forms::DBGrid* DBGrid1 = nullptr;
    forms::DBCombo* cmbTitulo = nullptr;
    forms::ListBox* CmbSN = nullptr;
    QPushButton* CmdExport = nullptr;
    QPushButton* CmdFechar = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CriaControles();
    QWidget* CriaAbaContato();
    void LigaEventos();
    // Places a list just under the current row, from a column's left edge.
    void PoeSobALinha(QWidget* lista, int coluna, int largura);
    // Writes a value into the current loan row's cell of a field; false when refused.
    bool EscreveCelula(const QString& campo, const QVariant& valor);
    void AvisaEmprestimos();

    QVariant cod_;
};
