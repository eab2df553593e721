#pragma once
// The import wizard: six pages that name the workbook, the reference type every row gets, whether the
// first row holds titles, and which sheet column feeds which field. "&Terminar" runs the import. The
// window only shows what ModeloAssistente says and hands it every user action.

#include "exchange/ModeloAssistente.h"
#include "platform/forms/Form.h"

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QGridLayout;

namespace forms {
class ComboBox;
}

class frmWizard : public forms::Form {
    Q_OBJECT
public:
    frmWizard();

    void Load() override;
    void Unload(bool& cancel) override;

    // Shows page n after preparing it; a failure reading the type's fields is shown and the page stays.
    void MostraPasso(int n);
    // The buttons, the page on show and its controls as the model has them.
    void AtualizaBotoesNav();

    // Handlers.
    void cmdNav_Click(int index);
    void chkShowIntro_Click();
    void CmdLocalizar_Click();
    void txtExcelFile_Change();
    void CmbTipo_Click();
    void CmbTipo_Change();
    void Check1_Click();
    void CmbColuna_Click(int linha);

    const ModeloAssistente& Modelo() const { return modelo_; }

    enum Botao { Ajuda = 0, Cancelar = 1, Anterior = 2, Proximo = 3, Terminar = 4 };
    static constexpr int ContextoAjuda = 2000;

    QStackedWidget* Paginas = nullptr;
    std::array<QWidget*, 6> fraStep{};
    std::array<QPushButton*, 5> cmdNav{};
    QCheckBox* chkShowIntro = nullptr;
    QLineEdit* txtExcelFile = nullptr;
    QPushButton* CmdLocalizar = nullptr;
    forms::ComboBox* CmbTipo = nullptr;
    QCheckBox* Check1 = nullptr;
    QScrollArea* AreaMapeamento = nullptr;
    QLabel* LblAvisoMapeamento = nullptr;
    // The mapping rows: as many as the largest type shown so far needs, at least 19.
    std::vector<QLabel*> Rotulo;
    std::vector<forms::ComboBox*> CmbColuna;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CriaPaginas();
    QWidget* NovaPagina(int n);
    void CriaLinhas(size_t quantas);
    void MostraLinhas();
    void ExecutaImportacao();

    ModeloAssistente modelo_;
    QGridLayout* gradeMapeamento_ = nullptr;
    bool ajudaAberta_ = false;
    bool mostrandoLinhas_ = false; // the lists are set from the model, not by the user
};
