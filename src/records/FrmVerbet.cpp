// The reference editor's controls, its bindings to the record, its Load and its activation.

#include "records/FrmVerbet.h"

#include "citations/BarraFormato.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBList.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Twips.h"
#include "records/CamposDoTipo.h"
#include "records/LayoutFicha.h"
#include "records/RegrasFicha.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString TituloJanela = QStringLiteral("Verbetario");

void Posiciona(QWidget* w, const Retangulo& r) {
    w->setGeometry(forms::FromTwips(r.esquerda), forms::FromTwips(r.topo), forms::FromTwips(r.largura),
                   forms::FromTwips(r.altura));
}

QLabel* NovoRotulo(const QString& texto, QWidget* pai, const Retangulo& r,
                   Qt::Alignment alinhamento = Qt::AlignLeft) {
    auto* l = new QLabel(texto, pai);
    l->setAlignment(alinhamento | Qt::AlignVCenter);
    Posiciona(l, r);
    return l;
}

template <class W> W* Em(W* w, const Retangulo& r) {
    Posiciona(w, r);
    return w;
}

// A control that waits for the feature it belongs to.
void AindaNaoDisponivel(QWidget* w, const QString& oQueFara) {
    w->setEnabled(false);
    w->setToolTip(oQueFara + " (ainda não disponível nesta versão)");
}

} // namespace

FrmVerbet::FrmVerbet() {
    CriaControles();
    Vincula();
    LigaEventos();
}

void FrmVerbet::CriaControles() {
    setWindowTitle(shell::AppTitle);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    CriaCabecalho();
    SSTab1 = new QTabWidget(this);
    SSTab1->addTab(CriaFichaGeral(), "Ficha Geral");
    SSTab1->addTab(CriaInformacoes(), "Informações");
    SSTab1->addTab(CriaPalavrasChave(), "Palavras-Chave");
    SSTab1->addTab(CriaResumo(), "Resumo");
    SSTab1->addTab(CriaProjetos(), "Projetos que incluem a publicação");
    // The tab "Ficha Geral" has the room its layout was computed for, whatever the style's tab bar takes.
    const int barra = SSTab1->tabBar()->sizeHint().height();
    SSTab1->setGeometry(forms::FromTwips(60), forms::FromTwips(2130),
                        forms::FromTwips(geometria::LarguraFicha + 280),
                        forms::FromTwips(geometria::AlturaFicha) + barra + 8);
    CriaRodape();
}

void FrmVerbet::CriaCabecalho() {
    NovoRotulo("Tipo:", this, {120, 120, 500, 315});
    CmbTipo = Em(new forms::ComboBox(forms::ComboBox::DropDownList, this), {660, 90, 4200, 315});
    NovoRotulo("Num:", this, {6900, 120, 600, 315}, Qt::AlignRight);
    TxtID = Em(new QLineEdit(this), {7620, 90, 1500, 315});

    lblTituloRTF = NovoRotulo("Título:", this, {120, 500, 1800, 600}, Qt::AlignRight);
    lblTituloRTF->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblTituloRTF->setWordWrap(true);
    TitRTF = Em(new forms::RichTextBox(this), {2000, 480, 7120, 780});
    Toolbar3 = Em(new BarraFormato(Barra::FrmVerbet_Toolbar3, TitRTF, this), {2000, 1275, 2800, 360});
    Toolbar4 = Em(new BarraFormato(Barra::FrmVerbet_Toolbar4, TitRTF, this), {4860, 1275, 1400, 360});
    Titulo = new QLineEdit(this);
    Titulo->hide();

    lblAutores = NovoRotulo({}, this, geometria::RotuloAutores, Qt::AlignRight);
    lblAutores->setWordWrap(true);
    Autores = Em(new QLineEdit(this), {2000, 1710, 7120, 315});
}

