#pragma once
// The style editor: one citation style's templates, one per reference type. The user chooses a type,
// edits its template as rich text with field marks from two lists, saves, deletes or tests it; a summary
// shows every template of the style. Opened through PedidoEstilo.h on the style G().NomeEstilo names.

#include "citations/Estilos.h"
#include "platform/forms/Form.h"

#include <vector>

class BarraFormato;
class QLabel;
class QPushButton;

namespace forms {
class ComboBox;
class ElidedLabel;
class ListBox;
class RichTextBox;
} // namespace forms

class FrmEstilos : public forms::Form {
    Q_OBJECT
public:
    FrmEstilos();

    void Load() override;
    // The "Sair" question: the close box and a forced close ask it too.
    void QueryUnload(bool& cancel) override;
    void Unload(bool& cancel) override;

    // The style the editor holds, as it takes it at load.
    const QString& Estilo() const { return estilo_; }
    // Whether the template in the editor holds edits not saved.
    bool ModeloAlterado() const;
    // Empties the editor: what it held unsaved is dropped, and closing asks nothing.
    void DescartaModelo();

    // Handlers.
    void CmbTipo_Change();
    void Command1_Click();
    void cmdDelTipo_Click();
    void CmdTesteTipo_Click();
    void CmdCancel_Click();
    void lstCampo_DblClick();
    void lstCamposComuns_DblClick();
    // The window's keys of the toolbar: "Save", "Opcional", "CaixaAlta".
    void ComandoDaBarra(const QString& chave);

    // Stores the editor's template as the chosen type's; false (after the message) when it failed.
    bool SalvaTipo();
    // The summary of the style's templates, empty when it has none.
    void MontaResumoEstilo();

    forms::ComboBox* CmbTipo = nullptr;
    forms::ListBox* lstCampo = nullptr;
    forms::ListBox* lstCamposComuns = nullptr;
    forms::ElidedLabel* lblEstilo = nullptr; // the whole name in its tooltip
    QLabel* LblTipo = nullptr;
    BarraFormato* tbToolBar = nullptr;
    BarraFormato* Toolbar4 = nullptr;
    forms::RichTextBox* Remis = nullptr;
    QPushButton* cmdDelTipo = nullptr;
    QPushButton* CmdTesteTipo = nullptr;
    QPushButton* Command1 = nullptr;
    forms::RichTextBox* RTFestilo = nullptr;
    QPushButton* CmdCancel = nullptr;

    // The type whose template the editor holds and its position in CmbTipo; -1 until a type is chosen.
    int TipoEditado = 0;
    int PosicaoTipoEditado = -1;

private:
    void CriaControles();
    void LigaEventos();
    bool TipoEscolhido() const { return PosicaoTipoEditado >= 0; }
    // With no type chosen there is nothing to edit nor to save.
    void HabilitaEdicao();
    // The save question before the template is left; false to stay with it. A forced close asks Yes/No.
    bool LiberaModelo(bool forcado);
    // Puts the previous type choice back without running the type switch.
    void RestauraTipo();
    void LeLinhas();
    void InsereMarca(const QString& campo);

    QString estilo_;
    std::vector<LinhaEstilo> LinhasEstilo;
};
