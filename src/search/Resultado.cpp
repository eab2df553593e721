/*
 * A hidden data control runs the query and a grid shows its recordset, with a count label and
 * buttons around it. SqlResultadoBase and SqlResultado in the global state hold the query without
 * and with its order. Header clicks sort again from the base, while re-runs after edits made
 * elsewhere use SqlResultado. Writes made from this window are announced through Aviso while
 * anunciando_ is set, so the window's own listener skips them and other windows still hear of
 * them.
 */
#include "search/Resultado.h"

#include "citations/CitacoesDeLista.h"
#include "common/Avisos.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "exchange/ExportaParaExcel.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Registry.h"
#include "platform/forms/Twips.h"
#include "platform/shell/Ui.h"
#include "records/Numeracao.h"
#include "records/PedidoFicha.h"
#include "search/ListaResultado.h"
#include "search/Localizar.h"
#include "search/OrdenaPelaColuna.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

using forms::FromTwips;

namespace {

// The Excluir button and the grid's own delete both ask this same question.
const QString confirmaExclusao = QStringLiteral("Confirme: Deseja excluir esta referência?");

// Above the grid, which is docked at the bottom, the window keeps this much room for its heading, buttons
// and count.
constexpr int alturaDoTopo = 2240;

} // namespace

// The controls must exist before LigaEventos connects their signals.
Resultado::Resultado() {
    CriaControles();
    LigaEventos();
}

void Resultado::CriaControles() {
    setWindowTitle(shell::AppTitle);
    resize(FromTwips(11400), FromTwips(6600));

    // Two labels hold the same text: the black one sits 30 twips right of and below the white one
    // and is created first, so the white text is drawn over it as a shadow.
    Lbltipo2 = new QLabel("Resultado da Consulta", this);
    LblTipo = new QLabel("Resultado da Consulta", this);
    QFont titulo = LblTipo->font();
    titulo.setPointSize(16);
    titulo.setBold(true);
    for (QLabel* l : {Lbltipo2, LblTipo})
        l->setFont(titulo);
    Lbltipo2->setStyleSheet("color: black;");
    LblTipo->setStyleSheet("color: white;");
    Lbltipo2->setGeometry(FromTwips(270), FromTwips(150), FromTwips(6000), FromTwips(600));
    LblTipo->setGeometry(FromTwips(240), FromTwips(120), FromTwips(6000), FromTwips(600));

    Detal =
        forms::TwipsButton(this, "Detalhes", "Mostra detalhes da referência selecionada", 240, 1080, 1200);
    CmdDel = forms::TwipsButton(this, "Excluir", "Excluir referência selecionada", 1560, 1080, 1200);
    CmdRelatRTF = forms::TwipsButton(this, "Gerar Citações", "Gerar relatório", 2880, 1080, 1560);
    auto* rotulo = new QLabel("Estilo:", this);
    rotulo->setGeometry(FromTwips(4560), FromTwips(1080), FromTwips(600), FromTwips(375));
    CmbEstilos = new forms::ComboBox(forms::ComboBox::DropDownList, this);
    CmbEstilos->setGeometry(FromTwips(5160), FromTwips(1080), FromTwips(2760), FromTwips(375));
    CmdExportar =
        forms::TwipsButton(this, "Exportar", "Exportar esta listagem para Arquivo Excel", 8040, 1080, 1200);
    CmdFechar = forms::CloseButton(this);

    // This is a placeholder until AtualizaContagem writes the real counts.
    Label1 = new QLabel("00000 de 00000 Referências", this);
    Label1->setFrameShape(QFrame::Box);
    Label1->setAlignment(Qt::AlignCenter);

    // MainData only runs the queries and stays hidden; the grid is given its recordset in
    // AbreFonte.
    MainData = new forms::DataControl(this);
    MainData->hide();
    DBGrid1 = new forms::DBGrid(this);
    std::vector<forms::GridColumn> colunas;
    // Each grid column takes its caption, field, width in twips and editability from
    // ColunasResultado.
    for (const ColunaResultado& c : ColunasResultado())
        colunas.push_back({c.legenda, c.campo, c.larguraTwips, c.editavel});
    DBGrid1->SetColumns(colunas);
    // The controls are laid out once here, since no resize event has arrived yet.
    Resultado_Resize();
}

