/*
 * Builds the import wizard's window: six stacked pages, each with the same painted picture at its
 * left, and a button bar below them. Every user action is passed to ModeloAssistente.
 * AtualizaBotoesNav then reads back the current page, the buttons' states and the mapping warning,
 * and it re-lays the mapping rows whenever page 4 is current. The mapping page keeps a growing
 * pool of label and list pairs, one pair per row position, placed into two grid columns. Terminar
 * blocks input, runs ImportaPlanilha with the model's request, shows its result, and closes the
 * wizard unless copying failed.
 */
#include "exchange/frmWizard.h"

#include "common/Arquivos.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "exchange/ImportaPlanilha.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/InputBlock.h"
#include "platform/forms/Placement.h"
#include "platform/forms/Registry.h"
#include "platform/forms/Twips.h"
#include "platform/shell/Settings.h"
#include "platform/shell/Ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

using forms::FromTwips;

namespace {

// The first mapping rows stand in the left column, the rest in the right one; a long type's rows are
// shared evenly and the page scrolls.
constexpr size_t linhasPadrao = 19;
// With the 19 default rows the left column holds 10 and the right 9; a type with more rows is
// split in half, with the extra row going left.
constexpr size_t linhasNaEsquerda = 10;

QLabel* texto(const QString& s) {
    auto* l = new QLabel(s);
    l->setWordWrap(true);
    return l;
}

// The decorative picture at the left of every page.
QLabel* imagemDoPasso(const QStyle* estilo) {
    // Each page gets its own copy of the picture, 1800 by 3600 twips: a vertical gradient with a
    // 48-pixel icon centred near the top.
    QPixmap fundo(FromTwips(1800), FromTwips(3600));
    fundo.fill(QColor(0, 0, 128));
    QPainter p(&fundo);
    QLinearGradient g(0, 0, 0, fundo.height());
    g.setColorAt(0, QColor(0, 0, 160));
    g.setColorAt(1, QColor(90, 140, 220));
    p.fillRect(fundo.rect(), g);
    const QPixmap icone = estilo->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48);
    p.drawPixmap((fundo.width() - icone.width()) / 2, FromTwips(400), icone);
    p.end();
    auto* l = new QLabel;
    l->setPixmap(fundo);
    l->setFixedSize(fundo.size());
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

QStringList colunasDaPlanilha() {
    // Entry 0 is empty, so a list's index equals its column position: A is 1 and Z is 26, matching
    // ColunasMapeaveis.
    QStringList c{QString()};
    for (char letra = 'A'; letra <= 'Z'; ++letra)
        c << QString(QChar(letra));
    return c;
}

} // namespace

frmWizard::frmWizard() {
    setWindowTitle("Assistente de Importação de Arquivo Excel");
    // Fixed border, no control box: the wizard closes through "Cancelar" (Esc) or its run.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPointSizeF(8.25);
    setFont(fonte);
    CriaPaginas();
    // The mapping page shows the whole left column of a type that fits the 19 rows without scrolling; the
    // window grows to it where the font asks for more than the designed height.
    const int linha = CmbColuna[0]->sizeHint().height();
    const QMargins margens = gradeMapeamento_->contentsMargins();
    // The minimum height is ten rows, each one list's height plus the grid's 2-pixel vertical
    // spacing, plus the grid's top and bottom margins.
    AreaMapeamento->setMinimumHeight(int(linhasNaEsquerda) * (linha + gradeMapeamento_->verticalSpacing()) +
                                     margens.top() + margens.bottom());
    setFixedSize(FromTwips(8400), std::max(FromTwips(4800), minimumSizeHint().height()));
}

