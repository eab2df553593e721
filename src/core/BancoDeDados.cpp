#include "core/BancoDeDados.h"

#include "common/Caminho.h"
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

bool BancoValido(const QString& caminho) {
    try {
        // A Jet file is only read here: it is converted when it is opened.
        if (AgendaJet(caminho)) {
            auto fonte = jet::SourceDatabase::Open(caminho);
            return fonte->HasTableOrQuery("relat2") && fonte->HasTableOrQuery("projetos") &&
                   fonte->HasTableOrQuery("palavras_chave");
        }
        jet::Database bd = jet::DBEngine::OpenDatabase(caminho, true);
        for (const char* fonte : {"relat2", "projetos", "palavras_chave"})
            bd.OpenRecordset(fonte, jet::RecordsetType::Snapshot).Close();
        bd.Close();
        return true;
    } catch (const jet::JetError&) {
        return false;
    }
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
    novo.bd = jet::DBEngine::OpenDatabase(caminho);
    RemoveSobrasDaCompactacao(caminho);
    RemoveSobrasDaConversao(caminho);
    novo.faixa = LeFaixaNumeros(novo.bd);
    novo.projMax = LeProjMax(novo.bd);

    const QString aoLado = ParteDoCaminho(caminho, 3) + "agenda.age";
    novo.caminhoAgenda = shell::FileExists(aoLado) ? aoLado : pastaPrograma + "agenda.age";
    try {
        novo.agenda = jet::DBEngine::OpenDatabase(novo.caminhoAgenda);
    } catch (const jet::JetError& e) {
        novo.erroAgenda = e.Description();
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
    RemoveSobrasDaCompactacao(caminho);
    const QString backup = ParteDoCaminho(caminho, 7) + ".bak";
    const QString compactado = Compactado(caminho);
    const QString vinculo = compactado + ".vinculo";
    jet::DBEngine::CompactDatabase(caminho, compactado);
    try {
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
