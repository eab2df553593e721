#pragma once
// The main window: owns the databases, starts and ends the program, and leads into every feature through
// its seven tabs and its menus.

#include "platform/forms/Form.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTextEdit;
struct FaixaNumeros;

namespace forms {
class ComboBox;
class SpinBox;
} // namespace forms

class FrmMenu : public forms::Form {
    Q_OBJECT
public:
    // The tabs of SSTab1, in order.
    enum Aba {
        AbaInsercoes,
        AbaConsultas,
        AbaLocalizar,
        AbaPalavraChave,
        AbaProjetos,
        AbaRelatorios,
        AbaEstilos,
        NumeroDeAbas
    };

    FrmMenu();

    // False when the start-up found no database to work on: the program ends at once.
    bool Iniciado() const { return iniciado_; }

    void Load() override;
    void Activate() override;
    void Unload(bool& cancel) override;

    // Opens the main database at the path with everything that depends on it; reports its own failures.
    // On failure the database open before stays open, named and in the settings.
    bool AbreBd(const QString& caminho);
    // The file chooser with its title: the chosen path, or "" on cancel.
    // `pasta`: where the chooser opens; empty for the folder of the open database or of the last choice.
    QString EscolheArquivoBd(const QString& titulo, const QString& pasta = {});
    // Closes the feature windows and the database; compacts it with a backup when data changed.
    void FechaBd(const QString& bd);

    // Handlers.
    void SSTab1_Click();
    void FrmMenu_Resize();
    void MnuNovo_Click();
    void MnuBD_Click();
    // "&Importar Referências..." and "Importar Estilo" (FrmMenuImportacao.cpp).
    void MnuImp_Click(int index);
    void MnuImpEst_Click();
    void MnuImpExcel();
    void MnuFechar_Click();
    void CmdSair_Click();
    void MnuAjuda_Click();
    void mnuSobre_Click();
    void CmdLimpa_Click();
    void CmbAno_Change();
    void CmbAno_KeyDown(int& keyCode, int shift);
    void CmbAutores_KeyPress(int& keyAscii);
    void cmbTitulo_KeyPress(int& keyAscii);
    void CmbPalavraChave_Change();
    void CmbPalavraChave_KeyDown(int& keyCode, int shift);
    void CmbImp_KeyPress(int index, int& keyAscii);
    void SpinIDKwz_Change();

    // "Inserções" (FrmMenuInsercoes.cpp).
    void CmdNova_Click(int tipo);
    // "Consultas", "Localizar", "Consulta por Palavra-Chave" (FrmMenuConsultas.cpp).
    void CmdConsulta_Click();
    void CmdTabGeral_Click();
    void CmdConsID_Click();
    void TxtID_LostFocus();
    void cmbTitulo_Click();
    void CmbAutores_Click();
    void CmbAno_Click();
    void CmbTipo_Click();
    void cmbTitulo_LostFocus();
    void CmbAutores_LostFocus();
    void CmbAno_LostFocus();
    void CmbTipo_LostFocus();
    void CmdLocaliza_Click();
    void CmbPalavraChave_Click();
    void CmbPalavraChave_LostFocus();
    void CmdLimpaPC_Click();
    void CmdConsPalChav_Click();
    // The keywords chosen for the keyword search, as ConsPC shows them.
    QStringList PalavrasEscolhidas;
    // "Projetos" (FrmMenuProjetos.cpp).
    void Cmdprojeto_Click();
    void conproj_Click();
    void Cmdprtit_Click();
    void Cmdpraut_Click();
    void Combpr_GotFocus();
    // "Relatórios" (FrmMenuRelatorios.cpp).
    void GeraRel_Click();
    void Command1_Click();
    // "&Empréstimos" (FrmMenuEmprestimos.cpp).
    void MnuAg_Click(int Index);
    // "Estilos de Relatórios" (FrmMenuEstilos.cpp).
    void CmdEstilo_Click(int Index);
    void CmbEstilos1_Click();
    void CmbEstilos1_DblClick();

    // The lists the tab refreshes fill.
    void PreencheCmbPalavraChave();
    void PreencheCombpraut();
    void PreencheCombprtit();

    // Banner, exit and the tab strip, placed in twips as designed.
    QLabel* Picture1 = nullptr;
    QPushButton* CmdSair = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QMenuBar* Menus = nullptr;

