/*
 * Holds the SQL of the ProjXverbet links and runs it on the given database. Each writer calls
 * Aviso().VinculosMudaram only when Execute reports an affected row, so relinking an existing pair
 * or removing an absent one announces nothing.
 */
#include "records/VinculosProjeto.h"

#include "common/Avisos.h"
#include "platform/jet/jet.h"

namespace {

const QString sqlVincula =
    QStringLiteral("INSERT INTO ProjXverbet (ID_Projeto, ID_verbet) SELECT ?, ? WHERE NOT EXISTS "
                   "(SELECT 1 FROM ProjXverbet WHERE ID_Projeto = ? AND ID_verbet = ?)");
const QString sqlDesvincula =
    QStringLiteral("DELETE FROM ProjXverbet WHERE ID_Projeto = ? AND ID_verbet = ?");
const QString sqlParaVincular = QStringLiteral(
    "SELECT jAutores & ', ' & jData & ' - ' & jTitulo AS tudo, ID_projeto AS ID_Projeto FROM Projetos "
    "WHERE NOT EXISTS (SELECT 1 FROM ProjXverbet WHERE ProjXverbet.ID_Projeto = Projetos.ID_projeto AND "
    "ProjXverbet.ID_verbet = ?) ORDER BY jAutores & ', ' & jData & ' - ' & jTitulo");
const QString sqlDaReferencia =
    QStringLiteral("SELECT Projetos.*, ProjXverbet.ID_verbet FROM Projetos INNER JOIN ProjXverbet ON "
                   "Projetos.ID_projeto = ProjXverbet.ID_Projeto WHERE ProjXverbet.ID_verbet = %1 "
                   "ORDER BY Projetos.jAutores");

} // namespace

void VinculaAoProjeto(jet::Database& bd, qint16 projeto, qint32 referencia) {
    // The pair is bound twice, once for the inserted values and once for the NOT EXISTS test, so
    // an existing link inserts 0 rows.
    if (bd.Execute(sqlVincula, {projeto, referencia, projeto, referencia}) > 0)
        Aviso().VinculosMudaram(projeto);
}

void DesvinculaDoProjeto(jet::Database& bd, qint16 projeto, qint32 referencia) {
    if (bd.Execute(sqlDesvincula, {projeto, referencia}) > 0) Aviso().VinculosMudaram(projeto);
}

jet::Recordset ProjetosParaVincular(jet::Database& bd, qint32 referencia) {
    return bd.OpenRecordset(sqlParaVincular, jet::RecordsetType::Snapshot, {referencia});
}

QString SqlProjetosDaReferencia(qint32 referencia) {
    // The reference is written into the statement text with arg, because the caller receives a
    // statement and not a record set.
    return sqlDaReferencia.arg(referencia);
}