QWidget* frmWizard::NovaPagina(int n) {
    auto* pagina = new QWidget;
    pagina->setObjectName(QString("fraStep%1").arg(n));
    auto* linha = new QHBoxLayout(pagina);
    linha->addWidget(imagemDoPasso(style()), 0, Qt::AlignTop);
    auto* conteudo = new QVBoxLayout;
    linha->addLayout(conteudo, 1);
    // fraStep is indexed by page number and the stack by insertion order, so the pages must be
    // created from 0 to 5 for setCurrentIndex(passo) to show the right one.
    fraStep[size_t(n)] = pagina;
    Paginas->addWidget(pagina);
    return pagina;
}

void frmWizard::CriaPaginas() {
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    Paginas = new QStackedWidget;
    coluna->addWidget(Paginas, 1);
    auto conteudo = [](QWidget* pagina) {
        // This reaches the content column that NovaPagina added as the second item of the page's
        // row layout, so it depends on that layout staying as built.
        return static_cast<QVBoxLayout*>(static_cast<QHBoxLayout*>(pagina->layout())->itemAt(1)->layout());
    };

    QVBoxLayout* p0 = conteudo(NovaPagina(0));
    p0->addWidget(texto("Este assistente irá ajudá-lo a importar referências do Excel.  Clique em Próximo "
                        "para continuar."));
    p0->addStretch();
    chkShowIntro = new QCheckBox("Não mostrar esta tela da próxima vez.");
    p0->addWidget(chkShowIntro);

    QVBoxLayout* p1 = conteudo(NovaPagina(1));
    p1->addWidget(texto("Qual o nome do arquivo Excel a importar?"));
    auto* arquivo = new QHBoxLayout;
    txtExcelFile = new QLineEdit;
    CmdLocalizar = new QPushButton("Localizar");
    arquivo->addWidget(txtExcelFile, 1);
    arquivo->addWidget(CmdLocalizar);
    p1->addLayout(arquivo);
    p1->addStretch();
    p1->addWidget(texto("Obs. Não deixe linhas em branco no arquivo Excel a importar."));
    p1->addWidget(texto("Não deixe Títulos em branco."));

    QVBoxLayout* p2 = conteudo(NovaPagina(2));
    p2->addWidget(texto("Qual o tipo de verbetario que deseja importar?"));
    CmbTipo = new forms::ComboBox(forms::ComboBox::DropDownCombo);
    p2->addWidget(CmbTipo);
    p2->addStretch();

    QVBoxLayout* p3 = conteudo(NovaPagina(3));
    Check1 = new QCheckBox("Primeira linha contém título dos campos?");
    p3->addWidget(Check1);
    p3->addStretch();

    QVBoxLayout* p4 = conteudo(NovaPagina(4));
    p4->addWidget(texto("Relacione as colunas do Excel com os campos:"));
    AreaMapeamento = new QScrollArea;
    AreaMapeamento->setWidgetResizable(true);
    AreaMapeamento->setFrameShape(QFrame::NoFrame);
    AreaMapeamento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* grade = new QWidget;
    gradeMapeamento_ = new QGridLayout(grade);
    gradeMapeamento_->setColumnStretch(0, 1);
    gradeMapeamento_->setColumnStretch(2, 1);
    gradeMapeamento_->setVerticalSpacing(2);
    AreaMapeamento->setWidget(grade);
    p4->addWidget(AreaMapeamento, 1);
    LblAvisoMapeamento = texto({});
    LblAvisoMapeamento->setStyleSheet("color: #a00000;");
    LblAvisoMapeamento->hide();
    p4->addWidget(LblAvisoMapeamento);
    // The 19 default pairs are created here, so CmbColuna[0] exists when the constructor measures
    // the row height.
    CriaLinhas(linhasPadrao);

    QVBoxLayout* p5 = conteudo(NovaPagina(5));
    p5->addWidget(texto("Clique em Terminar para finalizar a importação."));
    p5->addStretch();

    auto* picNav = new QFrame;
    picNav->setObjectName("picNav");
    picNav->setFrameShape(QFrame::StyledPanel);
    auto* barra = new QHBoxLayout(picNav);
    const char* legendas[] = {"Ajuda", "Cancelar", "< &Anterior", "&Próximo >", "&Terminar"};
    // The lambda captures the array index, which cmdNav_Click reads as Ajuda, Cancelar, Anterior,
    // Proximo or Terminar, so the legends' order and those constants must agree.
    for (int i = 0; i < 5; ++i) {
        cmdNav[size_t(i)] = new QPushButton(legendas[i]);
        cmdNav[size_t(i)]->setAutoDefault(false);
        connect(cmdNav[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdNav_Click(i); });
    }
    barra->addWidget(cmdNav[Ajuda]);
    barra->addStretch();
    for (int i = Cancelar; i <= Terminar; ++i)
        barra->addWidget(cmdNav[size_t(i)]);
    coluna->addWidget(picNav);

    connect(chkShowIntro, &QCheckBox::clicked, this, [this] { chkShowIntro_Click(); });
    connect(CmdLocalizar, &QPushButton::clicked, this, [this] { CmdLocalizar_Click(); });
    connect(txtExcelFile, &QLineEdit::textChanged, this, [this] { txtExcelFile_Change(); });
    connect(CmbTipo, &forms::ComboBox::Click, this, [this] { CmbTipo_Click(); });
    connect(CmbTipo, &forms::ComboBox::Change, this, [this] { CmbTipo_Change(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
}

void frmWizard::CriaLinhas(size_t quantas) {
    const QStringList colunas = colunasDaPlanilha();
    // Owned by the page from the start (hidden until MostraLinhas places them), so that a wizard closed
    // before the mapping page still frees them.
    QWidget* grade = gradeMapeamento_->parentWidget();
    // The loop starts from the current pool size, so repeated calls only add pairs and never
    // remove any; a shorter type leaves the extra pairs hidden.
    for (size_t i = CmbColuna.size(); i < quantas; ++i) {
        auto* rotulo = new QLabel(grade);
        rotulo->hide();
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* lista = new forms::ComboBox(forms::ComboBox::DropDownList, grade);
        lista->hide();
        lista->setFixedWidth(FromTwips(900)); // one letter
        lista->setObjectName(QString("CmbColuna%1").arg(i));
        for (const QString& c : colunas)
            lista->AddItem(c);
        // An index of -1 leaves the list blank, which MostraLinhas later also uses to show
        // position 0.
        lista->SetListIndex(-1);
        const int linha = int(i);
        connect(lista, &forms::ComboBox::Click, this, [this, linha] { CmbColuna_Click(linha); });
        Rotulo.push_back(rotulo);
        CmbColuna.push_back(lista);
    }
}

void frmWizard::Load() {
    // The window sees key presses before its controls.
    qApp->installEventFilter(this);
    try {
        PreencheCombo(*CmbTipo, SqlTiposDoAssistente, "Tipos", "numero");
        // No type is preselected, so "next" stays off on page 2 until the user picks an entry.
        CmbTipo->SetListIndex(-1);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    const QString introducao = shell::GetSetting(AppConfig, SecaoAssistente, ChaveIntroducao);
    // The box is ticked only for the exact stored value, the same test Carrega makes when deciding
    // to skip page 0.
    chkShowIntro->setChecked(introducao == ValorPulaIntroducao);
    try {
        modelo_.Carrega(introducao, G().BdPrincipal);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    AtualizaBotoesNav();
    forms::CenterOnScreen(*this);
}

void frmWizard::Unload(bool& cancel) {
    (void)cancel;
    // Help is closed only if this wizard opened it.
    if (!ajudaAberta_) return;
    try {
        shell::ui().CloseHelp();
    } catch (const std::exception&) {
        // Closing the help never keeps the wizard open.
    }
}

void frmWizard::MostraPasso(int n) {
    try {
        modelo_.MostraPasso(n, G().BdPrincipal);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    AtualizaBotoesNav();
}

void frmWizard::AtualizaBotoesNav() {
    const int passo = modelo_.PassoAtual();
    // Page 4's widgets are re-laid on every refresh while it is shown, including after each column
    // choice, whereas the model rebuilds its rows only on entering the page.
    if (passo == ModeloAssistente::Mapeamento) MostraLinhas();
    for (int i = 0; i < int(fraStep.size()); ++i)
        fraStep[size_t(i)]->setEnabled(i == passo);
    Paginas->setCurrentIndex(passo);
    cmdNav[Anterior]->setEnabled(modelo_.AnteriorHabilitado());
    cmdNav[Proximo]->setEnabled(modelo_.ProximoHabilitado());
    cmdNav[Terminar]->setEnabled(modelo_.TerminarHabilitado());
    const QString aviso = modelo_.AvisoMapeamento();
    LblAvisoMapeamento->setText(aviso);
    LblAvisoMapeamento->setVisible(!aviso.isEmpty());
}

// The rows of page 4 as the model built them; those past the type's rows are hidden. Every list keeps its
// selection by row position.
void frmWizard::MostraLinhas() {
    const std::vector<LinhaMapeamento>& linhas = modelo_.Linhas();
    CriaLinhas(linhas.size());
    // For 25 rows, (25+1)/2 is 13, so rows 0 to 12 go left and rows 13 to 24 go right in grid rows
    // 0 to 11. For 19 rows, max(10, 10) gives 10 on the left and 9 on the right.
    const size_t esquerda = std::max(linhasNaEsquerda, (linhas.size() + 1) / 2);
    for (size_t i = 0; i < CmbColuna.size(); ++i) {
        const bool mostra = i < linhas.size() && linhas[i].visivel;
        // Each pair is taken out and put back so that a position can move between the columns when
        // the split changes.
        gradeMapeamento_->removeWidget(Rotulo[i]);
        gradeMapeamento_->removeWidget(CmbColuna[i]);
        const int linha = int(i < esquerda ? i : i - esquerda), coluna = i < esquerda ? 0 : 2;
        gradeMapeamento_->addWidget(Rotulo[i], linha, coluna);
        gradeMapeamento_->addWidget(CmbColuna[i], linha, coluna + 1);
        Rotulo[i]->setVisible(mostra);
        CmbColuna[i]->setVisible(mostra);
        if (i >= linhas.size()) continue;
        Rotulo[i]->setText(linhas[i].rotulo);
        CmbColuna[i]->setProperty("alvo", linhas[i].alvo);
        // A blank list reads -1 and counts as position 0. The list is set only when it differs,
        // and mostrandoLinhas_ keeps CmbColuna_Click from writing the change back into the model
        // should setting it raise Click.
        if (std::max(0, CmbColuna[i]->ListIndex()) != linhas[i].coluna) {
            mostrandoLinhas_ = true;
            CmbColuna[i]->SetListIndex(linhas[i].coluna > 0 ? linhas[i].coluna : -1);
            mostrandoLinhas_ = false;
        }
    }
    // The stretch below the last left-column row keeps the rows at the top when they take less
    // than the area's height.
    gradeMapeamento_->setRowStretch(int(esquerda), 1);
    // The page opens at its top, its scroll bar with it.
    gradeMapeamento_->activate();
    AreaMapeamento->verticalScrollBar()->setValue(0);
}

void frmWizard::cmdNav_Click(int index) {
    switch (index) {
    case Ajuda:
        ajudaAberta_ = true;
        shell::ui().ShowHelp(ContextoAjuda);
        break;
    case Cancelar:
        forms::UnloadForm(*this);
        break;
    case Anterior:
        MostraPasso(modelo_.PassoAtual() - 1);
        break;
    case Proximo:
        MostraPasso(modelo_.PassoAtual() + 1);
        break;
    case Terminar:
        // This checks the model itself, not only the button's state, so the run starts only on
        // page 5 and never while another run is going.
        if (modelo_.TerminarHabilitado()) ExecutaImportacao();
        break;
    }
}

void frmWizard::chkShowIntro_Click() {
    try {
        // Saving an empty value when the box is unticked makes Carrega start at page 0 next time.
        shell::SaveSetting(AppConfig, SecaoAssistente, ChaveIntroducao,
                           ModeloAssistente::ValorDaIntroducao(chkShowIntro->isChecked()));
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void frmWizard::CmdLocalizar_Click() {
    shell::FileDialog d;
    d.filter = QStringLiteral("Arquivos xls |*.xls;*.xlsx|Arquivos xlsx |*.xlsx");
    d.filterIndex = 1;
    d.flags = shell::cdlOFNHideReadOnly;
    // A cancel empties the box, as it always has.
    txtExcelFile->setText(EscolheArquivoParaAbrir(d));
}

void frmWizard::txtExcelFile_Change() {
    modelo_.ArquivoAlterado(txtExcelFile->text());
    AtualizaBotoesNav();
}

void frmWizard::CmbTipo_Click() {
    try {
        const int i = CmbTipo->ListIndex();
        // An index below 0 means no entry is selected; ItemData gives the type number loaded from
        // Tipos.numero.
        modelo_.TipoEscolhido(i >= 0 ? std::optional<int>(CmbTipo->ItemData(i)) : std::nullopt);
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, "Verbetario");
    }
    AtualizaBotoesNav();
}

// Typed text names no entry: "&Próximo >" goes off until an entry is picked again.
void frmWizard::CmbTipo_Change() {
    // Only typed text that leaves no entry selected clears the type; a change that keeps an entry
    // selected keeps the type as well.
    if (CmbTipo->ListIndex() < 0) modelo_.TipoDigitado();
    AtualizaBotoesNav();
}

void frmWizard::Check1_Click() {
    // This is stored only; no button depends on it.
    modelo_.PrimeiraLinhaTitulo(Check1->isChecked());
}

void frmWizard::CmbColuna_Click(int linha) {
    if (mostrandoLinhas_) return;
    // The blank entry, index -1, is stored as position 0, which marks the row as not imported.
    modelo_.ColunaEscolhida(linha, std::max(0, CmbColuna[size_t(linha)]->ListIndex()));
    AtualizaBotoesNav();
}

// The run holds the interface thread: the wizard takes no input until it ends, and a click queued
// meanwhile is dropped. A failure while copying keeps the wizard on its last page with every choice.
void frmWizard::ExecutaImportacao() {
    ResultadoImportacao r;
    // Marking the model as running before the refresh greys every navigation button while the run
    // holds the thread.
    modelo_.Executando(true);
    AtualizaBotoesNav();
    {
        // The block lives only for the run, so input is accepted again before the message box
        // appears.
        forms::InputBlock bloqueio(this);
        r = ImportaPlanilha(G().BdPrincipal, modelo_.Pedido());
    }
    modelo_.Executando(false);
    MostraResultado(r);
    if (r.fechaAssistente())
        forms::UnloadForm(*this);
    else
        AtualizaBotoesNav();
}

bool frmWizard::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on widgets are handled here, and only while the wizard is enabled; anything
    // else goes to the form's own filter.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !isEnabled())
        return forms::Form::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    // Keys meant for other windows, such as a message box over the wizard, are left to those
    // windows.
    if (w->window() != this) return false;
    const auto* tecla = static_cast<QKeyEvent*>(event);
    // Only unmodified F1 and Esc are taken; every other key goes on to its widget.
    if (tecla->key() == Qt::Key_F1 && tecla->modifiers() == Qt::NoModifier) {
        cmdNav_Click(Ajuda);
        return true;
    }
    if (tecla->key() == Qt::Key_Escape && tecla->modifiers() == Qt::NoModifier) {
        cmdNav_Click(Cancelar);
        return true;
    }
    return false;
}