QWidget* FrmVerbet::CriaFichaGeral() {
    auto* aba = new QWidget;
    for (int i = 0; i < geometria::NumRotulos; ++i)
        Rotulo[size_t(i)] = NovoRotulo({}, aba, {geometria::RotuloEsquerda, 0, geometria::RotuloLargura, 255},
                                       Qt::AlignRight);
    for (int j = 0; j < geometria::NumCaixas; ++j)
        txtkwz[size_t(j)] =
            Em(new QLineEdit(aba), {geometria::CaixaEsquerda, 0, geometria::CaixaLargura, 315});
    CmbRevEd = Em(new forms::ComboBox(forms::ComboBox::DropDownCombo, aba),
                  {geometria::CaixaEsquerda, 0, geometria::ComboLargura, geometria::AlturaCaixa});
    Cmbpais = Em(new forms::ComboBox(forms::ComboBox::DropDownCombo, aba),
                 {geometria::CaixaEsquerda, 0, geometria::ComboLargura, geometria::AlturaCaixa});
    rotano = NovoRotulo("Ano", aba, geometria::RotuloAnoInicial, Qt::AlignRight);
    // At its reset place the label lies over the end of txtkwz(7)'s line (LayoutFicha.h).
    rotano->setAttribute(Qt::WA_TransparentForMouseEvents);
    rotano->lower();
    Ano = Em(new QLineEdit(aba), geometria::CaixaAnoInicial);
    Dica = Em(new QPushButton("? Dica ?", aba), geometria::BotaoDica);
    Dica->setToolTip("Coloque o cursor no campo e clique aqui");
    return aba;
}

QWidget* FrmVerbet::CriaInformacoes() {
    auto* aba = new QWidget;
    NovoRotulo("ISBN/ISSN", aba, {120, 200, 1800, 315}, Qt::AlignRight);
    ISBN = Em(new QLineEdit(aba), {2000, 200, 3000, 315});
    NovoRotulo("CDD/CDU", aba, {5100, 200, 1000, 315}, Qt::AlignRight);
    CDD = Em(new QLineEdit(aba), {6200, 200, 2900, 315});
    NovoRotulo("Idioma", aba, {120, 650, 1800, 315}, Qt::AlignRight);
    CmbIdioma = Em(new forms::ComboBox(forms::ComboBox::DropDownCombo, aba), {2000, 650, 3000, 315});
    NovoRotulo("Notas", aba, {120, 1100, 1800, 315}, Qt::AlignRight);
    Notas = Em(new QPlainTextEdit(aba), {2000, 1100, 7100, 1100});
    auto* onde =
        NovoRotulo("Onde está? (biblioteca, estante...)", aba, {120, 2300, 1800, 900}, Qt::AlignRight);
    onde->setAlignment(Qt::AlignRight | Qt::AlignTop);
    onde->setWordWrap(true);
    AondeEsta = Em(new QPlainTextEdit(aba), {2000, 2300, 7100, 900});
    CmdEmp = Em(new QPushButton("Emprestado", aba), {2000, 3450, 1300, 360});
    // The loans overview is its own window; the button opens it once the loans are part of the program.
    AindaNaoDisponivel(CmdEmp, "Mostra os empréstimos");
    TxtEmp1 = Em(new QLineEdit(aba), {3400, 3470, 700, 315});
    txtEmp2 = Em(new QLineEdit(aba), {4200, 3470, 4900, 315});
    for (QLineEdit* e : {TxtEmp1, txtEmp2}) {
        e->setReadOnly(true);
        e->hide();
    }
    CmdEmp->hide();
    return aba;
}

QWidget* FrmVerbet::CriaPalavrasChave() {
    auto* aba = new QWidget;
    CmbPalavraChave = Em(new forms::ComboBox(forms::ComboBox::SimpleCombo, aba), {200, 200, 3900, 3700});
    CmbPalavraChave->SetSorted(true);
    CmdInsPalChav = Em(new QPushButton("Incluir Palavra-Chave", aba), {4250, 900, 2300, 400});
    CmdDelPalChav = Em(new QPushButton("Excluir  Palavra-Chave", aba), {4250, 1500, 2300, 400});
    NovoRotulo("Palavras-Chave vinculadas", aba, {6700, 200, 2500, 315});
    DBList1 = Em(new forms::DBList(aba), {6700, 550, 2500, 3350});
    DtaPalChav = new forms::DataControl(aba);
    return aba;
}

QWidget* FrmVerbet::CriaResumo() {
    auto* aba = new QWidget;
    RTF_Resumo = new forms::RichTextBox(aba);
    tb_res = Em(new BarraFormato(Barra::FrmVerbet_tb_res, RTF_Resumo, aba), {100, 60, 2800, 360});
    Toolbar1 = Em(new BarraFormato(Barra::FrmVerbet_Toolbar1, RTF_Resumo, aba), {2960, 60, 1400, 360});
    Posiciona(RTF_Resumo, {100, 450, geometria::LarguraFicha - 100, geometria::AlturaFicha - 500});
    return aba;
}

