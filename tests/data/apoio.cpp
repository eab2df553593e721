/*
 * Reads query results as text and checks that a stored rich-text value has the writer's shape.
 * Linhas steps a colecao::Comando through every row; Coluna keeps the first column of each row and
 * Valor the first of those, with QStringList::value giving an empty text where a row or column is
 * absent. ProblemaDeForma checks in order the outer markers, ASCII only, the font table and
 * header, then the body, and returns the first problem it finds.
 */
#include "apoio.h"

#include <QRegularExpression>

namespace teste {

std::vector<QStringList> Linhas(colecao::Banco& bd, const char* sql) {
    std::vector<QStringList> linhas;
    colecao::Comando c(bd, sql);
    while (c.Proxima()) {
        QStringList linha;
        for (int i = 0; i < c.Colunas(); ++i)
            linha << c.Texto(i);
        linhas.push_back(linha);
    }
    return linhas;
}

QStringList Coluna(colecao::Banco& bd, const char* sql) {
    QStringList valores;
    for (const QStringList& linha : Linhas(bd, sql))
        valores << linha.value(0);
    return valores;
}

QString Valor(colecao::Banco& bd, const char* sql) {
    // An empty text when the query returns no row.
    return Coluna(bd, sql).value(0);
}

QString ProblemaDeForma(const QString& rtf) {
    if (!rtf.startsWith(QLatin1String("{\\rtf1"))) return QStringLiteral("não começa com {\\rtf1");
    if (!rtf.endsWith(QLatin1String("\\par }\r\n"))) return QStringLiteral("não termina com \\par } e CR LF");
    for (QChar c : rtf)
        if (c.unicode() > 127) return QStringLiteral("tem caractere fora do ASCII");

    // The header ends where the font table closes; Arial is its font 0.
    const int tabela = rtf.indexOf(QLatin1String("{\\fonttbl"));
    if (tabela < 0) return QStringLiteral("não tem tabela de fontes");
    // The scan starts at the font table and skips the character after each backslash, so escaped
    // braces are not counted. In "{\fonttbl{\f0 Arial;}}" the level goes 1, 2, 1, 0 and fim stops
    // on the last brace.
    int nivel = 0, fim = tabela;
    for (; fim < rtf.size(); ++fim) {
        if (rtf[fim] == '\\')
            ++fim;
        else if (rtf[fim] == '{')
            ++nivel;
        else if (rtf[fim] == '}' && --nivel == 0)
            break;
    }
    const QString cabecalho = rtf.left(fim + 1);
    if (!QRegularExpression(QStringLiteral("\\{\\\\f0\\\\[^}]*Arial;\\}")).match(cabecalho).hasMatch())
        return QStringLiteral("a fonte 0 não é Arial");
    if (cabecalho.contains(QRegularExpression(QStringLiteral("[<>\\[\\]]"))) ||
        cabecalho.contains(QLatin1String("\\*")))
        return QStringLiteral("cabeçalho com marcação ou destino opcional");

    // A flat body: no group of its own, line breaks only after a paragraph mark, escapes in lower-case hex.
    const QString corpo = rtf.mid(fim + 1, rtf.size() - fim - 4);
    for (int i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo[i];
        if (c == '\\') {
            if (corpo.mid(i, 2) == QLatin1String("\\'") &&
                !QRegularExpression(QStringLiteral("^[0-9a-f]{2}")).match(corpo.mid(i + 2, 2)).hasMatch())
                return QStringLiteral("escape \\' sem dois dígitos hexadecimais minúsculos");
            // The character after a backslash is skipped, so an escaped brace or an escaped
            // backslash is not read as markup.
            ++i;
        } else if (c == '{' || c == '}') {
            return QStringLiteral("chave no corpo do documento");
        } else if (c == '\r' || c == '\n') {
            // A break is accepted only as CR LF right after "\par", as in "x\par\r\n"; a lone LF,
            // a CR without LF, or a break after other text is refused.
            if (c == '\n' || corpo.mid(i, 2) != QLatin1String("\r\n") ||
                (i > 0 && !corpo.left(i).endsWith(QLatin1String("\\par"))))
                return QStringLiteral("quebra de linha fora do fim de parágrafo");
            ++i;
        } else if (corpo.mid(i - 4, 5) == QLatin1String("\\par ") && i + 1 < corpo.size()) {
            return QStringLiteral("parágrafo que não termina com CR LF");
        }
    }
    return {};
}

} // namespace teste
