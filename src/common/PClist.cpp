#include "common/PClist.h"

#include "common/Global.h"
#include "common/Mensagens.h"
#include "platform/jet/guards.h"
#include "platform/jet/jet.h"

void ReconstroiPClist(jet::Database& bd) {
    jet::Transaction transacao;
    bd.Execute("DELETE FROM PClist");
    // One pass in reference order; within a reference the keywords keep the order they were stored in.
    bd.Execute("INSERT INTO PClist (ID, PCS) SELECT Verbetario, group_concat([Palavras-Chave], ', ') "
               "FROM (SELECT Verbetario, [Palavras-Chave] FROM Palavras_Chave "
               "WHERE [Palavras-Chave] IS NOT NULL ORDER BY Verbetario, rowid) GROUP BY Verbetario");
    transacao.Commit();
}

void AtualizaPClist() {
    EstadoGlobal& g = G();
    if (!g.Modificado && g.PClistEmDia) return;
    shell::BusyCursor ocupado;
    try {
        ReconstroiPClist(g.BdPrincipal);
        g.PClistEmDia = true;
    } catch (const jet::JetError& e) {
        MostraErro(e);
    }
}