QWidget* FrmVerbet::CriaProjetos() {
    auto* aba = new QWidget;
    NovoRotulo("Projeto a vincular:", aba, {200, 200, 1800, 315});
    CmbProj = Em(new forms::ComboBox(forms::ComboBox::DropDownList, aba), {2000, 200, 7100, 315});
    Detal = Em(new QPushButton("Detalhes", aba), {2000, 650, 1300, 360});
    Detal->setToolTip("Ver detalhes da referência selecionada");
    CmdDelProj = Em(new QPushButton("Remover", aba), {3400, 650, 1300, 360});
    CmdDelProj->setToolTip("Remover referencia do projeto selecionado");
    DBGrid1 = Em(new forms::DBGrid(aba), {200, 1150, 8900, 2900});
    DBGrid1->SetColumns({{"Autores", "jAutores", 3000, false},
                         {"Ano", "jData", 900, false},
                         {"Título", "jTitulo", 4600, false}});
    DBGrid1->SetAllowDelete(false);
    DBGrid1->SetAllowUpdate(false);
    DtaProj = new forms::DataControl(aba);
    // The links to projects come with the project window.
    for (QWidget* w : std::initializer_list<QWidget*>{CmbProj, Detal, CmdDelProj, DBGrid1})
        AindaNaoDisponivel(w, "Vincula a referência a projetos");
    return aba;
}

void FrmVerbet::CriaRodape() {
    const int base = forms::ToTwips(SSTab1->geometry().bottom()) + 60;
    NovoRotulo("Normalização Personalizada:", this, {120, base, 3000, 285});
    textnorm = Em(new forms::RichTextBox(this), {120, base + 300, 8100, 700});
    NormPers = Em(new QPushButton("Padrão", this), {8320, base + 300, 1000, 360});
    Toolbar5 = Em(new BarraFormato(Barra::FrmVerbet_Toolbar5, textnorm, this), {120, base + 1010, 3200, 360});
    const int botoes = base + 1420;
    CmdFechar = Em(new QPushButton("OK", this), {4200, botoes, 1200, 420});
    CmdFechar->setToolTip("Salva e Fecha");
    CmdProx = Em(new QPushButton("OK e Próximo", this), {5500, botoes, 1700, 420});
    CmdProx->setToolTip("Salva e Insere Próxima Referência");
    CmdProx->hide();
    CmdDel = Em(new QPushButton("Excluir Referência", this), {7300, botoes, 2020, 420});
    CmdDel->setToolTip("Excluir pemanentemente esta referência");
    MainData = Em(new forms::DataControl(this), {120, botoes, 3000, 420});
    MainData->SetCaption("Verbetario");
    for (QWidget* barra : std::initializer_list<QWidget*>{Toolbar3, Toolbar4, tb_res, Toolbar1, Toolbar5})
        barra->hide();
    setFixedSize(forms::FromTwips(9700), forms::FromTwips(botoes + 560));
}

// Every box of the record, bound to its column; the rich boxes by their RTF, Null when they show no text.
void FrmVerbet::Vincula() {
    forms::Binder& b = MainData->Bindings();
    b.Bind(TitRTF, "TituloRTF");
    b.Bind(RTF_Resumo, "Resumo");
    b.Bind(textnorm, "NormPers");
    b.Bind(Titulo, "Titulo");
    b.Bind(Autores, "Autores");
    b.Bind(TxtID, "Numero");
    for (QLineEdit* caixa : txtkwz)
        b.Bind(caixa, "");
    b.Bind(CmbRevEd, "Editora/Revista/Jornal/Tese");
    b.Bind(Cmbpais, "Local da Publicacao");
    b.Bind(Ano, "Ano");
    b.Bind(ISBN, "ISBN/ISSN");
    b.Bind(CDD, "CDD");
    b.Bind(CmbIdioma, "Idioma");
    b.Bind(Notas, "Notas");
    b.Bind(AondeEsta, "Aonde esta");
    DBList1->SetRowSource(DtaPalChav, "Palavras-Chave");
}

