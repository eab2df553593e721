#pragma once
// The life of the main database file: checking, creating from the template, opening with everything that
// depends on it, and compacting at close with a backup.

#include "common/Global.h"
#include "platform/jet/jet.h"
#include "records/Numeracao.h"

#include <QString>

#include <optional>

// The database opened last, which the next start opens again ("" when none is stored), and storing it
// (throws shell::ShellError when the settings store cannot be written).
QString UltimoBancoAberto();
void GuardaUltimoBancoAberto(const QString& caminho);

// Said when the settings store refuses the path of the database just opened; the failure's description
// follows.
inline const QString ConfiguracaoNaoGravada =
    QStringLiteral("O banco de dados foi aberto, mas a configuração não pode ser gravada; na próxima "
                   "vez o programa pode não abri-lo sozinho.\r\n");

// The highest project number, 0 without projects.
qint16 LeProjMax(jet::Database& bd);

// Whether a file is one of the program's, tested before anything writes to it, by reading it only: a
// main database opens as a database and has relat2, Projetos and Palavras_Chave (the chooser's validity
// test); a contacts database has Agenda, Categorias and Obs. jet::JetError otherwise, its description
// naming the file and what it lacks.
void ConfereBanco(const QString& caminho);
void ConfereAgenda(const QString& caminho);
bool BancoValido(const QString& caminho);
bool AgendaValida(const QString& caminho);

// A new main database: a copy of the program folder's "clean.cln". Throws shell::ShellError.
void CriaBancoDoModelo(const QString& caminho, const QString& pastaPrograma);

// Everything a newly opened main database brings, gathered before any of it replaces the open one.
struct BancoAberto {
    jet::Database bd;
    FaixaNumeros faixa;
    qint16 projMax = 0;
    jet::Database agenda; // not open when "agenda.age" is missing or cannot be opened
    QString caminhoAgenda;
    QString erroAgenda; // its description, shown once the main database is in place
};

// Opens the main database at the path and its contacts database (AgendaDoBanco), and removes what an
// interrupted close left beside it. A main database that is not the program's (ConfereBanco) or cannot
// be opened throws jet::JetError and changes nothing; a contacts database that is not is left unopened.
BancoAberto AbreBanco(const QString& caminho, const QString& pastaPrograma);

// At close, when data changed: compacts the closed database into base + ".compactando" beside it; then
// the database gets a second name (a hard link) that is renamed over base + ".bak", and the compacted file
// is renamed over the database. Each step is one atomic rename, so at every moment there is a complete
// database under its own name and a backup (the previous one, then the new one); a failure at any step
// leaves them so, removes what the close made, and is thrown. A database still open in the program is
// refused (shell::ShellError FileInUse) before anything is done.
void CompactaComBackup(const QString& caminho);
// What the program shows while it compacts at the end.
inline const QString Compactando = QStringLiteral("Compactando o banco de dados…");

// Removes the files a close killed half-way leaves beside the database: base + ".compactando" and its
// temporary and journal files. Never fails.
void RemoveSobrasDaCompactacao(const QString& caminho);

// For a database that is missing: the copy beside it that can take its place, when it is a valid
// database: a whole converted copy left by a conversion that was interrupted, else base + ".bak", else a
// complete compacted copy left by a close that was interrupted, else the old file a conversion kept
// (base + ".ant", converted again when opened); else "".
QString CopiaParaRecuperar(const QString& caminho);
