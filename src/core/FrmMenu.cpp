/*
 * Builds the main window, runs its start-up and keeps its tabs current. The constructor creates
 * the controls and connects each signal to its handler; Load runs Inicia, which finds or creates a
 * database and opens it. SSTab1_Click refreshes whichever tab becomes current from the open
 * database. The filter boxes set changed flags as the user types, and CmdLimpa_Click clears them.
 * AplicaFaixaNumeros gives the spinner and TxtID the range of reference numbers. F1 shows the
 * current tab's help topic, and closing the window closes the database and quits the application.
 */
#include "core/FrmMenu.h"

#include "common/Avisos.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "core/BancoDeDados.h"
#include "core/Frmsobre.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Keys.h"
#include "platform/forms/SpinBox.h"
#include "platform/forms/Twips.h"
#include "platform/shell/Files.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/Ui.h"
#include "records/CamposDoTipo.h"
#include "records/PalavrasChave.h"
#include "search/Consultas.h"
#include "search/Filtros.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Help topics of the tabs, in tab order.
constexpr int topicos[FrmMenu::NumeroDeAbas] = {1200, 1300, 1500, 1400, 1600, 1700, 1800};

// Set as the style box's text each time the tab is entered, after its list is refilled and nothing
// in it is selected.
const QString textoEstilos = QStringLiteral("Selecione o Estilo e escolha a ação nos botões.");

} // namespace

FrmMenu::FrmMenu() {
    // The controls must exist before LigaEventos, because every connect there uses the pointers
    // that CriaControles sets.
    CriaControles();
    LigaEventos();
}

void FrmMenu::LigaEventos() {
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    connect(CmdSair, &QPushButton::clicked, this, [this] { CmdSair_Click(); });
    connect(MnuNovo, &QAction::triggered, this, [this] { MnuNovo_Click(); });
    connect(MnuBD, &QAction::triggered, this, [this] { MnuBD_Click(); });
    connect(MnuFechar, &QAction::triggered, this, [this] { MnuFechar_Click(); });
    connect(MnuAjuda, &QAction::triggered, this, [this] { MnuAjuda_Click(); });
    connect(mnuSobre, &QAction::triggered, this, [this] { mnuSobre_Click(); });
    connect(CmdLimpa, &QPushButton::clicked, this, [this] { CmdLimpa_Click(); });
    connect(CmbAno, &forms::ComboBox::Change, this, [this] { CmbAno_Change(); });
    connect(CmbAno, &forms::ComboBox::KeyDown, this, [this](int& k, int s) { CmbAno_KeyDown(k, s); });
    connect(CmbAutores, &forms::ComboBox::KeyPress, this, [this](int& k) { CmbAutores_KeyPress(k); });
    connect(cmbTitulo, &forms::ComboBox::KeyPress, this, [this](int& k) { cmbTitulo_KeyPress(k); });
    connect(CmbPalavraChave, &forms::ComboBox::Change, this, [this] { CmbPalavraChave_Change(); });
    connect(CmbPalavraChave, &forms::ComboBox::KeyDown, this,
            [this](int& k, int s) { CmbPalavraChave_KeyDown(k, s); });
    // One import-type box per macrotipo, 0 and 1, as Inicia fills them; the lambda captures i by
    // value so each box passes its own index.
    for (int i = 0; i < 2; ++i)
        connect(CmbImp[i], &forms::ComboBox::KeyPress, this, [this, i](int& k) { CmbImp_KeyPress(i, k); });
    connect(SpinIDKwz, &forms::SpinBox::Change, this, [this] { SpinIDKwz_Change(); });
    // A reference appended or deleted elsewhere: the spinner reaches the highest number; its lower end and
    // the number shown stay as the tab's last visit read them.
    connect(&Aviso(), &Avisos::FaixaNumerosAlterada, this,
            [this](qint32, qint32 maior) { SpinIDKwz->SetMax(maior); });
    LigaEventosInsercoes();
    LigaEventosConsultas();
    LigaEventosProjetos();
    LigaEventosRelatorios();
    LigaEventosEstilos();
    LigaEventosImportacao();
    LigaEventosEmprestimos();
}

