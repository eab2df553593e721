#pragma once
// The linking window: the references not yet linked to the project window's project, from which the user
// links one after another. Modal over the project window, which opens it.

#include "platform/forms/Form.h"

#include <QString>

class QLabel;
class QPushButton;

namespace forms {
class DataControl;
class DBGrid;
} // namespace forms

class FrmInsVerbet : public forms::Form {
    Q_OBJECT
public:
    FrmInsVerbet();

    // The candidates of the project (SqlVinculoBase), by authors. Throws.
    void Abre(qint16 projeto);

    qint16 Projeto = 0;
    // The candidates' query without its order: the base of the column sort.
    QString SqlVinculoBase;

    // Handlers.
    void CmdInserir_Click();
    void DBGrid1_HeadClick(int coluna);
    void CmdFechar_Click();
    void FrmInsVerbet_Resize();

    QLabel* Label1 = nullptr;
    QPushButton* CmdInserir = nullptr;
    QPushButton* CmdFechar = nullptr;
    forms::DBGrid* DBGrid1 = nullptr;
    forms::DataControl* MainData = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AbreLista(const QString& fonte);
};
