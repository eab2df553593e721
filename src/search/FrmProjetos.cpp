// The project window's controls, bindings, Load and activation, and the commands of its reference list.

#include "search/FrmProjetos.h"

#include "citations/CitacoesDeLista.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "exchange/ExportaParaExcel.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Placement.h"
#include "platform/forms/Registry.h"
#include "platform/forms/Twips.h"
#include "platform/shell/Ui.h"
#include "records/PedidoFicha.h"
#include "records/VinculosProjeto.h"
#include "search/Filtros.h"
#include "search/FrmInsVerbet.h"
#include "search/OrdenaPelaColuna.h"
#include "search/Projetos.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>

using forms::FromTwips;
using forms::ToTwips;

namespace {

// All layout below is given in twips and converted here to pixels.
void Posiciona(QWidget* w, int x, int y, int largura, int altura) {
    w->setGeometry(FromTwips(x), FromTwips(y), FromTwips(largura), FromTwips(altura));
}

// A right-aligned label one box high, 315 twips.
QLabel* Rotulo(const QString& texto, QWidget* pai, int x, int y, int largura) {
    auto* l = new QLabel(texto, pai);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Posiciona(l, x, y, largura, 315);
    return l;
}

QPushButton* Botao(const QString& legenda, const QString& dica, QWidget* pai) {
    auto* b = new QPushButton(legenda, pai);
    b->setToolTip(dica);
    return b;
}

// The tab indexes, in the order CriaControles adds the pages.
enum Aba { AbaFichaGeral = 0, AbaResumo = 1, AbaReferencias = 2 };

} // namespace

// The controls must exist before Vincula binds them and LigaEventos connects them.
FrmProjetos::FrmProjetos() {
    CriaControles();
    Vincula();
    LigaEventos();
}

void FrmProjetos::CriaControles() {
    setWindowTitle("Quirelda");
    Picture1 = new QLabel(this);
    Picture1->setText("<span style='font-size:14pt; font-weight:bold; color:#1d3b6a'>Projeto</span>");
    Posiciona(Picture1, 120, 120, 1500, 600);
    Rotulo("Título:", this, 1600, 120, 900);
    Titulo = new QPlainTextEdit(this);
    // Tab leaves the multi-line title instead of typing a tab character into it.
    Titulo->setTabChangesFocus(true);
    Posiciona(Titulo, 2600, 120, 6600, 700);
    Rotulo("Autores:", this, 1600, 900, 900);
    Autores = new QLineEdit(this);
    Posiciona(Autores, 2600, 900, 4700, 315);
    Rotulo("Num:", this, 7400, 900, 600);
    TxtID = new QLineEdit(this);
    TxtID->setAlignment(Qt::AlignCenter);
    Posiciona(TxtID, 8100, 900, 1100, 315);

    // The pages are added in Aba order; a different order would break SSTab1_Click's test against
    // AbaReferencias.
    SSTab1 = new QTabWidget(this);
    SSTab1->addTab(CriaFichaGeral(), "Ficha Geral");
    SSTab1->addTab(CriaResumo(), "Resumo");
    SSTab1->addTab(CriaLista(), "Verbetario Utilizada");
    Posiciona(SSTab1, 120, 1400, 9100, 4500);

    CmdFechar = Botao("OK", "Fechar", this);
    Posiciona(CmdFechar, 2600, 6340, 1300, 420);
    CmdDel = Botao("Excluir Projeto", "Excluir o Projeto", this);
    Posiciona(CmdDel, 4100, 6340, 1800, 420);
    // MainData browses the projects and feeds the bound boxes; DtaVerbet holds the reference list
    // shown in DBGrid1.
    MainData = new forms::DataControl(this);
    MainData->SetCaption("Projetos");
    DtaVerbet = new forms::DataControl(this);
    resize(FromTwips(9500), FromTwips(7600));
    // The window opens on the references tab.
    SSTab1->setCurrentIndex(AbaReferencias);
}