void FrmVerbet::LigaEventos() {
    connect(CmbTipo, &forms::ComboBox::Click, this, [this] { CmbTipo_Click(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    connect(CmdProx, &QPushButton::clicked, this, [this] { CmdProx_Click(); });
    connect(CmdFechar, &QPushButton::clicked, this, [this] { CmdFechar_Click(); });
    connect(CmdDel, &QPushButton::clicked, this, [this] { CmdDel_Click(); });
    connect(CmdEmp, &QPushButton::clicked, this, [this] { CmdEmp_Click(); });
    connect(CmdInsPalChav, &QPushButton::clicked, this, [this] { CmdInsPalChav_Click(); });
    connect(CmdDelPalChav, &QPushButton::clicked, this, [this] { CmdDelPalChav_Click(); });
    connect(DBList1, &forms::DBList::KeyDown, this, [this](int& k, int s) { DBList1_KeyDown(k, s); });
    connect(CmbPalavraChave, &forms::ComboBox::Change, this, [this] { CmbPalavraChave_Change(); });
    connect(CmbPalavraChave, &forms::ComboBox::KeyDown, this,
            [this](int& k, int s) { CmbPalavraChave_KeyDown(k, s); });
    // A double click on an item of the keyword list links it.
    for (QListView* lista : CmbPalavraChave->findChildren<QListView*>(QString(), Qt::FindDirectChildrenOnly))
        connect(lista, &QListView::doubleClicked, this, [this] { CmbPalavraChave_DblClick(); });
    connect(CmbIdioma, &forms::ComboBox::KeyPress, this, [this](int& k) { CmbIdioma_KeyPress(k); });
    connect(Cmbpais, &forms::ComboBox::KeyPress, this, [this](int& k) { CmbPais_KeyPress(k); });
    connect(CmbRevEd, &forms::ComboBox::KeyPress, this, [this](int& k) { CmbRevEd_KeyPress(k); });
    for (forms::ComboBox* c : {CmbIdioma, Cmbpais, CmbRevEd})
        connect(c, &forms::ComboBox::KeyDown, this, [](int& k, int) { NaoCompletarAoApagar(k); });
    connect(CmbIdioma, &forms::ComboBox::GotFocus, this, [this] { CmbIdioma_GotFocus(); });
    connect(Cmbpais, &forms::ComboBox::GotFocus, this, [this] { CmbPais_GotFocus(); });
    connect(CmbRevEd, &forms::ComboBox::GotFocus, this, [this] { CmbRevEd_GotFocus(); });
    connect(Cmbpais, &forms::ComboBox::LostFocus, this, [this] { CmbPais_LostFocus(); });
    connect(CmbRevEd, &forms::ComboBox::LostFocus, this, [this] { CmbRevEd_LostFocus(); });
    connect(CmbProj, &forms::ComboBox::Click, this, [this] { CmbProj_Click(); });
    connect(CmbProj, &forms::ComboBox::KeyDown, this, [](int& k, int) { NaoCompletarAoApagar(k); });
    connect(CmdDelProj, &QPushButton::clicked, this, [this] { CmdDelProj_Click(); });
    connect(Detal, &QPushButton::clicked, this, [this] { Detal_Click(); });
    connect(Dica, &QPushButton::clicked, this, [this] { Dica_Click(); });
    connect(NormPers, &QPushButton::clicked, this, [this] { NormPers_Click(); });
    connect(MainData, &forms::DataControl::Repositioned, this, [this] { MainData_Reposition(); });
    for (QWidget* w : std::initializer_list<QWidget*>{TitRTF, RTF_Resumo, textnorm, Autores, Ano, TxtID})
        w->installEventFilter(this);
    for (QLineEdit* caixa : txtkwz)
        caixa->installEventFilter(this);
}

// Focus handlers by control. A window switch or an open list is no leaving of the field.
bool FrmVerbet::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type tipo = event->type();
    if (tipo != QEvent::FocusIn && tipo != QEvent::FocusOut) return forms::Form::eventFilter(watched, event);
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
    if (motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason)
        return forms::Form::eventFilter(watched, event);
    const bool entra = tipo == QEvent::FocusIn;
    if (watched == TitRTF)
        entra ? TitRTF_GotFocus() : TitRTF_LostFocus();
    else if (watched == RTF_Resumo)
        entra ? RTF_Resumo_GotFocus() : RTF_Resumo_LostFocus();
    else if (watched == textnorm)
        entra ? textnorm_GotFocus() : textnorm_LostFocus();
    else if (!entra && watched == Autores)
        Autores_LostFocus();
    else if (!entra && watched == Ano)
        Ano_LostFocus();
    else if (!entra && watched == TxtID)
        TxtID_LostFocus();
    else if (!entra)
        for (int j = 0; j < int(txtkwz.size()); ++j)
            if (watched == txtkwz[size_t(j)]) txtkwz_LostFocus(j);
    return forms::Form::eventFilter(watched, event);
}

void FrmVerbet::Load() {
    EstadoGlobal& g = G();
    try {
        for (forms::DataControl* d : {MainData, DtaPalChav, DtaProj})
            d->SetDatabaseName(g.CaminhoBd);
        MainData->SetRecordSource("Verbetario");
        SSTab1->setCurrentIndex(0);
        escrevendoTipo_ = true;
        PreencheCombo(*CmbTipo, SqlListaTipos, "tipos", "numero");
        escrevendoTipo_ = false;
        MainData->Refresh();
        MarcaListasVelhas();
    } catch (const std::exception& e) {
        escrevendoTipo_ = false;
        MostraErro(e, shell::vbExclamation, TituloJanela);
    }
}

void FrmVerbet::Activate() {
    ++ativacoes_;
    Ativa(true);
}

// The activation: a pending new reference is appended, the window is laid out for its type, and the keyword
// list, the look-up lists, the stored citation and the loan state follow the shown reference. A step that
// fails is reported once and the others still run, so that the keyword and project tabs never work on
// another reference than the one shown.
void FrmVerbet::Ativa(bool acrescentar) {
    EstadoGlobal& g = G();
    const bool novo = acrescentar && g.NovoRegistro;
    QString erro;
    const auto passo = [&erro](const auto& f) {
        try {
            f();
        } catch (const std::exception& e) {
            if (erro.isEmpty()) erro = DescricaoDoErro(e);
        }
    };
    if (novo) {
        passo([this] { AcrescentaNova(); });
        // Consumed also when the append failed: the flag is shared with the project window, which must not
        // take it for a project of its own.
        g.NovoRegistro = false;
    }
    passo([this] { PassoDeLayout(); });
    passo([this] {
        if (TemRegistroAtual()) G().RefAtual = IdAtual();
        ApontaPalavrasChave();
        MarcaListasVelhas();
    });
    passo([this, novo] {
        textnorm->viewport()->update();
        if (!novo && TemRegistroAtual() && MainData->Recordset().Value("NormPers").toString().isEmpty())
            MontaCitacaoPadrao();
    });
    passo([this] { MostraEmprestimo(); });
    if (!erro.isEmpty()) shell::ui().MsgBox(erro, shell::vbOKOnly | shell::vbExclamation, TituloJanela);
}

// Another record became current: it is the reference the keyword and project tabs work on, and its loan
// state is shown. A stored plain title without a rich one (from an import) is shown in the title box, so
// that what the box shows is always the title the rules test. It is taken whole from the record: the
// hidden plain box holds no more than the column's size.
void FrmVerbet::MainData_Reposition() {
    if (!TemRegistroAtual()) return;
    if (TitRTF->Text().isEmpty()) {
        const QString guardado = MainData->Recordset().Value("Titulo").toString();
        if (!guardado.isEmpty()) MainData->Bindings().Show(TitRTF, guardado);
    }
    G().RefAtual = IdAtual();
}

void FrmVerbet::MostraEmprestimo() {
    if (!TemRegistroAtual()) return;
    const EstadoEmprestimo e = LeEmprestimo(MainData->Database(), IdAtual());
    CmdEmp->show();
    TxtEmp1->show();
    TxtEmp1->setText(e.emprestado ? "Sim" : "Não");
    txtEmp2->setVisible(e.emprestado);
    txtEmp2->setText(e.nome);
}

void FrmVerbet::MostraProximo(bool visivel) {
    CmdProx->setVisible(visivel);
}

bool FrmVerbet::ProximoVisivel() const {
    return CmdProx->isVisibleTo(const_cast<FrmVerbet*>(this));
}
