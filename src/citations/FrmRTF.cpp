/*
 * Builds the report window and runs its commands on one rich-text box. A menu bar, two format bars
 * and three buttons surround the box. Every menu item is also added to the window itself, so its
 * shortcut works anywhere in the window. Documents arrive through PoeTexto or MontaListaNormPers,
 * and both go through PoeDocumento. PoeDocumento loads the RTF under a busy pointer, puts the
 * caret at the start and marks the search state shared in G() as new. Saving, printing, clipboard,
 * find and indent commands all act on Remis, and an open find dialog is closed with the window.
 */
#include "citations/FrmRTF.h"

#include "citations/BuscaTexto.h"
#include "citations/ListaNormPers.h"
#include "citations/frmFind.h"
#include "common/Arquivos.h"
#include "common/BarraFormato.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "common/Pedidos.h"
#include "platform/forms/Placement.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Twips.h"
#include "platform/shell/Ui.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The entries of the reports hang: each first line stands this far left of the lines after it.
constexpr int deslocamentoDasEntradas = 500;

} // namespace

FrmRTF::FrmRTF() {
    setWindowTitle("Relatório");
    CriaControles();
    LigaEventos();
    // 9600 by 7200 twips, converted to pixels.
    resize(forms::FromTwips(9600), forms::FromTwips(7200));
    // The text box and the buttons keep to the window; below this height there is nothing left to fit.
    setMinimumHeight(forms::FromTwips(1900));
    forms::CenterOnScreen(*this);
}

void FrmRTF::CriaControles() {
    auto* coluna = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    // setMenuBar puts the menus above every layout item, outside the stretch given to the box.
    coluna->setMenuBar(menus);
    CriaMenus(menus);
    Remis = new forms::RichTextBox(this);
    auto* barras = new QHBoxLayout;
    tbToolBar = new BarraFormato(Barra::FrmRTF_tbToolBar, Remis, this);
    Toolbar4 = new BarraFormato(Barra::FrmRTF_Toolbar4, Remis, this);
    barras->addWidget(tbToolBar);
    barras->addWidget(Toolbar4);
    barras->addStretch();
    coluna->addLayout(barras);
    coluna->addWidget(Remis, 1);
    auto* botoes = new QHBoxLayout;
    CmdSalvar = new QPushButton("Salvar Como...");
    CmdImprimir = new QPushButton("Imprimir");
    CmdCancel = new QPushButton("Sair");
    // The buttons sit at the left; the stretch after them takes the rest of the row.
    for (QPushButton* b : {CmdSalvar, CmdImprimir, CmdCancel})
        botoes->addWidget(b);
    botoes->addStretch();
    coluna->addLayout(botoes);
}

