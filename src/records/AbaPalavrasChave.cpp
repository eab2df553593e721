/*
 * Builds the keywords tab: a sorted, always-open combo listing every keyword, and a list of the
 * keywords linked to the shown reference, fed by the tab's own data control. Carrega gives that
 * control the database path, Restaura points its query at the shown reference, and Entra refills
 * the combo on every entry. Linking by button or double click goes through VinculaDigitada.
 * Unlinking by button or the Delete key removes the selected row from the linked list's recordset
 * and requeries. Each change sets G().Modificado.
 */
#include "records/AbaPalavrasChave.h"

#include "common/Global.h"
#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBList.h"
#include "platform/forms/Keys.h"
#include "records/PalavrasChave.h"

#include <QListView>
#include <QPushButton>

namespace {

const QString TituloJanela = QStringLiteral("Verbetario");

} // namespace

AbaPalavrasChave::AbaPalavrasChave(forms::DataControl& ficha) : AbaFicha(ficha) {
    // A SimpleCombo keeps its list always open, here 3700 twips tall.
    CmbPalavraChave_ = Em(new forms::ComboBox(forms::ComboBox::SimpleCombo, this), {200, 200, 3900, 3700});
    CmbPalavraChave_->SetSorted(true);
    CmdInsPalChav_ = Em(new QPushButton("Incluir Palavra-Chave", this), {4250, 900, 2300, 400});
    CmdDelPalChav_ = Em(new QPushButton("Excluir  Palavra-Chave", this), {4250, 1500, 2300, 400});
    NovoRotulo("Palavras-Chave vinculadas", this, {6700, 200, 2500, 315});
    DBList1_ = Em(new forms::DBList(this), {6700, 550, 2500, 3350});
    // A data control separate from the editor's, owned by the tab as its Qt parent.
    DtaPalChav_ = new forms::DataControl(this);
    // The linked list shows the "Palavras-Chave" column of DtaPalChav_'s rows.
    DBList1_->SetRowSource(DtaPalChav_, "Palavras-Chave");

    connect(CmdInsPalChav_, &QPushButton::clicked, this, [this] { CmdInsPalChav_Click(); });
    connect(CmdDelPalChav_, &QPushButton::clicked, this, [this] { CmdDelPalChav_Click(); });
    connect(DBList1_, &forms::DBList::KeyDown, this, [this](int& k, int s) { DBList1_KeyDown(k, s); });
    connect(CmbPalavraChave_, &forms::ComboBox::Change, this, [this] { CmbPalavraChave_Change(); });
    connect(CmbPalavraChave_, &forms::ComboBox::KeyDown, this,
            [this](int& k, int s) { CmbPalavraChave_KeyDown(k, s); });
    // A double click on an item of the keyword list links it.
    for (QListView* lista : CmbPalavraChave_->findChildren<QListView*>(QString(), Qt::FindDirectChildrenOnly))
        connect(lista, &QListView::doubleClicked, this, [this] { CmbPalavraChave_DblClick(); });
}

void AbaPalavrasChave::Carrega() {
    // Only the path is set here; the record source comes in Restaura.
    DtaPalChav_->SetDatabaseName(G().CaminhoBd);
}

// Every entry into the tab refills the keyword list.
void AbaPalavrasChave::Entra() {
    // The flag is set first so that AtualizaLista always refills.
    PalavraChaveAlterada = true;
    AtualizaCmbPalavraChave();
}

// The keyword list shows the shown reference's keywords (none without a shown reference).
void AbaPalavrasChave::Restaura() {
    // Without a current record the query is built with ID 0.
    DtaPalChav_->SetRecordSource(SqlPalavrasDaFicha(TemFichaAtual() ? IdAtual() : 0));
    // Refresh makes the new record source take effect.
    DtaPalChav_->Refresh();
}

void AbaPalavrasChave::AtualizaCmbPalavraChave() {
    AtualizaLista(PalavraChaveAlterada, *CmbPalavraChave_, SqlListaPalavrasChave, "Palavras-Chave");
}

void AbaPalavrasChave::CmbPalavraChave_Change() {
    AutoCompleteCombo(*CmbPalavraChave_);
    // Every edit marks the list stale, so the next refill reads it again.
    PalavraChaveAlterada = true;
}

void AbaPalavrasChave::CmbPalavraChave_KeyDown(int& keyCode, int) {
    NaoCompletarAoApagar(keyCode);
}

void AbaPalavrasChave::CmdInsPalChav_Click() {
    VinculaDigitada(true);
}

void AbaPalavrasChave::CmbPalavraChave_DblClick() {
    VinculaDigitada(false);
}

void AbaPalavrasChave::VinculaDigitada(bool peloBotao) {
    const QString palavra = CmbPalavraChave_->Text();
    // Empty text or no current record returns silently, with no message.
    if (palavra.isEmpty() || !TemFichaAtual()) return;
    try {
        // Modificado is set only when VinculaPalavraChave returns true. Clearing the text and
        // refreshing both lists happen after any call that does not throw.
        if (VinculaPalavraChave(Ficha().Database(), IdAtual(), palavra)) G().Modificado = true;
        CmbPalavraChave_->SetText({});
        AtualizaCmbPalavraChave();
        DtaPalChav_->Refresh();
    } catch (const std::exception& e) {
        // The button reports through MostraErro, while a double click shows its own message box
        // with "Erro de Execução" and the error's description.
        if (peloBotao)
            MostraErro(e, shell::vbExclamation, TituloJanela);
        else
            shell::ui().MsgBox("Erro de Execução\r\n" + DescricaoDoErro(e),
                               shell::vbOKOnly | shell::vbExclamation, "Quirelda");
    }
}

void AbaPalavrasChave::CmdDelPalChav_Click() {
    try {
        const QByteArray item = DBList1_->SelectedItem();
        // With no selection the user is told to pick one and nothing changes.
        if (item.isEmpty()) {
            shell::ui().MsgBox("Selecione na lista a palavra-chave a excluir.",
                               shell::vbOKOnly | shell::vbExclamation, TituloJanela);
            return;
        }
        DesvinculaPalavraChave(DtaPalChav_->Recordset(), item);
        G().Modificado = true;
        // Requery reloads the linked list after the row is removed from its own recordset.
        DtaPalChav_->Requery();
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
    }
}

void AbaPalavrasChave::DBList1_KeyDown(int& keyCode, int) {
    // The Delete key acts exactly like the button, including the message when nothing is selected.
    if (keyCode == forms::key::Delete) CmdDelPalChav_Click();
}
