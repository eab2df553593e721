#pragma once
// How any window opens the reference editor: on a new reference of a type, or on an existing reference.
// The editor lays itself out for the type it is given here (its own current type) and, for a new
// reference, appends the record when it is next activated.

#include <QString>
#include <QVariant>

#include <optional>

// A new reference of the type: the editor's record source by type, "OK e Próximo" shown.
void PedidoFichaNova(int tipo);

// An existing reference: the editor's record source by ID, refreshed. `mostraProximo` sets the visibility
// of "OK e Próximo" after the editor is shown; nullopt leaves it as it is.
void PedidoFichaExistente(qint32 id, int tipo, std::optional<bool> mostraProximo);

// What an opener says of a reference without a type (an import can leave one): the editor lays itself out
// by the type, so it cannot show it.
QString ReferenciaSemTipo(const QVariant& numero);
