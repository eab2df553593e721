#pragma once
// The editor's tab "Ficha Geral": the type-dependent slots (ten labels, eight text boxes given their
// column by the layout, the publisher and place combos), the year, and the hint button. The layout pass
// places the type's rows over what is there; the reset puts every slot back at its initial place, hidden.
// Leaving one of its fields is told to the editor, which keeps the memory of the hint.

#include "records/AbaFicha.h"

#include <array>

class QLineEdit;
class QPushButton;

class AbaFichaGeral : public AbaFicha {
    Q_OBJECT
public:
    explicit AbaFichaGeral(forms::DataControl& ficha);

    // The type's rows and the year's place; `anterior`: the control before the first row in tab order.
    void AplicaLayout(const LayoutDaFicha& layout, QWidget* anterior);
    // The slots at their initial places, hidden (the year visible at its initial place).
    void RestauraLugares();
    // The publisher and place lists are refilled when next entered.
    void MarcaListasVelhas();

    // Handlers.
    void CmbPais_KeyPress(int& keyAscii);
    void CmbRevEd_KeyPress(int& keyAscii);
    void CmbPais_GotFocus();
    void CmbRevEd_GotFocus();
    void AtualizaCmbPais();
    void AtualizaCmbRevEd();
    void Ano_LostFocus();
    void CmbRevEd_LostFocus();
    void CmbPais_LostFocus();
    void txtkwz_LostFocus(int index);

    QLabel* Rotulo(int i) const { return Rotulo_.at(size_t(i)); }
    QLineEdit* txtkwz(int j) const { return txtkwz_.at(size_t(j)); }
    forms::ComboBox* CmbRevEd() const { return CmbRevEd_; }
    forms::ComboBox* Cmbpais() const { return Cmbpais_; }
    QLabel* rotano() const { return rotano_; }
    QLineEdit* Ano() const { return Ano_; }
    QPushButton* Dica() const { return Dica_; }

signals:
    // The user left a field that has a hint: its column.
    void CampoDeixado(const QString& coluna);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, geometria::NumRotulos> Rotulo_{};
    std::array<QLineEdit*, geometria::NumCaixas> txtkwz_{};
    forms::ComboBox* CmbRevEd_ = nullptr;
    forms::ComboBox* Cmbpais_ = nullptr;
    QLabel* rotano_ = nullptr;
    QLineEdit* Ano_ = nullptr;
    QPushButton* Dica_ = nullptr;
    // Lists to refill before their next use.
    bool PaisAlterado = false;
    bool RevEdAlterado = false;
};
