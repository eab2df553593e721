// The reference editor's record lifecycle: the new numbered reference, "OK e Próximo", saving, deleting,
// the rules of closing (also when the program closes the window before a database change), and the
// check of a hand-typed number. The title these rules test is always read from the title box itself.

#include "records/FrmVerbet.h"

#include "common/Global.h"
#include "common/Mensagens.h"
#include "core/BancoDeDados.h"
#include "core/FrmMenu.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/SpinBox.h"
#include "platform/shell/Ui.h"
#include "records/AbaInformacoes.h"
#include "records/CaixaCitacao.h"
#include "records/Numeracao.h"
#include "records/RegrasFicha.h"
#include "records/TextoDaFicha.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {

const QString TituloJanela = QStringLiteral("Verbetario");

const QString PerguntaExcluir = QStringLiteral("Confirme: Deseja excluir esta referência?");

} // namespace

bool FrmVerbet::TemRegistroAtual() const {
    return MainData->HasCurrentRecord();
}

qint32 FrmVerbet::IdAtual() const {
    return MainData->Recordset().Value("ID").toInt();
}

// The plain title, from the title box as it is now; the hidden plain box follows it.
QString FrmVerbet::LeTitulo() {
    const QString titulo = TituloSimples(TitRTF->Text());
    if (Titulo->text() != titulo) Titulo->setText(titulo);
    return titulo;
}

void FrmVerbet::AcrescentaNova() {
    // The new reference goes into a record set of its type, which holds it once appended; what the shown
    // reference holds is written before another one is shown.
    const QString fonte = SqlFichasDoTipo(TipoAtual);
    if (MainData->RecordSource() != fonte || !MainData->Recordset().IsOpen()) {
        MainData->SetRecordSource(fonte);
        MainData->Refresh();
    }
    MainData->UpdateRecord();
    const FichaNova nova = AcrescentaFicha(MainData->Database(), MainData->Recordset(), TipoAtual);
    G().Modificado = true;
    fichaNova_ = nova.id;
    MainData->Reposition();
    SSTab1->setCurrentIndex(0);
    AtualizaMaiorNumero(nova.numero);
}

// The highest number and the main window's number spinner, after an append (the new number) or a deletion
// (the table's highest; an empty table leaves the spinner as it is).
void FrmVerbet::AtualizaMaiorNumero(qint32 maior) {
    G().MaiorNumero = maior;
    if (maior == 0) return;
    if (auto* menu = qobject_cast<FrmMenu*>(forms::FindForm("FrmMenu"))) menu->SpinIDKwz->SetMax(maior);
}

void FrmVerbet::PedeTitulo() {
    shell::ui().MsgBox(FaltaTituloMensagem, shell::vbOKOnly | shell::vbExclamation, "Quirelda");
    TitRTF->SetText(TituloDesconhecido);
    LeTitulo();
    TitRTF->setFocus();
}

// A changed number must be whole, 32-bit and free; otherwise the box gets the stored number back.
bool FrmVerbet::ConfereNumero() {
    if (!TemRegistroAtual() || !MainData->Bindings().Changed(TxtID)) return true;
    const NumeroDigitado n = AnalisaNumero(TxtID->text());
    QString mensagem = MensagemDoNumero(n.analise);
    if (mensagem.isEmpty() && NumeroEmUso(MainData->Database(), n.valor, IdAtual()))
        mensagem = NumeroEmUsoMensagem;
    if (mensagem.isEmpty()) {
        TxtID->setText(QString::number(n.valor));
        return true;
    }
    shell::ui().MsgBox(mensagem, shell::vbOKOnly, "Quirelda");
    MainData->Bindings().Load(MainData->Recordset(), TxtID);
    return false;
}

void FrmVerbet::TxtID_LostFocus() {
    try {
        ConfereNumero();
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
    }
}

// Writes the shown reference (the number checked again), then its rich columns' fonts. False: the number
// was refused and nothing was written; when the program closes the window the rest is written anyway.
bool FrmVerbet::SalvaFicha(bool normaliza, bool forcado) {
    if (!TemRegistroAtual()) return true;
    LeTitulo();
    if (!ConfereNumero() && !forcado) return false;
    if (MainData->UpdateRecord()) G().Modificado = true;
    if (normaliza && NormalizaFontesDaFicha(MainData->Recordset())) G().Modificado = true;
    return true;
}

