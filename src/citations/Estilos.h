#pragma once
// Citation styles as a whole and one style's templates: the names a new style may take, copying and
// deleting a style, the templates of a style (one row per type in Estilos), the summary of a style's
// templates, and the two text commands of the template editor (a field mark, capitals). Style names are
// compared as the database compares them: without regard to case, with regard to accents.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

class QTextCursor;

namespace jet {
class Database;
}

// What a name typed for a new style is worth. The name is taken trimmed.
enum class NomeDeEstilo { Valido, Vazio, Reservado, Duplicado, Longo };

// The most characters a style name can have (Estilos.Estilo).
constexpr int TamanhoMaximoNomeEstilo = 255;

// Reserved: the pseudo-style of the report lists, in any capitals. Duplicado only when the name must be
// distinct from the existing styles ("Novo Baseado em...").
NomeDeEstilo AvaliaNomeNovo(jet::Database& bd, const QString& nome, bool distintoDosExistentes);
// The message for a refused name (nothing for Valido and Vazio) and its icon.
QString MensagemDoNome(NomeDeEstilo avaliacao);
int IconeDoNome(NomeDeEstilo avaliacao);

// The default style, in any capitals.
bool EhEstiloPadrao(const QString& nome);
// The default style's generic template (type 0) serves every stored citation: it cannot be deleted.
bool ModeloProtegido(const QString& estilo, int tipo);
extern const QString MensagemModeloProtegido;

// The style's name as stored, when a style of that name (in any capitals) exists.
std::optional<QString> EstiloGuardado(jet::Database& bd, const QString& nome);

// Copies every template of the style under the new name, in one statement: on failure nothing is copied.
// Returns the number of templates copied.
int CopiaEstilo(jet::Database& bd, const QString& origem, const QString& novo);
// Deletes every template of the style; returns how many there were.
int ExcluiEstilo(jet::Database& bd, const QString& nome);

// One template of a style with its type's name, as the style editor lists them.
struct LinhaEstilo {
    int tipo = 0;
    QString nomeTipo;
    QVariant formatacao; // Null when the row has none
};

// The style's templates, by type name (LinhasEstilo).
std::vector<LinhaEstilo> LeLinhasEstilo(jet::Database& bd, const QString& estilo);
// The style's template for the type, or nullptr.
const LinhaEstilo* LinhaDoTipo(const std::vector<LinhaEstilo>& linhas, int tipo);
// Stores the template of the type: the style's row for it is written, or added when it has none.
void SalvaModelo(jet::Database& bd, const QString& estilo, int tipo, const QString& modelo);
// Deletes the style's template of the type; false when it had none.
bool ExcluiModelo(jet::Database& bd, const QString& estilo, int tipo);

// The summary document of a style's templates: each type's name in bold after a bullet, then its template
// as a nested document. A template in plain text goes in escaped; a template's unbalanced braces cannot
// close the summary early. No rows: the empty string.
QString MontaResumoEstilo(const std::vector<LinhaEstilo>& linhas);

// The lists of the template editor: every type (name and number) by name, a type's field names in the
// order the type lists them, and the fields common to every type by name.
struct TipoDeReferencia {
    QString nome;
    int numero = 0;
};
std::vector<TipoDeReferencia> TiposDoEditor(jet::Database& bd);
QStringList CamposDoTipo(jet::Database& bd, int tipo);
QStringList CamposComunsDoEditor(jet::Database& bd);

// The optional group with one field mark that the editor inserts for a field.
QString MarcaDeCampo(const QString& campo);

// "CaixaAlta": the selected text in capitals, or in small letters when it is all capitals already; each run
// keeps its own formatting. The caret ends after the text.
void AlternaCaixa(QTextCursor& selecao);