QWidget* FrmProjetos::CriaFichaGeral() {
    auto* aba = new QWidget;
    // The fields sit in a group box, so FrmProjetos_Resize can grow them together with it.
    Ficha_Geral = new QGroupBox(aba);
    Posiciona(Ficha_Geral, 120, 120, 8700, 3800);
    Rotulo("Data:", Ficha_Geral, 100, 200, 1300);
    TxtAno = new QLineEdit(Ficha_Geral);
    Posiciona(TxtAno, 1500, 200, 2000, 315);
    Rotulo("Publicação:", Ficha_Geral, 100, 650, 1300);
    TxtPub = new QLineEdit(Ficha_Geral);
    Posiciona(TxtPub, 1500, 650, 6900, 315);
    Rotulo("Observações:", Ficha_Geral, 100, 1100, 1300);
    TxtObs = new QPlainTextEdit(Ficha_Geral);
    TxtObs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Posiciona(TxtObs, 1500, 1100, 6900, 2500);
    return aba;
}

QWidget* FrmProjetos::CriaResumo() {
    auto* aba = new QWidget;
    Texto30 = new QPlainTextEdit(aba);
    Texto30->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Posiciona(Texto30, 120, 120, 8700, 3700);
    return aba;
}

QWidget* FrmProjetos::CriaLista() {
    auto* aba = new QWidget;
    CmdAdd = Botao("Inserir", "Inserir nova referência ao projeto", aba);
    Posiciona(CmdAdd, 120, 120, 1100, 375);
    Detal = Botao("Detalhes", "Ver detalhes da referência selecionada", aba);
    Posiciona(Detal, 1300, 120, 1100, 375);
    CmdDelete = Botao("Remover", "Remover do projeto a referência selecionada", aba);
    Posiciona(CmdDelete, 2480, 120, 1100, 375);
    CmdExportar = Botao("Exportar", "Exportar esta listagem para Arquivo Excel", aba);
    Posiciona(CmdExportar, 3660, 120, 1100, 375);
    auto* estilo = new QLabel("Estilo:", aba);
    Posiciona(estilo, 4900, 0, 2200, 240);
    CmbEstilos = new forms::ComboBox(forms::ComboBox::DropDownList, aba);
    Posiciona(CmbEstilos, 4900, 240, 2300, 315);
    CmdRelProj = Botao("Gerar Citações", "Gerar Relatório", aba);
    Posiciona(CmdRelProj, 7300, 200, 1500, 375);
    DBGrid1 = new forms::DBGrid(aba);
    // Each column gives a caption, a field name and a width in twips.
    DBGrid1->SetColumns({{"Autores", "Autores", 2600, false},
                         {"Ano", "Ano", 700, false},
                         // The four columns fit beside a scroll bar, "Número" whole.
                         {"Título", "Titulo", 3800, false},
                         {"Número", "numero", 900, false}});
    DBGrid1->SetAllowDelete(false);
    DBGrid1->SetAllowUpdate(false);
    DBGrid1->setToolTip("Clique numa referência para selecioná-la");
    Posiciona(DBGrid1, 120, 650, 8700, 3200);
    return aba;
}

void FrmProjetos::Vincula() {
    forms::Binder& b = MainData->Bindings();
    // Each box follows one column of the current project; TxtID shows its ID_projeto.
    b.Bind(TxtID, "ID_projeto");
    b.Bind(Titulo, "jTitulo");
    b.Bind(Autores, "jAutores");
    b.Bind(TxtAno, "jData");
    b.Bind(TxtPub, "jPublicacao");
    b.Bind(TxtObs, "jObservacoes");
    b.Bind(Texto30, "jresumo");
}

