#pragma once
// The rules of the loans register that need no window: the borrower list's and the overview's queries and
// sorts, the borrower card's record sources, the date checks of a loan row, the rule that stores a loan,
// the reference picker's fill-in and the returned flag's keys.

#include "common/OrdenaPelaColuna.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace jet {
class Database;
class Recordset;
} // namespace jet

// The borrower list: loaded by name; each column sorts by its own field.
inline const QString SqlBaseUsuarios = QStringLiteral("select * from agenda");
inline const QString OrdemInicialUsuarios = QStringLiteral(" ORDER BY Nome");
std::optional<ParDeOrdem> OrdemDaColunaUsuarios(int coluna);
// "12 usuários cadastrados".
QString TextoContagemUsuarios(int usuarios);

// A loan names its borrower by key alone, so a new borrower's key is above every key the contacts file
// ever gave (AutoNumber, never reused) and every borrower key of the main database's loans: a contacts file
// other than the one the loans were made with (a new one, another folder's) would otherwise hand a new
// borrower someone else's loans.
void ReservaCodigosDeUsuario(jet::Database& agenda, jet::Database& principal);
// A new borrower with every field empty, stored at once; its key.
qint32 CriaUsuario(jet::Database& agenda, jet::Database& principal);

// The card on one borrower and that borrower's loans, newest first. A borrower key that is Null (a loan
// kept after its borrower was deleted, then emptied) selects nothing rather than an unfinished statement.
QString SqlFichaUsuario(const QVariant& cod);
QString SqlHistorico(const QVariant& cod);
// The reference picker's list: every title with its reference's ID.
inline const QString SqlTitulos = QStringLiteral("Select ID, Titulo from verbetario ORDER BY Titulo");

// The overview's columns that sort (the notes do not).
std::optional<ParDeOrdem> OrdemDaColunaEmprestimos(int coluna);

// Date checks of a loan row (ValidaDataEmprestimo): who checks, and which date.
enum class MembroData { Pendentes, Devolvidos, Ficha, Seletor };
enum class CampoData { Retirada, Devolucao };
// Dates are typed day/month/year with a four-digit year ("5/3/2024", "05/03/2024") and must exist in the
// calendar; a two-digit year, a time or anything else is not a date. A date value passes as it is.
std::optional<QDate> LeDataEmprestimo(const QVariant& valor);
// The default of a date: the loan date today, the due date a week later.
QDate DataPadrao(CampoData campo, const QDate& hoje);
QString MensagemDataInvalida(CampoData campo, const QDate& hoje);
struct DataVerificada {
    QVariant valor;   // what the cell stores
    QString mensagem; // shown first when not empty
};
DataVerificada ValidaDataEmprestimo(MembroData membro, CampoData campo, const QVariant& celula,
                                    const QDate& hoje);
// The date columns of the loan grids, by field name; nullopt for other columns.
std::optional<CampoData> CampoDeData(const QString& campo);

// Storing a loan row of the card (the record set in its edit or addition): refused without a reference;
// otherwise the row takes the card's borrower key and name (written only when they differ), and an added
// row its defaults for an empty loan date, due date and flag. Returns the refusal's message.
inline const QString MensagemSemReferencia = QStringLiteral("Relacione uma referência a este empréstimo.");
inline const QString MensagemDadoInvalido = QStringLiteral(
    "O Dado Inserido não é válido! Verifique as regras dos campos e se todos estão preenchidos.");
std::optional<QString> AplicaRegraDeGravacao(jet::Recordset& rs, const QVariant& cod, const QString& nome,
                                             const QDate& hoje);

// The reference a picker's choice names, read by its ID; nullopt when it no longer exists.
struct ReferenciaEscolhida {
    QVariant numero, autores, titulo, ano;
};
std::optional<ReferenciaEscolhida> LeReferencia(jet::Database& bd, qint32 id);

// The returned flag typed in its column: S and N write "Sim" and "Não", Tab and the arrows move, Delete
// deletes a selected row; any other key only opens the flag list. Only the moving keys reach the grid.
inline const QString Sim = QStringLiteral("Sim");
inline const QString Nao = QStringLiteral("Não");
enum class TeclaDevolvido { Passa, Sim, Nao, AbreLista };
TeclaDevolvido EfeitoDaTecla(int keyCode);
