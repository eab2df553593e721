#pragma once
// How the main window and the reference editor reach the loans windows. Every window is modeless and
// single; asking for one that is open brings it forward.

#include <QVariant>

class QWidget;

// False, after saying so, when the contacts database "agenda.age" could not be opened: the borrower
// windows cannot work without it, and the program never creates it.
bool AgendaDisponivel();

// The borrower list (menu item "Usuarios").
void PedidoUsuarios();
// A new borrower with every field empty, stored at once, and the card on it, modeless, on its "Contato" tab
// (menu item "Novo Usuário").
void PedidoNovoUsuario();
// The category and phone-note lists (menu item "Categorias e Observações").
void PedidoCategorias();
// The loans overview (menu item "Pendências", the reference editor's "Emprestado").
void PedidoEmprestimos();

// The card on one borrower with that borrower's loans (the family AbreFichaUsuario): modal over the owner,
// or modeless without one. A key that names no borrower (deleted) gives an empty card.
void AbreFichaUsuario(const QVariant& cod, QWidget* dono);
