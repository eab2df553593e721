#include "search/PalavrasChave.h"

#include "platform/jet/guards.h"
#include "platform/jet/jet.h"
#include "search/Consultas.h"
#include "search/PedidoResultado.h"

namespace {

QStringList termos(const QString& texto) {
    QStringList lista;
    for (const QString& parte : texto.split(SeparadorPalavras)) {
        const QString termo = parte.trimmed();
        if (!termo.isEmpty()) lista << termo;
    }
    return lista;
}

// The nested condition: each level keeps the references of the set inside it that also carry the next
// keyword, the first keyword innermost, so the outermost level holds those that carry them all.
QString condicao(int quantos) {
    const QString conjunto = "Palavras_Chave.Verbetario In (SELECT verbetario FROM Palavras_Chave WHERE ";
    QString c = conjunto;
    for (int i = 0; i < quantos; ++i) {
        c += " [Palavras-Chave]=?)";
        if (i + 1 < quantos) c = conjunto + c + " AND ";
    }
    return c;
}

} // namespace

QString TextoDasPalavras(const QStringList& palavras) {
    return palavras.join(SeparadorPalavras);
}

QStringList TermosDaConsulta(const QStringList& escolhidas, const QString& textoDaCaixa) {
    if (textoDaCaixa == TextoDasPalavras(escolhidas)) {
        QStringList lista;
        for (const QString& palavra : escolhidas)
            if (!palavra.trimmed().isEmpty()) lista << palavra.trimmed();
        return lista;
    }
    return termos(textoDaCaixa);
}

QStringList AcrescentaPalavra(const QStringList& escolhidas, const QString& textoDaCaixa,
                              const QString& palavra) {
    QStringList lista = TermosDaConsulta(escolhidas, textoDaCaixa);
    lista << palavra;
    return lista;
}

int GravaConsPCres(jet::Database& bd, const QStringList& termos) {
    bd.Execute("DELETE FROM ConsPCres");
    if (termos.isEmpty()) return 0;
    QVariantList valores;
    for (const QString& t : termos)
        valores << t;
    return bd.Execute("INSERT INTO ConsPCres (ID) SELECT DISTINCT Verbetario.ID "
                      " FROM Tipos INNER JOIN (Verbetario INNER JOIN Palavras_Chave ON Verbetario.ID = "
                      "Palavras_Chave.Verbetario) ON Tipos.numero = Verbetario.tipo WHERE " +
                          condicao(int(termos.size())),
                      valores);
}

bool ConsultaPalavrasChave(jet::Database& bd, const QStringList& termos) {
    // The hits and the result that reads them change together: a failure leaves ConsPCres as the open
    // result window still reads it.
    jet::Transaction transacao;
    GravaConsPCres(bd, termos);
    const bool achou = PedidoResultado(SqlResultadoPalavras, OrdemPalavrasChave);
    transacao.Commit();
    return achou;
}
