#pragma once
// The searches of the "Consultas" tab besides the filters: all references, and one reference by number;
// and the order clauses the searches hand to the result window.

#include <QString>

#include <optional>

// The order of every search's result, and of the keyword search's (its rows carry relat2's names only).
inline const QString OrdemPorAutores = QStringLiteral(" ORDER BY Verbetario.Autores;");
inline const QString OrdemPalavrasChave = QStringLiteral(" ORDER BY Autores;");

// "Todos os Registros".
inline const QString SqlTodosOsRegistros = QStringLiteral(" SELECT * from relat2");

// The look-up lists of the "Projetos" tab: every distinct authors' and title value of the projects.
inline const QString SqlListaAutoresDeProjetos =
    QStringLiteral("SELECT DISTINCT jAutores FROM Projetos ORDER BY jAutores");
inline const QString SqlListaTitulosDeProjetos =
    QStringLiteral("SELECT DISTINCT jTitulo FROM Projetos ORDER BY jTitulo");

// The number the box holds: a 32-bit whole number as the reference editor reads its number box (digits,
// an optional sign, blanks around); nullopt for anything else.
std::optional<qint32> NumeroDaCaixa(const QString& texto);

// The number the box may keep when it is left: a number from the spinner's lowest to the highest
// reference number; nullopt when the box must show the spinner's value again.
std::optional<qint32> NumeroAceito(const QString& texto, qint32 menor, qint32 maior);

// The base query of the lookup by number.
QString SqlConsultaNumero(qint32 numero);