    // "Inserções"
    std::map<int, QPushButton*> CmdNova; // by type number; 0 is "Segue >>"
    std::array<forms::ComboBox*, 2> CmbImp{};
    // "Consultas"
    forms::ComboBox* cmbTitulo = nullptr;
    forms::ComboBox* CmbAutores = nullptr;
    forms::ComboBox* CmbAno = nullptr;
    forms::ComboBox* CmbTipo = nullptr;
    QPushButton* CmdConsulta = nullptr;
    QPushButton* CmdLimpa = nullptr;
    QPushButton* CmdTabGeral = nullptr;
    QLineEdit* TxtID = nullptr;
    forms::SpinBox* SpinIDKwz = nullptr;
    QPushButton* CmdConsID = nullptr;
    // "Localizar"
    QLineEdit* TxtLocalizar = nullptr;
    std::array<QCheckBox*, 22> Check1{};
    QPushButton* CmdLocaliza = nullptr;
    // "Consulta por Palavra-Chave"
    forms::ComboBox* CmbPalavraChave = nullptr;
    QTextEdit* ConsPC = nullptr;
    QPushButton* CmdConsPalChav = nullptr;
    QPushButton* CmdLimpaPC = nullptr;
    // "Projetos"
    QPushButton* Cmdprojeto = nullptr;
    QPushButton* conproj = nullptr;
    forms::ComboBox* Combprtit = nullptr;
    forms::ComboBox* Combpraut = nullptr;
    QPushButton* Cmdprtit = nullptr;
    QPushButton* Cmdpraut = nullptr;
    // "Relatórios"
    forms::ComboBox* CmbEstilos = nullptr;
    forms::ComboBox* CmbTipo1 = nullptr;
    forms::ComboBox* CmbProj = nullptr;
    QPushButton* GeraRel = nullptr;
    QPushButton* Command1 = nullptr;
    // "Estilos de Relatórios"
    forms::ComboBox* CmbEstilos1 = nullptr;
    std::array<QPushButton*, 4> CmdEstilo{};

    // Menus.
    QAction* MnuNovo = nullptr;
    QAction* MnuBD = nullptr;
    std::array<QAction*, 2> MnuImp{};
    QAction* MnuImpEst = nullptr;
    QAction* MnuFechar = nullptr;
    std::array<QAction*, 4> MnuAg{};
    QAction* MnuAjuda = nullptr;
    QAction* mnuSobre = nullptr;

    // The tab last chosen.
    int AbaAtual = 0;
    // Changed flags of the filter lists and the refill mark.
    bool TituloAlterado = false;
    bool AutoresAlterado = false;
    bool AnoAlterado = false;
    bool TipoAlterado = false;
    bool PreenchendoLista = false;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CriaControles();
    void CriaMenus();
    void CriaAbaInsercoes(QWidget* aba);
    void CriaAbaConsultas(QWidget* aba);
    void CriaAbaLocalizar(QWidget* aba);
    void CriaAbaPalavraChave(QWidget* aba);
    void CriaAbaProjetos(QWidget* aba);
    void CriaAbaRelatorios(QWidget* aba);
    void CriaAbaEstilos(QWidget* aba);
    void LigaEventos();
    // Each tab's commands are wired in the file that holds their handlers.
    void LigaEventosInsercoes();
    void LigaEventosConsultas();
    void LigaEventosProjetos();
    void LigaEventosRelatorios();
    void LigaEventosEstilos();
    void LigaEventosImportacao();
    void LigaEventosEmprestimos();

    bool Inicia();
    void AplicaFaixaNumeros(const FaixaNumeros& faixa);
    void PreencheListasDoBanco();
    void PreencheListasRelatorios();
    void PreencheListaDeProjetos(forms::ComboBox& box, const QString& sql, const QString& campo);
    bool PedeCriacao(const QString& caminho);
    // An older or a Jet database is converted before it is opened; false when that failed (reported).
    bool ConverteSePreciso(const QString& caminho);
    // The source of an import: chosen, existing and not the open database; "" otherwise (reported).
    QString EscolheFonte(const QString& titulo);
    // For a missing database with a copy beside it: asks, and restores the copy under its name.
    bool RecuperaBd(const QString& caminho);
    void ReabreBdAtual();

    bool iniciado_ = false;
    int topicoAjuda_ = 0;
};
