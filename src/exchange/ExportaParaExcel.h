#pragma once
// The export of a list to a new workbook, one family for the four list windows: the same dialog, sheet
// layout and messages, differing in where the rows come from and in four options.

#include <QString>

namespace jet {
class Database;
class Recordset;
} // namespace jet
namespace xl {
class WorkbookWriter;
}
class QWidget;

enum class MembroExportacao { Resultado, Projetos, Usuarios, Emprestimos };

struct OpcoesExportacao {
    bool vaziaNadaFaz;     // an empty list: no dialog, no message
    bool atualizaPClist;   // the keyword lists rebuilt first
    bool textoPlanoDoRtf;  // rich-text values written as their plain text
    bool apagaColunas;     // the source's second, fourth and fifth fields left out
    QString tituloDialogo; // empty: the dialog's own
};

const OpcoesExportacao& Opcoes(MembroExportacao membro);

// The rows each member exports. The result list and the loans overview export their list's record
// source as it stands (with its order); these are the sources the Part's windows load.
// The references linked to project n: relat2's columns only; a project without links gives one empty row,
// and so does a link whose reference is gone. The base without its order, the order, and both.
QString SqlListaDoProjetoBase(int projeto);
inline const QString OrdemListaDoProjeto = QStringLiteral(" ORDER BY Autores");
QString SqlListaDoProjeto(int projeto);
inline const QString SqlUsuariosExportacao = QStringLiteral("select * from agenda");
// The loans with their references' authors, year, title and number; the two tabs' record sources.
inline const QString SqlEmprestimos = QStringLiteral(
    "SELECT Emprestimo.*, Verbetario.Autores, Verbetario.Ano, Verbetario.Titulo, Verbetario.Numero "
    "FROM Emprestimo LEFT JOIN Verbetario ON Emprestimo.IDref = Verbetario.ID");
QString SqlPendentes();  // without its order
QString SqlDevolvidos(); // without its order
inline const QString OrdemPendentes = QStringLiteral(" order by Data1");
inline const QString OrdemDevolvidos = QStringLiteral(" order by Data1 Desc");

// The dialog's rule and the messages.
inline const QString MensagemExtensao = QStringLiteral("Extensão deve ser XLS");
// ".xls" or ".xlsx", without regard to case.
bool ExtensaoAceita(const QString& caminho);
QString MensagemSucesso(const QString& caminho);
QString PerguntaSubstituir(const QString& caminho);

// Writes the rows of an open record set: the header of field names in bold, then a row per record with
// each value's kind. Returns the number of records written.
int EscreveListagem(jet::Recordset& rs, xl::WorkbookWriter& w, const OpcoesExportacao& opcoes);
// Writes the source's rows to a new workbook at caminho, of the format its name asks for; on failure
// (an error of the database or of the file) no file is left and an existing file is unchanged. More rows
// than the format holds are refused before any is written. Throws.
void GravaListagem(jet::Database& bd, const QString& fonte, const QString& caminho,
                   const OpcoesExportacao& opcoes);

// The whole export as a member's button runs it: the empty test, the keyword lists, the save dialog until
// a name of a workbook is chosen (asking before a file is replaced), the writing under the busy pointer,
// and the message of success or failure. The window takes no input while the workbook is written.
void ExportaParaExcel(MembroExportacao membro, jet::Database& bd, const QString& fonte,
                      QWidget* janela = nullptr);
