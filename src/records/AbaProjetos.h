#pragma once
// The editor's tab "Projetos que incluem a publicação": the projects that include the shown reference,
// the other projects offered in a picker that links the one chosen at once, the removal of a link, and
// the project window opened on the selected project.

#include "records/AbaFicha.h"

class QPushButton;

namespace forms {
class DBGrid;
} // namespace forms

class AbaProjetos : public AbaFicha {
    Q_OBJECT
public:
    explicit AbaProjetos(forms::DataControl& ficha);

    void Carrega() override;
    void Entra() override;
    void Restaura() override;

    // Handlers.
    void CmbProj_Click();
    void CmdDelProj_Click();
    void Detal_Click();
    // Refills the picker when it is marked stale.
    void AtualizaCmbProj();

    forms::ComboBox* CmbProj() const { return CmbProj_; }
    QPushButton* Detal() const { return Detal_; }
    QPushButton* CmdDelProj() const { return CmdDelProj_; }
    forms::DBGrid* DBGrid1() const { return DBGrid1_; }
    forms::DataControl* DtaProj() const { return DtaProj_; }

private:
    qint32 Referencia() const;
    // The picker again, and the list of the shown reference's projects read anew.
    void Recarrega();

    forms::ComboBox* CmbProj_ = nullptr;
    QPushButton* Detal_ = nullptr;
    QPushButton* CmdDelProj_ = nullptr;
    forms::DBGrid* DBGrid1_ = nullptr;
    forms::DataControl* DtaProj_ = nullptr;
    bool ProjAlterado = true;
    // The program is filling the picker: its Click is not the user's.
    bool preenchendo_ = false;
};
