// The borrower card's loan grid: the reference picker, the flag list, the date checks and the rule that
// stores a loan row.

#include "loans/Agenda.h"

#include "common/Avisos.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "loans/RegrasEmprestimo.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBList.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Twips.h"
#include "platform/shell/Ui.h"

#include <QLineEdit>

using forms::FromTwips;

void Agenda::PoeSobALinha(QWidget* lista, int coluna, int largura) {
    // With no current row (-1), the list goes under row 0. A negative row top is clamped to 0.
    const int linha = std::max(DBGrid1->Row(), 0);
    const int topo = std::max(DBGrid1->RowTop(linha), 0);
    // The lists share the grid's parent, so the viewport origin is mapped into that parent.
    // ColumnLeft, RowTop and RowHeight are in twips.
    const QPoint origem = DBGrid1->viewport()->mapTo(DBGrid1->parentWidget(), QPoint(0, 0));
    lista->setGeometry(origem.x() + FromTwips(DBGrid1->ColumnLeft(coluna)),
                       origem.y() + FromTwips(topo + DBGrid1->RowHeight()), largura, lista->height());
    // The list is raised above the grid and given focus, so the next keys and clicks go to it.
    lista->show();
    lista->raise();
    lista->setFocus();
}

void Agenda::DBGrid1_ButtonClick(int coluna) {
    const QString campo = DBGrid1->Column(coluna).field;
    if (campo == "Titulo") {
        try {
            shell::BusyCursor ocupado;
            // The reference list is refreshed on every opening, so references added elsewhere
            // appear. If the refresh fails, the picker does not open.
            DtaKwz->Refresh();
        } catch (const std::exception& e) {
            MostraErro(e);
            return;
        }
        // Clearing the selection means the next Click is a real choice, which cmbTitulo_Change
        // checks with ListIndex.
        cmbTitulo->SetListIndex(-1);
        // The picker stretches from the column's left edge to the grid's right edge.
        PoeSobALinha(cmbTitulo, coluna, DBGrid1->width() - FromTwips(DBGrid1->ColumnLeft(coluna)));
    } else if (campo == "Devolvido") {
        PoeSobALinha(CmbSN, coluna, CmbSN->width());
    }
}

bool Agenda::EscreveCelula(const QString& campo, const QVariant& valor) {
    const int coluna = DBGrid1->ColumnOfField(campo);
    // A field with no column (-1) returns false without writing.
    return coluna >= 0 && DBGrid1->SetCellValue(coluna, valor);
}

// A reference was chosen: the loan row takes its ID, and shows its number, authors, title and year.
void Agenda::cmbTitulo_Change() {
    // Only a real choice in the list counts, and only its integer ID reaches the database.
    bool inteiro = false;
    const QVariant escolha = cmbTitulo->BoundText();
    // Without a selected item, or with a non-integer ID, inteiro stays false and nothing happens.
    const qint32 id = cmbTitulo->ListIndex() >= 0 && !escolha.isNull() ? escolha.toInt(&inteiro) : 0;
    if (!inteiro) return;
    cmbTitulo->hide();
    try {
        const std::optional<ReferenciaEscolhida> ref = LeReferencia(DtaKwz->Database(), id);
        if (!ref) return;
        // With no current row, the row at index RowCount is made current. Whether that row is new
        // is tested next.
        if (DBGrid1->Row() < 0) DBGrid1->SetRow(DBGrid1->RowCount());
        const bool linhaNova = DBGrid1->IsNewRow(DBGrid1->Row());
        const QDate hoje = QDate::currentDate();
        // The defaults are applied only when no edit is under way. An empty withdrawal date
        // becomes today, an empty return date becomes a week later, other values stay, and the
        // flag is set to Nao.
        if (!DBGrid1->EditInProgress()) {
            const auto valor = [&](const QString& campo) {
                // A new row's values come from NewRowValue; a stored row's values come from the
                // recordset.
                return linhaNova ? DBGrid1->NewRowValue(campo) : DBGrid1->Recordset().Value(campo);
            };
            for (const auto& [campo, qual] :
                 {std::pair{"Data1", CampoData::Retirada}, {"Data2", CampoData::Devolucao}})
                EscreveCelula(campo,
                              ValidaDataEmprestimo(MembroData::Seletor, qual, valor(campo), hoje).valor);
            EscreveCelula("Devolvido", Nao);
        }
        // If the IDref write is refused, the display columns are left unchanged.
        if (!EscreveCelula("IDref", id)) return;
        // The number, authors, title and year columns are filled only on the new row.
        if (DBGrid1->IsNewRow(DBGrid1->Row())) {
            DBGrid1->SetNewRowValue("Numero", ref->numero);
            DBGrid1->SetNewRowValue("Autores", ref->autores);
            DBGrid1->SetNewRowValue("Titulo", ref->titulo);
            DBGrid1->SetNewRowValue("Ano", ref->ano);
        }
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void Agenda::CmbSN_Click() {
    // A ListIndex of -1 means nothing was chosen, and the grid is left unchanged.
    const QString escolhido = CmbSN->Text();
    if (CmbSN->ListIndex() < 0) return;
    CmbSN->hide();
    EscreveCelula("Devolvido", escolhido);
    // Resetting the selection lets the same choice fire Click again the next time the list opens.
    CmbSN->SetListIndex(-1);
}

void Agenda::DBGrid1_BeforeColUpdate(int coluna, QVariant& valor, bool& cancel) {
    (void)cancel; // the dates are corrected, never refused
    const QString campo = DBGrid1->Column(coluna).field;
    const std::optional<CampoData> data = CampoDeData(campo);
    if (!data) return;
    // Typing a withdrawal date into a new row also sets its flag to Nao.
    if (*data == CampoData::Retirada && DBGrid1->IsNewRow(DBGrid1->Row()))
        DBGrid1->SetNewRowValue("Devolvido", Nao);
    // Under Ficha, a single space becomes the default date. Otherwise an unreadable date shows a
    // message and the default replaces it.
    const DataVerificada v = ValidaDataEmprestimo(MembroData::Ficha, *data, valor, QDate::currentDate());
    if (!v.mensagem.isEmpty()) shell::ui().MsgBox(v.mensagem, shell::vbOKOnly, shell::AppTitle);
    valor = v.valor;
}

void Agenda::DBGrid1_BeforeUpdate(bool& cancel) {
    try {
        // A row is refused when it has no IDref or the card shows no borrower. Otherwise the rule
        // stamps IDag and Nome into the row.
        if (const std::optional<QString> recusa =
                AplicaRegraDeGravacao(DBGrid1->Recordset(), cod_, Nome->text(), QDate::currentDate())) {
            shell::ui().MsgBox(*recusa, shell::vbOKOnly, shell::AppTitle);
            cancel = true;
        }
    } catch (const std::exception&) {
        // Any exception from the rule is reported as invalid data and stops the store.
        shell::ui().MsgBox(MensagemDadoInvalido, shell::vbOKOnly, shell::AppTitle);
        cancel = true;
    }
}

void Agenda::AvisaEmprestimos() {
    Aviso().EmprestimosMudaram();
}