void FrmMenu::Load() {
    // The outcome is kept so that Iniciado can tell the caller to end the program when no database
    // was opened.
    iniciado_ = Inicia();
}

// The start-up: finds or creates the main database, opens it and prepares the window.
bool FrmMenu::Inicia() {
    EstadoGlobal& g = G();
    // This is set before anything else because PedeCriacao and AbreBd both use the program folder
    // to create and open the database.
    g.PastaPrograma = shell::ProgramFolder();
    jet::DBEngine::SetSystemDB("system.mdw");
    jet::DBEngine::SetDefaultType(2);

    // The path AbreBd stored on its last success; it is empty when none was ever stored.
    QString caminho = UltimoBancoAberto();
    // No database is open yet: the chooser opens where the stored one is (or was).
    const QString pastaGuardada = caminho.isEmpty() ? QString() : QFileInfo(caminho).absolutePath();
    // A database that went missing with a copy beside it (a close of an earlier build interrupted) is
    // offered back before anything else.
    if (!caminho.isEmpty() && !shell::FileExists(caminho)) RecuperaBd(caminho);
    // Repeats until a database opens. Cancelling the chooser, or declining creation, returns
    // false: a missing stored path with no copy offered back leads to the chooser, and cancelling
    // it ends the start-up.
    for (;;) {
        if (caminho.isEmpty() || !shell::FileExists(caminho)) {
            caminho = EscolheArquivoBd("Abrir", pastaGuardada);
            if (caminho.isEmpty() || !PedeCriacao(caminho)) return false;
        }
        // Cleared before opening so that FechaBd compacts only when this session changed data.
        g.Modificado = false;
        if (AbreBd(caminho)) break;
        // A file that exists but cannot be opened: the user chooses another rather than meeting the same
        // failure at every start.
        caminho.clear();
    }

    // List failures are reported but do not undo the start-up, because the database is already
    // open.
    try {
        for (int macrotipo = 0; macrotipo < 2; ++macrotipo)
            PreencheCombo(*CmbImp[macrotipo], SqlListaTiposDoMacrotipo(macrotipo), "tipos", "numero");
    } catch (const jet::JetError& e) {
        MostraErro(e);
    }
    // setCurrentIndex emits currentChanged, which runs SSTab1_Click. When Consultas is already
    // current no signal fires, so the handler is called directly, and the tab is refreshed exactly
    // once either way.
    if (SSTab1->currentIndex() != AbaConsultas)
        SSTab1->setCurrentIndex(AbaConsultas);
    else
        SSTab1_Click();
    try {
        PreencheCombo(*CmbTipo1, "Tipos", "Tipos", "numero");
        // The empty entry is added after the fill, so it goes last in the list.
        CmbTipo1->AddItem("");
    } catch (const jet::JetError& e) {
        MostraErro(e);
    }
    return true;
}

// For a chosen name that does not exist: offers back a copy found beside it, else asks, and copies the
// template there. False: no database.
bool FrmMenu::PedeCriacao(const QString& caminho) {
    // A file that exists, or a copy restored under the name, needs no creation.
    if (shell::FileExists(caminho) || RecuperaBd(caminho)) return true;
    shell::Ui& ui = shell::ui();
    if (ui.MsgBox("Deseja criar um novo Banco de dados: '" + caminho + "'",
                  shell::vbQuestion | shell::vbYesNo, shell::AppTitle) != shell::vbYes) {
        ui.MsgBox("Não há banco de dados definido", shell::vbCritical, shell::AppTitle);
        return false;
    }
    try {
        // A failure here is reported and treated as "no database", so Inicia goes back to the
        // chooser loop's exit.
        CriaBancoDoModelo(caminho, G().PastaPrograma);
    } catch (const std::exception& e) {
        MostraErro(e);
        return false;
    }
    return true;
}

void FrmMenu::Activate() {
    // Each activation refreshes the current tab, so its lists show changes made in other windows.
    SSTab1_Click();
}