void FrmProjetos::LigaEventos() {
    // Moving to another project reloads its reference list, unless adiaLista_ defers the load.
    connect(MainData, &forms::DataControl::Repositioned, this, [this] { MainData_Reposition(); });
    // Leaving a project by the navigation bar or a requery writes what the user typed, by the same rules.
    connect(MainData, &forms::DataControl::Validate, this, [this](int& acao, bool& salva) {
        // This acts only when the control asks to save. salva is cleared once GravaPendente has
        // written. A failure is shown and sets the action to Cancel, so the project stays where it
        // is.
        if (!salva) return;
        try {
            GravaPendente();
            salva = false;
        } catch (const std::exception& e) {
            MostraErro(e, 0);
            acao = forms::DataControl::Cancel;
        }
    });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    connect(CmdAdd, &QPushButton::clicked, this, [this] { CmdAdd_Click(); });
    connect(Detal, &QPushButton::clicked, this, [this] { Detal_Click(); });
    connect(DBGrid1, &forms::DBGrid::DblClick, this, [this] { Detal_Click(); });
    connect(CmdDelete, &QPushButton::clicked, this, [this] { CmdDelete_Click(); });
    connect(DBGrid1, &forms::DBGrid::HeadClick, this, [this](int c) { DBGrid1_HeadClick(c); });
    connect(CmdDel, &QPushButton::clicked, this, [this] { CmdDel_Click(); });
    connect(CmdFechar, &QPushButton::clicked, this, [this] { CmdFechar_Click(); });
    connect(CmdRelProj, &QPushButton::clicked, this, [this] { CmdRelProj_Click(); });
    connect(CmdExportar, &QPushButton::clicked, this, [this] { CmdExportar_Click(); });
    // The focus filters serve TxtID and Autores. The title's clicks are watched on its viewport,
    // which receives a plain text edit's mouse events.
    TxtID->installEventFilter(this);
    Autores->installEventFilter(this);
    Titulo->viewport()->installEventFilter(this);
}

bool FrmProjetos::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // A window switch or an open list is no leaving of the box.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason) {
            if (watched == TxtID) TxtID_LostFocus();
            if (watched == Autores) Autores_LostFocus();
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == Titulo->viewport()) {
        // A click ends on the release, with the caret where the press put it.
        Titulo_Click();
    }
    // The event always goes on to the base filter; this one only watches.
    return forms::Form::eventFilter(watched, event);
}

void FrmProjetos::Load() {
    try {
        // Both data controls open the same database file.
        MainData->SetDatabaseName(G().CaminhoBd);
        DtaVerbet->SetDatabaseName(G().CaminhoBd);
        MainData->SetRecordSource("Projetos");
        // The list is loaded when the window is shown, on the project it is shown on.
        adiaLista_ = true;
        MainData->Refresh();
        adiaLista_ = false;
    } catch (const std::exception& e) {
        MostraErro(e, 0);
    }
}

void FrmProjetos::Activate() {
    ++ativacoes_;
    try {
        // Every activation refills the style list with no style selected, appends a project when
        // G().NovoRegistro is set, and then reloads the reference list.
        PreencheEstilos(*CmbEstilos, true);
        CmbEstilos->SetListIndex(-1);
        if (G().NovoRegistro) AcrescentaProjeto();
        CarregaLista();
    } catch (const std::exception& e) {
        MostraErro(e, 0);
    }
}

void FrmProjetos::MainData_Reposition() {
    // This is set while a load or a search moves through the projects, so the list is not loaded
    // for each row passed.
    if (adiaLista_) return;
    try {
        CarregaLista();
    } catch (const std::exception& e) {
        MostraErro(e, 0);
    }
}

void FrmProjetos::SSTab1_Click() {
    // Only the references tab shows the list; other tabs load nothing.
    if (SSTab1->currentIndex() != AbaReferencias) return;
    try {
        CarregaLista();
    } catch (const std::exception& e) {
        MostraErro(e, 0);
    }
}

// The list of the project shown; a row without a number yet lists nothing.
void FrmProjetos::CarregaLista() {
    const std::optional<qint16> n = NumeroGuardado();
    // A project that is not yet stored has no number, and the list keeps what it showed.
    if (!n) return;
    ProjetoAtual = *n;
    // The qualified call reaches the free function, not the member of the same name. The base is
    // kept for the header sort.
    SqlProjetoBase = ::SqlProjetoBase(*n);
    AbreLista(SqlProjetoBase + OrdemDoProjeto());
    // -1 leaves no column showing the sort indicator after a load.
    DBGrid1->ShowSortIndicator(-1, true);
}

void FrmProjetos::AbreLista(const QString& fonte) {
    shell::BusyCursor ocupado;
    const QString anterior = DtaVerbet->RecordSource();
    DtaVerbet->SetRecordSource(fonte);
    try {
        DtaVerbet->Refresh();
    } catch (const std::exception&) {
        // Restoring the old source before rethrowing keeps the list on a statement that worked.
        DtaVerbet->SetRecordSource(anterior);
        throw;
    }
    DBGrid1->SetRecordset(DtaVerbet->Recordset());
}

