// The main window's controls and menus, as designed. Positions of the three top-level pieces are in twips
// (15 to a pixel), because the resize rule moves them in twips.

#include "core/FrmMenu.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/SpinBox.h"
#include "platform/forms/Twips.h"
#include "platform/shell/Ui.h"

#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Makes a combo of the given style with sorting on or off; the caller places it.
forms::ComboBox* Combo(forms::ComboBox::Style estilo, bool ordenado) {
    auto* c = new forms::ComboBox(estilo);
    c->SetSorted(ordenado);
    return c;
}

// One free-text search box: the caption shown, and the column name kept in the box's "Tag"
// property.
struct CampoLocalizar {
    const char* legenda;
    const char* coluna;
};

// The columns of the free-text search, by box index; the last box means all of them.
const CampoLocalizar camposLocalizar[22] = {
    {"Título", "Titulo"},
    {"Autores", "Autores"},
    {"Editora/Revista/Jornal", "Editora/Revista/Jornal/Tese"},
    {"Titulo 2", "Titulo do Livro"},
    {"Editores", "Editores"},
    {"Local da Publicação", "Local da Publicacao"},
    {"Volume", "Volume"},
    {"Edição", "Edicao"},
    {"Data da Publicação", "Data da Publicacao"},
    {"Ano", "Ano"},
    {"Extra/Desc.Fis.", "Extra"},
    {"Normalização Personalizada", "NormPers"},
    {"Número", "verbetario].[Numero"},
    {"URL/Mídia", "URL/Midia"},
    {"Localização", "Aonde esta"},
    {"Idioma", "Idioma"},
    {"ISBN/ISSN", "ISBN/ISSN"},
    {"CDD/CDU", "CDD"},
    {"Resumo", "Resumo"},
    {"Notas", "Notas"},
    {"Páginas", "Paginas"},
    {"Todos os Campos", "Todos"},
};

} // namespace

void FrmMenu::CriaControles() {
    setWindowTitle(shell::AppTitle);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    Menus = new QMenuBar(this);
    raiz->setMenuBar(Menus);
    auto* corpo = new QWidget(this);
    raiz->addWidget(corpo);

    Picture1 = new QLabel(corpo);
    Picture1->setText("<span style='font-size:20pt; font-weight:bold; color:#1d3b6a'>Quirelda</span><br>"
                      "<span style='color:#555'>Referências bibliográficas, citações e empréstimos</span>");
    // At 15 twips to a pixel, the banner sits at 28 by 6 px and measures 400 by about 53 px.
    Picture1->setGeometry(forms::FromTwips(420), forms::FromTwips(90), forms::FromTwips(6000),
                          forms::FromTwips(800));

    CmdSair = new QPushButton("Sair do Programa", corpo);
    CmdSair->setToolTip("Sair");
    // Top right of the window: 494 px from the left and 12 px down, 96 by 28 px.
    CmdSair->setGeometry(forms::FromTwips(7410), forms::FromTwips(180), forms::FromTwips(1440),
                         forms::FromTwips(420));
    QFont pequena = CmdSair->font();
    // The font is shrunk to 85 percent, 9 pt to 7.65 pt for example. The same font serves the tab
    // bar below.
    pequena.setPointSizeF(pequena.pointSizeF() * 0.85);
    CmdSair->setFont(pequena);

    SSTab1 = new QTabWidget(corpo);
    // The tab widget is 8325 by 5400 twips, that is 555 by 360 px.
    SSTab1->setGeometry(forms::FromTwips(300), forms::FromTwips(1000), forms::FromTwips(8325),
                        forms::FromTwips(5400));
    // Pages are created without a parent; addTab reparents them to the tab widget. Tab indices
    // follow the call order below, from 0 for "Inserções" to 6 for "Estilos de Relatórios".
    const auto aba = [this](const char* titulo) {
        auto* pagina = new QWidget;
        SSTab1->addTab(pagina, titulo);
        return pagina;
    };
    // Each builder stores its controls in the window's members. The LigaEventos functions connect
    // through those pointers, so this must run before them.
    CriaAbaInsercoes(aba("Inserções"));
    CriaAbaConsultas(aba("Consultas"));
    CriaAbaLocalizar(aba("Localizar"));
    CriaAbaPalavraChave(aba("Consulta por Palavra-Chave"));
    CriaAbaProjetos(aba("Projetos"));
    CriaAbaRelatorios(aba("Relatórios"));
    CriaAbaEstilos(aba("Estilos de Relatórios"));
    // Seven captions on the designed width: a compact tab bar rather than hidden tabs.
    SSTab1->tabBar()->setFont(pequena);
    SSTab1->setStyleSheet("QTabBar::tab { padding: 4px 3px; }");
    // Scroll buttons appear if the seven captions still do not fit the width.
    SSTab1->tabBar()->setUsesScrollButtons(true);

    CriaMenus();
    // The pieces are placed by hand: the body claims the designed room, so that the window, menu bar
    // included, never cuts off the bottom of the tab strip's pane.
    corpo->setMinimumSize(forms::FromTwips(8925), forms::FromTwips(6600));
    // Since the menu bar is set on the layout, the minimum size hint includes it, so the window
    // opens at the smallest size that holds the body.
    resize(minimumSizeHint());
}

