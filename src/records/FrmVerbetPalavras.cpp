// The reference editor's helpers for typing: the keyword tab, the look-up lists with their type-ahead,
// the field hints with the memory of the field last left, the authors' full stop, and the rich-text
// boxes' toolbars.

#include "records/FrmVerbet.h"

#include "citations/BarraFormato.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBList.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Keys.h"
#include "platform/forms/RichTextBox.h"
#include "records/CamposDoTipo.h"
#include "records/PalavrasChave.h"
#include "records/TextoDaFicha.h"

#include <QLineEdit>

namespace {

const QString TituloJanela = QStringLiteral("Verbetario");

// Refills a look-up list marked stale; a failed refill leaves the mark, so that the next use tries again.
void Atualiza(bool& alterado, forms::ComboBox& box, const QString& sql, const QString& coluna) {
    if (!alterado) return;
    try {
        PreencheCombo(box, sql, coluna);
        alterado = false;
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
    }
}

} // namespace

// The keyword list shows the shown reference's keywords (none without a shown reference).
void FrmVerbet::ApontaPalavrasChave() {
    DtaPalChav->SetRecordSource(SqlPalavrasDaFicha(TemRegistroAtual() ? IdAtual() : 0));
    DtaPalChav->Refresh();
}

// The three lists of values in use are refilled when next needed, the first time the user enters them.
void FrmVerbet::MarcaListasVelhas() {
    IdiomaAlterado = PaisAlterado = RevEdAlterado = true;
}

void FrmVerbet::AtualizaCmbPalavraChave() {
    Atualiza(PalavraChaveAlterada, *CmbPalavraChave, SqlListaPalavrasChave, "Palavras-Chave");
}
void FrmVerbet::AtualizaCmbIdioma() {
    Atualiza(IdiomaAlterado, *CmbIdioma, SqlListaIdiomas, "Idioma");
}
void FrmVerbet::AtualizaCmbPais() {
    Atualiza(PaisAlterado, *Cmbpais, SqlListaLocais, "Local da Publicacao");
}
void FrmVerbet::AtualizaCmbRevEd() {
    Atualiza(RevEdAlterado, *CmbRevEd, SqlListaEditoras, "Editora/Revista/Jornal/Tese");
}

void FrmVerbet::CmbIdioma_GotFocus() {
    AtualizaCmbIdioma();
}
void FrmVerbet::CmbPais_GotFocus() {
    AtualizaCmbPais();
}
void FrmVerbet::CmbRevEd_GotFocus() {
    AtualizaCmbRevEd();
}

void FrmVerbet::CmbIdioma_KeyPress(int& keyAscii) {
    IncrementalSearchCombo2(*CmbIdioma, keyAscii);
    IdiomaAlterado = true;
}

void FrmVerbet::CmbPais_KeyPress(int& keyAscii) {
    IncrementalSearchCombo2(*Cmbpais, keyAscii);
    PaisAlterado = true;
}

void FrmVerbet::CmbRevEd_KeyPress(int& keyAscii) {
    IncrementalSearchCombo2(*CmbRevEd, keyAscii);
    RevEdAlterado = true;
}

void FrmVerbet::CmbPalavraChave_Change() {
    AutoCompleteCombo(*CmbPalavraChave);
    PalavraChaveAlterada = true;
}

void FrmVerbet::CmbPalavraChave_KeyDown(int& keyCode, int) {
    NaoCompletarAoApagar(keyCode);
}

void FrmVerbet::CmdInsPalChav_Click() {
    VinculaDigitada(true);
}

void FrmVerbet::CmbPalavraChave_DblClick() {
    VinculaDigitada(false);
}

void FrmVerbet::VinculaDigitada(bool peloBotao) {
    const QString palavra = CmbPalavraChave->Text();
    if (palavra.isEmpty() || !TemRegistroAtual()) return;
    try {
        if (VinculaPalavraChave(MainData->Database(), IdAtual(), palavra)) G().Modificado = true;
        CmbPalavraChave->SetText({});
        AtualizaCmbPalavraChave();
        DtaPalChav->Refresh();
    } catch (const std::exception& e) {
        if (peloBotao)
            MostraErro(e, shell::vbExclamation, TituloJanela);
        else
            shell::ui().MsgBox("Erro de Execução\r\n" + DescricaoDoErro(e),
                               shell::vbOKOnly | shell::vbExclamation, shell::AppTitle);
    }
}

void FrmVerbet::CmdDelPalChav_Click() {
    try {
        const QByteArray item = DBList1->SelectedItem();
        if (item.isEmpty()) {
            shell::ui().MsgBox("Selecione na lista a palavra-chave a excluir.",
                               shell::vbOKOnly | shell::vbExclamation, TituloJanela);
            return;
        }
        DesvinculaPalavraChave(DtaPalChav->Recordset(), item);
        G().Modificado = true;
        DtaPalChav->Requery();
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
    }
}

void FrmVerbet::DBList1_KeyDown(int& keyCode, int) {
    if (keyCode == forms::key::Delete) CmdDelPalChav_Click();
}

// Field memory: the hint button shows the hint of the field just left.
void FrmVerbet::Autores_LostFocus() {
    const QString comPonto = AcrescentaPonto(Autores->text());
    if (comPonto != Autores->text()) Autores->setText(comPonto);
    UltimoCampo = "Autores";
}

void FrmVerbet::Ano_LostFocus() {
    UltimoCampo = "Ano";
}
void FrmVerbet::CmbRevEd_LostFocus() {
    UltimoCampo = "Editora/Revista/Jornal/Tese";
}
void FrmVerbet::CmbPais_LostFocus() {
    UltimoCampo = "Local da Publicacao";
}
void FrmVerbet::txtkwz_LostFocus(int index) {
    UltimoCampo = MainData->Bindings().DataField(txtkwz[size_t(index)]);
}

void FrmVerbet::Dica_Click() {
    if (UltimoCampo.isEmpty()) return;
    try {
        const std::optional<DicaDoCampo> dica = LeDicaDoCampo(MainData->Database(), TipoAtual, UltimoCampo);
        if (!dica) {
            shell::ui().MsgBox("Este campo não tem dica neste tipo de referência.",
                               shell::vbOKOnly | shell::vbExclamation, TituloJanela);
            return;
        }
        shell::ui().MsgBox(TextoDaDica(*dica), shell::vbOKOnly);
        UltimoCampo.clear();
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
    }
}

// Each rich-text box shows its toolbars while it has the focus (their buttons do not take it).
void FrmVerbet::TitRTF_GotFocus() {
    Toolbar3->show();
    Toolbar4->show();
}

void FrmVerbet::TitRTF_LostFocus() {
    Toolbar3->hide();
    Toolbar4->hide();
    UltimoCampo = "TituloRTF";
    LeTitulo();
}

void FrmVerbet::RTF_Resumo_GotFocus() {
    tb_res->show();
    Toolbar1->show();
}

void FrmVerbet::RTF_Resumo_LostFocus() {
    tb_res->hide();
    Toolbar1->hide();
}

void FrmVerbet::textnorm_GotFocus() {
    Toolbar5->show();
}
void FrmVerbet::textnorm_LostFocus() {
    Toolbar5->hide();
}
