#pragma once
// Opening a database of an earlier layout (an SQLite or Jet file whose Verbetario has 15 or 17 fields) or
// a Jet file of the Windows program (the current 24-field layout, or a contacts "agenda.age") converts it
// into a file of this program's template. The new file is built beside the old one under a unique
// temporary name and takes the old file's name only when it is complete; the old file is kept under the
// base name and ".ant". On any failure the temporary file is deleted and the old file is as it was.

#include "core/CopiaRegistros.h"

#include <QString>
#include <QStringList>

struct ExameBanco {
    bool converter = false;
    bool jet = false;
    int campos = 0; // of Verbetario (0 for a contacts database)
};

// Whether the main database at the path needs converting. A Jet file that cannot be read, and a
// Verbetario of unknown field count, are jet::JetError or FormatoInvalido: the file is left as it is.
ExameBanco ExaminaBanco(const QString& caminho);

// Whether the contacts database at the path is a Jet file (it is converted before it is opened).
bool AgendaJet(const QString& caminho);

// The text of the failure of a conversion, for the message box.
QString DescricaoDaFalhaDeConversao(const QString& caminho, const std::exception& e);

struct Conversao {
    QString antigo;              // the old file, kept as base + ".ant"
    QStringList tabelasDeixadas; // its tables the template lacks (a user's own), left in the ".ant"
};

// The message at the end of a conversion: where the old file is kept, and the tables of it that the
// template lacks (a user's own), which stay only there.
QString MensagemDaConversao(const Conversao& feita);

// Converts the main database at the path (ExaminaBanco said it must be): projects, references with
// their keywords and project links re-keyed, numbered 1, 2, 3 in the old order, type 7 as 42, loans with
// their references re-keyed, and the fill-up of TituloRTF and NormPers; a Jet file of the current layout
// keeps every table as it is. The old file gets the ".ant" name as a second name (a hard link, or a
// copy), then the new file is renamed over the old name: at every moment the database is complete under
// its own name. Throws on failure (Cancelado when the progress window is cancelled), the old file as it
// was and nothing of the conversion left behind.
Conversao ConverteBd(const QString& caminho, const QString& pastaPrograma,
                     const Andamento::Janela& janela = {});

// Converts a Jet "agenda.age" into the contacts template of the program folder, every table kept.
Conversao ConverteAgenda(const QString& caminho, const QString& pastaPrograma,
                         const Andamento::Janela& janela = {});

// Removes what an interrupted conversion left beside the database: base + ".convertendo-XXXXXX", its
// second name and its journal. Never fails.
void RemoveSobrasDaConversao(const QString& caminho);

// The complete converted copy that a conversion of an earlier build, killed between its two renames, left
// beside the missing database ("" when there is none): a temporary file without a journal, that is a
// whole committed conversion.
QString CopiaConvertida(const QString& caminho);