void Resultado::LigaEventos() {
    connect(CmdFechar, &QPushButton::clicked, this, [this] { CmdFechar_Click(); });
    connect(Detal, &QPushButton::clicked, this, [this] { Detal_Click(); });
    connect(CmdDel, &QPushButton::clicked, this, [this] { CmdDel_Click(); });
    connect(CmdRelatRTF, &QPushButton::clicked, this, [this] { CmdRelatRTF_Click(); });
    connect(CmdExportar, &QPushButton::clicked, this, [this] { CmdExportar_Click(); });
    connect(DBGrid1, &forms::DBGrid::DblClick, this, [this] { Detal_Click(); });
    connect(DBGrid1, &forms::DBGrid::BeforeDelete, this, [this](bool& c) { DBGrid1_BeforeDelete(c); });
    connect(DBGrid1, &forms::DBGrid::AfterDelete, this, [this] { DBGrid1_AfterDelete(); });
    connect(DBGrid1, &forms::DBGrid::HeadClick, this, [this](int c) { DBGrid1_HeadClick(c); });
    connect(DBGrid1, &forms::DBGrid::BeforeColUpdate, this,
            [this](int c, const QVariant& v, bool& cancel) { DBGrid1_BeforeColUpdate(c, v, cancel); });
    connect(DBGrid1, &forms::DBGrid::AfterColUpdate, this, [this](int c) { DBGrid1_AfterColUpdate(c); });
    // This listener ignores the window's own announcements (anunciando_) and ignores any Resultado
    // that is no longer the registered one. A single ID lets ReexecutaConsulta try to re-read just
    // that row; any other count re-runs the whole query.
    connect(&Aviso(), &Avisos::ReferenciasAlteradas, this, [this](const QList<qint32>& ids) {
        if (anunciando_ || forms::Find<Resultado>() != this) return;
        ReexecutaConsulta(ids.size() == 1 ? std::optional<qint32>(ids.first()) : std::nullopt);
    });
}

void Resultado::Load() {
    MainData->SetDatabaseName(G().CaminhoBd);
}

// The style list is filled again on each activation and left with no style chosen (-1). A failure
// to read it is shown, but the count is still updated after it.
void Resultado::Activate() {
    try {
        PreencheEstilos(*CmbEstilos, true);
        CmbEstilos->SetListIndex(-1);
    } catch (const jet::JetError& e) {
        MostraErro(e);
    }
    AtualizaContagem();
}

int Resultado::AbreFonte(const QString& fonte) {
    // Every search, sort and re-run waits here for its query.
    shell::BusyCursor ocupado;
    // The free-text searches read rich text through its plain text.
    RegistraTextoPlano(MainData->Database());
    // The old record source is kept so a failing Refresh can put it back before the error is
    // rethrown. In that case the grid is never given the failed recordset.
    const QString anterior = MainData->RecordSource();
    MainData->SetRecordSource(fonte);
    try {
        MainData->Refresh();
    } catch (const jet::JetError&) {
        MainData->SetRecordSource(anterior);
        throw;
    }
    DBGrid1->SetRecordset(MainData->Recordset());
    return MainData->Recordset().RecordCount();
}

QString Resultado::Fonte() const {
    return MainData->RecordSource();
}

// The busy cursor lives inside the try block, so it is destroyed before the catch shows an error.
void Resultado::ReexecutaConsulta(std::optional<qint32> salva) {
    try {
        shell::BusyCursor ocupado;
        // When only the saved row is re-read, the row count cannot have changed, so
        // AtualizaContagem is skipped.
        if (salva && MostraSoALinha(*salva)) return;
        AbreFonte(G().SqlResultado);
        AtualizaContagem();
    } catch (const jet::JetError& e) {
        MostraErro(e);
    }
}

