#pragma once
// The reference's stored citation (Verbetario.NormPers): the reference formatted by the default style
// "Padrão", as the reference editor keeps it with the reference.

#include <QString>

namespace jet {
class Database;
}

// The RTF of the citation, read from the reference's row as stored (the caller writes what is on screen
// first). A reference that has no row gives a document without citation. No font pass: saving makes it.
// Failures are thrown (ErroCitacao, jet::JetError): the caller reports them and keeps its citation.
QString CitacaoPadrao(jet::Database& bd, qint32 idReferencia);