// Removes the shown reference (what its boxes held goes with it) and shows the first of the record source.
void FrmVerbet::ExcluiFicha() {
    const qint32 id = IdAtual();
    if (ExcluiFichaAtual(MainData->Recordset())) G().Modificado = true;
    if (fichaNova_ == id) fichaNova_ = 0;
    MainData->Bindings().Forget();
    MainData->Refresh();
    AtualizaMaiorNumero(MaiorNumeroDaTabela(MainData->Database()));
}

void FrmVerbet::CmdProx_Click() {
    try {
        const bool atual = TemRegistroAtual();
        // Without a current record there is no reference to save nor one to move on from: the engine's
        // own error says so, and nothing is appended.
        if (!atual) IdAtual();
        const DestinoDaFicha destino = Destino(LeTitulo(), Autores->text(), atual);
        if (destino == DestinoDaFicha::FaltaTitulo) {
            PedeTitulo();
            return;
        }
        if (destino == DestinoDaFicha::Salvar) {
            AtualizaJanelaDeResultado();
            if (!SalvaFicha(true, false)) return;
        } else {
            ExcluiFicha();
        }
        AcrescentaNova();
        RestauraAbas();
        informacoes_->MostraEmprestimo();
        if (destino == DestinoDaFicha::Salvar) {
            MarcaListasVelhas();
            citacao_->textnorm()->viewport()->update();
        }
        TitRTF->setFocus();
    } catch (const std::exception& e) {
        shell::ui().MsgBox(DescricaoDoErro(e), shell::vbOKOnly);
    }
}

void FrmVerbet::CmdFechar_Click() {
    forms::UnloadForm(*this);
}

void FrmVerbet::CmdDel_Click() {
    if (shell::ui().MsgBox(PerguntaExcluir, shell::vbQuestion | shell::vbYesNo) != shell::vbYes) return;
    try {
        ExcluiFicha();
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
        return;
    }
    // The reference is gone: the window closes without judging the one that became current.
    ReferenciaExcluida = true;
    forms::UnloadForm(*this);
}

void FrmVerbet::Unload(bool& cancel) {
    EstadoGlobal& g = G();
    const bool forcado = g.DescarregandoForms;
    try {
        if (ReferenciaExcluida) {
            ReferenciaExcluida = false;
            AtualizaJanelaDeResultado();
            return;
        }
        shell::Ui& ui = shell::ui();
        switch (Destino(LeTitulo(), Autores->text(), TemRegistroAtual())) {
        case DestinoDaFicha::Salvar:
            if (!SalvaFicha(true, forcado)) {
                cancel = true;
                return;
            }
            g.Modificado = true;
            AtualizaJanelaDeResultado();
            return;
        case DestinoDaFicha::FaltaTitulo:
            if (!forcado) {
                cancel = true;
                PedeTitulo();
                return;
            }
            // The window must close now: the user chooses between the title "0" and losing the reference.
            if (ui.MsgBox(
                    "A referência tem autores mas não tem título.\r\nDeseja salvá-la com o título \"0\"? "
                    "(Não: a referência será excluída.)",
                    shell::vbQuestion | shell::vbYesNo) == shell::vbYes) {
                TitRTF->SetText(TituloDesconhecido);
                SalvaFicha(true, true);
                g.Modificado = true;
            } else {
                ExcluiFicha();
            }
            AtualizaJanelaDeResultado();
            return;
        case DestinoDaFicha::Descartar:
            if (ui.MsgBox("Referências sem Título e Autores são excluidas.\r\n" + PerguntaExcluir,
                          shell::vbQuestion | shell::vbYesNo) == shell::vbYes) {
                ExcluiFicha();
                AtualizaJanelaDeResultado();
            }
            return;
        }
    } catch (const std::exception& e) {
        // Nothing typed is lost: the window stays with what it shows.
        shell::ui().MsgBox(DescricaoDoErro(e), shell::vbOKOnly);
        cancel = true;
    }
}

bool FrmVerbet::LiberaFichaMostrada() {
    if (!isVisible() || !TemRegistroAtual()) return true;
    try {
        switch (Destino(LeTitulo(), Autores->text(), true)) {
        case DestinoDaFicha::Salvar:
            return SalvaFicha(true, false);
        case DestinoDaFicha::FaltaTitulo:
            PedeTitulo();
            return false;
        case DestinoDaFicha::Descartar:
            // The window's own new reference, still empty, is not left behind; any other reference stays.
            if (fichaNova_ != 0 && fichaNova_ == IdAtual())
                ExcluiFicha();
            else
                MainData->UpdateRecord();
            return true;
        }
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
    }
    return false;
}