void FrmRTF::CriaMenus(QMenuBar* barra) {
    // Adding each action to the window, with WindowShortcut, makes its key work whenever the
    // window is active, even with its menu closed. An empty sequence gives no key, as for "Colar"
    // and "Sobre".
    auto item = [this](QMenu* menu, const QString& texto, const QKeySequence& atalho = {}) {
        QAction* a = menu->addAction(texto);
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    QMenu* arquivo = barra->addMenu("&Arquivo");
    MnuSalvar = item(arquivo, "&Salvar Como...", QKeySequence("Ctrl+S"));
    mnuimprimir = item(arquivo, "Im&primir", QKeySequence("Ctrl+P"));
    arquivo->addSeparator();
    mnuSair = item(arquivo, "Sai&r", QKeySequence("Ctrl+R"));
    QMenu* editar = barra->addMenu("&Editar");
    mnuDesfazer = item(editar, "Desfazer", QKeySequence("Ctrl+Z"));
    editar->addSeparator();
    mnucut = item(editar, "Recortar", QKeySequence("Ctrl+X"));
    mnuCopy = item(editar, "Copiar", QKeySequence("Ctrl+C"));
    mnuPaste = item(editar, "Colar");
    editar->addSeparator();
    mnuSelTudo = item(editar, "Selecionar Tudo", QKeySequence("Ctrl+A"));
    QMenu* localizar = barra->addMenu("&Localizar");
    mnuLocalizar = item(localizar, "Localizar", QKeySequence("Ctrl+F"));
    mnulocprox = item(localizar, "Localizar Próxima", QKeySequence(Qt::Key_F3));
    QMenu* ajuda = barra->addMenu("Aj&uda");
    mnuConteudo = item(ajuda, "Conteúdo", QKeySequence(Qt::Key_F1));
    ajuda->addSeparator();
    mnuSobre = item(ajuda, "Sobre");
}

void FrmRTF::LigaEventos() {
    connect(CmdSalvar, &QPushButton::clicked, this, [this] { CmdSalvar_Click(); });
    connect(CmdImprimir, &QPushButton::clicked, this, [this] { CmdImprimir_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(MnuSalvar, &QAction::triggered, this, [this] { CmdSalvar_Click(); });
    connect(mnuimprimir, &QAction::triggered, this, [this] { CmdImprimir_Click(); });
    connect(mnuSair, &QAction::triggered, this, [this] { CmdCancel_Click(); });
    // Undo is the box's own: the last edits are taken back one by one.
    connect(mnuDesfazer, &QAction::triggered, Remis, [this] { Remis->undo(); });
    connect(mnucut, &QAction::triggered, this, [this] { mnucut_Click(); });
    connect(mnuCopy, &QAction::triggered, this, [this] { mnuCopy_Click(); });
    connect(mnuPaste, &QAction::triggered, this, [this] { mnuPaste_Click(); });
    connect(mnuSelTudo, &QAction::triggered, this, [this] { mnuSelTudo_Click(); });
    connect(mnuLocalizar, &QAction::triggered, this, [this] { mnuLocalizar_Click(); });
    connect(mnulocprox, &QAction::triggered, this, [this] { mnulocprox_Click(); });
    connect(mnuConteudo, &QAction::triggered, this, [this] { mnuConteudo_Click(); });
    connect(mnuSobre, &QAction::triggered, this, [this] { mnuSobre_Click(); });
    // Both bars send their window keys to the same handler.
    for (BarraFormato* barra : {tbToolBar, Toolbar4})
        connect(barra, &BarraFormato::ComandoDaJanela, this,
                [this](const QString& chave) { ComandoDaBarra(chave); });
}

void FrmRTF::Load() {
    // Every report window starts with the shared search running downwards.
    G().Busca.BuscaAbaixo = true;
}

void FrmRTF::Unload(bool& /*cancel*/) {
    // Find gives null when no find dialog is open.
    if (frmFind* dialogo = forms::Find<frmFind>()) forms::UnloadForm(*dialogo);
}

void FrmRTF::PoeTexto(const QString& rtf) {
    // An empty preparation loads the document as it is.
    PoeDocumento(rtf, {});
}

void FrmRTF::PoeDocumento(const QString& rtf, const forms::RichTextBox::Preparation& prepara) {
    // The busy pointer lasts to the end of this scope, after the text is set and the caret moved.
    shell::BusyCursor ocupado;
    Remis->SetTextRTF(rtf, prepara);
    Remis->SetSelStart(0);
    // Positions of the last search belong to the text that was here.
    G().Busca.NovaBusca = true;
}

void FrmRTF::MontaListaNormPers() {
    EstadoGlobal& g = G();
    shell::BusyCursor ocupado;
    QString documento;
    try {
        // The request is copied from G()'s report fields: mode, list SQL, type and project.
        documento =
            ::MontaListaNormPers(g.BdPrincipal, PedidoListaNormPers{g.ModoRelatorio, g.SqlRelatorio,
                                                                    g.TipoRelatorio, g.ProjetoRelatorio});
    } catch (const std::exception& e) {
        // Returning here keeps PoeDocumento from running, so the text already shown stays.
        MostraErro(e);
        return;
    }
    // The entries hang before the box shows them: indenting 100,000 shown paragraphs would measure them all
    // anew.
    PoeDocumento(documento, [](const QTextCursor& parte) {
        forms::RichTextBox::SetHangingIndent(parte, deslocamentoDasEntradas);
    });
}

void FrmRTF::DeslocaPrimeiraLinha(int twips) {
    // Selecting all makes the indent reach every paragraph; the caret then goes back to the start,
    // clearing the selection.
    mnuSelTudo_Click();
    Remis->SetSelHangingIndent(twips);
    Remis->SetSelStart(0);
}

void FrmRTF::ComandoDaBarra(const QString& chave) {
    if (chave == "Save")
        CmdSalvar_Click();
    else if (chave == "Print")
        CmdImprimir_Click();
    else if (chave == "Cut")
        mnucut_Click();
    else if (chave == "Copy")
        mnuCopy_Click();
    else if (chave == "Paste")
        mnuPaste_Click();
    else if (chave == "Tab" || chave == "Tab2") {
        // "Tab" hangs every paragraph by 500 twips and "Tab2" sets 0, removing the hang. tbToolBar
        // is then synced with the changed text.
        DeslocaPrimeiraLinha(chave == "Tab" ? deslocamentoDasEntradas : 0);
        tbToolBar->SincronizaFormato();
    }
}

void FrmRTF::CmdSalvar_Click() {
    shell::FileDialog dialogo;
    dialogo.title = "Salvar Como";
    // The filter is "label|pattern": one choice, of .rtf files.
    dialogo.filter = "Rich Text Format (*.rtf)|*.rtf";
    dialogo.defaultExt = "rtf";
    dialogo.flags = shell::cdlOFNOverwritePrompt | shell::cdlOFNHideReadOnly;
    const QString arquivo = EscolheArquivoParaSalvar(dialogo);
    // An empty path means the dialog was cancelled.
    if (arquivo.isEmpty()) return;
    QString erro;
    bool gravado = false;
    {
        shell::BusyCursor ocupado;
        gravado = Remis->SaveFile(arquivo, forms::RichTextBox::FileFormat::Rtf, &erro);
    }
    if (!gravado) shell::ui().MsgBox(erro, shell::vbOKOnly | shell::vbExclamation);
}

void FrmRTF::CmdImprimir_Click() {
    // The print dialog offers "selection" only when some text is selected.
    const bool comSelecao = Remis->SelLength() > 0;
    int opcoes = shell::cdlPDReturnDC | shell::cdlPDNoPageNums;
    if (comSelecao) opcoes |= shell::cdlPDSelection;
    shell::PrintChoice escolha = shell::ui().PrintDialog(opcoes);
    // A false choice means the print dialog was cancelled.
    if (!escolha) return;
    // The box prints its selection when it has one: for the whole document the selection is put aside.
    const int inicio = Remis->SelStart();
    const int tamanho = Remis->SelLength();
    const bool soSelecao = escolha.selectionOnly && comSelecao;
    // Setting the start alone drops the selection. With a selection of 5 characters at 10 and
    // "all" chosen, the caret goes to 10 and the whole text prints; the lines below then select 5
    // characters at 10 again.
    if (!soSelecao) Remis->SetSelStart(inicio);
    QString erro;
    const bool impresso = Remis->Print(escolha.printer.get(), &erro);
    Remis->SetSelStart(inicio);
    Remis->SetSelLength(tamanho);
    if (!impresso) shell::ui().MsgBox(erro, shell::vbOKOnly | shell::vbExclamation);
}

void FrmRTF::CmdCancel_Click() {
    forms::UnloadForm(*this);
}

void FrmRTF::mnucut_Click() {
    Remis->cut();
}

void FrmRTF::mnuCopy_Click() {
    Remis->copy();
}

void FrmRTF::mnuPaste_Click() {
    Remis->paste();
}

void FrmRTF::mnuSelTudo_Click() {
    Remis->SetSelStart(0);
    // The selection length is the text's length in characters.
    Remis->SetSelLength(int(Remis->Text().size()));
}

void FrmRTF::mnuLocalizar_Click() {
    AbreLocalizar(*Remis);
}

void FrmRTF::mnulocprox_Click() {
    // With no text searched yet, the find dialog opens instead of repeating a search.
    if (G().Busca.TextoBusca.isEmpty())
        mnuLocalizar_Click();
    else
        LocalizaNoTexto(*Remis);
}

void FrmRTF::mnuConteudo_Click() {
    shell::ui().ShowHelp(0);
}

void FrmRTF::mnuSobre_Click() {
    // The "about" request runs only when one has been set in Pedidos().
    if (Pedidos().Sobre) Pedidos().Sobre(*this);
}
