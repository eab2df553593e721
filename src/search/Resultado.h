#pragma once
// The result list: the references a search found, in a grid over its record source. From here the user
// sorts by any column, opens a reference in the editor, deletes references and formats the list as
// citations.

#include "platform/forms/Form.h"

#include <optional>

class QLabel;
class QPushButton;

namespace forms {
class ComboBox;
class DataControl;
class DBGrid;
} // namespace forms

class Resultado : public forms::Form {
    Q_OBJECT
public:
    Resultado();

    void Load() override;
    void Activate() override;

    // Makes the statement the list's record source and returns its rows. A statement that fails throws
    // jet::JetError and leaves the list as it was.
    int AbreFonte(const QString& fonte);
    // The list's record source, with its current order.
    QString Fonte() const;
    // Runs SqlResultado again, when references were written elsewhere (the reference editor saved or closed);
    // a failure is shown. When the reference saved is the current row and still exists, only its row is
    // read anew: it keeps its place in the list.
    void ReexecutaConsulta(std::optional<qint32> salva = std::nullopt);
    void AtualizaContagem();

    // Handlers.
    void Resultado_Resize();
    void CmdFechar_Click();
    void Detal_Click();
    void CmdDel_Click();
    void CmdRelatRTF_Click();
    void CmdExportar_Click();
    void DBGrid1_BeforeDelete(bool& cancel);
    void DBGrid1_AfterDelete();
    void DBGrid1_HeadClick(int coluna);
    void DBGrid1_BeforeColUpdate(int coluna, const QVariant& valor, bool& cancel);
    void DBGrid1_AfterColUpdate(int coluna);

    forms::DataControl* MainData = nullptr;
    forms::DBGrid* DBGrid1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LblTipo = nullptr;
    QLabel* Lbltipo2 = nullptr;
    QPushButton* Detal = nullptr;
    QPushButton* CmdDel = nullptr;
    QPushButton* CmdRelatRTF = nullptr;
    QPushButton* CmdExportar = nullptr;
    QPushButton* CmdFechar = nullptr;
    forms::ComboBox* CmbEstilos = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool MostraSoALinha(qint32 id);
    void AnunciaReferencias(const QList<qint32>& ids);
    void CriaControles();
    void LigaEventos();

    // The list is announcing its own write: its grid shows it already.
    bool anunciando_ = false;
};
