#pragma once
// The reference editor: one reference of Verbetario in a window laid out for its type from the database's
// field lists, with its number, rich title and abstract, keywords, look-up lists, field hints, loan state,
// and the rules that decide what becomes of a reference when the user moves on or closes.
//
// Its files: FrmVerbet.cpp (controls, Load, Activate), FrmVerbetLayout.cpp (the layout pass, the reset
// and the type change), FrmVerbetRegistro.cpp (new, next, save, delete, close, the number check),
// FrmVerbetPalavras.cpp (keywords, look-up lists, hints and field memory, rich-text boxes).

#include "platform/forms/Form.h"

#include <QString>

#include <array>

class BarraFormato;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
struct LayoutDaFicha;

namespace forms {
class ComboBox;
class DataControl;
class DBGrid;
class DBList;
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
    // Resets the type-dependent slots of "Ficha Geral" to their initial places, hidden.
    void RestauraFichaGeral();

    // Handlers.
    void CmbTipo_Click();
    void SSTab1_Click();
    void CmdProx_Click();
    void CmdFechar_Click();
    void CmdDel_Click();
    void TxtID_LostFocus();
    void CmdEmp_Click();
    void CmdInsPalChav_Click();
    void CmbPalavraChave_DblClick();
    void CmdDelPalChav_Click();
    void DBList1_KeyDown(int& keyCode, int shift);
    void CmbPalavraChave_Change();
    void CmbPalavraChave_KeyDown(int& keyCode, int shift);
    void CmbIdioma_KeyPress(int& keyAscii);
    void CmbPais_KeyPress(int& keyAscii);
    void CmbRevEd_KeyPress(int& keyAscii);
    void CmbIdioma_GotFocus();
    void CmbPais_GotFocus();
    void CmbRevEd_GotFocus();
    void Dica_Click();
    void TitRTF_GotFocus();
    void TitRTF_LostFocus();
    void RTF_Resumo_GotFocus();
    void RTF_Resumo_LostFocus();
    void textnorm_GotFocus();
    void textnorm_LostFocus();
    void Autores_LostFocus();
    void Ano_LostFocus();
    void CmbRevEd_LostFocus();
    void CmbPais_LostFocus();
    void txtkwz_LostFocus(int index);
    // The stored citation and the projects tab come with the citations and the projects; see their bodies.
    void NormPers_Click();
    // The stored citation in the style "Padrão", built from the record as it stands; throws.
    void MontaCitacaoPadrao();
    void CmbProj_Click();
    void CmdDelProj_Click();
    void Detal_Click();

    // The look-up lists, refilled when marked stale.
    void AtualizaCmbPalavraChave();
    void AtualizaCmbIdioma();
    void AtualizaCmbPais();
    void AtualizaCmbRevEd();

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
    // "Ficha Geral"
    std::array<QLabel*, 10> Rotulo{};
    std::array<QLineEdit*, 8> txtkwz{};
    forms::ComboBox* CmbRevEd = nullptr;
    forms::ComboBox* Cmbpais = nullptr;
    QLabel* rotano = nullptr;
    QLineEdit* Ano = nullptr;
    QPushButton* Dica = nullptr;
    // "Informações"
    QLineEdit* ISBN = nullptr;
    QLineEdit* CDD = nullptr;
    forms::ComboBox* CmbIdioma = nullptr;
    QPlainTextEdit* Notas = nullptr;
    QPlainTextEdit* AondeEsta = nullptr;
    QPushButton* CmdEmp = nullptr;
    QLineEdit* TxtEmp1 = nullptr;
    QLineEdit* txtEmp2 = nullptr;
    // "Palavras-Chave"
    forms::ComboBox* CmbPalavraChave = nullptr;
    QPushButton* CmdInsPalChav = nullptr;
    QPushButton* CmdDelPalChav = nullptr;
    forms::DBList* DBList1 = nullptr;
    forms::DataControl* DtaPalChav = nullptr;
    // "Resumo"
    forms::RichTextBox* RTF_Resumo = nullptr;
    BarraFormato* tb_res = nullptr;
    BarraFormato* Toolbar1 = nullptr;
    // "Projetos que incluem a publicação"
    forms::ComboBox* CmbProj = nullptr;
    QPushButton* Detal = nullptr;
    QPushButton* CmdDelProj = nullptr;
    forms::DBGrid* DBGrid1 = nullptr;
    forms::DataControl* DtaProj = nullptr;
    // Below the tabs.
    forms::RichTextBox* textnorm = nullptr;
    BarraFormato* Toolbar5 = nullptr;
    QPushButton* NormPers = nullptr;
    QPushButton* CmdFechar = nullptr;
    QPushButton* CmdProx = nullptr;
    QPushButton* CmdDel = nullptr;
    forms::DataControl* MainData = nullptr;

    // Window state: lists to refill before their next use, the field last left (for the hint), and the
    // deletion the close that follows must know of.
    bool PalavraChaveAlterada = false;
    bool IdiomaAlterado = false;
    bool PaisAlterado = false;
    bool RevEdAlterado = false;
    QString UltimoCampo;
    bool ReferenciaExcluida = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // FrmVerbet.cpp
    void CriaControles();
    void CriaCabecalho();
    QWidget* CriaFichaGeral();
    QWidget* CriaInformacoes();
    QWidget* CriaPalavrasChave();
    QWidget* CriaResumo();
    QWidget* CriaProjetos();
    void CriaRodape();
    void LigaEventos();
    void Vincula();
    void Ativa(bool acrescentar);
    void MainData_Reposition();
    void MostraEmprestimo();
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
    // FrmVerbetGanchos.cpp
    void PreparaAbaProjetos();
    // FrmVerbetPalavras.cpp
    void ApontaPalavrasChave();
    void MarcaListasVelhas();
    void VinculaDigitada(bool peloBotao);

    // The reference this window appended and the user has not yet saved through a rule: the one a second
    // new-reference command may discard.
    qint32 fichaNova_ = 0;
    // A reference was written since the editor last announced one (AnunciaFicha).
    bool fichaEscrita_ = false;
    // The program is writing the type list: its Click is not the user's.
    bool escrevendoTipo_ = false;
    int ativacoes_ = 0;
    // The type whose fields without a slot were reported, so that every activation does not repeat it.
    int tipoAvisado_ = -1;
};