void FrmMenu::CriaAbaInsercoes(QWidget* aba) {
    auto* grade = new QGridLayout(aba);
    auto* fixos = new QVBoxLayout;
    // The first number is the CmdNova index, not the position: "Livro (Artigo)" at 3 is shown
    // before "Periódico (Artigo)" at 2. Index 48 means CmdNova must hold at least 49 entries.
    const std::pair<int, const char*> botoes[] = {{1, "Livro"},
                                                  {3, "Livro (Artigo)"},
                                                  {2, "Periódico (Artigo)"},
                                                  {4, "Jornal (Artigo)"},
                                                  {5, "Tese"},
                                                  {6, "Evento (Artigo)"},
                                                  {48, "Periódico Eletrônico (Artigo)"}};
    for (const auto& [tipo, legenda] : botoes) {
        auto* b = new QPushButton(legenda);
        CmdNova[tipo] = b;
        fixos->addWidget(b);
    }
    fixos->addStretch();
    grade->addLayout(fixos, 0, 0);

    auto* outros = new QGroupBox("Outros Tipos:");
    auto* lista = new QVBoxLayout(outros);
    const char* rotulos[] = {"Documento Impresso:", "Documento Eletrônico:"};
    for (int i = 0; i < 2; ++i) {
        lista->addWidget(new QLabel(rotulos[i]));
        // Both lists accept picks only and keep their items in the order given.
        CmbImp[i] = Combo(forms::ComboBox::DropDownList, false);
        lista->addWidget(CmbImp[i]);
    }
    // Slot 0 is the "Segue >>" button under the two lists rather than a fixed type.
    CmdNova[0] = new QPushButton("Segue >>");
    lista->addWidget(CmdNova[0], 0, Qt::AlignRight);
    lista->addStretch();
    grade->addWidget(outros, 0, 1);
}

void FrmMenu::CriaAbaConsultas(QWidget* aba) {
    auto* coluna = new QVBoxLayout(aba);
    auto* filtros = new QGroupBox("Filtros");
    auto* campos = new QFormLayout(filtros);
    // Title, authors and year are editable and sorted. The type list accepts picks only, which is
    // why Vazia in the searches judges it by its selection rather than its text.
    cmbTitulo = Combo(forms::ComboBox::DropDownCombo, true);
    CmbAutores = Combo(forms::ComboBox::DropDownCombo, true);
    CmbAno = Combo(forms::ComboBox::DropDownCombo, true);
    CmbTipo = Combo(forms::ComboBox::DropDownList, false);
    campos->addRow("Título:", cmbTitulo);
    campos->addRow("Autores:", CmbAutores);
    campos->addRow("Ano:", CmbAno);
    campos->addRow("Tipo:", CmbTipo);
    auto* botoes = new QHBoxLayout;
    CmdConsulta = new QPushButton("Consulta");
    CmdLimpa = new QPushButton("Limpa");
    CmdTabGeral = new QPushButton("Todos os Registros");
    botoes->addWidget(CmdConsulta);
    botoes->addWidget(CmdLimpa);
    botoes->addStretch();
    botoes->addWidget(CmdTabGeral);
    campos->addRow(botoes);
    coluna->addWidget(filtros);

    auto* numero = new QHBoxLayout;
    numero->addWidget(new QLabel("N° da Ref.:"));
    TxtID = new QLineEdit;
    TxtID->setAlignment(Qt::AlignRight);
    TxtID->setFixedWidth(forms::FromTwips(1400));
    // The spinner and TxtID are separate widgets; TxtID_LostFocus keeps the two in step.
    SpinIDKwz = new forms::SpinBox;
    SpinIDKwz->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The up-down control is attached to the number box's right edge: only its arrows show, as tall as the
    // box, with no gap between them.
    SpinIDKwz->setFixedSize(SpinIDKwz->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4,
                            TxtID->sizeHint().height());
    CmdConsID = new QPushButton("Consulta");
    auto* caixaENumero = new QHBoxLayout;
    // Zero spacing joins the spinner to the edge of the box.
    caixaENumero->setSpacing(0);
    caixaENumero->addWidget(TxtID);
    caixaENumero->addWidget(SpinIDKwz);
    numero->addLayout(caixaENumero);
    numero->addWidget(CmdConsID);
    numero->addStretch();
    coluna->addLayout(numero);
    coluna->addStretch();
}

