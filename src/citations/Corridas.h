#pragma once
// What the citation commands take: the rows each one formats and the report a pseudo-style asks for.

#include <QString>
#include <QStringList>

#include <optional>

namespace jet {
class Database;
class Recordset;
} // namespace jet
enum class ModoRelatorio;

// The pseudo-style of the style lists: the references' stored citations instead of a style.
bool EhNormalizacaoPersonalizada(const QString& estilo);

// The rows of the main window's run, in the database's order: all references, those of a type, those linked
// to a project, or those of a type linked to a project. A link to a deleted reference gives a row without
// type.
jet::Recordset LinhasDoMenu(jet::Database& bd, std::optional<int> tipo, std::optional<int> projeto);
// The columns of relat2 that a run by the style reads.
QStringList ColunasDeRelat2(jet::Database& bd, const QString& estilo);
// The same rows, in the same order, with only those columns (a project's rows also keep ID_Projeto).
jet::Recordset LinhasDoMenuParaOEstilo(jet::Database& bd, std::optional<int> tipo, std::optional<int> projeto,
                                       const QString& estilo);
// The same with the columns of relat2 given, as ColunasDeRelat2 names them.
jet::Recordset LinhasDasColunas(jet::Database& bd, std::optional<int> tipo, std::optional<int> projeto,
                                const QStringList& colunasDeRelat2);

// The rows of the style test: the references of the type; for the generic type 0, all of them.
jet::Recordset LinhasDoTeste(jet::Database& bd, int tipo);

// The one reference a stored citation is built for.
jet::Recordset LinhasDaReferencia(jet::Database& bd, qint32 idReferencia);

// The reference's stored citation (Verbetario.NormPers): the reference formatted by the default style
// "Padrão", as the reference editor keeps it with the reference. The RTF is read from the reference's row
// as stored (the caller writes what is on screen first); a reference that has no row gives a document
// without citation. No font pass: saving makes it. Failures are thrown (ErroCitacao, jet::JetError): the
// caller reports them and keeps its citation.
QString CitacaoPadrao(jet::Database& bd, qint32 idReferencia);

// The stored-citation report the main window's filters ask for with the pseudo-style.
ModoRelatorio ModoDosFiltros(bool comTipo, bool comProjeto);
