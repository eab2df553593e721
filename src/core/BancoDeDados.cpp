/*
 * Checks, creates, opens and compacts the main database file. Opening first reads the file through
 * ConfereBanco and then opens it. It then clears what an interrupted compaction or conversion
 * left, and reads the numbering range and highest project. Last it finds and opens the contacts
 * file, keeping a contacts failure as text instead of throwing. Compacting writes a compacted copy
 * and moves it into place by renames; RemoveSobrasDaCompactacao and CopiaParaRecuperar share its
 * names.
 */
#include "core/BancoDeDados.h"

#include "common/Caminho.h"
#include "common/Mensagens.h"
#include "core/AgendaDoUsuario.h"
#include "core/ConverteBd.h"
#include "platform/jet/source.h"
#include "platform/shell/Files.h"
#include "platform/shell/Settings.h"
#include "search/Projetos.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

qint16 LeProjMax(jet::Database& bd) {
    return MaiorProjeto(bd);
}

namespace {

[[noreturn]] void NaoEDoPrograma(const QString& caminho, const QString& oQueE, const QString& falta) {
    throw jet::JetError(jet::err::CannotOpen,
                        QString("O arquivo '%1' não é %2 do Quirelda: não tem %3. Ele não foi alterado.")
                            .arg(QDir::toNativeSeparators(caminho), oQueE, falta));
}

void ConfereTabelas(const QString& caminho, const QStringList& fontes, const QString& oQueE) {
    // A Jet file is only read here: it is converted when it is opened.
    if (AgendaJet(caminho)) {
        auto fonte = jet::SourceDatabase::Open(caminho);
        for (const QString& f : fontes)
            if (!fonte->HasTableOrQuery(f)) NaoEDoPrograma(caminho, oQueE, f);
        return;
    }
    jet::Database bd = jet::DBEngine::OpenDatabase(caminho, true);
    for (const QString& f : fontes) {
        try {
            // Each name is tried as a snapshot and closed at once; only whether it opens matters.
            bd.OpenRecordset(f, jet::RecordsetType::Snapshot).Close();
        } catch (const jet::JetError& e) {
            // Only a missing table becomes the message naming the file; any other failure passes
            // on unchanged.
            if (e.Number() == jet::err::InputTableNotFound) NaoEDoPrograma(caminho, oQueE, f);
            throw;
        }
    }
}

// Only jet::JetError counts as failing the check; any other exception still reaches the caller.
bool Passa(void (*confere)(const QString&), const QString& caminho) {
    try {
        confere(caminho);
        return true;
    } catch (const jet::JetError&) {
        return false;
    }
}

} // namespace

void ConfereBanco(const QString& caminho) {
    ConfereTabelas(caminho, {"relat2", "Projetos", "Palavras_Chave"}, "um banco de dados");
}

void ConfereAgenda(const QString& caminho) {
    ConfereTabelas(caminho, {"Agenda", "Categorias", "Obs"}, "um arquivo de usuários");
}

bool BancoValido(const QString& caminho) {
    return Passa(ConfereBanco, caminho);
}

bool AgendaValida(const QString& caminho) {
    return Passa(ConfereAgenda, caminho);
}

QString UltimoBancoAberto() {
    return shell::GetSetting(AppConfig, "BD", "Filename");
}

void GuardaUltimoBancoAberto(const QString& caminho) {
    shell::SaveSetting(AppConfig, "BD", "Filename", caminho);
}

void CriaBancoDoModelo(const QString& caminho, const QString& pastaPrograma) {
    shell::CopyFile(pastaPrograma + "clean.cln", caminho);
}

BancoAberto AbreBanco(const QString& caminho, const QString& pastaPrograma) {
    BancoAberto novo;
    // Opening for writing stamps the file (its collation's version): only a file of the program's is.
    ConfereBanco(caminho);
    novo.bd = jet::DBEngine::OpenDatabase(caminho);
    // Leftovers are cleared only after the file passed the check and opened, so a refused file has
    // nothing beside it removed.
    RemoveSobrasDaCompactacao(caminho);
    RemoveSobrasDaConversao(caminho);
    novo.faixa = LeFaixaNumeros(novo.bd);
    novo.projMax = LeProjMax(novo.bd);

    novo.caminhoAgenda = AgendaDoBanco(caminho);
    try {
        // Only the user's own file is made when missing; one found beside the database is used as
        // it is.
        if (novo.caminhoAgenda == AgendaDoUsuario()) PreparaAgendaDoUsuario(pastaPrograma);
        ConfereAgenda(novo.caminhoAgenda);
        novo.agenda = jet::DBEngine::OpenDatabase(novo.caminhoAgenda);
    } catch (const std::exception& e) {
        novo.erroAgenda = DescricaoDoErro(e);
    }
    return novo;
}

namespace {

QString Compactado(const QString& caminho) {
    return ParteDoCaminho(caminho, 7) + ".compactando";
}

} // namespace

void CompactaComBackup(const QString& caminho) {
    if (jet::DBEngine::IsOpen(caminho)) throw shell::ShellError(shell::fileerr::FileInUse, caminho);
    // Leftovers of an earlier interrupted close go first, so nothing stale lies under the
    // compacted name.
    RemoveSobrasDaCompactacao(caminho);
    const QString backup = ParteDoCaminho(caminho, 7) + ".bak";
    const QString compactado = Compactado(caminho);
    const QString vinculo = compactado + ".vinculo";
    // A failure here throws before any rename, leaving the database and its old backup as they
    // were.
    jet::DBEngine::CompactDatabase(caminho, compactado);
    try {
        // Linking first lets the database keep its own name while the link replaces the backup;
        // only then does the compacted copy replace the database.
        shell::LinkFile(caminho, vinculo);
        shell::ReplaceFile(vinculo, backup);
        shell::ReplaceFile(compactado, caminho);
    } catch (...) {
        RemoveSobrasDaCompactacao(caminho);
        throw;
    }
}

void RemoveSobrasDaCompactacao(const QString& caminho) {
    // The compacted file, the engine's temporary copy (six characters after a dot), the second name, and
    // the journals SQLite keeps beside any of them.
    const QFileInfo compactado(Compactado(caminho));
    // For a base dados the compacted name is dados.compactando, and the pattern also matches
    // dados.compactando.AB12cd, dados.compactando.vinculo, and any of these with -journal
    // appended.
    const QRegularExpression sobra("^" + QRegularExpression::escape(compactado.fileName()) +
                                   "(\\.[A-Za-z0-9]{6}|\\.vinculo)?(-journal)?$");
    const QDir pasta = compactado.absoluteDir();
    for (const QString& nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!sobra.match(nome).hasMatch()) continue;
        try {
            shell::DeleteFile(pasta.filePath(nome));
        } catch (const shell::ShellError&) {
            // Left for the next close; a leftover harms nothing.
        }
    }
}

QString CopiaParaRecuperar(const QString& caminho) {
    // A whole conversion is newer than any backup; the old file a conversion kept is the last resort.
    const QString base = ParteDoCaminho(caminho, 7);
    for (const QString& copia : {CopiaConvertida(caminho), base + ".bak", Compactado(caminho), base + ".ant"})
        if (!copia.isEmpty() && shell::FileExists(copia) && BancoValido(copia)) return copia;
    return {};
}
