#pragma once
// How the searches hand their result to the result window `Resultado`.

#include <QString>

// The search's query without ORDER BY and its order clause: the result window (created hidden when it is
// not loaded) lists their rows, SqlResultadoBase and SqlResultado take them, and the window is shown when
// there is a row. With no row: two beeps, no window shown, false; an open window then shows the empty
// result. A query that fails throws jet::JetError and leaves the window and both queries as they were.
bool PedidoResultado(const QString& base, const QString& ordem);

// How a search that finds nothing, or is refused before its query, answers: two beeps, and the note below
// shown beside the control the user just used, since most desktops play no sound.
void DoisBipes();
inline const QString NadaEncontrado = QStringLiteral("Nada foi encontrado.");

// Unloads the result window when it is loaded: its rows belong to the database that was open.
void FechaResultado();