// The reference saved is the list's current row, which the editor was opened on, and it is still there:
// its row is read anew where it stands, and the other rows, which did not change, are not read again.
bool Resultado::MostraSoALinha(qint32 id) {
    // Any of these sends the caller to the full re-run: no open recordset, a list that no longer
    // shows SqlResultado's query, no current row, or a current row with a different ID.
    jet::Recordset& rs = DBGrid1->Recordset();
    if (!rs.IsOpen() || Fonte() != G().SqlResultado || rs.AbsolutePosition() < 0 ||
        rs.Value("ID").toInt() != id)
        return false;
    // A reference deleted elsewhere needs the full query, so that its row leaves the list.
    if (!ReferenciaExiste(MainData->Database(), id)) return false;
    DBGrid1->Rebind();
    return true;
}

void Resultado::AnunciaReferencias(const QList<qint32>& ids) {
    // The rollback restores anunciando_ when the call returns, even if it throws.
    const QScopedValueRollback<bool> proprio(anunciando_, true);
    Aviso().ReferenciasMudaram(ids);
}

void Resultado::AtualizaContagem() {
    try {
        jet::Recordset& rs = DBGrid1->Recordset();
        // A closed recordset counts as 0 rows. With no rows, TotalDeReferencias is not queried and
        // the total is passed as 0.
        const int linhas = rs.IsOpen() ? rs.RecordCount() : 0;
        Label1->setText(TextoContagem(linhas, linhas > 0 ? TotalDeReferencias(MainData->Database()) : 0));
    } catch (const jet::JetError& e) {
        MostraErro(e);
    }
}

void Resultado::resizeEvent(QResizeEvent* event) {
    // The base class handles the event first, then the layout is redone for the new size.
    forms::Form::resizeEvent(event);
    Resultado_Resize();
}

void Resultado::Resultado_Resize() {
    forms::DockListWindow(*this, *DBGrid1, *Label1, *CmdFechar, alturaDoTopo);
}

void Resultado::CmdFechar_Click() {
    try {
        forms::UnloadForm(*this);
    } catch (const std::exception& e) {
        // Any std::exception from unloading is caught and shown with an OK button only.
        MostraErro(e, shell::vbOKOnly);
    }
}

// Opens the current row's reference in the editor.
void Resultado::Detal_Click() {
    jet::Recordset& rs = DBGrid1->Recordset();
    try {
        // Without a current row, for example in an empty list, the click does nothing.
        if (!rs.IsOpen() || rs.AbsolutePosition() < 0) return;
        const QVariant tipo = rs.Value("Tipo");
        // A reference without a type is not opened, and the message quotes its Numero.
        if (tipo.isNull()) {
            shell::ui().MsgBox(ReferenciaSemTipo(rs.Value("Numero")), shell::vbExclamation, shell::AppTitle);
            return;
        }
        PedidoFichaExistente(rs.Value("ID").toInt(), tipo.toInt(), std::nullopt);
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbOKOnly);
    }
}

// Deletes the current row's reference; the row after it stays current.
void Resultado::CmdDel_Click() {
    jet::Recordset& rs = DBGrid1->Recordset();
    // An empty list is checked before asking, so the confirmation never appears for nothing.
    if (!rs.IsOpen() || rs.RecordCount() == 0) return;
    if (shell::ui().MsgBox(confirmaExclusao, shell::vbYesNo | shell::vbQuestion) != shell::vbYes) return;
    std::optional<qint32> proxima;
    qint32 excluida = 0;
    try {
        // The next row's ID is read while the current row still exists; after the Requery,
        // VoltaParaId returns to it.
        proxima = IdDaProxima(rs);
        excluida = rs.Value("ID").toInt();
        rs.Delete();
    } catch (const jet::JetError& e) {
        // After a failed delete the grid is rebound to the recordset as it stands, and nothing is
        // announced.
        MostraErro(e);
        DBGrid1->Rebind();
        return;
    }
    // The deleted ID is announced before the Requery, so it goes out even if the Requery then
    // fails.
    AnunciaReferencias({excluida});
    try {
        rs.Requery();
        AtualizaContagem();
        VoltaParaId(rs, proxima);
    } catch (const jet::JetError& e) {
        MostraErro(e);
    }
    // The grid is rebound whether or not the Requery succeeded.
    DBGrid1->Rebind();
}

