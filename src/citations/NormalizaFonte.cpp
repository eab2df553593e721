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
    for (qsizetype i = t.indexOf(palavraTabela, de); i >= 0; i = t.indexOf(palavraTabela, i + 1)) {
        const qsizetype depois = i + palavraTabela.size();
        if (i == 0 || t[i - 1] != u'{' || !NaoEscapado(t, i - 1)) continue;
        if (depois < t.size() && LetraAscii(t[depois])) continue;
        fim = FimDoGrupo(t, i - 1);
        return i - 1;
    }
    return -1;
}

} // namespace

// The text is rewritten where it stands: the new name is shorter, so what is written never passes what is
// still to be read.
QString NormalizaFonte(QString rtf) {
    if (!rtf.startsWith(QLatin1String("{\\")) || !rtf.contains(fonteAntiga, Qt::CaseInsensitive)) return rtf;
    QChar* saida = rtf.data();
    const QStringView t(saida, rtf.size());
    qsizetype escrito = 0;
    qsizetype lido = 0;
    auto copia = [&](qsizetype ate) {
        if (escrito != lido) std::copy(saida + lido, saida + ate, saida + escrito);
        escrito += ate - lido;
        lido = ate;
    };
    qsizetype fim = 0;
    for (qsizetype tabela = ProximaTabela(t, 0, fim); tabela >= 0; tabela = ProximaTabela(t, fim, fim)) {
        for (qsizetype achado = t.sliced(0, fim).indexOf(fonteAntiga, tabela, Qt::CaseInsensitive);
             achado >= 0; achado = t.sliced(0, fim).indexOf(fonteAntiga, lido, Qt::CaseInsensitive)) {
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
