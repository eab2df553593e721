/*
 * Builds the Like conditions of the text search over relat2 and registers the SQL function through
 * which the rich columns are read. A query from SqlLocaliza that names a rich column needs
 * RegistraTextoPlano to have run on the connection.
 */
#include "search/Localizar.h"

#include "platform/jet/jet.h"
#include "platform/rtf/TextoPlano.h"

namespace {

// "([col] Like '*t*')", the rich-text columns through their plain text.
QString Condicao(const QString& coluna, const QString& padrao) {
    const QString nome = "[" + coluna + "]";
    // Resumo, NormPers and TituloRTF are compared through TextoPlano(...), every other column as
    // stored.
    const QString valor = ColunaRica(coluna) ? FuncaoTextoPlano + "(" + nome + ")" : nome;
    return "(" + valor + " Like " + padrao + ")";
}

} // namespace

void RegistraTextoPlano(jet::Database& bd) {
    bd.RegisterTextFunction(FuncaoTextoPlano, &rtf::TextoPlanoUtf8);
}

bool ColunaRica(const QString& coluna) {
    for (const char* rica : {"Resumo", "NormPers", "TituloRTF"})
        if (coluna.compare(QLatin1String(rica), Qt::CaseInsensitive) == 0) return true;
    return false;
}

std::optional<QString> SqlLocaliza(const QString& texto, const QStringList& colunas, bool todos) {
    if (texto.isEmpty() || colunas.isEmpty()) return std::nullopt;
    // For the text ab the pattern is '*ab*', quoted once and shared by every column.
    const QString padrao = jet::Quoted("*" + texto + "*");
    QStringList condicoes;
    for (const QString& coluna : colunas)
        condicoes << (todos ? "(" + Condicao(coluna, padrao) + ")" : Condicao(coluna, padrao));
    // Both shapes join the conditions with OR; they differ only in the parentheses around each
    // condition or the whole, and in the leading space.
    if (todos) return "SELECT * from relat2 WHERE " + condicoes.join(" OR ");
    return " SELECT * from relat2 WHERE (" + condicoes.join(" OR ") + ")";
}
