/*
 * Opens the loans windows for the menu and the reference editor. Each entry point that needs
 * borrowers first checks that the contacts database is open, then gets the single window through
 * forms::Get and shows it, reporting any exception through MostraErro. PedidoNovoUsuario stores an
 * empty borrower before it opens the card. AbreFichaUsuario closes a visible card before opening
 * one over an owner.
 */
#include "loans/PedidoEmprestimos.h"

#include "common/Avisos.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "loans/AgBusca.h"
#include "loans/AgCategorias.h"
#include "loans/AgEmpr.h"
#include "loans/Agenda.h"
#include "loans/RegrasEmprestimo.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Registry.h"
#include "platform/shell/Ui.h"

bool AgendaDisponivel() {
    const EstadoGlobal& g = G();
    // Only checks whether BdAgenda is open; the message names the expected path.
    if (g.BdAgenda.IsOpen()) return true;
    shell::ui().MsgBox(
        "O arquivo de usuários \"agenda.age\" não foi encontrado ou não pôde ser aberto (" + g.CaminhoAgenda +
            "). Os empréstimos precisam dele ao lado do banco de dados ou na pasta de dados do usuário.",
        shell::vbExclamation, shell::AppTitle);
    return false;
}

void PedidoUsuarios() {
    if (!AgendaDisponivel()) return;
    try {
        forms::Get<AgBusca>().Show();
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void PedidoNovoUsuario() {
    if (!AgendaDisponivel()) return;
    try {
        Agenda& ficha = forms::Get<Agenda>();
        // The borrower is created in the card's contacts database. The main database supplies the
        // largest borrower key already used by loans.
        const qint32 cod = CriaUsuario(ficha.MainData->Database(), G().BdPrincipal);
        // The borrower list hears of the new record before the card opens.
        Aviso().UsuariosMudaram();
        ficha.AbreUsuario(cod);
        ficha.Show();
        // The tab is switched after Show, so the card opens on "Contato".
        ficha.SelecionaAba(Agenda::AbaContato);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void PedidoCategorias() {
    if (!AgendaDisponivel()) return;
    try {
        forms::Get<AgCategorias>().Show();
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void PedidoEmprestimos() {
    try {
        forms::Get<AgEmpr>().Show();
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void AbreFichaUsuario(const QVariant& cod, QWidget* dono) {
    if (!AgendaDisponivel()) return;
    try {
        // The card cannot turn modal while it is open modeless on another borrower: that one is closed
        // first, storing what it holds.
        if (Agenda* aberta = forms::Find<Agenda>(); aberta && dono && aberta->isVisible())
            if (!forms::UnloadForm(*aberta)) return;
        Agenda& ficha = forms::Get<Agenda>();
        ficha.AbreUsuario(cod);
        if (dono)
            ficha.ShowModal(dono);
        else
            ficha.Show();
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}
