/*
 * Formats one reference's row by the default style "Padrão", with separators turned off, and
 * returns the resulting RTF document as its stored citation.
 */
#include "citations/CitacaoArmazenada.h"

#include "citations/Corridas.h"
#include "citations/FormataCitacoes.h"
#include "platform/jet/jet.h"

QString CitacaoPadrao(jet::Database& bd, qint32 idReferencia) {
    jet::Recordset linha = LinhasDaReferencia(bd, idReferencia);
    return FormataCitacoes(bd, linha, ModelosCitacao::DoEstilo(EstiloPadrao), {.separadores = false})
        .documento;
}