// Closing the main window cannot be cancelled.
void FrmMenu::Unload(bool& /*cancel*/) {
    // FechaBd returns right after closing the feature windows when no database path was ever set.
    FechaBd(G().CaminhoBd);
    QApplication::quit();
}

void FrmMenu::SSTab1_Click() {
    AbaAtual = SSTab1->currentIndex();
    // The topic is looked up by tab index. An index outside the table, such as -1 when no tab is
    // current, gives 0, the same topic MnuAjuda shows.
    topicoAjuda_ = AbaAtual >= 0 && AbaAtual < NumeroDeAbas ? topicos[AbaAtual] : 0;
    EstadoGlobal& g = G();
    // With no database open, only the help topic follows the tab.
    if (!g.BdPrincipal.IsOpen()) return;
    try {
        switch (AbaAtual) {
        case AbaConsultas:
            CmdLimpa_Click();
            // The number range is read again on each visit, so references added or deleted since
            // the last visit are covered.
            AplicaFaixaNumeros(LeFaixaNumeros(g.BdPrincipal));
            break;
        case AbaLocalizar:
            TxtLocalizar->setFocus();
            break;
        case AbaPalavraChave:
            PreencheCmbPalavraChave();
            CmbPalavraChave->setFocus();
            break;
        case AbaProjetos:
            PreencheCombpraut();
            PreencheCombprtit();
            Cmdprojeto->setFocus();
            break;
        case AbaRelatorios:
            PreencheListasRelatorios();
            // The lists were just refilled, so no entry stays selected from before.
            CmbEstilos->SetListIndex(-1);
            CmbTipo1->SetListIndex(-1);
            CmbProj->SetListIndex(-1);
            break;
        case AbaEstilos:
            g.EstiloNovo = false;
            PreencheEstilos(*CmbEstilos1, false);
            CmbEstilos1->SetText(textoEstilos);
            break;
        default:
            break;
        }
    } catch (const jet::JetError& e) {
        MostraErro(e);
    }
}

void FrmMenu::AplicaFaixaNumeros(const FaixaNumeros& faixa) {
    // Signals are blocked so that setting the range does not run SpinIDKwz_Change partway through;
    // TxtID is set explicitly below.
    SpinIDKwz->blockSignals(true);
    SpinIDKwz->SetMin(0);
    SpinIDKwz->SetMax(0);
    SpinIDKwz->SetValue(0);
    TxtID->clear();
    // An empty table gives 0 as the highest number.
    G().MaiorNumero = faixa.vazia ? 0 : faixa.maior;
    if (!faixa.vazia) {
        // Max goes before min because both start at 0. For a range of 5 to 40, max becomes 40 and
        // then min 5; setting min first would put it above the maximum of 0.
        SpinIDKwz->SetMax(faixa.maior);
        SpinIDKwz->SetMin(faixa.menor);
        SpinIDKwz->SetValue(faixa.menor);
        TxtID->setText(QString::number(faixa.menor));
    }
    SpinIDKwz->blockSignals(false);
}

void FrmMenu::SpinIDKwz_Change() {
    TxtID->setText(QString::number(SpinIDKwz->Value()));
}

// Clears the four filters and refills their lists without any condition.
void FrmMenu::CmdLimpa_Click() {
    // The type box only loses its selection; the other three also lose typed text.
    for (forms::ComboBox* c : {cmbTitulo, CmbAutores, CmbAno, CmbTipo}) {
        c->SetListIndex(-1);
        if (c != CmbTipo) c->SetText({});
    }
    // A default ValoresFiltro carries no condition, so each list is filled with every value in the
    // table.
    const ValoresFiltro vazio;
    PreencheCombo(*CmbTipo, SqlPreencheTipo(vazio), "Tipos", "numero");
    PreencheCombo(*CmbAno, SqlPreencheAno(vazio), "Ano");
    PreencheCombo(*CmbAutores, SqlPreencheAutores(vazio), "Autores");
    PreencheCombo(*cmbTitulo, SqlPreencheTitulo(vazio), "Titulo");
    TituloAlterado = AutoresAlterado = AnoAlterado = TipoAlterado = false;
}