bool FrmProjetos::VaiParaProjeto(qint16 numero) {
    // The project number is matched as a number in FindFirst, not through CondicaoTexto.
    return VaiParaPrimeiro("ID_projeto", QString::number(numero));
}

bool FrmProjetos::VaiParaPrimeiro(const QString& coluna, const QString& texto) {
    // The project shown before is remembered, to return to it when the search finds nothing.
    const std::optional<qint16> antes = NumeroGuardado();
    // The list is loaded once, for the project the search ends on.
    adiaLista_ = true;
    try {
        MainData->Requery();
    } catch (...) {
        // The flag is cleared on failure too; otherwise later moves would never load the list.
        adiaLista_ = false;
        throw;
    }
    adiaLista_ = false;
    jet::Recordset& rs = MainData->Recordset();
    // An empty table has no row to search, so nothing moves and false is returned.
    if (rs.RecordCount() == 0) return false;
    // Other columns go through CondicaoTexto, so a text such as "Ana*" for jAutores matches both
    // itself and the Like pattern, as the search filters do.
    rs.FindFirst(coluna == "ID_projeto" ? "[ID_projeto]=" + texto : CondicaoTexto(coluna, texto));
    const bool achou = !rs.NoMatch();
    // Nothing found: the window stays on the project it showed.
    if (!achou && antes) rs.FindFirst("[ID_projeto]=" + QString::number(*antes));
    MainData->Reposition();
    return achou;
}

void FrmProjetos::MostraNavegacao() {
    MainData->show();
}

void FrmProjetos::CmdAdd_Click() {
    try {
        // A project without a stored number cannot take links.
        if (!NumeroGuardado()) return;
        FrmInsVerbet& janela = forms::Get<FrmInsVerbet>();
        // Abre runs before the window is shown, so the window lists this project's candidates.
        janela.Abre(ProjetoAtual);
        forms::PlaceRelativeTo(janela, *this, QPoint(FromTwips(300), FromTwips(300)));
        janela.ShowModal(this);
        // The window may already have unloaded itself through Fechar; it is unloaded here only if
        // it is still loaded.
        if (forms::Find<FrmInsVerbet>()) forms::UnloadForm(janela);
        // Requery and Rebind show the links made in the linking window.
        DtaVerbet->Requery();
        DBGrid1->Rebind();
    } catch (const std::exception& e) {
        MostraErro(e, 0);
    }
}

// Opens the current row's reference in the editor; the placeholder row of a project without links has no
// type and opens nothing.
void FrmProjetos::Detal_Click() {
    jet::Recordset& rs = DBGrid1->Recordset();
    try {
        if (!rs.IsOpen() || rs.AbsolutePosition() < 0) return;
        const QVariant tipo = rs.Value("Tipo");
        if (tipo.isNull()) return;
        PedidoFichaExistente(rs.Value("ID").toInt(), tipo.toInt(), false);
    } catch (const std::exception& e) {
        MostraErro(e, 0);
    }
}

// Removes the current row's link, without a question; the row after it stays current.
void FrmProjetos::CmdDelete_Click() {
    jet::Recordset& rs = DBGrid1->Recordset();
    try {
        // A placeholder row has a Null ID and unlinks nothing.
        if (!rs.IsOpen() || rs.AbsolutePosition() < 0 || rs.Value("ID").isNull()) return;
        const qint32 id = rs.Value("ID").toInt();
        // The next row's ID is taken before unlinking, because the removed row leaves the list on
        // Requery.
        const std::optional<qint32> proxima = IdDaProxima(rs);
        DesvinculaDoProjeto(G().BdPrincipal, ProjetoAtual, id);
        rs.Requery();
        VoltaParaId(rs, proxima);
    } catch (const std::exception& e) {
        MostraErro(e, 0);
    }
    // The grid is rebound after a shown error too.
    DBGrid1->Rebind();
}

