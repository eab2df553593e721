#include "core/BancoDeDados.h"

#include "common/Caminho.h"
#include "core/ConverteBd.h"
#include "platform/jet/source.h"
#include "platform/shell/Files.h"
#include "search/Projetos.h"

FaixaNumeros LeFaixaNumeros(jet::Database& bd) {
    jet::Recordset rs = bd.OpenRecordset("SELECT MIN(Numero) AS Menor, MAX(Numero) AS Maior FROM Verbetario",
                                         jet::RecordsetType::Snapshot);
    FaixaNumeros f;
    if (!rs.Eof() && !rs.Value("Maior").isNull()) {
        f.vazia = false;
        f.menor = rs.Value("Menor").toInt();
        f.maior = rs.Value("Maior").toInt();
    }
    return f;
}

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

void CriaBancoDoModelo(const QString& caminho, const QString& pastaPrograma) {
    shell::CopyFile(pastaPrograma + "clean.cln", caminho);
}

BancoAberto AbreBanco(const QString& caminho, const QString& pastaPrograma) {
    BancoAberto novo;
    novo.bd = jet::DBEngine::OpenDatabase(caminho);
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

void CompactaComBackup(const QString& caminho) {
    const QString base = ParteDoCaminho(caminho, 7);
    const QString backup = base + ".bak";
    const QString compactado = base + ".compactando";
    if (shell::FileExists(compactado))
        shell::DeleteFile(compactado);
    try {
        jet::DBEngine::CompactDatabase(caminho, compactado);
    } catch (...) {
        if (shell::FileExists(compactado))
            shell::DeleteFile(compactado);
        throw;
    }
    try {
        if (shell::FileExists(backup))
            shell::DeleteFile(backup);
        shell::RenameFile(caminho, backup);
    } catch (...) {
        shell::DeleteFile(compactado);
        throw;
    }
    try {
        shell::RenameFile(compactado, caminho);
    } catch (...) {
        // The backup is the database as it was: it takes its name back.
        shell::RenameFile(backup, caminho);
        shell::DeleteFile(compactado);
        throw;
    }
}
