#pragma once
// "Localizar": a text looked for as a part of the value in the chosen columns of relat2, or in all of them.

#include <QString>
#include <QStringList>

#include <optional>

namespace jet {
class Database;
}

// The name of the SQL function that gives the plain text of a rich-text value.
inline const QString FuncaoTextoPlano = QStringLiteral("TextoPlano");

// Registers that function on the database's connection (again is harmless); the result window does it
// before it runs a query, so its record source may use it.
void RegistraTextoPlano(jet::Database& bd);

// Whether the column holds rich text; free text is looked for in what the user reads there, not in its
// RTF code, so "par" does not match every abstract and "ação" finds one stored as a\'e7\'e3o.
bool ColunaRica(const QString& coluna);

// The base query of the search for the text in the columns, given as the boxes' Tags (a column name, or
// the number's "verbetario].[Numero", that the brackets complete). `todos`: the shape of "Todos os Campos",
// whose columns are all of the boxes. nullopt when the text is empty or no column is given: the search is
// refused before its query. Wildcards in the text stay active; quotes are doubled.
std::optional<QString> SqlLocaliza(const QString& texto, const QStringList& colunas, bool todos);