void FrmMenu::CriaAbaLocalizar(QWidget* aba) {
    auto* coluna = new QVBoxLayout(aba);
    coluna->addWidget(new QLabel("Texto a ser localizado:"));
    TxtLocalizar = new QLineEdit;
    coluna->addWidget(TxtLocalizar);
    auto* quadro = new QGroupBox("Campos");
    auto* grade = new QGridLayout(quadro);
    for (int i = 0; i < 22; ++i) {
        Check1[i] = new QCheckBox(camposLocalizar[i].legenda);
        Check1[i]->setProperty("Tag", QString(camposLocalizar[i].coluna));
        // Rows wrap every 8 boxes: box i goes to row i % 8, column i / 8. Box 21 therefore lands
        // at row 5, column 2.
        grade->addWidget(Check1[i], i % 8, i / 8);
    }
    QFont negrito = Check1[21]->font();
    negrito.setBold(true);
    // Bold sets the all-fields box apart from the single columns.
    Check1[21]->setFont(negrito);
    coluna->addWidget(quadro);
    CmdLocaliza = new QPushButton("Localizar");
    coluna->addWidget(CmdLocaliza, 0, Qt::AlignRight);
}

void FrmMenu::CriaAbaPalavraChave(QWidget* aba) {
    auto* coluna = new QVBoxLayout(aba);
    coluna->addWidget(new QLabel("Palavra-Chave:"));
    // Editable, so a word can be typed as well as picked; CmbPalavraChave_LostFocus adds a typed
    // word.
    CmbPalavraChave = Combo(forms::ComboBox::DropDownCombo, true);
    coluna->addWidget(CmbPalavraChave);
    coluna->addWidget(new QLabel("Palavras Selecionadas para a Consulta "));
    ConsPC = new QTextEdit;
    // Plain text only, since the keyword handlers read the box back with toPlainText.
    ConsPC->setAcceptRichText(false);
    coluna->addWidget(ConsPC);
    auto* botoes = new QHBoxLayout;
    CmdConsPalChav = new QPushButton("Consulta");
    CmdLimpaPC = new QPushButton("Limpa");
    botoes->addWidget(CmdConsPalChav);
    botoes->addWidget(CmdLimpaPC);
    botoes->addStretch();
    coluna->addLayout(botoes);
}

