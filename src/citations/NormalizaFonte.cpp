#include "citations/NormalizaFonte.h"

#include <algorithm>

namespace {

const QString fonteAntiga = QStringLiteral("MS Sans Serif");
const QString fonteNova = QStringLiteral("Arial");
const QString palavraTabela = QStringLiteral("\\fonttbl");

bool LetraAscii(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Whether the character at i stands for itself rather than being escaped by a backslash: the backslashes
// right before it pair up.
bool NaoEscapado(QStringView t, qsizetype i) {
    qsizetype barras = 0;
    while (i - barras > 0 && t[i - barras - 1] == u'\\')
        ++barras;
    return barras % 2 == 0;
}

// The end of the group that opens at inicio: one past its "}", or the end of the text when it never closes.
// Escaped braces and backslashes ("\{", "\}", "\\") are text, not groups.
qsizetype FimDoGrupo(QStringView t, qsizetype inicio) {
    int profundidade = 0;
    for (qsizetype i = inicio; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'\\') {
            ++i; // a control word's letters are no braces; a control symbol's character is none either
        } else if (c == u'{') {
            ++profundidade;
        } else if (c == u'}' && --profundidade == 0) {
            return i + 1;
        }
    }
    return t.size();
}

// The next font table at or after de: the group that "{\fonttbl" opens (the brace and the word not
// escaped, the word whole). Its start, and its end in fim; -1 when there is none.
qsizetype ProximaTabela(QStringView t, qsizetype de, qsizetype& fim) {
    // Braces are rarer than backslashes: each is looked at for the word after it.
    for (qsizetype i = t.indexOf(u'{', de); i >= 0; i = t.indexOf(u'{', i + 1)) {
        const qsizetype depois = i + 1 + palavraTabela.size();
        if (!t.sliced(i + 1).startsWith(palavraTabela) || !NaoEscapado(t, i)) continue;
        if (depois < t.size() && LetraAscii(t[depois])) continue;
        fim = FimDoGrupo(t, i);
        return i;
    }
    return -1;
}

// The old name in the text from de on, in any capitals; -1 when it is not there. Nothing but "m" and "M" has
// the case of its first letter, which is looked for first.
qsizetype FonteAntiga(QStringView t, qsizetype de) {
    for (qsizetype i = de; i + fonteAntiga.size() <= t.size(); ++i)
        if ((t[i] == u'M' || t[i] == u'm') && t.sliced(i).startsWith(fonteAntiga, Qt::CaseInsensitive))
            return i;
    return -1;
}

} // namespace

// Font tables are few and short beside the text: the old name is looked for in them only, and the text is
// rewritten, where it stands, from the first table that names it. The new name is shorter, so what is
// written never passes what is still to be read.
QString NormalizaFonte(QString rtf) {
    if (!rtf.startsWith(QLatin1String("{\\"))) return rtf;
    qsizetype fim = 0;
    qsizetype tabela = ProximaTabela(rtf, 0, fim);
    while (tabela >= 0 && FonteAntiga(QStringView(rtf).first(fim), tabela) < 0)
        tabela = ProximaTabela(rtf, fim, fim);
    if (tabela < 0) return rtf;
    QChar* saida = rtf.data();
    const QStringView t(saida, rtf.size());
    qsizetype escrito = tabela;
    qsizetype lido = tabela;
    auto copia = [&](qsizetype ate) {
        if (escrito != lido) std::copy(saida + lido, saida + ate, saida + escrito);
        escrito += ate - lido;
        lido = ate;
    };
    for (; tabela >= 0; tabela = ProximaTabela(t, fim, fim)) {
        for (qsizetype achado = FonteAntiga(t.first(fim), tabela); achado >= 0;
             achado = FonteAntiga(t.first(fim), lido)) {
            copia(achado);
            std::copy(fonteNova.cbegin(), fonteNova.cend(), saida + escrito);
            escrito += fonteNova.size();
            lido += fonteAntiga.size();
        }
    }
    copia(rtf.size());
    rtf.truncate(escrito);
    return rtf;
}
