#pragma once
// The rules of the projects that need no window: the project window's list and the linking window's
// candidates with their sort clauses, the numbering (ProjMax), the number box's check, creating and
// deleting a project, and the full stop of the project's authors and title.

#include <QString>

#include <optional>

namespace jet {
class Database;
}
struct ParDeOrdem;

// The project window's list of project n without its order (SqlProjetoBase), and the order it opens with.
QString SqlProjetoBase(qint16 projeto);
QString OrdemDoProjeto();
// Its four columns (Autores, Ano, Título, Número) and their clauses.
std::optional<ParDeOrdem> OrdemDaColunaDoProjeto(int coluna);

// The linking window's candidates for project p without their order (SqlVinculoBase): Autores, Ano,
// Titulo, the type's name Tipos, ID and Numero of every reference whose type is in Tipos and that is not
// linked to p.
QString SqlVinculoBase(qint16 projeto);
inline const QString OrdemDosCandidatos = QStringLiteral(" ORDER BY Verbetario.Autores");
// Its five columns (Autores, Ano, Título, Tipo, Número) and their clauses.
std::optional<ParDeOrdem> OrdemDaColunaDosCandidatos(int coluna);

// The highest project number, 0 without projects.
qint16 MaiorProjeto(jet::Database& bd);
bool HaProjetos(jet::Database& bd);
// Appends the project with that number and nothing else; announced. A number in use: DuplicateKey.
void CriaProjeto(jet::Database& bd, qint16 numero);
// Deletes the project; its links go with it (the template's keys). Announced.
void ExcluiProjeto(jet::Database& bd, qint16 numero);
// Whether another project than the one numbered `atual` has the number.
bool ProjetoEmUso(jet::Database& bd, qint16 numero, std::optional<qint16> atual);

// The number box's text as a project number: digits with an optional sign, blanks around ignored, as the
// reference number box reads them, within the 16-bit range; nullopt for anything else ("abc", "8.6",
// "1e3", "", "40000").
std::optional<qint16> NumeroDoProjeto(const QString& texto);
inline const QString NumeroInvalido = QStringLiteral("Número Inválido!");
inline const QString ProjetoEmUsoMensagem =
    QStringLiteral("Este Número já está sendo usado por outro projeto!");

// The project's authors and title end with a full stop: a text whose last character is not "." gets one.
// An empty text stays empty: a full stop alone is no title and no authors.
QString AcrescentaPontoDoProjeto(const QString& texto);
