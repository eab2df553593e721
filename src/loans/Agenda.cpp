/*
 * Builds the borrower card, wires its signals to the handlers, binds the contact boxes to the
 * contacts database and loads one borrower with that borrower's loans. Three data controls share
 * the work: MainData holds the contact record, DtaHist holds the loan query shown in DBGrid1, and
 * DtaKwz holds the list behind the reference picker. Load sets the database paths and bindings
 * that AbreUsuario's record sources then query. Unload stores the contact record and any loan row
 * still being typed, and either step can cancel the close. Positions and sizes are given in twips
 * and converted with FromTwips.
 */
#include "loans/Agenda.h"

#include "citations/PedidoRelatorio.h"
#include "common/Avisos.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "loans/HistoricoEmprestimos.h"
#include "loans/RegrasEmprestimo.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBList.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Registry.h"
#include "platform/forms/Twips.h"
#include "platform/shell/Ui.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>

using forms::FromTwips;
using forms::ToTwips;

namespace {

// Labels are right-aligned so each one sits against the field to its right.
QLabel* rotulo(const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

forms::ComboBox* caixa(QWidget* pai) {
    return new forms::ComboBox(forms::ComboBox::DropDownCombo, pai);
}

} // namespace

Agenda::Agenda() {
    CriaControles();
    LigaEventos();
}

void Agenda::CriaControles() {
    setWindowTitle(shell::AppTitle);
    // 10800 by 7200 twips is 7.5 by 5 inches at 1440 twips an inch.
    resize(FromTwips(10800), FromTwips(7200));
    // MainData serves the contact fields, DtaHist the loan grid, and DtaKwz the picker's list of
    // references.
    MainData = new forms::DataControl(this);
    DtaHist = new forms::DataControl(this);
    DtaKwz = new forms::DataControl(this);

    rotulo("Nome", this)->setGeometry(FromTwips(120), FromTwips(180), FromTwips(900), FromTwips(315));
    Nome = new QLineEdit(this);
    Nome->setGeometry(FromTwips(1080), FromTwips(180), FromTwips(5000), FromTwips(315));
    rotulo("Categoria", this)->setGeometry(FromTwips(120), FromTwips(600), FromTwips(900), FromTwips(315));
    CmbCat = caixa(this);
    CmbCat->setGeometry(FromTwips(1080), FromTwips(600), FromTwips(3000), FromTwips(315));
    CmdExport = new QPushButton("Relatório para Impressão", this);
    CmdExport->setGeometry(FromTwips(6400), FromTwips(180), FromTwips(2400), FromTwips(375));
    CmdFechar = forms::CloseButton(this);

    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(FromTwips(120), FromTwips(1100), FromTwips(10440), FromTwips(4995));
    // The page is created without a parent; addTab reparents it into the tab widget.
    auto* historico = new QWidget;
    SSTab1->addTab(historico, "Histórico de Empréstimos");
    SSTab1->addTab(CriaAbaContato(), "Contato");

    DBGrid1 = new forms::DBGrid(historico);
    DBGrid1->SetColumns({{"IDref", "IDref", 600},
                         {"IDag", "IDag", 600},
                         {"Data1", "Data1", 1300},
                         {"Data2", "Data2", 1300},
                         {"Devolvido", "Devolvido", 1000, true, true},
                         {"Obs", "Obs", 1800},
                         {"Nome", "Nome", 1800},
                         {"Título", "Titulo", 3600, false, true},
                         {"Autores", "Autores", 2400, false},
                         {"Ano", "Ano", 600, false},
                         {"Numero", "Numero", 800, false}});
    // These are IDref, IDag and Nome. The picker writes IDref, and the store rule writes IDag and
    // Nome, so the user never types them.
    for (int coluna : {0, 1, 6})
        DBGrid1->setColumnHidden(coluna, true);
    // The add-new row is where new loans are typed; cmbTitulo_Change and DBGrid1_BeforeColUpdate
    // tell it apart with IsNewRow.
    DBGrid1->SetAllowAddNew(true);
    DBGrid1->setGeometry(FromTwips(120), FromTwips(120), FromTwips(10200), FromTwips(4335));

    // The picker and the flag list open over the grid's cells.
    cmbTitulo = new forms::DBCombo(historico);
    cmbTitulo->hide();
    CmbSN = new forms::ListBox(historico);
    // The list holds the same Nao and Sim constants that the store rule and the picker write into
    // Devolvido.
    CmbSN->AddItem(Nao);
    CmbSN->AddItem(Sim);
    CmbSN->setStyleSheet("color: blue;");
    CmbSN->resize(FromTwips(900), FromTwips(500));
    CmbSN->hide();
    // Places the close button and fits the tabs and grid to the window size set above.
    Agenda_Resize();
}

QWidget* Agenda::CriaAbaContato() {
    auto* aba = new QWidget;
    auto* g = new QGridLayout(aba);
    // Puts a label in column col and its widget in col + 1, spanning span columns. The layout has
    // five columns (0 to 4), so a span of 4 fills the row after the label.
    const auto linha = [&](int l, const QString& texto, QWidget* w, int col = 0, int span = 1) {
        g->addWidget(rotulo(texto, aba), l, col);
        g->addWidget(w, l, col + 1, 1, span);
    };
    End_Resid = new QLineEdit(aba);
    End_Com = new QLineEdit(aba);
    Bairro = new QLineEdit(aba);
    CEP = new QLineEdit(aba);
    Cmbcidade = caixa(aba);
    CmbUF = caixa(aba);
    CmbPais = caixa(aba);
    Text1 = new QLineEdit(aba);
    OBS = new QPlainTextEdit(aba);
    linha(0, "End Resid", End_Resid, 0, 4);
    linha(1, "End Com", End_Com, 0, 4);
    linha(2, "Bairro", Bairro);
    linha(2, "CEP", CEP, 2);
    linha(3, "Cidade", Cmbcidade);
    linha(3, "UF", CmbUF, 2);
    linha(4, "País", CmbPais);
    // There are three phone rows in layout rows 5 to 7: number, dial button, label, note list.
    // Index i matches the Tel and Obs fields bound in Load.
    for (int i = 0; i < 3; ++i) {
        Tel[size_t(i)] = new QLineEdit(aba);
        cmdtel[size_t(i)] = new QPushButton("Discar", aba);
        cmdtel[size_t(i)]->setToolTip("Discar este número");
        Obs[size_t(i)] = caixa(aba);
        const QString n = QString::number(i + 1);
        g->addWidget(rotulo("Tel" + n, aba), 5 + i, 0);
        g->addWidget(Tel[size_t(i)], 5 + i, 1);
        g->addWidget(cmdtel[size_t(i)], 5 + i, 2);
        g->addWidget(rotulo("Obs" + n, aba), 5 + i, 3);
        g->addWidget(Obs[size_t(i)], 5 + i, 4);
    }
    linha(8, "E-mail", Text1, 0, 4);
    linha(9, "OBS", OBS, 0, 4);
    // The notes take the room the fields above leave, never less than three lines.
    OBS->setMinimumHeight(3 * OBS->fontMetrics().lineSpacing() + 2 * OBS->frameWidth() +
                          int(2 * OBS->document()->documentMargin()));
    // Only the notes row takes extra height. Column 1 takes twice as much extra width as column 4.
    g->setRowStretch(9, 1);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(4, 1);
    return aba;
}

void Agenda::LigaEventos() {
    connect(CmdFechar, &QPushButton::clicked, this, [this] { CmdFechar_Click(); });
    connect(CmdExport, &QPushButton::clicked, this, [this] { CmdExport_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(cmdtel[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdtel_Click(i); });
    for (forms::ComboBox* c : {CmbCat, Obs[0], Obs[1], Obs[2]})
        connect(c, &forms::ComboBox::KeyPress, this, [c](int& k) { IncrementalSearchCombo2(*c, k); });
    connect(DBGrid1, &forms::DBGrid::ButtonClick, this, [this](int c) { DBGrid1_ButtonClick(c); });
    // A click into "Título" does not edit it: the picker opens instead.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && DBGrid1->Column(i.column()).field == "Titulo") DBGrid1_ButtonClick(i.column());
    });
    connect(DBGrid1, &forms::DBGrid::BeforeColUpdate, this,
            [this](int c, QVariant& v, bool& cancel) { DBGrid1_BeforeColUpdate(c, v, cancel); });
    connect(DBGrid1, &forms::DBGrid::BeforeUpdate, this, [this](bool& c) { DBGrid1_BeforeUpdate(c); });
    // An edit, insert or delete of any loan row is passed on through EmprestimosMudaram.
    connect(DBGrid1, &forms::DBGrid::AfterColUpdate, this, [this](int) { AvisaEmprestimos(); });
    connect(DBGrid1, &forms::DBGrid::AfterInsert, this, [this] { AvisaEmprestimos(); });
    connect(DBGrid1, &forms::DBGrid::AfterDelete, this, [this] { AvisaEmprestimos(); });
    connect(cmbTitulo, &forms::ComboBox::Click, this, [this] { cmbTitulo_Change(); });
    connect(CmbSN, &forms::ListBox::Click, this, [this] { CmbSN_Click(); });
}

void Agenda::Load() {
    const EstadoGlobal& g = G();
    // MainData starts on the whole Agenda table; AbreUsuario later narrows it to one COD.
    MainData->SetDatabaseName(g.CaminhoAgenda);
    MainData->SetRecordSource("Agenda");
    forms::Binder& b = MainData->Bindings();
    b.Bind(Nome, "Nome");
    b.Bind(CmbCat, "Categoria");
    b.Bind(End_Resid, "End Resid");
    b.Bind(End_Com, "End Com");
    b.Bind(Bairro, "Bairro");
    b.Bind(CEP, "CEP");
    b.Bind(Cmbcidade, "Cidade");
    b.Bind(CmbUF, "UF");
    b.Bind(CmbPais, "País");
    for (int i = 0; i < 3; ++i) {
        b.Bind(Tel[size_t(i)], "Tel" + QString::number(i + 1));
        // The first note field is named "obs1" in lower case; the other two are "Obs2" and "Obs3".
        b.Bind(Obs[size_t(i)], i == 0 ? "obs1" : "Obs" + QString::number(i + 1));
    }
    b.Bind(Text1, "e-mail");
    b.Bind(OBS, "OBS");
    // If a list fails to fill, the error is shown and Load goes on, so the history and the picker
    // are still set up.
    try {
        // All three phone-note lists are filled from the same Obs table.
        for (forms::ComboBox* c : Obs)
            PreencheComboAgenda(*c, "SELECT DISTINCT * FROM Obs ORDER BY Obs;", "Obs");
        PreencheComboAgenda(*CmbCat, "SELECT distinct * FROM Categorias ORDER BY Categorias;", "categorias");
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    DtaHist->SetDatabaseName(g.CaminhoBd);
    DtaKwz->SetDatabaseName(g.CaminhoBd);
    DtaKwz->SetRecordSource(SqlTitulos);
    // The picker shows Titulo and binds ID, so BoundText yields the reference ID that
    // cmbTitulo_Change reads.
    cmbTitulo->SetRowSource(DtaKwz, "Titulo", "ID");
    SSTab1->setCurrentIndex(AbaHistorico);
}

void Agenda::SelecionaAba(Aba aba) {
    SSTab1->setCurrentIndex(aba);
}

void Agenda::AbreUsuario(const QVariant& cod) {
    shell::BusyCursor ocupado;
    MainData->SetRecordSource(SqlFichaUsuario(cod));
    MainData->Refresh();
    // cod_ is Null when no record matches, either because cod is Null or because its record was
    // deleted. The store rule then refuses every loan row.
    cod_ = MainData->HasCurrentRecord() ? MainData->Recordset().Value("COD") : QVariant();
    // Loans are selected by the key as given, not by cod_, so a key with no card still lists the
    // loans that carry it.
    DtaHist->SetRecordSource(SqlHistorico(cod));
    DtaHist->Refresh();
    // The grid works on DtaHist's own recordset, so edits in it go to the loan query.
    DBGrid1->SetRecordset(DtaHist->Recordset());
}

// What the contact boxes hold is stored, and a loan row being typed; the borrower list reads the card's
// changes when it hears of them.
void Agenda::Unload(bool& cancel) {
    try {
        // The borrower list is told here only when UpdateRecord returns true.
        if (MainData->HasCurrentRecord() && MainData->UpdateRecord()) Aviso().UsuariosMudaram();
    } catch (const std::exception& e) {
        // While all forms are being unloaded, the error is only shown and the close goes on
        // without asking.
        if (G().DescarregandoForms) {
            MostraErro(e);
            return;
        }
        // A contacts file that refuses every store (a read-only one) must not keep the card open for good.
        if (shell::ui().MsgBox("Não foi possível gravar as alterações deste usuário:\r\n" +
                                   DescricaoDoErro(e) + "\r\nDeseja descartá-las e fechar a ficha?",
                               shell::vbQuestion | shell::vbYesNo, shell::AppTitle) != shell::vbYes) {
            cancel = true;
            return;
        }
        // After the user agrees to discard, UpdateControls runs and the close continues to the
        // loan-row step.
        MainData->UpdateControls();
    }
    // If a typed loan row cannot be stored, the card stays open, except while all forms are
    // unloading.
    if (!DBGrid1->StorePendingRow() && !G().DescarregandoForms) {
        cancel = true;
        return;
    }
    // Every close that goes on reaches this line, so the list is notified even when nothing was
    // stored.
    Aviso().UsuariosMudaram();
}

void Agenda::resizeEvent(QResizeEvent* event) {
    forms::Form::resizeEvent(event);
    Agenda_Resize();
}

void Agenda::Agenda_Resize() {
    // The close button keeps a 450-twip square, 690 twips in from the right edge.
    CmdFechar->setGeometry(width() - FromTwips(690), FromTwips(120), FromTwips(450), FromTwips(450));
    const int altura = ToTwips(height());
    // Example: a window of 10800 by 7200 twips gives tabs of 10440 by 4995 and a grid of 10200 by
    // 4335, the same sizes set in CriaControles.
    if (altura <= 2860) return;
    const int largura = ToTwips(width()) - 360;
    const int alturaAbas = altura - 2205;
    SSTab1->resize(FromTwips(largura), FromTwips(alturaAbas));
    DBGrid1->resize(FromTwips(largura - 240), FromTwips(alturaAbas - 660));
}

void Agenda::cmdtel_Click(int indice) {
    // A blank or all-space number dials nothing.
    const QString numero = Tel[size_t(indice)]->text().trimmed();
    if (numero.isEmpty()) return;
    shell::ui().Dial(numero);
}

void Agenda::CmdExport_Click() {
    try {
        const std::vector<EmprestimoHistorico> emprestimos =
            LeHistorico(DtaHist->Database(), DtaHist->RecordSource());
        if (emprestimos.empty()) {
            shell::ui().MsgBox(MensagemSemEmprestimos, shell::vbOKOnly, shell::AppTitle);
            return;
        }
        ContatoHistorico c;
        c.nome = Nome->text();
        // Contact values are taken from what the boxes show, so the report includes edits not yet
        // stored.
        c.categoria = CmbCat->Text();
        c.endResid = End_Resid->text();
        c.endCom = End_Com->text();
        c.bairro = Bairro->text();
        c.cidade = Cmbcidade->Text();
        c.uf = CmbUF->Text();
        c.pais = CmbPais->Text();
        c.cep = CEP->text();
        c.email = Text1->text();
        for (size_t i = 0; i < 3; ++i) {
            c.tel[i] = Tel[i]->text();
            c.obs[i] = Obs[i]->Text();
        }
        c.notas = OBS->toPlainText();
        const QString documento = HistoricoRtf(c, emprestimos);
        G().ModoRelatorio = ModoRelatorio::Historico;
        PedidoRelatorioTexto(documento, this);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void Agenda::CmdFechar_Click() {
    try {
        forms::UnloadForm(*this);
    } catch (const std::exception& e) {
        // Errors from closing are shown with an exclamation icon.
        MostraErro(e, shell::vbExclamation, shell::AppTitle);
    }
}
