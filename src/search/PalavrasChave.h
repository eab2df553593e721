#pragma once
// "Consulta por Palavra-Chave": the keywords the user collects, and the references that carry all of them.

#include <QString>
#include <QStringList>

namespace jet {
class Database;
}

// The separator of the keywords in the query box.
inline const QString SeparadorPalavras = QStringLiteral(" & ");

// What the query box shows for the chosen keywords.
QString TextoDasPalavras(const QStringList& palavras);

// The terms of a search: the chosen keywords while the box still shows them; a box the user edited is
// split on " & " only, so a keyword such as "P&D" stays whole. Every term trimmed, empty ones dropped.
QStringList TermosDaConsulta(const QStringList& escolhidas, const QString& textoDaCaixa);

// The keywords after one more is chosen (the box's own terms first, when the user edited it).
QStringList AcrescentaPalavra(const QStringList& escolhidas, const QString& textoDaCaixa,
                              const QString& palavra);

// Replaces the rows of ConsPCres with the IDs of the references that carry every term (compared without
// regard to case) and whose type is in Tipos; returns how many. The terms go in as parameters.
int GravaConsPCres(jet::Database& bd, const QStringList& termos);

// The keyword search: ConsPCres filled with the hits of the terms, then the result window shows them
// (PedidoResultado). A failure (jet::JetError) leaves ConsPCres and the result window as they were.
bool ConsultaPalavrasChave(jet::Database& bd, const QStringList& termos);

// The base query of the keyword search's result: the hits kept in ConsPCres.
inline const QString SqlResultadoPalavras =
    QStringLiteral("SELECT Relat2.* FROM ConsPCres INNER JOIN Relat2 ON ConsPCres.ID = Relat2.ID");