// The listed references as citations of the chosen style, in the list's order.
void Resultado::CmdRelatRTF_Click() {
    // With no style chosen, an empty name is passed. Fonte() carries the list's current order.
    GeraCitacoesDaLista(CmbEstilos->ListIndex() >= 0 ? CmbEstilos->Text() : QString(), Fonte(),
                        "Não há referências na consulta.");
}

// The list as it stands, in its order; the window takes no input until the workbook is written.
void Resultado::CmdExportar_Click() {
    ExportaParaExcel(MembroExportacao::Resultado, G().BdPrincipal, Fonte(), this);
}

void Resultado::DBGrid1_BeforeDelete(bool& cancel) {
    cancel = shell::ui().MsgBox(confirmaExclusao, shell::vbYesNo | shell::vbQuestion) != shell::vbYes;
}

// The ID list is empty, so listeners learn only that references changed. This window's own
// listener would re-run everything on such a list, but anunciando_ stops it.
void Resultado::DBGrid1_AfterDelete() {
    AnunciaReferencias({});
    AtualizaContagem();
}

void Resultado::DBGrid1_HeadClick(int coluna) {
    shell::BusyCursor ocupado;
    // A column with no clause yields nullopt, and the sort indicator is then left as it was.
    const std::optional<ParDeOrdem> ordem = OrdemDaColuna(coluna);
    const QString nova = OrdenaPelaColuna(G().SqlResultadoBase, Fonte(), ordem);
    try {
        AbreFonte(nova);
        // SqlResultado changes only after AbreFonte succeeds, so later re-runs keep the last order
        // that worked.
        G().SqlResultado = nova;
        // The arrow shows ascending when the new source ends with the ascending clause (case
        // ignored), and descending otherwise.
        if (ordem) DBGrid1->ShowSortIndicator(coluna, nova.endsWith(ordem->ascendente, Qt::CaseInsensitive));
    } catch (const jet::JetError& e) {
        MostraErro(e);
    }
}

void Resultado::DBGrid1_BeforeColUpdate(int coluna, const QVariant& valor, bool& cancel) {
    // Only edits to the Numero column are checked before they are written; all other columns pass.
    if (DBGrid1->Column(coluna).field != "Numero") return;
    try {
        const qint32 id = DBGrid1->Recordset().Value("ID").toInt();
        // A problem text is shown and cancels the edit. A database error also cancels it, so an
        // unchecked number is never written.
        if (const std::optional<QString> problema = ProblemaDoNumero(MainData->Database(), valor, id)) {
            shell::ui().MsgBox(*problema, shell::vbOKOnly, shell::AppTitle);
            cancel = true;
        }
    } catch (const jet::JetError& e) {
        MostraErro(e);
        cancel = true;
    }
}

void Resultado::DBGrid1_AfterColUpdate(int coluna) {
    // Every edited column is announced with the row's ID. Only a Numero edit also reloads
    // G().MaiorNumero from the table.
    AnunciaReferencias({DBGrid1->Recordset().Value("ID").toInt()});
    if (DBGrid1->Column(coluna).field != "Numero") return;
    try {
        G().MaiorNumero = MaiorNumeroDaTabela(MainData->Database());
    } catch (const jet::JetError& e) {
        MostraErro(e);
    }
}
