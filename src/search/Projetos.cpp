/*
 * Builds the SQL and sort clauses for two lists: a project's own list, and the references that can
 * still be linked to a project. It also runs the small queries and statements on the Projetos
 * table. CriaProjeto and ExcluiProjeto announce their writes through Aviso, and ExcluiProjeto also
 * announces the deleted project's links. Text typed as a project number is turned into a qint16
 * here, before any write uses it.
 */
#include "search/Projetos.h"

#include "common/Avisos.h"
#include "common/NumeroDigitado.h"
#include "exchange/ExportaParaExcel.h"
#include "platform/jet/jet.h"
#include "records/Numeracao.h"
#include "search/ListaResultado.h"
#include "search/OrdenaPelaColuna.h"

#include <limits>

namespace {

// arg() writes the project number into %1 as digits. NOT EXISTS drops a reference as soon as any
// ProjXverbet row ties it to that project. The INNER JOIN leaves out references whose Tipo has no
// row in Tipos.
const QString sqlCandidatos = QStringLiteral(
    "SELECT Verbetario.Autores, Verbetario.Ano, Verbetario.Titulo, Tipos.Tipos, Verbetario.ID, "
    "Verbetario.Numero FROM Verbetario INNER JOIN Tipos ON Tipos.numero = Verbetario.Tipo WHERE NOT EXISTS "
    "(SELECT 1 FROM ProjXverbet WHERE ProjXverbet.ID_Projeto = %1 AND ProjXverbet.ID_verbet = "
    "Verbetario.ID)");
// Max over an empty table still returns one row, holding Null, and MaiorProjeto reads that as 0.
const QString sqlMaior = QStringLiteral("SELECT Max(ID_projeto) AS ProjMax FROM Projetos");
// Only whether a row exists matters, so at most one row is read.
const QString sqlAlgum = QStringLiteral("SELECT TOP 1 ID_projeto FROM Projetos");
const QString sqlCria = QStringLiteral("INSERT INTO Projetos (ID_projeto) VALUES (?)");
const QString sqlExclui = QStringLiteral("DELETE FROM Projetos WHERE ID_projeto = ?");
const QString sqlEmUso = QStringLiteral("SELECT ID_projeto FROM Projetos WHERE ID_projeto = ?");

} // namespace

QString SqlProjetoBase(qint16 projeto) {
    return SqlListaDoProjetoBase(projeto);
}

QString OrdemDoProjeto() {
    return OrdemListaDoProjeto;
}

std::optional<ParDeOrdem> OrdemDaColunaDoProjeto(int coluna) {
    // The list has relat2's columns only: its number is relat2's, not Verbetario's.
    if (coluna == 3)
        return ParDeOrdem{QStringLiteral(" ORDER BY numero;"), QStringLiteral(" ORDER BY numero DESC;")};
    // Columns 0 to 2 reuse the search list's clauses. Any index outside 0..3 gets nullopt, so no
    // clause is offered.
    if (coluna < 0 || coluna > 3) return std::nullopt;
    return OrdemDaColuna(coluna);
}

QString SqlVinculoBase(qint16 projeto) {
    return sqlCandidatos.arg(projeto);
}

// Column 3 (Tipo) sorts by type name, then author and year. Column 4 (Número) takes the clause
// OrdemDaColuna gives for index 3.
std::optional<ParDeOrdem> OrdemDaColunaDosCandidatos(int coluna) {
    switch (coluna) {
    case 0:
    case 1:
    case 2:
        return OrdemDaColuna(coluna);
    case 3:
        return ParDeOrdem{QStringLiteral(" ORDER BY tipos.Tipos, Autores, ano;"),
                          QStringLiteral(" ORDER BY tipos.Tipos DESC, Autores DESC, ano DESC;")};
    case 4:
        return OrdemDaColuna(3);
    default:
        return std::nullopt;
    }
}

// Both an empty result and a Null maximum give 0, so ProjMax + 1 numbers the first project 1.
qint16 MaiorProjeto(jet::Database& bd) {
    jet::Recordset rs = bd.OpenRecordset(sqlMaior, jet::RecordsetType::Snapshot);
    return rs.Eof() || rs.Value(0).isNull() ? 0 : qint16(rs.Value(0).toInt());
}

bool HaProjetos(jet::Database& bd) {
    return !bd.OpenRecordset(sqlAlgum, jet::RecordsetType::Snapshot).Eof();
}

void CriaProjeto(jet::Database& bd, qint16 numero) {
    bd.Execute(sqlCria, {numero});
    Aviso().ProjetosMudaram();
}

void ExcluiProjeto(jet::Database& bd, qint16 numero) {
    bd.Execute(sqlExclui, {numero});
    Aviso().ProjetosMudaram();
    Aviso().VinculosMudaram(numero);
}

// The project's own current number is not counted as a clash, so saving it under the number it
// already has passes. With atual empty, as for a new project, any row with the number counts.
bool ProjetoEmUso(jet::Database& bd, qint16 numero, std::optional<qint16> atual) {
    if (atual && *atual == numero) return false;
    return !bd.OpenRecordset(sqlEmUso, jet::RecordsetType::Snapshot, {numero}).Eof();
}

std::optional<qint16> NumeroDoProjeto(const QString& texto) {
    const NumeroDigitado n = AnalisaNumero(texto);
    // The range is checked before narrowing to qint16. For example, 40000 gives nullopt instead of
    // some other 16-bit value.
    if (n.analise != AnaliseNumero::Valido || n.valor < std::numeric_limits<qint16>::min() ||
        n.valor > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(n.valor);
}

// For example, "Silva" becomes "Silva." while "Silva." and "" are returned unchanged.
QString AcrescentaPontoDoProjeto(const QString& texto) {
    return texto.isEmpty() || texto.endsWith('.') ? texto : texto + '.';
}
