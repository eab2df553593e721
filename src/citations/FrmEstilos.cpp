/*
 * Builds the style editor's window and starts it on a style. On the left are a type list and two
 * field lists; on the right are the style name, the template box with its two format bars and
 * buttons, and a read-only summary of the style. Load takes the style named in G() and fills the
 * types and common fields from the main database. It then reads the style's template rows into
 * LinhasEstilo and shows the summary from them. Closing first asks the save question, and a closed
 * editor tells the other windows that the styles changed.
 */
#include "citations/FrmEstilos.h"

#include "common/Avisos.h"
#include "common/BarraFormato.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "common/PClist.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ElidedLabel.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Placement.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FrmEstilos::FrmEstilos() {
    setWindowTitle(shell::AppTitle);
    // CustomizeWindowHint turns off the default title-bar buttons, so only the title, the system
    // menu and the close box show: no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Controls come first: LigaEventos connects to the pointers CriaControles sets, which are null
    // until then.
    CriaControles();
    LigaEventos();
    // 11400 by 8700 twips, converted to pixels. The window is sized before centring, so the centre
    // uses the final size.
    resize(forms::FromTwips(11400), forms::FromTwips(8700));
    forms::CenterOnScreen(*this);
}

void FrmEstilos::CriaControles() {
    auto* raiz = new QHBoxLayout(this);

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel("Tipo:"));
    // DropDownList: only the listed types can be chosen, never a typed name.
    CmbTipo = new forms::ComboBox(forms::ComboBox::DropDownList);
    esquerda->addWidget(CmbTipo);
    lstCampo = new forms::ListBox;
    lstCampo->setToolTip("Clique duas vezes num campo para inseri-lo no modelo");
    // Stretch factors 3 and 2: the type's fields get three fifths of the spare height and the
    // common fields two.
    esquerda->addWidget(lstCampo, 3);
    esquerda->addWidget(new QLabel("Outros Campos:"));
    lstCamposComuns = new forms::ListBox;
    lstCamposComuns->setToolTip(lstCampo->toolTip());
    esquerda->addWidget(lstCamposComuns, 2);
    auto* painelEsquerdo = new QWidget;
    painelEsquerdo->setLayout(esquerda);
    // The left panel stays 3000 twips wide; the right column, with stretch 1, takes all extra
    // width.
    painelEsquerdo->setFixedWidth(forms::FromTwips(3000));
    esquerda->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(painelEsquerdo);

    auto* direita = new QVBoxLayout;
    lblEstilo = new forms::ElidedLabel;
    QFont grande = lblEstilo->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    lblEstilo->setFont(grande);
    direita->addWidget(lblEstilo);
    LblTipo = new QLabel("Tipo");
    // A type name is shown as typed and never read as rich text.
    LblTipo->setTextFormat(Qt::PlainText);
    QFont negrito = LblTipo->font();
    negrito.setBold(true);
    LblTipo->setFont(negrito);
    direita->addWidget(LblTipo);

    Remis = new forms::RichTextBox;
    auto* barras = new QHBoxLayout;
    // Both bars format the same box, Remis.
    tbToolBar = new BarraFormato(Barra::FrmEstilos_tbToolBar, Remis, this);
    Toolbar4 = new BarraFormato(Barra::FrmEstilos_Toolbar4, Remis, this);
    barras->addWidget(tbToolBar);
    barras->addWidget(Toolbar4);
    barras->addStretch();
    direita->addLayout(barras);
    direita->addWidget(Remis, 3);

    auto* botoes = new QHBoxLayout;
    cmdDelTipo = new QPushButton("Excluir");
    CmdTesteTipo = new QPushButton("Testar");
    Command1 = new QPushButton("Salvar");
    botoes->addStretch();
    for (QPushButton* b : {cmdDelTipo, CmdTesteTipo, Command1})
        botoes->addWidget(b);
    direita->addLayout(botoes);

    direita->addWidget(new QLabel("Tipos definidos neste estilo:"));
    RTFestilo = new forms::RichTextBox;
    RTFestilo->setReadOnly(true);
    direita->addWidget(RTFestilo, 2);
    auto* fim = new QHBoxLayout;
    CmdCancel = new QPushButton("Sair");
    fim->addStretch();
    fim->addWidget(CmdCancel);
    direita->addLayout(fim);
    raiz->addLayout(direita, 1);
}

void FrmEstilos::LigaEventos() {
    // A pick and a program's choice of a type both switch it.
    connect(CmbTipo, &forms::ComboBox::Click, this, [this] { CmbTipo_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdDelTipo, &QPushButton::clicked, this, [this] { cmdDelTipo_Click(); });
    connect(CmdTesteTipo, &QPushButton::clicked, this, [this] { CmdTesteTipo_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(lstCampo, &forms::ListBox::DblClick, this, [this] { lstCampo_DblClick(); });
    connect(lstCamposComuns, &forms::ListBox::DblClick, this, [this] { lstCamposComuns_DblClick(); });
    // Only tbToolBar's window keys are connected to ComandoDaBarra.
    connect(tbToolBar, &BarraFormato::ComandoDaJanela, this,
            [this](const QString& chave) { ComandoDaBarra(chave); });
}

void FrmEstilos::Load() {
    AtualizaPClist();
    // The main window names the style to open, chosen from its list or typed for a new one.
    estilo_ = G().NomeEstilo;
    lblEstilo->SetFullText(estilo_);
    try {
        jet::Database& bd = G().BdPrincipal;
        // Each entry's item data holds the type's number, which the type switch reads as
        // TipoEditado.
        for (const TipoDeReferencia& t : TiposDoEditor(bd)) {
            CmbTipo->AddItem(t.nome);
            CmbTipo->SetItemData(CmbTipo->NewIndex(), t.numero);
        }
        for (const QString& campo : CamposComunsDoEditor(bd))
            lstCamposComuns->AddItem(campo);
        // Any failed read shows its message and leaves the lists as far as they got. The summary
        // and the enabling below still run.
        LeLinhas();
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    // After a failure LinhasEstilo may be empty, and the summary then shows nothing.
    MontaResumoEstilo();
    HabilitaEdicao();
}

void FrmEstilos::QueryUnload(bool& cancel) {
    // LiberaModelo is false when the user cancels or the save fails. A forced close
    // (G().DescarregandoForms) offers only Yes/No, so it can fail only through the save.
    if (!LiberaModelo(G().DescarregandoForms)) cancel = true;
}

// The styles it edited may have changed: the windows that list them read them again.
void FrmEstilos::Unload(bool& /*cancel*/) {
    Aviso().EstilosMudaram();
}

void FrmEstilos::HabilitaEdicao() {
    const bool escolhido = TipoEscolhido();
    // With no type chosen (position -1) the box is read-only and the bars and "Salvar" are off.
    // "Excluir" and "Testar" stay on and check for a type themselves.
    Remis->setReadOnly(!escolhido);
    tbToolBar->setEnabled(escolhido);
    Toolbar4->setEnabled(escolhido);
    Command1->setEnabled(escolhido);
}

void FrmEstilos::LeLinhas() {
    // Called again after each save or delete, so the summary and ModeloAlterado's lookup see what
    // is stored.
    LinhasEstilo = LeLinhasEstilo(G().BdPrincipal, estilo_);
}

void FrmEstilos::MontaResumoEstilo() {
    // The leading :: calls the free function of the same name, not this method.
    const QString resumo = ::MontaResumoEstilo(LinhasEstilo);
    // A style left without templates shows none.
    if (resumo.isEmpty())
        RTFestilo->SetText({});
    else
        RTFestilo->SetTextRTF(resumo);
}
