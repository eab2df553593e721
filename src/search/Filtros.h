#pragma once
// The cascading filters of the "Consultas" tab: the conditions each set filter adds, and the statements
// that refill one list with the values occurring together with the other filters.

#include <QString>

#include <optional>

namespace jet {
class Database;
}

struct ValoresFiltro {
    QString titulo;
    QString autores;
    QString ano;
    std::optional<int> tipo; // the selected type's number
};

// A text filter compared as Jet compares it: a value picked from a list finds itself even when it holds
// a Like wildcard, and wildcards the user typed still act as patterns. The lists and the query use the
// same condition, so what narrows a list also finds. A value without wildcards, or that is no valid pattern
// (an unbalanced "["), is compared as itself only: the column's index serves, and such a value finds itself
// rather than failing the statement.
QString CondicaoTexto(const QString& coluna, const QString& valor);

// Whether the text is a valid Like pattern.
bool PadraoValido(const QString& padrao);

// The base query of "Consulta": the references that match every set filter; all of them when none is set.
QString SqlConsultaFiltros(const ValoresFiltro& f);

// The gate of a pick from the title, authors or year list: the collection holds more than one distinct
// year value (references without a year count as one).
bool MaisDeUmAno(jet::Database& bd);

// The refill statements; each leaves out the filter of its own list.
QString SqlPreencheTitulo(const ValoresFiltro& f);
QString SqlPreencheAutores(const ValoresFiltro& f);
QString SqlPreencheAno(const ValoresFiltro& f);
QString SqlPreencheTipo(const ValoresFiltro& f);
