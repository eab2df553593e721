#pragma once
// The reference editor: one reference of Verbetario in a window laid out for its type from the database's
// field lists, with its number, rich title and abstract, keywords, look-up lists, field hints, loan state,
// and the rules that decide what becomes of a reference when the user moves on or closes.
//
// Its files: FrmVerbet.cpp (controls, Load, Activate), FrmVerbetLayout.cpp (the layout pass, the reset
// and the type change), FrmVerbetRegistro.cpp (new, next, save, delete, close, the number check),
// FrmVerbetPalavras.cpp (the hint and the field memory, the title's toolbars, the authors' full stop). The
// tabs with rules of their own are classes of their own (AbaFicha.h): AbaFichaGeral, AbaInformacoes,
// AbaPalavrasChave, AbaResumo; so is the stored citation under them (CaixaCitacao). The window owns the
// record and its lifecycle; the tabs own their controls, reached through the accessors below.

#include "platform/forms/Form.h"

#include <QString>

#include <vector>

class AbaFicha;
class AbaFichaGeral;
class AbaInformacoes;
class AbaPalavrasChave;
class AbaProjetos;
class AbaResumo;
class BarraFormato;
class CaixaCitacao;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
struct LayoutDaFicha;

namespace forms {
class ComboBox;
class DataControl;
class RichTextBox;
} // namespace forms

class FrmVerbet : public forms::Form {
    Q_OBJECT
public:
    FrmVerbet();

    void Load() override;
    void Activate() override;
    void Unload(bool& cancel) override;

    // The type the window is laid out for and gives to the references it appends. It is the window's own:
    // only the openers (PedidoFicha) and the window's type list set it.
    int TipoAtual = 0;

    // The openers' side. Before the window is pointed at another reference, the reference it shows goes
    // through the rules of leaving it: saved, or, when it is the window's untouched new reference without
    // title and authors, discarded. False when it must stay (authors without a title: the user was told
    // and the title box shows "0"); the opener then stops.
    bool LiberaFichaMostrada();
    void MostraProximo(bool visivel);
    // How many activations ran: an opener that finds the window already active activates it itself.
    int Ativacoes() const { return ativacoes_; }
    bool ProximoVisivel() const;
    // The tabs and the citation box, with their controls.
    AbaFichaGeral& FichaGeral() const { return *geral_; }
    AbaInformacoes& Informacoes() const { return *informacoes_; }
    AbaPalavrasChave& PalavrasChave() const { return *palavras_; }
    AbaResumo& Resumo() const { return *resumo_; }
    AbaProjetos& Projetos() const { return *projetos_; }
    CaixaCitacao& Citacao() const { return *citacao_; }
    // Resets the type-dependent slots of "Ficha Geral" to their initial places, hidden.
    void RestauraFichaGeral();

    // Handlers.
    void CmbTipo_Click();
    void SSTab1_Click();
    void CmdProx_Click();
    void CmdFechar_Click();
    void CmdDel_Click();
    void TxtID_LostFocus();
    void Dica_Click();
    void TitRTF_GotFocus();
    void TitRTF_LostFocus();
    void Autores_LostFocus();

    // Above the tabs.
    forms::ComboBox* CmbTipo = nullptr;
    QLabel* lblTituloRTF = nullptr;
    forms::RichTextBox* TitRTF = nullptr;
    BarraFormato* Toolbar3 = nullptr;
    BarraFormato* Toolbar4 = nullptr;
    QLineEdit* Titulo = nullptr; // "Título": the plain title, hidden
    QLabel* lblAutores = nullptr;
    QLineEdit* Autores = nullptr;
    QLineEdit* TxtID = nullptr;
    QTabWidget* SSTab1 = nullptr;
    // Below the tabs.
    QPushButton* CmdFechar = nullptr;
    QPushButton* CmdProx = nullptr;
    QPushButton* CmdDel = nullptr;
    forms::DataControl* MainData = nullptr;

    // Window state: the field last left (for the hint), and the deletion the close that follows must know
    // of.
    QString UltimoCampo;
    bool ReferenciaExcluida = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // FrmVerbet.cpp
    void CriaControles();
    void CriaCabecalho();
    void CriaRodape();
    void LigaEventos();
    void Vincula();
    void Ativa(bool acrescentar);
    void MainData_Reposition();
    // FrmVerbetLayout.cpp
    void AplicaLayout(const LayoutDaFicha& layout);
    void PassoDeLayout();
    void MostraTipoNaLista();
    // FrmVerbetRegistro.cpp
    void AcrescentaNova();
    QString LeTitulo();
    bool TemRegistroAtual() const;
    qint32 IdAtual() const;
    bool ConfereNumero();
    bool SalvaFicha(bool normaliza, bool forcado);
    void ExcluiFicha();
    void AnunciaFaixaNumeros();
    void AnunciaFicha();
    void PedeTitulo();
    // FrmVerbetPalavras.cpp
    std::vector<AbaFicha*> Abas() const;
    void RestauraAbas();
    void MarcaListasVelhas();

    // The reference this window appended and the user has not yet saved through a rule: the one a second
    // new-reference command may discard.
    qint32 fichaNova_ = 0;
    // A reference was written since the editor last announced one (AnunciaFicha).
    bool fichaEscrita_ = false;
    // The program is writing the type list: its Click is not the user's.
    bool escrevendoTipo_ = false;
    int ativacoes_ = 0;
    AbaFichaGeral* geral_ = nullptr;
    AbaInformacoes* informacoes_ = nullptr;
    AbaPalavrasChave* palavras_ = nullptr;
    AbaResumo* resumo_ = nullptr;
    AbaProjetos* projetos_ = nullptr;
    CaixaCitacao* citacao_ = nullptr;
    // The type whose fields without a slot were reported, so that every activation does not repeat it.
    int tipoAvisado_ = -1;
};
