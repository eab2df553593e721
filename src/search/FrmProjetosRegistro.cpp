// The project window's record: the new project, the number box's check, and what becomes of a pending
// change when the user closes the window, the program closes it, or the project is deleted.

#include "search/FrmProjetos.h"

#include "common/Avisos.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Registry.h"
#include "platform/shell/Ui.h"
#include "search/PedidoResultado.h"
#include "search/Projetos.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <limits>

namespace {

const QString confirmaExclusao =
    QStringLiteral("Confirme: Deseja excluir este projeto e todas as suas associações com referências?");
const QString semTitulo = QStringLiteral(
    "O projeto não tem título, e sem título as alterações não são gravadas. Deseja descartá-las?");

} // namespace

std::optional<qint16> FrmProjetos::NumeroGuardado() const {
    if (!MainData->HasCurrentRecord()) return std::nullopt;
    const QVariant n = MainData->Recordset().Value("ID_projeto");
    if (n.isNull()) return std::nullopt;
    return qint16(n.toInt());
}

// A new project numbered ProjMax + 1, stored at once with its other fields empty, becomes the current one.
// The request is consumed also when the append fails.
void FrmProjetos::AcrescentaProjeto() {
    EstadoGlobal& g = G();
    g.NovoRegistro = false;
    SSTab1->setCurrentIndex(0);
    GravaPendente();
    if (g.ProjMax == std::numeric_limits<qint16>::max())
        throw jet::JetError(jet::err::NumericOverflow, "Estouro de campo numérico no campo 'ID_projeto'.");
    const qint16 numero = qint16(g.ProjMax + 1);
    CriaProjeto(MainData->Database(), numero);
    g.ProjMax = numero;
    VaiParaProjeto(numero);
}

// The number the user typed: a text that is no 16-bit whole number, or the number of another project, is
// refused and the box shows the stored number again. A number above ProjMax raises it, also when the edit
// is cancelled later.
bool FrmProjetos::ConfereNumero() {
    if (!MainData->HasCurrentRecord() || !MainData->Bindings().Changed(TxtID)) return true;
    const std::optional<qint16> numero = NumeroDoProjeto(TxtID->text());
    QString recusa;
    try {
        if (!numero)
            recusa = NumeroInvalido;
        else if (ProjetoEmUso(MainData->Database(), *numero, NumeroGuardado()))
            recusa = ProjetoEmUsoMensagem;
    } catch (const std::exception& e) {
        MostraErro(e, 0);
        return false;
    }
    if (!recusa.isEmpty()) {
        shell::ui().MsgBox(recusa, shell::vbOKOnly);
        MainData->Bindings().Load(MainData->Recordset(), TxtID);
        return false;
    }
    TxtID->setText(QString::number(*numero));
    if (*numero > G().ProjMax) G().ProjMax = *numero;
    return true;
}

void FrmProjetos::TxtID_LostFocus() {
    ConfereNumero();
}

bool FrmProjetos::SoOTituloMudou() const {
    const forms::Binder& b = MainData->Bindings();
    for (const QWidget* w :
         std::initializer_list<const QWidget*>{TxtID, Autores, TxtAno, TxtPub, TxtObs, Texto30})
        if (b.Changed(w)) return false;
    return b.Changed(Titulo);
}

void FrmProjetos::GravaPendente() {
    forms::Binder& b = MainData->Bindings();
    if (!MainData->HasCurrentRecord() || !b.Changed()) return;
    jet::Recordset& rs = MainData->Recordset();
    if (Titulo->toPlainText().isEmpty()) b.Load(rs, Titulo);
    ConfereNumero();
    if (MainData->UpdateRecord()) Aviso().ProjetosMudaram();
}

bool FrmProjetos::LiberaProjeto(bool forcado) {
    forms::Binder& b = MainData->Bindings();
    try {
        if (!MainData->HasCurrentRecord() || !b.Changed()) return true;
        if (Titulo->toPlainText().isEmpty() && !forcado) {
            // An emptied title alone keeps the stored one; other fields typed are not thrown away unasked.
            if (!SoOTituloMudou() &&
                shell::ui().MsgBox(semTitulo, shell::vbYesNo | shell::vbQuestion) != shell::vbYes) {
                Titulo->setFocus();
                return false;
            }
            MainData->UpdateControls();
            return true;
        }
        if (!ConfereNumero()) return false;
        // A forced close keeps the stored title when the box was emptied and writes the rest.
        if (Titulo->toPlainText().isEmpty()) b.Load(MainData->Recordset(), Titulo);
        if (MainData->UpdateRecord()) Aviso().ProjetosMudaram();
        return true;
    } catch (const std::exception& e) {
        // The record stays as typed and the window open; a forced close stops there too, so that the
        // database is not changed under the edit.
        MostraErro(e, 0);
        return false;
    }
}

void FrmProjetos::CmdFechar_Click() {
    forms::UnloadForm(*this);
}

// "OK", the close box and the program's own closing all come here.
void FrmProjetos::QueryUnload(bool& cancel) {
    cancel = !LiberaProjeto(G().DescarregandoForms);
}

// The project and its links are deleted once the user confirms; a change typed meanwhile is dropped with
// it. When no project is left the window closes.
void FrmProjetos::CmdDel_Click() {
    EstadoGlobal& g = G();
    try {
        if (shell::ui().MsgBox(confirmaExclusao, shell::vbYesNo | shell::vbQuestion) != shell::vbYes) {
            g.ProjMax = MaiorProjeto(MainData->Database());
            return;
        }
        const std::optional<qint16> numero = NumeroGuardado();
        if (!numero) return;
        MainData->UpdateControls();
        jet::Database& bd = MainData->Database();
        ExcluiProjeto(bd, *numero);
        g.ProjMax = MaiorProjeto(bd);
        if (!HaProjetos(bd)) {
            g.ProjMax = 0;
            forms::UnloadForm(*this);
            return;
        }
        MainData->Requery();
        // An open result list is read again, as after any change to the collection.
        Aviso().ReferenciasMudaram();
        forms::UnloadForm(*this);
    } catch (const std::exception& e) {
        MostraErro(e, 0);
    }
}
