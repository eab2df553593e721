#pragma once
// Where a main database's contacts file is: "agenda.age" beside it when there is one, else the user's own
// "agenda.age" in the user's data folder. That one is made on first use from the program folder's empty
// template, which is all a build writes: a build never writes over a file the user writes to.

#include <QString>

// The empty contacts database in the program folder, only ever copied.
inline const QString ModeloAgenda = QStringLiteral("agenda.modelo");

// $XDG_DATA_HOME/TOVERLIM/agenda.age (by default under ~/.local/share).
QString AgendaDoUsuario();

// The contacts file the database at the path uses.
QString AgendaDoBanco(const QString& caminhoBd);

// Makes the user's contacts file when it is missing: the "agenda.age" that an earlier build kept in the
// program folder is moved there when it is one of the program's (ConfereAgenda), else the template is
// copied. Throws shell::ShellError when neither can be done.
void PreparaAgendaDoUsuario(const QString& pastaPrograma);
