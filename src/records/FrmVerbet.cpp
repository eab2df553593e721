// The reference editor's controls, its bindings to the record, its Load and its activation.

#include "records/FrmVerbet.h"

#include "common/BarraFormato.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Twips.h"
#include "records/AbaFichaGeral.h"
#include "records/AbaInformacoes.h"
#include "records/AbaPalavrasChave.h"
#include "records/AbaProjetos.h"
#include "records/AbaResumo.h"
#include "records/CaixaCitacao.h"
#include "records/CamposDoTipo.h"
#include "records/LayoutFicha.h"
#include "records/RegrasFicha.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString TituloJanela = QStringLiteral("Verbetario");

} // namespace

FrmVerbet::FrmVerbet() {
    CriaControles();
    Vincula();
    LigaEventos();
}

void FrmVerbet::CriaControles() {
    setWindowTitle(shell::AppTitle);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The tabs bind their boxes to the record as they are made.
    MainData = new forms::DataControl(this);
    CriaCabecalho();
    SSTab1 = new QTabWidget(this);
    geral_ = new AbaFichaGeral(*MainData);
    SSTab1->addTab(geral_, "Ficha Geral");
    informacoes_ = new AbaInformacoes(*MainData);
    SSTab1->addTab(informacoes_, "Informações");
    palavras_ = new AbaPalavrasChave(*MainData);
    SSTab1->addTab(palavras_, "Palavras-Chave");
    resumo_ = new AbaResumo(*MainData);
    SSTab1->addTab(resumo_, "Resumo");
    projetos_ = new AbaProjetos(*MainData);
    SSTab1->addTab(projetos_, "Projetos que incluem a publicação");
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

void FrmVerbet::CriaRodape() {
    const int base = forms::ToTwips(SSTab1->geometry().bottom()) + 60;
    citacao_ = new CaixaCitacao(*MainData, this);
    Posiciona(citacao_, {0, base, 9700, CaixaCitacao::Altura});
    const int botoes = base + 1420;
    CmdFechar = Em(new QPushButton("OK", this), {4200, botoes, 1200, 420});
    CmdFechar->setToolTip("Salva e Fecha");
    CmdProx = Em(new QPushButton("OK e Próximo", this), {5500, botoes, 1700, 420});
    CmdProx->setToolTip("Salva e Insere Próxima Referência");
    CmdProx->hide();
    CmdDel = Em(new QPushButton("Excluir Referência", this), {7300, botoes, 2020, 420});
    CmdDel->setToolTip("Excluir pemanentemente esta referência");
    Posiciona(MainData, {120, botoes, 3000, 420});
    MainData->SetCaption("Verbetario");
    for (QWidget* barra : std::initializer_list<QWidget*>{Toolbar3, Toolbar4})
        barra->hide();
    setFixedSize(forms::FromTwips(9700), forms::FromTwips(botoes + 560));
}

// Every box of the record, bound to its column; the rich boxes by their RTF, Null when they show no text.
void FrmVerbet::Vincula() {
    forms::Binder& b = MainData->Bindings();
    b.Bind(TitRTF, "TituloRTF");
    b.Bind(Titulo, "Titulo");
    b.Bind(Autores, "Autores");
    b.Bind(TxtID, "Numero");
}

void FrmVerbet::LigaEventos() {
    connect(CmbTipo, &forms::ComboBox::Click, this, [this] { CmbTipo_Click(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    connect(CmdProx, &QPushButton::clicked, this, [this] { CmdProx_Click(); });
    connect(CmdFechar, &QPushButton::clicked, this, [this] { CmdFechar_Click(); });
    connect(CmdDel, &QPushButton::clicked, this, [this] { CmdDel_Click(); });
    connect(geral_, &AbaFichaGeral::CampoDeixado, this,
            [this](const QString& coluna) { UltimoCampo = coluna; });
    connect(geral_->Dica(), &QPushButton::clicked, this, [this] { Dica_Click(); });
    connect(MainData, &forms::DataControl::Repositioned, this, [this] { MainData_Reposition(); });
    for (QWidget* w : std::initializer_list<QWidget*>{TitRTF, Autores, TxtID})
        w->installEventFilter(this);
}

// Focus handlers by control. A window switch or an open list is no leaving of the field.
bool FrmVerbet::eventFilter(QObject* watched, QEvent* event) {
    const std::optional<bool> foco = EntraOuSai(event);
    if (!foco) return forms::Form::eventFilter(watched, event);
    const bool entra = *foco;
    if (watched == TitRTF)
        entra ? TitRTF_GotFocus() : TitRTF_LostFocus();
    else if (!entra && watched == Autores)
        Autores_LostFocus();
    else if (!entra && watched == TxtID)
        TxtID_LostFocus();
    return forms::Form::eventFilter(watched, event);
}

void FrmVerbet::Load() {
    EstadoGlobal& g = G();
    try {
        MainData->SetDatabaseName(g.CaminhoBd);
        for (AbaFicha* aba : Abas())
            aba->Carrega();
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
        RestauraAbas();
        MarcaListasVelhas();
    });
    passo([this, novo] {
        citacao_->textnorm()->viewport()->update();
        if (!novo && TemRegistroAtual() && MainData->Recordset().Value("NormPers").toString().isEmpty())
            citacao_->MontaCitacaoPadrao();
    });
    passo([this] { informacoes_->MostraEmprestimo(); });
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

void FrmVerbet::MostraProximo(bool visivel) {
    CmdProx->setVisible(visivel);
}

bool FrmVerbet::ProximoVisivel() const {
    return CmdProx->isVisibleTo(const_cast<FrmVerbet*>(this));
}

std::vector<AbaFicha*> FrmVerbet::Abas() const {
    std::vector<AbaFicha*> abas;
    for (int i = 0; i < SSTab1->count(); ++i)
        if (auto* aba = qobject_cast<AbaFicha*>(SSTab1->widget(i))) abas.push_back(aba);
    return abas;
}

// The tabs follow the reference shown.
void FrmVerbet::RestauraAbas() {
    for (AbaFicha* aba : Abas())
        aba->Restaura();
}
