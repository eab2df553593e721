/*
 * Gives each loans test a fresh program state. SetUp resets the global state, registers the
 * windows the tests open, creates both databases in a temporary folder and opens them into the
 * global state. The helpers insert rows through those open databases and read the new key back as
 * the MAX of the key column, so they assume keys grow. TearDown destroys every window before it
 * resets the global state.
 */
#include "cadastro.h"

#include "citations/FrmRTF.h"
#include "common/Global.h"
#include "loans/AgBusca.h"
#include "loans/AgCategorias.h"
#include "loans/AgEmpr.h"
#include "loans/Agenda.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"

namespace teste {

void Cadastro::SetUp() {
    ReiniciaEstadoGlobal();
    forms::RegisterForm<AgBusca>();
    forms::RegisterForm<AgCategorias>();
    forms::RegisterForm<AgEmpr>();
    forms::RegisterForm<Agenda>();
    forms::RegisterForm<FrmRTF>("FrmRTF");
    EstadoGlobal& g = G();
    caminhoBd = NovoBanco(pasta);
    caminhoAgenda = NovaAgenda(pasta);
    g.CaminhoBd = caminhoBd;
    g.BdPrincipal = jet::DBEngine::OpenDatabase(caminhoBd);
    g.CaminhoAgenda = caminhoAgenda;
    g.BdAgenda = jet::DBEngine::OpenDatabase(caminhoAgenda);
}

void Cadastro::TearDown() {
    // The windows go first, while the databases they may read are still open.
    forms::DestroyAllForms();
    ReiniciaEstadoGlobal();
}

jet::Database& Cadastro::bd() {
    return G().BdPrincipal;
}
jet::Database& Cadastro::agenda() {
    return G().BdAgenda;
}

qint32 Cadastro::Referencia(const QString& titulo, const QString& autores, const QString& ano) {
    // Numero comes from ++numero, so the first reference gets 1, the second 2, and so on. Empty
    // authors or year are stored as NULL.
    bd().Execute(
        "INSERT INTO Verbetario (Numero, Tipo, Titulo, Autores, Ano) VALUES (?, 1, ?, ?, ?)",
        {++numero, titulo, autores.isEmpty() ? QVariant() : autores, ano.isEmpty() ? QVariant() : ano});
    // This is the inserted row's ID only if IDs grow with each insert.
    return bd()
        .OpenRecordset("SELECT MAX(ID) AS m FROM Verbetario", jet::RecordsetType::Snapshot)
        .Value("m")
        .toInt();
}

qint32 Cadastro::Usuario(const QString& nome) {
    agenda().Execute("INSERT INTO Agenda (Nome) VALUES (?)", {nome});
    return agenda()
        .OpenRecordset("SELECT MAX(COD) AS m FROM Agenda", jet::RecordsetType::Snapshot)
        .Value("m")
        .toInt();
}

void Cadastro::Emprestimo(const QVariant& idref, const QVariant& idag, const QVariant& data1,
                          const QVariant& data2, const QVariant& devolvido, const QString& obs,
                          const QString& nome) {
    // A null QVariant is passed through as NULL. Empty obs or nome also become NULL.
    bd().Execute("INSERT INTO Emprestimo (IDref, IDag, Data1, Data2, Devolvido, Obs, Nome) VALUES (?, ?, ?, "
                 "?, ?, ?, ?)",
                 {idref, idag, data1, data2, devolvido, obs.isEmpty() ? QVariant() : obs,
                  nome.isEmpty() ? QVariant() : nome});
}

int Cadastro::Conta(jet::Database& banco, const QString& sql) {
    // Counts the rows of a snapshot of the query.
    return banco.OpenRecordset(sql, jet::RecordsetType::Snapshot).RecordCount();
}

} // namespace teste
