#pragma once
// The links between projects and references (ProjXverbet), from either side: the project window and its
// linking window (search) and the reference editor's project tab. The writers announce the change on the
// hub, which marks the database changed.

#include <QString>

namespace jet {
class Database;
class Recordset;
} // namespace jet

// Links the reference to the project. A pair that exists already stays one link (no error); a project or
// reference that is not there is refused by the template's keys (jet::JetError RelatedRecordRequired).
void VinculaAoProjeto(jet::Database& bd, qint16 projeto, qint32 referencia);
// Removes the link; the project and the reference stay.
void DesvinculaDoProjeto(jet::Database& bd, qint16 projeto, qint32 referencia);

// The editor's picker: the projects not linked to the reference, one row each, with the text "tudo"
// ("jAutores, jData - jTitulo", an empty field giving nothing, the separators always there) and
// "ID_Projeto", ordered by that text.
jet::Recordset ProjetosParaVincular(jet::Database& bd, qint32 referencia);
// The editor's list: every column of the projects that include the reference, and ProjXverbet.ID_verbet,
// one row per link, ordered by the projects' authors.
QString SqlProjetosDaReferencia(qint32 referencia);
