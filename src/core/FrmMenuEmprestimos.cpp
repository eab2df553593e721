// The main window's menu "&Empréstimos": the way into the loans register.

#include "core/FrmMenu.h"

#include "loans/PedidoEmprestimos.h"

#include <QAction>

void FrmMenu::LigaEventosEmprestimos() {
    for (int i = 0; i < int(MnuAg.size()); ++i) {
        connect(MnuAg[i], &QAction::triggered, this, [this, i] { MnuAg_Click(i); });
    }
}

// 0 "Usuarios", 1 "Novo Usuário", 2 "Categorias e Observações", 3 "Pendências"; every window modeless.
void FrmMenu::MnuAg_Click(int Index) {
    switch (Index) {
    case 0:
        PedidoUsuarios();
        break;
    case 1:
        PedidoNovoUsuario();
        break;
    case 2:
        PedidoCategorias();
        break;
    case 3:
        PedidoEmprestimos();
        break;
    default:
        break;
    }
}
