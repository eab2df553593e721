#pragma once
// The column-header sort of every list window: each click on a column's header orders the list by that
// column, alternating between its ascending and its descending clause.

#include <QString>

#include <optional>

// A column's pair of order clauses.
struct ParDeOrdem {
    QString ascendente;
    QString descendente;
};

// The new record source after a click on a column's header: the base with the ascending clause, or with
// the descending one when the current source already ends with the ascending clause (case regarded), so
// each further click alternates. A column without clauses keeps the current source.
QString OrdenaPelaColuna(const QString& base, const QString& atual, const std::optional<ParDeOrdem>& par);
