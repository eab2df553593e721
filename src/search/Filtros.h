#pragma once
// The cascading filters of the "Consultas" tab: the conditions each set filter adds, and the statements
// that refill one list with the values occurring together with the other filters.

#include <QString>

#include <optional>

struct ValoresFiltro {
    QString titulo;
    QString autores;
    QString ano;
    std::optional<int> tipo;  // the selected type's number
};

// A text filter compared as Jet compares it: a value picked from a list finds itself even when it holds
// a Like wildcard, and wildcards the user typed still act as patterns. The lists and the query use the
// same condition, so what narrows a list also finds.
QString CondicaoTexto(const QString& coluna, const QString& valor);

// The refill statements; each leaves out the filter of its own list.
QString SqlPreencheTitulo(const ValoresFiltro& f);
QString SqlPreencheAutores(const ValoresFiltro& f);
QString SqlPreencheAno(const ValoresFiltro& f);
QString SqlPreencheTipo(const ValoresFiltro& f);
