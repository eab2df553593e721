#pragma once
// The record rules of the reference editor that need no window: what to do with the shown reference when
// it is left, appending a new numbered reference, removing one, the font rewrite of its rich columns, and
// its loan state.

#include <QByteArray>
#include <QString>

namespace jet {
class Database;
class Recordset;
} // namespace jet

// The record sources the editor browses: the references of a type, or one reference.
QString SqlFichasDoTipo(int tipo);
QString SqlFichaPorId(qint32 id);

// What leaving the shown reference does with it, from its plain title and its authors as the boxes show
// them (a box is empty only when its text is exactly ""). Without a current record there is nothing to
// test: it counts as saved.
enum class DestinoDaFicha {
    Salvar,      // title or authors given
    FaltaTitulo, // authors without a title: the user is asked for one ("0" when unknown)
    Descartar,   // neither: the reference is not kept
};
DestinoDaFicha Destino(const QString& titulo, const QString& autores, bool registroAtual);

inline const QString FaltaTituloMensagem =
    QStringLiteral("O Campo Título deve ser preenchido, se não souber deixe 0!");
inline const QString TituloDesconhecido = QStringLiteral("0");

struct FichaNova {
    qint32 id = 0;
    qint32 numero = 0;
};

// Appends a reference of the type, numbered after the highest number of the whole table, to the record
// set and makes it the current record. A failure leaves the record set as it was and is thrown.
FichaNova AcrescentaFicha(jet::Database& bd, jet::Recordset& rs, int tipo);

// Removes the current reference: a pending addition is only cancelled (nothing was stored); a pending edit
// is cancelled and the stored row deleted with it (its keywords and project links go with it). Returns
// whether a stored row was deleted.
bool ExcluiFichaAtual(jet::Recordset& rs);

// Passes the current record's TituloRTF, and NormPers and Resumo when not Null, through NormalizaFonte;
// writes only when one of them changes. Returns whether it wrote.
bool NormalizaFontesDaFicha(jet::Recordset& rs);

// The reference's loan state: lent when it has an open loan, to the borrower of the latest one.
struct EstadoEmprestimo {
    bool emprestado = false;
    QString nome;
};
EstadoEmprestimo LeEmprestimo(jet::Database& bd, qint32 referencia);