void FrmMenu::PreencheCmbPalavraChave() {
    PreencheCombo(*CmbPalavraChave, SqlListaPalavrasChave, "Palavras-Chave");
    // The flag is raised around the deselection, so handlers that read it can tell this change
    // apart from a user's choice.
    PreenchendoLista = true;
    CmbPalavraChave->SetListIndex(-1);
    PreenchendoLista = false;
}

// Refills a project filter list, selecting again the entry it showed.
void FrmMenu::PreencheListaDeProjetos(forms::ComboBox& box, const QString& sql, const QString& campo) {
    // Text is remembered only when an entry was selected; typed text that matches no entry is
    // dropped.
    const QString lembrado = box.ListIndex() >= 0 ? box.Text() : QString();
    PreencheCombo(box, sql, campo);
    box.SetListIndex(-1);
    // The entry is found again by binary search, which relies on the refilled list being in sorted
    // order.
    if (box.ListCount() > 1 && !lembrado.isEmpty()) box.SetListIndex(BinarySearchComboBox(box, lembrado));
}

void FrmMenu::PreencheCombpraut() {
    PreencheListaDeProjetos(*Combpraut, SqlListaAutoresDeProjetos, "jAutores");
}

void FrmMenu::PreencheCombprtit() {
    PreencheListaDeProjetos(*Combprtit, SqlListaTitulosDeProjetos, "jTitulo");
}

void FrmMenu::CmbAno_Change() {
    AutoCompleteCombo(*CmbAno);
    AnoAlterado = true;
}

void FrmMenu::CmbAno_KeyDown(int& keyCode, int) {
    NaoCompletarAoApagar(keyCode);
}

void FrmMenu::CmbAutores_KeyPress(int& keyAscii) {
    IncrementalSearchCombo2(*CmbAutores, keyAscii);
    AutoresAlterado = true;
}

void FrmMenu::cmbTitulo_KeyPress(int& keyAscii) {
    IncrementalSearchCombo2(*cmbTitulo, keyAscii);
    TituloAlterado = true;
}

void FrmMenu::CmbPalavraChave_Change() {
    AutoCompleteCombo(*CmbPalavraChave);
}

void FrmMenu::CmbPalavraChave_KeyDown(int& keyCode, int) {
    NaoCompletarAoApagar(keyCode);
}

void FrmMenu::CmbImp_KeyPress(int index, int& keyAscii) {
    // Backspace clears the selected type instead of editing the text.
    if (keyAscii == forms::key::Back) CmbImp[index]->SetListIndex(-1);
}

// Only while the window is wider than designed, the banner, the tab strip and the exit button stay centred.
void FrmMenu::FrmMenu_Resize() {
    const int largura = forms::ToTwips(width());
    // 9000 twips is the designed width; at or below it the controls keep their places. At 12000
    // twips, for example, CmdSair moves to 8948, SSTab1 to 1838 and Picture1 to 1958.
    if (largura <= 9000) return;
    CmdSair->move(forms::FromTwips(largura / 2 + 2948), CmdSair->y());
    SSTab1->move(forms::FromTwips(largura / 2 - 4162), SSTab1->y());
    Picture1->move(forms::FromTwips(largura / 2 - 4042), Picture1->y());
}

void FrmMenu::resizeEvent(QResizeEvent* event) {
    // The base class handles the resize first; the centring then uses the new width.
    forms::Form::resizeEvent(event);
    FrmMenu_Resize();
}

void FrmMenu::keyPressEvent(QKeyEvent* event) {
    // F1 is consumed here, and every other key goes on to the base class.
    if (event->key() == Qt::Key_F1) {
        shell::ui().ShowHelp(topicoAjuda_);
        return;
    }
    forms::Form::keyPressEvent(event);
}

void FrmMenu::MnuFechar_Click() {
    close();
}

void FrmMenu::CmdSair_Click() {
    close();
}

void FrmMenu::MnuAjuda_Click() {
    shell::ui().ShowHelp(0);
}

void FrmMenu::mnuSobre_Click() {
    MostraSobre(*this);
    // Brings back the tab that SSTab1_Click last recorded once the About window has closed.
    SSTab1->setCurrentIndex(AbaAtual);
}
