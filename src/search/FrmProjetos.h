#pragma once
// The project window: one research project (a row of Projetos) at a time, with its card, its summary and
// the list of the references linked to it. From here the user edits, numbers and deletes the project,
// links references (the linking window FrmInsVerbet) and removes links, opens a linked reference, sorts
// the list, formats it as citations and exports it.
//
// Its files: FrmProjetos.cpp (controls, Load, Activate, the list and its commands), FrmProjetosRegistro.cpp
// (the new project, the number check, saving, closing and deleting).

#include "platform/forms/Form.h"

#include <QString>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace forms {
class ComboBox;
class DataControl;
class DBGrid;
} // namespace forms

class FrmProjetos : public forms::Form {
    Q_OBJECT
public:
    FrmProjetos();

    void Load() override;
    void Activate() override;
    void QueryUnload(bool& cancel) override;

    // The project whose references the list shows; the linking window links to it.
    qint16 ProjetoAtual = 0;
    // The list's query without its order: the base of the column sort.
    QString SqlProjetoBase;

    // The project with that number becomes the current one (the recordset read anew first). False when
    // there is none: the window is left as it was.
    bool VaiParaProjeto(qint16 numero);
    // The first project whose column (jTitulo or jAutores) matches the text by Like, as the filter lists
    // match (case does not matter; the text's wildcards act). False when none does.
    bool VaiParaPrimeiro(const QString& coluna, const QString& texto);
    // The navigation bar of the project browse; once shown it stays until the window unloads.
    void MostraNavegacao();
    // How many activations ran: a request that finds the window already active activates it itself.
    int Ativacoes() const { return ativacoes_; }

    // Handlers.
    void MainData_Reposition();
    void SSTab1_Click();
    void CmdAdd_Click();
    void Detal_Click();
    void CmdDelete_Click();
    void DBGrid1_HeadClick(int coluna);
    void CmdDel_Click();
    void CmdFechar_Click();
    void TxtID_LostFocus();
    void Autores_LostFocus();
    void Titulo_Click();
    void CmdRelProj_Click();
    void CmdExportar_Click();
    void FrmProjetos_Resize();

    QLabel* Picture1 = nullptr;
    QPlainTextEdit* Titulo = nullptr; // "Título:"
    QLineEdit* Autores = nullptr;
    QLineEdit* TxtID = nullptr;
    QTabWidget* SSTab1 = nullptr;
    // "Ficha Geral"
    QGroupBox* Ficha_Geral = nullptr;
    QLineEdit* TxtAno = nullptr;
    QLineEdit* TxtPub = nullptr;
    QPlainTextEdit* TxtObs = nullptr;
    // "Resumo"
    QPlainTextEdit* Texto30 = nullptr;
    // "Verbetario Utilizada"
    forms::DBGrid* DBGrid1 = nullptr;
    QPushButton* CmdAdd = nullptr;
    QPushButton* Detal = nullptr;
    QPushButton* CmdDelete = nullptr;
    QPushButton* CmdExportar = nullptr;
    forms::ComboBox* CmbEstilos = nullptr;
    QPushButton* CmdRelProj = nullptr;
    // Below the tabs.
    QPushButton* CmdFechar = nullptr;
    QPushButton* CmdDel = nullptr;
    forms::DataControl* MainData = nullptr;
    forms::DataControl* DtaVerbet = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // FrmProjetos.cpp
    void CriaControles();
    QWidget* CriaFichaGeral();
    QWidget* CriaResumo();
    QWidget* CriaLista();
    void Vincula();
    void LigaEventos();
    void CarregaLista();
    void AbreLista(const QString& fonte);
    // FrmProjetosRegistro.cpp
    void AcrescentaProjeto();
    std::optional<qint16> NumeroGuardado() const;
    // The number box's check; false when it refused the text (and put the stored number back).
    bool ConfereNumero();
    // What a bound data control does when it leaves the record: a title emptied keeps the stored one, a
    // refused number the stored one; the rest is written. Throws.
    void GravaPendente();
    // The rules of closing: true when the window may go. `forcado`: a database change or the shutdown.
    bool LiberaProjeto(bool forcado);
    bool SoOTituloMudou() const;

    int ativacoes_ = 0;
    // The data control is moved by a step that loads the list itself afterwards.
    bool adiaLista_ = false;
};