void FrmProjetos::DBGrid1_HeadClick(int coluna) {
    const std::optional<ParDeOrdem> ordem = OrdemDaColunaDoProjeto(coluna);
    const QString nova = OrdenaPelaColuna(SqlProjetoBase, DtaVerbet->RecordSource(), ordem);
    try {
        AbreLista(nova);
        // The indicator shows ascending when the new source ends with the column's ascending
        // clause.
        if (ordem) DBGrid1->ShowSortIndicator(coluna, nova.endsWith(ordem->ascendente, Qt::CaseInsensitive));
    } catch (const std::exception& e) {
        MostraErro(e, 0);
    }
}

void FrmProjetos::CmdRelProj_Click() {
    // With no style selected an empty style is passed. The citations are drawn from the list's
    // current record source.
    GeraCitacoesDaLista(CmbEstilos->ListIndex() >= 0 ? CmbEstilos->Text() : QString(),
                        DtaVerbet->RecordSource(), "Não há referências para as citações.");
}

void FrmProjetos::CmdExportar_Click() {
    // The export reads the same statement the list shows.
    ExportaParaExcel(MembroExportacao::Projetos, G().BdPrincipal, DtaVerbet->RecordSource(), this);
}

void FrmProjetos::Autores_LostFocus() {
    // On leaving the box, it takes the text that AcrescentaPontoDoProjeto returns for it.
    Autores->setText(AcrescentaPontoDoProjeto(Autores->text()));
}

// The full stop goes at the end of the text; the caret stays where the click put it.
void FrmProjetos::Titulo_Click() {
    const QString texto = Titulo->toPlainText();
    const QString comPonto = AcrescentaPontoDoProjeto(texto);
    // When nothing is added, the caret and the document stay untouched.
    if (comPonto == texto) return;
    const QTextCursor antes = Titulo->textCursor();
    // Both the anchor and the position are kept, so a selection made by the click survives.
    const int ancora = antes.anchor(), posicao = antes.position();
    QTextCursor fim(Titulo->document());
    fim.movePosition(QTextCursor::End);
    // Only the added tail is inserted at the end; resetting the whole text would move the caret.
    fim.insertText(comPonto.mid(texto.size()));
    QTextCursor volta(Titulo->document());
    volta.setPosition(ancora);
    // Setting the anchor first and then the position with KeepAnchor rebuilds the selection in its
    // own direction.
    volta.setPosition(posicao, QTextCursor::KeepAnchor);
    Titulo->setTextCursor(volta);
}

void FrmProjetos::resizeEvent(QResizeEvent* event) {
    forms::Form::resizeEvent(event);
    FrmProjetos_Resize();
}

// Only while the window is taller than 5115 twips and wider than 3000, the tabs and their boxes follow it.
void FrmProjetos::FrmProjetos_Resize() {
    const int h = ToTwips(height());
    const int w = ToTwips(width());
    // The navigation bar spans the bottom 360 twips of the window at every size.
    MainData->setGeometry(0, height() - FromTwips(360), width(), FromTwips(360));
    if (h <= 5115 || w <= 3000) return;
    // Example: at the opening size of about 9500 by 7600 twips, the tabs get 8990 by 4180, the
    // group box 8715 by 3700, the observations 6710 by 2470 and the grid 8720 by 2890.
    const int larguraAba = w - 510, alturaAba = h - 3420;
    SSTab1->resize(FromTwips(larguraAba), FromTwips(alturaAba));
    const int larguraFicha = larguraAba - 275, alturaFicha = alturaAba - 480;
    Ficha_Geral->resize(FromTwips(larguraFicha), FromTwips(alturaFicha));
    TxtObs->resize(FromTwips(larguraFicha - 2005), FromTwips(alturaFicha - 1230));
    Texto30->resize(FromTwips(larguraAba - 240), FromTwips(alturaAba - 690));
    DBGrid1->resize(FromTwips(larguraAba - 270), FromTwips(alturaAba - 1290));
    // The buttons keep their x and sit 1260 twips above the bottom. At 7600 twips high that is
    // 6340, where CriaControles placed them.
    for (QPushButton* b : {CmdFechar, CmdDel})
        b->move(b->x(), FromTwips(h - 1260));
}