void FrmMenu::CriaAbaProjetos(QWidget* aba) {
    auto* coluna = new QVBoxLayout(aba);
    auto* topo = new QHBoxLayout;
    Cmdprojeto = new QPushButton("Novo Projeto");
    conproj = new QPushButton("Consulta corrida");
    topo->addWidget(Cmdprojeto);
    topo->addWidget(conproj);
    topo->addStretch();
    coluna->addLayout(topo);
    auto* linha = new QFrame;
    linha->setObjectName("LinhaFiltros");
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    coluna->addWidget(linha);
    coluna->addWidget(new QLabel("Filtros"));
    auto* grade = new QGridLayout;
    // The project filters accept picks only and are sorted.
    Combprtit = Combo(forms::ComboBox::DropDownList, true);
    Combpraut = Combo(forms::ComboBox::DropDownList, true);
    Cmdprtit = new QPushButton("Consulta Título");
    Cmdpraut = new QPushButton("Consulta Autores");
    grade->addWidget(new QLabel("Título:"), 0, 0);
    grade->addWidget(Combprtit, 0, 1);
    grade->addWidget(Cmdprtit, 0, 2);
    grade->addWidget(new QLabel("Autores:"), 1, 0);
    grade->addWidget(Combpraut, 1, 1);
    grade->addWidget(Cmdpraut, 1, 2);
    grade->setColumnStretch(1, 1);
    coluna->addLayout(grade);
    coluna->addStretch();
}

void FrmMenu::CriaAbaRelatorios(QWidget* aba) {
    auto* coluna = new QVBoxLayout(aba);
    auto* campos = new QFormLayout;
    // The styles list keeps the order it is filled in; the type and project lists are sorted.
    CmbEstilos = Combo(forms::ComboBox::DropDownList, false);
    CmbTipo1 = Combo(forms::ComboBox::DropDownList, true);
    CmbProj = Combo(forms::ComboBox::DropDownList, true);
    campos->addRow("Estilo:", CmbEstilos);
    campos->addRow("Tipo:", CmbTipo1);
    campos->addRow("Projeto:", CmbProj);
    coluna->addLayout(campos);
    auto* botoes = new QHBoxLayout;
    GeraRel = new QPushButton("Gerar Citações");
    Command1 = new QPushButton("Normalização Personalizada");
    Command1->setToolTip("Relatório Completo");
    botoes->addWidget(GeraRel);
    botoes->addWidget(Command1);
    botoes->addStretch();
    coluna->addLayout(botoes);
    coluna->addStretch();
}

void FrmMenu::CriaAbaEstilos(QWidget* aba) {
    auto* linha = new QHBoxLayout(aba);
    // A simple combo shows its list at all times. With the expanding policy and stretch 1 it takes
    // the room left by the button column. A double click on it opens the style editor.
    CmbEstilos1 = Combo(forms::ComboBox::SimpleCombo, false);
    CmbEstilos1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    linha->addWidget(CmbEstilos1, 1);
    auto* botoes = new QVBoxLayout;
    const char* legendas[] = {"Novo Baseado em...", "Consultar / Editar...", "Excluir Estilo...",
                              "Novo Estilo"};
    for (int i = 0; i < 4; ++i) {
        // CmdEstilo_Click acts by this index. Only 3, "Novo Estilo", runs with no style selected.
        CmdEstilo[i] = new QPushButton(legendas[i]);
        botoes->addWidget(CmdEstilo[i]);
    }
    botoes->addStretch();
    linha->addLayout(botoes);
}

void FrmMenu::CriaMenus() {
    // The ampersands mark each menu's keyboard mnemonic.
    QMenu* arquivo = Menus->addMenu("&Arquivo");
    MnuNovo = arquivo->addAction("&Criar Novo Banco de Dados");
    MnuBD = arquivo->addAction("&Abrir Banco de Dados existente");
    QMenu* importar = arquivo->addMenu("&Importar Referências...");
    // MnuImp_Click takes index 1, the spreadsheet, to the import wizard, and index 0 to a copy
    // from another database.
    MnuImp[0] = importar->addAction("Outro Banco Kwz");
    MnuImp[1] = importar->addAction("Arquivo Excel");
    MnuImpEst = arquivo->addAction("Importar Estilo");
    arquivo->addSeparator();
    MnuFechar = arquivo->addAction("&Fechar");

    QMenu* emprestimos = Menus->addMenu("&Empréstimos");
    const char* itens[] = {"Usuarios", "Novo Usuário", "Categorias e Observações", "Pendências"};
    // MnuAg_Click chooses the window by this index, so the captions must keep this order.
    for (int i = 0; i < 4; ++i)
        MnuAg[i] = emprestimos->addAction(itens[i]);

    QMenu* ajuda = Menus->addMenu("Aj&uda");
    MnuAjuda = ajuda->addAction("&Ajuda");
    mnuSobre = ajuda->addAction("&Sobre");
}
